/*
 * Reads and writes animated cursors as RIFF 'ACON' forms. Loading checks the header, splits the
 * form into chunks with Chunks, and keeps the first 'anih', 'rate', 'seq ' and frame list. It
 * reads each 'icon' chunk through cIcon, then builds steps_ from the sequence (or the frame order)
 * and the rates, logging each mended disagreement in repairs_. Saving writes the body chunks into
 * a buffer and wraps it in one RIFF chunk, leaving out 'rate' and 'seq ' when the steps add
 * nothing beyond the default rate and the frame order. Every failing load goes through pvFail, so
 * a failed load keeps no frames or steps.
 */
#include "cAniCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FileIO.h"

namespace {

// Little-endian 32-bit value; p must have four readable bytes. Example: bytes 24 00 00 00 give 36.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Appends v low byte first, the inverse of Le32.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Compares exactly four bytes, so the terminator of a literal id is never looked at.
bool IsId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Printable form of a chunk id for messages: bytes outside 32..126 show as '?'.
std::string IdText(const uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s;
}

// A view into the caller's buffer: id and data point into it, so a Chunk is usable only while
// those bytes live.
struct Chunk {
    const uint8_t* id;
    const uint8_t* data;
    uint32_t size;
};

// The chunks of one container. Every size is checked against the bytes the container really
// holds before it is used; a pad byte missing after the last odd-sized chunk is forgiven, as
// writers often drop it.
bool Chunks(const uint8_t* p, size_t length, std::vector<Chunk>& out, std::string& error,
            std::vector<std::string>& repairs, const std::string& where) {
    size_t at = 0;
    while (at < length) {
        const size_t left = length - at;
        // Fewer than 8 bytes cannot hold an id and a size; they are logged as a repair and the
        // walk still succeeds.
        if (left < 8) {
            repairs.push_back(std::to_string(left) + " stray byte(s) at the end of " + where + " ignored");
            return true;
        }
        const uint32_t size = Le32(p + at + 4);
        // Compared against left - 8 (left is at least 8 here) rather than adding size to at, so
        // the test cannot wrap around.
        if (size > left - 8) {
            error = "chunk '" + IdText(p + at) + "' in " + where + " claims " + std::to_string(size) +
                    " bytes, only " + std::to_string(left - 8) + " follow";
            return false;
        }
        out.push_back({p + at, p + at + 8, size});
        // Skips the data plus the pad byte after an odd size; if that pad is the missing last
        // byte, at passes length and the loop ends. Example: size 5 at offset 0 moves at to 14.
        at += 8 + size_t(size) + (size & 1);
    }
    return true;
}

// Text of an INFO sub-chunk, cut at its first NUL, or all its data when it has none.
std::string InfoText(const Chunk& c) {
    const void* nul = std::memchr(c.data, 0, c.size);
    return std::string(reinterpret_cast<const char*>(c.data),
                       nul ? size_t(static_cast<const uint8_t*>(nul) - c.data) : c.size);
}

// The size field holds the unpadded length; the zero pad after odd data is not counted in it.
void PutChunk(std::vector<uint8_t>& out, const char* id, const uint8_t* data, size_t size) {
    out.insert(out.end(), id, id + 4);
    PutLe32(out, uint32_t(size));
    out.insert(out.end(), data, data + size);
    if (size & 1) out.push_back(0);
}

// Text is written with a terminating NUL, which InfoText drops again on load.
void PutText(std::vector<uint8_t>& out, const char* id, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    PutChunk(out, id, bytes.data(), bytes.size());
}

}  // namespace

// Needs 12 bytes: 'RIFF', the form length, then 'ACON' at offset 8.
bool cAniCursor::LooksLikeAni(const uint8_t* data, size_t length) {
    return length >= 12 && IsId(data, "RIFF") && IsId(data + 8, "ACON");
}

// Uses the same size limit as a still icon; any open failure answers false, so LoadAnyFromFile
// falls back to the icon reader.
bool cAniCursor::FileLooksLikeAni(const std::string& path) {
    cMappedFile file;
    std::string error;
    return file.Open(path, cIcon::MaxFileBytes, &error) && LooksLikeAni(file.Data(), file.Size());
}

// Resets content and rate to those of a new animation; lastError_ and repairs_ are left as they
// are.
void cAniCursor::Clear() {
    frames_.clear();
    steps_.clear();
    defaultJiffies_ = NewJiffies;
    title_.clear();
    author_.clear();
}

int cAniCursor::AddFrame(std::unique_ptr<cIcon> frame) {
    frames_.push_back(std::move(frame));
    return int(frames_.size()) - 1;
}

// Replaces any existing steps; every new step takes the current default rate.
void cAniCursor::SetPlainSequence() {
    steps_.clear();
    for (int i = 0; i < FrameCount(); ++i) steps_.push_back({i, defaultJiffies_});
}

// Shared failure exit: empties the animation so no half-read frames remain, and records the
// reason.
bool cAniCursor::pvFail(const std::string& reason) {
    Clear();
    lastError_ = reason;
    return false;
}

bool cAniCursor::LoadFromFile(const std::string& path) {
    cMappedFile file;
    std::string error;
    if (!file.Open(path, cIcon::MaxFileBytes, &error)) return pvFail(error);
    const bool loaded = LoadFromBytes(file.Data(), file.Size());
    // If the mapped file reports it shrank during the read, what was parsed is thrown away even
    // when parsing succeeded.
    if (file.Shrunk()) return pvFail("read error");
    return loaded;
}

bool cAniCursor::LoadAnyFromFile(const std::string& path) {
    if (FileLooksLikeAni(path)) return LoadFromFile(path);
    auto icon = std::make_unique<cIcon>();
    // Cleared here by hand because this path does not go through LoadFromBytes.
    Clear();
    repairs_.clear();
    if (!icon->LoadFromFile(path, true)) return pvFail(icon->LastError());
    AddFrame(std::move(icon));
    SetPlainSequence();
    return true;
}

bool cAniCursor::LoadFromBytes(const uint8_t* data, size_t length) {
    Clear();
    lastError_.clear();
    repairs_.clear();
    if (!LooksLikeAni(data, length)) return pvFail("not an animated cursor (no RIFF 'ACON' header)");
    // The form length counts from offset 8 and includes the four 'ACON' bytes, so below 4 it
    // cannot even hold them.
    size_t formLength = Le32(data + 4);
    if (formLength < 4) return pvFail("RIFF form of " + std::to_string(formLength) + " bytes");
    // LooksLikeAni guaranteed at least 12 bytes, so length - 8 cannot wrap; an overlong form is
    // cut to the file instead of rejected.
    if (formLength > length - 8) {
        repairs_.push_back("RIFF form claims " + std::to_string(formLength) + " bytes, the file holds " +
                           std::to_string(length - 8) + "; read to the end of the file");
        formLength = length - 8;
    }
    std::string error;
    std::vector<Chunk> top;
    // The chunks start at offset 12, after 'RIFF', the length and 'ACON', and span the form minus
    // the 'ACON' id.
    if (!Chunks(data + 12, formLength - 4, top, error, repairs_, "the RIFF form")) return pvFail(error);

    const Chunk* header = nullptr;
    const Chunk* rate = nullptr;
    const Chunk* seq = nullptr;
    const Chunk* fram = nullptr;
    // Keeps the first chunk of each kind; later duplicates are logged and never read.
    auto once = [this](const Chunk*& slot, const Chunk& c, const std::string& name) {
        if (slot) repairs_.push_back("a second " + name + " ignored");
        else slot = &c;
    };
    for (const Chunk& c : top) {
        if (IsId(c.id, "anih")) once(header, c, "'anih' chunk");
        else if (IsId(c.id, "rate")) once(rate, c, "'rate' chunk");
        else if (IsId(c.id, "seq ")) once(seq, c, "'seq ' chunk");
        else if (IsId(c.id, "LIST") && c.size >= 4 && IsId(c.data, "fram")) once(fram, c, "frame list");
        else if (IsId(c.id, "LIST") && c.size >= 4 && IsId(c.data, "INFO")) {
            // INFO lists are read on the spot; only INAM and IART are kept, and a later INFO list
            // or sub-chunk overwrites an earlier value.
            std::vector<Chunk> info;
            if (!Chunks(c.data + 4, c.size - 4, info, error, repairs_, "the INFO list")) return pvFail(error);
            for (const Chunk& i : info) {
                if (IsId(i.id, "INAM")) title_ = InfoText(i);
                else if (IsId(i.id, "IART")) author_ = InfoText(i);
            }
        }
    }
    if (!header) return pvFail("no 'anih' header chunk");
    // Only the first 36 bytes are read, so a longer header is accepted.
    if (header->size < HeaderBytes)
        return pvFail("'anih' chunk of " + std::to_string(header->size) + " bytes, not 36");
    // Reads the frame count at 4, step count at 8, default rate at 28 and flags at 32; the two
    // counts are only compared with what the chunks hold, never used for sizes.
    const uint8_t* h = header->data;
    const uint32_t declaredFrames = Le32(h + 4);
    const uint32_t declaredSteps = Le32(h + 8);
    const uint32_t flags = Le32(h + 32);
    defaultJiffies_ = Le32(h + 28);
    if (!(flags & FlagIcon)) return pvFail("frames stored as raw bitmaps (no icon flag) are not read");
    if (!fram) return pvFail("no frame list ('LIST fram')");

    std::vector<Chunk> items;
    // The LIST test above ensured fram->size is at least 4, so size - 4 cannot wrap.
    if (!Chunks(fram->data + 4, fram->size - 4, items, error, repairs_, "the frame list")) return pvFail(error);
    std::vector<Chunk> icons;
    for (const Chunk& c : items) {
        if (IsId(c.id, "LIST") || IsId(c.id, "RIFF")) return pvFail("a list nested in the frame list");
        // Chunks other than 'icon' in the frame list are passed over without a note.
        if (IsId(c.id, "icon")) icons.push_back(c);
    }
    if (icons.empty()) return pvFail("no frame ('icon' chunk) in the frame list");
    if (icons.size() > size_t(MaxFrames))
        return pvFail(std::to_string(icons.size()) + " frames, more than " + std::to_string(MaxFrames));
    if (declaredFrames != icons.size())
        repairs_.push_back("header counts " + std::to_string(declaredFrames) + " frame(s), the file holds " +
                           std::to_string(icons.size()));
    for (size_t i = 0; i < icons.size(); ++i) {
        auto frame = std::make_unique<cIcon>();
        // Each 'icon' chunk is parsed as a whole icon or cursor file; the first bad one fails the
        // whole load.
        if (!frame->LoadFromBytes(icons[i].data, icons[i].size, true)) {
            const std::string reason = frame->LastError();
            return pvFail("frame " + std::to_string(i) + ": " + reason);
        }
        frames_.push_back(std::move(frame));
    }

    // Steps: the sequence when there is one, else one per frame.
    std::vector<int> order;
    if (seq) {
        if (!(flags & FlagSequence)) repairs_.push_back("'seq ' chunk without the sequence flag, followed");
        // A trailing partial entry is ignored, because n counts only whole 4-byte entries.
        if (seq->size % 4) repairs_.push_back("'seq ' chunk of " + std::to_string(seq->size) + " bytes, not whole entries");
        const size_t n = seq->size / 4;
        if (n > size_t(MaxSteps)) return pvFail(std::to_string(n) + " steps, more than " + std::to_string(MaxSteps));
        // Each entry is a frame index; values above INT32_MAX are capped so they stay positive and
        // are dropped below as missing frames.
        for (size_t i = 0; i < n; ++i) order.push_back(int(std::min<uint32_t>(Le32(seq->data + 4 * i), uint32_t(INT32_MAX))));
    } else {
        if (flags & FlagSequence) repairs_.push_back("sequence flag without a 'seq ' chunk; frames played in order");
        for (int i = 0; i < FrameCount(); ++i) order.push_back(i);
    }
    if (declaredSteps != order.size())
        repairs_.push_back("header counts " + std::to_string(declaredSteps) + " step(s), the file holds " +
                           std::to_string(order.size()));
    size_t rates = 0;
    if (rate) {
        if (rate->size % 4) repairs_.push_back("'rate' chunk of " + std::to_string(rate->size) + " bytes, not whole entries");
        // Rates pair with the positions in order; positions past the rate table take
        // defaultJiffies_.
        rates = rate->size / 4;
        if (rates != order.size())
            repairs_.push_back(std::to_string(rates) + " rate(s) for " + std::to_string(order.size()) +
                               " step(s); missing ones take the default rate");
    }
    size_t dropped = 0;
    // A dropped step also drops the rate at its position, because rates are indexed by i and not
    // by the count of steps kept.
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] >= FrameCount()) {
            ++dropped;
            continue;
        }
        steps_.push_back({order[i], i < rates ? Le32(rate->data + 4 * i) : defaultJiffies_});
    }
    if (dropped) repairs_.push_back(std::to_string(dropped) + " step(s) naming missing frames dropped");
    // When every step was dropped, the animation still plays one step per frame at the default
    // rate.
    if (steps_.empty()) {
        repairs_.push_back("no step left; frames played in order");
        SetPlainSequence();
    }
    return true;
}

std::vector<uint8_t> cAniCursor::SaveToBytes(PngPolicy policy) {
    lastError_.clear();
    // Checks everything before writing: counts within the load limits and every step naming an
    // existing frame, so a saved file passes these checks again on load.
    if (frames_.empty() || steps_.empty()) {
        lastError_ = "an animated cursor needs at least one frame and one step";
        return {};
    }
    if (frames_.size() > size_t(MaxFrames) || steps_.size() > size_t(MaxSteps)) {
        lastError_ = "too many frames or steps";
        return {};
    }
    // plain means the steps are exactly 0, 1, 2, ... one per frame, so no 'seq ' chunk is needed;
    // sameRate means every step uses the default rate, so no 'rate' chunk is needed. Example:
    // steps {0,10},{1,10} with default 10 write neither chunk.
    bool plain = steps_.size() == frames_.size();
    bool sameRate = true;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].frame < 0 || steps_[i].frame >= FrameCount()) {
            lastError_ = "step " + std::to_string(i) + " names missing frame " + std::to_string(steps_[i].frame);
            return {};
        }
        plain = plain && steps_[i].frame == int(i);
        sameRate = sameRate && steps_[i].jiffies == defaultJiffies_;
    }

    std::vector<uint8_t> body;
    body.insert(body.end(), {'A', 'C', 'O', 'N'});
    // An INFO list is written only when there is a title or an author.
    if (!title_.empty() || !author_.empty()) {
        std::vector<uint8_t> info{'I', 'N', 'F', 'O'};
        if (!title_.empty()) PutText(info, "INAM", title_);
        if (!author_.empty()) PutText(info, "IART", author_);
        PutChunk(body, "LIST", info.data(), info.size());
    }
    std::vector<uint8_t> header;
    // Nine fields make the 36 bytes: header size, frame count, step count, four zeros, default
    // rate and flags; the sequence flag is set exactly when a 'seq ' chunk is written.
    for (uint32_t v : {HeaderBytes, uint32_t(frames_.size()), uint32_t(steps_.size()), 0u, 0u, 0u, 0u,
                       defaultJiffies_, FlagIcon | (plain ? 0u : FlagSequence)})
        PutLe32(header, v);
    PutChunk(body, "anih", header.data(), header.size());
    if (!sameRate) {
        std::vector<uint8_t> rates;
        for (const Step& s : steps_) PutLe32(rates, s.jiffies);
        PutChunk(body, "rate", rates.data(), rates.size());
    }
    if (!plain) {
        std::vector<uint8_t> seq;
        for (const Step& s : steps_) PutLe32(seq, uint32_t(s.frame));
        PutChunk(body, "seq ", seq.data(), seq.size());
    }
    std::vector<uint8_t> list{'f', 'r', 'a', 'm'};
    for (size_t i = 0; i < frames_.size(); ++i) {
        const std::vector<uint8_t> bytes = frames_[i]->SaveToBytes(policy);
        // A frame that cannot be written fails the whole save, with that frame's own error.
        if (bytes.empty()) {
            lastError_ = "frame " + std::to_string(i) + ": " + frames_[i]->LastError();
            return {};
        }
        PutChunk(list, "icon", bytes.data(), bytes.size());
    }
    PutChunk(body, "LIST", list.data(), list.size());
    // The RIFF size field has 32 bits, so a larger body cannot be described.
    if (body.size() > UINT32_MAX) {
        lastError_ = "animation larger than 4 GB";
        return {};
    }
    std::vector<uint8_t> out;
    out.reserve(body.size() + 8);
    // The size field of this outer chunk counts the body, which starts with 'ACON'.
    PutChunk(out, "RIFF", body.data(), body.size());
    return out;
}

bool cAniCursor::SaveToFile(const std::string& path, PngPolicy policy) {
    const std::vector<uint8_t> bytes = SaveToBytes(policy);
    // Nothing is written when SaveToBytes failed; its lastError_ already says why.
    if (bytes.empty()) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size(), &lastError_);
}
