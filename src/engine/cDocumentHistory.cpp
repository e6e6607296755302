// The frames' history: each frame edit (added, duplicated, removed, moved, a rate, the sequence)
// is a state naming the frames by their ids. A frame the present state leaves out waits aside
// whole, with its pixels' history, for as long as some state names it; an undo or redo puts the
// frames of its state back in order, exactly as they were.
#include "cDocument.h"

#include <algorithm>
#include <set>

uint64_t cDocument::pvPixelStamp(bool redo) const {
    if (!HasCurrentFormat()) return 0;
    if (!(redo ? undo_->CanRedo(current_) : undo_->CanUndo(current_))) return 0;
    // A step that exists counts even without a stamp of its own.
    return std::max<uint64_t>(1, redo ? undo_->RedoStamp(current_) : undo_->UndoStamp(current_));
}

uint64_t cDocument::pvFramesStamp(bool redo) const {
    if (redo) return framesPosition_ + 1 < framesHistory_.size() ? framesHistory_[framesPosition_ + 1].stamp : 0;
    return framesPosition_ > 0 ? framesHistory_[framesPosition_].stamp : 0;
}

cDocument::FramesState cDocument::pvFramesState(uint64_t stamp) const {
    FramesState state;
    for (const StoredFrame& frame : frames_) state.order.push_back(frame.id);
    state.current = frame_;
    state.steps = steps_;
    state.defaultJiffies = defaultJiffies_;
    state.stamp = stamp;
    return state;
}

void cDocument::pvResetFramesHistory() {
    framesHistory_.assign(1, pvFramesState(0));
    framesPosition_ = 0;
    aside_.clear();
}

void cDocument::pvRecordFrames() {
    // The states that could be redone are gone: the frames have moved on from them.
    framesHistory_.resize(framesPosition_ + 1);
    framesHistory_.push_back(pvFramesState(++clock_));
    if (framesHistory_.size() > size_t(cUndo::MaxSnapshots)) framesHistory_.erase(framesHistory_.begin());
    framesPosition_ = framesHistory_.size() - 1;
    // Frames no state names any more can go.
    std::set<int> named;
    for (const FramesState& state : framesHistory_) named.insert(state.order.begin(), state.order.end());
    std::erase_if(aside_, [&named](const StoredFrame& frame) { return !named.count(frame.id); });
}

void cDocument::pvRestoreFrames(const FramesState& state) {
    pvPark();
    std::vector<StoredFrame> pool;
    for (StoredFrame& frame : frames_) pool.push_back(std::move(frame));
    for (StoredFrame& frame : aside_) pool.push_back(std::move(frame));
    frames_.clear();
    aside_.clear();
    for (int id : state.order) {
        auto it = std::find_if(pool.begin(), pool.end(), [id](const StoredFrame& frame) { return frame.id == id; });
        if (it == pool.end()) continue;  // pruning keeps every frame a state names
        frames_.push_back(std::move(*it));
        pool.erase(it);
    }
    aside_ = std::move(pool);
    steps_ = state.steps;
    defaultJiffies_ = state.defaultJiffies;
    pvUnpark(std::clamp(state.current, 0, FrameCount() - 1));
}

bool cDocument::pvStepFrames(bool redo) {
    const size_t target = redo ? framesPosition_ + 1 : framesPosition_ - 1;
    if ((redo && target >= framesHistory_.size()) || (!redo && framesPosition_ == 0)) return false;
    emit FramesChanging();
    pvRestoreFrames(framesHistory_[target]);
    framesPosition_ = target;
    undo_->SetSaved(false);
    emit FramesChanged();
    return true;
}
