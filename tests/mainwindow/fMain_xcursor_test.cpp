// Xcursor files in the window: a file made by xcursorgen opens by its content (no extension),
// every nominal size a 32-bit format with its hot spot, the frames and delays as frames and
// rates; Save as Xcursor writes what libXcursor reads back equal, and Save writes Xcursor again.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fMainFixture.h"
#include "image/mXcursor.h"
#include "mainwindow/ucFrameStrip.h"

// Last: Xlib's macros (Status, Bool, None) would break Qt's headers.
#include <X11/Xcursor/Xcursor.h>

namespace fMainTesting {
namespace {

// The images of an Xcursor file as libXcursor reads them, in file order.
struct Image {
    unsigned size, width, height, xhot, yhot, delay;
    std::vector<uint32_t> pixels;
    bool operator==(const Image&) const = default;
};

std::vector<Image> ReadImages(const QString& path) {
    std::vector<Image> out;
    XcursorImages* images = XcursorFilenameLoadAllImages(QFile::encodeName(path).constData());
    if (!images) return out;
    for (int i = 0; i < images->nimage; ++i) {
        const XcursorImage* m = images->images[i];
        out.push_back({m->size, m->width, m->height, m->xhot, m->yhot, m->delay,
                       std::vector<uint32_t>(m->pixels, m->pixels + size_t(m->width) * m->height)});
    }
    XcursorImagesDestroy(images);
    return out;
}

class FMainXcursorTest : public FMainTest {
protected:
    // Three frames of delays 50, 100 and 250 ms at the sizes 24 and 32, each size with its own
    // hot spot, made by xcursorgen from opaque pictures around a clear border.
    static constexpr int Delays[3] = {50, 100, 250};
    static constexpr int Sides[2] = {24, 32};
    static QPoint Hot(int side, int frame) { return {side / 3 + frame, side / 2}; }
    static QRgb Colour(int side, int frame, int x, int y) { return qRgb(40 * frame + x, 7 * y, side); }

    QString MakeWithXcursorgen(const QString& name) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xcursorgen"));
        if (tool.isEmpty()) return {};
        QString config;
        for (int side : Sides)
            for (int f = 0; f < 3; ++f) {
                QImage picture(side, side, QImage::Format_ARGB32);
                picture.fill(Qt::transparent);
                for (int y = 1; y < side - 1; ++y)
                    for (int x = 1; x < side - 1; ++x) picture.setPixel(x, y, Colour(side, f, x, y));
                const QString png = dir.filePath(QStringLiteral("f%1_%2.png").arg(side).arg(f));
                EXPECT_TRUE(picture.save(png));
                config += QStringLiteral("%1 %2 %3 %4 %5\n")
                              .arg(side).arg(Hot(side, f).x()).arg(Hot(side, f).y()).arg(png).arg(Delays[f]);
            }
        const QString configPath = dir.filePath(QStringLiteral("cursor.cfg"));
        QFile file(configPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(config.toUtf8());
        file.close();
        const QString out = dir.filePath(name);
        QProcess run;
        run.start(tool, {configPath, out});
        EXPECT_TRUE(run.waitForFinished(10000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(FMainXcursorTest, AnXcursorFileOpensAsFramesAndSavesBackAsXcursor) {
    const QString made = MakeWithXcursorgen(QStringLiteral("watch"));
    if (made.isEmpty()) GTEST_SKIP() << "xcursorgen missing";
    const std::vector<Image> reference = ReadImages(made);
    ASSERT_EQ(reference.size(), 6u);

    ASSERT_TRUE(window->OpenResource(made));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(Document().FromXcursor());
    EXPECT_TRUE(Document().IsSaved());
    ASSERT_EQ(Document().FrameCount(), 3);
    EXPECT_TRUE(window->FrameStrip()->isVisible());
    ASSERT_EQ(Document().Steps().size(), 3u);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Document().Steps()[size_t(f)].frame, f);
        EXPECT_EQ(Document().Steps()[size_t(f)].jiffies, mXcursor::MsToJiffies(uint32_t(Delays[f])));
        const cIcon& frame = Document().FrameIcon(f);
        EXPECT_EQ(frame.ResourceType(), 2);
        ASSERT_EQ(frame.Count(), 2);
        for (int side : Sides) {
            const int i = frame.GetFormatIndex(side, side, 32);
            ASSERT_GE(i, 0) << side;
            EXPECT_EQ(QPoint(frame.HotSpotX(i), frame.HotSpotY(i)), Hot(side, f));
            EXPECT_EQ(frame.oXORDIB(i).PixelBGRA(0, 0) >> 24, 0u) << "the border is clear";
            EXPECT_EQ(frame.oXORDIB(i).PixelBGRA(5, 3), 0xFF000000u | Colour(side, f, 5, 3));
        }
    }

    // Save as offers Xcursor first for a document from one; written as libXcursor reads it.
    seams.fileAnswers.push_back({dir.filePath(QStringLiteral("copy")), QString::fromLatin1(mFrames::XcursorPattern)});
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, QStringLiteral("Animated cursor|*.ani|Cursor|*.cur|Icon|*.ico|Xcursor|*"));
    EXPECT_EQ(seams.fileRequests[0].filterIndex, 4);
    EXPECT_TRUE(seams.messages.empty()) << "nothing was lost";
    EXPECT_TRUE(Document().IsSaved());
    EXPECT_EQ(ReadImages(dir.filePath(QStringLiteral("copy"))), reference);

    // An edit saved in place, no name asked: Xcursor again, the other frames as they were.
    window->SelectFrame(1);
    const int format = window->Icon().GetFormatIndex(32, 32, 32);
    window->SelectFormat(format);
    ucIconCanvas* canvas = window->Canvas();
    CanvasMouse::Drag(*canvas, {CanvasMouse::At(*canvas, 3, 20), CanvasMouse::At(*canvas, 9, 20)});
    ASSERT_FALSE(Document().IsSaved());
    window->FileMenu(fMain::FileSave);
    EXPECT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_TRUE(Document().IsSaved());
    const std::vector<Image> saved = ReadImages(dir.filePath(QStringLiteral("copy")));
    ASSERT_EQ(saved.size(), 6u);
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        const bool edited = saved[i].size == 32 && i % 3 == 1;
        EXPECT_EQ(saved[i].pixels != reference[i].pixels, edited);
        EXPECT_EQ(saved[i].delay, reference[i].delay);
        EXPECT_EQ(saved[i].xhot, reference[i].xhot);
    }
}

TEST_F(FMainXcursorTest, WhatAnXcursorFileCannotKeepIsToldAndLeavesTheDocumentUnsaved) {
    window->Icon().SetResourceType(2);
    UseFormats({{32, 32, 4}, {32, 32, 32}}, 0);
    seams.fileAnswers.push_back({dir.filePath(QStringLiteral("pointer")), QString::fromLatin1(mFrames::XcursorPattern)});
    window->FileMenu(fMain::FileSaveAs);
    ASSERT_EQ(seams.fileRequests.size(), 1u);
    EXPECT_EQ(seams.fileRequests[0].filter, QStringLiteral("Cursor|*.cur|Xcursor|*"));
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("32 x 32 at 4 bits left out")))
        << seams.messages[0].text.toStdString();
    EXPECT_FALSE(Document().IsSaved()) << "the 4-bit format is only in memory";
    EXPECT_TRUE(Document().FromXcursor());
    EXPECT_FALSE(Document().IsAnimation()) << "a still cursor stays one";
    const std::vector<Image> written = ReadImages(dir.filePath(QStringLiteral("pointer")));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].width, 32u);
    EXPECT_EQ(written[0].delay, 0u);
}

}  // namespace
}  // namespace fMainTesting
