// Every dialog of the editor by keyboard: Tab walks its controls in reading order, reaches each
// one that takes input, and Shift+Tab walks the same way back.
#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "dialogs/fAbout.h"
#include "dialogs/fMaskFix.h"
#include "dialogs/fNew.h"
#include "dialogs/fNewFormat.h"
#include "dialogs/fResourceExplorer.h"
#include "fMainFixture.h"
#include "import/fCapture.h"
#include "import/fImport.h"
#include "import/ucCanvas32.h"
#include "support/TabWalk.h"

namespace fMainTesting {
namespace {

struct DialogCase {
    const char* name;
    // Opens every choice that enables more controls, and answers the dialog.
    std::function<QDialog*(fMain&)> open;
    // The controls in the order Tab should visit them; of a group of options, the checked one.
    std::function<std::vector<QWidget*>(QDialog*)> order;
};

template <class D>
D* As(QDialog* d) {
    return static_cast<D*>(d);
}

// Buttons in the order a button box shows them, which the style decides: top to bottom, then
// left to right.
std::vector<QWidget*> Shown(std::vector<QWidget*> buttons) {
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0)), pb = b->mapTo(b->window(), QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return buttons;
}

const DialogCase Cases[] = {
    {"new", [](fMain& w) -> QDialog* { return &w.NewDialog(); },
     [](QDialog* d) {
         auto* f = As<fNew>(d);
         f->optCursor()->setChecked(true);
         std::vector<QWidget*> order{f->optCursor()};
         for (QWidget* w : Shown({f->cmdOk(), f->cmdCancel()})) order.push_back(w);
         return order;
     }},
    {"new format",
     [](fMain& w) -> QDialog* {
         fNewFormat& f = w.NewFormatDialog();
         f.SetSourceFormat(32, 32, true);
         f.optSize(fNewFormat::SizeCustom)->setChecked(true);
         return &f;
     },
     [](QDialog* d) {
         auto* f = As<fNewFormat>(d);
         std::vector<QWidget*> order{f->optBPP(2), f->chkFromSource(), f->chkDiffuse(),
                                     f->optSize(fNewFormat::SizeCustom), f->ucWidth(), f->ucHeight()};
         for (QWidget* w : Shown({f->cmdOk(), f->cmdCancel()})) order.push_back(w);
         return order;
     }},
    {"mask fix", [](fMain& w) -> QDialog* { return &w.MaskFixDialog(); },
     [](QDialog* d) {
         auto* f = As<fMaskFix>(d);
         return std::vector<QWidget*>{f->cmdOk(), f->cmdCancel()};
     }},
    {"about", [](fMain& w) -> QDialog* { return &w.AboutDialog(); },
     [](QDialog* d) { return std::vector<QWidget*>{As<fAbout>(d)->cmdOk()}; }},
    {"explorer", [](fMain& w) -> QDialog* { return &w.ExplorerDialog(); },
     [](QDialog* d) {
         auto* f = As<fResourceExplorer>(d);
         // Open and Save wait for a group to be chosen.
         return std::vector<QWidget*>{f->txtFile(), f->cmdBrowse(), f->lstGroups(), f->cmdClose()};
     }},
    {"import",
     [](fMain& w) -> QDialog* {
         fImport& f = w.ImportDialog();
         f.chkSize(4)->setChecked(true);
         f.chkImport8bit()->setChecked(true);
         return &f;
     },
     [](QDialog* d) {
         auto* f = As<fImport>(d);
         std::vector<QWidget*> order{f->ucToolbarPreview(), f->Preview()};
         for (int i = 0; i < mImport::SizeBoxes; ++i) order.push_back(f->chkSize(i));
         order.insert(order.end(), {f->ucWidth(), f->ucHeight(), f->chkImport8bit(), f->chkImport4bit(),
                                    f->chkImport1bit(), f->chkDiffuseError(), f->chkResample(), f->chkStretch(),
                                    f->cmdOk(), f->cmdCancel()});
         return order;
     }},
    {"capture",
     [](fMain& w) -> QDialog* {
         fCapture& f = w.CaptureDialog();
         f.optArea(5)->setChecked(true);
         return &f;
     },
     [](QDialog* d) {
         auto* f = As<fCapture>(d);
         return std::vector<QWidget*>{f->optArea(5), f->ucWidth(), f->ucHeight(), f->cmdCapture(), f->cmdCancel()};
     }},
};

class DialogTab : public FMainTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTab, TabWalksEveryControlInReadingOrderAndShiftTabWalksBack) {
    QDialog* dialog = GetParam().open(*window);
    ASSERT_TRUE(TabWalk::Activate(dialog));
    std::vector<QWidget*> expected = GetParam().order(dialog);
    for (QWidget*& w : expected) w = TabWalk::Target(w);

    const std::vector<QWidget*> walked = TabWalk::Walk(expected.front());
    for (size_t i = 0; i < std::max(walked.size(), expected.size()); ++i)
        EXPECT_EQ(i < walked.size() ? walked[i] : nullptr, i < expected.size() ? expected[i] : nullptr)
            << "stop " << i << ": walked " << TabWalk::Name(i < walked.size() ? walked[i] : nullptr) << ", expected "
            << TabWalk::Name(i < expected.size() ? expected[i] : nullptr);
    // Nothing that takes input is left out of the walk.
    for (QWidget* w : TabWalk::Reachable(dialog))
        EXPECT_NE(std::find(walked.begin(), walked.end(), w), walked.end()) << "not reached: " << TabWalk::Name(w);

    std::vector<QWidget*> back = TabWalk::Walk(expected.back(), true);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected);

    // The options Tab passes over are reached by the arrows from the one it stops at.
    for (QWidget* w : walked) {
        auto* option = qobject_cast<QRadioButton*>(w);
        if (!option) continue;
        option->setFocus(Qt::TabFocusReason);
        QTest::keyClick(option, Qt::Key_Up);
        if (QApplication::focusWidget() == option) QTest::keyClick(option, Qt::Key_Down);
        auto* moved = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        ASSERT_NE(moved, nullptr) << TabWalk::Name(option);
        EXPECT_NE(moved, option) << TabWalk::Name(option);
        EXPECT_EQ(moved->parentWidget(), option->parentWidget());
        EXPECT_TRUE(moved->isChecked()) << "an arrow chooses as it moves";
        // And Tab now stops at the option chosen.
        EXPECT_TRUE(moved->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(option->focusPolicy() & Qt::TabFocus);
    }
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTab, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace fMainTesting
