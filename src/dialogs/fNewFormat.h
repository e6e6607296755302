#pragma once
// The new-format dialog: a depth, a size (one of seven, or a custom one of 1 to 256 pixels a
// side, for icons and cursors alike) and whether the format starts blank or is made from a
// 32-bit format the document has. Hidden, not destroyed, between uses, so it offers the last
// choices again.
#include <array>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucUpDownBox;

class fNewFormat : public QDialog {
    Q_OBJECT
public:
    enum SizeOption { Size16 = 0, Size24, Size32, Size48, Size64, Size128, Size256, SizeCustom };
    static constexpr int SizeOptions = SizeCustom + 1;
    static constexpr int CustomMin = 1;
    static constexpr int CustomMax = 256;

    explicit fNewFormat(QWidget* owner = nullptr);

    // Every size is offered to icons and cursors alike; kept for the callers that tell it.
    void SetDialogMode(int resourceType);
    // The 32-bit format a new one would be made from (width 0: the document has none, and the
    // choice is off), and whether it is the current format or the largest 32-bit one. The
    // choice is checked whenever there is one.
    void SetSourceFormat(int width, int height, bool current);
    bool Cancel() const { return result() != QDialog::Accepted; }
    int NewWidth() const;
    int NewHeight() const;
    int NewBPP() const;
    // Made from the source format rather than blank; and with error diffusion when reduced.
    bool FromSource() const;
    bool Diffuse() const;

    QRadioButton* optBPP(int index) const { return optBPP_[size_t(index)]; }
    QRadioButton* optSize(int index) const { return optSize_[size_t(index)]; }
    ucUpDownBox* ucWidth() const { return ucWidth_; }
    ucUpDownBox* ucHeight() const { return ucHeight_; }
    QLabel* lblWidth() const { return lblWidth_; }
    QLabel* lblHeight() const { return lblHeight_; }
    QCheckBox* chkFromSource() const { return chkFromSource_; }
    QCheckBox* chkDiffuse() const { return chkDiffuse_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    void pvSizeChosen(int index, bool byHand);

    std::array<QRadioButton*, 5> optBPP_{};
    std::array<QRadioButton*, SizeOptions> optSize_{};
    ucUpDownBox* ucWidth_ = nullptr;
    ucUpDownBox* ucHeight_ = nullptr;
    QLabel* lblWidth_ = nullptr;
    QLabel* lblHeight_ = nullptr;
    QCheckBox* chkFromSource_ = nullptr;
    QCheckBox* chkDiffuse_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
