#pragma once
// A colour value 0x00BBGGRR as Qt's colour, for painting and the colour dialog.
#include <cstdint>

#include <QColor>

#include "image/ColorValue.h"

namespace ColorValue {

inline QColor ToQColor(uint32_t color) { return QColor(Red(color), Green(color), Blue(color)); }

}  // namespace ColorValue
