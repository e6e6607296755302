// JASC palette files: "JASC-PAL", "0100", the count, then one "r g b" line per entry, lines
// separated by CR LF.
#include <string>
#include <vector>

#include "FileIO.h"
#include "cPalette.h"
#include "image/mText.h"

namespace {

using mText::Split;

// A whole, unsigned decimal number no greater than limit.
bool ParseDecimal(std::string_view text, int limit, int& value) {
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return false;
    value = v;
    return true;
}

// Lines end at LF; a CR before it belongs to the line end, so files written with CR LF (as
// this editor writes them) and with LF alone (as most programs here do) read alike.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return lines;
}

}  // namespace

bool cPalette::LoadFromJASCFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, MaxJASCFileSize, nullptr)) return false;
    return LoadFromJASCBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool cPalette::LoadFromJASCBytes(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < 3) return false;
    if (lines[0] != "JASC-PAL" || lines[1] != "0100") return false;
    int count = 0;
    if (!ParseDecimal(lines[2], MaxEntries, count)) return false;
    Initialize(count);
    int taken = 0;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], ' ');
        if (fields.size() != 3) continue;
        int rgb[3];
        for (int c = 0; c < 3; ++c)
            if (!ParseDecimal(fields[size_t(c)], 255, rgb[c])) return false;
        // A file with more colour lines than entries fails below; never write past the table.
        if (taken < MaxEntries) SetEntry(taken, uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2]));
        ++taken;
    }
    return taken == count;
}

std::string cPalette::JASCBytes() const {
    if (entries_ > 0 && table_.empty()) return {};
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(entries_);
    for (int i = 0; i < entries_; ++i)
        text += "\r\n" + std::to_string(rgbR(i)) + ' ' + std::to_string(rgbG(i)) + ' ' + std::to_string(rgbB(i));
    return text;
}

bool cPalette::SaveToJASCFile(const std::string& path) const {
    const std::string text = JASCBytes();
    if (text.empty()) return false;
    // Written beside the old file and renamed over it: a failed write leaves the old one whole.
    return WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr);
}
