// tarnek-cli import, checked through its own info command, against the builder run in
// process, and by outside readers (icoutils, ImageMagick).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <tuple>
#include <vector>

#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace {

struct ProcessResult {
    int status = -1;
    QString out, err;
};

ProcessResult Exec(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

ProcessResult Cli(const QStringList& args) { return Exec(QStringLiteral(TARNEK_CLI), args); }

using Formats = std::vector<std::tuple<int, int, int>>;  // width, height, bpp

Formats InfoFormats(const QString& ico) {
    const ProcessResult info = Cli({QStringLiteral("info"), QStringLiteral("--json"), ico});
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    Formats formats;
    const QJsonArray list = QJsonDocument::fromJson(info.out.toUtf8()).object().value(QStringLiteral("formats")).toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject f = v.toObject();
        formats.emplace_back(f.value(QStringLiteral("width")).toInt(), f.value(QStringLiteral("height")).toInt(),
                             f.value(QStringLiteral("bpp")).toInt());
    }
    return formats;
}

class ImportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // 300 x 120, larger than the preview's width: a soft gradient with a transparent frame
        // and a magenta bar to pick.
        QImage image(300, 120, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb c = qRgba(x * 255 / 299, 255 - y * 2, 90, 255);
                if (x < 6 || y < 6 || x >= 294 || y >= 114) c = qRgba(0, 0, 0, 0);
                else if (x >= 140 && x < 160) c = qRgba(255, 0, 255, 255);
                image.setPixel(x, y, c);
            }
        picture_ = dir_.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(image.save(picture_));
    }
    QString Out(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    QString picture_;
};

}  // namespace

// Each case runs the command, then checks the result three ways: the formats its own info command
// lists, the bytes of an icon built in process with the matching choices, and, when the tools are
// installed, what icotool and identify report.
TEST_F(ImportCommand, WritesTheChosenFormatsAsTheBuilderMakesThem) {
    struct Case {
        QStringList options;
        mImport::Choices choices;
        Formats formats;
    };
    // Builds mImport::Choices from the five size boxes: going by the table below, they are 16, 24,
    // 32, 48 and the custom one, in that order. The custom side stays at 64 x 64 unless a case
    // gives one.
    auto choices = [](std::array<bool, 5> size, bool b8, bool b4, bool b1, bool diffuse, bool resample, bool stretch,
                      int cw = 64, int ch = 64) {
        mImport::Choices c;
        c.size = size;
        c.import8bit = b8, c.import4bit = b4, c.import1bit = b1;
        c.diffuseError = diffuse, c.resample = resample, c.stretch = stretch;
        c.customWidth = cw, c.customHeight = ch;
        return c;
    };
    // Each chosen side gets a 32-bit format plus one format for each lower depth asked for, listed
    // by width, then height, then depth. So "--sizes 16,32 --8bit --1bit" gives six formats: 1, 8
    // and 32 bits at each side.
    const Case cases[] = {
        {{"--sizes", "16,32", "--8bit", "--1bit"},
         choices({true, false, true, false, false}, true, false, true, false, false, false),
         {{16, 16, 1}, {16, 16, 8}, {16, 16, 32}, {32, 32, 1}, {32, 32, 8}, {32, 32, 32}}},
        {{"--sizes=48", "--custom", "20x10", "--4bit", "--diffuse", "--resample"},
         choices({false, false, false, true, true}, false, true, false, true, true, false, 20, 10),
         {{20, 10, 4}, {20, 10, 32}, {48, 48, 4}, {48, 48, 32}}},
        {{"--sizes", "24", "--stretch"}, choices({false, true, false, false, false}, false, false, false, false, false, true),
         {{24, 24, 32}}},
        // A modern icon's sizes: 256 x 256 at 32 bits is stored as PNG.
        {{"--sizes", "16,24,32,48,64,128,256", "--8bit"},
         [&] {
             mImport::Choices c = choices({true, true, true, true, false}, true, false, false, false, false, false);
             // Sides with no box of their own go into extraSides rather than the size array.
             c.extraSides = {64, 128, 256};
             return c;
         }(),
         {{16, 16, 8}, {16, 16, 32}, {24, 24, 8}, {24, 24, 32}, {32, 32, 8}, {32, 32, 32}, {48, 48, 8}, {48, 48, 32},
          {64, 64, 8}, {64, 64, 32}, {128, 128, 8}, {128, 128, 32}, {256, 256, 8}, {256, 256, 32}}},
    };
    cDIB picture, loaded;
    ASSERT_TRUE(mImport::PictureFromFile(picture_, picture));
    // The reference icons are built from the picture fitted to the preview size, which is what the
    // command is expected to work from; one fitted copy serves every case.
    ASSERT_TRUE(mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded));
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own file, out0.ico, out1.ico and so on, so no result can be
        // mistaken for an earlier one.
        const QString ico = Out("out") + QString::number(n++) + QStringLiteral(".ico");
        const ProcessResult run = Cli(QStringList{QStringLiteral("import"), picture_, ico} + c.options);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(InfoFormats(ico), c.formats) << c.options.join(' ').toStdString();

        cIcon expected, written;
        // The in-process builder gets the same choices as the command-line options, so the formats
        // must agree one for one, in the same order.
        ASSERT_TRUE(mImport::BuildIcon(loaded, c.choices, expected));
        ASSERT_TRUE(written.LoadFromFile(ico));
        ASSERT_EQ(written.Count(), expected.Count());
        for (int i = 0; i < written.Count(); ++i) {
            const cDIB& a = written.oXORDIB(i);
            const cDIB& b = expected.oXORDIB(i);
            ASSERT_EQ(a.Size(), b.Size());
            EXPECT_EQ(std::memcmp(a.lpBits(), b.lpBits(), size_t(a.Size())), 0) << "format " << i;
            // Only 256 x 256 at 32 bits is stored as PNG; the 256 x 256 format at 8 bits stays a
            // bitmap.
            EXPECT_EQ(written.IsPng(i), a.Width() == 256 && a.BPP() == 32) << "format " << i;
            // A bitmap format's AND mask is compared byte for byte. A PNG format's mask is checked
            // pixel by pixel instead: 1 where alpha is 0, otherwise 0.
            if (!written.IsPng(i)) {
                EXPECT_EQ(std::memcmp(written.oANDDIB(i).lpBits(), expected.oANDDIB(i).lpBits(),
                                      size_t(written.oANDDIB(i).Size())), 0) << "mask " << i;
                continue;
            }
            // PNG data has no mask of its own: it follows from alpha.
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    ASSERT_EQ(written.oANDDIB(i).PixelIndex(x, y), a.PixelBGRA(x, y) >> 24 == 0 ? 1 : 0) << x << "," << y;
        }

        // Outside readers see the same formats.
        if (!QStandardPaths::findExecutable(QStringLiteral("icotool")).isEmpty()) {
            // icotool -l prints one line per image, so the line count must equal the number of
            // expected formats.
            const ProcessResult list = Exec(QStringLiteral("icotool"), {QStringLiteral("-l"), ico});
            ASSERT_EQ(list.status, 0) << list.err.toStdString();
            const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), int(c.formats.size()));
            // icotool lists the images in the order of their data, where PNG data comes first.
            Formats inDataOrder;
            // Moves the PNG formats to the front and keeps each group in the listed order. In the
            // fourth case 256 x 256 x 32 comes first, then the thirteen bitmap formats from 16 x
            // 16 x 8 on.
            for (const bool png : {true, false})
                for (const auto& f : c.formats)
                    if ((std::get<0>(f) == 256 && std::get<2>(f) == 32) == png) inDataOrder.push_back(f);
            for (size_t i = 0; i < inDataOrder.size(); ++i) {
                const auto [w, h, bpp] = inDataOrder[i];
                EXPECT_TRUE(lines[int(i)].contains(QStringLiteral("--width=%1 --height=%2 --bit-depth=%3").arg(w).arg(h).arg(bpp)))
                    << lines[int(i)].toStdString();
            }
        }
        if (!QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty()) {
            // identify prints one WxH line per image; these are compared against the sides of
            // c.formats, in the order info lists them.
            const ProcessResult id = Exec(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h\\n"), ico});
            ASSERT_EQ(id.status, 0) << id.err.toStdString();
            QStringList expectedSizes;
            for (const auto& [w, h, bpp] : c.formats) expectedSizes << QStringLiteral("%1x%2").arg(w).arg(h);
            EXPECT_EQ(id.out.split('\n', Qt::SkipEmptyParts), expectedSizes);
        }
    }
}

TEST_F(ImportCommand, PickMakesThatColourTransparent) {
    const QString ico = Out("picked.ico");
    // The preview picture is 256 x 102; the magenta bar sits near its middle.
    const ProcessResult run = Cli({QStringLiteral("import"), picture_, ico, QStringLiteral("--sizes"), QStringLiteral("48"),
                         QStringLiteral("--pick"), QStringLiteral("128,50")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    cIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(ico));
    const cDIB& f = icon.oXORDIB(0);
    int magenta = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) magenta += (f.PixelBGRA(x, y) | 0xFF000000u) == 0xFFFF00FFu && (f.PixelBGRA(x, y) >> 24) != 0;
    EXPECT_EQ(magenta, 0);
    // 128 in the 256-pixel-wide preview is column 150 of the 300-pixel picture, inside the bar at
    // 140 to 159. Scaled to 48 pixels, 150 of 300 lands at x 24.
    EXPECT_EQ(f.PixelBGRA(24, 24) >> 24, 0u) << "the bar is a transparent gap";
    // Left of the bar the gradient keeps its full alpha.
    EXPECT_EQ(f.PixelBGRA(10, 24) >> 24, 255u);
}

// Type 2 is a cursor and type 1 an icon. A .cur name makes a cursor whatever the case of its
// suffix, and a cursor without --hotspot gets 0,0. For an icon the hot-spot fields hold planes and
// depth, so X is 1 and Y is each format's own bit depth.
TEST_F(ImportCommand, CurOutputMakesACursorWithItsHotSpot) {
    struct Case {
        const char* name;
        QStringList options;
        int type, hotX, hotY;
    };
    const Case cases[] = {
        {"out.cur", {"--sizes", "16,32", "--hotspot", "3,15"}, 2, 3, 15},
        {"upper.CUR", {"--sizes", "32", "--4bit"}, 2, 0, 0},
        {"plain.ico", {"--sizes", "16"}, 1, 1, 32},  // an icon keeps planes 1 and its depth
    };
    for (const Case& c : cases) {
        const QString out = Out(c.name);
        const ProcessResult run = Cli(QStringList{QStringLiteral("import"), picture_, out} + c.options);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err.toStdString();
        cIcon written;
        ASSERT_TRUE(written.LoadFromFile(out)) << c.name;
        EXPECT_EQ(written.ResourceType(), c.type) << c.name;
        ASSERT_GT(written.Count(), 0) << c.name;
        for (int i = 0; i < written.Count(); ++i) {
            EXPECT_EQ(written.HotSpotX(i), c.hotX) << c.name << " format " << i;
            EXPECT_EQ(written.HotSpotY(i), c.type == 2 ? c.hotY : written.BPP(i)) << c.name << " format " << i;
        }
        // The same pixels as the icon the same options make.
        QStringList iconOptions = c.options;
        // Removing --hotspot and its value leaves options an icon accepts; the cursor's pixels
        // must equal those of the icon they make.
        if (const qsizetype at = iconOptions.indexOf(QStringLiteral("--hotspot")); at >= 0) iconOptions.remove(at, 2);
        // same.ico is overwritten for each case.
        const QString ico = Out("same.ico");
        ASSERT_EQ(Cli(QStringList{QStringLiteral("import"), picture_, ico} + iconOptions).status, 0);
        cIcon icon;
        ASSERT_TRUE(icon.LoadFromFile(ico));
        ASSERT_EQ(icon.Count(), written.Count()) << c.name;
        for (int i = 0; i < icon.Count(); ++i)
            EXPECT_EQ(std::memcmp(icon.oXORDIB(i).lpBits(), written.oXORDIB(i).lpBits(), size_t(icon.oXORDIB(i).Size())), 0)
                << c.name << " format " << i;
        if (c.type == 2 && !QStandardPaths::findExecutable(QStringLiteral("icotool")).isEmpty()) {
            const ProcessResult list = Exec(QStringLiteral("icotool"), {QStringLiteral("-l"), out});
            ASSERT_EQ(list.status, 0) << list.err.toStdString();
            // Every image icotool lists must be a cursor carrying the case's hot spot.
            for (const QString& line : list.out.split('\n', Qt::SkipEmptyParts)) {
                EXPECT_TRUE(line.startsWith(QStringLiteral("--cursor"))) << line.toStdString();
                EXPECT_TRUE(line.contains(QStringLiteral("--hotspot-x=%1 --hotspot-y=%2").arg(c.hotX).arg(c.hotY)))
                    << line.toStdString();
            }
        }
    }
    // Refused before anything is written: outside a made format (named), negative, on an icon.
    // A hot spot the command line cannot give is a usage error (2); one outside the formats the
    // picture gave, a failure (1).
    struct Refusal {
        QStringList args;
        QString message;
        int status;
    };
    const QString cur = Out("refused.cur");
    // 20,2 fits the 32 x 32 format but not 16 x 16, so it is refused. In a 40 x 8 format the rows
    // run 0 to 7, so y 8 is outside. A negative value, a lone number, or a hot spot on an .ico
    // file fails as usage (2).
    const Refusal refusals[] = {
        {{picture_, cur, "--sizes", "16,32", "--hotspot", "20,2"}, "--hotspot 20,2 lies outside the 16 x 16 format", 1},
        {{picture_, cur, "--custom", "40x8", "--hotspot", "2,8"}, "--hotspot 2,8 lies outside the 40 x 8 format", 1},
        {{picture_, cur, "--sizes", "16", "--hotspot", "-1,0"}, "--hotspot wants X,Y", 2},
        {{picture_, cur, "--sizes", "16", "--hotspot", "3"}, "--hotspot wants X,Y", 2},
        {{picture_, Out("refused.ico"), "--sizes", "16", "--hotspot", "1,1"}, "--hotspot is for a cursor", 2},
    };
    for (const Refusal& r : refusals) {
        const ProcessResult run = Cli(QStringList{QStringLiteral("import")} + r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
        // A single newline means the error is one line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        // The output path must not exist after a refusal, whether it is the cursor or the icon.
        EXPECT_FALSE(QFile::exists(r.args[1])) << r.args[1].toStdString();
    }
}

TEST_F(ImportCommand, RefusesBadChoicesAndPictures) {
    // A file whose content Qt cannot read as a picture, given a .wmf name.
    QFile junk(Out("junk.wmf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x01\x00\x09\x00 not a metafile Qt reads");
    junk.close();
    // 2: choices the command line cannot run with; 1: a picture that cannot be used.
    struct Case {
        QStringList args;
        QString message;
        int status;
    };
    const QString out = Out("refused.ico");
    // An empty --sizes= list chooses nothing. --pick 256,0 fails with 1 because the fitted preview
    // is 256 wide, so x 256 lies just past its edge. The last case leaves out the output name,
    // which is a usage error.
    const Case cases[] = {
        // Without --sizes the usual set is made; an empty list chooses nothing.
        {{picture_, out, "--8bit", "--sizes="}, "Choose import format/s please.", 2},
        {{picture_, out, "--sizes", "32", "--custom", "32x32"}, "Custom format already has been selected.", 2},
        {{picture_, out, "--sizes", "300"}, "size '300' is not a side from 1 to 256", 2},
        {{picture_, out, "--sizes", "16,0"}, "size '0' is not a side from 1 to 256", 2},
        {{picture_, out, "--sizes", "16,x"}, "size 'x' is not a side", 2},
        {{picture_, out, "--custom", "257x10"}, "--custom wants WxH with sides 1..256", 2},
        {{picture_, out, "--sizes", "16", "--pick", "256,0"}, "--pick wants X,Y", 1},
        {{junk.fileName(), out, "--sizes", "16"}, "Unexpected error importing image.", 1},
        {{Out("missing.png"), out, "--sizes", "16"}, "Unexpected error importing image.", 1},
        {{picture_, "--sizes", "16"}, "usage: import", 2},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Cli(QStringList{QStringLiteral("import")} + c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // No case may leave the output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}
