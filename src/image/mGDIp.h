#pragma once
// Bridge between 32-bit surfaces and Qt's raster images, the resampler, and picture loading.
#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>

#include "image/mResample.h"

class cDIB;

namespace mGDIp {

// A 32-bit surface as a Format_ARGB32 image (top-down copy, bytes unchanged).
QImage CreateBitmapFromDIB(const cDIB& dib);
// Copies an image of the surface's size into a 32-bit surface; any format is first converted
// to non-premultiplied ARGB. False when the sizes differ or the surface is not 32-bit.
bool CopyBitmapToDIB(cDIB& dib, const QImage& image);

// The source scaled over the whole target, blended source-over onto what the target holds.
// Both surfaces 32-bit. Nearest with half-pixel centres, or bicubic when interpolate is set.
bool ResampleDIB(const cDIB& source, cDIB& target, bool interpolate);

// Reads a picture file with Qt's decoders. On failure the image is null and error says why.
QImage LoadPicture(const QString& fileName, QString* error = nullptr);

}  // namespace mGDIp
