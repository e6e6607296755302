#pragma once
// Input pictures and named palettes shared by the palette, reduce and filter commands. No Qt:
// the static tarnek-cli reads PNG, JPEG and BMP pictures itself (mPicture) and hands a command
// whose pictures it cannot read or write to tarnek-cli-qt, which installs Qt's readers and
// writers here for those.
#include <string>
#include <vector>

class cDIB;
class cPalette;

namespace cli {

// Decodes a picture file (never an icon) into a 32-bit surface: mPicture's kinds here, the
// others through the installed reader; false with the reason.
// The file name's last suffix in lower case, as the commands have always chosen by it ("" for none).
std::string Suffix(const std::string& path);

bool ReadPicture(const std::string& path, cDIB& picture, std::string& reason);
// Reads PICTURE into a 32-bit surface: a picture mPicture or the installed reader decodes, or
// the 32-bit format of an .ico/.cur file (by its name) that index names (default 0).
bool LoadPicture32(const std::string& path, const std::string& index, cDIB& dib, std::string& error);
// Writes a 32-bit surface in the format the file's suffix names, beside the file and renamed
// over it, so that a failed write keeps the file that was there.
bool SavePicture(const cDIB& picture, const std::string& path);

// Whether this program reads the picture and writes the output itself (an empty name is not
// looked at): the static tarnek-cli hands the command on otherwise.
bool ReadsPicture(const std::string& path);
bool WritesPicture(const std::string& path);

// Qt's readers and writers for the other kinds, installed by tarnek-cli-qt.
struct OtherPictures {
    bool (*read)(const std::string& path, cDIB& picture, std::string& error) = nullptr;
    bool (*write)(const cDIB& picture, const std::string& path) = nullptr;
};
void InstallOtherPictures(const OtherPictures& other);

// The palette names the commands accept, for messages.
std::string PaletteNames();
// Builds a predefined palette by name (every name but "optimal"); false for an unknown name.
bool CreateNamedPalette(const std::string& name, cPalette& palette);

}  // namespace cli
