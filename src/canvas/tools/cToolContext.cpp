/*
 * Forwards each tool request to the canvas's private members, which it can reach because the
 * canvas declares cToolContext a friend. It holds only a reference, so it must not outlive the
 * canvas. The bitmaps, frames and flags it returns are the canvas's own, so a change made through
 * them changes the canvas directly.
 */
#include "canvas/tools/cToolContext.h"

#include <cmath>

#include "canvas/ucIconCanvas.h"
#include "image/cIcon.h"

cIconCanvasEx& cToolContext::Engine() { return canvas_.engine_; }
// XOR and AND index the icon without a readiness check, so they rely on the caller having already
// checked pvReady, as the canvas's mouse and paint paths do.
cDIB& cToolContext::XOR() { return canvas_.pvXOR(); }
cDIB& cToolContext::AND() { return canvas_.pvAND(); }
bool cToolContext::Is32() const { return canvas_.pvIs32(); }
cDIB& cToolContext::BackupXOR() { return canvas_.backupXOR_; }
cDIB& cToolContext::BackupAND() { return canvas_.backupAND_; }
cDIB& cToolContext::Composite() { return canvas_.composite_; }
cRect& cToolContext::Frame() { return canvas_.frame_; }
cRect& cToolContext::Origin() { return canvas_.origin_; }
PointF cToolContext::Down() const { return canvas_.down_; }
PointF cToolContext::Current() const { return canvas_.current_; }
PointF cToolContext::Previous() const { return canvas_.previous_; }
void cToolContext::SetConfined(bool confined) { canvas_.confined_ = confined; }
uint32_t cToolContext::BackgroundAt(int x, int y) const { return canvas_.pvBackgroundAt(x, y); }
int cToolContext::HotSpotX() const { return canvas_.icon_->HotSpotX(canvas_.index_); }
int cToolContext::HotSpotY() const { return canvas_.icon_->HotSpotY(canvas_.index_); }

void cToolContext::Paint(bool toolPointer) { canvas_.pvPaint(toolPointer); }
void cToolContext::TakeBackup() { canvas_.pvTakeBackup(); }
void cToolContext::RestoreBackup() { canvas_.pvRestoreBackup(); }
void cToolContext::EmptyFrames() { canvas_.pvEmptyFrames(); }
// Scale 1.0 at (0, 0): the composite is made at the format's own size in Initialize, so the format
// fills it exactly.
void cToolContext::DrawIcon() {
    canvas_.icon_->DrawIconStretch(canvas_.index_, canvas_.composite_, 0, 0, 1.0f);
}
void cToolContext::SetCursor(const char* name) { canvas_.pic_->setCursor(ucIconCanvas::CursorByName(name)); }
bool cToolContext::InSelection() const { return canvas_.pvInSelection(); }
// The canvas's signals can be emitted from here because Qt signals are public member functions.
void cToolContext::SelectionChanged() { emit canvas_.SelectionChange(); }
void cToolContext::IconChanged() { emit canvas_.IconChange(); }
