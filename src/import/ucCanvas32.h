#pragma once
// The import preview: a 32-bit surface over a checkerboard, enlarged by a whole zoom and
// scrolled by dragging, or fitted into the control. Mouse positions are reported in
// picture pixels so that the dialog can pick colours.
#include <cstdint>

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "image/cDIB.h"
#include "import/cTile.h"

class ucCanvas32 : public QWidget {
    Q_OBJECT
public:
    enum WorkModes { WorkModeScroll = 0, WorkModeColorSelector = 1 };

    explicit ucCanvas32(QWidget* parent = nullptr);
    ~ucCanvas32() override;

    // Recomputes the layout and the back buffer; does not paint.
    void Resize();
    // Composes the frame now and shows it.
    void Repaint();

    cDIB& DIB() { return dib_; }
    const cDIB& DIB() const { return dib_; }
    int Zoom() const { return zoom_; }
    // Values below 1 are stored as 1.
    void SetZoom(int zoom);
    int WorkMode() const { return workMode_; }
    void SetWorkMode(int mode);
    bool FitMode() const { return fitMode_; }
    void SetFitMode(bool fit) { fitMode_ = fit; }
    const QCursor& UserIcon() const { return userIcon_; }
    bool HasUserIcon() const { return hasUserIcon_; }
    void SetUserIcon(const QCursor& cursor);
    // Colour value 0x00BBGGRR or system colour 0x80000000 | index; kept for the owner only.
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    int CanvasWidth() const { return width(); }
    int CanvasHeight() const { return height(); }
    QWidget* hWnd() { return this; }

    // Layout read-outs, for the dialog and the tests.
    QRect Destination() const { return QRect(dstX_, dstY_, dstW_, dstH_); }
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    int ScrollMaxX() const { return scrollMaxX_; }
    int ScrollMaxY() const { return scrollMaxY_; }
    const QImage& BackBuffer() const { return backBuffer_; }
    // Picture pixel under a client point, as the mouse events report it.
    QPoint PicturePoint(double x, double y) const;

    // The 16 x 16 checker tile: four 8 x 8 squares, silver at top left and bottom right.
    static QImage CheckerPicture();

signals:
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void Scroll();
    void SizeChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void pvCompose();
    void pvUpdatePointer();

    cDIB dib_;
    QImage backBuffer_;
    bool composed_ = false;  // the back buffer holds the current frame
    cTile checker_;
    int zoom_ = 1;
    int workMode_ = WorkModeScroll;
    bool fitMode_ = false;
    QCursor userIcon_;
    bool hasUserIcon_ = false;
    uint32_t backColor_ = 0x8000000Cu;  // application workspace

    int dstX_ = 0, dstY_ = 0, dstW_ = 0, dstH_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    int scrollMaxX_ = 0, scrollMaxY_ = 0;
    // Single precision, as the proportional rescroll has always worked with.
    float prevScrollX_ = 0, prevScrollY_ = 0;
    float prevScrollMaxX_ = 0, prevScrollMaxY_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool leftHeld_ = false;
};
