/*
 * Builds a one-format icon document and a canvas showing it for each test, logs the canvas's
 * signals by name in the order they arrive, and offers helpers that press or drag at image pixels
 * and read back colour and mask pixels. Make must run before any other helper, because At, Send,
 * Drag, Rgb and MaskBit all go through canvas and index, which Make sets. Each call of Make
 * empties the document and the event log, so one test can rebuild the canvas at another size.
 */
#pragma once
// A canvas of a given size on a one-format document, driven by mouse events at image pixels;
// shared by the canvas's test files.
#include <gtest/gtest.h>

#include <QObject>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

#include "canvas/ucIconCanvas.h"
#include "CanvasMouse.h"
#include "engine/cIconCanvasEx.h"
#include "image/cIcon.h"

namespace CanvasTesting {

// A canvas of a given size on a one-format document; records its events in order.
class CanvasTest : public ::testing::Test {
protected:
    // Replaces the document with a single w x h format at bpp bits, then builds a new canvas of
    // controlW x controlH on it with the pencil tool. Reassigning the unique_ptr destroys any
    // previous canvas.
    void Make(int w, int h, int bpp, int controlW = 300, int controlH = 200) {
        icon.Destroy();
        icon.SetResourceType(1);
        // AddFormat's returned position is kept in index, which is the format Rgb and MaskBit read
        // and the one the canvas is told to show.
        index = icon.AddFormat(w, h, bpp);
        canvas = std::make_unique<ucIconCanvas>();
        canvas->resize(controlW, controlH);
        canvas->SetIconSource(&icon);
        canvas->SetIconImageIndex(index);
        canvas->SetTool(ucIconCanvas::ToolPencil);
        canvas->CanvasEx().Set().ColorLngA = 0x0000FF;  // red
        // Initialize comes last, after the source, format, tool and colour are all in place.
        canvas->Initialize();
        const char* names[] = {"MouseDown", "MouseMove", "MouseUp", "MouseOut", "IconChange",
                               "CanvasChange", "SelectionChange"};
        // Each slot appends its signal's name, so events lists signals in the order the canvas
        // emitted them. The lambdas capture this, so they use the fixture's members directly.
        QObject::connect(canvas.get(), &ucIconCanvas::MouseDown, [this] { events.push_back(names_[0]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseMove, [this] { events.push_back(names_[1]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseUp, [this] { events.push_back(names_[2]); });
        QObject::connect(canvas.get(), &ucIconCanvas::MouseOut, [this] { events.push_back(names_[3]); });
        QObject::connect(canvas.get(), &ucIconCanvas::IconChange, [this] { events.push_back(names_[4]); });
        QObject::connect(canvas.get(), &ucIconCanvas::CanvasChange, [this] { events.push_back(names_[5]); });
        QObject::connect(canvas.get(), &ucIconCanvas::SelectionChange, [this] { events.push_back(names_[6]); });
        (void)names;
        // The log starts empty, so a test sees only what happens after Make and nothing from an
        // earlier Make.
        events.clear();
    }
    // Canvas coordinates of the centre of image pixel (x, y) at the canvas's current zoom.
    QPoint At(int x, int y) const { return CanvasMouse::At(*canvas, x, y); }
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        CanvasMouse::Send(*canvas, type, pos, button, buttons);
    }
    void Drag(const std::vector<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        CanvasMouse::Drag(*canvas, path, button);
    }
    // Colour of image pixel (x, y) in the shown format, as the low 24 bits of its BGRA value with
    // the alpha byte dropped.
    uint32_t Rgb(int x, int y) const { return icon.oXORDIB(index).PixelBGRA(x, y) & 0xFFFFFFu; }
    // AND-mask index of pixel (x, y) in the same format.
    int MaskBit(int x, int y) const { return icon.oANDDIB(index).PixelIndex(x, y); }
    // Copy of the log with every entry equal to name removed and the order kept. For example,
    // {MouseMove, IconChange, MouseMove} without "MouseMove" gives {IconChange}.
    std::vector<std::string> Without(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e != name) out.push_back(e);
        return out;
    }

    cIcon icon;
    int index = 0;
    std::unique_ptr<ucIconCanvas> canvas;
    // Signal names in emission order, filled by the slots connected in Make.
    std::vector<std::string> events;
    // Names the slots push, indexed in the order the signals are connected in Make.
    const std::string names_[7] = {"MouseDown", "MouseMove", "MouseUp", "MouseOut", "IconChange",
                                   "CanvasChange", "SelectionChange"};
};

}  // namespace CanvasTesting
