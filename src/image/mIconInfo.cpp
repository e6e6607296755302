/*
 * Checks icon and cursor files from the 6-byte header, the 16-byte directory records and the first
 * bytes at each image's offset, without decoding any pixels. ReadDirectory fills one record per
 * image. CheckImage then takes the bytes at that record's offset and fills an ImageLayout, handing
 * PNG-stored images to CheckPng and working out the bitmap part sizes itself. ReadAlphaFromMask
 * scans the colour pixels of 32-bit bitmaps afterwards. Inspect runs these steps in that order
 * over a buffer and, when asked, sorts the images and lays their offsets out behind the directory;
 * InspectFile does the same over a mapped file. Any failure clears the result and leaves a
 * message.
 */
#include "mIconInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FileIO.h"
#include "mPngImage.h"
#include "image/mLittleEndian.h"

namespace mIconInfo {
namespace {

using mLittleEndian::Get16;
using mLittleEndian::Get32;

// CheckPng reads the PNG header out of the same head buffer that CheckImage gets, so that buffer
// must be at least as long as the header.
static_assert(HeadBytes >= mPngImage::HeaderBytes, "the image head holds a PNG header");

// Formats a colour mask for a message as eight upper-case hex digits; the buffer holds those eight
// digits plus the terminator.
std::string Hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", unsigned(value));
    return text;
}

// Turns compression values into words for messages: 1 and 2 get their run-length names, the
// bit-field constant gets its own, and any other value is shown as a bare number.
std::string CompressionName(uint32_t compression) {
    switch (compression) {
        case 1: return "1 (RLE8)";
        case 2: return "2 (RLE4)";
        case cDIB::CompressionBitFields: return "3 (bit fields)";
        default: return std::to_string(compression);
    }
}

// The directory's 0 stands for 256.
int DirectorySide(uint8_t value) { return value ? value : 256; }

// A PNG-stored image: only its header is read, and its size must be the directory's.
bool CheckPng(const IconDirEntry& dir, const uint8_t* head, size_t headLength, uint64_t fileLength,
              ImageLayout& out, std::string& error) {
    const uint64_t offset = dir.imageOffset;
    mPngImage::Header header;
    // Only as many bytes as the record claims are handed to the header reader. A record of 20
    // bytes with 52 head bytes available therefore gives just 20, so a short record cannot be read
    // past its own end.
    if (!mPngImage::ReadHeader(head, std::min<size_t>(headLength, dir.bytesInRes), header, error)) return false;
    if (header.width > cIcon::MaxSide || header.height > cIcon::MaxSide) {
        error = "unsupported size " + std::to_string(header.width) + " x " + std::to_string(header.height);
        return false;
    }
    const int dirWidth = DirectorySide(dir.width), dirHeight = DirectorySide(dir.height);
    // A 256-pixel side matches a directory byte of 0 through DirectorySide. Any other disagreement
    // between the PNG header and the directory is refused with both sizes in the message.
    if (header.width != dirWidth || header.height != dirHeight) {
        error = "PNG size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " differs from the directory's " + std::to_string(dirWidth) + " x " + std::to_string(dirHeight);
        return false;
    }
    // Both terms are 32-bit values widened to 64 bits, so the sum cannot overflow before it is
    // compared.
    if (offset + dir.bytesInRes > fileLength) {
        error = "PNG data runs past the end of the file";
        return false;
    }
    out.width = header.width;
    out.height = header.height;
    // PNG images count as 32 bits whatever their own depth, because they are decoded to 32 bits.
    // Their colour type and bit depth are kept apart for callers.
    out.bpp = 32;
    out.offset = offset;
    out.png = true;
    out.pngColorType = header.colorType;
    out.pngBitDepth = header.bitDepth;
    return true;
}

}  // namespace

bool ReadDirectory(const uint8_t* data, size_t available, uint64_t fileLength, ResourceInfo& out,
                   std::string& error) {
    out = ResourceInfo();
    // The header must lie both in the file and in the bytes actually handed over.
    if (data == nullptr || fileLength < uint64_t(HeaderBytes) || available < size_t(HeaderBytes)) {
        error = "file too short for an icon header";
        return false;
    }
    // Type and count are read as signed 16-bit values, so a count above 32767 turns negative and
    // the count < 1 test refuses it.
    const int16_t type = int16_t(Get16(data + 2));
    const int16_t count = int16_t(Get16(data + 4));
    if (type != 1 && type != 2) {
        error = "not an icon or cursor (type " + std::to_string(type) + ")";
        return false;
    }
    if (count < 1 || count > cIcon::MaxFormats) {
        error = "bad image count " + std::to_string(count);
        return false;
    }
    // For example, 3 images give 6 + 3 × 16 = 54 bytes. That whole span must be in the file and in
    // the data handed over before any record is read.
    const uint64_t directoryEnd = uint64_t(HeaderBytes) + uint64_t(EntryBytes) * uint64_t(count);
    if (directoryEnd > fileLength || directoryEnd > available) {
        error = "directory runs past the end of the file";
        return false;
    }
    out.type = type;
    // The reserved word is kept as read and is not checked.
    out.reserved = Get16(data);
    out.images.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + HeaderBytes + size_t(i) * EntryBytes;
        IconDirEntry& d = out.images[size_t(i)].dir;
        d.width = e[0];
        d.height = e[1];
        d.colorCount = e[2];
        d.reserved = e[3];
        d.planes = Get16(e + 4);
        d.bitCount = Get16(e + 6);
        d.bytesInRes = Get32(e + 8);
        d.imageOffset = Get32(e + 12);
    }
    return true;
}

bool CheckImage(int index, const IconDirEntry& dir, const uint8_t* head, size_t headLength,
                uint64_t fileLength, ImageLayout& out, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "image " + std::to_string(index) + ": " + why;
        return false;
    };
    const uint64_t offset = dir.imageOffset;
    out = ImageLayout();
    // A PNG signature at the offset sends the image to CheckPng; fail then prefixes CheckPng's
    // reason with "image N: ".
    if (offset + mPngImage::SignatureBytes <= fileLength && mPngImage::HasSignature(head, headLength)) {
        std::string why;
        return CheckPng(dir, head, headLength, fileLength, out, why) || fail(why);
    }
    if (offset + cDIB::HeaderSize > fileLength || headLength < size_t(cDIB::HeaderSize))
        return fail("bitmap header past the end of the file");
    const int32_t width = int32_t(Get32(head + 4));
    // The header's height is halved because an icon's bitmap header counts the colour rows and the
    // mask rows together. A negative stored height stays below 1 and is refused.
    const int32_t height = int32_t(Get32(head + 8)) / 2;
    const int bpp = Get16(head + 14);
    const uint32_t compression = Get32(head + 16);
    if (width < 1 || width > cIcon::MaxSide || height < 1 || height > cIcon::MaxSide)
        return fail("unsupported size " + std::to_string(width) + " x " + std::to_string(height));
    const std::string unsupported =
        "unsupported compression " + CompressionName(compression) + " at " + std::to_string(bpp) + " bits";
    // 16-bit bit fields are refused before the depth test, so the message names the compression
    // rather than the depth.
    if (bpp == 16 && compression == cDIB::CompressionBitFields) return fail(unsupported);
    if (!cDIB::IsSupportedDepth(bpp)) return fail("unsupported colour depth " + std::to_string(bpp));
    // Windows writes 32-bit images with bit fields: three masks follow the 40-byte header and
    // the pixels follow them. Only the masks of plain BGRA are taken, so that no pixel is misread.
    if (compression == cDIB::CompressionBitFields && bpp == 32) {
        constexpr int masksEnd = cDIB::HeaderSize + cDIB::BitFieldsSize;
        if (offset + masksEnd > fileLength || headLength < size_t(masksEnd))
            return fail("bit-field masks past the end of the file");
        const uint8_t* masks = head + cDIB::HeaderSize;
        if (!cDIB::HasPlainBitFields(masks))
            return fail(unsupported + " with masks " + Hex8(Get32(masks)) + " " + Hex8(Get32(masks + 4)) + " " +
                        Hex8(Get32(masks + 8)));
        // The masks push the palette and the pixels back by this many bytes; every offset computed
        // later adds fieldBytes.
        out.fieldBytes = cDIB::BitFieldsSize;
    } else if (compression != cDIB::CompressionRGB) {
        return fail(unsupported);
    }
    out.width = width;
    out.height = height;
    out.bpp = bpp;
    out.offset = offset;
    // Each palette entry takes 4 bytes, with 2^bpp entries: 1 bit gives 8 bytes, 4 bits 64 and 8
    // bits 1024. Deeper images have no palette.
    out.paletteBytes = bpp <= 8 ? (uint64_t(4) << bpp) : 0;
    // Row sizes come from cDIB's own scanline rule. For a 48×48 32-bit image that is 192 bytes per
    // row, so xorBytes is 9216.
    out.xorBytes = uint64_t(height) * uint64_t(cDIB::BytesPerScanlineFor(width, bpp));
    out.andBytes = uint64_t(height) * uint64_t(cDIB::BytesPerScanlineFor(width, 1));
    const uint64_t colourEnd = offset + cDIB::HeaderSize + out.fieldBytes + out.paletteBytes + out.xorBytes;
    // Some writers leave out the mask of 32-bit images (their record counts only the
    // header and colour pixels); the mask then follows from the alpha channel.
    out.maskLeftOut = bpp == 32 && (dir.bytesInRes == colourEnd - offset ||
                                    (colourEnd + out.andBytes > fileLength && colourEnd <= fileLength));
    const uint64_t end = colourEnd + (out.maskLeftOut ? 0 : out.andBytes);
    // Applies to every bitmap image: the colour pixels, plus the mask unless it is left out, must
    // end inside the file.
    if (end > fileLength) return fail("image data runs past the end of the file");
    return true;
}

std::string DescribeImage(int index, const IconDirEntry& dir, const uint8_t* head, size_t headLength) {
    // Starts from the directory's size and the word "bitmap". Each is replaced only by what the
    // head bytes yield within 1..MaxSide, so a corrupt header still gives a usable name.
    int width = DirectorySide(dir.width), height = DirectorySide(dir.height);
    std::string kind = "bitmap";
    mPngImage::Header png;
    std::string ignored;
    if (mPngImage::HasSignature(head, headLength)) {
        kind = "PNG";
        // Header failures are ignored here, since this only names an image for a message; the PNG
        // kind stays either way.
        if (mPngImage::ReadHeader(head, std::min<size_t>(headLength, dir.bytesInRes), png, ignored) &&
            png.width >= 1 && png.width <= cIcon::MaxSide && png.height >= 1 && png.height <= cIcon::MaxSide) {
            width = png.width;
            height = png.height;
        }
    } else if (head && headLength >= size_t(cDIB::HeaderSize)) {
        const int32_t w = int32_t(Get32(head + 4)), h = int32_t(Get32(head + 8)) / 2;
        if (w >= 1 && w <= cIcon::MaxSide && h >= 1 && h <= cIcon::MaxSide) {
            width = w;
            height = h;
        }
        // The depth is shown as stored, unchecked, even when the size read from the header was out
        // of range.
        kind = std::to_string(Get16(head + 14)) + " bits";
    }
    return "image " + std::to_string(index) + " (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
           kind + ")";
}

std::string UnreadableSummary(size_t total, const std::vector<std::string>& skipped, const std::string& separator,
                              size_t maxLines) {
    std::string text = std::to_string(skipped.size()) + " of " + std::to_string(total) +
                       (total == 1 ? " image" : " images") + " could not be read: ";
    // The separator goes before every line but the first.
    for (size_t i = 0; i < skipped.size() && i < maxLines; ++i) text += (i ? separator : std::string()) + skipped[i];
    // For example, 15 skipped lines with maxLines 10 show ten of them and end with "and 5 more".
    if (skipped.size() > maxLines) text += separator + "and " + std::to_string(skipped.size() - maxLines) + " more";
    return text;
}

void ReadAlphaFromMask(const uint8_t* data, uint64_t length, ImageLayout& layout) {
    // Cleared first, so a reused layout keeps no earlier value when one of the early returns below
    // is taken.
    layout.alphaFromMask = false;
    // Images without a mask need their alpha, and PNG images and other depths have no alpha bytes
    // to test.
    if (layout.png || layout.bpp != 32 || layout.maskLeftOut) return;
    const uint64_t start = layout.offset + cDIB::HeaderSize + layout.fieldBytes;
    // The bounds test is written as a subtraction so that start + xorBytes cannot overflow.
    if (start > length || layout.xorBytes > length - start) return;
    // 32-bit scanlines have no padding: every fourth byte is an alpha byte.
    const uint8_t* pixels = data + start;
    // Any alpha byte that is not zero leaves the flag false.
    for (uint64_t i = 3; i < layout.xorBytes; i += 4)
        if (pixels[i]) return;
    // An image with no colour bytes is not marked.
    layout.alphaFromMask = layout.xorBytes > 0;
}

bool Inspect(const uint8_t* data, size_t length, ResourceInfo& out, std::string& error, bool sort) {
    if (!ReadDirectory(data, length, length, out, error)) return false;
    for (size_t i = 0; i < out.images.size(); ++i) {
        ImageInfo& image = out.images[i];
        const uint64_t offset = image.dir.imageOffset;
        // Up to HeadBytes bytes from the offset, or 0 with a null head when the offset lies at or
        // past the end of the data.
        const size_t headLength = offset < length ? size_t(std::min<uint64_t>(HeadBytes, length - offset)) : 0;
        if (!CheckImage(int(i), image.dir, headLength ? data + offset : nullptr, headLength, length,
                        image.layout, error)) {
            // A single bad image fails the whole inspection and empties the result.
            out = ResourceInfo();
            return false;
        }
        ReadAlphaFromMask(data, length, image.layout);
        // The key comes from the size and depth the header checks found, not from the directory's
        // bytes.
        image.key = cIcon::FormatKey(image.layout.width, image.layout.height, image.layout.bpp);
    }
    if (sort) {
        // Sorting comes first so that PlaceAfterDirectory gives offsets in the document's final
        // order.
        SortByKey(out.images);
        PlaceAfterDirectory(out.images);
    }
    return true;
}

bool InspectFile(const std::string& path, ResourceInfo& out, std::string& error, bool sort) {
    out = ResourceInfo();
    // Mapped, so that only the pages holding the directory and the headers are read.
    cMappedFile file;
    if (!file.Open(path, cIcon::MaxFileBytes, &error)) return false;
    const bool ok = Inspect(file.Data(), file.Size(), out, error, sort);
    // Tested even when the checks passed: if the mapped file reports that it shrank, whatever was
    // read is dropped.
    if (file.Shrunk()) {
        out = ResourceInfo();
        error = "read error";
        return false;
    }
    return ok;
}

}  // namespace mIconInfo
