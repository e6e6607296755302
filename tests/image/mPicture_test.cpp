// The pictures the static tarnek-cli decodes without Qt (mPicture) against Qt's readers, as the
// editor's import and tarnek-cli-qt read them: for every kind in the table the two must give
// the same 32-bit pixels, byte for byte. This comparison is what lets the command line skip Qt.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <ostream>

#include "PngFixtures.h"
#include "image/cDIB.h"
#include "image/mGDIp.h"
#include "image/mPicture.h"
#include "support/ParamName.h"

namespace {

using PngFixtures::Bytes;
using PngFixtures::Interlaced;
using PngFixtures::Make;
using PngFixtures::Palette;
using PngFixtures::Recipe;
using PngFixtures::WithKey;

// A picture of smooth gradients and sharp edges, so that JPEG's rounding shows everywhere.
QImage Scene(int width, int height) {
    // Red rises with x from 0 to 255 and green with y. Blue switches between 230 and 20 in cells 3
    // columns wide and 5 rows high. max(1, size - 1) keeps a one-pixel image from dividing by
    // zero.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                                      ((x / 3 + y / 5) % 2) ? 230 : 20));
    return image;
}

// Encodes through Qt's JPEG writer into memory. A failed write only records a failure and returns
// empty bytes, which GivesTheSamePixels then refuses with its empty check.
Bytes Jpeg(const QImage& image, int quality, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return Bytes(bytes.begin(), bytes.end());
}

// An Exif segment holding only the orientation tag, put right after the start of the image.
Bytes WithOrientation(Bytes jpeg, int orientation, bool bigEndian) {
    // Appends in the byte order the TIFF header will name, so one builder serves both II and MM
    // data.
    const auto u16 = [&](Bytes& b, int v) {
        if (bigEndian) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
        else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    const auto u32 = [&](Bytes& b, uint32_t v) {
        if (bigEndian) b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // The byte-order mark, the number 42, and offset 8 for the first directory, which begins right
    // after this 8-byte header.
    Bytes tiff = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 1);        // one entry
    u16(tiff, 0x0112);   // orientation
    u16(tiff, 3);        // SHORT
    u32(tiff, 1);
    // A SHORT value sits in the first two bytes of the 4-byte value field; the zero pads the rest.
    u16(tiff, orientation);
    u16(tiff, 0);
    u32(tiff, 0);        // no next IFD
    Bytes segment{0xFF, 0xE1};
    // The length counts itself (2), the six-byte Exif tag and the TIFF data: 8 + 2 + 12 + 4 = 26
    // bytes, so 34 in all.
    const size_t length = 2 + 6 + tiff.size();
    segment.insert(segment.end(), {uint8_t(length >> 8), uint8_t(length)});
    segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // Inserted at offset 2, right after the start-of-image marker, where an APP1 segment may
    // stand.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// make is called inside each test, so bytes are built only when the case runs.
struct Case {
    const char* name;
    std::function<Bytes()> make;
};
// Lets gtest print a case by its name in its messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Case Png(const char* name, Recipe recipe) {
    return {name, [recipe] { return PngFixtures::Write(recipe); }};
}
// 21 x 13 is not square, so a quarter turn shows as swapped width and height as well as in the
// pixels.
Case Exif(const char* name, int orientation, bool bigEndian) {
    return {name, [=] { return WithOrientation(Jpeg(Scene(21, 13), 90), orientation, bigEndian); }};
}

// A BMP file: a Windows header of headerSize bytes, bits per pixel, compression 0 (plain) or 3
// (bit fields, given in masks: red, green, blue, alpha), a palette of colors entries (0: the
// full one), bottom-up unless topDown. Pixels and palette follow a fixed pattern.
struct Bmp {
    int headerSize = 40;
    int bits = 24;
    int compression = 0;
    std::array<uint32_t, 4> masks{};
    int colors = 0;
    bool topDown = false;
    int width = 13, height = 7;
    int gap = 0;  // bytes between the palette and the pixels
};

Bytes WriteBmp(const Bmp& b) {
    const auto u16 = [](Bytes& o, uint32_t v) { o.insert(o.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    const auto u32 = [](Bytes& o, uint32_t v) {
        o.insert(o.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    // Palette images get colors entries, or 2^bits when colors is 0: 4 bits with colors 0 gives
    // 16. Deeper images have no palette.
    const int entries = b.bits <= 8 ? (b.colors ? b.colors : 1 << b.bits) : 0;
    // Rows are padded to a multiple of 4 bytes. At 13 pixels of 24 bits: (312 + 31) / 32 = 10
    // words, so 40 bytes.
    const size_t stride = ((size_t(b.width) * size_t(b.bits) + 31) / 32) * 4;
    // A 40-byte header leaves the three bit-field masks to follow it as 12 bytes; larger headers
    // carry them inside.
    const bool fieldsAfter = b.compression == 3 && b.headerSize == 40;
    // For the default 8-bit image: 14 + 40 + 256 * 4 = 1078 bytes before the pixels.
    const size_t offset = 14 + size_t(b.headerSize) + (fieldsAfter ? 12 : 0) + size_t(entries) * 4 + size_t(b.gap);
    Bytes o = {'B', 'M'};
    u32(o, uint32_t(offset + stride * size_t(b.height)));
    u32(o, 0);
    u32(o, uint32_t(offset));
    u32(o, uint32_t(b.headerSize));
    u32(o, uint32_t(b.width));
    // A negative height marks rows stored top to bottom.
    u32(o, uint32_t(b.topDown ? -b.height : b.height));
    u16(o, 1);
    u16(o, uint32_t(b.bits));
    u32(o, uint32_t(b.compression));
    u32(o, uint32_t(stride * size_t(b.height)));
    u32(o, 2835), u32(o, 2835);
    u32(o, uint32_t(b.colors));
    u32(o, 0);
    // Longer headers get all four masks right after the 40 common bytes, then zeros up to the full
    // header size.
    if (b.headerSize > 40) {
        for (uint32_t m : b.masks) u32(o, m);
        o.resize(14 + size_t(b.headerSize), 0);
    }
    if (fieldsAfter)
        for (int i = 0; i < 3; ++i) u32(o, b.masks[size_t(i)]);
    for (int i = 0; i < entries; ++i) o.insert(o.end(), {uint8_t(i * 37 + 5), uint8_t(i * 11 + 90), uint8_t(255 - i * 3), 0});
    // The gap is filled with 0xAB rather than zeros, so a reader that starts the pixels too early
    // gets visibly wrong colours.
    o.resize(o.size() + size_t(b.gap), 0xAB);
    for (int y = 0; y < b.height; ++y)
        for (size_t x = 0; x < stride; ++x) o.push_back(uint8_t((uint32_t(y) * 131 + uint32_t(x) * 29 + 7) * 2654435761u >> 24));
    return o;
}

Case BmpCase(const char* name, Bmp b) {
    return {name, [b] { return WriteBmp(b); }};
}
Bmp MakeBmp(int bits, int headerSize = 40) {
    Bmp b;
    b.bits = bits;
    b.headerSize = headerSize;
    return b;
}
Bmp Fields(int bits, std::array<uint32_t, 4> masks, int headerSize = 40) {
    Bmp b = MakeBmp(bits, headerSize);
    b.compression = 3;
    b.masks = masks;
    return b;
}
Bmp Colors(int bits, int colors) {
    Bmp b = MakeBmp(bits);
    b.colors = colors;
    return b;
}
// Compression 0 with the header's mask fields filled in, as ImageMagick writes them.
Bmp Plain(Bmp b) {
    b.compression = 0;
    return b;
}
Bmp TopDown(Bmp b) {
    b.topDown = true;
    return b;
}
Bmp Gap(Bmp b) {
    b.gap = 10;
    return b;
}

// Each test gets its own temporary directory, removed with the fixture.
class PictureAgainstQt : public ::testing::TestWithParam<Case> {
protected:
    QTemporaryDir dir_;
};

TEST_P(PictureAgainstQt, GivesTheSamePixels) {
    const Bytes bytes = GetParam().make();
    ASSERT_FALSE(bytes.empty());
    const QString path = dir_.filePath(QStringLiteral("picture"));  // no suffix: the content decides
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    file.close();

    // Both readers must see a kind mPicture decodes; otherwise the comparison would only test Qt.
    ASSERT_NE(mPicture::KindOfFile(path.toStdString()), mPicture::Kind::Other);
    cDIB byQt, ours;
    QString reason;
    const QImage image = mGDIp::LoadPicture(path, &reason);
    ASSERT_FALSE(image.isNull()) << reason.toStdString();
    ASSERT_EQ(byQt.CreateFromImage(image, true), 32);
    std::string error;
    ASSERT_TRUE(mPicture::DecodeFile(path.toStdString(), ours, error)) << error;
    ASSERT_EQ(ours.BPP(), 32);
    ASSERT_EQ(ours.Width(), byQt.Width());
    ASSERT_EQ(ours.Height(), byQt.Height());
    // Counts every differing pixel but reports only the first five; the post-increment stops
    // ADD_FAILURE once differing reaches 5.
    int differing = 0;
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x)
            if (ours.PixelBGRA(x, y) != byQt.PixelBGRA(x, y) && differing++ < 5)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": ours " << ours.PixelBGRA(x, y) << ", Qt's "
                              << byQt.PixelBGRA(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Png, PictureAgainstQt,
    ::testing::Values(
        Png("grey 1", Make(PNG_COLOR_TYPE_GRAY, 1)), Png("grey 2", Make(PNG_COLOR_TYPE_GRAY, 2)),
        Png("grey 4", Make(PNG_COLOR_TYPE_GRAY, 4)), Png("grey 8", Make(PNG_COLOR_TYPE_GRAY, 8)),
        Png("grey 16", Make(PNG_COLOR_TYPE_GRAY, 16)), Png("grey 2 tRNS", WithKey(Make(PNG_COLOR_TYPE_GRAY, 2))),
        Png("grey 8 tRNS", WithKey(Make(PNG_COLOR_TYPE_GRAY, 8))),
        Png("grey 16 tRNS", WithKey(Make(PNG_COLOR_TYPE_GRAY, 16))),
        Png("grey alpha 8", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 8)),
        Png("grey alpha 16", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 16)), Png("rgb 8", Make(PNG_COLOR_TYPE_RGB, 8)),
        Png("rgb 16", Make(PNG_COLOR_TYPE_RGB, 16)), Png("rgb 8 tRNS", WithKey(Make(PNG_COLOR_TYPE_RGB, 8))),
        Png("rgba 8", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8)), Png("rgba 16", Make(PNG_COLOR_TYPE_RGB_ALPHA, 16)),
        Png("palette 1", Palette(1, 2)), Png("palette 2", Palette(2, 3)), Png("palette 4", Palette(4, 16)),
        Png("palette 8", Palette(8, 200)), Png("palette 8 tRNS", Palette(8, 200, {0, 128, 255, 7, 0})),
        Png("palette 4 tRNS all", Palette(4, 5, {0, 10, 20, 30, 40})),
        Png("interlaced rgba 8", Interlaced(Make(PNG_COLOR_TYPE_RGB_ALPHA, 8))),
        Png("interlaced grey 16", Interlaced(Make(PNG_COLOR_TYPE_GRAY, 16))),
        Png("interlaced palette 2", Interlaced(Palette(2, 4, {0}))), Png("one pixel", Make(6, 8, 1, 1)),
        Png("640 x 480 rgba", Make(PNG_COLOR_TYPE_RGB_ALPHA, 8, 640, 480))),
    ParamName::Printed());

// Exif 9 is outside the defined orientations; both readers must treat it alike.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, PictureAgainstQt,
    ::testing::Values(
        Case{"quality 90", [] { return Jpeg(Scene(64, 48), 90); }},
        Case{"quality 30", [] { return Jpeg(Scene(64, 48), 30); }},
        Case{"odd size 17 x 9", [] { return Jpeg(Scene(17, 9), 75); }},
        Case{"one pixel", [] { return Jpeg(Scene(1, 1), 75); }},
        Case{"progressive", [] { return Jpeg(Scene(40, 33), 80, true); }},
        Case{"grey", [] { return Jpeg(Scene(31, 20).convertToFormat(QImage::Format_Grayscale8), 85); }},
        Case{"640 x 480", [] { return Jpeg(Scene(640, 480), 85); }}, Exif("Exif 1 as stored", 1, false),
        Exif("Exif 2 mirrored", 2, false), Exif("Exif 3 half turn", 3, true), Exif("Exif 4 flipped", 4, false),
        Exif("Exif 5 transposed", 5, true), Exif("Exif 6 quarter clockwise", 6, false),
        Exif("Exif 7 transversed", 7, true), Exif("Exif 8 quarter anticlockwise", 8, false),
        Exif("Exif 9 out of range", 9, false)),
    ParamName::Printed());

INSTANTIATE_TEST_SUITE_P(
    Bmp, PictureAgainstQt,
    ::testing::Values(
        BmpCase("1 bit", MakeBmp(1)), BmpCase("4 bits", MakeBmp(4)), BmpCase("8 bits", MakeBmp(8)),
        BmpCase("4 bits, 5 colours", Colors(4, 5)), BmpCase("8 bits, 100 colours", Colors(8, 100)),
        BmpCase("16 bits plain", MakeBmp(16)), BmpCase("24 bits", MakeBmp(24)), BmpCase("32 bits plain", MakeBmp(32)),
        BmpCase("16 bits 565", Fields(16, {0xF800, 0x07E0, 0x001F, 0})),
        BmpCase("16 bits 555", Fields(16, {0x7C00, 0x03E0, 0x001F, 0})),
        BmpCase("16 bits 4444 V4", Fields(16, {0x0F00, 0x00F0, 0x000F, 0xF000}, 108)),
        BmpCase("32 bits BGRA V5", Fields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124)),
        BmpCase("32 bits RGBA order V4", Fields(32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 108)),
        BmpCase("32 bits fields no alpha", Fields(32, {0xFF0000, 0xFF00, 0xFF, 0})),
        BmpCase("32 bits 10-bit-wide gaps", Fields(32, {0xFF00000, 0x3FC00, 0xFF, 0})),
        BmpCase("24 bits V5 plain", MakeBmp(24, 124)),
        BmpCase("24 bits V5 plain, masks named", Plain(Fields(24, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124))),
        BmpCase("32 bits V5 plain, masks named", Plain(Fields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124))),
        BmpCase("16 bits V4 plain, masks named", Plain(Fields(16, {0xF800, 0x7E0, 0x1F, 0}, 108))), BmpCase("8 bits V4", MakeBmp(8, 108)),
        BmpCase("24 bits top-down", TopDown(MakeBmp(24))), BmpCase("8 bits top-down", TopDown(MakeBmp(8))),
        BmpCase("32 bits V5 top-down", TopDown(Fields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124))),
        BmpCase("gap before the pixels", Gap(MakeBmp(8))), BmpCase("24 bits gap", Gap(MakeBmp(24)))),
    ParamName::Printed());

TEST(PictureKind, LeavesOtherBmpVariantsToQt) {
    struct Variant {
        const char* what;
        Bytes bytes;
    };
    // Compression 1 is run-length; WriteBmp still writes plain rows, which is enough since only
    // the kind is asked for here.
    Bmp rle = MakeBmp(8);
    rle.compression = 1;
    Bytes os2 = WriteBmp(MakeBmp(24));
    // Byte 14 is the header-size field; 12 marks the short OS/2 header while the rest stays laid
    // out for 40.
    os2[14] = 12;
    Bytes cut = WriteBmp(MakeBmp(24));
    cut.resize(cut.size() - 1);
    const Variant variants[] = {
        {"run-length", WriteBmp(rle)},
        {"an OS/2 header", os2},
        {"pixels cut short", cut},
        {"12-bit channels", WriteBmp(Fields(32, {0xFFF00000, 0xFFC00, 0x3FF, 0}))},
        {"plain with an alpha mask", WriteBmp(Fields(32, {0, 0, 0, 0xFF000000}, 108))},
        {"one-colour 1-bit palette", WriteBmp(Colors(1, 1))},
    };
    for (const Variant& v : variants) {
        Bytes bytes = v.bytes;
        // Resets the compression field (14 + 16 = byte 30) to 0, keeping the masks inside the
        // 108-byte header.
        if (std::string(v.what) == "plain with an alpha mask") bytes[14 + 16] = 0;  // compression 0
        EXPECT_EQ(mPicture::KindOf(bytes.data(), bytes.size()), mPicture::Kind::Other) << v.what;
    }
}

TEST(PictureKind, IsTakenFromTheContentNotTheName) {
    const Bytes png = PngFixtures::Write(Make(PNG_COLOR_TYPE_RGB, 8));
    const Bytes jpeg = Jpeg(Scene(8, 8), 75);
    // A GIF signature with its size fields: a picture mPicture leaves to Qt.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_EQ(mPicture::KindOf(png.data(), png.size()), mPicture::Kind::Png);
    EXPECT_EQ(mPicture::KindOf(jpeg.data(), jpeg.size()), mPicture::Kind::Jpeg);
    EXPECT_EQ(mPicture::KindOf(gif.data(), gif.size()), mPicture::Kind::Other);
    // Only the first 4 of the 8 signature bytes are given.
    EXPECT_EQ(mPicture::KindOf(png.data(), 4), mPicture::Kind::Other) << "a cut signature";
    EXPECT_EQ(mPicture::KindOfFile("/no/such/picture.png"), mPicture::Kind::Other);
    // Qt's reader misplaces the channels of this one; it keeps reading it.
    Recipe keyed16 = WithKey(Make(PNG_COLOR_TYPE_RGB, 16));
    const Bytes rgb16Key = PngFixtures::Write(keyed16);
    EXPECT_EQ(mPicture::KindOf(rgb16Key.data(), rgb16Key.size()), mPicture::Kind::Other);
}

TEST(PictureDecode, RefusesDamagedDataWithAReason) {
    Bytes jpeg = Jpeg(Scene(32, 32), 75);
    jpeg.resize(jpeg.size() / 3);
    cDIB picture;
    std::string error;
    // libjpeg pads a cut stream with grey and warns; a header cut short is an error.
    Bytes header(jpeg.begin(), jpeg.begin() + 20);
    // Only 20 bytes of the JPEG are decoded, so the header itself is incomplete.
    EXPECT_FALSE(mPicture::Decode(header.data(), header.size(), picture, error));
    EXPECT_NE(error.find("JPEG"), std::string::npos) << error;
    // A refused decode must leave no surface behind.
    EXPECT_FALSE(picture.hDIB());
    Bytes png = PngFixtures::Write(Make(PNG_COLOR_TYPE_RGB, 8));
    // Dropping the last 20 bytes cuts the end chunk and part of the image data, so PNG decoding
    // must fail with a PNG error.
    png.resize(png.size() - 20);
    EXPECT_FALSE(mPicture::Decode(png.data(), png.size(), picture, error));
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
}

}  // namespace
