/*
 * Holds a palette of up to MaxEntries blue-green-red-zero entries, fills it with fixed palettes or
 * with an octree reduction of a 32-bit picture, and answers nearest-colour lookups. Every Create
 * method ends with BuildLogicalPalette, which snapshots the active entries into logical_. Lookups
 * read only that snapshot, so SetEntry or SortPalette show in ClosestIndex only after
 * BuildLogicalPalette runs again. For many lookups on a large palette, a 512-cell search table is
 * built lazily by the first ClosestIndex. The octree keeps its nodes in a slot table with a free
 * list and one reducible list per level.
 */
#include "cPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ColorValue.h"
#include "PaletteSearch.h"
#include "cDIB.h"

namespace {
// nearbyint follows the current rounding mode; in the default mode halves go to even, so 2.5 gives
// 2 and 3.5 gives 4.
int RoundEven(double v) { return int(std::nearbyint(v)); }

// num / den rounded half to even, for num >= 0 and den > 0, without going through floating point.
int64_t DivRoundEven(int64_t num, int64_t den) {
    // Example 7 / 2: q is 3 and twiceRem is 2, equal to den with q odd, so 4. For 5 / 2, q is 2
    // and even, so it stays 2.
    int64_t q = num / den;
    const int64_t twiceRem = 2 * (num % den);
    if (twiceRem > den || (twiceRem == den && (q & 1))) ++q;
    return q;
}

}  // namespace

// Destroy first, then a zeroed table of MaxEntries entries, so any entry never set reads as black.
// The lookup snapshot is not built here; callers finish with BuildLogicalPalette.
void cPalette::Initialize(int entries) {
    Destroy();
    table_.assign(MaxEntries * 4, 0);
    SetEntries(entries);
}

// Any search table from an earlier palette is dropped first, so it cannot answer for changed
// entries.
void cPalette::BuildLogicalPalette(int expectedLookups) {
    cellsWanted_ = false;
    logical_.clear();
    cellStart_.clear();
    cellEntries_.clear();
    cellDistances_.clear();
    // With no entries logical_ stays empty, and ClosestIndex then answers 0.
    if (entries_ == 0 || table_.empty()) return;
    logical_.assign(table_.begin(), table_.begin() + entries_ * 4);
    // Small palettes are scanned whole; the cells only pay off beyond that, and only for
    // thousands of lookups (they take about as long as that many scans to build). They are
    // built by the first search, so a palette made and never searched costs nothing.
    cellsWanted_ = entries_ > 16 && expectedLookups >= CellsPayOff;
}

void cPalette::pvBuildCells() const {
    // Cleared first so the table is built only once per BuildLogicalPalette.
    cellsWanted_ = false;
    // 512 cell starts plus one end offset.
    cellStart_.reserve(513);
    const size_t n = logical_.size() / 4;
    // Squared distance of each entry from each of the 8 slabs of each channel (blue, green,
    // red: the order of the table bytes): smallest and largest over the slab.
    std::vector<int> nearPart(3 * 8 * n), farPart(3 * 8 * n);
    for (size_t c = 0; c < 3; ++c)
        for (size_t slab = 0; slab < 8; ++slab)
            for (size_t i = 0; i < n; ++i) {
                // Example: v = 100 against slab 2 (64 to 95) gives inside 5 (25) and far 36
                // (1296).
                const int v = logical_[i * 4 + c], lo = int(slab) * 32, hi = lo + 31;
                const int inside = v < lo ? lo - v : (v > hi ? v - hi : 0);
                const int far = std::max(std::abs(v - lo), std::abs(v - hi));
                nearPart[(c * 8 + slab) * n + i] = inside * inside;
                farPart[(c * 8 + slab) * n + i] = far * far;
            }
    std::vector<int> nearest(n);
    std::vector<uint8_t> candidates;
    for (int cell = 0; cell < 512; ++cell) {
        // Blue slab in the low bits, red in the high, the same packing ClosestIndex uses.
        const size_t slabs[3] = {size_t(cell & 7), size_t((cell >> 3) & 7), size_t(cell >> 6)};
        const int* nearB = &nearPart[(0 * 8 + slabs[0]) * n];
        const int* nearG = &nearPart[(1 * 8 + slabs[1]) * n];
        const int* nearR = &nearPart[(2 * 8 + slabs[2]) * n];
        const int* farB = &farPart[(0 * 8 + slabs[0]) * n];
        const int* farG = &farPart[(1 * 8 + slabs[1]) * n];
        const int* farR = &farPart[(2 * 8 + slabs[2]) * n];
        int bound = 0x7FFFFFFF;
        for (size_t i = 0; i < n; ++i) {
            // Sums of the per-channel parts give the smallest and largest squared distance from
            // entry i to any colour of the cell box.
            nearest[i] = nearB[i] + nearG[i] + nearR[i];
            bound = std::min(bound, farB[i] + farG[i] + farR[i]);
        }
        // Every colour of the cell has some entry within bound; an entry farther than that
        // from the whole cell can neither win nor tie.
        candidates.clear();
        for (size_t i = 0; i < n; ++i)
            if (nearest[i] <= bound) candidates.push_back(uint8_t(i));
        // Ascending smallest distance, then index, so ClosestIndex can stop early and still settle
        // ties by lowest index.
        std::sort(candidates.begin(), candidates.end(), [&](uint8_t x, uint8_t y) {
            return nearest[x] != nearest[y] ? nearest[x] < nearest[y] : x < y;
        });
        cellStart_.push_back(uint32_t(cellEntries_.size()));
        for (uint8_t i : candidates) {
            cellEntries_.push_back(i);
            cellDistances_.push_back(nearest[i]);
        }
    }
    cellStart_.push_back(uint32_t(cellEntries_.size()));
}

void cPalette::Destroy() {
    entries_ = 0;
    cellsWanted_ = false;
    // Swapping with an empty vector also releases the storage, which clear would keep.
    std::vector<uint8_t>().swap(table_);
    logical_.clear();
    cellStart_.clear();
    cellEntries_.clear();
    cellDistances_.clear();
}

// Same answer as the linear scan of NearestPaletteIndex: smallest distance, then lowest index.
uint8_t cPalette::ClosestIndex(uint8_t r, uint8_t g, uint8_t b) const {
    if (logical_.empty()) return 0;
    if (cellsWanted_) pvBuildCells();
    // Without a search table, falls back to the linear scan over the snapshot.
    if (cellStart_.empty()) return uint8_t(NearestPaletteIndex(logical_.data(), int(logical_.size() / 4), r, g, b));
    // Example r = 200, g = 10, b = 70: slabs 6, 0 and 2 give cell 2 | 0 | 384 = 386.
    const int cell = (b >> 5) | ((g >> 5) << 3) | ((r >> 5) << 6);
    const uint8_t* entries = logical_.data();
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (uint32_t k = cellStart_[size_t(cell)], end = cellStart_[size_t(cell) + 1]; k < end; ++k) {
        // The rest are all at least this far from every colour of the cell.
        if (cellDistances_[k] > bestDistance) break;
        const int i = cellEntries_[size_t(k)];
        const uint8_t* e = entries + i * 4;
        const int db = int(e[0]) - b, dg = int(e[1]) - g, dr = int(e[2]) - r;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance || (d == bestDistance && i < best)) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

void cPalette::ClosestColor(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                            uint8_t& outB) const {
    if (logical_.empty()) {
        outR = outG = outB = 0;
        return;
    }
    // Table bytes are blue, green, red, so they are read back in that order.
    const uint8_t* e = logical_.data() + ClosestIndex(r, g, b) * 4;
    outB = e[0];
    outG = e[1];
    outR = e[2];
}

bool cPalette::IsGreyScale() const {
    // An empty palette is not grey.
    if (entries_ < 1 || table_.empty()) return false;
    for (int i = 0; i < entries_; ++i)
        if (rgbR(i) != rgbG(i) || rgbG(i) != rgbB(i)) return false;
    return true;
}

bool cPalette::IsGreyRamp(int depth) const {
    // Depth 1 expects 0 and 255 (step 255), and depth 8 expects 0 to 255 in steps of 1. Other
    // depths always fail.
    const int count = depth == 1 ? 2 : (depth == 8 ? 256 : 0);
    if (count == 0 || entries_ != count || table_.empty()) return false;
    const int step = 255 / (count - 1);
    for (int i = 0; i < count; ++i)
        if (rgbR(i) != i * step || rgbG(i) != i * step || rgbB(i) != i * step) return false;
    return true;
}

void cPalette::SetEntry(int i, uint8_t r, uint8_t g, uint8_t b) {
    // table_ must have been allocated by Initialize, and i must be below MaxEntries.
    uint8_t* e = &table_[size_t(i) * 4];
    e[0] = b;
    e[1] = g;
    e[2] = r;
    e[3] = 0;
}

std::vector<uint8_t> cPalette::Bytes(int count) const {
    // Zero or negative count means the active entries. Without a table, count zeroed entries are
    // returned.
    if (count <= 0) count = entries_;
    if (table_.empty()) return std::vector<uint8_t>(size_t(count) * 4, 0);
    return std::vector<uint8_t>(table_.begin(), table_.begin() + count * 4);
}

void cPalette::CreateGreyScale(int selector) {
    static constexpr int kEntries[3] = {2, 16, 256};
    static constexpr int kStep[3] = {255, 17, 1};
    // An out-of-range selector falls back to two entries.
    if (selector < 0 || selector > 2) selector = 0;
    Initialize(kEntries[selector]);
    const int step = kStep[selector];
    // Selector 1: step 17 gives i from 0 to 15 and greys 0 to 255.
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
    // The colour tables are red, green, blue; SetEntry stores them reversed.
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

void cPalette::RGBToHSV(int r, int g, int b, int& hue, int& saturation, int& value) {
    struct Tables {
        std::array<int, 256> percent{};
        std::array<float, 256> reciprocal{};  // entry 0 unused
        Tables() {
            // Built once on first use; percent maps 0 to 255 onto 0 to 100.
            for (int i = 0; i < 256; ++i) percent[size_t(i)] = int(std::nearbyint(i * 100.0 / 255.0));
            for (int d = 1; d < 256; ++d) reciprocal[size_t(d)] = 60.0f / float(d);
        }
    };
    static const Tables t;
    const int maxValue = std::max({r, g, b}), minValue = std::min({r, g, b});
    value = t.percent[size_t(maxValue)];
    // For a grey, hue and saturation are left as the caller had them.
    if (maxValue == minValue) return;
    saturation = int(std::nearbyint((maxValue - minValue) * 100.0 / maxValue));
    const float k = t.reciprocal[size_t(maxValue - minValue)];
    float h;
    if (r == maxValue) {
        h = k * float(g - b);
        // Keeps hue in 0 to 360 when it would come out negative.
        if (g < b) h += 360.0f;
    } else if (g == maxValue) {
        h = k * float(b - r) + 120.0f;
    } else {
        h = k * float(r - g) + 240.0f;
    }
    // Example 255, 128, 0: value 100, saturation 100, h = 60 / 255 * 128 = 30.1, so hue is 30.
    hue = int(std::nearbyint(h));
}

void cPalette::HSVToRGB(int hue, int saturation, int value, uint8_t& r, uint8_t& g, uint8_t& b) {
    // v is the largest channel, m the smallest, and d the change per degree of hue.
    const int v = RoundEven(value * 255.0 / 100.0);
    if (saturation <= 0) {
        r = g = b = uint8_t(v);
        return;
    }
    const int m = RoundEven((100.0 - saturation) * v / 100.0);
    const float d = float(v - m) / 60.0f;
    // Example hue 30, saturation 100, value 100: m 0, d 4.25, ramp gives 127.5, which rounds to
    // 128. A hue outside 0 to 360 leaves r, g and b unwritten.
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
        // Entry 0 is white (255) down to entry 15, black.
        const uint8_t grey = uint8_t((15 - i) * 17);
        SetEntry(i, grey, grey, grey);
    }
    static constexpr int kSaturation[8] = {15, 25, 35, 45, 55, 65, 75, 85};
    static constexpr int kValue[8] = {100, 90, 80, 70, 60, 50, 40, 30};
    int index = 16;
    // 15 hues of 16 entries each fill entries 16 to 255: eight tints at full value, then eight
    // shades at full saturation.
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

void cPalette::CreateHalftone(int selector) {
    static constexpr int kEntries[5] = {8, 27, 64, 125, 216};
    static constexpr int kStep[5] = {256, 128, 85, 64, 51};
    // An invalid selector changes nothing.
    if (selector < 0 || selector > 4) return;
    Initialize(kEntries[selector]);
    const int step = kStep[selector];
    // Steps that reach 256 stand for 255. Step 85 gives levels 0, 85, 170 and 255, so 4 levels and
    // 64 entries; red varies fastest.
    const auto level = [](int v) { return uint8_t(v == 256 ? 255 : v); };
    int index = 0;
    for (int b = 0; b <= 256; b += step)
        for (int g = 0; g <= 256; g += step)
            for (int r = 0; r <= 256; r += step) SetEntry(index++, level(r), level(g), level(b));
    BuildLogicalPalette();
}

void cPalette::CreateWebsafe() {
    Initialize(256);
    SetDarkColors(0);
    SetBrightColors(248);
    int index = 8;
    // 216 cube colours minus 8 corners place 208 entries at 8 to 215.
    for (int b = 0; b <= 255; b += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int r = 0; r <= 255; r += 51) {
                // The corners of the cube are already in the two EGA groups.
                const bool corner = (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
                if (!corner) SetEntry(index++, uint8_t(r), uint8_t(g), uint8_t(b));
            }
    // index is 216 here; 216 stays black.
    for (int i = 217; i <= 247; ++i) {
        // Entries 217 to 247 hold greys 8 to 248 in steps of 8; 248 to 255 get the bright group.
        const uint8_t grey = uint8_t(8 * (i - 216));
        SetEntry(i, grey, grey, grey);
    }
    BuildLogicalPalette();
}

void cPalette::CreateWindowXPBasic() {
    static constexpr uint8_t kColors[31][3] = {
        {153, 102, 0},   {204, 153, 0},   {255, 204, 0},   {255, 255, 0},   {255, 255, 153},
        {255, 219, 157}, {255, 204, 102}, {255, 153, 51},  {255, 121, 75},  {255, 51, 0},
        {153, 0, 0},     {51, 51, 102},   {0, 51, 153},    {0, 102, 204},   {0, 131, 215},
        {0, 153, 255},   {62, 154, 222},  {153, 204, 255}, {180, 226, 255}, {222, 255, 255},
        {255, 204, 255}, {204, 204, 255}, {153, 153, 255}, {153, 102, 204}, {102, 153, 204},
        {153, 102, 153}, {102, 102, 0},   {0, 153, 0},     {0, 204, 51},    {102, 255, 102},
        {153, 255, 204}};
    // 31 colours, then white at 31 and black at 32.
    Initialize(33);
    for (int i = 0; i < 31; ++i) SetEntry(i, kColors[i][0], kColors[i][1], kColors[i][2]);
    SetEntry(31, 255, 255, 255);
    SetEntry(32, 0, 0, 0);
    BuildLogicalPalette();
}

void cPalette::SortPalette() {
    if (table_.empty()) return;
    // Brightest first: entries swap when the earlier one is darker. The lookup snapshot is not
    // rebuilt here.
    const auto brightness = [&](int i) { return ColorValue::GreyLevel(rgbR(i), rgbG(i), rgbB(i)); };
    // Exchange sort on purpose: the order it leaves equal-brightness entries in is part of the
    // result (pixels are later mapped to the first of equally near entries).
    for (int i = 0; i + 1 < entries_; ++i)
        for (int j = i + 1; j < entries_; ++j)
            if (brightness(i) < brightness(j))
                for (int k = 0; k < 4; ++k) std::swap(table_[size_t(i) * 4 + k], table_[size_t(j) * 4 + k]);
}

// ---- octree ----

int32_t cPalette::pvOctreeNewNode() {
    ++nodeCount_;
    // freeHead_ 0 means the free list is empty; slot 0 is never a node, because 0 marks a missing
    // child. Only children are cleared; the caller resets the rest.
    if (freeHead_ != 0) {
        const int32_t slot = freeHead_;
        OctreeNode& node = nodes_[size_t(slot)];
        freeHead_ = node.next;
        std::fill(std::begin(node.child), std::end(node.child), 0);
        return slot;
    }
    // With no free slot, slots 1 to nodeCount_ - 1 are all live, so nodeCount_ is the next unused
    // slot. Example: 51 slots and a 51st node grow the table to RoundEven(56.1) + 1 = 57.
    const int32_t lastSlot = int32_t(nodes_.size()) - 1;
    if (nodeCount_ > lastSlot) nodes_.resize(size_t(RoundEven(nodeCount_ * 1.1)) + 1);
    return nodeCount_;
}

void cPalette::pvOctreeFreeNode(int32_t slot) {
    OctreeNode& node = nodes_[size_t(slot)];
    node.next = freeHead_;
    freeHead_ = slot;
    // Count and sums are left as they were; pvOctreeAddColor resets them when the slot is reused.
    node.isLeaf = 0;
    node.inList = 0;
    --nodeCount_;
}

void cPalette::pvOctreeAddColor(int r, int g, int b) {
    int lo[3] = {0, 0, 0}, hi[3] = {255, 255, 255};
    const int value[3] = {r, g, b};
    // Slot 1 is the root, set up by CreateOptimal.
    int32_t node = 1;
    for (int level = 1;; ++level) {
        int mid[3];
        for (int c = 0; c < 3; ++c) {
            // rounded(low / 2 + high / 2), halves to even
            const int sum = lo[c] + hi[c];
            // Example lo 0, hi 255: 127 + (1 & 1) = 128, the even neighbour of 127.5.
            mid[c] = (sum >> 1) + ((sum & 1) & ((sum >> 1) & 1));
        }
        const int k = (r > mid[0] ? 1 : 0) | (g > mid[1] ? 2 : 0) | (b > mid[2] ? 4 : 0);
        // Nodes are read by slot each time, because pvOctreeNewNode can reallocate nodes_ and
        // leave references dangling.
        int32_t child = nodes_[size_t(node)].child[k];
        if (child == 0) {
            child = pvOctreeNewNode();  // may grow the table
            nodes_[size_t(node)].child[k] = child;
            // An inner node's count is its number of children.
            nodes_[size_t(node)].count += 1;
            OctreeNode& created = nodes_[size_t(child)];
            created.isLeaf = level == maxDepth_ ? -1 : 0;
            created.next = 0;
            created.count = 0;
            created.redSum = created.greenSum = created.blueSum = 0;
        }
        OctreeNode& c = nodes_[size_t(child)];
        // Leaves are made at maxDepth_ or by reduction; a colour stops at the first leaf on its
        // path.
        if (c.isLeaf) {
            if (c.count == 0) ++leafCount_;
            c.count += 1;
            c.redSum += r;
            c.greenSum += g;
            c.blueSum += b;
            return;
        }
        // Each inner node joins its level's list once; pvOctreeReduce takes the most recently
        // listed.
        if (!c.inList) {
            c.next = reducible_[size_t(level)];
            reducible_[size_t(level)] = child;
            c.inList = -1;
        }
        // The half the colour went to becomes the next range.
        for (int ch = 0; ch < 3; ++ch) (value[ch] > mid[ch] ? lo[ch] : hi[ch]) = mid[ch];
        node = child;
    }
}

bool cPalette::pvOctreeReduce() {
    int level = maxDepth_;
    while (level >= 1 && reducible_[size_t(level)] == 0) --level;
    // False when nothing is left to merge, which ends the loop in CreateOptimal.
    if (level < 1) return false;
    const int32_t slot = reducible_[size_t(level)];
    reducible_[size_t(level)] = nodes_[size_t(slot)].next;
    int64_t red = 0, green = 0, blue = 0;
    int32_t count = 0;
    for (int k = 0; k < 8; ++k) {
        const int32_t child = nodes_[size_t(slot)].child[k];
        if (child == 0) continue;
        const OctreeNode& c = nodes_[size_t(child)];
        red += c.redSum;
        green += c.greenSum;
        blue += c.blueSum;
        count += c.count;
        pvOctreeFreeNode(child);
        --leafCount_;
        nodes_[size_t(slot)].child[k] = 0;
    }
    OctreeNode& n = nodes_[size_t(slot)];
    n.isLeaf = -1;
    n.redSum = red;
    n.greenSum = green;
    n.blueSum = blue;
    n.count = count;
    // The leaf count drops by one less than the number of children merged.
    ++leafCount_;
    return true;
}

bool cPalette::CreateOptimal(const cDIB& dib, int32_t colors, uint8_t levels) {
    if (!dib.hDIB() || dib.BPP() != 32) return false;
    // On bad input false is returned before anything changes.
    if (colors < 1 || colors > MaxEntries || levels < 1 || levels > 8) return false;
    // Slot 0 is unused and slot 1 is the root, hence nodeCount_ 1.
    nodes_.assign(51, OctreeNode{});
    nodeCount_ = 1;
    maxDepth_ = levels;
    freeHead_ = 0;
    leafCount_ = 0;
    reducible_.fill(0);
    const int stride = dib.BytesPerScanline();
    for (int row = 0; row < dib.Height(); ++row) {
        const uint8_t* p = dib.lpBits() + size_t(row) * size_t(stride);
        for (int x = 0; x < dib.Width(); ++x, p += 4) {
            pvOctreeAddColor(p[2], p[1], p[0]);
            // Merges after each pixel until at most colors leaves remain.
            while (leafCount_ > colors && pvOctreeReduce()) {
            }
        }
    }
    // Entry count 0 with a zeroed table, so entries no leaf fills stay black.
    Initialize(0);
    int index = 0;
    // Slot order, not tree order.
    for (size_t slot = 1; slot < nodes_.size() && index < MaxEntries; ++slot) {
        const OctreeNode& n = nodes_[slot];
        // Freed slots and inner nodes have isLeaf 0 and are skipped.
        if (!n.isLeaf || n.count <= 0) continue;
        // Averages round half to even: a sum of 301 over 2 gives 150.
        SetEntry(index++, uint8_t(DivRoundEven(n.redSum, n.count)), uint8_t(DivRoundEven(n.greenSum, n.count)),
                 uint8_t(DivRoundEven(n.blueSum, n.count)));
    }
    // The count is the requested one even when fewer leaves were found.
    SetEntries(colors);
    // Most often the palette then reduces this same picture.
    BuildLogicalPalette(dib.Width() * dib.Height());
    return true;
}

bool cPalette::CreateOptimal256(const cDIB& dib) {
    // 255 leaves leave entry 255 black from Initialize, and SetEntries(256) includes it.
    if (!CreateOptimal(dib, 255, 8)) return false;
    SetEntries(256);
    // Sorted before the search table is built, or the search would answer unsorted indices.
    SortPalette();
    // The first build only marked the search table as wanted, so rebuilding now costs just the
    // copy.
    BuildLogicalPalette(dib.Width() * dib.Height());
    return true;
}
