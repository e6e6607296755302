#pragma once
// Small readers of the plain texts the programs take (palette files, effect arguments).
#include <string_view>
#include <vector>

namespace mText {

// The parts of text between separators, empty ones kept.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace mText
