/*
 * Holds an icon or cursor resource as a list of formats. Each format has a colour surface, a 1-bit
 * mask, its directory record, a key built from size and depth, and optionally the PNG bytes it was
 * read or last written as. Loading goes through pvLoad, which reads the directory with mIconInfo
 * and checks every image before decoding any. It then either fails as a whole or, when salvaging,
 * lists and drops the unreadable images. Saving encodes the PNGs first, then rewrites each
 * record's size, recomputes offsets and writes the directory and images into one buffer. Adding,
 * removing, re-keying and sorting each end in pvRecomputeOffsets.
 */
#include "cIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "FileIO.h"
#include "cPalette.h"
#include "mIconInfo.h"
#include "mPngImage.h"
#include "image/mLittleEndian.h"

namespace {

constexpr int kHeaderBytes = mIconInfo::HeaderBytes;
constexpr int kEntryBytes = mIconInfo::EntryBytes;
using mLittleEndian::Put16;
using mLittleEndian::Put32;

// Mask colour table: index 0 black, index 1 white, so a set mask bit reads as white.
const std::vector<uint8_t>& BlackWhite() {
    static const std::vector<uint8_t> bytes = {0, 0, 0, 0, 255, 255, 255, 0};
    return bytes;
}

}  // namespace

// Three digits each of width and height and two of depth, cut to 8 characters: 32, 32, 32 gives
// "03203232". Below 1000 the padding makes string order follow width, then height, then depth.
std::string cIcon::FormatKey(int width, int height, int bpp) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%03d%03d%02d", width, height, bpp);
    return std::string(buf).substr(0, 8);
}

uint32_t cIcon::ImageDataSize(int width, int height, int bpp) {
    // Worked for 32 by 32 at 4 bits: palette 4 << 4 = 64, colour rows 16 bytes times 32 = 512,
    // mask rows 4 bytes times 32 = 128, so 40 + 64 + 512 + 128 = 744.
    const uint32_t palette = bpp <= 8 ? (uint32_t(4) << bpp) : 0;
    const uint32_t xorBytes = uint32_t(height) * uint32_t(cDIB::BytesPerScanlineFor(width, bpp));
    const uint32_t andBytes = uint32_t(cDIB::BytesPerScanlineFor(width, 1)) * uint32_t(height);
    return 40 + palette + xorBytes + andBytes;
}

void cIcon::Destroy() { pvClear(); }

// The resource type, reserved word and last error are left as they are.
void cIcon::pvClear() {
    formats_.clear();
    loaded_ = false;
}

bool cIcon::pvFormatExists(const std::string& key) const {
    return std::any_of(formats_.begin(), formats_.end(),
                       [&key](const Format& f) { return f.key == key; });
}

int cIcon::GetFormatIndex(int width, int height, int bpp) const {
    const std::string key = FormatKey(width, height, bpp);
    for (size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i].key == key) return int(i);
    return -1;
}

void cIcon::pvRecomputeOffsets() { mIconInfo::PlaceAfterDirectory(formats_); }

void cIcon::pvSortFormats() {
    mIconInfo::SortByKey(formats_);
    pvRecomputeOffsets();
}

// Returns the new index, or -1 when a format of that size and depth already exists.
int cIcon::AddFormat(int width, int height, int bpp, bool sort) {
    const std::string key = FormatKey(width, height, bpp);
    if (pvFormatExists(key)) return -1;
    Format f;
    f.key = key;
    // The record holds only the low byte, so a side of 256 is stored as 0.
    f.dir.width = uint8_t(width & 0xFF);
    f.dir.height = uint8_t(height & 0xFF);
    f.dir.planes = 1;
    f.dir.bitCount = uint16_t(bpp);
    f.dir.bytesInRes = ImageDataSize(width, height, bpp);
    // A surface that cannot be created is still inserted, empty; pvWriteBitmap and SaveToFile deal
    // with that later.
    if (f.xorDib.Create(width, height, bpp)) {
        if (bpp <= 8) {
            cPalette palette;
            switch (bpp) {
                case 1: palette.CreateGreyScale(0); break;
                case 4: palette.CreateEGA(); break;
                default: palette.CreateSpectrum(); break;
            }
            f.xorDib.SetPalette(palette.Bytes());
        }
        // Below 24 bits Cls picks the nearest palette entry, so the new picture starts as the
        // palette's closest match to black.
        f.xorDib.Cls(0);
    }
    if (f.andDib.Create(width, height, 1)) {
        f.andDib.SetPalette(BlackWhite());
        // White is entry 1 of the mask table, so every mask bit is set and the new format starts
        // fully transparent.
        f.andDib.Cls(0xFFFFFF);
    }
    // For resource type 2 these two fields are taken over by SetHotSpotX and SetHotSpotY and start
    // at 0.
    if (resourceType_ == 2) {
        f.dir.planes = 0;
        f.dir.bitCount = 0;
    }
    // A rotation may have left a format out of key order; the palette records and undo
    // histories of the editor are kept per index, so nothing but the new format may move.
    auto at = formats_.end();
    if (sort)
        at = std::find_if(formats_.begin(), formats_.end(), [&](const Format& g) { return g.key > key; });
    const auto index = at - formats_.begin();
    formats_.insert(at, std::move(f));
    pvRecomputeOffsets();
    loaded_ = true;
    return int(index);
}

void cIcon::Swap(cIcon& other) noexcept {
    std::swap(formats_, other.formats_);
    std::swap(resourceType_, other.resourceType_);
    std::swap(reserved_, other.reserved_);
    std::swap(loaded_, other.loaded_);
    std::swap(lastError_, other.lastError_);
}

// Refreshes the key and record after the colour surface was replaced. It refuses sides outside 1
// to MaxSide, a mask of another size, and a key another format already holds. The format is not
// moved to its sorted place.
bool cIcon::UpdateFormatKey(int index) {
    if (index < 0 || index >= Count()) return false;
    Format& f = formats_[size_t(index)];
    const int w = f.xorDib.Width(), h = f.xorDib.Height(), bpp = f.xorDib.BPP();
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return false;
    if (f.andDib.Width() != w || f.andDib.Height() != h) return false;
    const int other = GetFormatIndex(w, h, bpp);
    // A match at index itself is the format's own, unchanged key.
    if (other >= 0 && other != index) return false;
    f.key = FormatKey(w, h, bpp);
    f.dir.width = uint8_t(w & 0xFF);
    f.dir.height = uint8_t(h & 0xFF);
    f.dir.bytesInRes = ImageDataSize(w, h, bpp);
    pvRecomputeOffsets();
    return true;
}

bool cIcon::RemoveFormat(int index) {
    // The last remaining format is never removed.
    if (Count() < 2 || index < 0 || index >= Count()) return false;
    formats_.erase(formats_.begin() + index);
    pvRecomputeOffsets();
    return true;
}

uint32_t cIcon::ImagesSize() const {
    if (!loaded_) return 0;
    uint32_t sum = 0;
    for (const Format& f : formats_) sum += f.dir.bytesInRes;
    return sum;
}

void cIcon::SetHotSpotX(int index, int value) {
    // No range check on index; only the loaded flag is tested.
    if (loaded_) formats_[size_t(index)].dir.planes = uint16_t(value);
}

void cIcon::SetHotSpotY(int index, int value) {
    if (loaded_) formats_[size_t(index)].dir.bitCount = uint16_t(value);
}

// Returns false so that callers can end with return pvFail(...); the list is emptied and the type
// from before the load is put back.
bool cIcon::pvFail(int16_t previousType, const std::string& reason) {
    pvClear();
    resourceType_ = previousType;
    lastError_ = reason;
    return false;
}

// Expects a freshly cleared mask (all 0, opaque) of the colour surface's size and a 32-bit colour
// surface; it only ever sets bits.
void cIcon::pvMaskFromAlpha(Format& f) {
    // A cleared mask of the colour image's size: 1 (transparent) where alpha is 0.
    f.andDib.SetPalette(BlackWhite());
    const int width = f.xorDib.Width();
    for (int y = 0; y < f.xorDib.Height(); ++y) {
        const uint8_t* bgra = f.xorDib.ScanLine(y);
        uint8_t* bits = f.andDib.ScanLine(y);
        for (int x = 0; x < width; ++x)
            if (bgra[size_t(x) * 4 + 3] == 0) bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
}

// The inverse of pvMaskFromAlpha: alpha 0 where the mask bit is set, 255 elsewhere.
void cIcon::pvAlphaFromMask(Format& f) {
    // As Windows draws a 32-bit image with no alpha at all: opaque where the mask is 0.
    const int width = f.xorDib.Width();
    for (int y = 0; y < f.xorDib.Height(); ++y) {
        uint8_t* bgra = f.xorDib.ScanLine(y);
        const uint8_t* bits = f.andDib.ScanLine(y);
        for (int x = 0; x < width; ++x)
            bgra[size_t(x) * 4 + 3] = (bits[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
    }
}

namespace {

// Tells whether a format's pixels are still those of its kept PNG data. Not a safeguard against
// anyone: 64 bits make an accidental match between an edit and the original out of reach.
uint64_t Fingerprint(const cDIB& d) {
    // Size and depth enter the seed, so equal bytes at another shape give another value.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (uint64_t(d.Width()) << 32) ^ (uint64_t(d.Height()) << 8) ^ uint64_t(d.BPP());
    const uint8_t* p = d.lpBits();
    const size_t n = p ? size_t(d.Size()) : 0;
    const auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    // The last 0 to 7 bytes are zero-padded and the byte count is mixed into the top byte, so
    // trailing zero bytes still change the result.
    mix(tail ^ (uint64_t(n) << 56));
    return h;
}

}  // namespace

const std::vector<uint8_t>* cIcon::KeptPng(int index) const {
    if (!loaded_ || index < 0 || size_t(index) >= formats_.size()) return nullptr;
    const Format& f = formats_[size_t(index)];
    // The kept bytes count only for a 32-bit surface whose pixels still fingerprint as they did
    // when the bytes were read or written.
    if (f.pngData.empty() || f.xorDib.BPP() != 32 || Fingerprint(f.xorDib) != f.pngPixels) return nullptr;
    return &f.pngData;
}

bool cIcon::StoresAsPng(int index, PngPolicy policy) const {
    if (index < 0 || index >= Count()) return false;
    const Format& f = formats_[size_t(index)];
    if (f.xorDib.BPP() != 32) return false;
    switch (policy) {
        case PngPolicy::All: return true;
        case PngPolicy::None: return false;
        case PngPolicy::Keep: break;
    }
    // Under Keep, a format goes out as PNG when it came as PNG or has the largest side in both
    // directions; below 32 bits it never does under any policy.
    return f.png || (f.xorDib.Width() == MaxSide && f.xorDib.Height() == MaxSide);
}

template <class Load>
bool cIcon::pvLoadMapped(const std::string& fileName, Load load) {
    // Taken before pvClear so that pvFail can restore it.
    const int16_t previousType = resourceType_;
    pvClear();
    // Mapped rather than read: the pixels go from the file's pages straight into the surfaces,
    // with no buffer of the file's size to fill first.
    cMappedFile file;
    std::string error;
    if (!file.Open(fileName, MaxFileBytes, &error)) return pvFail(previousType, error);
    const bool loaded = load(file.Data(), file.Size());
    // When the mapped file reports it shrank, the result is thrown away as a read error even if
    // the load itself succeeded.
    if (file.Shrunk()) return pvFail(previousType, "read error");
    return loaded;
}

bool cIcon::LoadFromFile(const std::string& fileName, bool sort) {
    return pvLoadMapped(fileName, [&](const uint8_t* data, size_t size) { return LoadFromBytes(data, size, sort); });
}

bool cIcon::LoadReadableFromFile(const std::string& fileName, std::vector<std::string>& skipped, bool sort) {
    // Emptied first, so a file that cannot be opened leaves no stale entries.
    skipped.clear();
    return pvLoadMapped(fileName,
                        [&](const uint8_t* data, size_t size) { return LoadReadable(data, size, skipped, sort); });
}

bool cIcon::LoadFromBytes(const uint8_t* data, size_t length, bool sort) {
    return pvLoad(data, length, sort, nullptr);
}

bool cIcon::LoadReadable(const uint8_t* data, size_t length, std::vector<std::string>& skipped, bool sort) {
    skipped.clear();
    return pvLoad(data, length, sort, &skipped);
}

bool cIcon::pvLoad(const uint8_t* data, size_t length, bool sort, std::vector<std::string>* skipped) {
    const int16_t previousType = resourceType_;
    pvClear();
    lastError_.clear();
    mIconInfo::ResourceInfo info;
    std::string error;
    if (!mIconInfo::ReadDirectory(data, length, length, info, error)) return pvFail(previousType, error);

    // Every header is checked before any pixel is decoded, so that a file the listing
    // refuses is refused here for the same reason. A salvaging load notes the image instead.
    std::vector<Format> formats(info.images.size());
    std::vector<mIconInfo::ImageLayout> layouts(formats.size());
    std::vector<bool> readable(formats.size(), true);
    // Returns up to HeadBytes bytes at the record's offset, clipped at the end of the data; null
    // with headLength 0 when the offset lies beyond it.
    const auto headOf = [&](const IconDirEntry& dir, size_t& headLength) -> const uint8_t* {
        const uint64_t offset = dir.imageOffset;
        headLength = offset < length ? size_t(std::min<uint64_t>(mIconInfo::HeadBytes, length - offset)) : 0;
        return headLength ? data + offset : nullptr;
    };
    // Without a skipped list this fails the whole load and returns false. Otherwise it records the
    // image's description and reason and marks it unreadable. It returns true so that the loop
    // continues.
    const auto unreadable = [&](size_t i, const std::string& why) {
        if (!skipped) return pvFail(previousType, why);
        size_t headLength = 0;
        const uint8_t* head = headOf(formats[i].dir, headLength);
        const std::string prefix = "image " + std::to_string(i) + ": ";
        // A reason that already starts with "image i: " loses that prefix, since the description
        // in front of it names the image.
        const std::string reason = why.compare(0, prefix.size(), prefix) == 0 ? why.substr(prefix.size()) : why;
        skipped->push_back(mIconInfo::DescribeImage(int(i), formats[i].dir, head, headLength) + ": " + reason);
        readable[i] = false;
        return true;
    };
    for (size_t i = 0; i < formats.size(); ++i) {
        Format& f = formats[i];
        f.dir = info.images[i].dir;
        size_t headLength = 0;
        const uint8_t* head = headOf(f.dir, headLength);
        if (!mIconInfo::CheckImage(int(i), f.dir, head, headLength, length, layouts[i], error) &&
            !unreadable(i, error))
            return false;
    }
    // Second pass: only images that passed the checks are decoded; the layout of each comes from
    // the first pass.
    for (size_t i = 0; i < formats.size(); ++i) {
        if (!readable[i]) continue;
        Format& f = formats[i];
        mIconInfo::ImageLayout& at = layouts[i];
        const uint64_t offset = f.dir.imageOffset;
        const std::string prefix = "image " + std::to_string(i) + ": ";
        if (at.png) {
            std::string why;
            if (!mPngImage::Decode(data + offset, f.dir.bytesInRes, MaxSide, f.xorDib, why)) {
                if (!unreadable(i, prefix + why)) return false;
                continue;
            }
            // The mask is created cleared, which pvMaskFromAlpha requires.
            if (!f.andDib.Create(at.width, at.height, 1)) {
                if (!unreadable(i, prefix + "cannot create the bitmap")) return false;
                continue;
            }
            f.png = true;
            f.pngData.assign(data + offset, data + offset + f.dir.bytesInRes);
            f.pngPixels = Fingerprint(f.xorDib);
            pvMaskFromAlpha(f);
            f.key = FormatKey(at.width, at.height, at.bpp);
            continue;
        }
        // Every pixel byte is copied in below, so the surfaces need not be cleared first.
        if (!f.xorDib.Create(at.width, at.height, at.bpp, false) ||
            !f.andDib.Create(at.width, at.height, 1, at.maskLeftOut)) {
            if (!unreadable(i, prefix + "cannot create the bitmap")) return false;
            continue;
        }
        // Pixel data follows the 40-byte header, any bit-field masks and the colour table.
        const uint8_t* p = data + offset + cDIB::HeaderSize + at.fieldBytes;
        if (at.paletteBytes) f.xorDib.SetPalette(p, size_t(at.paletteBytes));
        p += at.paletteBytes;
        std::memcpy(f.xorDib.lpBits(), p, size_t(at.xorBytes));
        p += at.xorBytes;
        if (at.maskLeftOut) {
            pvMaskFromAlpha(f);
        } else {
            std::memcpy(f.andDib.lpBits(), p, size_t(at.andBytes));
            f.andDib.SetPalette(BlackWhite());
            // ReadAlphaFromMask sets alphaFromMask on the layout; only then is alpha rebuilt from
            // the mask.
            mIconInfo::ReadAlphaFromMask(data, length, at);
            if (at.alphaFromMask) pvAlphaFromMask(f);
        }
        f.key = FormatKey(at.width, at.height, at.bpp);
    }
    if (skipped && !skipped->empty()) {
        std::vector<Format> kept;
        for (size_t i = 0; i < formats.size(); ++i)
            if (readable[i]) kept.push_back(std::move(formats[i]));
        // A salvaging load still fails when every image was dropped.
        if (kept.empty()) return pvFail(previousType, "no image could be read");
        formats = std::move(kept);
    }
    formats_ = std::move(formats);
    resourceType_ = info.type;
    reserved_ = info.reserved;
    // Without sort and with nothing dropped, the offsets stay those the file's records gave.
    if (sort) pvSortFormats();
    else if (skipped && !skipped->empty()) pvRecomputeOffsets();
    loaded_ = true;
    return true;
}

std::vector<uint8_t> cIcon::SaveToBytes(PngPolicy policy) {
    std::vector<uint8_t> out;
    if (!loaded_ || formats_.empty()) return out;
    // Encoded from the pixels held, so what is shown is what is written; PNG data whose pixels
    // did not change goes back as it came.
    std::vector<std::vector<uint8_t>> pngs(formats_.size());
    for (size_t i = 0; i < formats_.size(); ++i) {
        if (!StoresAsPng(int(i), policy)) continue;
        if (const std::vector<uint8_t>* kept = KeptPng(int(i))) pngs[i] = *kept;
        else if (!mPngImage::Encode(formats_[i].xorDib, pngs[i])) return out;
    }
    // Sizes come from the formats themselves, so images written by the offsets never overlap,
    // whatever a loaded file's records said.
    for (size_t i = 0; i < formats_.size(); ++i) {
        Format& f = formats_[i];
        f.png = !pngs[i].empty();
        // A format that now goes out as a bitmap loses its kept PNG bytes and its fingerprint.
        f.pngPixels = f.png ? Fingerprint(f.xorDib) : 0;
        if (f.png) f.pngData = pngs[i];
        else f.pngData.clear();
        f.dir.bytesInRes = f.png ? uint32_t(pngs[i].size())
                                 : ImageDataSize(f.xorDib.Width(), f.xorDib.Height(), f.xorDib.BPP());
    }
    pvRecomputeOffsets();
    // The buffer starts zeroed, so record and header fields not written below stay 0.
    out.assign(size_t(kHeaderBytes + kEntryBytes * formats_.size()) + ImagesSize(), 0);
    // Resource header: reserved word, type, then the count, each little-endian.
    Put16(out.data(), reserved_);
    Put16(out.data() + 2, uint16_t(resourceType_));
    Put16(out.data() + 4, uint16_t(formats_.size()));
    for (size_t i = 0; i < formats_.size(); ++i) {
        const IconDirEntry& d = formats_[i].dir;
        uint8_t* e = out.data() + kHeaderBytes + i * kEntryBytes;
        // Each record: width, height, colour count and reserved byte, then planes, bit count, size
        // and offset.
        e[0] = d.width;
        e[1] = d.height;
        e[2] = d.colorCount;
        e[3] = d.reserved;
        Put16(e + 4, d.planes);
        Put16(e + 6, d.bitCount);
        Put32(e + 8, d.bytesInRes);
        Put32(e + 12, d.imageOffset);
    }
    for (size_t i = 0; i < formats_.size(); ++i) {
        const Format& f = formats_[i];
        uint8_t* p = out.data() + f.dir.imageOffset;
        if (f.png)
            std::memcpy(p, pngs[i].data(), pngs[i].size());
        else
            pvWriteBitmap(f, p);
    }
    return out;
}

void cIcon::pvWriteBitmap(const Format& f, uint8_t* p) {
    const cDIB& x = f.xorDib;
    Put32(p, 40);
    Put32(p + 4, uint32_t(x.Width()));
    // The height is doubled because the colour rows and the mask rows follow each other under one
    // header.
    Put32(p + 8, uint32_t(2 * x.Height()));
    Put16(p + 12, 1);
    Put16(p + 14, uint16_t(x.BPP()));
    p += 40;
    if (x.BPP() <= 8) {
        std::memcpy(p, x.lpPalette(), size_t(x.PaletteEntries()) * 4);
        p += size_t(x.PaletteEntries()) * 4;
    }
    std::memcpy(p, x.lpBits(), size_t(x.Size()));
    p += x.Size();
    // A mask that could not be created is written as all-transparent.
    const size_t andBytes = size_t(cDIB::BytesPerScanlineFor(x.Width(), 1)) * size_t(x.Height());
    // The size test also catches a mask that differs in shape from the colour surface; 0xFF sets
    // every mask bit.
    if (f.andDib.hDIB() && size_t(f.andDib.Size()) == andBytes)
        std::memcpy(p, f.andDib.lpBits(), andBytes);
    else
        std::memset(p, 0xFF, andBytes);
}

bool cIcon::SaveToFile(const std::string& fileName, PngPolicy policy) {
    lastError_.clear();
    if (!loaded_ || formats_.empty()) {
        lastError_ = "the resource holds no formats";
        return false;
    }
    for (const Format& f : formats_) {
        if (!f.xorDib.hDIB()) {
            lastError_ = "a format has no bitmap";
            return false;
        }
    }
    const std::vector<uint8_t> bytes = SaveToBytes(policy);
    // With formats present and each holding a bitmap, an empty result can only come from a PNG
    // encoding failure.
    if (bytes.empty()) {
        lastError_ = "a format could not be encoded as PNG";
        return false;
    }
    // WriteFileAtomic reports its own failure reason into lastError_.
    return WriteFileAtomic(fileName, bytes.data(), bytes.size(), &lastError_);
}

bool cIcon::pvPlaceFit(int index, int& x, int& y, bool fit, int boxWidth, int boxHeight, int& width,
                       int& height) const {
    if (index < 0 || index >= Count()) return false;
    width = Width(index);
    height = Height(index);
    // Without fit, width and height are the format's own and x, y are left as given.
    if (fit) {
        if (width > boxWidth || height > boxHeight) {
            int ox = 0, oy = 0;
            // Only an image larger than the box is shrunk; the position GetBestFitInfo returns is
            // not used.
            cDIB::GetBestFitInfo(width, height, boxWidth, boxHeight, ox, oy, width, height, false);
        }
        // Centred by half the spare room: a 16 by 16 image in a 32 by 32 box at x 0 lands at x 8.
        x += (boxWidth - width) / 2;
        y += (boxHeight - height) / 2;
    }
    return true;
}

bool cIcon::pvPlaceStretch(int index, float scale, int& width, int& height) const {
    if (index < 0 || index >= Count()) return false;
    // Rounded to nearest: 16 at 1.5 gives 24, and 5 at 0.5 gives 2, since a tie goes to even under
    // the default rounding mode.
    width = int(std::nearbyint(double(float(Width(index)) * scale)));
    height = int(std::nearbyint(double(float(Height(index)) * scale)));
    return true;
}

bool cIcon::DrawIconFit(int index, cDIB& target, int x, int y, bool fit, int boxWidth,
                        int boxHeight) const {
    // Forwards unchanged to pvDrawFit; the result is its own.
    return pvDrawFit(index, target, x, y, fit, boxWidth, boxHeight);
}

bool cIcon::DrawIconStretch(int index, cDIB& target, int x, int y, float scale) const {
    // Forwards unchanged to pvDrawStretch; the result is its own.
    return pvDrawStretch(index, target, x, y, scale);
}
