/*
 * Gives each toolbar test a fresh ucToolbar, built by Make from a Strip of test images and the
 * shared MaskColor, with its four button signals routed into Log. Log records a short text line in
 * events and checks the rectangle the signal carried against ButtonRect. The pointer helpers build
 * QMouseEvents and deliver them straight to the bar with sendEvent, so the bar need not be shown;
 * Click is Move, Press, Release at a button's centre. Make must run before any other helper, since
 * each one dereferences bar.
 */
#pragma once
// A toolbar built from a test strip, with its click, check, down and up events logged in order;
// shared by the toolbar's test files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestPictures.h"
#include "controls/ucToolbar.h"

namespace ToolbarTesting {

using ControlsTestPictures::MaskColor;
using ControlsTestPictures::Strip;

class ToolbarTest : public ::testing::Test {
protected:
    // Replaces any earlier bar, so a test may call it once per case; the signals are connected
    // after BuildToolbar, so the build itself logs nothing.
    void Make(const QString& layout, int style = 2, int iw = 16, int ih = 16, int images = 10) {
        bar = std::make_unique<ucToolbar>();
        bar->SetBarStyle(style);
        ASSERT_TRUE(bar->BuildToolbar(Strip(images, iw, ih), MaskColor, iw, ih, layout));
        QObject::connect(bar.get(), &ucToolbar::ButtonClick, [this](int i, int l, int t, int r, int b) {
            Log("Click", i, 0, l, t, r, b);
        });
        QObject::connect(bar.get(), &ucToolbar::ButtonCheck, [this](int i, int l, int t, int r, int b) {
            Log("Check", i, 0, l, t, r, b);
        });
        QObject::connect(bar.get(), &ucToolbar::ButtonMouseDown,
                         [this](int i, int m, int l, int t, int r, int b) { Log("Down", i, m, l, t, r, b); });
        QObject::connect(bar.get(), &ucToolbar::ButtonMouseUp,
                         [this](int i, int m, int l, int t, int r, int b) { Log("Up", i, m, l, t, r, b); });
    }
    void Log(const char* what, int index, int button, int l, int t, int r, int b) {
        std::string e = std::string(what) + " " + std::to_string(index);
        // Only the down and up signals pass a mouse button; click and check pass zero and get no m
        // suffix, so a left press logs as "Down 1 m1".
        if (button) e += " m" + std::to_string(button);
        events.push_back(e);
        // Every event carries the button's own rectangle.
        const QRect rect = bar->ButtonRect(index);
        EXPECT_EQ(l, rect.x());
        EXPECT_EQ(t, rect.y());
        // Right and bottom are exclusive edges: x plus width, one past QRect::right().
        EXPECT_EQ(r, rect.x() + rect.width());
        EXPECT_EQ(b, rect.y() + rect.height());
    }
    QPoint Centre(int index) const { return bar->ButtonRect(index).center(); }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The global position comes from mapToGlobal so that it matches the local one.
        QMouseEvent e(type, QPointF(pos), QPointF(bar->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar.get(), &e);
    }
    void Move(QPoint pos, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, pos, Qt::NoButton, held); }
    // A press reports the button as also held; a release reports it with nothing held.
    void Press(QPoint pos, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, pos, b, b); }
    void Release(QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
    }
    void Click(int index) {
        Move(Centre(index));
        Press(Centre(index));
        Release(Centre(index));
    }
    // Element 0 of the result is button 1, since the bar's button indices start at 1.
    std::vector<bool> Checked() const {
        std::vector<bool> out;
        for (int i = 1; i <= bar->ButtonsCount(); ++i) out.push_back(bar->IsButtonChecked(i));
        return out;
    }
    // RGB32 pixels carry full alpha, like the rgb() values that Role returns, so the two compare
    // directly.
    QImage Picture() const { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb Role(QPalette::ColorRole role) const { return bar->palette().color(role).rgb(); }

    std::unique_ptr<ucToolbar> bar;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

using Events = std::vector<std::string>;

}  // namespace ToolbarTesting
