/*
 * Drives a ucSlider with mouse events sent at its vertical middle and checks its value, thumb
 * geometry, Change/DragStart/DragEnd signals, right-click value box, painting and cursor. Make
 * sets size and Max and logs every signal into events as text. Expected thumb positions are worked
 * out here rather than read from the slider: the thumb is 8 wide, and its left edge runs from 1
 * over a travel of width minus 9. DragValue is the reverse mapping, from a left edge to a value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/ucSlider.h"

namespace {

class SliderTest : public ::testing::Test {
protected:
    // Height defaults to 21; the thumb is then 19 tall, from y 1.
    void Make(int width, int max, int height = 21) {
        slider = std::make_unique<ucSlider>();
        slider->resize(width, height);
        slider->SetMax(max);
        QObject::connect(slider.get(), &ucSlider::Change,
                         [this](int v) { events.push_back("Change " + std::to_string(v)); });
        QObject::connect(slider.get(), &ucSlider::DragStart, [this] { events.push_back("Start"); });
        QObject::connect(slider.get(), &ucSlider::DragEnd, [this] { events.push_back("End"); });
    }
    void Send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The vertical middle keeps every event inside the bar's height, so only x matters.
        const QPoint pos(x, slider->height() / 2);
        QMouseEvent e(type, QPointF(pos), QPointF(slider->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider.get(), &e);
    }
    void Press(int x, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, x, b, b); }
    // A move with the left button held, as a drag sends it.
    void MoveHeld(int x) { Send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void Release(int x) { Send(QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton); }
    // Answers the value box that a right click opens; an empty answer cancels it.
    QString RightClickAnswering(const QString& answer) {
        QString label, proposed;
        // Owned here, so an answer never waits for a box that did not open.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // No box, as on a disabled slider, leaves label and proposed empty, so the result is
            // just "|".
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            label = box->labelText();
            proposed = box->textValue();
            if (answer.isEmpty()) {
                box->reject();
            } else {
                box->setTextValue(answer);
                box->accept();
            }
        });
        timer.start(0);
        Press(slider->width() / 2, Qt::RightButton);
        // Label and text are read before the answer is typed in, so the second part is the value
        // the box opened with.
        return label + "|" + proposed;
    }
    // The value the drag mapping gives for a thumb left edge, worked out here.
    static int DragValue(int left, int travel) {
        // left - 1 is the offset along the travel; the fraction is scaled to 255 and rounded by
        // nearbyint, which sends halves to the even neighbour in the default rounding mode.
        // Example: left 67 and travel 128 give 66 / 128 x 255 = 131.48, so 131.
        return int(std::nearbyint(double(left - 1) / travel * 255.0));
    }

    std::unique_ptr<ucSlider> slider;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// A local slider rather than the fixture's, so the constructor's defaults are seen untouched.
TEST_F(SliderTest, StartsAtZeroWithMaxHundred) {
    ucSlider s;
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(s.Max(), 100);
    EXPECT_TRUE(s.Enabled());
}

TEST_F(SliderTest, ThumbPositionForValuesSetFromOutside) {
    struct Case { int width, max, value, left; };
    // Width 137 gives a travel of 128 and left = 1 + value x 128 / max, rounded: 128 x 128 / 255 =
    // 64.25 gives 65. Width 5 leaves no travel, so the thumb stays at 1.
    const Case cases[] = {
        {137, 255, 255, 129}, {137, 255, 0, 1},   {137, 255, 128, 65},
        // Halves go to the even neighbour: 1 x 128 / 256 = 0.5, 3 x 128 / 256 = 1.5.
        {137, 256, 1, 1},     {137, 256, 3, 3},   {137, 100, 50, 65},
        // Values past Max, and Max 0, keep the thumb inside the bar.
        {137, 100, 200, 129}, {137, 0, 10, 1},    {137, -5, 10, 1},
        {5, 255, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.max << " " << c.value);
        Make(c.width, c.max);
        slider->SetValue(c.value);
        EXPECT_EQ(slider->Value(), c.value);
        EXPECT_EQ(slider->ThumbLeft(), c.left);
        // The thumb rectangle is 8 wide and one pixel short of the height at both top and bottom.
        EXPECT_EQ(slider->ThumbRect(), QRect(c.left, 1, 8, slider->height() - 2));
    }
}

TEST_F(SliderTest, ResizeMapsTheValueOverTwoHundredFiftyFive) {
    Make(137, 100);
    // Shown first, so each resize reaches the slider at once rather than being held back until it
    // is shown.
    slider->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider.get()));
    slider->SetValue(50);
    // A resize to the same size leaves the thumb placed by Max 100: 1 + 50 x 128 / 100 = 65.
    slider->resize(137, 21);
    EXPECT_EQ(slider->ThumbLeft(), 65);
    slider->resize(138, 21);  // travel 129: 50 x 129 / 255 = 25.29
    EXPECT_EQ(slider->ThumbLeft(), 26);
}

TEST_F(SliderTest, ChangeOnlyWhenTheValueChanges) {
    Make(137, 255);
    slider->SetValue(200);
    slider->SetValue(200);
    slider->SetValue(7);
    // 999 is reported as 255; the repeated 200 adds no Change, since Change comes only when the
    // value differs.
    slider->SetValue(999);
    EXPECT_EQ(events, (Events{"Change 200", "Change 7", "Change 255"}));
}

TEST_F(SliderTest, DraggingTheThumbKeepsTheGrabOffset) {
    Make(137, 255);
    slider->SetValue(0);
    events.clear();
    Press(3);  // thumb spans 1..8; grab offset 2
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->ThumbLeft(), 1);
    Events want{"Start"};
    int last = 0;
    // Points past both ends and back again: -50 pins the thumb at 1 and 300 at 129.
    for (int x : {10, 40, 41, 100, 300, -50, 66}) {
        MoveHeld(x);
        // Pointer minus the grab offset, clamped to the travel 0..128, plus the 1-pixel inset.
        // Example: x 41 gives left 40 and value round(39 / 128 x 255) = round(77.7) = 78.
        const int left = std::clamp(x - 2, 0, 128) + 1;
        EXPECT_EQ(slider->ThumbLeft(), left) << x;
        const int value = DragValue(left, 128);
        EXPECT_EQ(slider->Value(), value) << x;
        // Only moves that change the value should add a Change.
        if (value != last) want.push_back("Change " + std::to_string(value));
        last = value;
    }
    Release(66);
    want.push_back("End");
    EXPECT_EQ(events, want);
    EXPECT_FALSE(slider->IsDragging());
    // A held move after the release must leave the value alone.
    MoveHeld(100);
    EXPECT_EQ(slider->Value(), last) << "no drag after release";
}

TEST_F(SliderTest, PressOffTheThumbJumpsItsMiddleUnderThePointer) {
    Make(137, 255);
    Press(70);
    EXPECT_EQ(slider->ThumbLeft(), 70 - 4 + 1);
    EXPECT_EQ(slider->Value(), DragValue(67, 128));
    // A press off the thumb sends Change before Start, whereas a press on the thumb only starts
    // the drag.
    EXPECT_EQ(events, (Events{"Change " + std::to_string(DragValue(67, 128)), "Start"}));
    // 140 is past the end: the value clamps to 255 and the thumb to 129.
    MoveHeld(140);
    EXPECT_EQ(slider->Value(), 255);
    EXPECT_EQ(slider->ThumbLeft(), 129);
    Release(140);
}

TEST_F(SliderTest, TooNarrowToTravelStaysAtZero) {
    // Width 8 gives a negative travel, so no press or drag can move the value off 0.
    Make(8, 255);
    Press(6);
    MoveHeld(30);
    Release(30);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(slider->ThumbLeft(), 1);
}

TEST_F(SliderTest, DisabledSliderIgnoresTheMouse) {
    Make(137, 255);
    slider->SetEnabled(false);
    EXPECT_FALSE(slider->Enabled());
    Press(70);
    MoveHeld(90);
    Release(90);
    // A disabled slider opens no box, so nothing is read and "12" is never entered.
    EXPECT_EQ(RightClickAnswering("12"), "|");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(SliderTest, RightClickAsksForTheValue) {
    struct Case { int max; const char* answer; int value; };
    // Answers are trimmed, may be in exponent form, and are rounded half to even (12.5 to 12, 13.5
    // to 14). Anything that is not a number or lies outside 0..Max leaves 40, and with Max 1000
    // the answer 500 is refused as well.
    const Case cases[] = {
        {255, "300", 40}, {255, "12.6", 13}, {255, "12.5", 12}, {255, "13.5", 14}, {255, " 99 ", 99},
        {255, "abc", 40}, {255, "-1", 40},   {255, "255", 255}, {255, "", 40},      {100, "101", 40},
        {100, "0", 0},    {1000, "500", 40}, {255, "1e2", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Make(137, c.max);
        slider->SetValue(40);
        const QString seen = RightClickAnswering(c.answer);
        // The label takes its range from Max, and the box opens holding the current value 40.
        EXPECT_EQ(seen, QString("Enter new value [0-%1]|40").arg(c.max));
        EXPECT_EQ(slider->Value(), c.value);
    }
}

TEST_F(SliderTest, DrawsGradientThumbAndEdge) {
    Make(137, 255);
    slider->SetValue(255);
    const QPalette& pal = slider->palette();
    QImage shot = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Dark at the top-left and Light at the bottom-right form a sunken outer edge.
    EXPECT_EQ(shot.pixel(0, 0), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(136, 20), pal.color(QPalette::Light).rgb());
    const int y = 10;
    // The track is near white at the left and darker further right.
    EXPECT_GT(qGray(shot.pixel(2, y)), 240);
    EXPECT_GT(qGray(shot.pixel(30, y)), qGray(shot.pixel(90, y)));
    // Value 255 puts the thumb at 129..136, over the bar's last pixels.
    EXPECT_EQ(shot.pixel(129, 2), pal.color(QPalette::Light).rgb()) << "thumb's raised edge";
    EXPECT_EQ(shot.pixel(131, y), pal.color(QPalette::Button).rgb()) << "thumb face";
    EXPECT_EQ(shot.pixel(136 - 0, y), pal.color(QPalette::Light).rgb());

    slider->SetEnabled(false);
    shot = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Disabled, the track loses its gradient: track and thumb face are both the plain Button
    // colour.
    for (int x : {2, 60, 131}) EXPECT_EQ(shot.pixel(x, y), pal.color(QPalette::Button).rgb()) << x;
}

TEST_F(SliderTest, HandCursor) {
    Make(137, 255);
    const QCursor c = slider->cursor();
    // A 32 by 32 pixmap cursor with its own hot spot rather than a standard shape.
    EXPECT_EQ(c.hotSpot(), QPoint(12, 5));
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
}

}  // namespace
