/*
 * Reads and writes PNG data in memory through libpng, always from or into 32-bit BGRA surfaces.
 * ReadHeader checks the signature and the IHDR chunk by hand. CheckChunks walks every chunk for
 * names, CRCs, order and the closing IEND without inflating anything. Decode sizes a surface from
 * the header, then DecodeRows has libpng fill its scanlines directly from a Reader cursor. Encode
 * streams rows through EncodeRows into a vector, and the two-argument form may try a second set of
 * settings. Both libpng paths report failure by longjmp after OnError copies the message into the
 * caller's fixed buffer.
 */
#include "mPngImage.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "cDIB.h"

namespace mPngImage {
namespace {

constexpr uint8_t kSignature[SignatureBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Size of every message buffer that OnError writes into; snprintf cuts longer messages to fit.
constexpr size_t kMessageBytes = 160;
// Ancillary chunks are skipped unread, so this only bounds what libpng might still keep.
constexpr png_alloc_size_t kChunkMax = png_alloc_size_t(1) << 20;

uint32_t GetBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The bit depths PNG allows for each colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
// RGBA; any other type is refused.
bool ValidDepth(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// libpng reports through these; the error pointer is the caller's message buffer.
void OnError(png_structp png, png_const_charp message) {
    char* out = static_cast<char*>(png_get_error_ptr(png));
    if (out) std::snprintf(out, kMessageBytes, "%s", message ? message : "error");
    // Does not return: control goes back to the setjmp in DecodeRows or EncodeRows, which destroys
    // the libpng structures.
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

struct Reader {
    const uint8_t* data;
    size_t length;
    size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Compared as count > length - pos so that pos + count cannot overflow; pos therefore never
    // passes length.
    if (count > r->length - r->pos) png_error(png, "data cut short");
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

void WriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    // A C++ exception must not unwind through libpng's C frames, so it is caught here and raised
    // again as png_error.
    try {
        out->insert(out->end(), data, data + count);
    } catch (...) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}
void Flush(png_structp) {}

// libpng leaves by longjmp on any error: nothing in this frame may need a destructor.
bool DecodeRows(Reader& reader, png_bytep* rows, png_uint_32 width, png_uint_32 height, char* message) {
    // The message buffer becomes libpng's error pointer, which OnError fills.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Every png_error after this point lands here; png and info are both freed and false returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    // A CRC mismatch in any chunk, critical or ancillary, stops the read instead of being skipped.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // Only the pixels matter here: text, profiles and the like are skipped (their CRCs are
    // still checked), so no compressed text is ever inflated.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Bounds libpng to the size ReadHeader already checked, so a differing IHDR cannot make it
    // write past the supplied rows.
    png_set_user_limits(png, width, height);
    png_set_chunk_malloc_max(png, kChunkMax);
    // Image data past what the picture needs (a small file that inflates to far more) and
    // misplaced chunks are refused rather than warned about.
    png_set_benign_errors(png, 0);
    // Palette indexes past the palette read as its zero entries, as other readers take them.
    png_set_check_for_invalid_index(png, 0);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (w != width || h != height) png_error(png, "size differs from its header");
    // The transforms below bring every type to 8-bit BGRA. For example, a 2-bit grey pixel becomes
    // 8-bit grey, then RGB, then gains alpha 255 unless tRNS supplies an alpha.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (trns) png_set_tRNS_to_alpha(png);
    // Sixteen-bit samples are scaled down to 8 bits rather than having their low byte dropped.
    if (depth == 16) png_set_scale_16(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !trns) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Needed so that png_read_image merges all interlace passes into the full rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows are the surface's own scanlines, so any layout other than 4 bytes a pixel would
    // misplace or overrun them.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    // Reads through IEND, so reader.pos afterwards marks the first byte after the PNG data.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodeRows(std::vector<uint8_t>& out, png_bytep* rows, png_uint_32 width, png_uint_32 height,
                const Compression& how, char* message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, WriteBytes, Flush);
    // Always 8-bit RGBA with no interlace; png_set_bgr lets the surface's BGRA bytes be passed
    // straight in.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, how.level);
    png_set_compression_strategy(png, how.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, how.filters);
    png_set_bgr(png);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool HasSignature(const uint8_t* data, size_t length) {
    return data && length >= SignatureBytes && std::memcmp(data, kSignature, SignatureBytes) == 0;
}

bool ReadHeader(const uint8_t* data, size_t length, Header& out, std::string& error) {
    out = Header();
    if (!HasSignature(data, length)) {
        error = "no PNG signature";
        return false;
    }
    if (length < HeaderBytes) {
        error = "PNG header cut short";
        return false;
    }
    // IHDR must come first with a length of 13. Its type and 13 data bytes sit at 12 to 28, and
    // the CRC over those 17 bytes sits at 29.
    if (GetBE32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "PNG data does not start with its header chunk";
        return false;
    }
    if (uint32_t(crc32(0, data + 12, 17)) != GetBE32(data + 29)) {
        error = "PNG header has a bad CRC";
        return false;
    }
    const uint32_t width = GetBE32(data + 16), height = GetBE32(data + 20);
    const int depth = data[24], type = data[25];
    // Held to 31 bits so that both values fit the int fields of Header.
    if (width < 1 || height < 1 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        error = "PNG header has a bad size";
        return false;
    }
    // Byte 26 (compression) and byte 27 (filter) must be 0; byte 28 (interlace) may be 0 or 1.
    if (!ValidDepth(type, depth) || data[26] != 0 || data[27] != 0 || data[28] > 1) {
        error = "PNG header has a bad colour type, depth or method";
        return false;
    }
    out.width = int(width);
    out.height = int(height);
    out.bitDepth = depth;
    out.colorType = type;
    out.interlaced = data[28] == 1;
    return true;
}

bool CheckChunks(const uint8_t* data, size_t length, std::string& error) {
    Header header;
    if (!ReadHeader(data, length, header, error)) return false;
    const auto bad = [&error](const std::string& why) {
        error = "bad PNG data (" + why + ")";
        return false;
    };
    // imageDataEnded turns true at the first other chunk after an IDAT, so a later IDAT shows the
    // image data was split.
    bool palette = false, imageData = false, imageDataEnded = false;
    size_t at = HeaderBytes;
    while (at < length) {
        if (length - at < 12) return bad("chunk cut short");
        const uint32_t size = GetBE32(data + at);
        // Compared against length - at - 12 so that size + 12 cannot overflow.
        if (size > 0x7FFFFFFFu || size > length - at - 12) return bad("chunk cut short");
        const uint8_t* type = data + at + 4;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                return bad("bad chunk name");
        if (uint32_t(crc32(0, type, uInt(size) + 4)) != GetBE32(type + 4 + size))
            return bad(std::string(reinterpret_cast<const char*>(type), 4) + ": CRC error");
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (isData && imageDataEnded) return bad("image data chunks apart");
        if (!isData && imageData) imageDataEnded = true;
        imageData = imageData || isData;
        if (std::memcmp(type, "IHDR", 4) == 0) return bad("second header chunk");
        // A critical chunk the decoder does not know stops it.
        if (type[0] <= 'Z' && !isData && std::memcmp(type, "PLTE", 4) != 0 && std::memcmp(type, "IEND", 4) != 0)
            return bad("unknown critical chunk");
        if (std::memcmp(type, "PLTE", 4) == 0) {
            if (imageData) return bad("palette after the image data");
            palette = true;
        }
        // Steps over the 4-byte length, the 4-byte name, the data and the 4-byte CRC.
        at += 12 + size;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (size != 0) return bad("bad IEND chunk");
            if (!imageData) return bad("no image data");
            if (header.colorType == 3 && !palette) return bad("no palette");
            // Any bytes after IEND fail here: with 5 extra bytes the message reads "5 bytes after
            // its end".
            if (at != length) return bad(std::to_string(length - at) + " bytes after its end");
            return true;
        }
    }
    return bad("no IEND chunk");
}

bool Decode(const uint8_t* data, size_t length, int maxSide, cDIB& picture, std::string& error, bool trailing) {
    picture.Destroy();
    Header header;
    if (!ReadHeader(data, length, header, error)) return false;
    // Checked before Create so that an oversized header allocates nothing.
    if (header.width > maxSide || header.height > maxSide) {
        error = "PNG image of " + std::to_string(header.width) + " x " + std::to_string(header.height) + " is too large";
        return false;
    }
    if (!picture.Create(header.width, header.height, 32, false)) {
        error = "cannot create the bitmap";
        return false;
    }
    // Each row pointer aims into the surface, so libpng decodes in place with no extra copy.
    std::vector<png_bytep> rows(size_t(header.height));
    for (int y = 0; y < header.height; ++y) rows[size_t(y)] = picture.ScanLine(y);
    Reader reader{data, length, 0};
    // Starts as "out of memory" because a failed png_create_read_struct or png_create_info_struct
    // returns without calling OnError.
    char message[kMessageBytes] = "out of memory";
    if (!DecodeRows(reader, rows.data(), png_uint_32(header.width), png_uint_32(header.height), message)) {
        picture.Destroy();
        error = std::string("bad PNG data (") + message + ")";
        return false;
    }
    // When trailing is true, data after the end of the PNG stream is allowed; otherwise the whole
    // buffer must be the PNG.
    if (reader.pos != length && !trailing) {
        picture.Destroy();
        error = "bad PNG data (" + std::to_string(length - reader.pos) + " bytes after its end)";
        return false;
    }
    return true;
}

namespace {

// Size of the unfiltered image stream, one filter byte plus 4 bytes a pixel per row: 10 x 2 pixels
// gives 2 * 41 = 82.
size_t RawBytes(const cDIB& picture) { return size_t(picture.Height()) * (1 + size_t(picture.Width()) * 4); }

}  // namespace

bool Encode(const cDIB& picture, std::vector<uint8_t>& out, const Compression& how) {
    out.clear();
    if (!picture.hDIB() || picture.BPP() != 32) return false;
    // Room for the worst case at once: growing step by step would copy the data again and again
    // and touch fresh pages each time; the pages the data does not reach are never touched.
    const size_t raw = RawBytes(picture);
    try {
        // Room for compressBound of the raw data, plus 12 bytes of chunk framing for every 8192
        // raw bytes, plus 64 more.
        out.reserve(size_t(compressBound(uLong(raw))) + 12 * (raw / 8192 + 1) + 64);
    } catch (const std::bad_alloc&) {
        // then it grows as it goes, as far as memory allows
    }
    std::vector<png_bytep> rows(size_t(picture.Height()));
    // libpng copies each row before its transforms, so the surface is only read.
    for (int y = 0; y < picture.Height(); ++y) rows[size_t(y)] = const_cast<png_bytep>(picture.ScanLine(y));
    char message[kMessageBytes] = "";
    if (!EncodeRows(out, rows.data(), png_uint_32(picture.Width()), png_uint_32(picture.Height()), how, message)) {
        // The partial stream is dropped, so out is empty whenever false is returned.
        out.clear();
        return false;
    }
    return true;
}

bool Encode(const cDIB& picture, std::vector<uint8_t>& out) {
    // A RunLength failure returns false with out empty.
    if (!Encode(picture, out, RunLength)) return false;
    // When the RunLength output is larger than RawBytes / ArtworkShare, it is kept as it is. Only
    // a result at or below that share gets a second encoding with Artwork.
    if (out.size() > RawBytes(picture) / ArtworkShare) return true;
    std::vector<uint8_t> artwork;
    // If the Artwork attempt fails or is not smaller, out keeps the RunLength result and true is
    // still returned.
    if (Encode(picture, artwork, Artwork) && artwork.size() < out.size()) out.swap(artwork);
    return true;
}

}  // namespace mPngImage
