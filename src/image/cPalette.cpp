#include "cPalette.h"

#include <cmath>
#include <cstring>

#include "PaletteSearch.h"

namespace {
int RoundEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

void cPalette::Initialize(int entries) {
    Destroy();
    table_.assign(MaxEntries * 4, 0);
    SetEntries(entries);
}

void cPalette::BuildLogicalPalette() {
    logical_.clear();
    if (entries_ == 0 || table_.empty()) return;
    logical_.assign(table_.begin(), table_.begin() + entries_ * 4);
}

void cPalette::Destroy() {
    entries_ = 0;
    std::vector<uint8_t>().swap(table_);
    logical_.clear();
}

uint8_t cPalette::ClosestIndex(uint8_t r, uint8_t g, uint8_t b) const {
    if (logical_.empty()) return 0;
    return uint8_t(NearestPaletteIndex(logical_.data(), int(logical_.size() / 4), r, g, b));
}

void cPalette::ClosestColor(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                            uint8_t& outB) const {
    if (logical_.empty()) {
        outR = outG = outB = 0;
        return;
    }
    const uint8_t* e = logical_.data() + ClosestIndex(r, g, b) * 4;
    outB = e[0];
    outG = e[1];
    outR = e[2];
}

bool cPalette::IsGreyScale() const {
    if (entries_ < 1 || table_.empty()) return false;
    for (int i = 0; i < entries_; ++i)
        if (rgbR(i) != rgbG(i) || rgbG(i) != rgbB(i)) return false;
    return true;
}

void cPalette::SetEntry(int i, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* e = &table_[size_t(i) * 4];
    e[0] = b;
    e[1] = g;
    e[2] = r;
    e[3] = 0;
}

std::vector<uint8_t> cPalette::Bytes(int count) const {
    if (count <= 0) count = entries_;
    if (table_.empty()) return std::vector<uint8_t>(size_t(count) * 4, 0);
    return std::vector<uint8_t>(table_.begin(), table_.begin() + count * 4);
}

void cPalette::CreateGreyScale(int selector) {
    static constexpr int kEntries[3] = {2, 16, 256};
    static constexpr int kStep[3] = {255, 17, 1};
    if (selector < 0 || selector > 2) selector = 0;
    Initialize(kEntries[selector]);
    const int step = kStep[selector];
    for (int i = 0; i <= 255 / step; ++i) {
        const uint8_t grey = uint8_t(i * step);
        SetEntry(i, grey, grey, grey);
    }
    BuildLogicalPalette();
}

void cPalette::SetDarkColors(int start) {
    static constexpr uint8_t kDark[8][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},
                                            {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
                                            {0, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 8; ++i) SetEntry(start + i, kDark[i][0], kDark[i][1], kDark[i][2]);
}

void cPalette::SetBrightColors(int start) {
    static constexpr uint8_t kBright[8][3] = {{128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                                              {255, 255, 0},   {0, 0, 255},   {255, 0, 255},
                                              {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 8; ++i) SetEntry(start + i, kBright[i][0], kBright[i][1], kBright[i][2]);
}

void cPalette::CreateEGA() {
    Initialize(16);
    SetDarkColors(0);
    SetBrightColors(8);
    BuildLogicalPalette();
}

void cPalette::HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b) {
    const int v = RoundEven(value * 255.0 / 100.0);
    if (saturation <= 0) {
        r = g = b = uint8_t(v);
        return;
    }
    const int m = RoundEven((100.0 - saturation) * v / 100.0);
    const float d = float(v - m) / 60.0f;
    const auto ramp = [&](int h) { return uint8_t(RoundEven(double(float(m) + d * float(h)))); };
    if (hue >= 0 && hue <= 60) {
        r = uint8_t(v), g = ramp(hue), b = uint8_t(m);
    } else if (hue >= 61 && hue <= 120) {
        r = ramp(120 - hue), g = uint8_t(v), b = uint8_t(m);
    } else if (hue >= 121 && hue <= 180) {
        r = uint8_t(m), g = uint8_t(v), b = ramp(hue - 120);
    } else if (hue >= 181 && hue <= 240) {
        r = uint8_t(m), g = ramp(240 - hue), b = uint8_t(v);
    } else if (hue >= 241 && hue <= 300) {
        r = ramp(hue - 240), g = uint8_t(m), b = uint8_t(v);
    } else if (hue >= 301 && hue <= 360) {
        r = uint8_t(v), g = uint8_t(m), b = ramp(360 - hue);
    }
}

void cPalette::CreateSpectrum() {
    Initialize(256);
    for (int i = 0; i < 16; ++i) {
        const uint8_t grey = uint8_t((15 - i) * 17);
        SetEntry(i, grey, grey, grey);
    }
    static constexpr int kSaturation[8] = {15, 25, 35, 45, 55, 65, 75, 85};
    static constexpr int kValue[8] = {100, 90, 80, 70, 60, 50, 40, 30};
    int index = 16;
    for (int hue = 0; hue <= 336; hue += 24) {
        for (int s : kSaturation) {
            uint8_t r = 0, g = 0, b = 0;
            HSVToRGB(hue, s, 100, r, g, b);
            SetEntry(index++, r, g, b);
        }
        for (int v : kValue) {
            uint8_t r = 0, g = 0, b = 0;
            HSVToRGB(hue, 100, v, r, g, b);
            SetEntry(index++, r, g, b);
        }
    }
    BuildLogicalPalette();
}
