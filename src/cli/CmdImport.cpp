// import: a picture becomes a new icon (or a cursor, for an OUT.cur), with the choices the
// import dialog offers; many pictures at once with --output-dir. No Qt: the static tarnek-cli
// runs it for PNG, JPEG and BMP pictures and hands the others on.
#include <algorithm>
#include <memory>

#include "Batch.h"
#include "CliPicture.h"
#include "Commands.h"
#include "PictureRequests.h"
#include "image/cAniCursor.h"
#include "image/cDIB.h"
#include "image/cIcon.h"
#include "image/mPicture.h"
#include "image/mText.h"

namespace cli {
namespace {

// The sizes made when neither --sizes nor --custom is given: the usual set of an icon.
constexpr int kDefaultSides[] = {16, 24, 32, 48, 256};

// Splits text at the separator and accepts exactly two integer parts, so with ',' the text "3,4"
// gives a=3 and b=4 while "3,4,5" and "3" are refused; a is parsed before b, so a may hold a value
// even when the pair is refused, and callers stop on false.
bool ParsePair(const std::string& text, char separator, int& a, int& b) {
    const std::vector<std::string_view> parts = mText::Split(text, separator);
    return parts.size() == 2 && ParseInt(std::string(parts[0]), a) && ParseInt(std::string(parts[1]), b);
}

// Stores the message and returns false, so each check in ReadImport can report and stop in one
// statement.
bool Refuse(std::string& error, const std::string& message) {
    error = message;
    return false;
}

// Ticks the dialog's box of a side it offers; the others are made after them.
void ChooseSide(mImportBuild::Choices& choices, int side) {
    // StandardSizes lists the sides the dialog has boxes for; a side found there ticks the box at
    // the same position, so naming it twice still ticks one box, and any other side is appended to
    // extraSides.
    const auto& boxes = mImportBuild::StandardSizes;
    const auto it = std::find(boxes.begin(), boxes.end(), side);
    if (it != boxes.end()) choices.size[size_t(it - boxes.begin())] = true;
    else choices.extraSides.push_back(side);
}

// Writes the imported document as the editor saves a new one: the resource itself, or under
// an .ani name an animation of this one frame at the rate a new document has.
bool SaveImported(cIcon& icon, const std::string& path, std::string& why) {
    // An animated cursor is asked for by the name alone, as the editor's Save decides.
    if (Suffix(path) != "ani") {
        if (icon.SaveToFile(path)) return true;
        why = icon.LastError();
        return false;
    }
    // An .ani frame is a separate cIcon owned by the animation, so the finished icon is written to
    // bytes and read back into a new one; an empty result or a failed read stops before any file
    // is written.
    const std::vector<uint8_t> bytes = icon.SaveToBytes();
    auto frame = std::make_unique<cIcon>();
    if (bytes.empty() || !frame->LoadFromBytes(bytes.data(), bytes.size(), false)) {
        why = "Frame 1 cannot be written: " + icon.LastError();
        return false;
    }
    cAniCursor ani;
    ani.AddFrame(std::move(frame));
    ani.Steps() = {cAniCursor::Step{0, cAniCursor::NewJiffies}};
    if (ani.SaveToFile(path)) return true;
    why = ani.LastError();
    return false;
}

// Runs one picture to one file: read the picture, let ImportPicture build every chosen format into
// a fresh icon, then save it by OUT's suffix.
int ImportOne(const mImportBuild::Request& make, const std::string& pictureFile, const std::string& outFile) {
    cDIB picture;
    std::string reason;
    if (!ReadPicture(pictureFile, picture, reason))
        return Fail(pictureFile + ": Unexpected error importing image. (" + reason + ")");
    cIcon icon;
    const mImportBuild::Outcome made = mImportBuild::ImportPicture(picture, make, icon);
    // The preview's or the format's size as made reports it; only the PickOutside and
    // HotSpotOutside messages below use it.
    const std::string size = std::to_string(made.width) + " x " + std::to_string(made.height);
    // Each failure case listed here returns at once; None falls through to the save.
    switch (made.failure) {
        case mImportBuild::Failure::None: break;
        case mImportBuild::Failure::Picture: return Fail(pictureFile + ": Unexpected error importing image.");
        case mImportBuild::Failure::PickOutside:
            return Fail("--pick wants X,Y inside the " + size + " preview picture");
        case mImportBuild::Failure::Formats: return Fail("the formats could not be made");
        case mImportBuild::Failure::HotSpotOutside:
            return Fail("--hotspot " + std::to_string(make.hotSpotX) + "," + std::to_string(make.hotSpotY) +
                        " lies outside the " + size + " format");
    }
    std::string why;
    if (SaveImported(icon, outFile, why)) return ExitOk;
    return Fail(outFile + ": Unexpected error saving resource. (" + why + ")");
}

}  // namespace

// Fills request in the order its checks depend on: the output mode first, since a cursor is known
// only from OUT's suffix, then the hot spot, the sizes, CheckChoices over the finished choices,
// and last the pick point. On false, error holds the message and request may be partly filled.
bool ReadImport(const cArgs& args, ImportRequest& request, std::string& error) {
    mImportBuild::Request& make = request.make;
    mImportBuild::Choices& choices = make.choices;
    choices.import8bit = args.Has("--8bit");
    choices.import4bit = args.Has("--4bit");
    choices.import1bit = args.Has("--1bit");
    choices.diffuseError = args.Has("--diffuse");
    choices.resample = args.Has("--resample");
    choices.stretch = args.Has("--stretch");
    const std::string sizes = args.Get("--sizes"), custom = args.Get("--custom"), pick = args.Get("--pick"),
                      hotSpot = args.Get("--hotspot");
    make.hasPick = args.Has("--pick");
    const bool hasHotSpot = args.Has("--hotspot");

    // PICTURE and OUT in single mode; with --output-dir every positional is a picture.
    const std::vector<std::string>& words = args.Positional();
    if (args.Has("--output-dir")) {
        if (words.empty()) return Refuse(error, args.UsageError());
        request.outputDir = args.Get("--output-dir");
        request.pictures = words;
    } else {
        if (words.size() != 2) return Refuse(error, args.UsageError());
        request.pictures = {words[0]};
        request.out = words[1];
        // Only a single OUT whose suffix is cur makes a cursor; batch outputs are named .ico, so
        // batch mode never sets it here.
        make.cursor = Suffix(request.out) == "cur";
    }
    // Checked before the value is parsed, so "--hotspot 3,4" with OUT.ico reports the cursor rule
    // rather than a parse error.
    if (hasHotSpot && !make.cursor) return Refuse(error, "--hotspot is for a cursor: name the output OUT.cur");
    // Both coordinates must be whole and not negative; whether they fit a format is only known
    // after the import, in ImportOne.
    if (hasHotSpot && (!ParsePair(hotSpot, ',', make.hotSpotX, make.hotSpotY) || make.hotSpotX < 0 || make.hotSpotY < 0))
        return Refuse(error, "--hotspot wants X,Y, not negative");

    // The defaults are chosen only when neither option appears at all, whatever their values.
    if (!args.Has("--sizes") && !args.Has("--custom"))
        for (int side : kDefaultSides) ChooseSide(choices, side);
    // Each comma-separated side becomes a ticked box when StandardSizes holds it, otherwise an
    // extra side.
    if (!sizes.empty())
        for (const std::string_view item : mText::Split(sizes, ',')) {
            int side = 0;
            // Sides below CustomMin or above cIcon::MaxSide are refused; the message points to
            // --custom for non-square sizes.
            if (!ParseInt(std::string(item), side) || side < mImportBuild::CustomMin || side > cIcon::MaxSide)
                return Refuse(error, "size '" + std::string(item) + "' is not a side from " +
                                         std::to_string(mImportBuild::CustomMin) + " to " +
                                         std::to_string(cIcon::MaxSide) + " (use --custom WxH for others)");
            ChooseSide(choices, side);
        }
    if (!custom.empty()) {
        int w = 0, h = 0;
        if (!ParsePair(custom, 'x', w, h) || w < mImportBuild::CustomMin || w > mImportBuild::CustomMax ||
            h < mImportBuild::CustomMin || h > mImportBuild::CustomMax)
            return Refuse(error, "--custom wants WxH with sides " + std::to_string(mImportBuild::CustomMin) + ".." +
                                     std::to_string(mImportBuild::CustomMax));
        // The last of the SizeBoxes boxes is the custom one; ticking it makes customWidth x
        // customHeight one more format.
        choices.size[mImportBuild::SizeBoxes - 1] = true;
        choices.customWidth = w;
        choices.customHeight = h;
    }
    // Runs only after every size and depth is set, since it judges the choices as a whole.
    const mImportBuild::Refusal refusal = mImportBuild::CheckChoices(choices);
    if (refusal != mImportBuild::Refusal::None) return Refuse(error, mImportBuild::RefusalText(refusal));
    // Only whole, non-negative values are checked here; whether the point lies inside the preview
    // is known after the import, as Failure::PickOutside.
    if (make.hasPick && (!ParsePair(pick, ',', make.pickX, make.pickY) || make.pickX < 0 || make.pickY < 0))
        return Refuse(error, "--pick wants X,Y inside the preview picture");
    return true;
}

// In single mode only the first positional is a picture (the second is OUT), so min(size, 1) takes
// just it; with --output-dir every positional is. Any picture of kind Other sends the command to
// the Qt build; with no positionals none does.
bool ImportNeedsQt(const cArgs& args) {
    const std::vector<std::string>& words = args.Positional();
    const size_t pictures = args.Has("--output-dir") ? words.size() : std::min<size_t>(words.size(), 1);
    return std::any_of(words.begin(), words.begin() + ptrdiff_t(pictures), [](const std::string& picture) {
        return mPicture::KindOfFile(picture) == mPicture::Kind::Other;
    });
}

// Argument errors surface now, before the Job runs; an empty Job means error holds the message.
Job CmdImport(const cArgs& args, std::string& error) {
    ImportRequest request;
    if (!ReadImport(args, request, error)) return {};
    // A present --output-dir always means batch mode, even with an empty value.
    if (request.outputDir.empty() && !args.Has("--output-dir"))
        return [request] { return ImportOne(request.make, request.pictures[0], request.out); };
    // The request is copied into the Job, so it runs later without the cArgs it was read from.
    return [request] {
        // Each picture claims DIR/<stem>.ico; a refused claim fails that picture with Claim's
        // reason, without importing it.
        return RunBatch(request.pictures, request.outputDir, [&](const std::string& in, cOutputDir& dir) {
            std::string out, why;
            if (!dir.Claim(Stem(in) + ".ico", in, out, why)) return Fail(why);
            return ImportOne(request.make, in, out);
        });
    };
}

}  // namespace cli
