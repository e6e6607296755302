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

bool MaskBit(int x, int y) { return (x + 2 * y) % 3 == 0; }

class AlphaFromMaskCommands : public ::testing::Test {
protected:
    // Two 32-bit formats with checkered masks and colours: 3 x 2 with every alpha byte zero,
    // 4 x 4 with one alpha byte set.
    void SetUp() override {
        cIcon icon;
        icon.AddFormat(3, 2, 32);
        icon.AddFormat(4, 4, 32);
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
        icon.oXORDIB(1).ScanLine(3)[3 * 4 + 3] = 200;
        ASSERT_TRUE(icon.SaveToFile(Path("zero.ico").toStdString(), PngPolicy::None)) << icon.LastError();
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

TEST_F(AlphaFromMaskCommands, InfoJsonSaysAlphaComesFromTheMask) {
    const CliRun r = Cli({QStringLiteral("info"), QStringLiteral("--json"), Path("zero.ico")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray formats = QJsonDocument::fromJson(r.out.toUtf8()).object().value("formats").toArray();
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].toObject().value("width").toInt(), 3);
    EXPECT_EQ(formats[0].toObject().value("alpha").toString(), QStringLiteral("from mask"));
    EXPECT_FALSE(formats[1].toObject().contains("alpha")) << "one alpha byte set: alpha is its own";
}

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
            if (!transparent) {
                EXPECT_EQ(p, qRgba(80, 70 + y, 60 + x, 255)) << x << "," << y;
            }
        }
}

}  // namespace
