// The yardstick for the editor's start: a plain Qt main window with as many menus and items
// as the editor's (counted from its menu tables), captioned with the editor's own texts so that
// both load and draw the same fonts, and nothing else. start_time measures both.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The program's own (Chinese) texts, in the order of its translation file.
QStringList OwnTexts() {
    QFile file(QStringLiteral(TARNEK_TRANSLATION_SOURCE));
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly)) return texts;
    const QString all = QString::fromUtf8(file.readAll());
    static const QRegularExpression source(QStringLiteral("<source>([^<]*)</source>"));
    for (auto it = source.globalMatch(all); it.hasNext();) {
        const QString text = it.next().captured(1);
        if (text.size() <= 24 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x2E80; }))
            texts << text;
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    struct Menu {
        const char* title;
        int items;
        int submenuItems;
    };
    const QStringList texts = OwnTexts();
    int next = 0;
    auto caption = [&](const QString& fallback) {
        return texts.isEmpty() ? fallback : texts[next++ % texts.size()];
    };
    // The editor's menu titles, the only captions drawn at start.
    const Menu menus[] = {{"文件", 14, 8}, {"编辑", 16, 0}, {"画布", 14, 0},
                          {"特效", 18, 0}, {"调色板", 20, 12}, {"帮助", 1, 0}};
    int shortcut = 0;
    for (const Menu& m : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(m.title));
        for (int i = 0; i < m.items; ++i) {
            QAction* action = menu->addAction(caption(QStringLiteral("Item %1").arg(i)));
            if (i % 3 == 0) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + shortcut++ % 26)));
            if (i % 5 == 4) menu->addSeparator();
        }
        if (m.submenuItems) {
            QMenu* sub = menu->addMenu(caption(QStringLiteral("More")));
            for (int i = 0; i < m.submenuItems; ++i) sub->addAction(caption(QStringLiteral("Sub item %1").arg(i)));
        }
    }
    window.resize(1000, 750);
    window.show();
    return app.exec();
}
