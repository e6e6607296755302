// The yardstick for the editor's start: a plain Qt main window with as many menus and items
// as the editor's (counted from its menu tables), and nothing else. start_time measures both.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    struct Menu {
        const char* title;
        int items;
        int submenuItems;
    };
    const Menu menus[] = {{"File", 14, 8}, {"Edit", 16, 0}, {"Canvas", 14, 0},
                          {"Effect", 18, 0}, {"Palette", 20, 12}, {"Help", 1, 0}};
    int shortcut = 0;
    for (const Menu& m : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(m.title));
        for (int i = 0; i < m.items; ++i) {
            QAction* action = menu->addAction(QStringLiteral("%1 item %2").arg(QLatin1String(m.title)).arg(i));
            if (i % 3 == 0) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + shortcut++ % 26)));
            if (i % 5 == 4) menu->addSeparator();
        }
        if (m.submenuItems) {
            QMenu* sub = menu->addMenu(QStringLiteral("More"));
            for (int i = 0; i < m.submenuItems; ++i) sub->addAction(QStringLiteral("Sub item %1").arg(i));
        }
    }
    window.resize(1000, 750);
    window.show();
    return app.exec();
}
