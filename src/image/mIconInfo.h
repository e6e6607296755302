#pragma once
// What an icon or cursor file holds, from its directory and image headers alone, with every
// count, offset and size checked against the file's length. cIcon's reader makes the same
// checks through these functions before it copies pixels, so a listing and a full load accept
// and refuse the same files with the same words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cIcon.h"

namespace mIconInfo {

constexpr int HeaderBytes = 6;
constexpr int EntryBytes = 16;
// Bytes at an image's offset that its checks read: the bitmap header and, for a 32-bit image
// with bit fields, the three colour masks after it. A PNG-stored image's signature and IHDR
// chunk (width and height 16 bytes in) fit in them too.
constexpr size_t HeadBytes = 52;
// Where one image's parts lie, once its header was checked.
struct ImageLayout {
    int width = 0;
    int height = 0;
    int bpp = 0;
    uint64_t offset = 0;  // of the image's first byte in the file
    uint64_t fieldBytes = 0;  // the colour masks between the header and the pixels (bit fields)
    uint64_t paletteBytes = 0;
    uint64_t xorBytes = 0;
    uint64_t andBytes = 0;
    bool maskLeftOut = false;  // a 32-bit image stored without its mask: it follows from alpha
    // A 32-bit bitmap image (with its mask) whose alpha bytes are all zero: Windows draws it
    // through its mask as if it had no alpha, so alpha follows from the mask. Set by
    // ReadAlphaFromMask, which reads the colour pixels; the header checks leave it false.
    bool alphaFromMask = false;
    // Stored as PNG data: the record's bytes in resource at offset, decoded to 32 bits with
    // the mask from alpha; the palette and pixel byte counts stay 0.
    bool png = false;
    int pngColorType = 0;
    int pngBitDepth = 0;
};

struct ImageInfo {
    IconDirEntry dir;  // as read, but imageOffset where the document places the image
    ImageLayout layout;
    std::string key;  // cIcon::FormatKey of the header's size and depth
};

struct ResourceInfo {
    int16_t type = 0;
    uint16_t reserved = 0;
    std::vector<ImageInfo> images;
};

// The header and the directory records from the first bytes of a file of fileLength bytes
// (available of them at data). Fills type, reserved and one record per image.
bool ReadDirectory(const uint8_t* data, size_t available, uint64_t fileLength, ResourceInfo& out,
                   std::string& error);
// Checks the image of record index: head holds the file's bytes at the record's offset, up to
// HeadBytes (fewer only where the file ends first).
bool CheckImage(int index, const IconDirEntry& dir, const uint8_t* head, size_t headLength,
                uint64_t fileLength, ImageLayout& out, std::string& error);

// Names an image for a message, from what can be read of it: "image 4 (64x64, PNG)", its
// size from its header where that is readable, else from the directory, and its kind (PNG,
// the header's depth in bits, or "bitmap" when not even that can be read).
std::string DescribeImage(int index, const IconDirEntry& dir, const uint8_t* head, size_t headLength);

// What a salvaging load left out, in one text: "1 of 9 images could not be read: image 4 (64x64,
// PNG): bad PNG data ...", the lines joined by separator; past maxLines of them the rest is
// counted ("and 12 more"), so that a message stays on the screen.
std::string UnreadableSummary(size_t total, const std::vector<std::string>& skipped, const std::string& separator,
                              size_t maxLines = 10);

// Sets layout.alphaFromMask from the colour pixels of a checked image in a file of length
// bytes at data: true for a 32-bit bitmap image with its mask whose alpha bytes are all zero.
void ReadAlphaFromMask(const uint8_t* data, uint64_t length, ImageLayout& layout);

// The document's order of formats: an exchange sort by key (equal keys never swap, though
// later swaps may reorder them), then images placed one after another behind the directory
// by their records' sizes. For any list of items with a key and a dir (and png, or a layout).
template <class T>
void SortByKey(std::vector<T>& items) {
    const size_t n = items.size();
    // With distinct keys every sort gives the same order, so a fast one does; only equal keys
    // need the exchange sort's own (quadratic) way of ordering them.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&items](size_t a, size_t b) { return items[a].key < items[b].key; });
    bool distinct = true;
    for (size_t i = 1; i < n && distinct; ++i) distinct = items[order[i - 1]].key != items[order[i]].key;
    if (distinct) {
        std::vector<T> sorted;
        sorted.reserve(n);
        for (size_t i : order) sorted.push_back(std::move(items[i]));
        items = std::move(sorted);
        return;
    }
    for (size_t a = 0; a + 1 < n; ++a)
        for (size_t b = a; b < n; ++b)
            if (items[b].key < items[a].key) std::swap(items[a], items[b]);
}
// Images stored as PNG come first, each group in directory order: gdk-pixbuf reads a file
// front to back and takes a bitmap that lies after PNG data from the wrong place. Without PNG
// images this is plain directory order.
template <class T>
void PlaceAfterDirectory(std::vector<T>& items) {
    const auto storedAsPng = [](const T& item) {
        if constexpr (requires { item.png; })
            return bool(item.png);
        else
            return bool(item.layout.png);
    };
    uint32_t offset = uint32_t(HeaderBytes + EntryBytes * items.size());
    for (const bool png : {true, false})
        for (T& item : items) {
            if (storedAsPng(item) != png) continue;
            item.dir.imageOffset = offset;
            offset += item.dir.bytesInRes;
        }
}

// The whole check of a file in memory; the images in the document's order when sort is set.
// Besides the headers it reads the colour pixels of 32-bit bitmap images (for alphaFromMask).
bool Inspect(const uint8_t* data, size_t length, ResourceInfo& out, std::string& error, bool sort = true);
// The same for a file, reading only the directory and the image headers.
bool InspectFile(const std::string& path, ResourceInfo& out, std::string& error, bool sort = true);

}  // namespace mIconInfo
