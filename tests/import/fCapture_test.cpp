/*
 * Drives the screen-capture dialog through its controls and the overlay it shows, with a made-up
 * screen picture handed in through SetGrabFunction and messages collected through
 * SetMessageFunction instead of shown. Each test chooses an area option, starts the capture with
 * the pointer at a point, then sends mouse or key events to the overlay. The overlay's Screen()
 * copy shows the markers as pixels with their colour bits flipped. When the capture ends, the
 * tests check the clipboard, the one message, the overlay and dialog visibility and the owner's
 * state. Parameterised suites cover each option, fixed and dragged areas, the ways to cancel and
 * Escape during a capture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "controls/ucUpDownBox.h"
#include "import/fCapture.h"
#include "import/ucCaptureOverlay.h"
#include "support/ButtonClick.h"
#include "support/ParamName.h"

namespace {

// A screen picture in which every pixel differs from its neighbours.
QImage ScreenPicture() {
    // Sized as the primary screen, which is also the limit the custom boxes take, so picture
    // coordinates and screen coordinates are the same.
    const QSize size = QGuiApplication::primaryScreen()->size();
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256));
    return picture;
}

// One call of the message function, recorded in order so tests can check both the count and the
// icon.
struct Message {
    QString text;
    QMessageBox::Icon icon;
};

class CaptureTest : public ::testing::Test {
protected:
    // The grab and message functions are installed before show(), so no capture can reach the real
    // screen or a real message box.
    void SetUp() override {
        picture = ScreenPicture();
        owner = std::make_unique<QWidget>();
        owner->resize(200, 100);
        owner->show();
        dialog = std::make_unique<fCapture>(owner.get());
        dialog->SetGrabFunction([this] { return picture; });
        dialog->SetMessageFunction(
            [this](const QString& text, QMessageBox::Icon icon) { messages.push_back({text, icon}); });
        // The owner disables itself while the dialog is up.
        owner->setEnabled(false);
        dialog->show();
        // Seeded with text so that failing or cancelled captures can be shown to leave the
        // clipboard untouched.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override {
        // The dialog is a child of owner, and Qt deletes children with their parent, so it is
        // reset first to keep it from being deleted twice.
        dialog.reset();
        owner.reset();
    }

    // Index 0 to 3 are the fixed sizes, 4 the drag option and 5 the custom boxes.
    void Choose(int index) { ButtonClick::Click(dialog->optArea(index)); }
    // The pointer is placed before the click because the overlay draws its first marker where the
    // pointer is.
    void StartAt(QPoint pointer) {
        QCursor::setPos(pointer);
        dialog->cmdCapture()->click();
        ASSERT_TRUE(dialog->Capturing());
        ASSERT_TRUE(dialog->Overlay()->isVisible());
    }
    // The local and global positions are both given, the global one mapped through the overlay.
    // sendEvent delivers at once, so effects are visible when this returns.
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* o = dialog->Overlay();
        QMouseEvent e(type, QPointF(pos), QPointF(o->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(o, &e);
    }
    // Pass Qt::LeftButton in held to make the move part of a drag.
    void Move(QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
        Send(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    void Press(QPoint pos) { Send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
    // After a release no button is held, so the buttons state is NoButton.
    void Release(QPoint pos) {
        Send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }
    // Converted to the picture's format so that QImage equality compares pixels and not formats.
    QImage Clipboard() const {
        return QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    }
    // A marker flips the red, green and blue bits and keeps the alpha, so drawing the same marker
    // twice restores the pixel. For example, 0xFF010007 reads as 0xFFFEFFF8 while marked.
    bool Inverted(QPoint p) const {
        return dialog->Overlay()->Screen().pixel(p) == (picture.pixel(p) ^ 0x00FFFFFFu);
    }
    // The full end state of a successful capture: capture over, overlay and dialog hidden, owner
    // enabled and not minimized, screen copy restored, exactly one Information message naming the
    // size, and the clipboard holding that area.
    void ExpectCapturedAndClosed(const QRect& area) {
        EXPECT_FALSE(dialog->Capturing());
        EXPECT_FALSE(dialog->Overlay()->isVisible());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(owner->isEnabled());
        EXPECT_FALSE(owner->isMinimized());
        // Every outline was drawn an even number of times.
        EXPECT_EQ(dialog->Overlay()->Screen(), picture);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Bitmap (%1x%2 pixels) successfully captured to Clipboard.")
                                        .arg(area.width())
                                        .arg(area.height()));
        EXPECT_EQ(messages[0].icon, QMessageBox::Information);
        const QImage clip = Clipboard();
        // Copying by position as well as size means the pixels must come from the right place.
        // With every pixel unlike its neighbours, any shift shows.
        EXPECT_EQ(clip, picture.copy(area));
        // Read before conversion, so the top byte is the alpha the clipboard image really carries.
        EXPECT_EQ(QApplication::clipboard()->image().pixel(0, 0) >> 24, 0xFFu) << "opaque";
    }

    // The fake screen returned on every grab.
    QImage picture;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<fCapture> dialog;
    std::vector<Message> messages;
};

// Before any option is chosen, the area is 0 x 0 and the custom boxes and labels are disabled. The
// boxes range from 1 to the screen size, starting at 64.
TEST_F(CaptureTest, OpensWithNoAreaChosenAndTheCustomBoxesOff) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("屏幕捕获"));
    const QStringList captions = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48",
                                  QStringLiteral("拖拽自定义"), QStringLiteral("自定义")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dialog->optArea(i)->text(), captions[i]);
        EXPECT_FALSE(dialog->optArea(i)->isChecked());
    }
    EXPECT_EQ(dialog->cmdCapture()->text(), QStringLiteral("捕获!"));
    EXPECT_TRUE(dialog->cmdCapture()->isDefault());
    EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("取消"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(dialog->ucWidth()->Min(), 1);
    EXPECT_EQ(dialog->ucWidth()->Max(), screen.width());
    EXPECT_EQ(dialog->ucHeight()->Max(), screen.height());
    EXPECT_EQ(dialog->ucWidth()->Value(), 64);
    EXPECT_EQ(dialog->ucHeight()->Value(), 64);
    for (QWidget* w : {static_cast<QWidget*>(dialog->ucWidth()), static_cast<QWidget*>(dialog->ucHeight()),
                       static_cast<QWidget*>(dialog->lblWidth()), static_cast<QWidget*>(dialog->lblHeight())})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(dialog->lblWidth()->text(), QStringLiteral("宽度"));
    EXPECT_EQ(dialog->lblHeight()->text(), QStringLiteral("高度"));
    EXPECT_EQ(dialog->AreaWidth(), 0);
    EXPECT_EQ(dialog->AreaHeight(), 0);
}

// index is the option clicked, drag whether drag mode is expected, and width x height the area it
// must report.
struct OptionCase {
    int index;
    bool drag;
    int width, height;
};

// gtest uses this overload to print a parameter in failure output.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << "option " << c.index << (c.drag ? " drags" : " takes") << ' ' << c.width << 'x' << c.height;
}

class CaptureOption : public CaptureTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CaptureOption, SetsTheAreaAndTheCustomBoxes) {
    const OptionCase c = GetParam();
    dialog->ucWidth()->SetValue(20);
    dialog->ucHeight()->SetValue(30);
    // A known size has to be set before the drag option, since the drag option keeps the size that
    // was there.
    Choose(1);  // 24 x 24, which the drag option keeps
    Choose(c.index);
    EXPECT_TRUE(dialog->optArea(c.index)->isChecked());
    EXPECT_EQ(dialog->DragMode(), c.drag);
    EXPECT_EQ(dialog->AreaWidth(), c.width);
    EXPECT_EQ(dialog->AreaHeight(), c.height);
    // Only option 5 enables the boxes and their labels, and it moves the focus into the width
    // box's text box.
    const bool custom = c.index == 5;
    EXPECT_EQ(dialog->ucWidth()->isEnabled(), custom);
    EXPECT_EQ(dialog->ucHeight()->isEnabled(), custom);
    EXPECT_EQ(dialog->lblWidth()->isEnabled(), custom);
    EXPECT_EQ(dialog->lblHeight()->isEnabled(), custom);
    if (custom) {
        EXPECT_EQ(dialog->focusWidget(), static_cast<QWidget*>(dialog->ucWidth()->TextBox()));
    }
}

// The custom case expects 20 x 30, the values put in the boxes before the options were clicked.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureOption,
                         ::testing::Values(OptionCase{0, false, 16, 16}, OptionCase{1, false, 24, 24},
                                           OptionCase{2, false, 32, 32}, OptionCase{3, false, 48, 48},
                                           OptionCase{4, true, 24, 24}, OptionCase{5, false, 20, 30}),
                         ParamName::Printed());

// Box values set the area even while a fixed option is checked: 40 x 12 here with option 0.
TEST_F(CaptureTest, CustomBoxesSetTheSizeWhateverOptionIsChosen) {
    Choose(0);
    dialog->ucWidth()->SetValue(40);
    dialog->ucHeight()->SetValue(12);
    EXPECT_EQ(dialog->AreaWidth(), 40);
    EXPECT_EQ(dialog->AreaHeight(), 12);
}

// start is where the pointer is when the capture begins, and press and release are where the left
// button goes down and up. size is the option's area.
struct FixedCase {
    int option;
    QPoint start, press, release;
    QSize size;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << "option " << c.option << " from " << c.start.x() << ',' << c.start.y() << " press " << c.press.x()
        << ',' << c.press.y() << " release " << c.release.x() << ',' << c.release.y() << " takes "
        << c.size.width() << 'x' << c.size.height();
}

class CaptureFixed : public CaptureTest, public ::testing::WithParamInterface<FixedCase> {};

// The outline follows the pointer, also with the button held after the press; what is taken
// is what was outlined at the release.
TEST_P(CaptureFixed, TakesTheAreaOutlinedAtTheRelease) {
    // Only the outline is drawn, with the right and bottom edges excluded. For 16 x 16 at
    // (100,50), (100,50) and (115,65) are flipped, but (116,66) and the centre (108,58) are not.
    const FixedCase c = GetParam();
    Choose(c.option);
    StartAt(c.start);
    // Right and bottom edges excluded.
    const QPoint o = c.start;
    EXPECT_TRUE(Inverted(o));
    EXPECT_TRUE(Inverted(o + QPoint(c.size.width() - 1, c.size.height() - 1)));
    EXPECT_FALSE(Inverted(o + QPoint(c.size.width(), c.size.height())));
    EXPECT_FALSE(Inverted(o + QPoint(c.size.width() / 2, c.size.height() / 2)));
    // The outline is redrawn at the pointer, and drawing the old one again erases it.
    Move(c.press);
    EXPECT_FALSE(Inverted(o)) << "the old outline is erased";
    EXPECT_TRUE(Inverted(c.press));
    // The press alone does not end the capture; only the release does.
    Press(c.press);
    EXPECT_TRUE(dialog->Capturing());
    Move(c.release, Qt::LeftButton);
    EXPECT_TRUE(Inverted(c.release));
    // When the pointer did not move after the press, the press point is still under the outline,
    // so that check is skipped.
    if (c.release != c.press) {
        EXPECT_FALSE(Inverted(c.press));
    }
    Release(c.release);
    // The area is placed at the release point with the option's size.
    ExpectCapturedAndClosed(QRect(c.release, c.size));
}

// The last two cases move between press and release. For example, option 0 pressed at (120,60) and
// released at (300,210) takes 16 x 16 at (300,210). The option 5 cases use the boxes' starting 64
// x 64.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureFixed,
                         ::testing::Values(FixedCase{0, {100, 50}, {120, 60}, {120, 60}, {16, 16}},
                                           FixedCase{3, {300, 200}, {10, 400}, {10, 400}, {48, 48}},
                                           FixedCase{5, {5, 5}, {200, 150}, {200, 150}, {64, 64}},
                                           FixedCase{0, {100, 50}, {120, 60}, {300, 210}, {16, 16}},
                                           FixedCase{5, {5, 5}, {200, 150}, {30, 20}, {64, 64}}),
                         ParamName::Printed());

// area is the rectangle expected on the clipboard, in screen coordinates.
struct DragCase {
    QPoint from, to;
    QRect area;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.from.x() << ',' << c.from.y() << " to " << c.to.x() << ',' << c.to.y() << " takes "
        << c.area.width() << 'x' << c.area.height() << " at " << c.area.x() << ',' << c.area.y();
}

class CaptureDrag : public CaptureTest, public ::testing::WithParamInterface<DragCase> {};

// Both corners are included, so each side is the difference plus one. For example, (50,40) to
// (20,90) spans x 20..50 and y 40..90, giving 31 x 51 at (20,40).
TEST_P(CaptureDrag, TakesTheDraggedRectangleCornersIncluded) {
    const DragCase c = GetParam();
    Choose(4);
    // Started away from every from point, so the marker has to follow the pointer before the
    // press.
    StartAt(QPoint(400, 300));
    Move(c.from);
    Press(c.from);
    EXPECT_TRUE(dialog->AnchorFixed());
    EXPECT_EQ(dialog->Anchor(), c.from);
    // The midpoint move checks that an outline drawn and erased along the way leaves no trace once
    // the screen is compared at the end.
    const QPoint mid = (c.from + c.to) / 2;
    Move(mid, Qt::LeftButton);
    Move(c.to, Qt::LeftButton);
    Release(c.to);
    ExpectCapturedAndClosed(c.area);
}

// The second case drags up and left, and the last one releases where it pressed, giving a single
// pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureDrag,
    ::testing::Values(DragCase{{10, 10}, {12, 12}, QRect(10, 10, 3, 3)},
                      DragCase{{12, 12}, {10, 10}, QRect(10, 10, 3, 3)},
                      DragCase{{50, 40}, {20, 90}, QRect(20, 40, 31, 51)},
                      DragCase{{70, 70}, {70, 70}, QRect(70, 70, 1, 1)}),
    ParamName::Printed());

// Before the press, the marker is a cross with arms reaching 5 pixels each side of the pointer.
// The centre is flipped by both arms, so it ends up unchanged.
TEST_F(CaptureTest, DragShowsACrossWithAnOpenCentreAndTheOutline) {
    Choose(4);
    StartAt(QPoint(200, 200));
    EXPECT_TRUE(Inverted({195, 200}));
    EXPECT_TRUE(Inverted({205, 200}));
    EXPECT_FALSE(Inverted({206, 200}));
    EXPECT_TRUE(Inverted({200, 195}));
    EXPECT_TRUE(Inverted({200, 205}));
    EXPECT_FALSE(Inverted({200, 200})) << "both arms invert the centre";
    EXPECT_FALSE(dialog->AnchorFixed());

    // Moving before the press takes the cross along, erasing it at the start point.
    Move({10, 10});
    EXPECT_FALSE(Inverted({195, 200}));
    Press({10, 10});
    // The outline drawn runs from (10,10) to (29,24), plus the cross around (30,25). Yet the area
    // taken includes the pointer's pixel: 30-10+1 by 25-10+1 is 21 x 16.
    Move({30, 25}, Qt::LeftButton);
    // Outline from the anchor to the pointer, its right and bottom sides excluded.
    EXPECT_TRUE(Inverted({10, 10}));
    EXPECT_TRUE(Inverted({29, 10}));
    EXPECT_TRUE(Inverted({10, 24}));
    EXPECT_FALSE(Inverted({20, 17}));
    EXPECT_TRUE(Inverted({35, 25}));
    EXPECT_FALSE(Inverted({36, 25}));
    EXPECT_FALSE(Inverted({30, 25}));
    Release({30, 25});
    ExpectCapturedAndClosed(QRect(10, 10, 21, 16));
}

// A double click fixes the anchor on its own, with no press event. The release at (25,22) then
// takes 6 x 3.
TEST_F(CaptureTest, DoubleClickFixesTheAnchor) {
    Choose(4);
    StartAt(QPoint(20, 20));
    ASSERT_FALSE(dialog->AnchorFixed());
    Send(QEvent::MouseButtonDblClick, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(dialog->AnchorFixed());
    Move({25, 22}, Qt::LeftButton);
    Release({25, 22});
    ExpectCapturedAndClosed(QRect(20, 20, 6, 3));
}

// A right press and release are ignored: no message, and the capture goes on until the left
// release.
TEST_F(CaptureTest, OnlyTheLeftButtonEndsTheCapture) {
    Choose(0);
    StartAt(QPoint(30, 30));
    Send(QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, {30, 30}, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(dialog->Capturing());
    EXPECT_TRUE(messages.empty());
    Press({30, 30});
    Release({30, 30});
    ExpectCapturedAndClosed(QRect(30, 30, 16, 16));
}

// With no option chosen the area is 0 x 0. The capture then reports a Warning (text as the dialog
// writes it), keeps the clipboard text and still closes and restores everything.
TEST_F(CaptureTest, WithoutAnAreaTheCaptureFailsAndTheClipboardIsKept) {
    StartAt(QPoint(50, 50));
    Press({50, 50});
    Release({50, 50});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Unexpexted error capturing area to Clipboard."));
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(dialog->Overlay()->Screen(), picture);
}

// A 48 x 48 area started 10 pixels from the right and 20 from the bottom still fills a 48 x 48
// bitmap. Pixel (9,19) is the screen's bottom-right pixel, and from column 10 on nothing is read.
// ARGB32 keeps the alpha for that check.
TEST_F(CaptureTest, AreaOverTheScreenEdgeKeepsTheScreenPixels) {
    Choose(3);
    const QSize screen = picture.size();
    const QPoint corner(screen.width() - 10, screen.height() - 20);
    StartAt(corner);
    Press(corner);
    Release(corner);
    ASSERT_EQ(messages.size(), 1u);
    const QImage clip = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(clip.size(), QSize(48, 48));
    EXPECT_EQ(clip.pixel(9, 19), picture.pixel(corner + QPoint(9, 19)));
    EXPECT_EQ(qAlpha(clip.pixel(10, 19)), 0) << "beyond the screen nothing is read";
    EXPECT_EQ(dialog->Overlay()->Screen(), picture);
}

// The dialog is only hidden after a capture, so showing it again finds option 2 still checked.
// messages is cleared so the final check's count of one holds.
TEST_F(CaptureTest, ChoicesCarryOverToTheNextCapture) {
    Choose(2);
    StartAt(QPoint(1, 1));
    Press({1, 1});
    Release({1, 1});
    dialog->show();
    EXPECT_TRUE(dialog->optArea(2)->isChecked());
    messages.clear();
    StartAt(QPoint(3, 4));
    Press({3, 4});
    Release({3, 4});
    ExpectCapturedAndClosed(QRect(3, 4, 32, 32));
}

// name labels the case in test output, and cancel performs the cancel on the dialog.
struct CancelCase {
    const char* name;
    void (*cancel)(fCapture&);
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CaptureCancel : public CaptureTest, public ::testing::WithParamInterface<CancelCase> {};

// Choosing option 5 first shows the dialog keeps its state after cancelling, so it was hidden and
// not destroyed.
TEST_P(CaptureCancel, EnablesTheOwnerAndHidesTheDialog) {
    Choose(5);
    GetParam().cancel(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->optArea(5)->isChecked()) << "hidden, not unloaded";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CaptureCancel,
    ::testing::Values(CancelCase{"button", [](fCapture& d) { d.cmdCancel()->click(); }},
                      CancelCase{"closeBox", [](fCapture& d) { d.close(); }},
                      CancelCase{"escape", [](fCapture& d) { QTest::keyClick(&d, Qt::Key_Escape); }}),
    ParamName::Printed());

struct EscapeCase {
    int option;
    bool pressed;     // the button went down and the pointer moved on before the Esc
    bool toOverlay;   // the key reaches the overlay, or the dialog
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << (c.option == 4 ? "drag" : "fixed") << (c.pressed ? " pressed" : " moving") << " to the "
        << (c.toOverlay ? "overlay" : "dialog");
}

class CaptureEscape : public CaptureTest, public ::testing::WithParamInterface<EscapeCase> {};

// While capturing, the overlay holds both the mouse and the keyboard grab, and Esc must release
// both.
TEST_P(CaptureEscape, GivesTheCaptureUpAndKeepsTheClipboard) {
    const EscapeCase c = GetParam();
    Choose(c.option);
    StartAt(QPoint(100, 100));
    EXPECT_EQ(QWidget::mouseGrabber(), dialog->Overlay());
    EXPECT_EQ(QWidget::keyboardGrabber(), dialog->Overlay());
    Move({40, 50});
    if (c.pressed) {
        Press({40, 50});
        Move({90, 120}, Qt::LeftButton);
    }
    // This guard makes the later equality with the picture prove the markers were erased, not
    // merely never drawn.
    ASSERT_NE(dialog->Overlay()->Screen(), picture) << "markers are shown";
    QTest::keyClick(c.toOverlay ? static_cast<QWidget*>(dialog->Overlay()) : dialog.get(), Qt::Key_Escape);

    EXPECT_FALSE(dialog->Capturing());
    EXPECT_FALSE(dialog->Overlay()->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMinimized());
    EXPECT_EQ(QCursor::pos(), c.pressed ? QPoint(90, 120) : QPoint(40, 50)) << "the pointer stays put";
    EXPECT_EQ(dialog->Overlay()->Screen(), picture) << "the markers are erased";
    // A release after the Esc, as at the end of a drag, must not start a capture or a message.
    Release({90, 120});  // the end of a drag after the Esc takes nothing
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    // The next capture starts afresh.
    dialog->show();
    // SetUp disabled the owner only once, so the second round disables it again to match a dialog
    // being opened.
    owner->setEnabled(false);
    StartAt(QPoint(3, 4));
    Press({3, 4});
    Release({3, 4});
    // Press and release at one point give 1 x 1 in drag mode and the 16 x 16 of option 0
    // otherwise.
    ExpectCapturedAndClosed(QRect(3, 4, c.option == 4 ? 1 : 16, c.option == 4 ? 1 : 16));
}

// Esc sent to the dialog is only tried with the button pressed, for both the fixed and the drag
// option.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureEscape,
                         ::testing::Values(EscapeCase{0, false, true}, EscapeCase{0, true, true},
                                           EscapeCase{4, false, true}, EscapeCase{4, true, true},
                                           EscapeCase{0, true, false}, EscapeCase{4, true, false}),
                         ParamName::Printed());

// The zero-delay single shot delivers the Esc only when events are processed. The test expects it
// to land while the capture is starting, after which no overlay, grab, message or screen read may
// follow. The empty Screen() shows the grab function was never called.
TEST_F(CaptureTest, EscapeWhileTheOwnerLeavesTheScreenStartsNoCapture) {
    Choose(0);
    ASSERT_FALSE(owner->isMinimized());
    QCursor::setPos(QPoint(10, 10));
    QTimer::singleShot(0, dialog.get(), [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    dialog->cmdCapture()->click();
    EXPECT_FALSE(dialog->Capturing());
    EXPECT_FALSE(dialog->Overlay()->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMinimized());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(dialog->Overlay()->Screen(), QImage()) << "the screen was never read";
}

}  // namespace
