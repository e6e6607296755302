#pragma once
// The mask fix: the current 32-bit format's mask made again from its alpha, shown before and
// after over the screen colour; OK stores it. Hidden, not destroyed, between uses.
#include <QDialog>
#include <QImage>

#include "image/cDIB.h"

class QLabel;
class QPushButton;
class cIcon;

class fMaskFix : public QDialog {
    Q_OBJECT
public:
    // Outer edges of the two boxes; each has a 128 x 128 area one pixel inside.
    static constexpr QRect BeforeBox{10, 25, 130, 130};
    static constexpr QRect AfterBox{150, 25, 130, 130};
    static constexpr int Area = 128;

    explicit fMaskFix(QWidget* owner = nullptr);

    // Copies format index of icon and fixes the copy; false (nothing to show) when the format
    // is not 32-bit. The screen colour is the background of both boxes.
    bool FixMask(cIcon& icon, int index, uint32_t colorScreen);
    // True after Cancel, Esc or the close box.
    bool Cancel() const { return result() != QDialog::Accepted; }

    // What each box shows, as last drawn: mask ANDed, then colour ORed, over the screen colour.
    QImage BeforePicture() const { return pvPicture(false); }
    QImage AfterPicture() const { return pvPicture(true); }

    QLabel* lblBefore() const { return lblBefore_; }
    QLabel* lblAfter() const { return lblAfter_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage pvPicture(bool after) const;

    cIcon* icon_ = nullptr;
    int index_ = -1;
    uint32_t colorScreen_ = 0;
    cDIB workXOR_;
    cDIB workAND_;
    QLabel* lblBefore_ = nullptr;
    QLabel* lblAfter_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
