/*
 * Reads and writes pictures without Qt. Kinds that mPicture knows are decoded here, and an ICO or
 * CUR file yields one of its 32-bit formats. Other kinds go through the reader and writer stored
 * in the file-wide OtherPictures; both stay null until InstallOtherPictures is called, so reads
 * and writes that need them answer false. PNG output is encoded here and written with
 * WriteFileAtomic. Predefined palettes are built from their names.
 */
#include "CliPicture.h"

#include <sys/stat.h>

#include <algorithm>

#include "Arguments.h"
#include "image/FileIO.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/cPalette.h"
#include "image/mPicture.h"
#include "image/mPngImage.h"

namespace cli {
namespace {

// Both pointers start null, so every read or write that needs them answers false until they are
// installed.
OtherPictures gOther;

bool IsIconFile(const std::string& path) { return Suffix(path) == "ico" || Suffix(path) == "cur"; }

}  // namespace

std::string Suffix(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // Lower-casing makes "PIC.PNG" and "pic.png" choose alike; a name like ".png" gives "png",
    // since here a leading dot does count.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return suffix;
}

void InstallOtherPictures(const OtherPictures& other) { gOther = other; }

bool ReadsPicture(const std::string& path) {
    return path.empty() || IsIconFile(path) || mPicture::KindOfFile(path) != mPicture::Kind::Other;
}

bool WritesPicture(const std::string& path) { return path.empty() || Suffix(path) == "png"; }

bool LoadPicture32(const std::string& path, const std::string& indexText, cDIB& dib, std::string& error) {
    const bool hasIndex = !indexText.empty();
    if (IsIconFile(path)) {
        int index = 0;
        // The index is checked as a number before the file is read, but its range only afterwards,
        // once the format count is known.
        if (hasIndex && !ParseInt(indexText, index)) {
            error = "bad format index '" + indexText + "'";
            return false;
        }
        cIcon icon;
        if (!icon.LoadFromFile(path, true)) {
            error = path + ": Unexpected error loading resource. (" + icon.LastError() + ")";
            return false;
        }
        // Example: an icon with 2 formats and index 3 gives "format index 3 out of range 0..1".
        if (index < 0 || index >= icon.Count()) {
            error = "format index " + std::to_string(index) + " out of range 0.." + std::to_string(icon.Count() - 1);
            return false;
        }
        if (icon.BPP(index) != 32) {
            error = "format " + std::to_string(index) + " has " + std::to_string(icon.BPP(index)) +
                    " bits per pixel; only 32-bit formats can be taken";
            return false;
        }
        icon.oXORDIB(index).CloneTo(dib);
        return true;
    }
    // A plain picture holds a single image, so any --index is refused for it.
    if (hasIndex) {
        error = "--index applies only to .ico and .cur files";
        return false;
    }
    std::string reason;
    if (!ReadPicture(path, dib, reason)) {
        error = path + ": cannot read the picture (" + reason + ")";
        return false;
    }
    return true;
}

bool ReadPicture(const std::string& path, cDIB& picture, std::string& reason) {
    const bool ours = mPicture::KindOfFile(path) != mPicture::Kind::Other;
    const bool read = ours ? mPicture::DecodeFile(path, picture, reason)
                           : gOther.read && gOther.read(path, picture, reason);
    // A reader that fails without giving a reason still leaves one for the message.
    if (!read && reason.empty()) reason = "Unsupported image format";
    return read;
}

bool SavePicture(const cDIB& picture, const std::string& path) {
    // Any suffix other than png goes to the installed writer, and the save answers false when none
    // is installed.
    if (Suffix(path) != "png") return gOther.write && gOther.write(picture, path);
    std::vector<uint8_t> bytes;
    if (!mPngImage::Encode(picture, bytes)) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size(), nullptr);
}

std::string PaletteNames() { return "grey, ega, spectrum, halftone0 .. halftone4, websafe, xp, optimal"; }

bool CreateNamedPalette(const std::string& name, cPalette& palette) {
    if (name == "grey") {
        palette.CreateGreyScale(2);
    } else if (name == "ega") {
        palette.CreateEGA();
    } else if (name == "spectrum") {
        palette.CreateSpectrum();
    } else if (name == "websafe") {
        palette.CreateWebsafe();
    } else if (name == "xp") {
        palette.CreateWindowXPBasic();
    } else if (name.size() == 9 && name.starts_with("halftone") && name[8] >= '0' && name[8] <= '4') {
        palette.CreateHalftone(name[8] - '0');
    } else {
        // "optimal" lands here too, since it is not a predefined palette.
        return false;
    }
    return true;
}

}  // namespace cli
