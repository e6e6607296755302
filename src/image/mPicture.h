#pragma once
// Picture files (PNG, JPEG, BMP) decoded without any toolkit, into the same 32-bit pixels the
// editor's Qt readers give them, so that the static tarnek-cli can import, filter and reduce
// them without starting Qt. Which reader a file needs is decided by its first bytes, not by
// its name. Every other kind (GIF, TIFF, WebP ...) is left to Qt's readers.
#include <cstddef>
#include <cstdint>
#include <string>

class cDIB;

namespace mPicture {

enum class Kind { Png, Jpeg, Bmp, Other };

// Larger files are not pictures this library reads.
constexpr size_t MaxFileBytes = size_t(512) << 20;
// Qt's readers refuse a picture whose decoded pixels would need more than this (QImageReader's
// allocation limit, 256 MiB); so do these, with the same outcome for the same file.
constexpr uint64_t MaxPixelBytes = uint64_t(256) << 20;

// The kind of a picture by its first bytes; length is the whole file's, against which a BMP's
// header is checked. A BMP of a variant this library does not decode exactly as Qt does
// counts as Other.
Kind KindOf(const uint8_t* data, size_t length);
// The same for a file; Other when it cannot be read.
Kind KindOfFile(const std::string& path);

// Decodes a picture of kind Png, Jpeg or Bmp into a new 32-bit surface: blue, green, red and
// alpha not premultiplied, a JPEG turned by its Exif orientation, as the editor's import reads
// it. False with a one-line reason for other kinds, damaged data and oversized pictures.
bool Decode(const uint8_t* data, size_t length, cDIB& picture, std::string& error);
bool DecodeFile(const std::string& path, cDIB& picture, std::string& error);

// The decoders of each kind, for the tests that compare them with Qt's.
bool DecodeJpeg(const uint8_t* data, size_t length, cDIB& picture, std::string& error);
bool DecodeBmp(const uint8_t* data, size_t length, cDIB& picture, std::string& error);
// Whether DecodeBmp reads a BMP with this header: the variants whose pixels were compared
// with Qt's reader. length covers at least the file and information headers.
bool BmpHeaderRead(const uint8_t* data, size_t length);

}  // namespace mPicture
