// libFuzzer target: picture files as the static tarnek-cli reads them without Qt (PNG, JPEG,
// BMP). Any bytes are refused with a reason or decoded without a fault; what is decoded is a
// 32-bit surface of a size the limits allow, and only a kind the sniffing names is decoded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "image/cDIB.h"
#include "image/mPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mPicture::Kind kind = mPicture::KindOf(data, size);
    cDIB picture;
    std::string error;
    const bool decoded = mPicture::Decode(data, size, picture, error);
    if (!decoded) {
        if (error.empty() || picture.hDIB()) std::abort();
        return 0;
    }
    if (kind == mPicture::Kind::Other || picture.BPP() != 32 || picture.Width() < 1 || picture.Height() < 1 ||
        picture.Width() > cDIB::MaxSide || picture.Height() > cDIB::MaxSide ||
        uint64_t(picture.Width()) * uint64_t(picture.Height()) * 4 > mPicture::MaxPixelBytes)
        std::abort();
    // Every pixel is there to be read.
    uint32_t sum = 0;
    for (int y = 0; y < picture.Height(); ++y) sum += picture.PixelBGRA(picture.Width() - 1, y);
    return int(sum & 0);
}
