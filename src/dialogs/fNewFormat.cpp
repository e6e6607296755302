/*
 * Builds the dialog that picks a colour depth, a size and a starting source for a new image
 * format. The depth and size options are indexed like the Depths and Sides tables, so NewBPP,
 * NewWidth and NewHeight read a choice by its position. Only the custom size falls through to the
 * two up-down boxes, which pvSizeChosen enables just while that option is checked. SetSourceFormat
 * relabels and re-checks the source box each time a caller describes the document, and FromSource
 * and Diffuse read it back. A fresh dialog offers 8 bits, 48 x 48 and no source.
 */
#include "fNewFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/mTabOrder.h"
#include "controls/ucUpDownBox.h"

namespace {

constexpr int Depths[5] = {1, 4, 8, 24, 32};
// One side per preset, in SizeOption order, e.g. Size128 (index 5) gives 128; SizeCustom has no
// entry.
constexpr int Sides[fNewFormat::SizeCustom] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

fNewFormat::fNewFormat(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("新建图像格式"));

    auto* depthFrame = new QGroupBox(tr("颜色深度"), this);
    auto* depthLayout = new QVBoxLayout(depthFrame);
    auto* depthGroup = new QButtonGroup(this);
    const char* depthCaptions[5] = {QT_TR_NOOP("黑白模式"), QT_TR_NOOP("16色"), QT_TR_NOOP("256色"), QT_TR_NOOP("真彩"), QT_TR_NOOP("ARGB 色")};
    for (int i = 0; i < 5; ++i) {
        // Captions are marked for translation above and translated here, as each option is made.
        optBPP_[size_t(i)] = new QRadioButton(tr(depthCaptions[i]), depthFrame);
        depthGroup->addButton(optBPP_[size_t(i)], i);
        depthLayout->addWidget(optBPP_[size_t(i)]);
    }
    // Index 2, so a fresh dialog offers 8 bits per pixel.
    optBPP_[2]->setChecked(true);

    auto* sizeFrame = new QGroupBox(tr("大小"), this);
    auto* sizeLayout = new QGridLayout(sizeFrame);
    auto* sizeGroup = new QButtonGroup(this);
    const char* sizeCaptions[SizeOptions] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", "&64 x 64",
                                             "12&8 x 128", "25&6 x 256", QT_TR_NOOP("自定义:")};
    for (int i = 0; i < SizeOptions; ++i) {
        optSize_[size_t(i)] = new QRadioButton(tr(sizeCaptions[i]), sizeFrame);
        sizeGroup->addButton(optSize_[size_t(i)], i);
        // Each option spans both columns of its own row; the width and height boxes take the two
        // rows after the last option.
        sizeLayout->addWidget(optSize_[size_t(i)], i, 0, 1, 2);
    }
    // Toggled, not clicked: an option checked through the accessibility action is never clicked.
    connect(sizeGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) pvSizeChosen(id, true);
    });
    lblWidth_ = new QLabel(tr("宽度"), sizeFrame);
    lblHeight_ = new QLabel(tr("高度"), sizeFrame);
    ucWidth_ = new ucUpDownBox(sizeFrame);
    ucHeight_ = new ucUpDownBox(sizeFrame);
    for (ucUpDownBox* box : {ucWidth_, ucHeight_}) {
        box->SetMin(CustomMin);
        box->SetMax(CustomMax);
        box->SetValue(64);
        box->setFixedSize(56, 21);
    }
    // The labels name the boxes (else they would be named after their group).
    lblWidth_->setBuddy(ucWidth_);
    lblHeight_->setBuddy(ucHeight_);
    sizeLayout->addWidget(lblWidth_, SizeOptions, 0);
    sizeLayout->addWidget(ucWidth_, SizeOptions, 1);
    sizeLayout->addWidget(lblHeight_, SizeOptions + 1, 0);
    sizeLayout->addWidget(ucHeight_, SizeOptions + 1, 1);
    optSize_[Size48]->setChecked(true);
    // Called with byHand false so building the dialog never moves focus.
    pvSizeChosen(Size48, false);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    cmdOk_ = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    cmdCancel_ = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cmdOk_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* sourceFrame = new QGroupBox(tr("开始"), this);
    auto* sourceLayout = new QVBoxLayout(sourceFrame);
    chkFromSource_ = new QCheckBox(sourceFrame);
    chkDiffuse_ = new QCheckBox(tr("溢出错误"), sourceFrame);
    sourceLayout->addWidget(chkFromSource_);
    sourceLayout->addWidget(chkDiffuse_);
    // Diffusion is enabled only while the source box is checked.
    connect(chkFromSource_, &QCheckBox::toggled, chkDiffuse_, &QWidget::setEnabled);
    // Starts with no source: the box stays off and unchecked until a caller names one.
    SetSourceFormat(0, 0, false);

    auto* left = new QVBoxLayout;
    left->addWidget(depthFrame);
    left->addWidget(sourceFrame);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(sizeFrame, 0, Qt::AlignTop);
    layout->addWidget(buttons, 0, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab reads the columns left to right, each top to bottom: depth, start, size, buttons
    // (these in the order the box shows them).
    QList<QWidget*> order;
    for (QRadioButton* option : optBPP_) order.append(option);
    order << chkFromSource_ << chkDiffuse_;
    for (QRadioButton* option : optSize_) order.append(option);
    order << ucWidth_ << ucHeight_ << buttons;
    mTabOrder::Chain(order);
    mTabOrder::TabStopOnChecked(depthGroup);
    mTabOrder::TabStopOnChecked(sizeGroup);
}

void fNewFormat::pvSizeChosen(int index, bool byHand) {
    const bool custom = index == SizeCustom;
    for (QWidget* w : {static_cast<QWidget*>(ucWidth_), static_cast<QWidget*>(ucHeight_),
                       static_cast<QWidget*>(lblWidth_), static_cast<QWidget*>(lblHeight_)})
        w->setEnabled(custom);
    // Only a user's choice of the custom size moves focus to the width box, ready for typing.
    if (custom && byHand) ucWidth_->setFocus(Qt::OtherFocusReason);
}

void fNewFormat::SetDialogMode(int) {
    for (QRadioButton* option : optSize_) option->setEnabled(true);
}

void fNewFormat::SetSourceFormat(int width, int height, bool current) {
    const bool any = width > 0 && height > 0;
    const QString size = any ? QStringLiteral("%1x%2").arg(width).arg(height) : QString();
    // e.g. 32, 32, true gives the current-format caption with 32x32; 48, 48, false the
    // largest-format caption with 48x48; a zero side gives the current-format caption with the
    // no-format text.
    chkFromSource_->setText(current || !any ? tr("从当前格式 (%1)").arg(any ? size : tr("无 ARGB 格式"))
                                            : tr("从最大的 ARGB 格式 (%1)").arg(size));
    chkFromSource_->setEnabled(any);
    // Checked whenever a source exists, which overrides whatever the user left last time.
    chkFromSource_->setChecked(any);
    chkDiffuse_->setEnabled(any);
}

bool fNewFormat::FromSource() const { return chkFromSource_->isEnabled() && chkFromSource_->isChecked(); }

// The diffusion box keeps its last check even while disabled, so it counts only together with
// FromSource.
bool fNewFormat::Diffuse() const { return FromSource() && chkDiffuse_->isChecked(); }

int fNewFormat::NewWidth() const {
    for (int i = 0; i < SizeCustom; ++i)
        if (optSize_[size_t(i)]->isChecked()) return Sides[i];
    // No preset checked means the custom option, so the up-down box gives the side.
    return ucWidth_->Value();
}

int fNewFormat::NewHeight() const {
    for (int i = 0; i < SizeCustom; ++i)
        if (optSize_[size_t(i)]->isChecked()) return Sides[i];
    return ucHeight_->Value();
}

int fNewFormat::NewBPP() const {
    for (int i = 0; i < 5; ++i)
        if (optBPP_[size_t(i)]->isChecked()) return Depths[i];
    // Falls back to 8 bits if no depth option is checked.
    return 8;
}
