// libFuzzer target: the import builder, fed decoded pictures of any size, pixel format and
// alpha with any choices of the dialog. It never faults, and an accepted build holds exactly
// the chosen formats, each a whole colour image with a mask of the same size.
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "image/cDIB.h"
#include "image/cIcon.h"
#include "import/mImport.h"

namespace {

// Pictures are limited in area only, so that very long and thin ones stay in reach.
constexpr int kMaxArea = 1 << 14;

constexpr QImage::Format kFormats[] = {
    QImage::Format_ARGB32,  QImage::Format_RGB32,      QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888,  QImage::Format_Indexed8,   QImage::Format_Mono,
    QImage::Format_MonoLSB, QImage::Format_Grayscale8, QImage::Format_RGBA64,
    QImage::Format_ARGB4444_Premultiplied,
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Word() { return Byte() | (Byte() << 8); }
    // The rest of the input, repeated, as picture bytes.
    void Fill(uint8_t* out, size_t count) {
        const size_t left = size_ - std::min(pos_, size_);
        if (left == 0) return std::memset(out, 0x5A, count), void();
        for (size_t i = 0; i < count; ++i) out[i] = data_[pos_ + i % left];
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Header of an input: picture size and format, the dialog's choices, the picked pixel.
QByteArray SeedHeader(int width, int height, int format, uint8_t flags, uint8_t depths) {
    const char bytes[] = {char((width - 1) & 0xFF), char((width - 1) >> 8), char((height - 1) & 0xFF),
                          char((height - 1) >> 8), char(format), char(flags), char(depths), 40, 20, 3, 0, 5, 0};
    return QByteArray(bytes, sizeof bytes);
}

// With TARNEK_FUZZ_SEEDS set to a folder, pictures like those users import (a photo-sized
// gradient with soft alpha, a small opaque one, long thin ones, a paletted one) are put there.
void WriteSeeds(const QString& folder) {
    struct Seed {
        const char* name;
        int width, height, format;
        uint8_t flags, depths;
    };
    const Seed seeds[] = {
        {"photo-argb", 640, 400, 0, 0x1F, 0x07},  {"small-rgb", 16, 16, 1, 0x05, 0x0F},
        {"wide-strip", 4096, 2, 2, 0x3F, 0x19},   {"tall-strip", 1, 4096, 0, 0x48, 0x04},
        {"paletted", 100, 60, 4, 0x13, 0x1B},      {"premultiplied", 256, 320, 2, 0x70, 0x07},
        {"mono", 33, 17, 5, 0x01, 0x01},           {"deep", 48, 48, 8, 0x08, 0x02},
    };
    for (const Seed& seed : seeds) {
        QByteArray bytes = SeedHeader(seed.width, seed.height, seed.format, seed.flags, seed.depths);
        if (seed.format == 4) {
            bytes += char(15);  // 16 colours, alpha rising
            for (int i = 0; i < 16; ++i) bytes += QByteArray(1, char(i * 16)) + char(255 - i * 8) + char(i * 3) + char(i * 17);
        }
        for (int i = 0; i < 4096; ++i) bytes += char((i * 7) ^ (i >> 4));
        QFile file(QDir(folder).filePath(QString::fromLatin1(seed.name)));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString seeds = qEnvironmentVariable("TARNEK_FUZZ_SEEDS");
    if (!seeds.isEmpty()) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const int width = 1 + in.Word() % 4096;
    const int height = std::max(1, std::min(1 + in.Word() % 4096, kMaxArea / width));
    const QImage::Format format = kFormats[in.Byte() % (sizeof kFormats / sizeof kFormats[0])];
    const uint8_t flags = in.Byte(), depths = in.Byte();
    mImport::Choices choices;
    for (int i = 0; i < mImport::SizeBoxes; ++i) choices.size[size_t(i)] = flags & (1 << i);
    choices.resample = flags & 0x20;
    choices.stretch = flags & 0x40;
    const bool opaque = flags & 0x80;
    choices.import1bit = depths & 1;
    choices.import4bit = depths & 2;
    choices.import8bit = depths & 4;
    choices.diffuseError = depths & 8;
    const bool pick = depths & 16;
    choices.customWidth = mImport::CustomMin + in.Byte() % mImport::CustomMax;
    choices.customHeight = mImport::CustomMin + in.Byte() % mImport::CustomMax;
    const int pickX = in.Word(), pickY = in.Word();

    QImage image(width, height, format);
    if (image.isNull()) return 0;
    if (format == QImage::Format_Indexed8) {
        const int count = 1 + in.Byte();
        QList<QRgb> table(count);
        for (QRgb& c : table) c = QRgb(in.Byte() | (in.Byte() << 8) | (in.Byte() << 16) | (in.Byte() << 24));
        image.setColorTable(table);
        for (int y = 0; y < height; ++y) {
            in.Fill(image.scanLine(y), size_t(width));
            // A decoder never gives an index past the table.
            for (int x = 0; x < width; ++x) image.scanLine(y)[x] = uint8_t(image.scanLine(y)[x] % count);
        }
    } else {
        for (int y = 0; y < height; ++y) in.Fill(image.scanLine(y), size_t(image.bytesPerLine()));
    }

    cDIB picture, loaded, working;
    if (!mImport::PictureFromImage(image, opaque, picture)) std::abort();
    if (picture.Width() != width || picture.Height() != height || picture.BPP() != 32) std::abort();
    if (!mImport::FitPicture(picture, mImport::PreviewWidth, mImport::PreviewHeight, loaded)) std::abort();
    if (loaded.Width() < 1 || loaded.Height() < 1 || loaded.Width() > mImport::PreviewWidth ||
        loaded.Height() > mImport::PreviewHeight)
        std::abort();
    const uint32_t key = pick ? loaded.PixelBGRA(pickX % loaded.Width(), pickY % loaded.Height()) : 0x01020304u;
    if (!mImport::MakeColorTransparent(loaded, key, working)) std::abort();
    cDIB display;
    if (!mImport::ComposeOverColor(working, 0x00C0C0C0u, display)) std::abort();

    if (mImport::CheckChoices(choices) != mImport::Refusal::None) return 0;
    cIcon icon;
    if (!mImport::BuildIcon(working, choices, icon)) std::abort();
    const size_t sizes = mImport::ChosenSizes(choices).size();
    const size_t perSize = 1 + choices.import1bit + choices.import4bit + choices.import8bit;
    if (size_t(icon.Count()) != sizes * perSize) std::abort();
    for (int f = 0; f < icon.Count(); ++f) {
        const cDIB& colour = icon.oXORDIB(f);
        const cDIB& mask = icon.oANDDIB(f);
        if (!colour.hDIB() || !mask.hDIB() || colour.Width() != mask.Width() || colour.Height() != mask.Height())
            std::abort();
    }
    const std::vector<uint8_t> saved = icon.SaveToBytes();
    cIcon again;
    if (!again.LoadFromBytes(saved.data(), saved.size()) || again.Count() != icon.Count()) std::abort();
    return 0;
}
