#include "image/mPicture.h"

#include <cstring>
#include <vector>

#include "image/FileIO.h"
#include "image/cDIB.h"
#include "image/mPngImage.h"

namespace mPicture {
namespace {

bool IsJpeg(const uint8_t* data, size_t length) {
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool IsBmp(const uint8_t* data, size_t length) { return length >= 2 && data[0] == 'B' && data[1] == 'M'; }

// Whether a tRNS chunk comes before the image data; only the chunks' headers are read.
bool HasTransparencyChunk(const uint8_t* data, size_t length) {
    for (size_t at = mPngImage::SignatureBytes; length - at >= 8;) {
        const uint32_t size = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
                              data[at + 3];
        const uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return false;
        if (std::memcmp(type, "tRNS", 4) == 0) return true;
        if (length - at - 8 < uint64_t(size) + 4) return false;
        at += 12 + size_t(size);
    }
    return false;
}

// Qt's reader misplaces the channels of 16-bit RGB pictures with a transparent colour key;
// what it makes of them is left to it.
bool PngReadAsQtDoes(const uint8_t* data, size_t length) {
    mPngImage::Header header;
    std::string error;
    if (!mPngImage::ReadHeader(data, length, header, error)) return true;  // refused alike
    return !(header.colorType == 2 && header.bitDepth == 16 && HasTransparencyChunk(data, length));
}

// Qt takes the transparent grey of a picture of up to 8 bits as transparent black.
void ClearKeyedGrey(const uint8_t* data, size_t length, cDIB& picture) {
    mPngImage::Header header;
    std::string error;
    if (!mPngImage::ReadHeader(data, length, header, error) || header.colorType != 0 || header.bitDepth > 8 ||
        !HasTransparencyChunk(data, length))
        return;
    for (int y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, p += 4)
            if (p[3] == 0) std::memset(p, 0, 4);
    }
}

}  // namespace

Kind KindOf(const uint8_t* data, size_t length) {
    if (!data) return Kind::Other;
    if (mPngImage::HasSignature(data, length)) return PngReadAsQtDoes(data, length) ? Kind::Png : Kind::Other;
    if (IsJpeg(data, length)) return Kind::Jpeg;
    if (IsBmp(data, length) && BmpHeaderRead(data, length)) return Kind::Bmp;
    return Kind::Other;
}

Kind KindOfFile(const std::string& path) {
    cMappedFile file;
    if (!file.Open(path, MaxFileBytes, nullptr)) return Kind::Other;
    // Only the headers are looked at; a BMP's sizes are checked against the whole length.
    return KindOf(file.Data(), file.Size());
}

bool Decode(const uint8_t* data, size_t length, cDIB& picture, std::string& error) {
    picture.Destroy();
    switch (KindOf(data, length)) {
        case Kind::Png: {
            mPngImage::Header header;
            if (!mPngImage::ReadHeader(data, length, header, error)) return false;
            if (uint64_t(header.width) * uint64_t(header.height) * 4 > MaxPixelBytes) {
                error = "picture too large";
                return false;
            }
            if (!mPngImage::Decode(data, length, cDIB::MaxSide, picture, error, true)) return false;
            ClearKeyedGrey(data, length, picture);
            return true;
        }
        case Kind::Jpeg: return DecodeJpeg(data, length, picture, error);
        case Kind::Bmp: return DecodeBmp(data, length, picture, error);
        case Kind::Other: break;
    }
    error = "not a PNG, JPEG or BMP picture";
    return false;
}

bool DecodeFile(const std::string& path, cDIB& picture, std::string& error) {
    picture.Destroy();
    cMappedFile file;
    if (!file.Open(path, MaxFileBytes, &error)) return false;
    return Decode(file.Data(), file.Size(), picture, error);
}

}  // namespace mPicture
