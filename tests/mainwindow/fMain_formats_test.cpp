// Format management: adding and removing formats, the format list's rows, the palette records
// and undo histories kept beside their formats.
#include <QDir>


#include "dialogs/fNewFormat.h"
#include "fMainFixture.h"
#include "mainwindow/ucIconInfo.h"

namespace fMainTesting {
namespace {

// Format tests on the shared window fixture; AnswerFormat scripts the new-format dialog and Rows
// reads the format list back as the user sees it.
class FMainFormatsTest : public FMainTest {
protected:
    // The new-format dialog answers OK with a size option (or a custom size) and a depth.
    void AnswerFormat(int sizeOption, int depthOption, int customW = 0, int customH = 0) {
        // Captures by value so the options outlive this call; the lambda clicks size, then depth,
        // presses OK and hands back the dialog's own result, so AddFormat sees an accepted dialog.
        seams.dialog = [=](QDialog& d) {
            auto& dialog = dynamic_cast<fNewFormat&>(d);
            dialog.optSize(sizeOption)->click();
            dialog.optBPP(depthOption)->click();
            // Width and height are typed only when a custom width is given; customW of 0 keeps the
            // preset size, so a custom size needs SizeCustom and both numbers.
            if (customW > 0) {
                dialog.ucWidth()->SetValue(customW);
                dialog.ucHeight()->SetValue(customH);
            }
            dialog.cmdOk()->click();
            return dialog.result();
        };
    }
    // Every row text in list order, index 0 first, so a comparison checks both the labels and the
    // key order of the formats.
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < window->FormatList()->ListCount(); ++i) rows.append(window->FormatList()->ItemText(i));
        return rows;
    }
};

TEST_F(FMainFormatsTest, NewFormatDialogHasItsCaptionsAndFirstChoices) {
    fNewFormat& d = window->NewFormatDialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("新建图像格式"));
    const char* depths[] = {"黑白模式", "16色", "256色", "真彩", "ARGB 色"};
    const char* sizes[] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", "&64 x 64", "12&8 x 128", "25&6 x 256",
                           "自定义:"};
    // Five depth options, index 0 to 4; AnswerFormat's depth argument uses the same indices, so 1
    // gives "16 colors", 3 gives 24 bits and 4 gives "ARGB color" in the tests below.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.optBPP(i)->text(), QString::fromUtf8(depths[i]));
    for (int i = 0; i < fNewFormat::SizeOptions; ++i) EXPECT_EQ(d.optSize(i)->text(), QString::fromUtf8(sizes[i]));
    // Defaults: depth index 2 and the 48 size are checked, and the custom width box already holds
    // 64 but stays disabled until the custom option is chosen.
    EXPECT_TRUE(d.optBPP(2)->isChecked());
    EXPECT_TRUE(d.optSize(fNewFormat::Size48)->isChecked());
    EXPECT_EQ(d.ucWidth()->Value(), 64);
    EXPECT_EQ(d.ucHeight()->Min(), 1);
    EXPECT_EQ(d.ucHeight()->Max(), 256);
    EXPECT_FALSE(d.ucWidth()->isEnabled());
    EXPECT_FALSE(d.lblHeight()->isEnabled());
    EXPECT_EQ(d.lblWidth()->text(), QStringLiteral("宽度"));
    // Choosing custom enables the width box and the height label; choosing a preset size disables
    // them again.
    d.optSize(fNewFormat::SizeCustom)->click();
    EXPECT_TRUE(d.ucWidth()->isEnabled());
    EXPECT_TRUE(d.lblHeight()->isEnabled());
    d.optSize(fNewFormat::Size16)->click();
    EXPECT_FALSE(d.ucHeight()->isEnabled());
    // Cursors get every size, as icons do.
    d.SetDialogMode(2);
    for (int i = 0; i < fNewFormat::SizeOptions; ++i) EXPECT_TRUE(d.optSize(i)->isEnabled());
    // After the mode switch the 16 option is checked instead of 48, and choosing 256 makes
    // NewWidth and NewHeight both 256.
    EXPECT_TRUE(d.optSize(fNewFormat::Size16)->isChecked());
    d.optSize(fNewFormat::Size256)->click();
    EXPECT_EQ(d.NewWidth(), 256);
    EXPECT_EQ(d.NewHeight(), 256);
}

// The from-source checkbox is enabled and checked exactly when the icon holds a 32-bit format; its
// caption names the source.
TEST_F(FMainFormatsTest, FromTheCurrentFormatIsOfferedWhenThereIsA32BitOne) {
    // In key order: 16x16 at 32 bits (0), 32x32 at 8 (1), 48x48 at 32 (2).
    struct Case {
        bool only8bit;
        int current;
        bool offered;
        QString caption;
    };
    // Case 1 has only an 8-bit format, so nothing is offered. In case 2 the current format is
    // 8-bit, so the caption names the largest 32-bit one, 48x48. In case 3 the current format is
    // itself 32-bit, so it is named, 16x16.
    const Case cases[] = {
        {true, 0, false, QStringLiteral("从当前格式 (无 ARGB 格式)")},
        {false, 1, true, QStringLiteral("从最大的 ARGB 格式 (48x48)")},
        {false, 0, true, QStringLiteral("从当前格式 (16x16)")},
    };
    for (const Case& c : cases) {
        // In each case the current index counts in key order, as the comment above gives it, not
        // in the order the list is written here, so case 2's index 1 is the 32 x 32 8-bit format.
        if (c.only8bit) UseFormats({{32, 32, 8}}, c.current);
        else UseFormats({{16, 16, 32}, {48, 48, 32}, {32, 32, 8}}, c.current);
        bool offered = false, checked = false;
        QString caption;
        // Captures by reference to read the checkbox while the dialog is up; it returns 0 without
        // pressing OK, and each case sets up its own formats again.
        seams.dialog = [&](QDialog& d) {
            auto& dialog = dynamic_cast<fNewFormat&>(d);
            offered = dialog.chkFromSource()->isEnabled();
            checked = dialog.chkFromSource()->isChecked();
            caption = dialog.chkFromSource()->text();
            return 0;
        };
        window->AddFormat();
        EXPECT_EQ(offered, c.offered) << caption.toStdString();
        EXPECT_EQ(checked, c.offered) << caption.toStdString();
        EXPECT_EQ(caption, c.caption);
    }
}

// A solid 48 x 48 32-bit image with a 16 x 16 24-bit format added from it: the new format must be
// a scaled copy, made current, given its own palette record, and the document marked unsaved.
TEST_F(FMainFormatsTest, AFormatMadeFromTheCurrentOneIsAnUndoableChange) {
    UseFormats({{48, 48, 32}}, 0);
    cDIB& image = window->Icon().oXORDIB(0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            uint8_t* px = image.ScanLine(y) + x * 4;
            // Byte 2 is 255 and byte 0 is 0, the same bytes checked below, with an opaque alpha.
            px[0] = 0, px[1] = 0, px[2] = 255, px[3] = 255;
        }
    // AnswerFormat does not touch the from-source box, so it stays as the dialog set it, checked
    // because the current format is 32-bit.
    AnswerFormat(fNewFormat::Size16, 3);
    window->AddFormat();
    const int index = FormatIndex(16, 16, 24);
    ASSERT_GE(index, 0);
    // Red, not the blank white of a new format.
    EXPECT_EQ(window->Icon().oXORDIB(index).ScanLine(8)[2], 255);
    EXPECT_EQ(window->Icon().oXORDIB(index).ScanLine(8)[0], 0);
    EXPECT_EQ(window->CurrentFormat(), index);
    EXPECT_EQ(window->FormatPalettes().size(), 2u);
    EXPECT_FALSE(Document().IsSaved());
}

// The document starts with a single 32x32 256-colour format; 16x16 sorts before it, so the new
// format lands at index 0 and becomes both current and the list's selection.
TEST_F(FMainFormatsTest, AddedFormatTakesItsPlaceInKeyOrderAndIsSelected) {
    AnswerFormat(fNewFormat::Size16, 1);
    ClickButton(window->ucToolbarFormat(), fMain::FormatAdd);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("16x16 16 colors"), QStringLiteral("32x32 256 colors")}));
    EXPECT_EQ(window->CurrentFormat(), 0);
    EXPECT_EQ(window->FormatList()->ListIndex(), 0);
    EXPECT_EQ(window->FormatPalettes().size(), 2u);
    // A 16-colour palette record holds 16 entries of 4 bytes, 64 bytes in all.
    EXPECT_EQ(window->FormatPalettes()[0].Palette.size(), 16u * 4);
    EXPECT_EQ(window->StatusBar()->TextInfo1().left(11), QStringLiteral("2 image/s: "));
    EXPECT_FALSE(Document().IsSaved());

    // The same again is refused and changes nothing.
    ClickButton(window->ucToolbarFormat(), fMain::FormatAdd);
    EXPECT_EQ(seams.Texts(), QStringList{QStringLiteral("This format already exists. Choose another format.")});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(Rows().size(), 2);

    // A custom size, 1 x 64 at 32 bits.
    AnswerFormat(fNewFormat::SizeCustom, 4, 1, 64);
    window->AddFormat();
    EXPECT_EQ(FormatIndex(1, 64, 32), 0);
    EXPECT_EQ(Rows().value(0), QStringLiteral("1x64 ARGB color"));
}

// With no dialog answer scripted the dialog is recorded as run but not accepted, so the single
// format stays and the document stays saved.
TEST_F(FMainFormatsTest, CancelledDialogAddsNothing) {
    window->AddFormat();
    EXPECT_EQ(seams.dialogsRun, QStringList{QStringLiteral("fNewFormat")});
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Document().IsSaved());
}

TEST_F(FMainFormatsTest, RemovingAsksAndSelectsTheNeighbour) {
    UseFormats({{16, 16, 4}, {24, 24, 8}, {32, 32, 32}}, 2);
    Document().SetSaved(true);
    // Answers are queued before the action, and each message box takes the next one.
    seams.answers.push_back(QMessageBox::Yes);
    ClickButton(window->ucToolbarFormat(), fMain::FormatRemove);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("Do you want to remove the <32x32 ARGB color> format from the current icon ?\r\n\r\n"
                             "This action can not be undone."));
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seams.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("16x16 16 colors"), QStringLiteral("24x24 256 colors")}));
    // The removed format was the last one, so the new last, index 1, becomes current.
    EXPECT_EQ(window->CurrentFormat(), 1);  // the new last
    EXPECT_EQ(window->FormatPalettes().size(), 2u);
    // The file no longer matches the document, so closing must ask.
    EXPECT_FALSE(Document().IsSaved());

    // Answering No to removing the first format keeps all rows; Yes removes it, and the remaining
    // format, now at index 0, becomes current.
    window->SelectFormat(0);
    seams.answers.push_back(QMessageBox::No);
    window->RemoveFormat();
    EXPECT_EQ(Rows().size(), 2);
    seams.answers.push_back(QMessageBox::Yes);
    window->RemoveFormat();
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("24x24 256 colors")});
    EXPECT_EQ(window->CurrentFormat(), 0);

    // With a single format left, removal is refused with a message and the row stays.
    window->RemoveFormat();
    EXPECT_EQ(seams.Texts().constLast(), QStringLiteral("Cannot remove the only image in an icon."));
    EXPECT_EQ(Rows().size(), 1);
}

// Whoever changes the document, the window shows it: the change is told to the document only.
TEST_F(FMainFormatsTest, AChangeToldToTheDocumentShowsInTheWindow) {
    // Format 1 is 16 x 32; its images are swapped for 32 x 16 ones directly on the icon and its
    // key updated, with no window call involved.
    UseFormats({{16, 16, 4}, {16, 32, 8}}, 1);
    ASSERT_FALSE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    cIcon& icon = window->Icon();
    cDIB turned, turnedMask;
    ASSERT_TRUE(turned.Create(32, 16, 8));
    ASSERT_TRUE(turnedMask.Create(32, 16, 1));
    icon.oXORDIB(1) = std::move(turned);
    icon.oANDDIB(1) = std::move(turnedMask);
    ASSERT_TRUE(icon.UpdateFormatKey(1));
    // Marked saved after the change, so the test sees FormatChanged itself clear the flag.
    Document().SetSaved(true);

    // FormatChanged records the change for undo and refreshes the row, the Undo menu item and the
    // toolbar button; it returns true and shows no message.
    EXPECT_TRUE(Document().FormatChanged());
    EXPECT_EQ(Rows()[1], QStringLiteral("32x16 256 colors"));
    EXPECT_TRUE(window->mnuEdit(fMain::EditUndo)->isEnabled());
    EXPECT_TRUE(window->ucToolbarMain()->IsButtonEnabled(fMain::MainUndo));
    EXPECT_FALSE(Document().IsSaved());
    EXPECT_TRUE(seams.messages.empty());

    // A change that cannot be recorded is still shown, and the user is told once.
    ASSERT_TRUE(QDir(Document().Undo().Directory()).removeRecursively());
    EXPECT_FALSE(Document().FormatChanged());
    EXPECT_FALSE(Document().FormatChanged());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("Undo is not available")));
}

TEST_F(FMainFormatsTest, PaletteRecordsAndHistoriesStayWithTheirFormatsAfterARotation) {
    // 16 x 32 turned into 32 x 16 is out of key order until the next sort; adding and removing
    // must not move it away from its palette record and history.
    UseFormats({{16, 16, 4}, {16, 32, 8}, {48, 48, 1}}, 1);
    // Rotating the 16 x 32 format left gives 32 x 16 at index 1, out of key order, and gives that
    // format one undo step.
    window->Canvas()->RotateLeft();
    QApplication::processEvents();
    const int rotated = FormatIndex(32, 16, 8);
    ASSERT_EQ(rotated, 1);
    ASSERT_TRUE(Document().Undo().CanUndo(rotated));
    // Copied by value so it can be compared after the palette records are rearranged.
    const std::vector<uint8_t> rotatedPalette = window->FormatPalettes()[size_t(rotated)].Palette;

    AnswerFormat(fNewFormat::Size24, 3);
    window->AddFormat();  // 24 x 24 at 24 bits goes between 16 x 16 and the rotated format
    ASSERT_EQ(FormatIndex(24, 24, 24), 1);
    const int moved = FormatIndex(32, 16, 8);
    ASSERT_EQ(moved, 2);
    EXPECT_EQ(window->FormatPalettes()[size_t(moved)].Palette, rotatedPalette);
    EXPECT_EQ(window->FormatPalettes()[0].Palette.size(), 16u * 4);
    EXPECT_TRUE(Document().Undo().CanUndo(moved));
    // Index 1 now holds the new 24 x 24 format, which has no history.
    EXPECT_FALSE(Document().Undo().CanUndo(1));

    window->SelectFormat(0);
    seams.answers.push_back(QMessageBox::Yes);
    // Removing index 0 shifts the rotated format to 1 and the 48 x 48 1-bit format to 2, whose
    // palette record is 2 entries of 4 bytes.
    window->RemoveFormat();
    const int after = FormatIndex(32, 16, 8);
    ASSERT_EQ(after, 1);
    EXPECT_EQ(window->FormatPalettes()[size_t(after)].Palette, rotatedPalette);
    EXPECT_EQ(FormatIndex(48, 48, 1), 2);
    EXPECT_EQ(window->FormatPalettes()[2].Palette.size(), 2u * 4);
    // Undo of the rotation still restores that very format.
    window->SelectFormat(after);
    // Undo turns the same format back to 16 x 32, at the same index.
    window->Undo();
    EXPECT_EQ(FormatIndex(16, 32, 8), after);
}

}  // namespace
}  // namespace fMainTesting
