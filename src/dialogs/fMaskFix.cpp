/*
 * Shows one 32-bit format's mask rebuilt from its alpha, before and after, and writes it back on
 * OK. FixMask must run first: it copies the format's colour and mask images into a working pair
 * and fixes that pair. The paint code draws the icon's own pair on the left and the working pair
 * on the right, each over the screen colour. accept copies the pair into the icon, and done
 * discards it whatever the outcome.
 */
#include "fMaskFix.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "engine/cIconCanvasEx.h"
#include "image/ColorValueQt.h"
#include "image/cIcon.h"

fMaskFix::fMaskFix(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("蒙板"));
    lblBefore_ = new QLabel(tr("之前"), this);
    lblBefore_->setGeometry(BeforeBox.x(), 6, BeforeBox.width(), 16);
    lblAfter_ = new QLabel(tr("之后"), this);
    lblAfter_->setGeometry(AfterBox.x(), 6, AfterBox.width(), 16);
    cmdOk_ = new QPushButton(tr("确定"), this);
    cmdOk_->setGeometry(110, 165, 80, 26);
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("取消"), this);
    cmdCancel_->setGeometry(200, 165, 80, 26);
    connect(cmdOk_, &QPushButton::clicked, this, &fMaskFix::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &fMaskFix::reject);
    setFixedSize(290, 200);
}

// Any other depth or an index out of range returns false and leaves the earlier icon, index and
// working pair as they were.
bool fMaskFix::FixMask(cIcon& icon, int index, uint32_t colorScreen) {
    if (index < 0 || index >= icon.Count() || icon.BPP(index) != 32) return false;
    icon_ = &icon;
    index_ = index;
    colorScreen_ = colorScreen;
    icon.oXORDIB(index).CloneTo(workXOR_);
    icon.oANDDIB(index).CloneTo(workAND_);
    cIconCanvasEx::FixMaskFromAlpha(workXOR_, workAND_);
    // The dialog is reused, so the result is reset: Cancel() stays true until OK is pressed.
    setResult(QDialog::Rejected);
    update();
    return true;
}

void fMaskFix::accept() {
    // Checked again because the icon may have changed since FixMask; with no working image nothing
    // is copied.
    if (icon_ && index_ >= 0 && index_ < icon_->Count() && workXOR_.hDIB()) {
        workXOR_.CloneTo(icon_->oXORDIB(index_));
        workAND_.CloneTo(icon_->oANDDIB(index_));
    }
    QDialog::accept();
}

// accept reaches here only after copying back, so the working pair is destroyed once it has been
// stored.
void fMaskFix::done(int result) {
    // The working pair is not kept between uses.
    workXOR_.Destroy();
    workAND_.Destroy();
    QDialog::done(result);
}

QImage fMaskFix::pvPicture(bool after) const {
    QImage picture(Area, Area, QImage::Format_RGB32);
    picture.fill(ColorValue::ToQColor(colorScreen_));
    const cDIB* xorDib = after ? &workXOR_ : nullptr;
    const cDIB* andDib = after ? &workAND_ : nullptr;
    if (!after && icon_ && index_ >= 0 && index_ < icon_->Count()) {
        xorDib = &icon_->oXORDIB(index_);
        andDib = &icon_->oANDDIB(index_);
    }
    // With no source, or either image empty, only the screen colour is shown.
    if (!xorDib || !xorDib->hDIB() || !andDib->hDIB()) return picture;
    int x = 0, y = 0, w = 0, h = 0;
    cDIB::GetBestFitInfo(xorDib->Width(), xorDib->Height(), Area, Area, x, y, w, h, false);
    // The classic way: the mask cuts the hole, the colour fills it; alpha plays no part.
    andDib->Stretch(picture, x, y, w, h, 0, 0, 0, 0, RasterOp::SrcAnd);
    xorDib->Stretch(picture, x, y, w, h, 0, 0, 0, 0, RasterOp::SrcPaint);
    return picture;
}

void fMaskFix::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const auto& [box, after] : {std::pair{BeforeBox, false}, std::pair{AfterBox, true}}) {
        // A sunken edge around the area.
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(box.left(), box.top(), box.right(), box.top());
        p.drawLine(box.left(), box.top(), box.left(), box.bottom());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(box.right(), box.top(), box.right(), box.bottom());
        p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
        // Offset by one so the 128-pixel picture sits inside the 130-pixel edge: Mid on top and
        // left, Light on right and bottom.
        p.drawImage(box.left() + 1, box.top() + 1, pvPicture(after));
    }
}
