/*
 * Builds the frame strip from a list widget of thumbnails, a row of command buttons beside a rate
 * spin box, and a sequence line edit below. It turns their Qt signals into the strip's own
 * FrameClicked, CommandClicked, RateEdited and SequenceEdited. SetFrames and SetRate block signals
 * while they write, and SetSequence clears the modified flag, so values the window pushes in are
 * not reported back as edits. Command buttons are kept in buttons_ by identifier so that Command
 * can find them later.
 */
#include "ucFrameStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/mFrames.h"

ucFrameStrip::ucFrameStrip(QWidget* parent) : QWidget(parent) {
    // The thumbnails above, the commands and the values in one row below.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    frames_ = new QListWidget(this);
    frames_->setViewMode(QListView::IconMode);
    frames_->setFlow(QListView::LeftToRight);
    frames_->setWrapping(false);
    frames_->setMovement(QListView::Static);
    frames_->setIconSize(QSize(ThumbSide, ThumbSide));
    frames_->setSpacing(2);
    frames_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frames_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(frames_, 1);

    // The commands and the rate in one row, the sequence in a row of its own below: it is the
    // long one, and keeps room to type in even at the window's smallest size.
    auto* row = new QHBoxLayout();
    row->setSpacing(3);
    commands_ = new QWidget(this);
    auto* buttons = new QHBoxLayout(commands_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    row->addWidget(commands_);
    row->addStretch(1);
    row->addWidget(new QLabel(tr("Rate"), this));
    rate_ = new QSpinBox(this);
    rate_->setRange(int(mFrames::MinJiffies), int(mFrames::MaxJiffies));
    rate_->setSuffix(tr("/60 s"));
    rate_->setToolTip(tr("How long the current frame shows, in jiffies of 1/60 s"));
    row->addWidget(rate_);
    outer->addLayout(row);
    auto* sequenceRow = new QHBoxLayout();
    sequenceRow->setSpacing(3);
    sequenceRow->addWidget(new QLabel(tr("Sequence"), this));
    sequence_ = new QLineEdit(this);
    sequence_->setToolTip(tr("The steps in playing order: frame numbers, each with @rate when it has its own"));
    // Room for a dozen steps or so whatever the strip's width.
    sequence_->setMinimumWidth(sequence_->fontMetrics().horizontalAdvance(QStringLiteral("1 2 3 4@20 5 6 7")));
    sequenceRow->addWidget(sequence_, 1);
    outer->addLayout(sequenceRow);

    // Any change of the current row is passed on, whether by mouse or by keyboard. A row of -1
    // means no current item and is not reported.
    connect(frames_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit FrameClicked(row);
    });
    // Only editingFinished is listened to, so the rate is reported on Enter or when the box loses
    // focus, not at each arrow step. Focus loss with no change can repeat the same value.
    connect(rate_, &QSpinBox::editingFinished, this, [this] { emit RateEdited(rate_->value()); });
    connect(sequence_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves an untouched box. The modified flag is set
        // only by typing and is cleared here and in SetSequence, so an untouched text is not
        // reported.
        if (sequence_->isModified()) {
            sequence_->setModified(false);
            emit SequenceEdited(sequence_->text());
        }
    });
}

void ucFrameStrip::SetFrames(const std::vector<QImage>& pictures, int current) {
    // Blocks currentRowChanged while the items are rebuilt and the current row is set, so the
    // window's own update does not come back as FrameClicked.
    QSignalBlocker block(frames_);
    // Items are recreated only when the count differs. With the same count, the existing items are
    // only given new icons and captions.
    if (frames_->count() != int(pictures.size())) {
        frames_->clear();
        for (size_t i = 0; i < pictures.size(); ++i) frames_->addItem(new QListWidgetItem());
    }
    for (int i = 0; i < frames_->count(); ++i) {
        QListWidgetItem* item = frames_->item(i);
        item->setIcon(QIcon(QPixmap::fromImage(pictures[size_t(i)])));
        // Captions are 1-based: the first frame reads 1.
        item->setText(QString::number(i + 1));
    }
    // An out-of-range current, such as -1, leaves no row current. item() then returns null, so
    // nothing is scrolled.
    frames_->setCurrentRow(current);
    if (QListWidgetItem* item = frames_->item(current)) frames_->scrollToItem(item);
}

void ucFrameStrip::SetFramePicture(int index, const QImage& picture) {
    // An index out of range finds no item and changes nothing.
    if (QListWidgetItem* item = frames_->item(index)) item->setIcon(QIcon(QPixmap::fromImage(picture)));
}

int ucFrameStrip::FrameCount() const { return frames_->count(); }
int ucFrameStrip::CurrentFrame() const { return frames_->currentRow(); }

// Buttons go into the layout in call order, so the order of AddCommand calls is their order on
// screen. The same id may be added twice; Command then returns the first.
QToolButton* ucFrameStrip::AddCommand(int id, const QString& caption, const QString& tip) {
    auto* button = new QToolButton(commands_);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    commands_->layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, id] { emit CommandClicked(id); });
    buttons_.push_back({id, button});
    return button;
}

QToolButton* ucFrameStrip::Command(int id) const {
    for (const auto& [key, button] : buttons_)
        if (key == id) return button;
    return nullptr;
}

void ucFrameStrip::SetRate(int jiffies) {
    // Blocked so that a value set by the window raises no signal. The spin box clamps the value to
    // MinJiffies..MaxJiffies.
    QSignalBlocker block(rate_);
    rate_->setValue(jiffies);
}

int ucFrameStrip::Rate() const { return rate_->value(); }

void ucFrameStrip::SetSequence(const QString& text) {
    sequence_->setText(text);
    // Keeps a pushed text from being reported as SequenceEdited at the next editingFinished.
    sequence_->setModified(false);
}

QString ucFrameStrip::Sequence() const { return sequence_->text(); }
