#pragma once
// Small helpers the main window's area files share.
#include <cstdint>

#include <QColor>

namespace mWindowHelpers {

// The option frames are as high as the alpha slider.
constexpr int OptionHeight = 21;

// Whether the system clipboard holds a picture.
bool ClipboardHasBitmap();

// A colour value 0x00BBGGRR as a QColor.
inline QColor FromColorValue(uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Entry i of a menu's action list, or null.
template <class List>
auto* ItemAt(const List& items, int index) {
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nullptr;
}

}  // namespace mWindowHelpers
