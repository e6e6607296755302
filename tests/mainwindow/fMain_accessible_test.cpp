// The main window and its dialogs as a screen reader reaches them: every control that shows or
// takes something has a role, a name and, when it takes input, its actions or value; pressing
// through the accessibility interface does what a click does.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>

#include "dialogs/fAbout.h"
#include "dialogs/fMaskFix.h"
#include "dialogs/fNew.h"
#include "dialogs/fNewFormat.h"
#include "dialogs/fResourceExplorer.h"
#include "fMainFixture.h"
#include "import/fCapture.h"
#include "import/fImport.h"

namespace {

using fMainTesting::FMainTest;

// Roles that take input: each needs a name and a way in (actions, a value or text).
bool TakesInput(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton: case QAccessible::CheckBox: case QAccessible::RadioButton:
        case QAccessible::ComboBox: case QAccessible::SpinBox: case QAccessible::Slider:
        case QAccessible::EditableText: case QAccessible::ListItem: case QAccessible::Cell:
        case QAccessible::MenuItem: case QAccessible::PageTab:
            return true;
        default:
            return false;
    }
}

std::string Describe(QAccessibleInterface* iface) {
    QString path;
    for (QAccessibleInterface* at = iface; at; at = at->parent()) {
        const QObject* o = at->object();
        path.prepend(QStringLiteral("/%1[%2 \"%3\"]")
                         .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("item"))
                         .arg(int(at->role()))
                         .arg(at->text(QAccessible::Name)));
        if (o && o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return path.toStdString();
}

struct Walk {
    int controls = 0;
    std::vector<std::string> faults;

    void Visit(QAccessibleInterface* iface, int depth = 0) {
        ASSERT_NE(iface, nullptr);
        ASSERT_LT(depth, 40);
        const QAccessible::State state = iface->state();
        if (state.invisible) return;
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name);
        const int children = iface->childCount();
        if (TakesInput(role)) {
            ++controls;
            if (name.trimmed().isEmpty()) faults.push_back("unnamed " + Describe(iface));
            const bool way = (iface->actionInterface() && !iface->actionInterface()->actionNames().isEmpty()) ||
                             iface->valueInterface() || iface->textInterface() || iface->editableTextInterface();
            if (!way && !state.disabled) faults.push_back("no action or value " + Describe(iface));
        }
        // A leaf that is a mere filler shows or takes something nobody can name.
        if ((role == QAccessible::Client || role == QAccessible::NoRole) && children == 0 && name.isEmpty())
            faults.push_back("unnamed filler " + Describe(iface));
        for (int i = 0; i < children; ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child) {
                faults.push_back("missing child " + std::to_string(i) + " of " + Describe(iface));
                continue;
            }
            if (child->parent() != iface) faults.push_back("wrong parent " + Describe(child));
            Visit(child, depth + 1);
        }
    }
};

QAccessibleInterface* Find(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(QAccessible::Name) == name) return parent->child(i);
    return nullptr;
}

void Act(QAccessibleInterface* iface, const QString& action) {
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action)) << Describe(iface);
    iface->actionInterface()->doAction(action);
}

TEST_F(FMainTest, EveryControlOfTheMainWindowHasARoleANameAndAWayIn) {
    UseFormats({{16, 16, 32}, {32, 32, 8}}, 1);
    // Each tool shows its own option frame: walk the window once per tool.
    for (int tool = 1; tool <= fMain::FrameCount; ++tool) {
        SCOPED_TRACE(tool);
        window->ChooseTool(tool);
        Walk walk;
        walk.Visit(Find(window.get()));
        EXPECT_GT(walk.controls, 40);
        for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
    }
}

TEST_F(FMainTest, MainWindowControlsReadAsWhatTheyAre) {
    UseFormats({{16, 16, 32}, {32, 32, 8}}, 1);
    struct Row {
        QObject* object;
        QAccessible::Role role;
        const char* name;
    };
    const Row rows[] = {
        {window->ucToolbarMain(), QAccessible::ToolBar, "Main toolbar"},
        {window->ucToolbarDrawTools(), QAccessible::ToolBar, "Drawing tools"},
        {window->FormatList(), QAccessible::List, "Formats"},
        {window->ucPalettePicker(), QAccessible::Table, "Palette"},
        {window->ucColorA(), QAccessible::Button, "Color A"},
        {window->ucColorB(), QAccessible::Button, "Color B"},
        {window->ucAlphaPicker(), QAccessible::Slider, "Alpha"},
        {window->Canvas(), QAccessible::Canvas, "Canvas"},
        {window->picPreview(), QAccessible::Graphic, "Actual size"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* iface = Find(row.object);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
    }
    // The list: one item per format, by its caption, the current one selected.
    QAccessibleInterface* list = Find(window->FormatList());
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("16x16 ARGB color"));
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), window->FormatList()->ItemText(1));
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_TRUE(list->child(1)->state().selected);
    // The palette: a cell per entry, by number and colour.
    QAccessibleInterface* picker = Find(window->ucPalettePicker());
    EXPECT_EQ(picker->childCount(), 256);
    uint32_t c = 0;
    std::vector<uint8_t> palette;
    window->ucPalettePicker()->GetPalette(palette);
    c = uint32_t(palette[12 * 4 + 2]) | uint32_t(palette[12 * 4 + 1]) << 8 | uint32_t(palette[12 * 4]) << 16;
    EXPECT_EQ(picker->child(12)->text(QAccessible::Name),
              QStringLiteral("Entry 12: %1,%2,%3").arg(c & 0xFF).arg(c >> 8 & 0xFF).arg(c >> 16 & 0xFF));
    EXPECT_EQ(picker->tableInterface()->cellAt(1, 4), picker->child(12));
    // The wells say their colour.
    EXPECT_EQ(Find(window->ucColorA())->text(QAccessible::Description),
              QStringLiteral("%1,%2,%3").arg(window->ucColorA()->Color() & 0xFF)
                  .arg(window->ucColorA()->Color() >> 8 & 0xFF).arg(window->ucColorA()->Color() >> 16 & 0xFF));
    // Option lists and boxes are labelled by the label before them (a list's name on this
    // platform is its entry; the reader takes the label from the relation).
    const auto labelledBy = [](QWidget* w) {
        QStringList labels;
        for (const auto& relation : Find(w)->relations(QAccessible::Label)) labels << relation.first->text(QAccessible::Name);
        return labels;
    };
    EXPECT_EQ(labelledBy(window->cbBrushLineWidth()), QStringList{QStringLiteral("画笔宽度")});
    EXPECT_EQ(labelledBy(window->cbShape()), QStringList{QStringLiteral("形状类型")});
    EXPECT_EQ(labelledBy(window->ucEraserTolerance()), QStringList{QStringLiteral("容差")});
    EXPECT_EQ(Find(window->ucEraserTolerance())->text(QAccessible::Name), QStringLiteral("容差"));
    // The canvas: the format and the tool.
    window->ChooseTool(ucIconCanvas::ToolBrush);
    EXPECT_EQ(Find(window->Canvas())->text(QAccessible::Description),
              window->FormatList()->ItemText(1) + QStringLiteral(", Brush"));
}

TEST_F(FMainTest, PressingThroughTheInterfaceDoesWhatAClickDoes) {
    UseFormats({{16, 16, 32}, {32, 32, 8}}, 1);
    // A tool button.
    QAccessibleInterface* brush = ChildNamed(Find(window->ucToolbarDrawTools()), QStringLiteral("Brush"));
    ASSERT_NE(brush, nullptr);
    // Its key is in the description, under the name.
    EXPECT_EQ(brush->text(QAccessible::Description), QStringLiteral("Brush\nKey: B"));
    Act(brush, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->Canvas()->Tool(), ucIconCanvas::ToolBrush);
    EXPECT_TRUE(window->fraDrawTools(4)->isVisible());
    // A pixel mask button.
    Act(Find(window->ucToolbarPixelMask())->child(1), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Engine().Get().PixelMask, 1);
    // A format of the list.
    Act(Find(window->FormatList())->child(0), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->CurrentFormat(), 0);
    EXPECT_EQ(window->FormatList()->ListIndex(), 0);
    // Palette entries as colours A and B, as a left and a right click.
    window->SelectFormat(1);
    QAccessibleInterface* cell = Find(window->ucPalettePicker())->child(9);
    Act(cell, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Engine().Get().ColorIdxA, 9);
    Act(Find(window->ucPalettePicker())->child(10), QStringLiteral("Pick as color B"));
    EXPECT_EQ(Engine().Get().ColorIdxB, 10);
    // The slider sets the drawing alpha as a drag does.
    window->SelectFormat(0);
    Find(window->ucAlphaPicker())->valueInterface()->setCurrentValue(100);
    EXPECT_EQ(Engine().Get().Alpha, 100);
    // The main toolbar's New asks as the button does (the dialog is cancelled here).
    Act(ChildNamed(Find(window->ucToolbarMain()), QStringLiteral("New")), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fNew")});
    // The option check boxes reach the engine toggled through the interface.
    window->ChooseTool(ucIconCanvas::ToolSelection);
    QCheckBox* exportBox = window->chkExportScreenAsColorB();
    window->SelectFormat(1);
    ASSERT_TRUE(exportBox->isEnabled());
    const bool before = Engine().Get().MaskExport;
    Act(Find(exportBox), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Engine().Get().MaskExport, !before);
}

TEST_F(FMainTest, StatusBarPanelsAndThePointerReadOut) {
    UseFormats({{16, 16, 32}}, 0);
    ucIconInfo* bar = window->StatusBar();
    QAccessibleInterface* iface = Find(bar);
    EXPECT_EQ(iface->role(), QAccessible::StatusBar);
    ASSERT_EQ(iface->childCount(), 5);
    bar->SetTextInfo1(QStringLiteral("one"));
    bar->SetTextInfo3(QStringLiteral("three"));
    bar->SetTextZoom(QStringLiteral("zoom"));
    bar->Refresh();
    const QStringList expected{bar->TextHint().isEmpty() ? bar->TextFile() : bar->TextHint(), QStringLiteral("zoom"),
                               QStringLiteral("one"), bar->TextInfo2(), QStringLiteral("three")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(iface->child(i)->role(), QAccessible::StaticText);
        EXPECT_EQ(iface->child(i)->text(QAccessible::Name), expected[i]) << i;
    }
    // The pointer over the canvas: the read-out is the canvas's text.
    window->CanvasMouseMove(0, 0, 3, 4, false);
    QAccessibleTextInterface* text = Find(window->Canvas())->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), bar->TextInfo2());
    EXPECT_FALSE(bar->TextInfo2().isEmpty());
    window->CanvasMouseOut();
    EXPECT_EQ(text->characterCount(), 0);
}

TEST_F(FMainTest, EveryDialogHasNamedControlsWithAWayIn) {
    window->Icon().AddFormat(32, 32, 32, true);
    const std::pair<const char*, QDialog*> dialogs[] = {
        {"new", &window->NewDialog()},
        {"new format", &window->NewFormatDialog()},
        {"mask fix", &window->MaskFixDialog()},
        {"about", &window->AboutDialog()},
        {"explorer", &window->ExplorerDialog()},
        {"import", &window->ImportDialog()},
    };
    for (const auto& [what, dialog] : dialogs) {
        SCOPED_TRACE(what);
        dialog->show();
        Walk walk;
        walk.Visit(Find(dialog));
        EXPECT_GT(walk.controls, 0);
        for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
        dialog->hide();
    }
    fCapture& capture = window->CaptureDialog();
    capture.show();
    Walk walk;
    walk.Visit(Find(&capture));
    for (const std::string& fault : walk.faults) ADD_FAILURE() << "capture: " << fault;
    capture.hide();
}

// The custom size reached through the accessibility action, as by a click: the boxes open.
TEST_F(FMainTest, CustomSizeByTheActionOpensTheBoxesAsAClickDoes) {
    fNewFormat& dialog = window->NewFormatDialog();
    dialog.show();
    QAccessibleInterface* custom = Find(dialog.optSize(fNewFormat::SizeCustom));
    ASSERT_NE(custom->actionInterface(), nullptr);
    const QStringList actions = custom->actionInterface()->actionNames();
    ASSERT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()));
    for (const QString& action : actions) {
        if (action == QAccessibleActionInterface::setFocusAction()) continue;
        SCOPED_TRACE(action.toStdString());
        dialog.optSize(fNewFormat::Size32)->setChecked(true);
        ASSERT_FALSE(dialog.ucWidth()->isEnabled());
        custom->actionInterface()->doAction(action);
        EXPECT_TRUE(dialog.optSize(fNewFormat::SizeCustom)->isChecked());
        EXPECT_TRUE(dialog.ucWidth()->isEnabled());
        EXPECT_TRUE(dialog.ucHeight()->isEnabled());
        EXPECT_TRUE(dialog.lblWidth()->isEnabled());
        // Reached either way, the custom size is what the dialog answers.
        Find(dialog.ucWidth())->valueInterface()->setCurrentValue(20);
        Find(dialog.ucHeight())->valueInterface()->setCurrentValue(30);
        EXPECT_EQ(dialog.NewWidth(), 20);
        EXPECT_EQ(dialog.NewHeight(), 30);
    }
    // And a click still does the same.
    dialog.optSize(fNewFormat::Size32)->setChecked(true);
    ButtonClick::Click(dialog.optSize(fNewFormat::SizeCustom));
    EXPECT_TRUE(dialog.ucWidth()->isEnabled());
    // The boxes are named by their labels, not their group.
    EXPECT_EQ(Find(dialog.ucWidth())->text(QAccessible::Name), dialog.lblWidth()->text());
    EXPECT_EQ(Find(dialog.ucHeight())->text(QAccessible::Name), dialog.lblHeight()->text());
    dialog.hide();
}

}  // namespace
