#pragma once
// The one pixel container of the editor: a device-independent bitmap held as raw bytes.
//
// Layout (other code indexes these bytes directly):
//  - rows bottom-up, each padded to a multiple of 4 bytes (BytesPerScanline);
//  - 1/4 bits: leftmost pixel in the most significant bits; 8 bits: one index per byte;
//  - 24 bits: blue, green, red; 32 bits: blue, green, red, alpha, not premultiplied;
//  - 1/4/8 bits carry a colour table of exactly 2^BPP entries of blue, green, red, 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"

class QImage;
class QString;

enum class RasterOp { SrcCopy, SrcAnd, SrcPaint };

class cDIB {
public:
    static constexpr int HeaderSize = 40;
    // The header's compression values a bitmap may carry.
    static constexpr uint32_t CompressionRGB = 0;
    static constexpr uint32_t CompressionBitFields = 3;
    // Bytes of the three colour masks that follow the header with bit fields.
    static constexpr int BitFieldsSize = 12;
    // Largest side the editor ever creates or accepts from outside (files, clipboard).
    static constexpr int MaxSide = 32768;

    cDIB() = default;
    ~cDIB() = default;
    cDIB(const cDIB&) = delete;  // surfaces are never shared; copies go through CloneTo
    cDIB& operator=(const cDIB&) = delete;
    cDIB(cDIB&&) noexcept = default;
    cDIB& operator=(cDIB&&) noexcept = default;

    // Makes an empty bitmap; all pixel and palette bytes 0. False (and empty) for a size or
    // depth that cannot be held. Without clear the pixel bytes are left as they come, for
    // callers that write every one of them next.
    bool Create(int width, int height, int bpp, bool clear = true);
    void Destroy();
    void CloneTo(cDIB& target) const;

    // Copies the source's rectangle at (x, y) into this surface at (0, 0); 0 for width or height
    // means this surface's own. Pixels are converted to this surface's depth.
    bool LoadBlt(const cDIB& source, int x, int y, int width = 0, int height = 0);
    bool LoadBlt(const QImage& source, int x, int y, int width = 0, int height = 0);

    // Nearest-neighbour (dropped rows and columns) copy with a raster operation onto a 24- or
    // 32-bit surface, or a QImage in Format_RGB32 / Format_ARGB32. Source coordinates are
    // measured from the top-left corner; 0 for source width or height means the whole picture.
    bool Stretch(cDIB& target, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                 int srcHeight, RasterOp op) const;
    bool Stretch(QImage& target, int x, int y, int width, int height, int srcX, int srcY,
                 int srcWidth, int srcHeight, RasterOp op) const;
    bool Paint(cDIB& target, int x, int y, RasterOp op) const;
    bool Paint(QImage& target, int x, int y, RasterOp op) const;

    // 32-bit surfaces only: scaled (nearest or bicubic, half-pixel centres) and blended source
    // over the target with per-pixel alpha times alpha / 255.
    bool Stretch32(cDIB& target, int x, int y, int width, int height, int srcX, int srcY,
                   int srcWidth, int srcHeight, int alpha, bool blend, bool interpolate) const;
    bool Stretch32(QImage& target, int x, int y, int width, int height, int srcX, int srcY,
                   int srcWidth, int srcHeight, int alpha, bool blend, bool interpolate) const;

    // Solid fill with a colour value 0x00BBGGRR: nearest palette entry below 24 bits, alpha 0
    // at 32 bits (as a plain fill of the colour channels leaves it).
    void Cls(uint32_t color);
    void Reset();

    void SetPalette(const uint8_t* bytes, size_t count);
    void SetPalette(const std::vector<uint8_t>& bytes) { SetPalette(bytes.data(), bytes.size()); }
    // Copies the 2^BPP entries into bytes (grown when smaller).
    void GetPalette(std::vector<uint8_t>& bytes) const;

    static void GetBestFitInfo(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& outX,
                               int& outY, int& outWidth, int& outHeight, bool stretch);

    // The packed bitmap block of the clipboard: 40-byte header, colour table, pixels.
    std::vector<uint8_t> PackedDIB() const;
    // Builds the surface from a packed block after checking every size against its length.
    bool CreateFromPackedDIB(const uint8_t* data, size_t length);

    // System clipboard (needs a QGuiApplication). Copy offers PNG with alpha beside the
    // platform's bitmap and answers whether the clipboard holds it; reading prefers a PNG that
    // another program offers, whose alpha is kept.
    bool CopyToClipboard() const;
    bool CreateFromClipboard();
    // Whether the clipboard holds a picture that CreateFromClipboard can read.
    static bool ClipboardHasPicture();
    // A decoded picture as a surface: at 32 bits (alpha kept) when forced or when the picture
    // is not indexed, else at its own 1- or 8-bit depth with its colour table. Result: the new
    // bits per pixel, 0 on failure.
    int CreateFromImage(const QImage& image, bool force32);

    // Writes a .bmp file; false when empty or any write fails (the old file is kept then).
    bool Save(const QString& fileName) const;
    bool Save(const std::string& fileName) const;

    bool hDIB() const { return !bits_.empty(); }
    uint8_t* lpBits() { return bits_.data(); }
    const uint8_t* lpBits() const { return bits_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BPP() const { return bpp_; }
    int BytesPerScanline() const { return stride_; }
    int Size() const { return int(bits_.size()); }
    const std::array<uint8_t, HeaderSize>& Header() const { return header_; }

    // Colour table: 2^BPP entries of 4 bytes below 24 bits, none otherwise.
    int PaletteEntries() const { return int(palette_.size() / 4); }
    uint8_t* lpPalette() { return palette_.data(); }
    const uint8_t* lpPalette() const { return palette_.data(); }

    // Start of picture row y counted from the top.
    uint8_t* ScanLine(int y) { return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_); }
    const uint8_t* ScanLine(int y) const {
        return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_);
    }
    // Pixel (x, y from the top) as 0xAARRGGBB; below 32 bits the colour-table entry with
    // alpha 0 (the reserved byte). No range check.
    uint32_t PixelBGRA(int x, int y) const;
    // Palette index at (x, y) below 24 bits. No range check.
    int PixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, int index);

    static int BytesPerScanlineFor(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }
    static bool IsSupportedDepth(int bpp) {
        return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
    }
    // Whether the red, green and blue masks at masks (12 bytes) are those of plain BGRA, the
    // only bit fields read: the pixels are then stored as without them.
    static bool HasPlainBitFields(const uint8_t* masks);

private:
    std::array<uint8_t, HeaderSize> header_{};
    ByteBuffer bits_;
    std::vector<uint8_t> palette_;
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    int stride_ = 0;
};
