#pragma once
// The arrow keys over a grid of cells filled row by row (the palette picker): Left and Right
// step one cell, Up and Down one row, Home and End go to the first and last cell. Widget-free.
#include <algorithm>

#include <Qt>

namespace mGridKeys {

// The cell after key, kept among the count cells; -1 when the key does not move (or there
// are no cells).
inline int MoveCell(int index, int key, int count, int columns) {
    if (count <= 0 || columns <= 0) return -1;
    int to = std::clamp(index, 0, count - 1);
    switch (key) {
        case Qt::Key_Left: to -= 1; break;
        case Qt::Key_Right: to += 1; break;
        case Qt::Key_Up: to = to >= columns ? to - columns : to; break;
        case Qt::Key_Down: to = to + columns < count ? to + columns : to; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = count - 1; break;
        default: return -1;
    }
    return std::clamp(to, 0, count - 1);
}

}  // namespace mGridKeys
