// palette: a predefined or optimal palette written as a JASC file.
#include "CliPicture.h"
#include "Commands.h"
#include "PictureRequests.h"
#include "image/cDIB.h"
#include "image/cPalette.h"

namespace cli {
namespace {

int RunPalette(const PaletteRequest& request) {
    std::string error;
    cDIB picture;
    // Without --from the picture stays empty; only a named palette can run so, since ReadPalette
    // demands --from for optimal.
    const bool hasFrom = !request.from.empty();
    if (hasFrom && !LoadPicture32(request.from, request.index, picture, error)) return Fail(error);
    cPalette palette;
    if (request.name == "optimal") {
        // Without --colors, as the editor's menu does it: 255 colours, then 256 entries so
        // that the last one is black.
        if (!palette.CreateOptimal(picture, request.hasColors ? request.colors : 255, uint8_t(request.level)))
            return Fail(request.from + ": cannot build an optimal palette");
        if (!request.hasColors) palette.SetEntries(256);
    } else {
        CreateNamedPalette(request.name, palette);  // the name was checked with the arguments
        // With --colors, a named palette is set to that many entries.
        if (request.hasColors) palette.SetEntries(request.colors);
    }
    // Sorting comes after the entry count is final, so entries added by SetEntries are sorted too.
    if (request.sort) palette.SortPalette();
    if (!palette.SaveToJASCFile(request.out)) return Fail(request.out + ": Unexpected error saving palette.");
    return 0;
}

}  // namespace

bool ReadPalette(const cArgs& args, PaletteRequest& request, std::string& error) {
    // --colors must lie from 1 to cPalette::MaxEntries and --level from 1 to 8; a value outside
    // either stops here with the message Int writes.
    if (!args.Int("--colors", 1, cPalette::MaxEntries, request.colors, request.hasColors, error) ||
        !args.Int("--level", 1, 8, request.level, request.hasLevel, error))
        return false;
    request.sort = args.Has("--sort");
    request.index = args.Get("--index");
    const bool hasFrom = args.Has("--from");
    request.from = args.Get("--from");
    if (args.Has("--index") && !hasFrom) {
        error = "--index applies only to --from";
        return false;
    }
    // An empty --from names no picture.
    if (hasFrom && request.from.empty()) {
        error = "--from needs a value";
        return false;
    }
    if (args.Positional().size() != 2) {
        error = args.UsageError();
        return false;
    }
    request.name = args.Positional()[0];
    request.out = args.Positional()[1];
    // optimal takes --from and --level and is refused only when --from is absent.
    if (request.name == "optimal") {
        if (!hasFrom) error = "optimal needs --from PICTURE";
        return error.empty();
    }
    // The name is tried on a throwaway palette, so an unknown name is refused before the Job runs;
    // RunPalette builds it again. --index is caught too, as it needs --from, which a named palette
    // refuses.
    cPalette check;
    if (!CreateNamedPalette(request.name, check))
        error = "unknown palette '" + request.name + "' (one of " + PaletteNames() + ")";
    else if (hasFrom || request.hasLevel)
        error = "--from and --level apply only to optimal";
    return error.empty();
}

// The Qt build is needed when --from names a picture the static build cannot read.
bool PaletteNeedsQt(const cArgs& args) { return !ReadsPicture(args.Get("--from")); }

Job CmdPalette(const cArgs& args, std::string& error) {
    PaletteRequest request;
    if (!ReadPalette(args, request, error)) return {};
    return [request] { return RunPalette(request); };
}

}  // namespace cli
