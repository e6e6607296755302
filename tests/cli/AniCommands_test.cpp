// info and copy of animated cursors: every part of the animation goes through tarnek-cli.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "image/cAniCursor.h"
#include "support/CliProcess.h"

namespace {

using CliProcess::Cli;

// Builds an animated cursor of two frames, each with a 16 x 16 and a 32 x 32 format at 32 bits,
// saves it as in.ani in a temporary directory and keeps it in memory, so each test can compare
// what the CLI writes or reports against it.
class AniCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (int f = 0; f < 2; ++f) {
            auto icon = std::make_unique<cIcon>();
            icon->SetResourceType(2);
            for (int side : {16, 32}) {
                const int i = icon->AddFormat(side, side, 32);
                // Byte 5 of each format's pixels gets frame plus side (16, 32, 17, 33), so every
                // format differs and a dropped or swapped frame shows up in the byte comparison.
                icon->oXORDIB(i).lpBits()[5] = uint8_t(f + side);
                // Frame 1 gets hot spot X 2, which the JSON check in InfoListsStepsAndFrames reads
                // back.
                icon->SetHotSpotX(i, f + 1);
            }
            ani.AddFrame(std::move(icon));
        }
        ani.SetDefaultJiffies(8);
        // Frame 0 appears twice and two rates differ from the default 8, so the sequence can't be
        // rebuilt from the frame list and the default rate alone.
        ani.Steps() = {{0, 8}, {1, 20}, {0, 4}};
        // The embedded quotes must survive both the saved file and the JSON output of info.
        ani.SetTitle("Working \"hard\"");
        ani.SetAuthor("Someone");
        ASSERT_TRUE(ani.SaveToFile(Path("in.ani")));
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    cAniCursor ani;
};

TEST_F(AniCommands, CopyKeepsFramesRatesSequenceTitleAndAuthor) {
    const auto run = Cli({"copy", dir.filePath("in.ani"), dir.filePath("out.ani")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    cAniCursor back;
    ASSERT_TRUE(back.LoadFromFile(Path("out.ani"))) << back.LastError();
    EXPECT_EQ(back.Steps(), ani.Steps());
    EXPECT_EQ(back.DefaultJiffies(), 8u);
    EXPECT_EQ(back.Title(), ani.Title());
    EXPECT_EQ(back.Author(), "Someone");
    ASSERT_EQ(back.FrameCount(), 2);
    for (int f = 0; f < 2; ++f) EXPECT_EQ(back.Frame(f).SaveToBytes(), ani.Frame(f).SaveToBytes());
    // Equal content is not enough: copy must also reproduce the file byte for byte.
    EXPECT_EQ(CliProcess::FileBytes(dir.filePath("out.ani")), CliProcess::FileBytes(dir.filePath("in.ani")));
}

TEST_F(AniCommands, InfoListsStepsAndFrames) {
    const auto run = Cli({"info", "--json", dir.filePath("in.ani")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o["type"].toString(), "ani");
    EXPECT_EQ(o["title"].toString(), "Working \"hard\"");
    EXPECT_EQ(o["defaultJiffies"].toInt(), 8);
    const QJsonArray steps = o["steps"].toArray();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[1].toObject()["frame"].toInt(), 1);
    EXPECT_EQ(steps[1].toObject()["jiffies"].toInt(), 20);
    const QJsonArray frames = o["frames"].toArray();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1].toObject()["formats"].toArray().size(), 2);
    EXPECT_EQ(frames[1].toObject()["formats"].toArray()[0].toObject()["hotSpotX"].toInt(), 2);

    const auto text = Cli({"info", dir.filePath("in.ani")});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains("animated cursor, 2 frame(s), 3 step(s), default rate 8 jiffies")) << text.out.toStdString();
}

TEST_F(AniCommands, DamagedFileIsRefusedOrRepairedWithAMessage) {
    QByteArray bytes = CliProcess::FileBytes(dir.filePath("in.ani"));
    QFile cut(dir.filePath("cut.ani"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The cut file must be refused with status 1 and a message containing "claims", not repaired.
    cut.write(bytes.left(bytes.size() - 40));
    cut.close();
    const auto refused = Cli({"copy", dir.filePath("cut.ani"), dir.filePath("x.ani")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("claims")) << refused.err.toStdString();

    // Skips the 4-byte chunk tag, the 4-byte chunk size and the header's own 4-byte size field;
    // only the low byte of the count is changed.
    bytes[bytes.indexOf("anih") + 8 + 4] = 9;  // the header's frame count
    QFile lying(dir.filePath("lying.ani"));
    ASSERT_TRUE(lying.open(QIODevice::WriteOnly));
    lying.write(bytes);
    lying.close();
    // A header count that disagrees with the frames present is repaired, not refused: status 0,
    // with both counts named on stderr.
    const auto repaired = Cli({"copy", dir.filePath("lying.ani"), dir.filePath("fixed.ani")});
    EXPECT_EQ(repaired.status, 0);
    EXPECT_TRUE(repaired.err.contains("repaired: header counts 9 frame(s), the file holds 2")) << repaired.err.toStdString();
}

}  // namespace
