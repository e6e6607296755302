/*
 * Checks tarnek-cli's pack command. Before each test the fixture writes a 3x2 PNG with a spread of
 * alpha values into a temporary folder and keeps the QImage in source_. One test packs it at 1x
 * and 4x and checks every pixel and mask bit of the icon against source_. A parameterised suite
 * that reuses the fixture feeds pack bad picture lists and checks that it fails with a prefixed
 * message and writes no file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "support/CliProcess.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "support/ParamName.h"

namespace {

using CliProcess::CliRun;
using CliProcess::Cli;

class PackCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Every pixel different, with alpha from opaque through half to none.
        QImage picture(3, 2, QImage::Format_ARGB32);
        // 127 and 128 sit either side of the mask's threshold of 128, and 0 and 255 give the two
        // extremes.
        const int alphas[] = {255, 0, 127, 128, 1, 100};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgba(40 * x + 10, 90 * y + 5, 200 - 30 * x, alphas[y * 3 + x]));
        // One black pixel at low alpha: the mask takes it as transparent.
        picture.setPixel(2, 1, qRgba(0, 0, 0, 100));
        ASSERT_TRUE(picture.save(Path("small.png")));
        source_ = picture;
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    QImage source_;
};

TEST_F(PackCommand, EnlargesByWholeFactorsWithoutSmoothingAndMasksFromAlpha) {
    const QString out = Path("packed.ico");
    // A "*4" suffix asks for the same picture enlarged four times, so the icon holds a 3x2 and a
    // 12x8 image.
    const CliRun r = Cli({QStringLiteral("pack"), out, Path("small.png"), Path("small.png") + QStringLiteral("*4")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(out));
    ASSERT_EQ(icon.Count(), 2);
    for (int index : {0, 1}) {
        const int factor = index == 0 ? 1 : 4;
        SCOPED_TRACE(factor);
        ASSERT_EQ(icon.BPP(index), 32);
        ASSERT_EQ(icon.Width(index), 3 * factor);
        ASSERT_EQ(icon.Height(index), 2 * factor);
        const cDIB& xorDib = icon.oXORDIB(index);
        const cDIB& andDib = icon.oANDDIB(index);
        for (int y = 0; y < 2 * factor; ++y)
            for (int x = 0; x < 3 * factor; ++x) {
                // Integer division maps each enlarged pixel to one source pixel. At factor 4, x 7
                // and y 5 read source pixel (1, 1), so any smoothing shows up as a mismatch.
                const QRgb want = source_.pixel(x / factor, y / factor);
                const uint32_t got = xorDib.PixelBGRA(x, y);
                EXPECT_EQ(got >> 24, uint32_t(qAlpha(want))) << x << "," << y;
                // Fully transparent pixels are black; the others keep their colour.
                if (qAlpha(want) > 0) {
                    EXPECT_EQ(got & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
                }
                // The mask fix's rule: transparent, or black and mostly transparent.
                const bool masked = qAlpha(want) == 0 || (qAlpha(want) < 128 && (want & 0xFFFFFF) == 0);
                // (1, 0) has alpha 0 and (2, 1) is black at 100, so both are masked. (2, 0) at 127
                // is not black and (0, 1) at 128 is not under 128, so neither is masked.
                EXPECT_EQ(andDib.PixelIndex(x, y), masked ? 1 : 0) << x << "," << y;
            }
    }
}

struct Refusal {
    const char* name;
    QStringList pictures;  // "@" stands for the small picture's path
    int status;            // 2 for a command line pack cannot run with, 1 for pictures it cannot pack
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Inherits PackCommand, so each refusal case gets its own freshly written small.png.
class PackRefusal : public PackCommand, public ::testing::WithParamInterface<Refusal> {};

// Every refusal must start its stderr with "tarnek-cli: " and leave out.ico absent.
TEST_P(PackRefusal, FailsWithAMessageAndWritesNothing) {
    QStringList args{QStringLiteral("pack"), Path("out.ico")};
    for (QString p : GetParam().pictures) args << p.replace(QLatin1Char('@'), Path("small.png"));
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tarnek-cli: "))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.ico")));
}

// LargerThan256 asks for 3*86 = 258 pixels across, above 256. SameSizeTwice gives two 3x2 images,
// since "@" alone means factor 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackRefusal,
    ::testing::Values(Refusal{"NoPicture", {}, 2}, Refusal{"MissingFile", {QStringLiteral("/nonexistent.png")}, 1},
                      Refusal{"FactorZero", {QStringLiteral("@*0")}, 2},
                      Refusal{"FactorNotANumber", {QStringLiteral("@*x")}, 2},
                      Refusal{"LargerThan256", {QStringLiteral("@*86")}, 1},
                      Refusal{"SameSizeTwice", {QStringLiteral("@"), QStringLiteral("@*1")}, 1}),
    ParamName::Printed());

}  // namespace
