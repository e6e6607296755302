// The palette picker with the spectrum palette under the three colour wells, placed as the main
// window places them, with the handling wired up. Not a test: run it under a display and take a
// screenshot. With an argument it also picks A and B, makes B the screen, sets alpha 128 and
// shows the entry cursor, so one picture shows every look.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "engine/FormatPalette.h"
#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cPalette.h"
#include "mainwindow/mPaletteColors.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucPalettePicker.h"

// Shows the palette picker beside three colour wells so their look can be checked on a screen.
// Each picker signal passes through an mPaletteColors call that updates the engine or the palette
// record, and showWells then redraws wells A and B from the engine, so every handler must run it
// after changing them. The palette is given to the picker and checked by CheckBlackEntry before
// the first showWells and Refresh, so the wells start out matching the palette. In scripted mode,
// 200 ms after start, press-and-release pairs go straight to the widgets' event handlers, and a
// last hover over entry 100 leaves its text in the status label.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool scripted = argc > 1;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Palette picker"));
    window.resize(260, 560);

    cIconCanvasEx engine;
    engine.Set().ColorScreen = 16435350;
    cPalette spectrum;
    spectrum.CreateSpectrum();
    FormatPalette record;
    record.Palette = spectrum.Bytes();

    auto* wellScreen = new ucColor(&window);
    auto* wellA = new ucColor(&window);
    auto* wellB = new ucColor(&window);
    wellScreen->setGeometry(20, 35, 32, 26);
    wellA->setGeometry(20 + 32 + 10, 35, 22, 26);
    wellB->setGeometry(20 + 32 + 10 + 22 + 2, 35, 22, 26);
    wellScreen->setToolTip(QStringLiteral("Color Screen"));
    wellA->setToolTip(QStringLiteral("Color A"));
    wellB->setToolTip(QStringLiteral("Color B"));
    wellScreen->SetPickColorCursor(true);
    wellScreen->SetIsColorScreen(true);
    wellScreen->SetColor(int32_t(engine.Get().ColorScreen));

    auto* picker = new ucPalettePicker(&window);
    picker->setGeometry(20, 70, 88, 460);
    auto* status = new QLabel(&window);
    status->setGeometry(120, 70, 140, 20);

    const auto showWells = [&]() {
        for (auto [well, slot] : {std::pair{wellA, mPaletteColors::SlotA}, {wellB, mPaletteColors::SlotB}}) {
            well->SetIsColorScreen(mPaletteColors::WellIsScreen(engine, slot));
            well->SetColor(int32_t(mPaletteColors::WellColor(engine, slot)));
        }
    };
    QObject::connect(picker, &ucPalettePicker::ColorASelected, [&](uint8_t r, uint8_t g, uint8_t b, uint8_t i) {
        mPaletteColors::SelectColor(engine, record, mPaletteColors::SlotA, r, g, b, i);
        picker->SetCursor(i, true);
        showWells();
    });
    QObject::connect(picker, &ucPalettePicker::ColorBSelected, [&](uint8_t r, uint8_t g, uint8_t b, uint8_t i) {
        mPaletteColors::SelectColor(engine, record, mPaletteColors::SlotB, r, g, b, i);
        showWells();
    });
    QObject::connect(picker, &ucPalettePicker::ColorOver, [&](uint8_t r, uint8_t g, uint8_t b, uint8_t i) {
        status->setText(mPaletteColors::ColorOverText(r, g, b, i));
    });
    QObject::connect(picker, &ucPalettePicker::ColorOut, [&]() { status->clear(); });
    QObject::connect(wellScreen, &ucColor::Click, [&](int button, int) {
        mPaletteColors::ScreenWellClick(engine, button);
        showWells();
    });

    picker->SetPalette(record.Palette);
    mPaletteColors::CheckBlackEntry(engine, record, 32);
    showWells();
    picker->Refresh();
    window.show();

    if (scripted) {
        QTimer::singleShot(200, [&]() {
            // Real clicks: left on entry 20, right on entry 100, then right on the screen well.
            const auto click = [](QWidget* target, QPoint at, Qt::MouseButton button) {
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                                      type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                      Qt::NoModifier);
                    QApplication::sendEvent(target, &event);
                }
            };
            click(picker, picker->CellRect(20).center(), Qt::LeftButton);
            click(picker, picker->CellRect(100).center(), Qt::RightButton);
            click(wellScreen, QPoint(5, 5), Qt::RightButton);
            for (ucColor* well : {wellA, wellB}) {
                well->SetAlpha(128);
                well->Refresh();
            }
            QMouseEvent move(QEvent::MouseMove, QPointF(picker->CellRect(100).center()),
                             QPointF(picker->mapToGlobal(picker->CellRect(100).center())),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(picker, &move);
        });
    }
    return app.exec();
}
