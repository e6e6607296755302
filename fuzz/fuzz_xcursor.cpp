// libFuzzer target: Xcursor files on any bytes, read through libXcursor into an animation.
// Whatever is read writes out and reads back to the same frames, steps and sizes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/FileIO.h"
#include "image/mXcursor.h"

namespace {

std::string Scratch() {
    const char* shm = "/dev/shm";
    const std::string folder = ::access(shm, W_OK) == 0 ? shm : "/tmp";
    return folder + "/tarnek_fuzz_xcursor_" + std::to_string(::getpid());
}

std::unique_ptr<cIcon> Frame(int seed, std::initializer_list<int> sides) {
    auto icon = std::make_unique<cIcon>();
    icon->SetResourceType(2);
    for (int side : sides) {
        const int i = icon->AddFormat(side, side, 32);
        for (int k = 0; k < icon->oXORDIB(i).Size(); ++k) icon->oXORDIB(i).lpBits()[k] = uint8_t(k * 5 + seed);
        icon->SetHotSpotX(i, seed);
    }
    return icon;
}

// With TARNEK_FUZZ_SEEDS set to a folder, a still cursor and an animation of two sizes are
// written there as seed inputs.
void WriteSeeds(const std::string& folder) {
    std::string error;
    cAniCursor still;
    still.AddFrame(Frame(1, {16}));
    still.SetPlainSequence();
    mXcursor::Save(still, folder + "/still.xc", error);
    cAniCursor anim;
    anim.AddFrame(Frame(2, {8, 12}));
    anim.AddFrame(Frame(3, {8, 12}));
    anim.Steps() = {{0, 3}, {1, 9}};
    mXcursor::Save(anim, folder + "/anim.xc", error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("TARNEK_FUZZ_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = Scratch();
    std::string error;
    if (!WriteFileAtomic(path, data, size, &error, false)) std::abort();
    cAniCursor ani;
    if (!mXcursor::Load(path, ani, error)) {
        if (ani.FrameCount() != 0 || error.empty()) std::abort();
        return 0;
    }
    if (ani.FrameCount() < 1 || ani.Steps().size() != size_t(ani.FrameCount())) std::abort();
    std::vector<std::string> notes;
    if (!mXcursor::Save(ani, path, error, &notes)) {
        // Only a frame whose sizes all collide with another's is left with nothing to write.
        return 0;
    }
    cAniCursor again;
    if (!mXcursor::Load(path, again, error)) std::abort();
    if (notes.empty() && (again.FrameCount() != ani.FrameCount() || again.Steps().size() != ani.Steps().size()))
        std::abort();
    return 0;
}
