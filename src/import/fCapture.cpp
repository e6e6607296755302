/*
 * A small dialog that copies a piece of the screen to the clipboard as a 32-bit bitmap. Its
 * options fix the area's size: one of four squares, a custom width and height, or a dragged
 * rectangle. Capture minimises the owner and grabs the screen into a full-screen overlay, which
 * takes the mouse and keyboard while inverted markers follow the pointer. A left-button release
 * ends the capture: the area is cut from the grabbed image, the overlay closes, a message reports
 * the result and the owner comes back. capturing_ and done_ keep every handler from acting outside
 * a capture or after it has ended.
 */
#include "fCapture.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "controls/mTabOrder.h"
#include "controls/ucUpDownBox.h"
#include "image/cDIB.h"
#include "import/ucCaptureOverlay.h"

namespace {

// Time for the window manager to take the minimised owner off the screen before the
// screen is read.
constexpr int kSettleMs = 300;

QRect ScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the rectangle is 1 x 1 at the origin.
    return screen ? screen->geometry() : QRect(0, 0, 1, 1);
}

}  // namespace

// The dialog gets no parent widget; showEvent ties it to the owner's window instead.
fCapture::fCapture(QWidget* owner) : QDialog(nullptr), owner_(owner) {
    setWindowTitle(tr("屏幕捕获"));
    setFixedSize(252, 214);

    fraOptions_ = new QGroupBox(tr("捕获区域"), this);
    fraOptions_->setGeometry(8, 6, 236, 166);
    areaGroup_ = new QButtonGroup(this);
    areaGroup_->setExclusive(true);
    const char* captions[] = {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", QT_TR_NOOP("拖拽自定义"), QT_TR_NOOP("自定义")};
    for (int i = 0; i < 6; ++i) {
        optArea_[size_t(i)] = new QRadioButton(tr(captions[i]), fraOptions_);
        optArea_[size_t(i)]->setGeometry(12, 20 + 23 * i, 110, 20);
        // The button id is the option index that pvAreaClick switches on.
        areaGroup_->addButton(optArea_[size_t(i)], i);
        // Toggled, not clicked: an option checked through the accessibility action is never clicked.
        connect(optArea_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) pvAreaClick(i);
        });
    }

    // Custom size: whole screen at most; in pixels.
    const QSize screen = ScreenRect().size();
    lblWidth_ = new QLabel(tr("宽度"), fraOptions_);
    lblWidth_->setGeometry(128, 113, 36, 20);
    ucWidth_ = new ucUpDownBox(fraOptions_);
    ucWidth_->setGeometry(164, 113, 62, 21);
    lblHeight_ = new QLabel(tr("高度"), fraOptions_);
    lblHeight_->setGeometry(128, 136, 36, 20);
    ucHeight_ = new ucUpDownBox(fraOptions_);
    ucHeight_->setGeometry(164, 136, 62, 21);
    // The labels name the boxes (else they would be named after their group).
    lblWidth_->setBuddy(ucWidth_);
    lblHeight_->setBuddy(ucHeight_);
    // Each label ends at its box and is as wide as its caption in the language shown.
    for (QLabel* label : {lblWidth_, lblHeight_}) {
        // Each label's right edge stays at x = 164, where the boxes begin: a caption 50 pixels
        // wide gives a 52-pixel label starting at 112.
        const int w = std::max(36, label->sizeHint().width() + 2);
        label->setGeometry(164 - w, label->y(), w, label->height());
    }
    for (auto [box, max] : {std::pair{ucWidth_, screen.width()}, std::pair{ucHeight_, screen.height()}}) {
        box->SetMin(1);
        // Each box runs from 1 to the screen's side and starts at 64; both stay disabled until the
        // custom option is chosen.
        box->SetMax(std::max(1, max));
        box->SetValue(64);
    }
    for (QWidget* w : {static_cast<QWidget*>(lblWidth_), static_cast<QWidget*>(ucWidth_),
                       static_cast<QWidget*>(lblHeight_), static_cast<QWidget*>(ucHeight_)})
        w->setEnabled(false);
    connect(ucWidth_, &ucUpDownBox::Change, this, [this] { width_ = ucWidth_->Value(); });
    connect(ucHeight_, &ucUpDownBox::Change, this, [this] { height_ = ucHeight_->Value(); });

    cmdCapture_ = new QPushButton(tr("捕获!"), this);
    cmdCapture_->setGeometry(8, 180, 114, 26);
    cmdCapture_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("取消"), this);
    cmdCancel_->setGeometry(130, 180, 114, 26);
    connect(cmdCapture_, &QPushButton::clicked, this, &fCapture::pvCaptureClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &fCapture::pvCancel);

    overlay_ = new ucCaptureOverlay(this);
    connect(overlay_, &ucCaptureOverlay::MouseDown, this, &fCapture::pvMouseDown);
    connect(overlay_, &ucCaptureOverlay::MouseUp, this, &fCapture::pvMouseUp);
    connect(overlay_, &ucCaptureOverlay::DblClick, this, [this](QPoint) { pvDblClick(); });
    connect(overlay_, &ucCaptureOverlay::PointerMove, this, &fCapture::pvTrackPointer);
    connect(overlay_, &ucCaptureOverlay::Cancel, this, &fCapture::pvCancelCapture);
    mTabOrder::TabStopOnChecked(areaGroup_);
}

fCapture::~fCapture() {
    // The grabs are released so they do not outlive the dialog when it goes away during a capture.
    if (overlay_) {
        overlay_->releaseMouse();
        overlay_->releaseKeyboard();
    }
}

void fCapture::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Stay above the owner like an owned window, without being its child.
    if (owner_ && windowHandle() && owner_->window()->windowHandle())
        windowHandle()->setTransientParent(owner_->window()->windowHandle());
}

void fCapture::pvAreaClick(int index) {
    dragMode_ = false;
    switch (index) {
        // Options 0 to 3 set square sizes, option 4 switches to dragging with the size taken at
        // release, and option 5 takes the boxes' values.
        case 0: width_ = height_ = 16; break;
        case 1: width_ = height_ = 24; break;
        case 2: width_ = height_ = 32; break;
        case 3: width_ = height_ = 48; break;
        case 4: dragMode_ = true; break;
        case 5:
            width_ = ucWidth_->Value();
            height_ = ucHeight_->Value();
            break;
        default: break;
    }
    const bool custom = index == 5;
    for (QWidget* w : {static_cast<QWidget*>(lblWidth_), static_cast<QWidget*>(ucWidth_),
                       static_cast<QWidget*>(lblHeight_), static_cast<QWidget*>(ucHeight_)})
        w->setEnabled(custom);
    if (custom) ucWidth_->setFocus();
}

QImage fCapture::pvGrabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return QImage();
    // grabWindow(0) reads the whole primary screen; with no screen the result is a null image.
    return screen->grabWindow(0).toImage();
}

void fCapture::pvCaptureClick() {
    // Stops a second click from starting another capture while the nested event loop below runs.
    if (capturing_) return;
    capturing_ = true;
    // The owner leaves the screen before the screen is read.
    if (owner_ && owner_->isVisible() && !owner_->isMinimized()) {
        owner_->showMinimized();
        // The local loop runs for kSettleMs so the owner is gone before the grab. When the owner
        // is already off the screen, pending events are processed once instead.
        QEventLoop settle;
        QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
        settle.exec();
    } else {
        QCoreApplication::processEvents();
    }
    if (!capturing_) return;  // cancelled while the owner was leaving the screen
    const QRect screenRect = ScreenRect();
    // grab_, when set, supplies the screen image in place of a real grab.
    overlay_->SetScreen(grab_ ? grab_() : pvGrabScreen());
    overlay_->setGeometry(screenRect);
    overlay_->show();
    overlay_->raise();
    overlay_->activateWindow();
    overlay_->grabMouse();
    overlay_->grabKeyboard();  // Esc reaches the overlay wherever the focus was

    // Positions are in overlay coordinates, relative to the screen's top-left corner, and all
    // three start at the pointer.
    a_ = c_ = p_ = QCursor::pos() - screenRect.topLeft();
    pressSeen_ = false;
    anchorFixed_ = false;
    done_ = false;
    // The start counts as the first press, so that the user's own press fixes the anchor.
    pvMouseDown(1, a_);

    // Only one marker is drawn at the start: a cross in drag mode, otherwise the fixed-size
    // outline with its corner at the pointer.
    if (dragMode_) pvDrawCross(p_.x(), p_.y());
    else pvDrawOutline(p_, p_ + QPoint(width_, height_));
}

void fCapture::pvTrackPointer(QPoint pos) {
    if (!capturing_ || done_) return;
    c_ = pos;
    // Each marker is drawn again at its old place to erase it and once at the new place, so the
    // overlay holds exactly one set. A move to the same point changes nothing.
    if (c_ == p_) return;
    if (dragMode_) {
        pvDrawCross(p_.x(), p_.y());
        pvDrawCross(c_.x(), c_.y());
        // The rectangle from a_ follows the pointer only after anchorFixed_ is set.
        if (anchorFixed_) {
            pvDrawOutline(a_, p_);
            pvDrawOutline(a_, c_);
        }
    } else {
        pvDrawOutline(p_, p_ + QPoint(width_, height_));
        pvDrawOutline(c_, c_ + QPoint(width_, height_));
    }
    p_ = c_;
}

void fCapture::pvDrawCross(int x, int y) {
    // The cross reaches 5 pixels left and up of the point and 6 right and down.
    overlay_->InvertLine(x - 5, y, x + 6, y);
    overlay_->InvertLine(x, y - 5, x, y + 6);
}

void fCapture::pvDrawOutline(QPoint from, QPoint to) {
    overlay_->InvertRectangle(from.x(), from.y(), to.x(), to.y());
}

void fCapture::pvMouseDown(int button, QPoint pos) {
    // Before fixing, each press moves a_ to where it happened, and the first left press after the
    // synthetic one from pvCaptureClick fixes it. Later presses change nothing.
    if (anchorFixed_) return;
    // Markers follow the pointer to the press first, so the anchor's outline starts empty.
    pvTrackPointer(pos);
    a_ = pos;
    if (button == 1 && capturing_) {
        if (pressSeen_) anchorFixed_ = true;
        pressSeen_ = true;
    }
}

// A double click fixes a_ where the last press put it.
void fCapture::pvDblClick() { anchorFixed_ = true; }

void fCapture::pvMouseUp(int button, QPoint pos) {
    // Only a left release ends a capture, and only once per capture.
    if (button != 1 || !capturing_ || !pressSeen_ || done_) return;
    pvTrackPointer(pos);
    if (dragMode_) {
        // The markers are erased before the area is copied, so the copied pixels hold the screen
        // without them.
        pvDrawCross(c_.x(), c_.y());
        // The anchor's outline is on the screen only once the anchor is fixed.
        if (anchorFixed_) pvDrawOutline(a_, c_);
    } else {
        pvDrawOutline(c_, c_ + QPoint(width_, height_));
    }
    done_ = true;
    pvFinish();
}

bool fCapture::pvGrabArea() {
    if (dragMode_) {
        // Both corner pixels are included: a_ at (10, 20) and c_ at (5, 30) give a 6 x 11 area at
        // (5, 20).
        const QPoint low(std::min(a_.x(), c_.x()), std::min(a_.y(), c_.y()));
        width_ = std::abs(a_.x() - c_.x()) + 1;
        height_ = std::abs(a_.y() - c_.y()) + 1;
        a_ = low;
    } else {
        // The outline followed the pointer to the release, away from the last press: take
        // the area the user saw outlined.
        a_ = c_;
    }
    // The pixels come from the overlay's grabbed image, not the live screen. A failure to create
    // the bitmap, copy into it or reach the clipboard gives false.
    if (width_ <= 0 || height_ <= 0) return false;
    cDIB area;
    if (!area.Create(width_, height_, 32)) return false;
    if (!area.LoadBlt(overlay_->Screen(), a_.x(), a_.y())) return false;
    return area.CopyToClipboard();
}

void fCapture::pvCloseOverlay() {
    if (!overlay_->isVisible()) return;  // cancelled before it was shown
    overlay_->releaseMouse();
    overlay_->releaseKeyboard();
    overlay_->hide();
    // The real pointer is moved to c_ on the screen, where the user last saw it on the overlay.
    QCursor::setPos(ScreenRect().topLeft() + c_);
}

void fCapture::pvRestoreOwner() {
    // Cleared first, so handlers ignore any event that still arrives.
    capturing_ = false;
    if (owner_) {
        owner_->setEnabled(true);
        owner_->showNormal();
    }
    hide();
}

void fCapture::pvCancelCapture() {
    // done_ keeps a repeated cancel, or a cancel after the release, from inverting the markers
    // again, which would redraw them.
    if (!capturing_ || done_) return;
    done_ = true;
    // The markers are erased so that the overlay holds the plain screen again.
    if (overlay_->isVisible()) {
        if (dragMode_) {
            pvDrawCross(p_.x(), p_.y());
            if (anchorFixed_) pvDrawOutline(a_, p_);
        } else {
            pvDrawOutline(p_, p_ + QPoint(width_, height_));
        }
    }
    pvCloseOverlay();
    pvRestoreOwner();
}

void fCapture::pvFinish() {
    // The area is cut before the overlay closes. The message appears only after the overlay has
    // closed and given back the mouse and keyboard.
    const bool ok = pvGrabArea();
    pvCloseOverlay();
    if (ok) {
        pvMessage(tr("Bitmap (%1x%2 pixels) successfully captured to Clipboard.")
                      .arg(width_)
                      .arg(height_),
                  QMessageBox::Information);
    } else {
        pvMessage(tr("Unexpexted error capturing area to Clipboard."),
                  QMessageBox::Warning);
    }
    pvRestoreOwner();
}

void fCapture::pvMessage(const QString& text, QMessageBox::Icon icon) {
    // message_, when set, receives the text instead of a modal message box.
    if (message_) {
        message_(text, icon);
        return;
    }
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void fCapture::pvCancel() {
    // During a capture, Cancel ends it as Esc on the overlay does; otherwise the owner is
    // re-enabled and the dialog hidden.
    if (capturing_) {
        pvCancelCapture();
        return;
    }
    if (owner_) owner_->setEnabled(true);
    hide();
}

// Esc and other rejections go through pvCancel instead of QDialog's own reject, so the dialog is
// hidden the same way.
void fCapture::reject() { pvCancel(); }

void fCapture::closeEvent(QCloseEvent* event) {
    // A close request during a capture is ignored; the capture ends through the overlay instead.
    if (capturing_) {
        event->ignore();
        return;
    }
    pvCancel();
    event->accept();
}
