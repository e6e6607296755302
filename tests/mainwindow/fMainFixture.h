#pragma once
// The main window's test fixtures, shared by the tests of each area of the window.
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QSet>
#include <QTimer>

#include "../canvas/CanvasMouse.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucSlider.h"
#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "engine/cIconCanvasEx.h"
#include "engine/mSelection.h"
#include "dialogs/mDialogFile.h"
#include "import/fCapture.h"
#include "mainwindow/fMain.h"
#include "mainwindow/mDialogColor.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucIconInfo.h"
#include "mainwindow/ucIconList.h"
#include "mainwindow/ucPalettePicker.h"
#include "support/ButtonClick.h"

namespace fMainTesting {

// A 24-bit format all black and opaque but for one pixel of colour value c (0x00BBGGRR).
inline void BlackWithOnePixel(cIcon& icon, int index, int x, int y, uint32_t c) {
    icon.oANDDIB(index).Cls(0);
    cDIB& image = icon.oXORDIB(index);
    image.Cls(0);
    uint8_t* px = image.ScanLine(y) + x * 3;
    px[0] = uint8_t(c >> 16);
    px[1] = uint8_t(c >> 8);
    px[2] = uint8_t(c);
}


// Stands in for every message box and modal dialog of the window: messages are kept and
// answered from a queue (else with their default button, or OK); dialogs are run by the
// test's function (else cancelled); file dialogs answer from a queue (else cancelled).
struct Seams {
    struct Message {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Message> messages;
    std::deque<QMessageBox::StandardButton> answers;
    std::function<int(QDialog&)> dialog;
    QStringList dialogsRun;
    std::vector<mDialogFile::Request> fileRequests;
    std::deque<mDialogFile::Answer> fileAnswers;

    void Install(fMain& window) {
        window.SetMessageFunction([this](const QString& text, QMessageBox::Icon icon,
                                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
            messages.push_back({text, icon, buttons});
            if (!answers.empty()) {
                const QMessageBox::StandardButton a = answers.front();
                answers.pop_front();
                return a;
            }
            return def != QMessageBox::NoButton ? def : QMessageBox::Ok;
        });
        window.SetDialogFunction([this](QDialog& d) {
            dialogsRun.append(QString::fromLatin1(d.metaObject()->className()));
            if (dialog) return dialog(d);
            d.reject();
            return int(QDialog::Rejected);
        });
        mDialogFile::SetDialogFunction([this](const mDialogFile::Request& r) {
            fileRequests.push_back(r);
            if (fileAnswers.empty()) return mDialogFile::Answer{};
            const mDialogFile::Answer a = fileAnswers.front();
            fileAnswers.pop_front();
            return a;
        });
    }
    QStringList Texts() const {
        QStringList t;
        for (const Message& m : messages) t.append(m.text);
        return t;
    }
};

class FMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        window = std::make_unique<fMain>();
        seams.Install(*window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        mDialogFile::SetDialogFunction({});
    }

    cIconCanvasEx& Engine() { return window->Canvas()->CanvasEx(); }
    cDocument& Document() { return window->Document(); }

    void ClickButton(ucToolbar* bar, int index) {
        const QPoint centre = bar->ButtonRect(index).center();
        QTest::mouseMove(bar, centre);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Replaces the document by formats of the given sizes and depths and shows the one at index.
    void UseFormats(std::initializer_list<std::array<int, 3>> formats, int select) {
        cIcon& icon = window->Icon();
        icon.Destroy();
        for (const auto& f : formats) icon.AddFormat(f[0], f[1], f[2], true);
        window->NewResource(false, true);
        window->SelectFormat(select);
    }

    int FormatIndex(int w, int h, int bpp) {
        const cIcon& icon = window->Icon();
        for (int i = 0; i < icon.Count(); ++i)
            if (icon.Width(i) == w && icon.Height(i) == h && icon.BPP(i) == bpp) return i;
        return -1;
    }

    Seams seams;
    std::unique_ptr<fMain> window;
};

// --- Palette picker and colour wells -----------------------------------------------------------

// Answers the modal dialogs the next action opens: messages are acknowledged and their texts
// kept; the colour chooser is given a colour and accepted, or cancelled.
class DialogAnswers {
public:
    explicit DialogAnswers(fMain& window, bool acceptColor = true, QColor color = QColor(10, 20, 30))
        : acceptColor_(acceptColor), color_(color) {
        window.SetMessageFunction([this](const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) {
            messages.append(text);
            return QMessageBox::Ok;
        });
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    QStringList messages;
    int colorDialogs = 0;

private:
    void Answer() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                messages.append(box->text());
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QColorDialog*>(w)) {
                ++colorDialogs;
                d->setCurrentColor(color_);
                acceptColor_ ? d->accept() : d->reject();
            }
        }
    }
    QTimer timer_;
    bool acceptColor_;
    QColor color_;
};


class FMainPaletteTest : public FMainTest {
protected:
    ::ucPalettePicker* Picker() { return window->ucPalettePicker(); }
    QPoint Cell(int index) { return Picker()->CellRect(index).center(); }
    void ClickEntry(int index, Qt::MouseButton button) {
        QTest::mouseClick(Picker(), button, Qt::NoModifier, Cell(index));
    }
    void DoubleClickEntry(int index, Qt::MouseButton button) {
        ClickEntry(index, button);
        QTest::mouseDClick(Picker(), button, Qt::NoModifier, Cell(index));
        QApplication::processEvents();
    }
    FormatPalette& Record() { return window->FormatPalettes()[size_t(window->CurrentFormat())]; }
    uint32_t EntryOf(int index) {
        uint32_t c = 0;
        EXPECT_TRUE(mPaletteColors::EntryColor(Record().Palette, index, c));
        return c;
    }
    // Sets entry index of the current format's palette (record and colour table) to c.
    void SetEntry(int index, uint32_t c) {
        uint8_t* e = Record().Palette.data() + size_t(index) * 4;
        e[2] = uint8_t(c);
        e[1] = uint8_t(c >> 8);
        e[0] = uint8_t(c >> 16);
        window->Icon().oXORDIB(window->CurrentFormat()).SetPalette(Record().Palette);
    }
};


// --- Edit menu, selection pop-up menu, clipboard watch, text box ---------------------------------

// The window on a new untitled icon (one 32 x 32 format of 256 colours), shown and active so
// that the menu shortcuts reach it.
class FMainEditTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        canvas = window->Canvas();
        canvas->CanvasEx().Set().ColorLngA = 0x0000FF;  // red
        QObject::connect(canvas, &ucIconCanvas::IconChange, [this] { ++iconChanges; });
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        FMainTest::TearDown();
    }
    cIcon& Icon() { return window->Icon(); }
    void NewIcon() {
        window->Icon().SetResourceType(1);
        window->NewResource(true, true);
    }
    QPoint At(int x, int y) const { return CanvasMouse::At(*canvas, x, y); }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        CanvasMouse::Send(*canvas, type, pos, button, buttons);
    }
    void Drag(const std::vector<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        CanvasMouse::Drag(*canvas, path, button);
    }
    // A right press as the user gives it; the release goes to the pop-up menu if one opens.
    void RightPress(QPoint pos) { Send(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton); }
    void ClickPopupItem(int index) {
        QMenu* menu = window->mnuFrameSelectionTop();
        QAction* action = window->mnuFrameSelection(index);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    uint32_t Rgb(int x, int y) { return Icon().oXORDIB(0).PixelBGRA(x, y) & 0xFFFFFFu; }
    int MaskBit(int x, int y) { return Icon().oANDDIB(0).PixelIndex(x, y); }
    bool Enabled(int item) const { return window->mnuEdit(item)->isEnabled(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(window.get(), key, mods);
    }
    static QImage Solid(int w, int h, QRgb color) {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(color);
        return picture;
    }

    ucIconCanvas* canvas = nullptr;
    int iconChanges = 0;
};


}  // namespace fMainTesting
