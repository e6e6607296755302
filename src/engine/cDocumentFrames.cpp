// The frames of an animated document: the current one lives in the document's own members (so
// the canvas and the dialogs that hold them keep seeing it), the others wait aside whole.
#include "cDocument.h"

#include <QFile>

#include "engine/mFrames.h"

// Decided by mFrames::IsAnimation from the frame count together with fromAnimation_, not from the
// count alone.
bool cDocument::IsAnimation() const { return mFrames::IsAnimation(FrameCount(), fromAnimation_); }

// The current frame's entry in frames_ holds no icon, because its parts live in icon_, so it is
// answered from icon_. An index out of range also falls back to icon_ rather than failing.
const cIcon& cDocument::FrameIcon(int index) const {
    if (index == frame_ || index < 0 || index >= FrameCount()) return icon_;
    return *frames_[size_t(index)].icon;
}

// Moves the current frame's icon, palette records, current format and history out of the
// document's members into its frames_ entry, leaving icon_ empty. frame_ is left as it was, so a
// pvUnpark must follow before the members are used again.
void cDocument::pvPark() {
    StoredFrame& frame = frames_[size_t(frame_)];
    frame.icon = std::make_unique<cIcon>();
    frame.icon->Swap(icon_);
    frame.palettes.swap(formatPalettes_);
    // The swap leaves here whatever the entry held, so clearing makes sure the document's records
    // stay empty until pvUnpark fills them.
    formatPalettes_.clear();
    frame.current = current_;
    frame.undo = std::move(undo_);
    // The history is re-pointed so that its snapshots read and write the parked objects instead of
    // icon_ and formatPalettes_.
    frame.undo->SetSources(frame.icon.get(), &frame.palettes);
}

// The reverse of pvPark. The stored frame's parts are swapped into the document's members, which
// keep their addresses, so whoever holds Icon() now sees this frame. The entry is emptied and
// frame_ becomes index. The entry must be a parked one, holding an icon and a history.
void cDocument::pvUnpark(int index) {
    StoredFrame& frame = frames_[size_t(index)];
    icon_.Swap(*frame.icon);
    frame.icon.reset();
    formatPalettes_.swap(frame.palettes);
    frame.palettes.clear();
    current_ = frame.current;
    undo_ = std::move(frame.undo);
    undo_->SetSources(&icon_, &formatPalettes_);
    undo_->KeepFirst(current_);
    frame_ = index;
}

// The history shares the document's clock_, so its stamps can be compared with the frames' history
// ones. An InitUndo failure is reported through UndoFailed, yet the history is still reset and
// returned. First snapshots wait until each format is made current.
std::unique_ptr<cUndo> cDocument::pvNewHistory(StoredFrame& frame) {
    auto undo = std::make_unique<cUndo>(frame.icon.get(), &frame.palettes);
    undo->SetClock(&clock_);
    if (!undo->InitUndo()) emit UndoFailed();
    undo->ResetUndo(cUndo::FirstSnapshots::WhenCurrent);
    return undo;
}

// Every frame edit ends here. A new frames' state is recorded, the current frame's history is
// marked unsaved, which makes IsSaved false, and FramesChanged is emitted.
void cDocument::pvFramesEdited() {
    pvRecordFrames();
    undo_->SetSaved(false);
    emit FramesChanged();
}

// The one entry left is empty, because the current frame's parts already sit in the members. It
// gets a fresh id, while every other frame and everything aside are destroyed.
void cDocument::DropFrames() {
    StoredFrame live;
    live.id = nextFrameId_++;
    frames_.clear();
    aside_.clear();
    frames_.push_back(std::move(live));
    frame_ = 0;
    defaultJiffies_ = cAniCursor::NewJiffies;
    steps_.assign(1, cAniCursor::Step{0, defaultJiffies_});
    fromAnimation_ = false;
    fromXcursor_ = false;
    title_.clear();
    author_.clear();
    pvResetFramesHistory();
}

// Frame 0 of ani is skipped, as it is already the document's. Frames 1 and on become entries after
// the current entry 0, each with palette records filled from its formats and a new history marked
// saved, since it matches the file just read.
void cDocument::AttachFrames(cAniCursor& ani, bool xcursor) {
    DropFrames();
    for (int i = 1; i < ani.FrameCount(); ++i) {
        StoredFrame frame;
        frame.icon = std::make_unique<cIcon>();
        frame.icon->Swap(ani.Frame(i));
        frame.palettes.assign(size_t(frame.icon->Count()), FormatPalette{});
        for (int f = 0; f < frame.icon->Count(); ++f) pvFillPalette(*frame.icon, f, frame.palettes[size_t(f)]);
        frame.undo = pvNewHistory(frame);
        frame.undo->SetSaved(true);
        frame.id = nextFrameId_++;
        frames_.push_back(std::move(frame));
    }
    defaultJiffies_ = mFrames::ClampJiffies(ani.DefaultJiffies());
    steps_ = ani.Steps();
    // The reader leaves every step naming a frame it has; a frame it had no step for is shown once.
    std::erase_if(steps_, [this](const cAniCursor::Step& s) { return s.frame < 0 || s.frame >= FrameCount(); });
    if (steps_.empty()) mFrames::FrameRemoved(steps_, -1, FrameCount(), defaultJiffies_);
    title_ = ani.Title();
    author_ = ani.Author();
    // An Xcursor file of one frame gives false, a still cursor. An animated cursor file counts as
    // an animation even with one frame.
    fromAnimation_ = !xcursor || FrameCount() > 1;
    fromXcursor_ = xcursor;
    pvResetFramesHistory();
    emit FramesChanged();
}

// Selecting the frame that is already current only emits FramesChanged, with no park.
bool cDocument::SelectFrame(int index) {
    if (index < 0 || index >= FrameCount()) return false;
    if (index != frame_) {
        emit FramesChanging();
        pvPark();
        pvUnpark(index);
        // Not an edit, but the frame an undo of the next edit comes back to.
        framesHistory_[framesPosition_].current = frame_;
    }
    emit FramesChanged();
    return true;
}

bool cDocument::AddFrame(bool duplicate) {
    // Refused at cAniCursor::MaxFrames frames or when the current frame has no formats. A later
    // failure returns false before anything is inserted, and the half-built frame is dropped.
    if (FrameCount() >= cAniCursor::MaxFrames || icon_.Count() == 0) return false;
    emit FramesChanging();
    StoredFrame frame;
    frame.id = nextFrameId_++;
    frame.icon = std::make_unique<cIcon>();
    frame.icon->SetResourceType(icon_.ResourceType());
    if (duplicate) {
        // Through the file form, so that kept PNG data and every field go along.
        const std::vector<uint8_t> bytes = icon_.SaveToBytes();
        if (bytes.empty() || !frame.icon->LoadFromBytes(bytes.data(), bytes.size())) return false;
        frame.palettes = formatPalettes_;
    } else {
        for (int f = 0; f < icon_.Count(); ++f) {
            const int added = frame.icon->AddFormat(icon_.Width(f), icon_.Height(f), icon_.BPP(f), true);
            if (added < 0) return false;
            frame.icon->SetHotSpotX(added, icon_.HotSpotX(f));
            frame.icon->SetHotSpotY(added, icon_.HotSpotY(f));
        }
        frame.palettes.assign(size_t(frame.icon->Count()), FormatPalette{});
        for (int f = 0; f < frame.icon->Count(); ++f) pvFillPalette(*frame.icon, f, frame.palettes[size_t(f)]);
    }
    // The new frame opens on the same format index, clamped to its own count. For example,
    // current_ 3 with 2 formats gives 1.
    frame.current = std::clamp(current_, 0, frame.icon->Count() - 1);
    frame.undo = pvNewHistory(frame);
    // The new frame goes right after the current one. It takes the current frame's rate from
    // mFrames::FrameRate, which is handed to FrameInserted.
    const int index = frame_ + 1;
    const uint32_t rate = mFrames::FrameRate(steps_, frame_, defaultJiffies_);
    mFrames::FrameInserted(steps_, index, frame_, rate);
    frames_.insert(frames_.begin() + index, std::move(frame));
    // The insertion comes after frame_, so the old current frame's entry keeps its index while it
    // is parked. The new entry then becomes current.
    pvPark();
    pvUnpark(index);
    pvFramesEdited();
    return true;
}

bool cDocument::RemoveFrame() {
    if (FrameCount() < 2) return false;
    emit FramesChanging();
    const int gone = frame_;
    // The following frame becomes current, or the previous one when the last frame goes. For
    // example, removing index 2 of 3 frames picks index 1.
    const int next = gone + 1 < FrameCount() ? gone + 1 : gone - 1;
    // The current frame's parts are the document's own: the neighbour's replace them.
    pvPark();
    pvUnpark(next);
    // Kept aside whole, history and all, for an undo to bring back.
    aside_.push_back(std::move(frames_[size_t(gone)]));
    frames_.erase(frames_.begin() + gone);
    // Erasing shifts later entries down by one. With gone 1 and next 2, the neighbour now sits at
    // index 1.
    if (next > gone) frame_ = next - 1;
    mFrames::FrameRemoved(steps_, gone, FrameCount(), defaultJiffies_);
    pvFramesEdited();
    return true;
}

bool cDocument::MoveFrame(int to) {
    if (to < 0 || to >= FrameCount()) return false;
    if (to == frame_) return true;
    emit FramesChanging();
    // The current frame's entry is empty, its parts being in the members, so only the entry and
    // its id move, and no park is needed.
    StoredFrame moving = std::move(frames_[size_t(frame_)]);
    frames_.erase(frames_.begin() + frame_);
    frames_.insert(frames_.begin() + to, std::move(moving));
    mFrames::FrameMoved(steps_, frame_, to);
    frame_ = to;
    pvFramesEdited();
    return true;
}

void cDocument::SetFrameRate(uint32_t jiffies) {
    // Recorded as an edit even when the rate does not change.
    mFrames::SetFrameRate(steps_, frame_, jiffies);
    pvFramesEdited();
}

void cDocument::SetSteps(const std::vector<cAniCursor::Step>& steps) {
    steps_ = steps;
    pvFramesEdited();
}

// Each frame is copied through its file bytes into a new icon, so out owns its frames and the
// document is left untouched. The first frame that cannot be copied stops the build, with why
// naming its 1-based number, and out keeps the frames built so far.
bool cDocument::BuildAnimation(cAniCursor& out, std::string& why) {
    out.Clear();
    for (int i = 0; i < FrameCount(); ++i) {
        cIcon& source = i == frame_ ? icon_ : *frames_[size_t(i)].icon;
        const std::vector<uint8_t> bytes = source.SaveToBytes();
        auto frame = std::make_unique<cIcon>();
        if (bytes.empty() || !frame->LoadFromBytes(bytes.data(), bytes.size(), false)) {
            why = "Frame " + std::to_string(i + 1) + " cannot be written: " + source.LastError();
            return false;
        }
        out.AddFrame(std::move(frame));
    }
    out.Steps() = steps_;
    out.SetDefaultJiffies(defaultJiffies_);
    out.SetTitle(title_);
    out.SetAuthor(author_);
    return true;
}

QString cDocument::pvSaveXcursor(const QString& path) {
    // Returns an empty string on success, else the reason. The writer is handed saveNotes_ to
    // report what it could not keep.
    if (!xcursorWriter_) return QStringLiteral("Xcursor files cannot be written by this program.");
    cAniCursor ani;
    std::string why;
    if (!BuildAnimation(ani, why)) return QString::fromStdString(why);
    if (!xcursorWriter_(ani, QFile::encodeName(path).toStdString(), why, &saveNotes_)) return QString::fromStdString(why);
    return {};
}

QString cDocument::pvSaveAnimation(const QString& path, PngPolicy policy) {
    cAniCursor ani;
    std::string why;
    if (!BuildAnimation(ani, why)) return QString::fromStdString(why);
    // The path is converted with QFile::encodeName for the local file system before ani's own
    // writer gets it.
    if (!ani.SaveToFile(QFile::encodeName(path).toStdString(), policy)) return QString::fromStdString(ani.LastError());
    return {};
}
