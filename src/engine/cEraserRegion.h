#pragma once
// The set of pixels an eraser stroke may change, made once at the start of the stroke.
// Kept as one flag per pixel of the format; pixels outside its size are never inside.
#include <cstddef>
#include <cstdint>
#include <vector>

class cEraserRegion {
public:
    void Create(int width, int height);
    void Destroy();

    // Adds the run of pixels x0 .. x1 - 1 of row y (clipped to the region's size).
    void AddRun(int x0, int x1, int y);

    bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               flags_[size_t(y) * size_t(width_) + size_t(x)] != 0;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return runs_ == 0; }
    // Number of runs added, one per one-pixel-high rectangle of the region.
    int RunCount() const { return runs_; }
    // Row y of the flags (non-zero: inside); y must lie in 0 .. Height - 1.
    const uint8_t* Row(int y) const { return flags_.data() + size_t(y) * size_t(width_); }

private:
    std::vector<uint8_t> flags_;
    int width_ = 0;
    int height_ = 0;
    int runs_ = 0;
};
