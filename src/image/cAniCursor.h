#pragma once
// An animated cursor (.ani): a RIFF 'ACON' form holding whole .cur/.ico resources as frames,
// played in steps, each step showing one frame for a number of jiffies (1/60 s).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cIcon.h"

class cAniCursor {
public:
    static constexpr int JiffiesPerSecond = 60;
    // What a new animation, or a file without a rate of its own, steps at: 1/6 s.
    static constexpr uint32_t NewJiffies = 10;
    // Far above any cursor set in use, low enough that a hostile count cannot exhaust memory.
    static constexpr int MaxFrames = 4096;
    static constexpr int MaxSteps = 65536;
    static constexpr uint32_t HeaderBytes = 36;   // the 'anih' chunk's data
    static constexpr uint32_t FlagIcon = 1;       // frames are icon or cursor resources
    static constexpr uint32_t FlagSequence = 2;   // a 'seq ' chunk orders the steps

    struct Step {
        int frame = 0;
        uint32_t jiffies = 0;
        bool operator==(const Step&) const = default;
    };

    cAniCursor() = default;
    cAniCursor(const cAniCursor&) = delete;
    cAniCursor& operator=(const cAniCursor&) = delete;

    // Whether the bytes start as an animated cursor does, to choose the reader of a file.
    static bool LooksLikeAni(const uint8_t* data, size_t length);
    static bool FileLooksLikeAni(const std::string& path);

    // On failure the animation is empty and LastError says why. Damage that can be mended
    // (counts that disagree with the chunks, steps naming missing frames) is mended, and each
    // repair leaves one line in Repairs().
    bool LoadFromBytes(const uint8_t* data, size_t length);
    bool LoadFromFile(const std::string& path);
    // An animated cursor, or a still .cur/.ico as an animation of one frame and one step.
    bool LoadAnyFromFile(const std::string& path);
    // Empty, with LastError, when there is nothing to write (no frame, a frame that cannot be
    // written, a step naming a missing frame).
    std::vector<uint8_t> SaveToBytes(PngPolicy policy = PngPolicy::Keep);
    bool SaveToFile(const std::string& path, PngPolicy policy = PngPolicy::Keep);
    const std::string& LastError() const { return lastError_; }
    const std::vector<std::string>& Repairs() const { return repairs_; }

    void Clear();
    int FrameCount() const { return int(frames_.size()); }
    cIcon& Frame(int index) { return *frames_[size_t(index)]; }
    const cIcon& Frame(int index) const { return *frames_[size_t(index)]; }
    // Appends a frame; answers its index.
    int AddFrame(std::unique_ptr<cIcon> frame);

    // The steps in playing order. After a load there is always at least one per frame shown.
    const std::vector<Step>& Steps() const { return steps_; }
    std::vector<Step>& Steps() { return steps_; }
    // One step per frame in frame order, each at the default rate.
    void SetPlainSequence();

    uint32_t DefaultJiffies() const { return defaultJiffies_; }
    void SetDefaultJiffies(uint32_t jiffies) { defaultJiffies_ = jiffies; }
    // The 'INFO' list's title (INAM) and author (IART), bytes as in the file.
    const std::string& Title() const { return title_; }
    const std::string& Author() const { return author_; }
    void SetTitle(const std::string& title) { title_ = title; }
    void SetAuthor(const std::string& author) { author_ = author; }

private:
    bool pvFail(const std::string& reason);

    std::vector<std::unique_ptr<cIcon>> frames_;
    std::vector<Step> steps_;
    uint32_t defaultJiffies_ = NewJiffies;
    std::string title_;
    std::string author_;
    std::string lastError_;
    std::vector<std::string> repairs_;
};
