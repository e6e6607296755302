#pragma once
// A frame on the canvas in image pixels (x2 and y2 exclusive), cropped to bounds on request,
// with its outline in canvas pixels at the canvas zoom and the marching-ants patterns.
class QImage;

class cRect {
public:
    void Init(int x1, int y1, int x2, int y2);
    void Clear();
    void SetCoords(int x1, int y1, int x2, int y2, bool cropMain);
    // False (outputs untouched) while empty.
    bool GetCoords(int& x1, int& y1, int& x2, int& y2) const;
    bool IsEmpty() const { return x2_ <= x1_ || y2_ <= y1_; }
    bool IsPointIn(int x, int y) const { return x >= x1_ && x < x2_ && y >= y1_ && y < y2_; }
    void Crop();
    void Offset(int dx, int dy);
    // The one-pixel outline in the current pattern, moved by the offset, onto an RGB32/ARGB32
    // image; pixels outside the image are skipped. Nothing while empty or without patterns.
    // The pattern is laid from the origin of the surface whose part the image is at
    // (originX, originY), so that pieces of one surface drawn apart join seamlessly.
    void Draw(QImage& target, int xOffset, int yOffset, int originX = 0, int originY = 0) const;
    void CloneTo(cRect& target) const;

    void CreatePatternBrushes() { hasBrushes_ = true; }
    void RotatePatternBrushes() { brushIndex_ = (brushIndex_ + 1) % 8; }
    int BrushIndex() const { return brushIndex_; }
    // Whether pixel (x, y) of the canvas is white in pattern k.
    static bool PatternBit(int k, int x, int y);

    float ScaleFactor() const { return scale_; }
    void SetScaleFactor(float value);

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    // Outline in canvas pixels: left, top, right and bottom exclusive.
    int ScreenLeft() const { return sl_; }
    int ScreenTop() const { return st_; }
    int ScreenRight() const { return sr_; }
    int ScreenBottom() const { return sb_; }

private:
    void pvNormalize();
    void pvUpdateScreenRect();

    int bx1_ = 0, by1_ = 0, bx2_ = 0, by2_ = 0;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int sl_ = 0, st_ = 0, sr_ = 0, sb_ = 0;
    float scale_ = 1.0f;
    bool hasBrushes_ = false;
    int brushIndex_ = 0;
};
