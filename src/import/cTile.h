#pragma once
// One brush for filling backgrounds: a picture tiled from a chosen origin, a hatch or a
// solid colour. The preview's checkerboard and the mask fix's solid background use it.
#include <cstdint>

#include <QBrush>
#include <QImage>

class QPainter;

class cTile {
public:
    // Hatch styles, numbered as the editor always has.
    enum HatchStyle { HatchHorizontal = 0, HatchVertical, HatchForwardDiagonal,
                      HatchBackwardDiagonal, HatchCross, HatchDiagonalCross };

    cTile() = default;
    ~cTile() { DestroyPattern(); }
    cTile(const cTile&) = delete;
    cTile& operator=(const cTile&) = delete;

    // The picture's pixels (made opaque, as a pattern has no alpha) tiled. False for a null
    // picture; the old brush is replaced only on success.
    bool CreatePatternFromStdPicture(const QImage& picture);
    // colour: a colour value 0x00BBGGRR or a system colour 0x80000000 | index. Hatch lines are
    // drawn in the colour over white. False for an unknown style.
    bool CreatePatternFromHatchBrush(int style, uint32_t color);
    bool CreatePatternFromSolidColor(uint32_t color);

    // Fills (x, y)-(x + width, y + height). The pattern starts at (x, y) when resetOrigin is
    // set, else at the target's (0, 0). Nothing happens without a brush.
    void Tile(QPainter& painter, int x, int y, int width, int height, bool resetOrigin) const;
    void Tile(QImage& target, int x, int y, int width, int height, bool resetOrigin) const;

    void DestroyPattern();
    bool HasPattern() const { return style_ != None; }

private:
    enum Kind { None, Picture, Hatch, Solid };
    Kind style_ = None;
    QBrush brush_;
    QColor hatchBack_;
};
