/*
 * Converts between Xcursor files and animations whose frames are cursors, with libXcursor doing
 * the actual reading and writing. Load checks the file's table of contents and image headers
 * against the mapped length, lets libXcursor read every image, groups the images by nominal size,
 * and turns position f of each size's run into frame f with unpremultiplied pixels. Save picks the
 * format sizes that every shown frame has and builds one run of premultiplied images per size, one
 * image per step. libXcursor writes them into a memory buffer, which is then written to the path.
 * FormatPixels and the jiffy conversions serve both directions and the notes about what is lost.
 */
#include "mXcursor.h"

#include <X11/Xcursor/Xcursor.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "FileIO.h"

namespace mXcursor {
namespace {

// Lets a unique_ptr own an XcursorImages set, so every early return in Load and Save releases it
// through XcursorImagesDestroy.
struct ImagesDeleter {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};
using ImagesPtr = std::unique_ptr<XcursorImages, ImagesDeleter>;

// libXcursor writes through callbacks; these keep the file in memory, so that it reaches the
// disk beside the target and is renamed over it like every file we write.
struct MemoryFile {
    // Grows to the furthest byte written; a seek past the end followed by a write leaves zero
    // bytes in the gap, because vector::resize fills them.
    std::vector<uint8_t> bytes;
    // Where the next write goes: set by MemSeek and advanced by MemWrite.
    size_t at = 0;
};

// Copies length bytes at the current position, growing the buffer when the write reaches past its
// end, and reports length as written. Example: at 10 in a 12-byte buffer, a 4-byte write resizes
// it to 14 and leaves at at 14. A negative length is refused with -1.
int MemWrite(XcursorFile* file, unsigned char* data, int length) {
    auto* m = static_cast<MemoryFile*>(file->closure);
    if (length < 0) return -1;
    if (m->at + size_t(length) > m->bytes.size()) m->bytes.resize(m->at + size_t(length));
    std::memcpy(m->bytes.data() + m->at, data, size_t(length));
    m->at += size_t(length);
    return length;
}

// The memory file is only ever written, so any read fails with -1.
int MemRead(XcursorFile*, unsigned char*, int) { return -1; }

// Measures from the start, the current position or the end of the bytes written so far, and
// returns the new position. A target before the start is refused with -1 and leaves at unchanged.
int MemSeek(XcursorFile* file, long offset, int whence) {
    auto* m = static_cast<MemoryFile*>(file->closure);
    const long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? long(m->at) : long(m->bytes.size());
    if (base + offset < 0) return -1;
    m->at = size_t(base + offset);
    return int(m->at);
}

// Undoes premultiplied alpha with rounding, capped at 255: a channel of 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. Callers pass only a nonzero alpha.
uint8_t Unpremultiply(uint32_t c, uint32_t a) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); }

// Scales a straight channel by alpha / 255 with rounding: 128 at alpha 128 gives (16384 + 127) /
// 255 = 64, which Unpremultiply turns back into 128.
uint32_t Premultiply(uint32_t c, uint32_t a) { return (c * a + 127) / 255; }

// Puts one Xcursor image into a frame as a 32-bit format; false when the frame has that key.
bool AddImage(cIcon& frame, const XcursorImage& image) {
    const int w = int(image.width), h = int(image.height);
    // A negative index means the frame already has such a format, as when two nominal sizes hold
    // pictures of the same pixel size; the image is then left out.
    const int i = frame.AddFormat(w, h, 32);
    if (i < 0) return false;
    cDIB& colour = frame.oXORDIB(i);
    cDIB& mask = frame.oANDDIB(i);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = colour.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Xcursor pixels are premultiplied 0xAARRGGBB, row by row from the top. They become
            // straight blue, green, red and alpha bytes, and fully transparent pixels get zero
            // colour.
            const uint32_t p = image.pixels[size_t(y) * size_t(w) + size_t(x)];
            const uint32_t a = p >> 24;
            uint8_t* px = row + 4 * x;
            px[0] = a ? Unpremultiply(p & 0xFF, a) : 0;
            px[1] = a ? Unpremultiply((p >> 8) & 0xFF, a) : 0;
            px[2] = a ? Unpremultiply((p >> 16) & 0xFF, a) : 0;
            px[3] = uint8_t(a);
            // The mask bit is 1 only where alpha is zero, so the mask marks just the fully
            // transparent pixels.
            mask.SetPixelIndex(x, y, a ? 0 : 1);
        }
    }
    // A hot spot outside the picture is moved to its last column or row: width 16 with xhot 40
    // gives 15.
    frame.SetHotSpotX(i, int(std::min(image.xhot, image.width - 1)));
    frame.SetHotSpotY(i, int(std::min(image.yhot, image.height - 1)));
    return true;
}

// The format of a frame that stands for a nominal size: that width, the greatest depth.
int BestFormat(const cIcon& frame, int width, int height) {
    // Only an exact width and height match. Because the comparison is strict, the earlier format
    // wins on equal depth, and -1 means the frame has no format of that size.
    int best = -1;
    for (int i = 0; i < frame.Count(); ++i)
        if (frame.Width(i) == width && frame.Height(i) == height && (best < 0 || frame.BPP(i) > frame.BPP(best)))
            best = i;
    return best;
}

// Reads byte by byte, so neither alignment nor the host's byte order matters.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// What the file says of its images, checked against its real length before libXcursor reads
// it: libXcursor allocates an image's pixels from the header alone, before it finds the file
// too short to hold them.
bool CheckImages(const uint8_t* data, size_t length, std::string& error) {
    constexpr uint32_t ImageType = 0xfffd0002;
    // The 16-byte file header holds the magic, the header length at offset 4 and the entry count
    // at offset 12.
    if (length < 16 || std::memcmp(data, "Xcur", 4) != 0) {
        error = "not an Xcursor file";
        return false;
    }
    const uint32_t headerBytes = Le32(data + 4);
    const uint32_t entries = Le32(data + 12);
    // Each entry takes 12 bytes after the header, so the count is bounded by the bytes left: a
    // 100-byte file with a 16-byte header holds at most 84 / 12 = 7 entries. Dividing instead of
    // multiplying keeps a huge count from overflowing.
    if (headerBytes < 16 || headerBytes > length || entries > (length - headerBytes) / 12) {
        error = "Xcursor table of contents runs past the end of the file";
        return false;
    }
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = data + headerBytes + size_t(i) * 12;
        // Only entries of ImageType are checked; entries of any other type are passed over.
        if (Le32(entry) != ImageType) continue;
        const uint32_t at = Le32(entry + 8);
        // An entry's file position is at offset 8. The chunk needs at least 36 bytes, since its
        // width and height are read at offsets 16 and 20.
        if (at > length || length - at < 36) {
            error = "Xcursor image " + std::to_string(i) + " starts past the end of the file";
            return false;
        }
        const uint32_t width = Le32(data + at + 16), height = Le32(data + at + 20);
        const uint32_t chunkHeader = Le32(data + at);
        // The chunk's own header length comes first and must fit within the file, and width *
        // height four-byte pixels must fit after it. The product is taken in 64 bits, so 65536 x
        // 65536 gives 17179869184 bytes and is refused instead of wrapping.
        if (chunkHeader < 36 || chunkHeader > length - at ||
            uint64_t(width) * height * 4 > uint64_t(length - at - chunkHeader)) {
            error = "Xcursor image " + std::to_string(i) + " of " + std::to_string(width) + " x " +
                    std::to_string(height) + " runs past the end of the file";
            return false;
        }
    }
    return true;
}

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// What the written sizes cannot keep of the shown frames: the formats of those sizes other than
// the deepest, and pixels that invert the screen. Said once per format of the first frame shown.
void NoteLosses(const cAniCursor& ani, const std::vector<std::pair<int, int>>& sizes, std::vector<std::string>& notes) {
    // Each frame index the steps use is listed once, in order of first use, so a frame shown
    // several times counts its pixels once.
    std::vector<int> shown;
    for (const cAniCursor::Step& s : ani.Steps())
        if (std::find(shown.begin(), shown.end(), s.frame) == shown.end()) shown.push_back(s.frame);
    const cIcon& first = ani.Frame(shown.front());
    for (const auto& [w, h] : sizes) {
        // Formats of a written size other than its deepest are named once each, from the first
        // shown frame only.
        const int best = BestFormat(first, w, h);
        for (int i = 0; i < first.Count(); ++i)
            if (i != best && first.Width(i) == w && first.Height(i) == h)
                notes.push_back(SizeText(w, h) + " at " + std::to_string(first.BPP(i)) + " bits left out: the " +
                                std::to_string(first.BPP(best)) + "-bit format of that size is written");
        // FormatPixels adds to the count instead of resetting it, so after the loop it holds the
        // total over all shown frames at this size. The pixels themselves are discarded.
        size_t inverted = 0;
        for (int f : shown) {
            const cIcon& frame = ani.Frame(f);
            FormatPixels(frame, BestFormat(frame, w, h), &inverted);
        }
        if (inverted)
            notes.push_back(SizeText(w, h) + ": " + std::to_string(inverted) +
                            " screen-inverting pixel" + (inverted == 1 ? "" : "s") + " written black");
    }
}

}  // namespace

// Rounds to the nearest millisecond: 6 jiffies give (6000 + 30) / 60 = 100 ms, and 1 jiffy gives
// 1030 / 60 = 17 ms.
uint32_t JiffiesToMs(uint32_t jiffies) { return uint32_t((uint64_t(jiffies) * 1000 + 30) / 60); }

// Rounds to the nearest jiffy and raises 0 to 1. For example, 100 ms gives (6000 + 500) / 1000 =
// 6; 40 ms gives 2, which reads back as 33 ms; and 5 ms gives 0, kept as 1.
uint32_t MsToJiffies(uint32_t ms) { return std::max<uint32_t>(1, uint32_t((uint64_t(ms) * 60 + 500) / 1000)); }

bool FileOpensAsAnimation(const std::string& path) {
    return cAniCursor::FileLooksLikeAni(path) || FileLooksLikeXcursor(path);
}

bool FileLooksLikeXcursor(const std::string& path) {
    cMappedFile file;
    std::string error;
    // A file that cannot be opened within cIcon::MaxFileBytes, or that is shorter than the four
    // magic bytes, counts as not Xcursor.
    return file.Open(path, cIcon::MaxFileBytes, &error) && file.Size() >= 4 && std::memcmp(file.Data(), "Xcur", 4) == 0;
}

std::vector<uint32_t> FormatPixels(const cIcon& icon, int index, size_t* inverted) {
    const cDIB& colour = icon.oXORDIB(index);
    const cDIB& mask = icon.oANDDIB(index);
    const int w = colour.Width(), h = colour.Height();
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    // The mask is used only below 32 bits and only when its size matches the colour image. Without
    // it, every pixel of a shallower format is opaque.
    const bool withMask = colour.BPP() != 32 && mask.Width() == w && mask.Height() == h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A 32-bit pixel keeps its own alpha; the mask plays no part for it.
            uint32_t p = colour.PixelBGRA(x, y);
            if (colour.BPP() != 32) {
                const uint32_t rgb = p & 0xFFFFFF;
                const bool clear = withMask && mask.PixelIndex(x, y) != 0;
                if (clear && rgb && inverted) ++*inverted;
                // With mask bit 1, black becomes transparent 0, and any other colour becomes
                // opaque black and is counted as inverting; with mask bit 0, the colour is made
                // opaque. Example: 0xFFFFFF under mask bit 1 becomes 0xFF000000.
                p = !clear ? 0xFF000000 | rgb : rgb ? 0xFF000000 : 0;
            }
            out[size_t(y) * size_t(w) + size_t(x)] = p;
        }
    return out;
}

namespace {

// An animation keeps its rates in sixtieths of a second: delays of the file that are not whole
// sixtieths change, and saving writes the changed ones.
std::string RoundingNote(const std::map<uint32_t, uint32_t>& rounded) {
    // The map keeps delays in ascending order. The first four pairs are listed and the rest only
    // counted, so five rounded delays read as four pairs followed by "and 1 more".
    constexpr size_t shown = 4;
    std::string text = "delays kept in sixtieths of a second:";
    size_t n = 0;
    for (const auto& [delay, kept] : rounded) {
        // n counts the pairs already written, so the fifth pass stops before writing anything.
        if (n++ == shown) break;
        text += (n > 1 ? ", " : " ") + std::to_string(delay) + " ms as " + std::to_string(kept) + " ms";
    }
    if (rounded.size() > shown) text += ", and " + std::to_string(rounded.size() - shown) + " more";
    return text;
}

}  // namespace

bool Load(const std::string& path, cAniCursor& out, std::string& error, std::vector<std::string>* notes) {
    // Emptied first, and frames are added only after every check has passed, so a false return
    // leaves the animation empty.
    out.Clear();
    {
        // The mapping serves only the checks and is released at the end of this block, before
        // libXcursor opens the file by its path.
        cMappedFile file;
        if (!file.Open(path, cIcon::MaxFileBytes, &error)) return false;
        if (!CheckImages(file.Data(), file.Size(), error)) return false;
    }
    ImagesPtr images(XcursorFilenameLoadAllImages(path.c_str()));
    if (!images || images->nimage <= 0) {
        error = "damaged Xcursor file (libXcursor read no image)";
        return false;
    }
    // Each nominal size's images, in file order, are that size's frames.
    std::vector<XcursorDim> sizes;
    std::map<XcursorDim, std::vector<const XcursorImage*>> runs;
    for (int i = 0; i < images->nimage; ++i) {
        const XcursorImage* image = images->images[i];
        // Zero-sized images and images beyond cIcon::MaxSide on either side are noted and left out
        // of every run.
        if (image->width == 0 || image->height == 0 || image->width > XcursorDim(cIcon::MaxSide) ||
            image->height > XcursorDim(cIcon::MaxSide)) {
            if (notes)
                notes->push_back("image of " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                                 " skipped: larger than a cursor format may be");
            continue;
        }
        // sizes keeps the nominal sizes in order of first appearance, which the map's key order
        // would lose; runs gathers each size's images in file order.
        if (!runs.count(image->size)) sizes.push_back(image->size);
        runs[image->size].push_back(image);
    }
    if (sizes.empty()) {
        error = "no image a cursor format can hold";
        return false;
    }
    size_t frames = 0;
    // The animation has as many frames as the longest run. With runs of 3 and 5 images there are 5
    // frames, and frames 3 and 4 reuse the shorter run's last image.
    for (const auto& [size, run] : runs) frames = std::max(frames, run.size());
    if (frames > size_t(cAniCursor::MaxFrames)) {
        error = std::to_string(frames) + " frames, more than " + std::to_string(cAniCursor::MaxFrames);
        return false;
    }
    for (const auto& [size, run] : runs)
        if (run.size() != frames && notes)
            notes->push_back("size " + std::to_string(size) + " has " + std::to_string(run.size()) + " of " +
                             std::to_string(frames) + " frames; its last one is repeated");
    // Delays come from the run of the nominal size met first in the file, and its last delay
    // repeats past the end of that run.
    const std::vector<const XcursorImage*>& timing = runs[sizes.front()];
    std::map<uint32_t, uint32_t> rounded;  // a delay of the file, and the one kept for it
    for (size_t f = 0; f < frames; ++f) {
        auto frame = std::make_unique<cIcon>();
        frame->SetResourceType(2);
        for (XcursorDim size : sizes) {
            const std::vector<const XcursorImage*>& run = runs[size];
            // A failed AddImage is noted only while building frame 0, so a clashing size is
            // reported once rather than once per frame.
            if (!AddImage(*frame, *run[std::min(f, run.size() - 1)]) && notes && f == 0)
                notes->push_back("size " + std::to_string(size) + " has the pixel size of another; skipped");
        }
        out.AddFrame(std::move(frame));
        const uint32_t delay = timing[std::min(f, timing.size() - 1)]->delay;
        // A still cursor gets 10 jiffies and no rounding note. In an animation, a delay whose
        // round trip differs is recorded, so 40 ms is kept as 33 ms.
        const uint32_t jiffies = frames > 1 ? MsToJiffies(delay) : 10;
        if (frames > 1 && JiffiesToMs(jiffies) != delay) rounded[delay] = JiffiesToMs(jiffies);
        if (f == 0) out.SetDefaultJiffies(jiffies);
        // Each frame becomes exactly one step, in order.
        out.Steps().push_back({int(f), jiffies});
    }
    if (notes && !rounded.empty()) notes->push_back(RoundingNote(rounded));
    return true;
}

bool Save(const cAniCursor& ani, const std::string& path, std::string& error, std::vector<std::string>* notes) {
    if (ani.FrameCount() == 0 || ani.Steps().empty()) {
        error = "nothing to write";
        return false;
    }
    // The sizes: those of the first shown frame, each written when every shown frame has it.
    const cIcon& first = ani.Frame(ani.Steps().front().frame);
    std::vector<std::pair<int, int>> sizes;
    // A size is written only when every step's frame has that exact width and height, at any
    // depth.
    for (int i = 0; i < first.Count(); ++i) {
        std::pair<int, int> size{first.Width(i), first.Height(i)};
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) continue;
        bool everywhere = true;
        for (const cAniCursor::Step& s : ani.Steps())
            everywhere = everywhere && BestFormat(ani.Frame(s.frame), size.first, size.second) >= 0;
        // Xcursor tells a size's images by nominal size alone: two pictures of one nominal size
        // would read back as frames of an animation. The square one is kept.
        const auto same = std::find_if(sizes.begin(), sizes.end(), [&](const std::pair<int, int>& s) {
            return std::max(s.first, s.second) == std::max(size.first, size.second);
        });
        if (everywhere && same != sizes.end()) {
            // A square later size takes the earlier one's place, and the size swapped out is the
            // one noted: 32 x 24 then 32 x 32 keeps 32 x 32 and notes 32 x 24. Of two non-square
            // sizes, the first stays.
            if (size.first == size.second) std::swap(*same, size);
            if (notes)
                notes->push_back(std::to_string(size.first) + " x " + std::to_string(size.second) +
                                 " skipped: another format has that nominal size");
        } else if (everywhere) sizes.push_back(size);
        else if (notes)
            notes->push_back(std::to_string(size.first) + " x " + std::to_string(size.second) +
                             " skipped: not in every frame");
    }
    if (sizes.empty()) {
        error = "no format size that every frame has";
        return false;
    }
    if (notes) NoteLosses(ani, sizes, *notes);
    const size_t steps = ani.Steps().size();
    // One image per size and step, filled size by size. Each nominal size's images form one run in
    // step order, which is the grouping Load reads back as frames.
    ImagesPtr images(XcursorImagesCreate(int(sizes.size() * steps)));
    if (!images) {
        error = "out of memory";
        return false;
    }
    for (const auto& [w, h] : sizes)
        for (const cAniCursor::Step& s : ani.Steps()) {
            const cIcon& frame = ani.Frame(s.frame);
            // Never -1 here: every entry of sizes was found in every step's frame.
            const int f = BestFormat(frame, w, h);
            XcursorImage* image = XcursorImageCreate(w, h);
            if (!image) {
                error = "out of memory";
                return false;
            }
            // The image joins the set before it is filled, so an allocation failure on a later
            // image still releases this one along with the set.
            images->images[images->nimage++] = image;
            // Xcursor themes are chosen by nominal size: the larger side stands for the picture.
            image->size = XcursorDim(std::max(w, h));
            // Clamped into the picture first, since XcursorDim is unsigned and cannot take a
            // negative hot spot.
            image->xhot = XcursorDim(std::clamp(frame.HotSpotX(f), 0, w - 1));
            image->yhot = XcursorDim(std::clamp(frame.HotSpotY(f), 0, h - 1));
            // A single step is written with delay 0 as a still cursor; otherwise the step's
            // jiffies are turned back into milliseconds.
            image->delay = steps > 1 ? JiffiesToMs(s.jiffies) : 0;
            const std::vector<uint32_t> pixels = FormatPixels(frame, f);
            for (size_t k = 0; k < pixels.size(); ++k) {
                // FormatPixels gives straight alpha, while Xcursor stores premultiplied colour, so
                // red, green and blue are scaled by alpha and alpha itself stays as it is.
                const uint32_t p = pixels[k], a = p >> 24;
                image->pixels[k] = a << 24 | Premultiply((p >> 16) & 0xFF, a) << 16 |
                                   Premultiply((p >> 8) & 0xFF, a) << 8 | Premultiply(p & 0xFF, a);
            }
        }
    MemoryFile memory;
    XcursorFile file{&memory, MemRead, MemWrite, MemSeek};
    // The save call takes a comment set, so an empty one is made and destroyed whether or not the
    // write succeeds.
    XcursorComments* comments = XcursorCommentsCreate(0);
    const bool written = comments && XcursorXcFileSave(&file, comments, images.get());
    if (comments) XcursorCommentsDestroy(comments);
    if (!written) {
        error = "libXcursor could not write the images";
        return false;
    }
    return WriteFileAtomic(path, memory.bytes.data(), memory.bytes.size(), &error);
}

}  // namespace mXcursor
