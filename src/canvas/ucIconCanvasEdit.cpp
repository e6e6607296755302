/*
 * Selection, clipboard and flip or rotate commands of the icon canvas. A selection is kept as two
 * frames: frame_ is where it is now and origin_ is where it was lifted from, while backupXOR_ and
 * backupAND_ hold the pixels the commands copy, flip and turn. Each command changes that state and
 * repaints through pvPaint. It emits IconChange when the format's pixels changed and
 * SelectionChange when the selection did. A private clipboard (clipXOR_, clipAND_) is preferred
 * over the system one, with ownCopy_ marking a copy this canvas has just put out.
 */
#include "canvas/ucIconCanvas.h"

#include "canvas/tools/cToolContext.h"
#include "canvas/tools/mToolHelpers.h"
#include "image/cIcon.h"

using mToolHelpers::FrameOf;

// --- Selection ---

void ucIconCanvas::GetSelectionInfo(int& x, int& y, int& w, int& h) const {
    // With no selection, all four values are zero.
    if (frame_.IsEmpty()) {
        x = y = w = h = 0;
        return;
    }
    x = frame_.x1();
    y = frame_.y1();
    // The width is x2 - x1: a frame from 3 to 10 gives w = 7, so x2 is one past the last column.
    w = frame_.x2() - frame_.x1();
    h = frame_.y2() - frame_.y1();
}

void ucIconCanvas::SelectAll() {
    if (!pvReady()) return;
    SetTool(ToolSelection);
    pic_->setCursor(CursorByName("CURSOR_MOVE"));
    const int w = icon_->Width(index_), h = icon_->Height(index_);
    // The frame covers the whole format, and origin_ is cloned from it, so the selection starts
    // where it was taken.
    frame_.Init(0, 0, w, h);
    frame_.SetCoords(0, 0, w, h, false);
    frame_.CloneTo(origin_);
    // The backup is taken only once the frame covers the whole format.
    pvTakeBackup();
    pvPaint(false);
    emit SelectionChange();
}

void ucIconCanvas::ClearSelection() {
    // Only a floating selection can be cleared.
    if (!pvReady() || !pvSelectionFloats()) return;
    // The area under frame_, where the selection now is, gets cleared; Cut clears origin_ instead.
    mSelection::ClearArea(FrameOf(frame_), pvXOR(), pvAND());
    Initialize();
    pic_->setCursor(CursorByName("CURSOR_FRAMESELECTION"));
    pvPaint(false);
    emit IconChange();
    emit SelectionChange();
}

void ucIconCanvas::MergeSelection() {
    if (!pvReady()) return;
    // A floating selection or the text box goes into the format.
    cToolContext context(*this);
    // Merge returns false when there is nothing to merge, and then there is no repaint and no
    // IconChange.
    if (!pvTool().Merge(context)) return;
    pvPaint(false);
    emit IconChange();
}

// --- Clipboard ---

mSelection::PasteOptions ucIconCanvas::pvOptions() const {
    // The options are read from the engine's settings at each call, so every copy or paste uses
    // the settings current at that moment.
    mSelection::PasteOptions o;
    o.Alpha = engine_.Get().Alpha;
    o.Antialias = engine_.Get().Antialias;
    o.Import32bppOpaque = engine_.Get().Import32bppOpaque;
    o.MaskImport = engine_.Get().MaskImport;
    o.MaskExport = engine_.Get().MaskExport;
    o.ColorLngB = engine_.Get().ColorLngB;
    o.ColorIdxB = engine_.Get().ColorIdxB;
    return o;
}

void ucIconCanvas::Copy() {
    if (!pvReady()) return;
    // The copy comes from the backup pixels, not from the live format.
    backupXOR_.CloneTo(clipXOR_);
    backupAND_.CloneTo(clipAND_);
    // The flag is set before the system clipboard is written, so that the next
    // DestroyPrivateClipboard call keeps this private copy.
    ownCopy_ = true;
    // Without a bitmap going out no notice comes back to absorb the flag.
    if (!mSelection::CopySelectionToClipboard(backupXOR_, backupAND_, pvOptions())) ownCopy_ = false;
}

void ucIconCanvas::Cut() {
    if (!pvReady() || !pvSelectionFloats()) return;
    // Cut copies first and then clears origin_, the area the pixels were lifted from.
    Copy();
    mSelection::ClearArea(FrameOf(origin_), pvXOR(), pvAND());
    Initialize();
    pic_->setCursor(CursorByName("CURSOR_FRAMESELECTION"));
    pvPaint(false);
    emit IconChange();
    emit SelectionChange();
}

void ucIconCanvas::DestroyPrivateClipboard() {
    // The first call after an own copy only clears the flag and keeps clipXOR_ and clipAND_; a
    // later call destroys them.
    if (ownCopy_) {
        ownCopy_ = false;
        return;
    }
    clipXOR_.Destroy();
    clipAND_.Destroy();
}

void ucIconCanvas::Paste() {
    if (!pvReady()) return;
    // A private copy wins over whatever the system clipboard holds.
    if (!clipXOR_.hDIB() && !cDIB::ClipboardHasPicture()) return;
    const int w = icon_->Width(index_), h = icon_->Height(index_), bpp = icon_->BPP(index_);
    std::vector<uint8_t> palette;
    pvXOR().GetPalette(palette);
    // With no selection, target starts as a default Frame; after the paste it is used to place
    // frame_.
    mSelection::Frame target = frame_.IsEmpty() ? mSelection::Frame{} : FrameOf(frame_);
    cDIB selXOR, selAND;
    const bool ok = clipXOR_.hDIB()
                        ? mSelection::PastePrivate(selXOR, selAND, clipXOR_, clipAND_, target, w, h, bpp,
                                                   palette, pvOptions())
                        : mSelection::PasteSystem(selXOR, selAND, target, w, h, bpp, palette, pvOptions());
    // On failure the backup, the tool and the frame stay as they were.
    if (!ok) return;
    backupXOR_ = std::move(selXOR);
    backupAND_ = std::move(selAND);
    SetTool(ToolSelection);
    pic_->setCursor(CursorByName("CURSOR_MOVE"));
    frame_.SetCoords(target.x1, target.y1, target.x2, target.y2, false);
    if (origin_.x1() == frame_.x1() && origin_.y1() == frame_.y1() && origin_.x2() == frame_.x2() &&
        origin_.y2() == frame_.y2())
        origin_.Clear();
    pvPaint(false);
    emit SelectionChange();
}

// --- Flips and rotations ---

void ucIconCanvas::FlipHorizontaly() { pvFlip(mFormatEffect::Turn::FlipHorizontal); }
void ucIconCanvas::FlipVerticaly() { pvFlip(mFormatEffect::Turn::FlipVertical); }

// With a floating selection only the lifted pixels turn; otherwise the whole format does.
void ucIconCanvas::pvFlip(mFormatEffect::Turn turn) {
    if (!pvReady()) return;
    // Without a floating selection the whole format turns, the backup is retaken from it and
    // IconChange is emitted. A floating flip only repaints, with no signal.
    if (!pvSelectionFloats()) {
        mFormatEffect::TurnFormat(*icon_, index_, turn);
        pvTakeBackup();
        pvPaint(false);
        emit IconChange();
        return;
    }
    const auto flip = turn == mFormatEffect::Turn::FlipHorizontal ? mSelection::FlipImageHorizontally
                                                                   : mSelection::FlipImageVertically;
    flip(backupXOR_);
    // At 32 bits the mask is left unflipped, unlike in pvRotate, which turns both images.
    if (!pvIs32()) flip(backupAND_);
    pvPaint(false);
}

bool ucIconCanvas::RotateLeft() { return pvRotate(true); }
bool ucIconCanvas::RotateRight() { return pvRotate(false); }

// Returns false only when the canvas is not ready or TurnFormat fails.
bool ucIconCanvas::pvRotate(bool left) {
    if (!pvReady()) return false;
    auto turn = [left](cDIB& dib) {
        if (left)
            mSelection::RotateImageLeft(dib);
        else
            mSelection::RotateImageRight(dib);
    };
    if (!pvSelectionFloats()) {
        // A turned format swaps its width and height, so composite_, origin_ and frame_ are
        // rebuilt at the new size and pvLayout lays the view out again.
        if (!mFormatEffect::TurnFormat(*icon_, index_,
                                       left ? mFormatEffect::Turn::RotateLeft : mFormatEffect::Turn::RotateRight))
            return false;
        pvTakeBackup();
        composite_.Create(icon_->Width(index_), icon_->Height(index_), 32);
        origin_.Init(0, 0, icon_->Width(index_), icon_->Height(index_));
        frame_.Init(0, 0, icon_->Width(index_), icon_->Height(index_));
        pvLayout();
        emit IconChange();
        return true;
    }
    const int oldW = backupXOR_.Width(), oldH = backupXOR_.Height();
    // The mask turns at 32 bits too, so that the pair keeps one size.
    turn(backupXOR_);
    turn(backupAND_);
    int x1 = frame_.x1(), y1 = frame_.y1();
    // A quarter turn swaps the sides, so the new width is the old height. If the frame ends left
    // of or above the image, it is shifted until it ends at 1. Example: x1 = -12 and oldH = 10
    // give x2 = -2; x1 becomes -9 and x2 becomes 1, so column 0 stays covered.
    int x2 = x1 + oldH, y2 = y1 + oldW;
    if (x2 <= 0) {
        x1 += 1 - x2;
        x2 = 1;
    }
    if (y2 <= 0) {
        y1 += 1 - y2;
        y2 = 1;
    }
    frame_.SetCoords(x1, y1, x2, y2, false);
    pvPaint(false);
    return true;
}
