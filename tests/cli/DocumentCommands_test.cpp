// info and export on a 32-bit bitmap image whose alpha bytes are all zero: Windows draws it
// through its mask, and so must what tarnek-cli reports and writes out.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "image/cIcon.h"
#include "support/CliProcess.h"

namespace {

using CliProcess::CliRun;
using CliProcess::Cli;

// The mask bit is set where (x + 2y) is a multiple of 3; in the 3 x 2 format those are (0,0) and
// (1,1).
bool MaskBit(int x, int y) { return (x + 2 * y) % 3 == 0; }

class AlphaFromMaskCommands : public ::testing::Test {
protected:
    // Two 32-bit formats with checkered masks and colours: 3 x 2 with every alpha byte zero,
    // 4 x 4 with one alpha byte set.
    void SetUp() override {
        cIcon icon;
        icon.AddFormat(3, 2, 32);
        icon.AddFormat(4, 4, 32);
        // Each pixel is written as blue, green, red, alpha bytes: blue 60 + col, green 70 + row,
        // red 80, alpha 0.
        for (int i = 0; i < icon.Count(); ++i) {
            cDIB& x = icon.oXORDIB(i);
            for (int row = 0; row < x.Height(); ++row)
                for (int col = 0; col < x.Width(); ++col) {
                    uint8_t* px = x.ScanLine(row) + col * 4;
                    px[0] = uint8_t(60 + col);
                    px[1] = uint8_t(70 + row);
                    px[2] = 80;
                    px[3] = 0;
                    icon.oANDDIB(i).SetPixelIndex(col, row, MaskBit(col, row) ? 1 : 0);
                }
        }
        // Sets the alpha byte of the 4 x 4 format's last pixel (row 3, column 3), so only that
        // format has alpha of its own.
        icon.oXORDIB(1).ScanLine(3)[3 * 4 + 3] = 200;
        // The formats are saved as bitmap data and not PNG, so the all-zero alpha bytes are stored
        // as written.
        ASSERT_TRUE(icon.SaveToFile(Path("zero.ico").toStdString(), PngPolicy::None)) << icon.LastError();
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

// Only the format whose alpha bytes are all zero reports its alpha as coming from the mask.
TEST_F(AlphaFromMaskCommands, InfoJsonSaysAlphaComesFromTheMask) {
    const CliRun r = Cli({QStringLiteral("info"), QStringLiteral("--json"), Path("zero.ico")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray formats = QJsonDocument::fromJson(r.out.toUtf8()).object().value("formats").toArray();
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].toObject().value("width").toInt(), 3);
    EXPECT_EQ(formats[0].toObject().value("alpha").toString(), QStringLiteral("from mask"));
    EXPECT_FALSE(formats[1].toObject().contains("alpha")) << "one alpha byte set: alpha is its own";
}

// The exported PNG takes its alpha from the mask: a set bit gives 0, a clear bit gives 255 with
// the stored colour.
TEST_F(AlphaFromMaskCommands, ExportIsOpaqueWhereTheMaskIsClear) {
    const QString out = Path("zero.png");
    const CliRun r = Cli({QStringLiteral("export"), Path("zero.ico"), QStringLiteral("0"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QImage png = QImage(out).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const bool transparent = MaskBit(x, y);
            const QRgb p = png.pixel(x, y);
            EXPECT_EQ(qAlpha(p), transparent ? 0 : 255) << x << "," << y;
            // The colour is checked only on opaque pixels; the test sets no rule for the colour of
            // transparent ones.
            if (!transparent) {
                // The stored bytes are blue, green, red, so red 80, green 70 + y and blue 60 + x
                // come back in that order.
                EXPECT_EQ(p, qRgba(80, 70 + y, 60 + x, 255)) << x << "," << y;
            }
        }
}

// copy --salvage: the readable images of a file whose 32 x 32 image has a 7-bit header; a
// plain copy refuses it, and a file whose directory is unreadable is refused either way.
TEST(CopySalvage, WritesTheReadableImagesAndNamesTheOthers) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("damaged.ico")), out = dir.filePath(QStringLiteral("out.ico"));
    cIcon icon;
    icon.AddFormat(16, 16, 4);
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(48, 48, 24);
    std::vector<uint8_t> bytes = icon.SaveToBytes();
    // Reads the second image's data offset: after the 6-byte header and the first 16-byte entry,
    // the offset field starts 12 bytes into the entry; three of its bytes are read.
    const size_t offset = bytes[6 + 16 + 12] | bytes[6 + 16 + 13] << 8 | bytes[6 + 16 + 14] << 16;
    // Byte 14 of the bitmap header holds the bit count; 7 is a depth that reading refuses.
    bytes[offset + 14] = 7;
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    file.close();
    // Kept so the end of the test can show the input file was not changed.
    const QByteArray before = CliProcess::FileBytes(in);

    // A plain copy fails on the bad image and creates no output file.
    const CliRun plain = Cli({QStringLiteral("copy"), in, out});
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(plain.err.contains(QStringLiteral("image 1: unsupported colour depth 7"))) << plain.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    const CliRun r = Cli({QStringLiteral("copy"), QStringLiteral("--salvage"), in, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Salvage succeeds, but names the skipped image, its size and depth, and the reason, in one
    // line.
    EXPECT_EQ(r.err, QStringLiteral("tarnek-cli: %1: 1 of 3 images could not be read: image 1 (32x32, 7 bits): "
                                    "unsupported colour depth 7\n").arg(in));
    cIcon copied;
    ASSERT_TRUE(copied.LoadFromFile(out));
    ASSERT_EQ(copied.Count(), 2);
    // The two readable formats keep their order; the broken middle one is gone.
    EXPECT_EQ(copied.Key(0), cIcon::FormatKey(16, 16, 4));
    EXPECT_EQ(copied.Key(1), cIcon::FormatKey(48, 48, 24));
    EXPECT_EQ(CliProcess::FileBytes(in), before);

    // A file that is not an icon at all is refused even with --salvage, since there is nothing in
    // it to read.
    file.setFileName(dir.filePath(QStringLiteral("text.ico")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an icon");
    file.close();
    const CliRun refused = Cli({QStringLiteral("copy"), QStringLiteral("--salvage"), file.fileName(), out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("not an icon or cursor (type 8308)"))) << refused.err.toStdString();
}

}  // namespace
