#include "mExportPng.h"

#include <cstring>

#include "FileIO.h"
#include "cDIB.h"
#include "cIcon.h"
#include "mIconInfo.h"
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

namespace {

// The stored PNG data the export writes as it is, or null when it encodes the picture.
const std::vector<uint8_t>* Kept(const cIcon& icon, int index, Stored stored) {
    return stored == Stored::Keep ? icon.KeptPng(index) : nullptr;
}

bool Encoded(const cIcon& icon, int index, std::vector<uint8_t>& out, std::string& error) {
    // A 32-bit format is its own picture: encoded from where it lies, without a copy.
    const cDIB& xorDib = icon.oXORDIB(index);
    cDIB picture;
    if ((xorDib.BPP() != 32 && !FormatPicture(icon, index, picture)) ||
        !mPngImage::Encode(xorDib.BPP() == 32 ? xorDib : picture, out)) {
        error = "cannot encode the PNG data";
        return false;
    }
    return true;
}

bool InRange(const cIcon& icon, int index, std::string& error) {
    if (index >= 0 && index < icon.Count()) return true;
    error = "no format " + std::to_string(index);
    return false;
}

}  // namespace

bool PngBytes(const cIcon& icon, int index, std::vector<uint8_t>& out, std::string& error, Stored stored) {
    if (!InRange(icon, index, error)) return false;
    // Writing the kept data is both faster and truer than decoding and encoding it again.
    if (const std::vector<uint8_t>* kept = Kept(icon, index, stored)) {
        out = *kept;
        return true;
    }
    return Encoded(icon, index, out, error);
}

bool ExportFormat(const cIcon& icon, int index, const std::string& path, std::string& error, Stored stored) {
    if (!InRange(icon, index, error)) return false;
    if (const std::vector<uint8_t>* kept = Kept(icon, index, stored))
        return WriteFileAtomic(path, kept->data(), kept->size(), &error);
    std::vector<uint8_t> bytes;
    return Encoded(icon, index, bytes, error) && WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
}

Direct ExportStoredFile(const std::string& iconFile, int index, const std::string& path, std::string& error) {
    cMappedFile file;
    mIconInfo::ResourceInfo info;
    std::string why;
    if (!file.Open(iconFile, cIcon::MaxFileBytes, &why) ||
        !mIconInfo::Inspect(file.Data(), file.Size(), info, why, true) || index < 0 ||
        size_t(index) >= info.images.size() || !info.images[size_t(index)].layout.png)
        return Direct::Load;
    // Every stored PNG, as a whole load would decode every one: a file that does not load does
    // not export either.
    for (const mIconInfo::ImageInfo& image : info.images)
        if (image.layout.png &&
            !mPngImage::CheckChunks(file.Data() + image.layout.offset, image.dir.bytesInRes, why))
            return Direct::Load;
    const mIconInfo::ImageInfo& chosen = info.images[size_t(index)];
    const uint8_t* at = file.Data() + chosen.layout.offset;
    std::vector<uint8_t> bytes(at, at + chosen.dir.bytesInRes);
    if (file.Shrunk()) return Direct::Load;
    return WriteFileAtomic(path, bytes.data(), bytes.size(), &error) ? Direct::Written : Direct::Failed;
}

}  // namespace mExportPng
