// reduce: a picture reduced to a palette, written as a 1, 4 or 8-bit bitmap.
#include <sys/stat.h>

#include "CliPicture.h"
#include "Commands.h"
#include "PictureRequests.h"
#include "image/cDIB.h"
#include "image/cDIBDither.h"
#include "image/cPalette.h"

namespace cli {
namespace {

// True when stat succeeds, so any existing path counts, whatever its name.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A case-insensitive test for a ".pal" ending: "Colors.PAL" counts, while a text shorter than four
// characters never does.
bool EndsWithPal(const std::string& text) {
    if (text.size() < 4) return false;
    std::string end = text.substr(text.size() - 4);
    for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pal";
}

int RunReduce(const ReduceRequest& request) {
    std::string error;
    cDIB picture;
    if (!LoadPicture32(request.picture, request.index, picture, error)) return Fail(error);
    const int depth = request.depth;
    const std::string& paletteText = request.palette;

    // The bitmap's palette capacity: 2, 16 or 256 entries for depth 1, 4 or 8.
    const int capacity = 1 << depth;
    cPalette palette;
    if (paletteText == "optimal") {
        // As the editor's import: 255 colours plus black at 8 bits; a full table below.
        palette.CreateOptimal(picture, depth == 8 ? 255 : capacity, 8);
        palette.SetEntries(capacity);
        palette.SortPalette();
    } else if (paletteText == "grey") {
        // "grey" is tested before the named palettes, so here it means a grey ramp sized by the
        // depth, one argument per depth, rather than the named grey palette.
        palette.CreateGreyScale(depth == 1 ? 0 : (depth == 4 ? 1 : 2));
    } else if (CreateNamedPalette(paletteText, palette)) {
    } else if (EndsWithPal(paletteText) || Exists(paletteText)) {
        if (!palette.LoadFromJASCFile(paletteText)) return Fail(paletteText + ": Unexpected error loading palette.");
    } else {
        return Fail("unknown palette '" + paletteText + "' (one of " + PaletteNames() + ", or a .pal file)");
    }
    if (palette.Entries() < 1) return Fail("palette '" + paletteText + "' has no colours");
    // A 256-entry palette with --depth 4 is refused here: "has 256 colours; a 4-bit picture holds
    // at most 16".
    if (palette.Entries() > capacity)
        return Fail("palette '" + paletteText + "' has " + std::to_string(palette.Entries()) + " colours; a " +
                    std::to_string(depth) + "-bit picture holds at most " + std::to_string(capacity));
    palette.BuildLogicalPalette();

    cDIB out;
    if (!out.Create(picture.Width(), picture.Height(), depth))
        return Fail(request.picture + ": the picture is too large for " + std::to_string(depth) + " bits");
    // The bitmap's colour table is written with capacity entries.
    out.SetPalette(palette.Bytes(capacity));
    cDIBDither reducer;
    // A palette that is a grey ramp for this depth takes the grey-scale path; every other palette
    // takes the colour path.
    const bool done = palette.IsGreyRamp(depth) ? reducer.DitherToGreyScale(picture, out, request.dither)
                                                  : reducer.DitherToColorPalette(palette, picture, out, request.dither);
    if (!done) return Fail(request.picture + ": cannot reduce the picture");
    if (!out.Save(request.out)) return Fail(request.out + ": cannot write the bitmap file");
    return 0;
}

}  // namespace

bool ReadReduce(const cArgs& args, ReduceRequest& request, std::string& error) {
    request.index = args.Get("--index");
    request.dither = args.Has("--dither");
    request.palette = args.Get("--palette");
    // --depth is one of the table's choices 1, 4 and 8.
    if (!args.Has("--depth") || request.palette.empty() || args.Positional().size() != 2) {
        error = args.UsageError();
        return false;
    }
    ParseInt(args.Get("--depth"), request.depth);
    request.picture = args.Positional()[0];
    request.out = args.Positional()[1];
    return true;
}

bool ReduceNeedsQt(const cArgs& args) {
    const std::vector<std::string>& words = args.Positional();
    // Only a well-formed call whose picture the static build cannot read goes to Qt; any other
    // runs here, where its usage error is reported.
    return words.size() == 2 && !ReadsPicture(words[0]);
}

Job CmdReduce(const cArgs& args, std::string& error) {
    ReduceRequest request;
    if (!ReadReduce(args, request, error)) return {};
    return [request] { return RunReduce(request); };
}

}  // namespace cli
