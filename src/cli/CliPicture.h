#pragma once
// Input pictures and named palettes shared by the palette, reduce and filter commands.
#include <QString>

class QImage;
class cDIB;
class cPalette;

namespace cli {

// Reads PICTURE into a 32-bit surface: any picture Qt decodes, or the 32-bit format of an
// .ico/.cur file that index names (default 0).
bool LoadPicture32(const QString& path, const QString& index, cDIB& dib, QString& error);

// Writes the picture in the format its suffix names (or format), beside the file and renamed
// over it, so that a failed write keeps the file that was there.
bool SavePicture(const QImage& image, const QString& path, const char* format = nullptr);

// The palette names the commands accept, for messages.
QString PaletteNames();
// Builds a predefined palette by name (every name but "optimal"); false for an unknown name.
bool CreateNamedPalette(const QString& name, cPalette& palette);

}  // namespace cli
