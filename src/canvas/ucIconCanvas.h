#pragma once
// The editing surface: the current format enlarged by a whole-number zoom over the screen
// colour (or a checkerboard), with grid, frame and edge, scrolled in a view with scroll bars;
// the mouse handed to the current tool object (canvas/tools); zoom and pan; the floating
// selection, the private clipboard, flips and rotations.
#include <array>
#include <memory>
#include <vector>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "canvas/cRect.h"
#include "canvas/mCanvasView.h"
#include "canvas/tools/cTool.h"
#include "engine/PointF.h"
#include "engine/cIconCanvasEx.h"
#include "effects/mFormatEffect.h"
#include "engine/mSelection.h"
#include "image/cDIB.h"

class cIcon;
class QMouseEvent;
class QScrollBar;
class QWheelEvent;

class ucIconCanvas : public QWidget {
    Q_OBJECT
public:
    enum Tools { ToolSelection = 1, ToolPencil, ToolLine, ToolBrush, ToolEraser, ToolShape,
                 ToolFloodFill, ToolText, ToolColorSelector, ToolHotSpot };

    explicit ucIconCanvas(QWidget* parent = nullptr);
    ~ucIconCanvas() override;

    void SetIconSource(cIcon* icon);
    void SetIconImageIndex(int index);
    int IconImageIndex() const { return index_; }
    void Initialize();
    void Refresh(bool drawToolPointer = false);
    // The 1:1 composite onto an image at (x, y), for the actual-size preview.
    void PaintCanvas(QImage& target, int x, int y) const;
    void GetMouseInfo(int& xDown, int& yDown, int& xCur, int& yCur) const;
    void GetPixelInfo(int x, int y, int& bpp, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a,
                      uint8_t& index, bool& isScreen) const;
    bool IsPaletteBlackEntryAvailable(uint8_t index) const;

    void GetSelectionInfo(int& x, int& y, int& w, int& h) const;
    void SelectAll();
    void ClearSelection();
    void MergeSelection();

    void Cut();
    void Copy();
    void DestroyPrivateClipboard();
    void Paste();
    bool IsPrivateClipboardAvailable() const { return clipXOR_.hDIB(); }
    void FlipHorizontaly();
    void FlipVerticaly();
    // False when a whole non-square format cannot turn because its new size exists already.
    bool RotateLeft();
    bool RotateRight();

    int Tool() const { return tool_; }
    void SetTool(int tool);
    // The object of the current tool, for its traits.
    const cTool& CurrentTool() const;
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool show) { showGrid_ = show; }
    cIconCanvasEx& CanvasEx() { return engine_; }
    // The selection pair while a selection floats (selection tool, frame not empty), else null.
    cDIB* oFrameSelectionXOR();
    cDIB* oFrameSelectionAND();

    // Zoom and pan. The fitted zoom follows the control's size; a zoom the user chose stays
    // until Ctrl+0 (FitZoom) or a format of another size.
    int Zoom() const { return zoom_; }
    bool IsZoomFitted() const { return fitted_; }
    // To zoom (clamped to 1..64) keeping the image point under anchor (view coordinates).
    void SetZoom(int zoom, QPoint anchor);
    void SetZoom(int zoom);  // about the middle of the view
    void ZoomIn();
    void ZoomOut();
    void FitZoom();
    QPoint Scroll() const { return layout_.scroll; }
    void SetScroll(QPoint scroll);
    const mCanvasView::Layout& ViewLayout() const { return layout_; }
    // The visible area, in which the surface moves.
    QWidget* View() const { return view_; }
    QScrollBar* HorizontalBar() const { return hbar_; }
    QScrollBar* VerticalBar() const { return vbar_; }
    // Transparent pixels as a checkerboard instead of the screen colour; repaints.
    bool Checkerboard() const { return checkerboard_; }
    void SetCheckerboard(bool on);
    // A selection (pasted or lifted) floats over the format.
    bool SelectionFloats() const { return pvReady() && pvSelectionFloats(); }

    // Read-outs for the window and the tests.
    QWidget* Surface() const { return pic_; }
    // The whole enlarged picture as the last repaint left it (built on demand).
    QImage CanvasImage() const;
    // Renders the canvas pixels of area (surface coordinates) into out, stride in pixels.
    // Pixels of the area outside the picture get the background colour.
    void RenderCanvasArea(QRgb* out, qsizetype stride, const QRect& area) const;
    const cDIB& Composite() const { return composite_; }
    const cRect& CurrentFrame() const { return frame_; }
    const cRect& OriginFrame() const { return origin_; }
    // Canvas-pixel geometry of a picture position.
    QPoint ImageToCanvas(int x, int y) const { return mCanvasView::ImageToSurface(x, y, zoom_); }

    // Cursor pictures with their hot spots, by resource name.
    static QCursor CursorByName(const char* name);

    // The keyboard pointer (ucIconCanvasKeys.cpp): the image pixel the arrow keys moved to, and
    // whether it is the pointer now (the keys moved it last, the canvas has the focus).
    QPoint KeyboardPointer() const { return keyPointer_; }
    bool KeyboardPointerShown() const { return keyMode_ && hasFocus(); }

signals:
    void MouseDown(int button, int shift, int x, int y, bool inSelection);
    void MouseMove(int button, int shift, int x, int y, bool inSelection);
    void MouseUp(int button, int shift, int x, int y, bool inSelection);
    void MouseOut();
    void IconChange();
    void CanvasChange();
    void SelectionChange();
    void ZoomChange();
    // A tool's key pressed while the canvas has the focus.
    void ToolKey(int tool);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class cToolContext;

    bool pvReady() const;
    bool pvIs32() const;
    cDIB& pvXOR();
    cDIB& pvAND();
    void pvLayout();
    // The layout applied to the view, the surface and the bars; the picture repainted only
    // when the zoom changed or repaint asks.
    void pvPlace(bool repaint);
    bool pvViewEvent(QObject* watched, QEvent* event);
    void pvWheel(QWheelEvent* e, QPoint viewPos);
    void pvFollowDrag(QPoint surface, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void pvEdgeScroll();
    bool pvPanKey(QEvent* event);
    void pvRestoreCursor();
    void pvFillBackground();
    uint32_t pvBackgroundAt(int x, int y) const;
    void pvDrawHotSpot(QRgb* out, qsizetype stride, const QRect& area) const;
    void pvPaint(bool drawToolPointer);
    void pvDrawComposite(bool drawToolPointer);
    void pvRender();
    void pvTakeBackup();
    void pvRestoreBackup();
    void pvEmptyFrames();
    cTool& pvTool() const;
    bool pvSelectionFloats() const;
    mSelection::PasteOptions pvOptions() const;
    bool pvRotate(bool left);
    void pvFlip(mFormatEffect::Turn turn);

    void pvMouseDown(QMouseEvent* e);
    void pvMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void pvMouseUp(QMouseEvent* e);
    void pvLeave();
    void pvTimer();
    PointF pvToImage(QPoint pos) const;
    QPoint pvConfine(QPoint pos) const;
    bool pvInSelection() const;
    // The keyboard pointer: moved (and the view scrolled to it), Space down or up there, its frame.
    void pvKeyPointerTo(QPoint pixel);
    void pvKeyButton(bool down);
    bool pvMouseEndsKeys(QEvent* event);
    void pvNoteTab(QEvent* event);
    void pvDrawKeyPointer(QRgb* out, qsizetype stride, const QRect& area) const;

    cIcon* icon_ = nullptr;
    int index_ = 0;
    cIconCanvasEx engine_;
    int tool_ = ToolPencil;
    std::array<std::unique_ptr<cTool>, ToolHotSpot> tools_;
    std::unique_ptr<cTool> unknownTool_;
    bool showGrid_ = false;
    int zoom_ = 1;
    bool fitted_ = true;
    int chosenZoom_ = 1;
    QSize imageSize_;
    mCanvasView::Layout layout_;
    bool checkerboard_ = false;
    // Panning: the middle button or Space with the left button.
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPoint panStart_, panScroll_;
    int wheelRest_ = 0;  // wheel turns not yet a whole notch
    // A drag held beyond the view's edge scrolls towards the pointer, in view coordinates.
    QTimer edgeTimer_;
    QPoint dragView_;
    Qt::MouseButtons dragButtons_;
    Qt::KeyboardModifiers dragMods_;
    cDIB composite_;
    cDIB backupXOR_, backupAND_;
    cDIB clipXOR_, clipAND_;
    bool ownCopy_ = false;
    cRect origin_, frame_;
    PointF down_, current_, previous_{-1.0f, -1.0f};
    bool pressInside_ = false;
    bool hovering_ = false;
    bool confined_ = false;
    QPoint keyPointer_{0, 0};
    bool keyMode_ = false;  // the keys moved the pointer last
    bool keyHeld_ = false;  // Space is down as the left button
    // Tab is down: a focus that comes by Tab without it is Qt passing on the focus of a
    // control hidden by a click, which must not show the pointer.
    bool tabKey_ = false;
    QPointF lastMouse_{-1e9, -1e9};  // global, to know a real move from a repeated one

    QWidget* view_ = nullptr;
    QWidget* pic_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    bool gridShown_ = false;  // the grid as of the last repaint
    mutable std::vector<QRgb> line_;  // one enlarged image row, reused
    std::vector<QRgb> paintBuffer_;
    QTimer timer_;
};
