// The clipboard with other programs: what a copy offers them, and what a paste takes from what
// they offer.
#include <QBuffer>
#include <QMimeData>

#include "fMainFixture.h"
#include "support/ParamName.h"

namespace fMainTesting {
namespace {

const QString Png = QStringLiteral("image/png");

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 4 x 4, every pixel its own colour, alpha from none to opaque with the corners transparent.
QImage Translucent() {
    QImage picture(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
            picture.setPixel(x, y, qRgba(30 + 50 * x, 20 + 60 * y, 200 - 40 * x, corner ? 0 : 60 * x + 15 * y + 10));
        }
    return picture;
}

// The same picture as a bitmap without alpha would carry it: transparent pixels black and opaque.
QImage Flattened(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            flat.setPixel(x, y, qAlpha(picture.pixel(x, y)) == 0 ? qRgb(0, 0, 0) : picture.pixel(x, y) | 0xFF000000u);
    return flat;
}

class FMainClipboardTest : public FMainEditTest {
protected:
    void SetUp() override {
        FMainEditTest::SetUp();
        Engine().Set().Antialias = false;
        UseFormats({{4, 4, 32}}, 0);
    }
    // Puts the picture into the current 32-bit format as its own pixels.
    void Fill(const QImage& picture) {
        cDIB& image = Icon().oXORDIB(0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const QRgb c = picture.pixel(x, y);
                uint8_t* px = image.ScanLine(y) + x * 4;
                px[0] = uint8_t(qBlue(c));
                px[1] = uint8_t(qGreen(c));
                px[2] = uint8_t(qRed(c));
                px[3] = uint8_t(qAlpha(c));
            }
        window->SelectFormat(0);
    }
    // What the paste put into the floating selection, as ARGB values.
    std::vector<QRgb> Pasted() {
        std::vector<QRgb> pixels;
        const cDIB* selection = canvas->oFrameSelectionXOR();
        if (!selection || selection->Width() != 4 || selection->Height() != 4) return pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pixels.push_back(selection->PixelBGRA(x, y));
        return pixels;
    }
    static std::vector<QRgb> Pixels(const QImage& picture) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) pixels.push_back(picture.pixel(x, y));
        return pixels;
    }
};

TEST_F(FMainClipboardTest, CopyOffersPngWithAlphaBesideThePlatformsBitmap) {
    const QImage picture = Translucent();
    Fill(picture);
    window->Copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(4, 4));
    ASSERT_TRUE(data->hasFormat(Png));
    const QImage offered = QImage::fromData(data->data(Png), "PNG").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(Pixels(offered), Pixels(picture));
}

TEST_F(FMainClipboardTest, CopyOfAFormatWithoutAlphaOffersAnOpaquePng) {
    UseFormats({{4, 4, 24}}, 0);
    window->Copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(Png));
    const QImage offered = QImage::fromData(data->data(Png), "PNG");
    ASSERT_EQ(offered.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(qAlpha(offered.pixel(x, y)), 255);
}

// What another program offers, and what the paste must take from it.
struct Offer {
    const char* name;
    bool png;          // PNG of the translucent picture
    bool bitmap;       // the platform's bitmap of it, without alpha
    bool pngOpaque;    // PNG of the flattened picture instead
    bool keepsAlpha;   // else the pasted pixels are the flattened picture
};
void PrintTo(const Offer& o, std::ostream* os) { *os << o.name; }

class FMainPasteOffer : public FMainClipboardTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(FMainPasteOffer, AlphaComesOnlyFromAPngThatHasIt) {
    const Offer& offer = GetParam();
    const QImage picture = Translucent();
    auto* data = new QMimeData;
    if (offer.bitmap) data->setImageData(Flattened(picture));
    if (offer.png) data->setData(Png, PngBytes(picture));
    if (offer.pngOpaque) data->setData(Png, PngBytes(Flattened(picture)));
    QApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(Enabled(fMain::EditPaste));
    window->Paste();
    EXPECT_EQ(Pasted(), Pixels(offer.keepsAlpha ? picture : Flattened(picture)));
}

INSTANTIATE_TEST_SUITE_P(Offers, FMainPasteOffer,
                         ::testing::Values(Offer{"PngOnly", true, false, false, true},
                                           Offer{"PngBesideABitmap", true, true, false, true},
                                           Offer{"BitmapOnly", false, true, false, false},
                                           Offer{"PngWithoutAlpha", false, false, true, false}),
                         ParamName::Printed());

TEST_F(FMainClipboardTest, APngLargerThanASurfaceMayBeIsNotDecoded) {
    auto* data = new QMimeData;
    data->setImageData(Flattened(Translucent()));
    QImage wide(cDIB::MaxSide + 1, 1, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    data->setData(Png, PngBytes(wide));
    QApplication::clipboard()->setMimeData(data);
    window->Paste();
    EXPECT_EQ(Pasted(), Pixels(Flattened(Translucent())));
}

TEST_F(FMainClipboardTest, ACopyPastedBackIntoAnotherFormatKeepsItsAlpha) {
    Fill(Translucent());
    window->Copy();
    UseFormats({{4, 4, 32}, {8, 8, 32}}, 0);
    // Without the private copy the paste reads the system clipboard, as another program would.
    canvas->DestroyPrivateClipboard();
    canvas->DestroyPrivateClipboard();
    ASSERT_FALSE(canvas->IsPrivateClipboardAvailable());
    window->Paste();
    EXPECT_EQ(Pasted(), Pixels(Translucent()));
}

}  // namespace
}  // namespace fMainTesting
