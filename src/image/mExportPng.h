#pragma once
// One format of an icon or cursor as a PNG file: what File, "export format as PNG..." and
// `tarnek-cli export` both write, so the two give the same bytes. No Qt: the static
// tarnek-cli exports without starting it.
#include <cstdint>
#include <string>
#include <vector>

class cDIB;
class cIcon;

namespace mExportPng {

// The format's picture as 32-bit BGRA: 32-bit formats as stored, others as their colours with
// the mask turned into alpha (mask bit 1 = fully transparent black).
bool FormatPicture(const cIcon& icon, int index, cDIB& picture);
// What becomes of PNG data stored in the icon and unchanged since it was read: written byte for
// byte (whatever its depth and colour type: it is a PNG file of these pixels already), or
// encoded anew from the picture like every other format.
enum class Stored { Keep, Encode };

// The PNG file's bytes: the stored data as stored says, else the picture as 8-bit RGBA.
bool PngBytes(const cIcon& icon, int index, std::vector<uint8_t>& out, std::string& error,
              Stored stored = Stored::Keep);
// Writes them beside path and renames; false with a reason otherwise.
bool ExportFormat(const cIcon& icon, int index, const std::string& path, std::string& error,
                  Stored stored = Stored::Keep);

// The same bytes as loading iconFile whole and exporting its format index with Stored::Keep,
// read straight from the file when that format is stored as PNG data: every image header is
// checked as a load checks it, and every image stored as PNG by its chunks (CheckChunks), but
// no pixels are inflated. Load when the format is a bitmap, is out of range or anything fails
// those checks: the caller then loads the file whole, which says in its own words what is
// wrong. Failed (with error) only when the PNG file cannot be written.
enum class Direct { Written, Load, Failed };
Direct ExportStoredFile(const std::string& iconFile, int index, const std::string& path, std::string& error);

}  // namespace mExportPng
