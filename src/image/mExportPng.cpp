#include "mExportPng.h"

#include <cstring>

#include "FileIO.h"
#include "cDIB.h"
#include "cIcon.h"
#include "mPngImage.h"

namespace mExportPng {

bool FormatPicture(const cIcon& icon, int index, cDIB& picture) {
    const cDIB& xorDib = icon.oXORDIB(index);
    const cDIB& andDib = icon.oANDDIB(index);
    if (!picture.Create(xorDib.Width(), xorDib.Height(), 32, false)) return false;
    for (int y = 0; y < xorDib.Height(); ++y) {
        uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < xorDib.Width(); ++x) {
            uint32_t bgra = xorDib.PixelBGRA(x, y);
            if (xorDib.BPP() != 32) bgra = andDib.hDIB() && andDib.PixelIndex(x, y) == 1 ? 0 : bgra | 0xFF000000u;
            std::memcpy(row + 4 * x, &bgra, 4);  // little-endian: blue, green, red, alpha
        }
    }
    return true;
}

bool PngBytes(const cIcon& icon, int index, std::vector<uint8_t>& out, std::string& error) {
    if (index < 0 || index >= icon.Count()) {
        error = "no format " + std::to_string(index);
        return false;
    }
    if (const std::vector<uint8_t>* stored = icon.KeptPng(index)) {
        mPngImage::Header header;
        std::string why;
        if (mPngImage::ReadHeader(stored->data(), stored->size(), header, why) && header.bitDepth == 8 &&
            header.colorType == 6 && !header.interlaced) {
            out = *stored;
            return true;
        }
    }
    cDIB picture;
    if (!FormatPicture(icon, index, picture) || !mPngImage::Encode(picture, out)) {
        error = "cannot encode the PNG data";
        return false;
    }
    return true;
}

bool ExportFormat(const cIcon& icon, int index, const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    return PngBytes(icon, index, bytes, error) && WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
}

}  // namespace mExportPng
