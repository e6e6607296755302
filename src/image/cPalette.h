#pragma once
// Colour table of up to 256 entries with the nearest-entry search and the standard palettes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cDIB;
class QString;

class cPalette {
public:
    static constexpr int MaxEntries = 256;
    // 256 lines of "255 255 255" come to under 4 KiB; the margin is for files other programs
    // write with blank lines. A larger file is not read: it is not a palette.
    static constexpr size_t MaxJASCFileSize = 64 * 1024;

    // Zeroes all 256 entries and sets Entries; the search table is not rebuilt.
    void Initialize(int entries);
    // Snapshots the first Entries entries; searches run over this snapshot until the next call.
    // A caller that knows it will look up fewer colours than CellsPayOff (a small picture)
    // says so, and the searches then scan the snapshot instead of building cells first.
    static constexpr int CellsPayOff = 4096;
    void BuildLogicalPalette(int expectedLookups = CellsPayOff);
    void Destroy();

    // Index of the snapshot entry nearest to the colour; an exact entry is always found.
    // 0 when the snapshot is empty.
    uint8_t ClosestIndex(uint8_t r, uint8_t g, uint8_t b) const;
    void ClosestColor(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                      uint8_t& outB) const;
    bool IsGreyScale() const;
    // True when the entries in use are exactly the ramp a grey-level reduction writes as
    // indices at this depth: black and white at 1 bit, the 256 greys at 8 bits. Any other
    // grey palette (16 greys padded with black, say) must be searched like a colour palette.
    bool IsGreyRamp(int depth) const;

    // Selector 0: black, white; 1: 16 greys step 17; 2: 256 greys.
    void CreateGreyScale(int selector);
    void CreateEGA();
    void CreateSpectrum();
    // Colour cube, red fastest; selector 0..4 gives 2..6 levels per channel (8..216 entries).
    // Other selectors leave the palette unchanged.
    void CreateHalftone(int selector);
    // 256 entries: the EGA groups at 0 and 248, the 6x6x6 cube without its corners, black at
    // 216, greys 8..248 at 217..247.
    void CreateWebsafe();
    // The fixed 33-colour table.
    void CreateWindowXPBasic();
    // Octree palette of a 32-bit picture with at most colors entries (Entries = colors).
    // False, and nothing changed, for other depths or limits outside 1..256 / 1..8.
    bool CreateOptimal(const cDIB& dib, int32_t colors, uint8_t levels);
    // The optimal palette the editor gives 8-bit formats: 255 colours at level 8 and a 256th
    // entry that is always black, brightest first, the search table built. Same refusals.
    bool CreateOptimal256(const cDIB& dib);
    // Brightest first over the first Entries; the logical palette is not rebuilt.
    void SortPalette();

    // JASC text palettes. Loading leaves the logical palette unbuilt; files larger than
    // MaxJASCFileSize are not palettes and are refused.
    bool LoadFromJASCFile(const std::string& path);
    bool LoadFromJASCBytes(std::string_view text);
    bool SaveToJASCFile(const std::string& path) const;
    // The file's bytes; empty when the palette has entries but no table.
    std::string JASCBytes() const;
    // The same with Qt's file names (cPaletteQt.cpp), for the editor.
    bool LoadFromJASCFile(const QString& path);
    bool SaveToJASCFile(const QString& path) const;

    int Entries() const { return entries_; }
    void SetEntries(int entries) { entries_ = entries < 0 ? 0 : (entries > MaxEntries ? MaxEntries : entries); }
    // Entry 0 of the 1024-byte table (blue, green, red, 0 per entry); null before Initialize.
    uint8_t* lpPalette() { return table_.empty() ? nullptr : table_.data(); }
    const uint8_t* lpPalette() const { return table_.empty() ? nullptr : table_.data(); }
    bool hPal() const { return !logical_.empty(); }

    uint8_t rgbR(int i) const { return table_[size_t(i) * 4 + 2]; }
    uint8_t rgbG(int i) const { return table_[size_t(i) * 4 + 1]; }
    uint8_t rgbB(int i) const { return table_[size_t(i) * 4]; }
    void SetEntry(int i, uint8_t r, uint8_t g, uint8_t b);

    // The first count entries as colour-table bytes (count 0: Entries).
    std::vector<uint8_t> Bytes(int count = 0) const;

    // Hue in whole degrees, saturation and value in percent; nothing written outside 0..360.
    static void HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b);
    // Hue (degrees), saturation and value (percent) in single precision throughout, the one
    // conversion the filters and the flood fill share; (255, 206, 199) has hue 8. A grey leaves
    // hue and saturation as the caller set them.
    static void RGBToHSV(int r, int g, int b, int& hue, int& saturation, int& value);

private:
    // Slot 0 is unused so that 0 can mean "no node".
    struct OctreeNode {
        int16_t isLeaf = 0;
        int16_t inList = 0;
        int64_t redSum = 0, greenSum = 0, blueSum = 0;  // 64-bit: pictures beyond 256 x 256 come in from the command line
        int32_t count = 0;
        int32_t child[8] = {};
        int32_t next = 0;
    };

    void SetDarkColors(int start);
    void SetBrightColors(int start);
    void pvOctreeAddColor(int r, int g, int b);
    bool pvOctreeReduce();
    void pvOctreeFreeNode(int32_t node);
    int32_t pvOctreeNewNode();

    std::vector<uint8_t> table_;    // 1024 bytes once initialised
    std::vector<uint8_t> logical_;  // snapshot the searches use
    // For larger palettes the colour cube is cut into 8 x 8 x 8 cells; each cell lists the only
    // entries that can be nearest to a colour inside it, nearest to the cell first, with their
    // smallest distance to the cell.
    // Built by the first search after BuildLogicalPalette asked for them (hence mutable).
    mutable std::vector<uint32_t> cellStart_;  // 513 offsets into the lists, empty for a plain scan
    mutable std::vector<uint8_t> cellEntries_;
    mutable std::vector<int> cellDistances_;
    mutable bool cellsWanted_ = false;
    void pvBuildCells() const;
    int entries_ = 0;

    std::vector<OctreeNode> nodes_;
    int32_t nodeCount_ = 0;
    uint8_t maxDepth_ = 0;
    int32_t freeHead_ = 0;
    int32_t leafCount_ = 0;
    std::array<int32_t, 9> reducible_{};  // levels 1..8
};
