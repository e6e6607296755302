/*
 * Implements cDIB, a bitmap kept in memory as a 40-byte info header, an optional colour table of
 * 4-byte entries, and pixel rows each padded to 4 bytes, plus the raster copies behind its drawing
 * calls. Drawing goes through SurfaceView: Stretch, Paint and LoadBlt wrap the target cDIB in a
 * view and call StretchInto, while Stretch32 calls Stretch32Into to alpha-blend. Create sets
 * header, table size, stride and pixel buffer together, and the other methods rely on these
 * agreeing; CreateFromPackedDIB and CloneTo build through Create. Packed DIB bytes and .bmp files
 * are both made from the same three parts.
 */
#include "cDIB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PaletteSearch.h"
#include "SurfaceView.h"
#include "FileIO.h"
#include "image/mResample.h"
#include "image/mLittleEndian.h"

namespace {

using mLittleEndian::Get16;
using mLittleEndian::Get32;
using mLittleEndian::Put16;
using mLittleEndian::Put32;

// Source pixel (x, y from the top) of any depth as BGRA bytes; below 32 bits alpha is the
// colour table's reserved byte (0) and 24 bits give alpha 0, as a raster copy sees them.
inline void FetchBGRA(const cDIB& s, int x, int y, uint8_t out[4]) {
    const uint8_t* row = s.ScanLine(y);
    switch (s.BPP()) {
        case 32:
            // 32-bit pixels are copied as stored, alpha included.
            std::memcpy(out, row + x * 4, 4);
            return;
        case 24:
            out[0] = row[x * 3];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3 + 2];
            out[3] = 0;
            return;
        default:
            // Paletted depths copy the index's 4-byte table entry: blue, green, red, reserved.
            std::memcpy(out, s.lpPalette() + s.PixelIndex(x, y) * 4, 4);
            return;
    }
}

// Nearest-neighbour source index of destination offset d of n, over a source span of sn.
inline int NearestSource(int d, int n, int sn) {
    // Maps the centre of destination pixel d into the source: floor((2d+1)*sn / 2n). Example: n 4
    // and sn 2 give 0, 0, 1, 1; the 64-bit product keeps large sides from overflowing.
    return int((int64_t(2 * d + 1) * sn) / (int64_t(2) * n));
}

}  // namespace

namespace raster {

bool StretchInto(const cDIB& src, SurfaceView dst, int x, int y, int w, int h, int sx, int sy,
                 int sw, int sh, RasterOp op) {
    if (!src.hDIB() || !dst.Valid()) return false;
    // A zero source width or height means the whole source; any size still not positive after that
    // draws nothing and still answers true.
    if (sw == 0) sw = src.Width();
    if (sh == 0) sh = src.Height();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;  // nothing to draw is not a failure
    // The destination is clipped to the view, using 64-bit sums so x + w cannot overflow; source
    // positions are still taken from the unclipped origin, so clipping does not shift the picture.
    const int x0 = std::max(x, 0), x1 = int(std::min<int64_t>(int64_t(x) + w, dst.width));
    const int y0 = std::max(y, 0), y1 = int(std::min<int64_t>(int64_t(y) + h, dst.height));
    const int bytes = dst.bpp / 8;
    uint8_t px[4];
    for (int ty = y0; ty < y1; ++ty) {
        const int srcRow = sy + NearestSource(ty - y, h, sh);
        // Source rows or columns outside the picture are skipped, leaving those target pixels
        // untouched.
        if (srcRow < 0 || srcRow >= src.Height()) continue;
        uint8_t* d = dst.Row(ty) + size_t(x0) * bytes;
        for (int tx = x0; tx < x1; ++tx, d += bytes) {
            const int srcCol = sx + NearestSource(tx - x, w, sw);
            if (srcCol < 0 || srcCol >= src.Width()) continue;
            FetchBGRA(src, srcCol, srcRow, px);
            // Only the target depth's bytes are touched: a 24-bit target gets blue, green and red,
            // a 32-bit one also the source alpha, which is 0 from 24-bit or paletted sources.
            for (int c = 0; c < bytes; ++c) {
                switch (op) {
                    case RasterOp::SrcCopy: d[c] = px[c]; break;
                    case RasterOp::SrcAnd: d[c] &= px[c]; break;
                    case RasterOp::SrcPaint: d[c] |= px[c]; break;
                }
            }
            if (dst.forceOpaque) d[3] = 255;
        }
    }
    return true;
}

bool Stretch32Into(const cDIB& src, SurfaceView dst, int x, int y, int w, int h, int sx, int sy,
                   int sw, int sh, int alpha, bool interpolate) {
    // Both source and target must be 32-bit, since the blend reads and writes a fourth alpha byte.
    if (!src.hDIB() || src.BPP() != 32 || !dst.Valid() || dst.bpp != 32) return false;
    if (sw == 0) sw = src.Width();
    if (sh == 0) sh = src.Height();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;
    alpha = std::clamp(alpha, 0, 255);
    const int x0 = std::max(x, 0), x1 = int(std::min<int64_t>(int64_t(x) + w, dst.width));
    const int y0 = std::max(y, 0), y1 = int(std::min<int64_t>(int64_t(y) + h, dst.height));
    if (x0 >= x1 || y0 >= y1) return true;
    // oneToOne copies by offset with no scaling; interpolation always goes through the resampled
    // buffer, even at equal sizes.
    const bool oneToOne = !interpolate && w == sw && h == sh;
    std::vector<uint8_t> scaled;
    if (!oneToOne) {
        // Clamp the source rectangle to the picture; pixels outside it are not drawn.
        if (sx < 0 || sy < 0 || int64_t(sx) + sw > src.Width() || int64_t(sy) + sh > src.Height()) {
            if (interpolate) return false;
        }
        if (interpolate) {
            // ScaleBGRA fills scaled with a w by h picture for the whole destination rectangle,
            // which the loop indexes by the offset from (x, y); the source is passed by its top
            // row and a negative stride.
            mResample::ScaleBGRA(src.ScanLine(0), -ptrdiff_t(src.BytesPerScanline()), sx, sy, sw, sh, w, h,
                             true, scaled);
        }
    }
    for (int ty = y0; ty < y1; ++ty) {
        uint8_t* d = dst.Row(ty) + size_t(x0) * 4;
        int srcRow = 0;
        if (!interpolate) {
            srcRow = sy + (oneToOne ? ty - y : NearestSource(ty - y, h, sh));
            if (srcRow < 0 || srcRow >= src.Height()) continue;
        }
        for (int tx = x0; tx < x1; ++tx, d += 4) {
            const uint8_t* s;
            if (interpolate) {
                s = scaled.data() + (size_t(ty - y) * w + size_t(tx - x)) * 4;
            } else {
                const int srcCol = sx + (oneToOne ? tx - x : NearestSource(tx - x, w, sw));
                if (srcCol < 0 || srcCol >= src.Width()) continue;
                s = src.ScanLine(srcRow) + size_t(srcCol) * 4;
            }
            // Per-pixel alpha scaled by the overall alpha, rounded. Example: pixel alpha 200 at
            // alpha 128 gives (25600 + 127) / 255 = 100.
            const int sa = alpha == 255 ? s[3] : (s[3] * alpha + 127) / 255;
            BlendOver(d, s, sa, dst.forceOpaque);
        }
    }
    return true;
}

}  // namespace raster

using raster::Stretch32Into;
using raster::StretchInto;

bool cDIB::Create(int width, int height, int bpp, bool clear) {
    Destroy();
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide || !IsSupportedDepth(bpp))
        return false;
    // Rows are padded to a multiple of 4 bytes. Example: width 3 at 24 bits gives (72 + 31) / 32 *
    // 4 = 12 bytes.
    const int64_t stride = ((int64_t(width) * bpp + 31) / 32) * 4;
    const int64_t size = stride * height;
    // Images of 2 GB or more are refused.
    if (size > 0x7FFFFFFF) return false;
    if (clear)
        bits_.assign(size_t(size), 0);
    else
        bits_.resize(size_t(size));
    // A paletted depth gets 2^bpp zeroed entries of 4 bytes each. Example: 4 bits gives 64 bytes.
    if (bpp <= 8) palette_.assign(size_t(4) << bpp, 0);
    width_ = width;
    height_ = height;
    bpp_ = bpp;
    stride_ = int(stride);
    // Header: its size, width, positive height, one plane, depth, and image size at 20;
    // compression at 16 stays 0, plain RGB.
    header_.fill(0);
    Put32(&header_[0], HeaderSize);
    Put32(&header_[4], uint32_t(width));
    Put32(&header_[8], uint32_t(height));
    Put16(&header_[12], 1);
    Put16(&header_[14], uint16_t(bpp));
    Put32(&header_[20], uint32_t(size));
    return true;
}

void cDIB::Destroy() {
    header_.fill(0);
    // Swapping with empty containers releases their storage instead of only emptying them.
    ByteBuffer().swap(bits_);
    std::vector<uint8_t>().swap(palette_);
    width_ = height_ = bpp_ = stride_ = 0;
}

void cDIB::CloneTo(cDIB& target) const {
    // An empty source or a clone onto itself leaves target unchanged; otherwise Create replaces
    // its old content.
    if (!hDIB() || &target == this) return;
    if (!target.Create(width_, height_, bpp_, false)) return;
    // Create already gave the target the same table and buffer sizes, so both copy whole.
    target.palette_ = palette_;
    std::memcpy(target.bits_.data(), bits_.data(), bits_.size());
}

bool cDIB::LoadBlt(const cDIB& source, int x, int y, int width, int height) {
    if (!hDIB() || !source.hDIB()) return false;
    if (width == 0) width = width_;
    if (height == 0) height = height_;
    if (bpp_ <= 8) {
        // A paletted target takes the nearest entry of its own table for every pixel.
        uint8_t px[4];
        // Clipped to both the requested size and this bitmap; the source is read 1:1 from (x, y),
        // and target pixels whose source lies outside it keep their value.
        for (int ty = 0; ty < std::min(height, height_); ++ty) {
            const int sy = y + ty;
            if (sy < 0 || sy >= source.Height()) continue;
            for (int tx = 0; tx < std::min(width, width_); ++tx) {
                const int sx = x + tx;
                if (sx < 0 || sx >= source.Width()) continue;
                FetchBGRA(source, sx, sy, px);
                // FetchBGRA gives blue first, so red, green and blue are passed as px[2], px[1],
                // px[0].
                SetPixelIndex(tx, ty, NearestPaletteIndex(palette_.data(), PaletteEntries(), px[2], px[1], px[0]));
            }
        }
        return true;
    }
    // Deeper targets take a 1:1 copy, the same-sized source rectangle at (x, y) going to the
    // origin.
    return StretchInto(source, SurfaceView::Of(*this), 0, 0, width, height, x, y, width, height,
                       RasterOp::SrcCopy);
}


bool cDIB::Stretch(cDIB& target, int x, int y, int width, int height, int srcX, int srcY,
                   int srcWidth, int srcHeight, RasterOp op) const {
    return StretchInto(*this, SurfaceView::Of(target), x, y, width, height, srcX, srcY, srcWidth,
                       srcHeight, op);
}


bool cDIB::Paint(cDIB& target, int x, int y, RasterOp op) const {
    // An unscaled copy of the whole bitmap with its top-left at (x, y).
    return Stretch(target, x, y, width_, height_, 0, 0, width_, height_, op);
}


bool cDIB::Stretch32(cDIB& target, int x, int y, int width, int height, int srcX, int srcY,
                     int srcWidth, int srcHeight, int alpha, bool, bool interpolate) const {
    if (&target == this) return false;
    return Stretch32Into(*this, SurfaceView::Of(target), x, y, width, height, srcX, srcY, srcWidth,
                         srcHeight, alpha, interpolate);
}


void cDIB::Cls(uint32_t color) {
    if (!hDIB()) return;
    // color holds red in its low byte, then green, then blue; pixels store them as blue, green,
    // red.
    const uint8_t r = uint8_t(color), g = uint8_t(color >> 8), b = uint8_t(color >> 16);
    if (bpp_ == 32 || bpp_ == 24) {
        const int bytes = bpp_ / 8;
        for (int yy = 0; yy < height_; ++yy) {
            uint8_t* p = ScanLine(yy);
            for (int xx = 0; xx < width_; ++xx, p += bytes) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
                // Filling a 32-bit bitmap also sets alpha to 0.
                if (bytes == 4) p[3] = 0;
            }
        }
        return;
    }
    // Paletted bitmaps fill with the nearest table entry repeated across each byte: at 1 bit any
    // nonzero index sets every bit, at 4 bits the nibble is doubled (index 5 gives 0x55).
    const int index = NearestPaletteIndex(palette_.data(), PaletteEntries(), r, g, b);
    uint8_t fill = 0;
    switch (bpp_) {
        case 1: fill = index ? 0xFF : 0x00; break;
        case 4: fill = uint8_t(index * 0x11); break;
        default: fill = uint8_t(index); break;
    }
    std::fill(bits_.begin(), bits_.end(), fill);
}

// Zeroes only the pixel rows; the colour table keeps its entries.
void cDIB::Reset() { std::fill(bits_.begin(), bits_.end(), 0); }

void cDIB::SetPalette(const uint8_t* bytes, size_t count) {
    if (!hDIB() || palette_.empty() || bytes == nullptr) return;
    // Copies only whole 4-byte entries and never more than the table holds; entries past a short
    // input keep their values. Example: count 10 copies 8 bytes.
    const size_t n = std::min(count / 4 * 4, palette_.size());
    std::memcpy(palette_.data(), bytes, n);
}

void cDIB::GetPalette(std::vector<uint8_t>& bytes) const {
    if (!hDIB() || palette_.empty()) return;
    // bytes is grown when short but never shrunk, so bytes past the table keep their old values.
    if (bytes.size() < palette_.size()) bytes.resize(palette_.size());
    std::memcpy(bytes.data(), palette_.data(), palette_.size());
}

void cDIB::GetBestFitInfo(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& outX,
                          int& outY, int& outWidth, int& outHeight, bool stretch) {
    if (srcWidth <= 0 || srcHeight <= 0) {
        outX = outY = outWidth = outHeight = 0;
        return;
    }
    // Scales only when the source is larger than the target in either side or stretch is asked;
    // the smaller ratio wins so the whole picture fits, and the result is centred. Example:
    // 200x100 into 100x100 gives a 0.5 and b 1, so 100x50 at (0, 25).
    if (dstWidth < srcWidth || dstHeight < srcHeight || stretch) {
        const double a = double(dstWidth) / double(srcWidth);
        const float b = float(double(dstHeight) / double(srcHeight));
        if (a >= double(b)) {
            outHeight = dstHeight;
            outWidth = int(std::nearbyint(double(srcWidth) * double(b)));
        } else {
            outWidth = dstWidth;
            outHeight = int(std::nearbyint(a * double(srcHeight)));
        }
    } else {
        outWidth = srcWidth;
        outHeight = srcHeight;
    }
    outX = (dstWidth - outWidth) / 2;
    outY = (dstHeight - outHeight) / 2;
}

uint32_t cDIB::PixelBGRA(int x, int y) const {
    uint8_t px[4];
    FetchBGRA(*this, x, y, px);
    // Packs FetchBGRA's bytes as a little-endian value, so blue is the low byte.
    return Get32(px);
}

bool cDIB::Save(const std::string& fileName) const {
    if (!hDIB()) return false;
    // Builds a 14-byte file header ('BM', total size at 2, pixel offset at 10) followed by the
    // header, table and rows as held.
    const uint32_t fileSize = uint32_t(14 + HeaderSize + palette_.size() + bits_.size());
    std::vector<uint8_t> file(fileSize);
    file[0] = 'B';
    file[1] = 'M';
    Put32(&file[2], fileSize);
    Put32(&file[10], uint32_t(14 + HeaderSize + palette_.size()));
    uint8_t* p = std::copy(header_.begin(), header_.end(), &file[14]);
    p = std::copy(palette_.begin(), palette_.end(), p);
    std::copy(bits_.begin(), bits_.end(), p);
    return WriteFileAtomic(fileName, file.data(), file.size(), nullptr);
}

int cDIB::PixelIndex(int x, int y) const {
    const uint8_t* row = ScanLine(y);
    switch (bpp_) {
        // At 1 bit the most significant bit is the leftmost pixel; at 4 bits the high nibble is
        // the even pixel. Other depths answer 0.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        case 8: return row[x];
        default: return 0;
    }
}

void cDIB::SetPixelIndex(int x, int y, int index) {
    uint8_t* row = ScanLine(y);
    switch (bpp_) {
        case 1: {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            // Only the pixel's own bit or nibble changes; neighbours sharing the byte keep theirs,
            // and at 1 bit only the index's low bit counts.
            row[x >> 3] = index & 1 ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
            break;
        }
        case 4:
            if (x & 1)
                row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F));
            else
                row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
            break;
        case 8: row[x] = uint8_t(index); break;
        default: break;
    }
}

// Header, colour table and rows, without the file header that Save adds.
std::vector<uint8_t> cDIB::PackedDIB() const {
    std::vector<uint8_t> out;
    if (!hDIB()) return out;
    out.reserve(HeaderSize + palette_.size() + bits_.size());
    out.insert(out.end(), header_.begin(), header_.end());
    out.insert(out.end(), palette_.begin(), palette_.end());
    out.insert(out.end(), bits_.begin(), bits_.end());
    return out;
}

bool cDIB::HasPlainBitFields(const uint8_t* masks) {
    // The masks must be red 00FF0000, green 0000FF00 and blue 000000FF, the layout the rows
    // already use.
    return Get32(masks) == 0x00FF0000 && Get32(masks + 4) == 0x0000FF00 && Get32(masks + 8) == 0x000000FF;
}

bool cDIB::CreateFromPackedDIB(const uint8_t* data, size_t length) {
    // Destroyed first, so any refusal below leaves an empty bitmap.
    Destroy();
    if (data == nullptr || length < HeaderSize) return false;
    const uint32_t headerSize = Get32(data);
    const int32_t width = int32_t(Get32(data + 4));
    // Height is read signed; zero or a negative (top-down) height fails the check below.
    const int32_t height = int32_t(Get32(data + 8));
    const int bpp = Get16(data + 14);
    const uint32_t compression = Get32(data + 16);
    // Only plain bottom-up bitmaps with the 40-byte header (or a longer one we skip) are taken,
    // and 32-bit ones with bit fields whose masks are those of plain BGRA.
    if (headerSize < HeaderSize || headerSize > length || width < 1 || height < 1 ||
        width > MaxSide || height > MaxSide || !IsSupportedDepth(bpp))
        return false;
    uint64_t dataAt = headerSize;
    if (compression == CompressionBitFields) {
        // The masks follow a 40-byte header; a longer header holds them at the same place.
        constexpr size_t masksEnd = HeaderSize + BitFieldsSize;
        if (bpp != 32 || length < masksEnd || !HasPlainBitFields(data + HeaderSize)) return false;
        // Pixel data starts after the masks or after the header, whichever ends later.
        dataAt = std::max<uint64_t>(headerSize, masksEnd);
    } else if (compression != CompressionRGB) {
        return false;
    }
    // The colour table is taken as a full 2^bpp entries of 4 bytes.
    const uint64_t paletteBytes = bpp <= 8 ? (uint64_t(4) << bpp) : 0;
    const uint64_t stride = ((uint64_t(width) * bpp + 31) / 32) * 4;
    const uint64_t pixelBytes = stride * uint64_t(height);
    // The table and all rows must lie within length before anything is allocated.
    if (dataAt + paletteBytes + pixelBytes > length) return false;
    // Create works out the same stride, so bits_ is exactly pixelBytes long for the copy below.
    if (!Create(width, height, bpp, false)) return false;
    if (paletteBytes) std::memcpy(palette_.data(), data + dataAt, size_t(paletteBytes));
    std::memcpy(bits_.data(), data + dataAt + paletteBytes, size_t(pixelBytes));
    return true;
}




