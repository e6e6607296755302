/*
 * Checks the colour well widget ucColor: how a colour and its alpha blend over the grey and white
 * checker squares, its defaults and setters, what it paints, and how mouse and keyboard clicks are
 * reported. Most tests use a fixture that docks a 22x26 well at (10,10) inside a shown 200x100
 * host and grab it as an RGB32 image, so painted pixels compare exactly with qRgb values. Drawing
 * happens in steps the tests rely on: a new alpha shows only after Refresh, and a focused well
 * draws a ring inside its edge.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <string>

#include "image/ColorValue.h"
#include "mainwindow/ucColor.h"

namespace {

// Builds the opaque QRgb a grabbed RGB32 pixel would hold for a ColorValue, by taking its three
// channels one at a time, so expected and painted colours compare as plain integers.
QRgb ToRgb(uint32_t color) {
    return qRgb(ColorValue::Red(color), ColorValue::Green(color), ColorValue::Blue(color));
}

class ColorWellTest : public ::testing::Test {
protected:
    // The well is a Qt child of host_, so the host owns it and deletes it. Its 22x26 size gives a
    // 1-pixel edge around a 20x24 inside, which the checker test walks over.
    ColorWellTest() : well_(new ucColor(&host_)) {
        host_.resize(200, 100);
        well_->setGeometry(10, 10, 22, 26);
        host_.show();
    }

    // Converting to RGB32 makes every pixel opaque, so pixel() returns the same value qRgb builds
    // for the expected colour.
    QImage Shot() const { return well_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb Role(QPalette::ColorRole role) const { return well_->palette().color(role).rgb(); }

    QWidget host_;
    ucColor* well_;
};

TEST(ColorWellBlend, SquaresShowTheColourOverGreyAndWhite) {
    struct Case {
        uint32_t color;
        uint8_t alpha;
        uint32_t grey, white;
    };
    // The expected values match colour*alpha/255 + background*(255-alpha)/255, with grey 192 and
    // white 255 as backgrounds and each term truncated. For red at alpha 128: 255*128/255 = 128,
    // plus 192*127/255 = 95.6 truncated to 95, gives 223 over grey; over white, 128 + 127 gives
    // 255.
    const Case cases[] = {
        {ColorValue::RGB(255, 0, 0), 128, ColorValue::RGB(223, 95, 95), ColorValue::RGB(255, 127, 127)},
        {ColorValue::RGB(10, 20, 30), 255, ColorValue::RGB(10, 20, 30), ColorValue::RGB(10, 20, 30)},
        {ColorValue::RGB(10, 20, 30), 0, ColorValue::RGB(192, 192, 192), ColorValue::RGB(255, 255, 255)},
        // 1 * 48 / 255 drops to 0, 254 * 192 / 255 = 191.2 drops to 191.
        {ColorValue::RGB(48, 32, 16), 1, ColorValue::RGB(191, 191, 191), ColorValue::RGB(254, 254, 254)},
        {ColorValue::RGB(0, 255, 100), 200, ColorValue::RGB(41, 241, 119), ColorValue::RGB(55, 255, 133)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color << " alpha " << std::dec << int(c.alpha));
        EXPECT_EQ(ucColor::OverGrey(c.color, c.alpha), c.grey);
        EXPECT_EQ(ucColor::OverWhite(c.color, c.alpha), c.white);
    }
}

TEST_F(ColorWellTest, DefaultsAndProperties) {
    EXPECT_EQ(well_->Color(), 0);
    EXPECT_EQ(well_->Alpha(), 255);
    EXPECT_TRUE(well_->Enabled());
    EXPECT_FALSE(well_->PickColorCursor());
    EXPECT_FALSE(well_->IsColorScreen());

    // The spy counts only ColorChange signals, so a rejected value can be told apart from an
    // accepted one.
    QSignalSpy changes(well_, &ucColor::ColorChange);
    struct Case {
        int32_t set;
        int32_t kept;
        int changes;
    };
    // Each case starts from the colour the previous case kept. The two negative values leave
    // 0x123456 in place and emit nothing, while setting 0 afterwards is a real change and emits
    // once.
    const Case cases[] = {
        {0x123456, 0x123456, 1},
        {-1, 0x123456, 0},  // negative values are ignored
        {INT32_MIN, 0x123456, 0},
        {0, 0, 1},
        {0xFFFFFF, 0xFFFFFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        changes.clear();
        well_->SetColor(c.set);
        EXPECT_EQ(well_->Color(), c.kept);
        EXPECT_EQ(changes.count(), c.changes);
    }

    well_->SetPickColorCursor(true);
    EXPECT_TRUE(well_->PickColorCursor());
    EXPECT_EQ(well_->cursor().shape(), Qt::BitmapCursor);
    well_->SetPickColorCursor(false);
    EXPECT_EQ(well_->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColorWellTest, DrawsACheckerOfFourPixelSquaresInsideASunkenEdge) {
    const uint32_t red = ColorValue::RGB(255, 0, 0);
    well_->SetColor(int32_t(red));
    well_->SetAlpha(128);
    // SetAlpha alone does not repaint, so the inside still shows the plain colour until Refresh is
    // called.
    EXPECT_EQ(Shot().pixel(1, 1), ToRgb(red)) << "alpha is shown only after Refresh";
    well_->Refresh();
    const QImage shot = Shot();
    const QRgb grey = qRgb(223, 95, 95), white = qRgb(255, 127, 127);
    // The inside is tiled in 4-pixel squares starting at (1,1). The parity of (x-1)/4 + (y-1)/4
    // picks the square: (1,1) gives 0 and is grey, (5,1) gives 1 and is white.
    for (int y = 1; y < 25; ++y)
        for (int x = 1; x < 21; ++x)
            ASSERT_EQ(shot.pixel(x, y), ((x - 1) / 4 + (y - 1) / 4) % 2 ? white : grey)
                << x << "," << y;
    // Dark on the top and left edges and Light on the bottom and right edges is what makes the
    // edge look sunken. (21,25) is the bottom-right corner of the 22x26 well.
    EXPECT_EQ(shot.pixel(0, 0), Role(QPalette::Dark));
    EXPECT_EQ(shot.pixel(10, 0), Role(QPalette::Dark));
    EXPECT_EQ(shot.pixel(0, 12), Role(QPalette::Dark));
    EXPECT_EQ(shot.pixel(21, 25), Role(QPalette::Light));
    EXPECT_EQ(shot.pixel(21, 12), Role(QPalette::Light));
    EXPECT_EQ(shot.pixel(10, 25), Role(QPalette::Light));

    well_->SetAlpha(255);
    well_->Refresh();
    const QImage plain = Shot();
    for (QPoint p : {QPoint(1, 1), QPoint(5, 1), QPoint(20, 24)}) EXPECT_EQ(plain.pixel(p), ToRgb(red));
}

TEST_F(ColorWellTest, ScreenMarkIsCentredOverTheColour) {
    const QImage mark = ucColor::ScreenPicture();
    ASSERT_EQ(mark.size(), QSize(32, 32));
    const uint32_t color = ColorValue::RGB(0, 128, 255);
    for (QSize size : {QSize(32, 26), QSize(22, 26)}) {
        SCOPED_TRACE(size.width());
        well_->resize(size);
        well_->SetColor(int32_t(color));
        well_->SetIsColorScreen(true);
        const QImage shot = Shot();
        // The 32x32 mark is centred, so its offset is negative when the well is smaller. For 22x26
        // it is (-5,-3), so well pixel (1,1) reads mark pixel (6,4).
        const QPoint offset((size.width() - 32) / 2, (size.height() - 32) / 2);
        int marked = 0;
        for (int y = 1; y < size.height() - 1; ++y)
            for (int x = 1; x < size.width() - 1; ++x) {
                const QRgb m = mark.pixel(x - offset.x(), y - offset.y());
                // Only fully opaque mark pixels cover the colour; any other mark pixel leaves the
                // well colour showing.
                const QRgb expected = qAlpha(m) == 255 ? (m | 0xFF000000u) : ToRgb(color);
                marked += qAlpha(m) == 255;
                ASSERT_EQ(shot.pixel(x, y), expected) << x << "," << y;
            }
        EXPECT_GT(marked, 50) << "the mark shows inside the well";

        well_->SetIsColorScreen(false);
        const QImage bare = Shot();
        EXPECT_EQ(bare.pixel(size.width() / 2, size.height() / 2), ToRgb(color));
    }
}

TEST_F(ColorWellTest, ReleaseOverTheWellClicksWithButtonAndShift) {
    QSignalSpy clicks(well_, &ucColor::Click);
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int button_, shift;
    };
    // The Click signal carries a button code (Left 1, Right 2, Middle 4) and a modifier mask
    // (Shift 1, Control 2, Alt 4). Alt with Shift therefore gives 5, and all three give 7.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
        {Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, 1, 5},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        clicks.clear();
        // (11,13) is the centre of the 22x26 well.
        QTest::mouseClick(well_, c.button, c.modifiers, QPoint(11, 13));
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.first().at(0).toInt(), c.button_);
        EXPECT_EQ(clicks.first().at(1).toInt(), c.shift);
    }

    // Also over the screen mark.
    well_->SetIsColorScreen(true);
    clicks.clear();
    QTest::mouseClick(well_, Qt::LeftButton, Qt::NoModifier, QPoint(11, 13));
    EXPECT_EQ(clicks.count(), 1);

    // Released elsewhere after a press on the well: no click.
    clicks.clear();
    // The press at (5,5) is inside the well and the release at (40,5) is past its 22-pixel width.
    // A click needs both to land on the well.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(well_->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 5),
                        QPointF(well_->mapToGlobal(QPoint(40, 5))), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(well_, &release);
    EXPECT_EQ(clicks.count(), 0);

    // A disabled well does not click.
    well_->SetEnabled(false);
    EXPECT_FALSE(well_->Enabled());
    QTest::mouseClick(well_, Qt::LeftButton, Qt::NoModifier, QPoint(11, 13));
    EXPECT_EQ(clicks.count(), 0);
}

// By keyboard a well is a Tab stop clicked by Space or Enter (with Shift as a Shift+click) and
// right-clicked by the Menu key or Shift+F10; its focus shows as a dotted ring.
TEST_F(ColorWellTest, KeysClickTheFocusedWellAsTheMouseButtonsDo) {
    EXPECT_EQ(well_->focusPolicy(), Qt::TabFocus);
    well_->SetColor(int32_t(ColorValue::RGB(255, 0, 0)));
    // The host must be the active window before setFocus can give the well keyboard focus.
    QApplication::setActiveWindow(&host_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    well_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(well_->hasFocus());
    // (2,2) is just inside the 1-pixel edge, where the focus ring is drawn in the WindowText
    // colour.
    const QPoint ring(2, 2);
    EXPECT_EQ(Shot().pixel(ring), Role(QPalette::WindowText));

    QSignalSpy clicks(well_, &ucColor::Click);
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; int button, shift; };
    // Shift+Space reports shift 1, but Shift+F10 reports shift 0 because Shift is part of that
    // key. Control+Space and F10 without Shift are ignored.
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, 1, 0},    {Qt::Key_Return, Qt::NoModifier, 1, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 1, 0}, {Qt::Key_Space, Qt::ShiftModifier, 1, 1},
        {Qt::Key_Menu, Qt::NoModifier, 2, 0},     {Qt::Key_F10, Qt::ShiftModifier, 2, 0},
        // Not the well's: no click.
        {Qt::Key_Space, Qt::ControlModifier, 0, 0}, {Qt::Key_F10, Qt::NoModifier, 0, 0}, {Qt::Key_A, Qt::NoModifier, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        clicks.clear();
        QTest::keyClick(well_, c.key, c.mods);
        ASSERT_EQ(clicks.count(), c.button ? 1 : 0);
        if (c.button == 0) continue;
        EXPECT_EQ(clicks.first().at(0).toInt(), c.button);
        EXPECT_EQ(clicks.first().at(1).toInt(), c.shift);
    }
    well_->clearFocus();
    // Once the well loses focus, the ring pixel no longer has the WindowText colour.
    EXPECT_NE(Shot().pixel(ring), Role(QPalette::WindowText));
}

}  // namespace
