#pragma once
// One format of an icon or cursor as an 8-bit RGBA PNG file: what File, "export format as
// PNG..." and `tarnek-cli export` both write, so the two give the same bytes. No Qt: the static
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
// The PNG file's bytes. PNG data stored in the icon, unchanged since it was read, and already
// 8-bit RGBA, goes out as stored; anything else is encoded from the picture.
bool PngBytes(const cIcon& icon, int index, std::vector<uint8_t>& out, std::string& error);
// Writes them beside path and renames; false with a reason otherwise.
bool ExportFormat(const cIcon& icon, int index, const std::string& path, std::string& error);

}  // namespace mExportPng
