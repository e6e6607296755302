// JPEG pictures through libjpeg-turbo, the library Qt's own reader uses, with the settings it
// uses (accurate integer DCT, smooth upsampling), so both give the same pixels; then the Exif
// orientation applied as Qt's automatic transformation does.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "image/cDIB.h"
#include "image/mPicture.h"

namespace mPicture {
namespace {

constexpr size_t kMessageBytes = JMSG_LENGTH_MAX;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[kMessageBytes];
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}
void OnMessage(j_common_ptr, int) {}

uint16_t Get16(const uint8_t* p, bool big) { return big ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]); }
uint32_t Get32(const uint8_t* p, bool big) {
    return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
               : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The orientation tag (0x0112, one SHORT) of the first IFD of Exif data ("Exif\0\0" already
// taken off); 1 (as stored) when there is none or it is out of range.
int ExifOrientation(const uint8_t* p, size_t n) {
    if (n < 8) return 1;
    const bool big = p[0] == 'M' && p[1] == 'M';
    if (!big && !(p[0] == 'I' && p[1] == 'I')) return 1;
    if (Get16(p + 2, big) != 42) return 1;
    const uint32_t ifd = Get32(p + 4, big);
    if (ifd > n || n - ifd < 2) return 1;
    const uint16_t entries = Get16(p + ifd, big);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t at = size_t(ifd) + 2 + size_t(i) * 12;
        if (at + 12 > n) return 1;
        if (Get16(p + at, big) != 0x0112) continue;
        if (Get16(p + at + 2, big) != 3 || Get32(p + at + 4, big) != 1) return 1;
        const int value = Get16(p + at + 8, big);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

// The decoded rows as packed BGRA (4 bytes a pixel), plus the Exif orientation. No object with
// a destructor lives in this frame: libjpeg leaves it by longjmp.
bool DecodeRows(const uint8_t* data, size_t length, std::vector<uint8_t>& pixels, int& width, int& height,
                int& orientation, char* message) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    std::strcpy(errors.message, "out of memory");
    JSAMPROW row = nullptr;
    if (setjmp(errors.jump)) {
        std::snprintf(message, kMessageBytes, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    orientation = 1;
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            orientation = ExifOrientation(m->data + 6, m->data_length - 6);
            break;
        }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool grey = info.num_components == 1;
    if (!grey && !cmyk && info.num_components != 3) {
        std::snprintf(message, kMessageBytes, "unsupported JPEG colour components");
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGRX);
    jpeg_calc_output_dimensions(&info);
    if (info.output_width < 1 || info.output_height < 1 || info.output_width > unsigned(cDIB::MaxSide) ||
        info.output_height > unsigned(cDIB::MaxSide) ||
        uint64_t(info.output_width) * info.output_height * 4 > MaxPixelBytes) {
        std::snprintf(message, kMessageBytes, "picture too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = int(info.output_width);
    height = int(info.output_height);
    // Allocated before decoding starts, so that a failure inside libjpeg leaks nothing.
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    jpeg_start_decompress(&info);
    row = static_cast<JSAMPROW>((*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width * 4, 1)[0]);
    while (info.output_scanline < info.output_height) {
        uint8_t* out = pixels.data() + size_t(info.output_scanline) * size_t(width) * 4;
        JSAMPROW target = grey || cmyk ? row : out;
        jpeg_read_scanlines(&info, &target, 1);
        if (grey) {
            for (int x = 0; x < width; ++x, out += 4) out[0] = out[1] = out[2] = row[x], out[3] = 255;
        } else if (cmyk) {
            // As Qt's reader takes CMYK data: each of the first three times the fourth.
            for (int x = 0; x < width; ++x, out += 4) {
                const uint8_t* in = row + x * 4;
                const int k = in[3];
                out[0] = uint8_t(k * in[2] / 255);
                out[1] = uint8_t(k * in[1] / 255);
                out[2] = uint8_t(k * in[0] / 255);
                out[3] = 255;
            }
        } else {
            for (int x = 0; x < width; ++x) out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t length, cDIB& picture, std::string& error) {
    picture.Destroy();
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, orientation = 1;
    char message[kMessageBytes] = "";
    if (!DecodeRows(data, length, pixels, width, height, orientation, message)) {
        error = std::string("bad JPEG data (") + message + ")";
        return false;
    }
    // Exif orientations 5 to 8 exchange the sides.
    const bool swap = orientation >= 5;
    if (!picture.Create(swap ? height : width, swap ? width : height, 32, false)) {
        error = "cannot create the bitmap";
        return false;
    }
    const int ow = picture.Width(), oh = picture.Height();
    for (int oy = 0; oy < oh; ++oy) {
        uint8_t* out = picture.ScanLine(oy);
        for (int ox = 0; ox < ow; ++ox, out += 4) {
            int sx = ox, sy = oy;
            switch (orientation) {
                case 2: sx = width - 1 - ox; break;                               // mirrored
                case 3: sx = width - 1 - ox, sy = height - 1 - oy; break;         // turned half round
                case 4: sy = height - 1 - oy; break;                              // flipped
                case 5: sx = oy, sy = ox; break;                                  // transposed
                case 6: sx = oy, sy = height - 1 - ox; break;                     // a quarter clockwise
                case 7: sx = width - 1 - oy, sy = height - 1 - ox; break;         // transversed
                case 8: sx = width - 1 - oy, sy = ox; break;                      // a quarter anticlockwise
                default: break;
            }
            std::memcpy(out, pixels.data() + (size_t(sy) * size_t(width) + size_t(sx)) * 4, 4);
        }
    }
    return true;
}

}  // namespace mPicture
