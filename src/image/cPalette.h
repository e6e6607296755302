#pragma once
// Colour table of up to 256 entries with the nearest-entry search and the standard palettes.
#include <cstddef>
#include <cstddef>
#include <cstdint>
#include <vector>

class cDIB;
class QString;

class cPalette {
public:
    static constexpr int MaxEntries = 256;

    // Zeroes all 256 entries and sets Entries; the search table is not rebuilt.
    void Initialize(int entries);
    // Snapshots the first Entries entries; searches run over this snapshot until the next call.
    void BuildLogicalPalette();
    void Destroy();

    // Index of the snapshot entry nearest to the colour; an exact entry is always found.
    // 0 when the snapshot is empty.
    uint8_t ClosestIndex(uint8_t r, uint8_t g, uint8_t b) const;
    void ClosestColor(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                      uint8_t& outB) const;
    bool IsGreyScale() const;

    // Selector 0: black, white; 1: 16 greys step 17; 2: 256 greys.
    void CreateGreyScale(int selector);
    void CreateEGA();
    void CreateSpectrum();

    int Entries() const { return entries_; }
    void SetEntries(int entries) { entries_ = entries < 0 ? 0 : (entries > MaxEntries ? MaxEntries : entries); }
    // Entry 0 of the 1024-byte table (blue, green, red, 0 per entry); null before Initialize.
    uint8_t* lpPalette() { return table_.empty() ? nullptr : table_.data(); }
    const uint8_t* lpPalette() const { return table_.empty() ? nullptr : table_.data(); }
    bool hPal() const { return !logical_.empty(); }

    uint8_t rgbR(int i) const { return table_[size_t(i) * 4 + 2]; }
    uint8_t rgbG(int i) const { return table_[size_t(i) * 4 + 1]; }
    uint8_t rgbB(int i) const { return table_[size_t(i) * 4]; }
    void SetrgbR(int i, uint8_t v) { table_[size_t(i) * 4 + 2] = v; }
    void SetrgbG(int i, uint8_t v) { table_[size_t(i) * 4 + 1] = v; }
    void SetrgbB(int i, uint8_t v) { table_[size_t(i) * 4] = v; }
    void SetEntry(int i, uint8_t r, uint8_t g, uint8_t b);

    // The first count entries as colour-table bytes (count 0: Entries).
    std::vector<uint8_t> Bytes(int count = 0) const;

    // Hue in whole degrees, saturation and value in percent; nothing written outside 0..360.
    static void HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b);

private:
    void SetDarkColors(int start);
    void SetBrightColors(int start);

    std::vector<uint8_t> table_;    // 1024 bytes once initialised
    std::vector<uint8_t> logical_;  // snapshot the searches use
    int entries_ = 0;
};
