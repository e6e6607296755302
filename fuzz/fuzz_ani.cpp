// libFuzzer target: the animated cursor (.ani) reader on any bytes. Whatever it accepts, with
// or without repairs, writes out and reads back to the same bytes with no repair left.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/FileIO.h"
#include "image/cAniCursor.h"

namespace {

std::unique_ptr<cIcon> Frame(int seed, int bpp, bool png) {
    auto icon = std::make_unique<cIcon>();
    icon->SetResourceType(2);
    const int i = icon->AddFormat(16, 16, bpp);
    for (int k = 0; k < icon->oXORDIB(i).Size(); ++k) icon->oXORDIB(i).lpBits()[k] = uint8_t(k * 7 + seed);
    icon->SetHotSpotX(i, seed % 16);
    icon->SetPng(i, png);
    return icon;
}

void Seed(const std::string& folder, const char* name, cAniCursor& ani) {
    const std::vector<uint8_t> bytes = ani.SaveToBytes();
    std::string error;
    WriteFileAtomic(folder + "/" + name, bytes.data(), bytes.size(), &error, false);
}

// With TARNEK_FUZZ_SEEDS set to a folder, animations of each shape the writer makes are put
// there as seed inputs: plain, with rates, sequence and INFO list, and with a PNG frame.
void WriteSeeds(const std::string& folder) {
    cAniCursor plain;
    plain.AddFrame(Frame(1, 4, false));
    plain.AddFrame(Frame(2, 4, false));
    plain.SetPlainSequence();
    Seed(folder, "plain.ani", plain);
    cAniCursor full;
    full.AddFrame(Frame(3, 32, false));
    full.AddFrame(Frame(4, 1, false));
    full.Steps() = {{1, 3}, {0, 7}, {1, 2}};
    full.SetTitle("Seed");
    full.SetAuthor("fuzz");
    Seed(folder, "full.ani", full);
    cAniCursor png;
    png.AddFrame(Frame(5, 32, true));
    png.SetPlainSequence();
    Seed(folder, "png.ani", png);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("TARNEK_FUZZ_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cAniCursor ani;
    if (!ani.LoadFromBytes(data, size)) {
        if (ani.FrameCount() != 0 || ani.LastError().empty()) std::abort();
        return 0;
    }
    if (ani.FrameCount() < 1 || ani.Steps().empty()) std::abort();
    for (const cAniCursor::Step& s : ani.Steps())
        if (s.frame < 0 || s.frame >= ani.FrameCount()) std::abort();
    const std::vector<uint8_t> saved = ani.SaveToBytes();
    if (saved.empty()) std::abort();
    cAniCursor again;
    if (!again.LoadFromBytes(saved.data(), saved.size()) || !again.Repairs().empty()) std::abort();
    if (again.SaveToBytes() != saved) std::abort();
    return 0;
}
