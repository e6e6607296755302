/*
 * Builds a fixed-size modal about box: a 48-pixel program picture beside a column of labels for
 * the name, purpose, version and licence, with one OK button that accepts. The version and licence
 * labels are filled from the two static strings.
 */
#include "fAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/mToolPictures.h"

// Filled from a build-time macro, so the box shows whatever version the build defines.
const char* const fAbout::Version = TARNEK_VERSION;
const char* const fAbout::Licence = "MIT License";

fAbout::fAbout(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("关于 TARNEK"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(mToolPictures::ProgramPicture(48)));
    picture->setAlignment(Qt::AlignTop);

    lblProgram_ = new QLabel(QStringLiteral("TARNEK"), this);
    QFont bold = lblProgram_->font();
    bold.setBold(true);
    // Bold at one and a half times the label's size, e.g. a 9 point font becomes 13.5 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    lblProgram_->setFont(bold);
    auto* purpose = new QLabel(tr("Icon and cursor editor"), this);
    lblVersion_ = new QLabel(tr("Version %1").arg(QString::fromLatin1(Version)), this);
    lblLicence_ = new QLabel(tr("Released under the %1.").arg(QString::fromLatin1(Licence)), this);
    // Plain text only: nothing in the box can be clicked open.
    for (QLabel* label : {picture, lblProgram_, purpose, lblVersion_, lblLicence_}) {
        label->setTextFormat(Qt::PlainText);
        // Mouse selection lets the text be copied; no link or keyboard interaction flags are set.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    cmdOk_ = new QPushButton(tr("确定"), this);
    cmdOk_->setDefault(true);
    connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    for (QLabel* label : {lblProgram_, purpose, lblVersion_, lblLicence_}) text->addWidget(label);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized, so longer translated captions
    // widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
