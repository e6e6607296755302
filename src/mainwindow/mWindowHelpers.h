#pragma once
// Small helpers the main window's area files share.
#include <cstddef>

namespace mWindowHelpers {

// The option frames are as high as the alpha slider.
constexpr int OptionHeight = 21;

// Whether the system clipboard holds a picture.
bool ClipboardHasBitmap();

// Entry i of a menu's action list, or null.
template <class List>
auto* ItemAt(const List& items, int index) {
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nullptr;
}

}  // namespace mWindowHelpers
