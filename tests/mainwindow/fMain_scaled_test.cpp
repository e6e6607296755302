// The window on a scaled screen: the canvas and the toolbar pictures are enlarged without
// smoothing, and the pointer still lands on the pixel under it.
#include <set>

#include "fMainFixture.h"

namespace fMainTesting {
namespace {

// The only two colours a grid line may show; at a grid position any other colour, a picture colour
// included, counts as wrong.
constexpr QRgb LightGrey = 0xFFC0C0C0u, DarkGrey = 0xFF808080u;

// Fixture for a window on a scaled screen: SetUp leaves one 8 x 8 24-bit format selected whose 64
// pixels all differ, so a device pixel that blends two image pixels, or shows the wrong one,
// cannot match by chance.
class FMainScaledTest : public FMainTest {
protected:
    void SetUp() override {
        FMainTest::SetUp();
        ratio = window->devicePixelRatioF();
        // A 24-bit format whose pixels all differ, so any blending shows as a foreign colour.
        UseFormats({{8, 8, 24}}, 0);
        window->Icon().oANDDIB(0).Cls(0);  // opaque
        cDIB& image = window->Icon().oXORDIB(0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The first byte grows only with x and the second falls only with y, so together
                // they make each pixel unique: pixel (3, 2) gets bytes 95, 160 and 43.
                uint8_t* px = image.ScanLine(y) + x * 3;
                px[0] = uint8_t(20 + 25 * x);
                px[1] = uint8_t(200 - 20 * y);
                px[2] = uint8_t(7 * x + 11 * y);
            }
        window->SelectFormat(0);
    }
    // The alpha byte is forced to 0xFF so the value compares directly with a Format_RGB32 grab,
    // whose pixels are always opaque.
    QRgb Colour(int x, int y) { return 0xFF000000u | (window->Icon().oXORDIB(0).PixelBGRA(x, y) & 0xFFFFFFu); }
    QImage Grab(QWidget* widget) {
        // Pending paints and layout are run first, so the grab shows the current state.
        QApplication::processEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    double ratio = 1;
};

TEST_F(FMainScaledTest, TheScreenIsScaled) {
    // The build passes the scale it runs under as TARNEK_TEST_SCALE; the surface's grab must carry
    // the same ratio, or the device arithmetic below would be off.
    EXPECT_DOUBLE_EQ(ratio, QByteArray(TARNEK_TEST_SCALE).toDouble());
    EXPECT_DOUBLE_EQ(window->Canvas()->Surface()->grab().devicePixelRatio(), ratio);
}

TEST_F(FMainScaledTest, TheCanvasShowsEachPixelInItsOwnColourOnly) {
    ucIconCanvas* canvas = window->Canvas();
    const int z = canvas->Zoom();
    ASSERT_GT(z, 2);
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "no grid");
        if (canvas->ShowGrid() != grid) window->CanvasMenu(fMain::CanvasGrid);
        ASSERT_EQ(canvas->ShowGrid(), grid);
        // What logical canvas pixel (x, y) of the picture area shows.
        auto expected = [&](int x, int y, QRgb c) {
            // The picture starts 2 logical pixels in from the surface edge; with the grid on, the
            // first logical row and column of each image pixel is grid.
            x -= 2;
            y -= 2;
            if (grid && (x % z == 0 || y % z == 0)) return c == LightGrey || c == DarkGrey;
            return c == Colour(x / z, y / z);
        };
        const QImage shot = Grab(canvas->Surface());
        int wrong = 0;
        for (int dy = 0; dy < shot.height(); ++dy)
            for (int dx = 0; dx < shot.width(); ++dx) {
                // The logical pixels this device pixel overlaps; without smoothing it shows one of them.
                const int x0 = int(std::floor(dx / ratio)), x1 = int(std::ceil((dx + 1) / ratio)) - 1;
                // At ratio 1.5, device pixel 4 spans logical 2.67 to 3.33, so x0 = 2 and x1 =
                // ceil(3.33) - 1 = 3; unsmoothed, it must show logical 2 or 3.
                const int y0 = int(std::floor(dy / ratio)), y1 = int(std::ceil((dy + 1) / ratio)) - 1;
                // Device pixels touching the border or past the 8 * z picture are skipped.
                if (x0 < 2 || y0 < 2 || x1 >= 2 + 8 * z || y1 >= 2 + 8 * z) continue;
                const QRgb c = shot.pixel(dx, dy);
                bool ok = false;
                for (int y : {y0, y1})
                    for (int x : {x0, x1}) ok = ok || expected(x, y, c);
                // Every wrong pixel is counted, but only the first five are reported.
                if (!ok && ++wrong <= 5) ADD_FAILURE() << "device pixel " << dx << "," << dy << " " << std::hex << c;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FMainScaledTest, AtAWholeRatioEveryPixelIsAWholeSquareOfDevicePixels) {
    if (ratio != std::floor(ratio)) GTEST_SKIP() << "fractional ratio";
    const int r = int(ratio);
    // Counts pixels of each r x r block that differ from the block's top-left; blocks running past
    // the area's right or bottom edge are left out by the loop bounds.
    auto uniformBlocks = [r](const QImage& shot, QRect area) {
        int broken = 0;
        for (int y = area.top(); y + r <= area.bottom() + 1; y += r)
            for (int x = area.left(); x + r <= area.right() + 1; x += r)
                for (int j = 0; j < r; ++j)
                    for (int i = 0; i < r; ++i) broken += shot.pixel(x + i, y + j) != shot.pixel(x, y);
        return broken;
    };
    const QImage canvas = Grab(window->Canvas()->Surface());
    EXPECT_EQ(uniformBlocks(canvas, canvas.rect()), 0);
    // The toolbar's pictures, not its captions.
    ucToolbar* bar = window->ucToolbarMain();
    const QImage toolbar = Grab(bar);
    for (int button = fMain::MainNew; button <= fMain::MainCapture; ++button) {
        const QRect b = bar->ButtonRect(button);
        // Button rectangles are logical, so corner and size are scaled by r to reach the grab's
        // device pixels.
        EXPECT_EQ(uniformBlocks(toolbar, QRect(b.topLeft() * r, b.size() * r)), 0) << "button " << button;
    }
    std::set<QRgb> colours;
    const QRect first = bar->ButtonRect(fMain::MainNew);
    for (int y = first.top() * r; y < (first.bottom() + 1) * r; ++y)
        for (int x = first.left() * r; x < (first.right() + 1) * r; ++x) colours.insert(toolbar.pixel(x, y));
    // More than two colours proves the first button's picture is drawn; a blank button would pass
    // the block check trivially.
    EXPECT_GT(colours.size(), 2u);
}

TEST_F(FMainScaledTest, ThePointerPaintsThePixelItIsOver) {
    ucIconCanvas* canvas = window->Canvas();
    const int z = canvas->Zoom();
    window->ChooseTool(ucIconCanvas::ToolPencil);
    // The last device pixel inside image pixel 3 and the first inside pixel 4, as the platform
    // reports them: device positions divided by the ratio.
    const double lastOf3 = std::ceil((2 + 4 * z) * ratio) - 1, firstOf4 = std::ceil((2 + 4 * z) * ratio);
    struct Case {
        double device;
        int pixel;
    };
    // With z = 8 and ratio 1.5, pixel 4 starts at logical 34, device 51: lastOf3 is 50, logical
    // 33.33, still pixel 3; firstOf4 is 51, logical 34, pixel 4.
    for (const Case& c : {Case{lastOf3, 3}, Case{firstOf4, 4}}) {
        UseFormats({{8, 8, 24}}, 0);
        window->Icon().oANDDIB(0).Cls(0);
        window->SelectFormat(0);
        // Red as 0x00BBGGRR; PixelBGRA reads it back as 0xFF0000.
        Engine().Set().ColorLngA = 0x0000FF;
        const QPointF at(c.device / ratio, 2 + z / 2);
        QWidget* s = canvas->Surface();
        const struct {
            QEvent::Type type;
            Qt::MouseButton button;
            Qt::MouseButtons buttons;
        } steps[] = {{QEvent::MouseMove, Qt::NoButton, Qt::NoButton},
                     {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}};
        for (const auto& step : steps) {
            QMouseEvent e(step.type, at, s->mapToGlobal(at), step.button, step.buttons, Qt::NoModifier);
            QApplication::sendEvent(s, &e);
        }
        // Only the pixel under the pointer turns red; its neighbours stay black.
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(x, 0) & 0xFFFFFFu, x == c.pixel ? 0xFF0000u : 0u)
                << "device x " << c.device << ", pixel " << x;
    }
}

TEST_F(FMainScaledTest, ZoomedAndScrolledEachDevicePixelShowsTheLogicalPixelUnderIt) {
    ucIconCanvas* canvas = window->Canvas();
    for (int z : {3, 17, 64}) {
        SCOPED_TRACE(z);
        canvas->SetZoom(z);
        canvas->SetScroll(QPoint(z * 2 + 5, z * 3 + 1));
        // Where the surface sits in the view: scrolled, or centred when it fits.
        const QPoint scroll = -canvas->Surface()->pos();
        if (!canvas->Scroll().isNull()) { EXPECT_EQ(scroll, canvas->Scroll()); }
        const QImage shot = Grab(canvas->View());
        int wrong = 0;
        for (int dy = 0; dy < shot.height(); dy += 3)
            for (int dx = 0; dx < shot.width(); dx += 3) {
                // Device position over the ratio, plus the scroll, minus the 2-pixel border gives
                // the logical picture coordinate, floored for the first overlapped pixel and
                // ceiled for the last.
                const int x0 = int(std::floor(dx / ratio)) + scroll.x() - 2, x1 = int(std::ceil((dx + 1) / ratio)) - 1 + scroll.x() - 2;
                const int y0 = int(std::floor(dy / ratio)) + scroll.y() - 2, y1 = int(std::ceil((dy + 1) / ratio)) - 1 + scroll.y() - 2;
                if (x0 < 0 || y0 < 0 || x1 >= 8 * z || y1 >= 8 * z) continue;
                const QRgb c = shot.pixel(dx, dy);
                bool ok = false;
                for (int y : {y0, y1})
                    for (int x : {x0, x1}) ok = ok || c == Colour(x / z, y / z);
                if (!ok && ++wrong <= 5) ADD_FAILURE() << "device pixel " << dx << "," << dy << " " << std::hex << c;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FMainScaledTest, ZoomedThePointerPaintsThePixelItIsOver) {
    ucIconCanvas* canvas = window->Canvas();
    window->ChooseTool(ucIconCanvas::ToolPencil);
    for (int z : {17, 64}) {
        canvas->SetZoom(z);
        canvas->SetScroll(QPoint(z * 3, z));
        const double lastOf3 = std::ceil((2 + 4 * z) * ratio) - 1, firstOf4 = std::ceil((2 + 4 * z) * ratio);
        for (auto [device, pixel] : {std::pair{lastOf3, 3}, std::pair{firstOf4, 4}}) {
            window->Icon().oXORDIB(0).Cls(0);
            // The image was cleared directly, which the canvas shows only once initialised again.
            canvas->Initialize();
            Engine().Set().ColorLngA = 0x0000FF;
            // Half a pixel into image row 1, the row checked below; positions are on the surface,
            // so the scroll does not enter them.
            const QPointF at(device / ratio, 2 + z + z / 2);
            QWidget* s = canvas->Surface();
            for (auto [type, button, buttons] :
                 {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
                  std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
                  std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
                QMouseEvent e(type, at, s->mapToGlobal(at), button, buttons, Qt::NoModifier);
                QApplication::sendEvent(s, &e);
            }
            EXPECT_EQ(canvas->Zoom(), z);
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(window->Icon().oXORDIB(0).PixelBGRA(x, 1) & 0xFFFFFFu, x == pixel ? 0xFF0000u : 0u)
                    << "zoom " << z << ", device x " << device << ", pixel " << x;
        }
    }
}

}  // namespace
}  // namespace fMainTesting
