// libFuzzer target for images stored as PNG: the input is PNG data, placed in an icon under a
// record of the size its header gives. Its chunk CRCs are made right first, so that mutations
// get past the CRC checks into the image data and the decoder's transforms.
#include <vector>

#include "CheckIcon.h"
#include "image/mPngImage.h"

namespace {

uint32_t GetBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
void PutBE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}
// The standard CRC-32 of the chunk's type and data.
uint32_t Crc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> png(data, data + size);
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = GetBE32(&png[at]);
        if (length > png.size() - at - 12) break;
        PutBE32(&png[at + 8 + length], Crc(&png[at + 4], size_t(length) + 4));
        at += 12 + size_t(length);
    }
    const uint8_t side[2] = {png.size() >= 24 ? png[19] : uint8_t(16), png.size() >= 24 ? png[23] : uint8_t(16)};
    std::vector<uint8_t> icon = {0, 0, 1, 0, 1, 0, side[0], side[1], 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    for (int i = 0; i < 4; ++i) icon[14 + size_t(i)] = uint8_t(png.size() >> (8 * i));
    icon.insert(icon.end(), png.begin(), png.end());
    CheckIcon(icon.data(), icon.size());
    // The chunk check that lets an export skip decoding reads the same data.
    std::string error;
    mPngImage::CheckChunks(png.data(), png.size(), error);
    return 0;
}
