// The import dialog driven through its real controls.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "controls/ucToolbar.h"
#include "controls/ucUpDownBox.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"
#include "import/fImport.h"
#include "import/ucCanvas32.h"
#include "support/ButtonClick.h"

namespace {

// One call of the dialog's message function, kept in order for count and icon checks.
struct Message {
    QString text;
    QMessageBox::Icon icon;
};

class ImportDialog : public ::testing::Test {
protected:
    // The picture is 40 x 20, opaque, with columns 10 to 13 blue, saved as a PNG in the temporary
    // directory. Its colours stay in range: at (39,19) red is 234 and blue 228.
    void SetUp() override {
        // 40 x 20: opaque colours with one blue stripe, larger pictures are made per test.
        QImage image(40, 20, QImage::Format_ARGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) image.setPixel(x, y, x >= 10 && x < 14 ? qRgb(0, 0, 255) : qRgb(x * 6, 200, y * 12));
        picture_ = Save(image, "picture.png");
        dialog_ = std::make_unique<fImport>();
        dialog_->SetIconSource(&icon_);
        dialog_->SetMessageFunction([this](const QString& t, QMessageBox::Icon i) { messages_.push_back({t, i}); });
        icon_.AddFormat(32, 32, 8);  // the document before the import
    }
    // EXPECT rather than ASSERT, so the path is returned even when saving fails.
    QString Save(const QImage& image, const char* name) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Waiting for exposure lets mouse clicks land on laid-out controls.
    void Open() {
        ASSERT_TRUE(dialog_->ImportFromFile(picture_));
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }
    void Click(QAbstractButton* button) { ButtonClick::Click(button); }
    // The click goes to the centre of the button's rectangle. Tests pass 1 to 6, in the same order
    // as the kinds and tooltips listed at load.
    void ClickToolbar(int index) {
        ucToolbar* bar = dialog_->ucToolbarPreview();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->ButtonRect(index).center());
    }
    // Client point of the preview over picture pixel (x, y) at the current layout.
    QPoint PreviewPoint(int x, int y) const {
        // The centre of the zoomed cell for pixel (x, y). For example, with zoom 2, destination
        // (0,0) and no scroll, pixel (11,5) maps to (23,11).
        const ucCanvas32* c = dialog_->Preview();
        return QPoint(c->Destination().x() + x * c->Zoom() + c->Zoom() / 2 - c->ScrollX(),
                      c->Destination().y() + y * c->Zoom() + c->Zoom() / 2 - c->ScrollY());
    }

    // Members are destroyed in reverse order, so dialog_ goes before icon_, the icon it was given,
    // and dir_ with its files goes last.
    QTemporaryDir dir_;
    QString picture_;
    cIcon icon_;
    std::unique_ptr<fImport> dialog_;
    std::vector<Message> messages_;
};

}  // namespace

// The state before any picture is read: every box unchecked, the size boxes 1 to 256 at 64 and
// disabled, scroll mode (button 4) checked and Cancel() already true.
TEST_F(ImportDialog, ControlsAtLoad) {
    fImport& d = *dialog_;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("导入"));
    EXPECT_EQ(d.fraSize()->title(), QStringLiteral("ARGB格式/s"));
    EXPECT_EQ(d.fraOptions()->title(), QStringLiteral("Options"));
    const char* sizes[] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", "自定义"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.chkSize(i)->text(), QString::fromUtf8(sizes[i]));
        EXPECT_FALSE(d.chkSize(i)->isChecked());
    }
    const std::pair<QCheckBox*, const char*> options[] = {
        {d.chkImport8bit(), "导入&8-bit"}, {d.chkImport4bit(), "导入 &4-bit"}, {d.chkImport1bit(), "导入 &1-bit"},
        {d.chkDiffuseError(), "溢出错误"},  {d.chkResample(), "重取样"},          {d.chkStretch(), "展开"}};
    for (const auto& [box, caption] : options) {
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_FALSE(d.chkDiffuseError()->isEnabled());
    EXPECT_EQ(d.lblWidth()->text(), QStringLiteral("宽度"));
    EXPECT_EQ(d.lblHeight()->text(), QStringLiteral("高度"));
    for (ucUpDownBox* box : {d.ucWidth(), d.ucHeight()}) {
        EXPECT_EQ(box->Min(), 1);
        EXPECT_EQ(box->Max(), 256);
        EXPECT_EQ(box->Value(), 64);
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_EQ(d.cmdOk()->text(), QStringLiteral("确定"));
    EXPECT_EQ(d.cmdCancel()->text(), QStringLiteral("取消"));
    EXPECT_TRUE(d.cmdOk()->isDefault());
    ucToolbar* bar = d.ucToolbarPreview();
    ASSERT_EQ(bar->ButtonsCount(), 6);
    const int kinds[] = {ucToolbar::KindPush, ucToolbar::KindPush, ucToolbar::KindPush,
                         ucToolbar::KindOption, ucToolbar::KindOption, ucToolbar::KindPush};
    const char* tips[] = {"Zoom in", "Zoom out", "1:1", "Scroll mode", "Color selector mode", "Restore transparency"};
    // ButtonKind and IsButtonChecked count buttons from 1, while GetTooltip counts from 0.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(bar->ButtonKind(i), kinds[i - 1]) << i;
        EXPECT_EQ(bar->GetTooltip(i - 1), QString::fromLatin1(tips[i - 1]));  // tooltips count from 0
    }
    EXPECT_TRUE(bar->IsButtonChecked(4));
    EXPECT_EQ(d.Preview()->WorkMode(), 0);
    EXPECT_TRUE(d.Preview()->HasUserIcon());
    EXPECT_TRUE(d.Cancel());
}

// The custom box enables the size boxes and sends the focus into the width box or one of its
// children. Unchecking it disables them, and a standard size box does not enable them.
TEST_F(ImportDialog, CustomAndDepthBoxesEnableTheirControls) {
    Open();
    fImport& d = *dialog_;
    Click(d.chkSize(4));
    EXPECT_TRUE(d.ucWidth()->isEnabled());
    EXPECT_TRUE(d.ucHeight()->isEnabled());
    EXPECT_TRUE(d.ucWidth()->hasFocus() || d.ucWidth()->isAncestorOf(QApplication::focusWidget()));
    Click(d.chkSize(4));
    EXPECT_FALSE(d.ucWidth()->isEnabled());
    Click(d.chkSize(2));  // a standard box leaves them alone
    EXPECT_FALSE(d.ucWidth()->isEnabled());

    struct Step {
        QCheckBox* box;
        bool diffuseEnabled;
    };
    // Diffuse error is enabled exactly while at least one depth box is checked. Unchecking 4-bit
    // keeps it on because 1-bit is still checked.
    const Step steps[] = {{d.chkImport4bit(), true}, {d.chkImport1bit(), true}, {d.chkImport4bit(), true},
                          {d.chkImport1bit(), false}, {d.chkImport8bit(), true}, {d.chkImport8bit(), false}};
    for (const Step& s : steps) {
        Click(s.box);
        EXPECT_EQ(d.chkDiffuseError()->isEnabled(), s.diffuseEnabled) << s.box->text().toStdString();
    }
}

// The first OK has a depth but no size, and the second asks for 32 x 32 both as a standard size
// and as custom. Each gives an Information message while the dialog, the loaded picture and the
// one-format document stay as they were.
TEST_F(ImportDialog, OkRefusalsKeepTheDialogAndTheDocument) {
    Open();
    fImport& d = *dialog_;
    Click(d.chkImport8bit());
    Click(d.cmdOk());
    Click(d.chkSize(2));
    Click(d.chkSize(4));
    d.ucWidth()->SetValue(32);
    d.ucHeight()->SetValue(32);
    Click(d.cmdOk());
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].text, QStringLiteral("Choose import format/s please."));
    EXPECT_EQ(messages_[1].text, QStringLiteral("Custom format already has been selected."));
    for (const Message& m : messages_) EXPECT_EQ(m.icon, QMessageBox::Information);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.LoadedPicture().hDIB());
    ASSERT_EQ(icon_.Count(), 1);
    EXPECT_EQ(icon_.BPP(0), 8);
    EXPECT_TRUE(d.chkSize(4)->isChecked()) << "choices stay as they were";
}

// Two sizes and two checked depths give six formats, because each size also gets 32 bits per
// pixel. The keys come ordered by size, then depth.
TEST_F(ImportDialog, OkBuildsTheIconAndTheChoicesCarryOver) {
    Open();
    fImport& d = *dialog_;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{d.chkSize(0), d.chkSize(2), d.chkImport8bit(),
                                                                        d.chkImport1bit(), d.chkResample()})
        Click(b);
    ClickToolbar(1);
    Click(d.cmdOk());
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(d.Cancel());
    EXPECT_FALSE(d.isVisible());
    // After OK, both the loaded and the working picture are released.
    EXPECT_FALSE(d.LoadedPicture().hDIB());
    EXPECT_FALSE(d.WorkingPicture().hDIB());
    ASSERT_EQ(icon_.Count(), 6);
    EXPECT_EQ(icon_.ResourceType(), 1);
    const char* keys[] = {"01601601", "01601608", "01601632", "03203201", "03203208", "03203232"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(icon_.Key(i), keys[i]);
    // The 40 x 20 picture lands as 32 x 16 at row 8 of the 32 x 32 format.
    const cDIB& big = icon_.oXORDIB(5);
    // Resampled to width 32, the picture is 16 rows high and centred: (32-16)/2 = 8, so rows 8 to
    // 23 are opaque and rows 7 and 24 transparent.
    EXPECT_EQ(big.PixelBGRA(16, 7) >> 24, 0u);
    EXPECT_EQ(big.PixelBGRA(16, 8) >> 24, 255u);
    EXPECT_EQ(big.PixelBGRA(16, 23) >> 24, 255u);
    EXPECT_EQ(big.PixelBGRA(16, 24) >> 24, 0u);

    // The next import starts with the same choices and zoom.
    Open();
    EXPECT_TRUE(d.chkSize(0)->isChecked());
    EXPECT_TRUE(d.chkResample()->isChecked());
    EXPECT_TRUE(d.chkDiffuseError()->isEnabled());
    EXPECT_EQ(d.Preview()->Zoom(), 2);
    Click(d.cmdCancel());
    EXPECT_TRUE(d.Cancel());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(icon_.Count(), 6) << "Cancel leaves the document alone";
    EXPECT_TRUE(d.chkSize(0)->isChecked());
}

// Unlike the Cancel button, the close box resets every choice, the zoom and colour mode, even
// after colour mode and zoom-in were used.
TEST_F(ImportDialog, CloseBoxCancelsAndStartsFresh) {
    Open();
    fImport& d = *dialog_;
    Click(d.chkSize(4));
    Click(d.chkImport4bit());
    ClickToolbar(5);
    ClickToolbar(1);
    d.close();
    EXPECT_TRUE(d.Cancel());
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.LoadedPicture().hDIB());
    EXPECT_FALSE(d.chkSize(4)->isChecked());
    EXPECT_FALSE(d.chkImport4bit()->isChecked());
    EXPECT_FALSE(d.ucWidth()->isEnabled());
    EXPECT_FALSE(d.chkDiffuseError()->isEnabled());
    EXPECT_EQ(d.Preview()->Zoom(), 1);
    EXPECT_EQ(d.Preview()->WorkMode(), 0);
    EXPECT_TRUE(d.ucToolbarPreview()->IsButtonChecked(4));
    EXPECT_EQ(icon_.Count(), 1);
}

// Esc works as Cancel wherever the focus is: on the preview, a size box or a check box.
TEST_F(ImportDialog, EscapeCancelsFromEveryControl) {
    // Each entry returns the widget to focus. The size-box entry first checks the custom box,
    // since a disabled box cannot take the focus.
    const std::vector<std::function<QWidget*(fImport&)>> targets = {
        [](fImport& d) -> QWidget* { return d.Preview(); },
        [](fImport& d) -> QWidget* {
            d.chkSize(4)->click();
            return d.ucWidth();
        },
        [](fImport& d) -> QWidget* { return d.chkSize(0); },
        [](fImport& d) -> QWidget* { return &d; },
    };
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        // The dialog is reopened each round because the previous Esc hid it.
        Open();
        QWidget* target = targets[i](*dialog_);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog_->Cancel());
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(icon_.Count(), 1);
    }
}

TEST_F(ImportDialog, ZoomButtonsStayWithinOneToSix) {
    Open();
    struct Step {
        int button, times, zoom;
    };
    // Zoom-in goes 1 to 2, then stops at 6 after nine more clicks. Zoom-out twice gives 4, 1:1
    // gives 1 and further zoom-out stays at 1.
    const Step steps[] = {{1, 1, 2}, {1, 9, 6}, {2, 2, 4}, {3, 1, 1}, {2, 3, 1}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) ClickToolbar(s.button);
        EXPECT_EQ(dialog_->Preview()->Zoom(), s.zoom) << "button " << s.button;
    }
}

TEST_F(ImportDialog, PickingAColourAndRestoringIt) {
    // Set before Open; this is the colour the preview shows through transparent pixels, 0xFF96C8FA
    // in BGRA.
    dialog_->SetColorScreen(ColorValue::RGB(150, 200, 250));
    Open();
    fImport& d = *dialog_;
    ucCanvas32* preview = d.Preview();
    // Opaque blue as read back through PixelBGRA, matching the stripe's qRgb(0, 0, 255).
    const uint32_t blue = 0xFF0000FFu;
    // In scroll mode a click picks nothing.
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, PreviewPoint(11, 5));
    EXPECT_EQ(d.WorkingPicture().PixelBGRA(11, 5), blue);

    ClickToolbar(5);
    EXPECT_EQ(preview->WorkMode(), 1);
    EXPECT_FALSE(d.ucToolbarPreview()->IsButtonChecked(4));
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, PreviewPoint(11, 5));
    for (int x = 8; x < 16; ++x) {
        const bool stripe = x >= 10 && x < 14;
        // Picking a stripe pixel clears every pixel of that colour to 0, so columns 10 to 13
        // become transparent and columns 8, 9, 14 and 15 keep the loaded colour.
        EXPECT_EQ(d.WorkingPicture().PixelBGRA(x, 3), stripe ? 0u : d.LoadedPicture().PixelBGRA(x, 3)) << x;
        // The preview shows the screen colour where the picture became transparent.
        EXPECT_EQ(preview->DIB().PixelBGRA(x, 3), stripe ? 0xFF96C8FAu : d.LoadedPicture().PixelBGRA(x, 3)) << x;
    }
    // Dragging picks too: the last colour under the pointer wins, the first comes back.
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, PreviewPoint(11, 5));
    // Built by hand so the move reports the left button held during the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(PreviewPoint(2, 2)), QPointF(preview->mapToGlobal(PreviewPoint(2, 2))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, PreviewPoint(2, 2));
    // The pixel under the press has its colour back, and only the colour under the last pointer
    // position is cleared.
    EXPECT_EQ(d.WorkingPicture().PixelBGRA(11, 5), blue);
    EXPECT_EQ(d.WorkingPicture().PixelBGRA(2, 2), 0u);
    // A right click picks nothing.
    QTest::mouseClick(preview, Qt::RightButton, Qt::NoModifier, PreviewPoint(11, 5));
    EXPECT_EQ(d.WorkingPicture().PixelBGRA(11, 5), blue);

    // Restore transparency makes the working picture match the loaded one byte for byte.
    ClickToolbar(6);
    const cDIB& a = d.WorkingPicture();
    const cDIB& b = d.LoadedPicture();
    ASSERT_EQ(a.Size(), b.Size());
    EXPECT_EQ(std::memcmp(a.lpBits(), b.lpBits(), size_t(a.Size())), 0);
}

// An empty path and a missing file both fail. A picture wider than the canvas is scaled to the
// canvas width, with its height in proportion using integer division; for example, a 250-wide
// canvas gives 31 rows.
TEST_F(ImportDialog, PicturesFromFilesAndTheClipboard) {
    fImport& d = *dialog_;
    EXPECT_FALSE(d.ImportFromFile(QString()));
    EXPECT_FALSE(d.ImportFromFile(dir_.filePath(QStringLiteral("missing.png"))));
    // A picture larger than the preview is reduced to fit it, keeping its shape.
    QImage wide(1000, 125, QImage::Format_RGB32);
    wide.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(d.ImportFromFile(Save(wide, "wide.bmp")));
    EXPECT_EQ(d.LoadedPicture().Width(), d.Preview()->CanvasWidth());
    EXPECT_EQ(d.LoadedPicture().Height(), 125 * d.Preview()->CanvasWidth() / 1000);
    ASSERT_TRUE(d.ImportFromFile(picture_));
    EXPECT_EQ(d.LoadedPicture().Width(), 40);
    EXPECT_EQ(d.Preview()->DIB().Width(), 40);

    QApplication::clipboard()->setText(QStringLiteral("no bitmap"));
    // Text on the clipboard is not a bitmap, so the import fails.
    EXPECT_FALSE(d.ImportFromClipboad());
    QImage clip(7, 5, QImage::Format_ARGB32);
    clip.fill(qRgba(200, 10, 10, 0));
    QApplication::clipboard()->setImage(clip);
    ASSERT_TRUE(d.ImportFromClipboad());
    EXPECT_EQ(d.LoadedPicture().Width(), 7);
    // A fully transparent 7 x 5 clipboard image is read with alpha 255, keeping its colour
    // (200,10,10).
    EXPECT_EQ(d.LoadedPicture().PixelBGRA(3, 3), 0xFFC80A0Au) << "clipboard bitmaps come in opaque";
}

// Formats that cannot be built leave the document as it was and say so, instead of a
// half-built icon reported as imported.
TEST_F(ImportDialog, AFailedBuildKeepsTheDocumentAndSaysSo) {
    // No picture was read, so there is nothing to make formats from.
    dialog_->show();
    // With no picture read, OK for 16 x 16 must give the Warning, count as a cancel and leave the
    // single 32 x 32 8-bit format.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    Click(dialog_->chkSize(0));
    Click(dialog_->cmdOk());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QStringLiteral("Unexpected error importing image."));
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog_->Cancel());
    ASSERT_EQ(icon_.Count(), 1);
    EXPECT_EQ(icon_.BPP(0), 8);
    EXPECT_EQ(icon_.Width(0), 32);
}
