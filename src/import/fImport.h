#pragma once
// The import dialog: one picture, from a file or the clipboard, becomes a new icon with
// 32-bit formats of the ticked sizes and their ticked paletted companions. The preview can
// be zoomed, scrolled, and clicked to make one colour of the picture transparent.
//
// The dialog is hidden, not destroyed, after OK and Cancel, so the ticked options, the zoom
// and the work mode carry over to the next import; closing it with the close box starts
// the next import fresh.
#include <array>
#include <cstdint>
#include <functional>

#include <QDialog>
#include <QMessageBox>

#include "image/cDIB.h"
#include "import/mImport.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class cIcon;
class ucCanvas32;
class ucToolbar;
class ucUpDownBox;

class fImport : public QDialog {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text, QMessageBox::Icon icon)>;

    explicit fImport(QWidget* owner = nullptr);
    ~fImport() override;

    // The document OK replaces with the imported icon.
    void SetIconSource(cIcon* icon) { icon_ = icon; }
    // Colour value 0x00BBGGRR in which transparent pixels are shown.
    void SetColorScreen(uint32_t color) { colorScreen_ = color; }
    uint32_t ColorScreen() const { return colorScreen_; }
    // How messages are shown (message boxes by default).
    void SetMessageFunction(MessageFunction message) { message_ = std::move(message); }

    // Reads the picture; false (and the dialog is not to be shown) when it cannot.
    bool ImportFromFile(const QString& path);
    // Takes the clipboard's bitmap; false when there is none or it cannot be converted.
    bool ImportFromClipboad();
    // True after Cancel or the close box, false after a successful OK.
    bool Cancel() const { return cancel_; }

    // The ticked options as the format builder takes them.
    mImport::Choices Choices() const;
    const cDIB& LoadedPicture() const { return loaded_; }
    const cDIB& WorkingPicture() const { return working_; }

    // Controls, for the owner's tests.
    ucCanvas32* Preview() const { return ucCanvas32_; }
    ucToolbar* ucToolbarPreview() const { return ucToolbarPreview_; }
    QCheckBox* chkSize(int index) const { return chkSize_[size_t(index)]; }
    ucUpDownBox* ucWidth() const { return ucWidth_; }
    ucUpDownBox* ucHeight() const { return ucHeight_; }
    QLabel* lblWidth() const { return lblWidth_; }
    QLabel* lblHeight() const { return lblHeight_; }
    QGroupBox* fraSize() const { return fraSize_; }
    QGroupBox* fraOptions() const { return fraOptions_; }
    QCheckBox* chkImport8bit() const { return chkImport8bit_; }
    QCheckBox* chkImport4bit() const { return chkImport4bit_; }
    QCheckBox* chkImport1bit() const { return chkImport1bit_; }
    QCheckBox* chkDiffuseError() const { return chkDiffuseError_; }
    QCheckBox* chkResample() const { return chkResample_; }
    QCheckBox* chkStretch() const { return chkStretch_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The preview toolbar's six 16 x 16 images side by side on magenta, and the pointer of
    // colour-selector mode.
    static QImage PreviewToolbarPicture();
    static QCursor ColorSelectorCursor();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pvLoad();
    void pvSetPicture(const cDIB& picture);
    void pvShowPicture();
    void pvMakeColorTransparent(uint32_t argb);
    void pvToolbarClick(int index);
    void pvPick(int button, int x, int y);
    void pvSizeClick(int index);
    void pvDepthClick();
    void pvOkClick();
    void pvCancelClick();
    void pvDestroyPictures();
    void pvMessage(const QString& text, QMessageBox::Icon icon);

    cIcon* icon_ = nullptr;
    uint32_t colorScreen_ = 0xFAC896u;  // the editor's default screen colour
    MessageFunction message_;
    bool cancel_ = true;
    cDIB loaded_;
    cDIB working_;

    ucToolbar* ucToolbarPreview_ = nullptr;
    QFrame* fraPreview_ = nullptr;
    ucCanvas32* ucCanvas32_ = nullptr;
    QGroupBox* fraSize_ = nullptr;
    std::array<QCheckBox*, mImport::SizeBoxes> chkSize_{};
    QLabel* lblWidth_ = nullptr;
    QLabel* lblHeight_ = nullptr;
    ucUpDownBox* ucWidth_ = nullptr;
    ucUpDownBox* ucHeight_ = nullptr;
    QGroupBox* fraOptions_ = nullptr;
    QCheckBox* chkImport8bit_ = nullptr;
    QCheckBox* chkImport4bit_ = nullptr;
    QCheckBox* chkImport1bit_ = nullptr;
    QCheckBox* chkDiffuseError_ = nullptr;
    QCheckBox* chkResample_ = nullptr;
    QCheckBox* chkStretch_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
