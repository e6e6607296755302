#pragma once
// The document: one icon or cursor resource with its image formats, kept in FormatKey order.
#include <cstdint>
#include <string>
#include <vector>

#include "cDIB.h"

class QImage;
class QString;

// One 16-byte directory record, as in the file.
struct IconDirEntry {
    uint8_t width = 0;       // 256 is stored as 0
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;     // cursor: hot spot x
    uint16_t bitCount = 0;   // cursor: hot spot y
    uint32_t bytesInRes = 0;
    uint32_t imageOffset = 0;
};

// Which formats a save writes as PNG data. Keep: those loaded as PNG and every 256 x 256
// 32-bit format; All: every 32-bit format; None: none (for very old readers). Only 32-bit
// formats are ever written as PNG; the others always go as bitmaps with their masks.
enum class PngPolicy { Keep, All, None };

class cIcon {
public:
    static constexpr int MaxSide = 256;
    // Undo file names hold three digits for the format number.
    static constexpr int MaxFormats = 999;
    // Largest file read: 999 formats of 256 x 256 at 32 bits stay far below it.
    static constexpr size_t MaxFileBytes = size_t(1) << 30;

    cIcon() = default;
    cIcon(const cIcon&) = delete;
    cIcon& operator=(const cIcon&) = delete;

    static std::string FormatKey(int width, int height, int bpp);
    // Bytes of one format's image data in the file: header, colour table, colour and mask pixels.
    static uint32_t ImageDataSize(int width, int height, int bpp);

    void Destroy();
    // On failure the resource is empty with the ResourceType it had before; LastError says why.
    bool LoadFromFile(const std::string& fileName, bool sort = true);
    bool LoadFromFile(const QString& fileName, bool sort = true);
    bool LoadFromBytes(const uint8_t* data, size_t length, bool sort = true);
    // A load that keeps what it can: with a readable directory every image that checks and
    // decodes is kept, and each other one adds one line to skipped ("image 4 (64x64, PNG): bad
    // PNG data ..."), indexes as in the file's directory. Fails as LoadFromBytes does when the
    // directory itself is unreadable, and when no image at all could be read (skipped then
    // names each).
    bool LoadReadable(const uint8_t* data, size_t length, std::vector<std::string>& skipped, bool sort = true);
    bool LoadReadableFromFile(const std::string& fileName, std::vector<std::string>& skipped, bool sort = true);
    bool LoadReadableFromFile(const QString& fileName, std::vector<std::string>& skipped, bool sort = true);
    // Writes through a temporary file, so a failed save keeps the previous file whole.
    // Afterwards each format's PNG flag tells how it was written.
    bool SaveToFile(const std::string& fileName, PngPolicy policy = PngPolicy::Keep);
    bool SaveToFile(const QString& fileName, PngPolicy policy = PngPolicy::Keep);
    // Empty when nothing could be written.
    std::vector<uint8_t> SaveToBytes(PngPolicy policy = PngPolicy::Keep);
    const std::string& LastError() const { return lastError_; }

    // With sort, the new format goes before the first one with a greater key and no other
    // format moves; without, it goes last.
    int AddFormat(int width, int height, int bpp, bool sort = true);
    // Removes the format in place; the others keep their order.
    bool RemoveFormat(int index);
    // Exchanges the whole resource with other's (a document built aside is swapped in whole).
    void Swap(cIcon& other) noexcept;
    int GetFormatIndex(int width, int height, int bpp) const;
    // After a format's surfaces were re-created at another size (rotation, undo of one): makes
    // its key and directory record describe the colour image, without re-sorting. False, and
    // nothing changed, when another format already has that key or the mask differs in size.
    bool UpdateFormatKey(int index);

    // Thumbnail drawing onto an RGB32/ARGB32 image or a 24/32-bit surface.
    bool DrawIconFit(int index, QImage& target, int x, int y, bool fit, int boxWidth, int boxHeight) const;
    bool DrawIconFit(int index, cDIB& target, int x, int y, bool fit, int boxWidth, int boxHeight) const;
    bool DrawIconStretch(int index, QImage& target, int x, int y, float scale) const;
    bool DrawIconStretch(int index, cDIB& target, int x, int y, float scale) const;

    cDIB& oXORDIB(int index) { return formats_[size_t(index)].xorDib; }
    cDIB& oANDDIB(int index) { return formats_[size_t(index)].andDib; }
    const cDIB& oXORDIB(int index) const { return formats_[size_t(index)].xorDib; }
    const cDIB& oANDDIB(int index) const { return formats_[size_t(index)].andDib; }

    int16_t ResourceType() const { return resourceType_; }
    void SetResourceType(int16_t type) { resourceType_ = type; }
    int Count() const { return loaded_ ? int(formats_.size()) : 0; }
    int16_t Width(int index) const { return loaded_ ? int16_t(oXORDIB(index).Width()) : 0; }
    int16_t Height(int index) const { return loaded_ ? int16_t(oXORDIB(index).Height()) : 0; }
    int BPP(int index) const { return loaded_ ? oXORDIB(index).BPP() : 0; }
    uint32_t ImageSize(int index) const { return loaded_ ? formats_[size_t(index)].dir.bytesInRes : 0; }
    uint32_t ImagesSize() const;
    int HotSpotX(int index) const { return loaded_ ? formats_[size_t(index)].dir.planes : 0; }
    int HotSpotY(int index) const { return loaded_ ? formats_[size_t(index)].dir.bitCount : 0; }
    void SetHotSpotX(int index, int value);
    void SetHotSpotY(int index, int value);
    const IconDirEntry& DirEntry(int index) const { return formats_[size_t(index)].dir; }
    const std::string& Key(int index) const { return formats_[size_t(index)].key; }
    // The format was loaded from (or last saved as) PNG data.
    bool IsPng(int index) const { return loaded_ && formats_[size_t(index)].png; }
    void SetPng(int index, bool png) {
        if (loaded_) formats_[size_t(index)].png = png;
    }
    // Whether a save under policy writes the format as PNG data.
    bool StoresAsPng(int index, PngPolicy policy = PngPolicy::Keep) const;
    // The PNG data the format was loaded from (or last saved as) while its pixels are still the
    // ones that data holds; null once they changed. Saves write it back byte for byte.
    const std::vector<uint8_t>* KeptPng(int index) const;
    uint16_t Reserved() const { return reserved_; }

private:
    struct Format {
        std::string key;
        IconDirEntry dir;
        cDIB xorDib;
        cDIB andDib;
        bool png = false;
        std::vector<uint8_t> pngData;  // see KeptPng
        uint64_t pngPixels = 0;        // fingerprint of the pixels pngData holds
    };

    void pvSortFormats();
    void pvRecomputeOffsets();
    void pvClear();
    static void pvMaskFromAlpha(Format& f);
    static void pvAlphaFromMask(Format& f);
    static void pvWriteBitmap(const Format& f, uint8_t* at);
    bool pvFormatExists(const std::string& key) const;
    bool pvFail(int16_t previousType, const std::string& reason);
    // The loads' one body: without skipped the first unreadable image fails the load.
    bool pvLoad(const uint8_t* data, size_t length, bool sort, std::vector<std::string>* skipped);
    template <class Load>
    bool pvLoadMapped(const std::string& fileName, Load load);
    bool pvPlaceFit(int index, int& x, int& y, bool fit, int boxWidth, int boxHeight, int& width,
                    int& height) const;
    bool pvPlaceStretch(int index, float scale, int& width, int& height) const;
    template <class Target>
    bool pvDrawFit(int index, Target& target, int x, int y, bool fit, int boxWidth, int boxHeight) const {
        int w = 0, h = 0;
        return pvPlaceFit(index, x, y, fit, boxWidth, boxHeight, w, h) && pvDraw(index, target, x, y, w, h);
    }
    template <class Target>
    bool pvDrawStretch(int index, Target& target, int x, int y, float scale) const {
        int w = 0, h = 0;
        return pvPlaceStretch(index, scale, w, h) && pvDraw(index, target, x, y, w, h);
    }
    // 32-bit formats blend with their alpha; the others are masked in (AND) then painted (OR).
    template <class Target>
    bool pvDraw(int index, Target& target, int x, int y, int width, int height) const {
        const Format& f = formats_[size_t(index)];
        if (f.xorDib.BPP() == 32)
            return f.xorDib.Stretch32(target, x, y, width, height, 0, 0, 0, 0, 255, true, false);
        f.andDib.Stretch(target, x, y, width, height, 0, 0, 0, 0, RasterOp::SrcAnd);
        return f.xorDib.Stretch(target, x, y, width, height, 0, 0, 0, 0, RasterOp::SrcPaint);
    }

    std::vector<Format> formats_;
    int16_t resourceType_ = 1;
    uint16_t reserved_ = 0;
    bool loaded_ = false;
    std::string lastError_;
};
