/*
 * Builds a two-choice file-type dialog, with icon checked at first, whose OK and Cancel buttons
 * accept and reject; ResourceType reads the choice after it closes.
 */
#include "fNew.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/mTabOrder.h"

fNew::fNew(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("新建"));
    auto* frame = new QGroupBox(tr("文件类型"), this);
    optIcon_ = new QRadioButton(tr("Icon"), frame);
    optCursor_ = new QRadioButton(tr("Cursor"), frame);
    optIcon_->setChecked(true);
    // The two options form one exclusive group, so checking one unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(optIcon_);
    group->addButton(optCursor_);
    mTabOrder::TabStopOnChecked(group);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(optIcon_);
    options->addWidget(optCursor_);

    auto* buttons = new QDialogButtonBox(this);
    cmdOk_ = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    cmdCancel_ = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cmdOk_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // Fixed at its natural size, but at least 220 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(220, 0)));
}

// Only the icon option is tested: anything else, including neither checked, counts as a cursor
// (2).
int fNew::ResourceType() const { return optIcon_->isChecked() ? 1 : 2; }
