#pragma once
// The open resource as the editor and the command line hold it: the icon or cursor, the palette
// record of each format, the current format, the file it came from or goes to, and its undo
// store with the saved flag.
//
// A change to a format is told once, through FormatChanged: the document takes the undo
// snapshot (which marks it changed) and emits Changed, which whoever shows it follows.
//
// An animated cursor is a document of several frames, each a whole resource with its own
// palette records, current format and undo history. The current frame is the one Icon(),
// FormatPalettes() and Undo() answer (at the same addresses whichever frame it is); the others
// wait aside. A still resource is a document of one frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "engine/FormatPalette.h"
#include "engine/cUndo.h"
#include "engine/mFrames.h"
#include "image/cAniCursor.h"
#include "image/cIcon.h"

class cDocument : public QObject {
    Q_OBJECT
public:
    explicit cDocument(QObject* parent = nullptr);
    ~cDocument() override;

    cIcon& Icon() { return icon_; }
    const cIcon& Icon() const { return icon_; }
    // One record per format, in the formats' order.
    std::vector<FormatPalette>& FormatPalettes() { return formatPalettes_; }
    const std::vector<FormatPalette>& FormatPalettes() const { return formatPalettes_; }
    int CurrentFormat() const { return current_; }
    // Also takes the format's first undo snapshot if it still waits for one (ResetHistory).
    void SetCurrentFormat(int index);
    // A history of the formats as they are now: each format's first snapshot is taken when it
    // is first made current, the current one's at once.
    void ResetHistory();
    // The current format is one of the resource's.
    bool HasCurrentFormat() const { return current_ >= 0 && current_ < icon_.Count(); }

    // The file last opened or saved, or the folder the next save starts in.
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    // Not yet saved under a name of its own.
    bool IsUntitled() const { return untitled_; }
    void SetUntitled(bool untitled) { untitled_ = untitled; }

    // The current frame's history.
    cUndo& Undo() { return *undo_; }
    const cUndo& Undo() const { return *undo_; }
    // Saved when every frame is.
    bool IsSaved() const;
    void SetSaved(bool saved);
    // Unsaved changes, or a history that lost its oldest states: closing should ask.
    bool HasChanges() const;

    // Reads the resource at path (formats in key order); the path is kept on success. On
    // failure the resource is empty with its previous type and LastError says why.
    bool Load(const QString& path);
    // Writes the document to path as mFrames::KindToWrite says: an animated cursor of all the
    // frames, the current frame as an icon or a cursor, or, when asked, an Xcursor file of all
    // the frames. On success the document is titled by it, and saved unless frames or formats
    // were left out (SaveNotes says which).
    bool Save(const QString& path, PngPolicy policy = PngPolicy::Keep,
              mFrames::FileKind asked = mFrames::FileKind::Unknown);
    // What the last save could not keep, one line each.
    const std::vector<std::string>& SaveNotes() const { return saveNotes_; }
    // Writes an animation as an Xcursor file (mXcursor::Save). The program gives it, as it links
    // libXcursor; the core does not, and without one a save as Xcursor fails.
    using XcursorWriter = std::function<bool(const cAniCursor& ani, const std::string& path, std::string& error,
                                             std::vector<std::string>* notes)>;
    void SetXcursorWriter(XcursorWriter writer) { xcursorWriter_ = std::move(writer); }
    // The kind File, Save asks for when it writes the document's own file: an Xcursor file when
    // that is what it is, else Unknown (its name tells).
    mFrames::FileKind OwnFileKind() const;
    QString LastError() const;
    // An empty resource of the current type with its one default format, a single frame.
    void Create();

    // Palette records: the colour table of a format of at most 8 bits, else the spectrum,
    // with no colours A and B remembered.
    void LoadFormatPalette(int index);
    void InsertFormatPalette(int index);
    void RemoveFormatPalette(int index);
    // One fresh record per format.
    void ResetFormatPalettes();

    // A new format at its place in key order, with its record and history; -1 when that
    // format exists already. The document is unsaved afterwards.
    int InsertFormat(int width, int height, int bpp);
    // A format a builder (mFormatFrom) just added to the icon at index: its record and history,
    // as InsertFormat gives them.
    void FormatAdded(int index);
    // Removes a format (its history too: this cannot be undone); the document then differs
    // from its file.
    bool RemoveFormat(int index);

    // Tells the document that the current format changed: records one undo step, marks the
    // document unsaved (even when the step could not be recorded) and emits Changed. False
    // when the step could not be recorded.
    bool FormatChanged();
    // One step back (or forward): in the current format's history, or in the frames' when their
    // edit is the later (for redo, the earlier) one, as mFrames::HistoryToStep says. False when
    // nothing changed; a step that was there but could not be read back is reported through
    // UndoFailed.
    bool StepHistory(bool redo);
    // Whether StepHistory has a step to take.
    bool CanStepHistory(bool redo) const;

    // ----- Frames (cDocumentFrames.cpp) -----
    int FrameCount() const { return int(frames_.size()); }
    int CurrentFrame() const { return frame_; }
    // Came from an animated cursor: a save writes one even with a single frame.
    bool FromAnimation() const { return fromAnimation_; }
    // Came from (or was last saved as) an Xcursor file: a save writes one again.
    bool FromXcursor() const { return fromXcursor_; }
    bool IsAnimation() const;
    // A frame's resource: the current one's is Icon().
    const cIcon& FrameIcon(int index) const;
    // The steps in playing order; they name frames by index.
    const std::vector<cAniCursor::Step>& Steps() const { return steps_; }
    uint32_t DefaultJiffies() const { return defaultJiffies_; }
    const std::string& Title() const { return title_; }
    const std::string& Author() const { return author_; }

    // Drops every frame but the current one: the document becomes a still resource.
    void DropFrames();
    // The frames after the first of an animation whose first frame is already the document's
    // resource (swapped in and made new): they take the other frames (ani is left with empty
    // ones), its steps, rate, title and author. From an Xcursor file, a single frame is a still
    // cursor.
    void AttachFrames(cAniCursor& ani, bool xcursor = false);
    // Makes frame index current; false when there is no such frame.
    bool SelectFrame(int index);
    // A new frame after the current one, with the current frame's formats left blank (New) or
    // copied (Duplicate); it becomes current. False when it cannot be made.
    bool AddFrame(bool duplicate);
    // Removes the current frame (never the last one left); its neighbour becomes current.
    bool RemoveFrame();
    // Moves the current frame to position to; it stays current.
    bool MoveFrame(int to);
    // Sets the current frame's rate in every step that shows it.
    void SetFrameRate(uint32_t jiffies);
    // Replaces the steps (as mFrames::ParseSequence reads them).
    void SetSteps(const std::vector<cAniCursor::Step>& steps);
    // The frames as an animated cursor (for a save, or a look by a test).
    bool BuildAnimation(cAniCursor& out, std::string& why);

signals:
    // The current frame is about to be put aside, moved or replaced: what floats over it (a
    // selection, the text box) goes into it now, or never.
    void FramesChanging();
    // The frames or their steps changed (a frame added, removed, moved or made current).
    void FramesChanged();
    // A format's pixels, palette record or hot spot changed and were recorded.
    void Changed(int index);
    // The undo store could not write or read a snapshot.
    void UndoFailed();

private:
    // A frame that is not the current one, put aside whole. The current frame's entry is empty:
    // its parts are the document's own.
    struct StoredFrame {
        std::unique_ptr<cIcon> icon;
        std::vector<FormatPalette> palettes;
        std::unique_ptr<cUndo> undo;
        int current = 0;
        int id = 0;  // the frame's own, kept wherever it moves: the frames' history names it
    };
    // One state of the frames' history: which frames in which order, the current one, the steps,
    // and when the edit that led to it was made (0 for the first state).
    struct FramesState {
        std::vector<int> order;
        int current = 0;
        std::vector<cAniCursor::Step> steps;
        uint32_t defaultJiffies = cAniCursor::NewJiffies;
        uint64_t stamp = 0;
    };
    static void pvFillPalette(const cIcon& icon, int index, FormatPalette& record);
    void pvPark();
    void pvUnpark(int index);
    // A history for a frame that is not current, made and filled from its resource.
    std::unique_ptr<cUndo> pvNewHistory(StoredFrame& frame);
    // A frame edit made: recorded in the frames' history; the document differs from its file.
    void pvFramesEdited();
    // ----- The frames' history (cDocumentHistory.cpp) -----
    // Starts it again from the frames as they are.
    void pvResetFramesHistory();
    void pvRecordFrames();
    FramesState pvFramesState(uint64_t stamp) const;
    void pvRestoreFrames(const FramesState& state);
    bool pvStepFrames(bool redo);
    // The stamp of the step StepHistory would take in each history; 0 for none.
    uint64_t pvPixelStamp(bool redo) const;
    uint64_t pvFramesStamp(bool redo) const;
    QString pvSaveAnimation(const QString& path, PngPolicy policy);
    QString pvSaveXcursor(const QString& path);

    cIcon icon_;
    std::vector<FormatPalette> formatPalettes_;
    int current_ = 0;
    QString path_;
    bool untitled_ = true;
    std::unique_ptr<cUndo> undo_;
    std::vector<StoredFrame> frames_;
    int frame_ = 0;
    std::vector<cAniCursor::Step> steps_{cAniCursor::Step{0, 10}};
    uint32_t defaultJiffies_ = cAniCursor::NewJiffies;
    std::string title_;
    std::string author_;
    bool fromAnimation_ = false;
    bool fromXcursor_ = false;
    QString saveError_;
    std::vector<std::string> saveNotes_;
    XcursorWriter xcursorWriter_;
    // The document's clock: every recorded edit, of pixels or of frames, takes the next tick.
    uint64_t clock_ = 0;
    int nextFrameId_ = 1;
    std::vector<FramesState> framesHistory_;
    size_t framesPosition_ = 0;
    // Frames the document no longer shows that a state of the history still names.
    std::vector<StoredFrame> aside_;
};
