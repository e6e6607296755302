// libFuzzer target: undo snapshot files. The file an undo reads back is replaced by any bytes;
// the undo then either restores a well-formed format or does nothing, leaving the document
// byte for byte as it was and the history where it was, still able to undo and redo.
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/FormatPalette.h"
#include "engine/cUndo.h"
#include "image/cIcon.h"

namespace {

struct Format {
    int width, height, bpp;
};
constexpr Format kFormats[] = {{16, 16, 1}, {32, 32, 4}, {24, 24, 8}, {48, 48, 24}, {16, 16, 32}};

void Build(cIcon& icon, std::vector<FormatPalette>& palettes) {
    icon.Destroy();
    palettes.clear();
    icon.SetResourceType(2);
    for (const Format& f : kFormats) icon.AddFormat(f.width, f.height, f.bpp);
    for (int f = 0; f < icon.Count(); ++f) {
        FormatPalette record;
        if (icon.BPP(f) <= 8) icon.oXORDIB(f).GetPalette(record.Palette);
        else record.Palette.assign(1024, 0x40);
        palettes.push_back(record);
    }
}

void CheckWellFormed(const cIcon& icon) {
    if (icon.Count() != int(sizeof kFormats / sizeof kFormats[0])) std::abort();
    for (int f = 0; f < icon.Count(); ++f) {
        const cDIB& colour = icon.oXORDIB(f);
        const cDIB& mask = icon.oANDDIB(f);
        if (colour.Width() != mask.Width() || colour.Height() != mask.Height() || mask.BPP() != 1) std::abort();
        if (icon.Key(f) != cIcon::FormatKey(colour.Width(), colour.Height(), colour.BPP())) std::abort();
        for (int g = 0; g < f; ++g)
            if (icon.Key(g) == icon.Key(f)) std::abort();
    }
}

// With TARNEK_FUZZ_SEEDS set to a folder, the snapshots the program writes for each format
// (after one stroke) are put there as seed inputs, then the run goes on as usual.
void WriteSeeds(const QString& folder) {
    cIcon icon;
    std::vector<FormatPalette> palettes;
    Build(icon, palettes);
    cUndo undo(&icon, &palettes);
    if (!undo.InitUndo()) return;
    undo.ResetUndo();
    for (int f = 0; f < icon.Count(); ++f) {
        icon.SetHotSpotX(f, f);
        icon.oXORDIB(f).lpBits()[0] = uint8_t(0x11 * f);
        undo.SaveUndo(f);
        QFile snapshot(undo.pvSnapshotPath(f, 1));
        QFile seed(QDir(folder).filePath(QStringLiteral("snapshot-%1").arg(f)));
        if (!snapshot.open(QIODevice::ReadOnly) || !seed.open(QIODevice::WriteOnly)) continue;
        seed.write(QByteArray(1, char(f)) + snapshot.readAll());
    }
    undo.EndUndo();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Snapshots are written and read on every input: keep them in memory where possible.
    if (QDir(QStringLiteral("/dev/shm")).exists()) qputenv("tmp", "/dev/shm");
    const QString seeds = qEnvironmentVariable("TARNEK_FUZZ_SEEDS");
    if (!seeds.isEmpty()) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cIcon icon;
    static std::vector<FormatPalette> palettes;
    static cUndo undo(&icon, &palettes);
    static const bool ready = undo.InitUndo();
    if (!ready || size < 1) return 0;
    Build(icon, palettes);
    undo.ClearUndo();
    undo.ResetUndo();
    const int f = data[0] % icon.Count();
    icon.oXORDIB(f).lpBits()[0] ^= 0xFF;  // one stroke, so there is a state to go back to
    if (!undo.SaveUndo(f)) std::abort();

    QFile file(undo.pvSnapshotPath(f, 0));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();

    const std::vector<uint8_t> before = icon.SaveToBytes();
    const std::vector<FormatPalette> recordsBefore = palettes;
    if (!undo.UndoFormat(f)) {
        if (icon.SaveToBytes() != before) std::abort();
        for (size_t i = 0; i < palettes.size(); ++i)
            if (palettes[i].Palette != recordsBefore[i].Palette || palettes[i].IndexA != recordsBefore[i].IndexA ||
                palettes[i].IndexB != recordsBefore[i].IndexB)
                std::abort();
        if (undo.History(f).Position != 2 || !undo.CanUndo(f) || undo.CanRedo(f)) std::abort();
        return 0;
    }
    CheckWellFormed(icon);
    if (undo.History(f).Position != 1 || !undo.CanRedo(f)) std::abort();
    // Redo reads the snapshot the stroke wrote, which is whole: it must succeed.
    if (!undo.RedoFormat(f) || icon.SaveToBytes() != before) std::abort();
    const std::vector<uint8_t> saved = icon.SaveToBytes();
    cIcon again;
    if (!again.LoadFromBytes(saved.data(), saved.size())) std::abort();
    return 0;
}
