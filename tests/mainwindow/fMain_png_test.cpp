// Icons whose images are PNG data, in the editor: marked in the format list, saved as PNG
// again with the pixels the document holds.
#include <QTemporaryDir>

#include "fMainFixture.h"
#include "image/mIconInfo.h"

namespace fMainTesting {
namespace {

class FMainPngTest : public FMainTest {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(FMainPngTest, PngFormatsAreMarkedAndStayPngWhenSaved) {
    cIcon icon;
    icon.AddFormat(16, 16, 32);
    icon.AddFormat(32, 32, 8);
    icon.AddFormat(48, 48, 32);
    const QString path = Path(QStringLiteral("png.ico"));
    // The 16 x 16 format as PNG data, the 48 x 48 one as a bitmap.
    icon.SetPng(0, true);
    ASSERT_TRUE(icon.SaveToFile(path));
    ASSERT_TRUE(window->OpenResource(path));
    ASSERT_EQ(window->FormatList()->ListCount(), 3);
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("16x16 ARGB PNG"));
    EXPECT_EQ(window->FormatList()->ItemText(1), QStringLiteral("32x32 256 colors"));
    EXPECT_EQ(window->FormatList()->ItemText(2), QStringLiteral("48x48 ARGB color"));

    window->Icon().oXORDIB(0).ScanLine(2)[3 * 4 + 3] = 200;
    window->FileMenu(fMain::FileSave);
    EXPECT_TRUE(seams.messages.empty());
    cIcon back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_TRUE(back.IsPng(0));
    EXPECT_FALSE(back.IsPng(2));
    EXPECT_EQ(back.oXORDIB(0).PixelBGRA(3, 2) >> 24, 200u);
}

TEST_F(FMainPngTest, ANew256By256ArgbFormatIsMarked) {
    UseFormats({{256, 256, 32}, {256, 256, 8}}, 0);
    EXPECT_EQ(window->FormatList()->ItemText(0), QStringLiteral("256x256 256 colors"));
    EXPECT_EQ(window->FormatList()->ItemText(1), QStringLiteral("256x256 ARGB PNG"));
}

}  // namespace
}  // namespace fMainTesting
