// tarnek-cli import runs in the static program for PNG, JPEG and BMP pictures: each picture of
// the table, imported with each set of options by the static tarnek-cli alone in a folder (so
// that it cannot hand the job to tarnek-cli-qt), must give the very bytes the editor writes
// when it reads the picture with Qt's readers, builds the icon with the import dialog's
// builder and saves it. Other pictures are still handed on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

#include "../image/PngFixtures.h"
#include "engine/cDocument.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/mImportBuild.h"
#include "import/mImport.h"
#include "support/CliProcess.h"
#include "support/ParamName.h"

namespace {

using CliProcess::CliRun;
using CliProcess::FileBytes;
using PngFixtures::Make;
using PngFixtures::Palette;
using PngFixtures::Recipe;

// Encodes the image in memory with Qt's writer for the named format. A quality of -1 keeps the
// writer's default. A failed write is reported, and whatever bytes were written are returned.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// Gradients, a hard edge and (with alpha) a soft transparent border and a see-through stripe.
QImage Scene(int width, int height, bool alpha) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int a = 255;
            // Alpha rises by 40 for each pixel away from the nearest edge and reaches 255 seven
            // pixels in (6 x 40 = 240, 7 x 40 = 280, capped at 255). Every column where x % 11 ==
            // 5 is set to alpha 100.
            if (alpha) a = std::min({255, x * 40, y * 40, (width - 1 - x) * 40, (height - 1 - y) * 40});
            if (alpha && x % 11 == 5) a = 100;
            // Red runs across and green down, each from 0 to 255. Blue alternates between 220 and
            // 30 in 4 x 3 cells. std::max keeps a side of 1 from dividing by zero.
            image.setPixel(x, y, qRgba(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1),
                                       (x / 4 + y / 3) % 2 ? 220 : 30, a));
        }
    return image;
}

struct Picture {
    const char* name;
    // The bytes are made only when a test runs; the name is what PrintTo shows in test names.
    std::function<QByteArray()> make;
};
void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

Picture Png(const char* name, Recipe recipe) {
    return {name, [recipe] {
                const PngFixtures::Bytes b = PngFixtures::Write(recipe);
                // Copies the fixture's bytes into the QByteArray that WritePicture takes.
                return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
            }};
}

// Sets of options; "OUT" is replaced by the output's name with the given suffix.
struct Options {
    const char* what;
    const char* suffix;
    QStringList args;
};
// Every picture is imported with every set below. The first, with no options, must give the usual
// sizes that EditorBytes lists as 16, 24, 32, 48 and 256.
const Options kOptions[] = {
    {"the usual sizes", ".ico", {}},
    {"companions diffused", ".ico", {"--sizes", "16,32,256", "--8bit", "--4bit", "--1bit", "--diffuse"}},
    {"custom, resampled, stretched", ".ico", {"--custom", "40x20", "--sizes", "24", "--resample", "--stretch", "--8bit"}},
    {"odd sides beyond the boxes", ".ico", {"--sizes", "7,100,48", "--1bit"}},
    {"picked colour", ".ico", {"--sizes", "32", "--pick", "0,0", "--4bit"}},
    {"cursor with hot spot", ".cur", {"--sizes", "32,48", "--hotspot", "5,7", "--1bit"}},
    {"one-frame animation", ".ani", {"--sizes", "32"}},
};

// The editor's way: Qt's reader, the dialog's preview and pick, its builder, the hot-spot
// tool's values for a cursor, and Save.
QByteArray EditorBytes(const QString& picturePath, const QStringList& args, const QString& out) {
    mImportBuild::Choices choices;
    // Returns the argument that follows the option, or an empty string when the option is absent.
    const auto value = [&](const char* option) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        return at < 0 ? QString() : args[at + 1];
    };
    for (const char* flag : {"--8bit", "--4bit", "--1bit", "--diffuse", "--resample", "--stretch"}) {
        const bool on = args.contains(QLatin1String(flag));
        const std::string f = flag;
        if (f == "--8bit") choices.import8bit = on;
        if (f == "--4bit") choices.import4bit = on;
        if (f == "--1bit") choices.import1bit = on;
        if (f == "--diffuse") choices.diffuseError = on;
        if (f == "--resample") choices.resample = on;
        if (f == "--stretch") choices.stretch = on;
    }
    // With neither --sizes nor --custom the usual set is used. With --custom alone the list is
    // empty, so only the custom format is chosen. "--custom 40x20 --sizes 24" gives side 24 plus
    // 40 x 20.
    const QStringList sides = args.contains(QLatin1String("--sizes")) || args.contains(QLatin1String("--custom"))
                                  ? value("--sizes").split(',', Qt::SkipEmptyParts)
                                  : QStringList{"16", "24", "32", "48", "256"};
    for (const QString& side : sides) {
        const int s = side.toInt();
        // A side found in mImport::StandardSizes ticks the box at its index; any other side goes
        // into extraSides.
        const auto box = std::find(mImport::StandardSizes.begin(), mImport::StandardSizes.end(), s);
        if (box != mImport::StandardSizes.end()) choices.size[size_t(box - mImport::StandardSizes.begin())] = true;
        else choices.extraSides.push_back(s);
    }
    if (!value("--custom").isEmpty()) {
        const QStringList wh = value("--custom").split('x');
        // The last size box is the custom format.
        choices.size[mImport::SizeBoxes - 1] = true;
        choices.customWidth = wh[0].toInt();
        choices.customHeight = wh[1].toInt();
    }
    cDIB picture, loaded, working;
    // An unreadable picture returns empty bytes, which the caller's check turns into a failure.
    if (!mImport::PictureFromFile(picturePath, picture)) return {};
    EXPECT_TRUE(mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded));
    loaded.CloneTo(working);
    if (!value("--pick").isEmpty()) {
        const QStringList xy = value("--pick").split(',');
        // The colour is read from the untouched preview at preview coordinates, and only working
        // is changed, so the builder sees the picked colour made transparent.
        mImport::MakeColorTransparent(loaded, loaded.PixelBGRA(xy[0].toInt(), xy[1].toInt()), working);
    }
    cDocument document;
    EXPECT_TRUE(mImport::BuildIcon(working, choices, document.Icon()));
    if (!value("--hotspot").isEmpty()) {
        const QStringList xy = value("--hotspot").split(',');
        // Resource type 2 makes the icon a cursor, and every format gets the same hot spot.
        document.Icon().SetResourceType(2);
        for (int i = 0; i < document.Icon().Count(); ++i) {
            document.Icon().SetHotSpotX(i, xy[0].toInt());
            document.Icon().SetHotSpotY(i, xy[1].toInt());
        }
    }
    EXPECT_TRUE(document.Save(out)) << document.LastError().toStdString();
    // The saved file's bytes are the reference the command's output must equal.
    return FileBytes(out);
}

CliRun Exec(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

class ImportWithoutQt : public ::testing::TestWithParam<Picture> {
protected:
    void SetUp() override {
        // Copying the static program alone into an empty folder leaves nothing beside it, so any
        // picture it cannot read itself fails instead of being handed on.
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("alone"))));
        alone_ = dir_.filePath(QStringLiteral("alone/tarnek-cli"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNEK_CLI), alone_));
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString WritePicture(const QByteArray& bytes) const {
        const QString path = Path(QStringLiteral("picture"));  // no suffix: the content decides
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
    QString alone_;  // the static program without tarnek-cli-qt beside it
};

// The picture is written once per test; the cli and editor outputs for each option set overwrite
// those of the set before.
TEST_P(ImportWithoutQt, WritesTheEditorsBytes) {
    const QString picture = WritePicture(GetParam().make());
    for (const Options& o : kOptions) {
        const QString mine = Path(QStringLiteral("cli") + QLatin1String(o.suffix));
        const QString editor = Path(QStringLiteral("editor") + QLatin1String(o.suffix));
        const CliRun run = Exec(alone_, QStringList{QStringLiteral("import"), picture, mine} + o.args);
        ASSERT_EQ(run.status, 0) << o.what << ": " << run.err.toStdString();
        const QByteArray expected = EditorBytes(picture, o.args, editor);
        ASSERT_FALSE(expected.isEmpty()) << o.what;
        // On a mismatch only the two sizes are printed, not the bytes.
        EXPECT_TRUE(FileBytes(mine) == expected) << o.what << ": " << FileBytes(mine).size() << " bytes, the editor "
                                                 << expected.size();
    }
}

// The pictures are PNG fixtures in several colour types and depths, Qt-encoded alpha pictures
// wider and taller than the preview, JPEG at two sizes, and BMP at 24 bits and from an RGB32
// image.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ImportWithoutQt,
    ::testing::Values(
        Png("PNG rgb 8", Make(PNG_COLOR_TYPE_RGB, 8, 40, 30)), Png("PNG rgb 16", Make(PNG_COLOR_TYPE_RGB, 16, 33, 47)),
        Png("PNG rgba 16", Make(PNG_COLOR_TYPE_RGB_ALPHA, 16, 20, 20)),
        Png("PNG palette 8 tRNS", [] {
            Recipe r = Palette(8, 200, {0, 128, 255, 7, 0});
            // The palette fixture keeps its colours; only its sides are set to 50 x 21.
            r.width = 50, r.height = 21;
            return r;
        }()),
        Png("PNG grey 8", Make(PNG_COLOR_TYPE_GRAY, 8, 16, 16)),
        Png("PNG grey alpha 8", Make(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 9, 64)),
        Picture{"PNG alpha wider than the preview", [] { return Encoded(Scene(300, 90, true), "png"); }},
        Picture{"PNG alpha taller than the preview", [] { return Encoded(Scene(70, 500, true), "png"); }},
        Picture{"JPEG", [] { return Encoded(Scene(64, 48, false), "jpeg", 85); }},
        Picture{"JPEG 640 x 480", [] { return Encoded(Scene(640, 480, false), "jpeg", 90); }},
        Picture{"BMP 24 bits", [] { return Encoded(Scene(37, 29, false), "bmp"); }},
        Picture{"BMP 32 bits", [] {
            return Encoded(Scene(25, 25, true).convertToFormat(QImage::Format_RGB32), "bmp");
        }}),
    ParamName::Printed());

// Pictures the static program does not read go on to tarnek-cli-qt, with the same result as
// the editor; alone it says it cannot start it.
TEST(ImportHandedOn, OtherPicturesGoToQtsReaders) {
    // The lone copy must refuse a TIFF picture with status 1 and the message that it cannot start
    // tarnek-cli-qt. The program at its build path must import the same picture to the editor's
    // bytes.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("alone"))));
    const QString alone = dir.filePath(QStringLiteral("alone/tarnek-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNEK_CLI), alone));
    const QString tiff = dir.filePath(QStringLiteral("picture.tif"));
    ASSERT_TRUE(Scene(30, 20, true).save(tiff, "TIFF"));
    const QStringList args{QStringLiteral("--sizes"), QStringLiteral("16,32"), QStringLiteral("--4bit")};
    const QString out = dir.filePath(QStringLiteral("cli.ico"));
    const CliRun refused = Exec(alone, QStringList{QStringLiteral("import"), tiff, out} + args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("cannot start tarnek-cli-qt"))) << refused.err.toStdString();
    const CliRun run = Exec(QStringLiteral(TARNEK_CLI), QStringList{QStringLiteral("import"), tiff, out} + args);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(FileBytes(out) == EditorBytes(tiff, args, dir.filePath(QStringLiteral("editor.ico"))));
}

// A picture the static program takes for its own but cannot decode is an error with its
// reason, on one line, and nothing is written.
TEST(ImportHandedOn, DamagedPicturesFailWithTheirReason) {
    // Each damaged picture has to fail with status 1. Its error must be one line that begins with
    // the program name, the path and the import message, followed by a reason in brackets, and no
    // output may be written.
    QTemporaryDir dir;
    QByteArray png = Encoded(Scene(40, 40, true), "png");
    const QByteArray jpeg = Encoded(Scene(40, 40, false), "jpeg", 80);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Half of a PNG, only its first 8 bytes, and the first 40 bytes of a JPEG.
    const Case cases[] = {
        {"PNG cut short", png.left(png.size() / 2)},
        {"PNG signature only", png.left(8)},
        {"JPEG cut short", jpeg.left(40)},
    };
    for (const Case& c : cases) {
        const QString picture = dir.filePath(QStringLiteral("damaged"));
        QFile file(picture);
        // Truncate lets each case reuse the same path without leftovers from a longer file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const QString out = dir.filePath(QStringLiteral("out.ico"));
        const CliRun run = Exec(QStringLiteral(TARNEK_CLI), {QStringLiteral("import"), picture, out});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tarnek-cli: ") + picture +
                                       QStringLiteral(": Unexpected error importing image. (")))
            << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
}

}  // namespace
