#pragma once
// The new-format dialog: a depth and a size (one of four, or a custom one of 1 to 64 pixels a
// side). Hidden, not destroyed, between uses, so it offers the last choices again. Cursors get
// only 32 x 32 from it.
#include <array>

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class ucUpDownBox;

class fNewFormat : public QDialog {
    Q_OBJECT
public:
    enum SizeOption { Size16 = 0, Size24, Size32, Size48, SizeCustom };
    static constexpr int CustomMin = 1;
    static constexpr int CustomMax = 64;

    explicit fNewFormat(QWidget* owner = nullptr);

    // 1 icon: every size offered; 2 cursor: only 32 x 32, which is then chosen.
    void SetDialogMode(int resourceType);
    bool Cancel() const { return result() != QDialog::Accepted; }
    int NewWidth() const;
    int NewHeight() const;
    int NewBPP() const;

    QRadioButton* optBPP(int index) const { return optBPP_[size_t(index)]; }
    QRadioButton* optSize(int index) const { return optSize_[size_t(index)]; }
    ucUpDownBox* ucWidth() const { return ucWidth_; }
    ucUpDownBox* ucHeight() const { return ucHeight_; }
    QLabel* lblWidth() const { return lblWidth_; }
    QLabel* lblHeight() const { return lblHeight_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

private:
    void pvSizeChosen(int index, bool byHand);

    std::array<QRadioButton*, 5> optBPP_{};
    std::array<QRadioButton*, 5> optSize_{};
    ucUpDownBox* ucWidth_ = nullptr;
    ucUpDownBox* ucHeight_ = nullptr;
    QLabel* lblWidth_ = nullptr;
    QLabel* lblHeight_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
