#pragma once
// The open resource as the editor and the command line hold it: the icon or cursor, the palette
// record of each format, the current format, the file it came from or goes to, and its undo
// store with the saved flag.
//
// A change to a format is told once, through FormatChanged: the document takes the undo
// snapshot (which marks it changed) and emits Changed, which whoever shows it follows.
#include <vector>

#include <QObject>
#include <QString>

#include "engine/FormatPalette.h"
#include "engine/cUndo.h"
#include "image/cIcon.h"

class cDocument : public QObject {
    Q_OBJECT
public:
    explicit cDocument(QObject* parent = nullptr);

    cIcon& Icon() { return icon_; }
    const cIcon& Icon() const { return icon_; }
    // One record per format, in the formats' order.
    std::vector<FormatPalette>& FormatPalettes() { return formatPalettes_; }
    const std::vector<FormatPalette>& FormatPalettes() const { return formatPalettes_; }
    int CurrentFormat() const { return current_; }
    void SetCurrentFormat(int index) { current_ = index; }
    // The current format is one of the resource's.
    bool HasCurrentFormat() const { return current_ >= 0 && current_ < icon_.Count(); }

    // The file last opened or saved, or the folder the next save starts in.
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    // Not yet saved under a name of its own.
    bool IsUntitled() const { return untitled_; }
    void SetUntitled(bool untitled) { untitled_ = untitled; }

    cUndo& Undo() { return undo_; }
    const cUndo& Undo() const { return undo_; }
    bool IsSaved() const { return undo_.IsSaved(); }
    void SetSaved(bool saved) { undo_.SetSaved(saved); }
    // Unsaved changes, or a history that lost its oldest states: closing should ask.
    bool HasChanges() const { return !undo_.IsSaved() || undo_.IsHistoryTruncated(); }

    // Reads the resource at path (formats in key order); the path is kept on success. On
    // failure the resource is empty with its previous type and LastError says why.
    bool Load(const QString& path);
    // Writes the resource to path; on success the document is saved and titled by it.
    bool Save(const QString& path, PngPolicy policy = PngPolicy::Keep);
    QString LastError() const;
    // An empty resource of the current type with its one default format.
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
    // One step back (or forward) in the current format's history. False when nothing changed;
    // a step that was there but could not be read back is reported through UndoFailed.
    bool StepHistory(bool redo);

signals:
    // A format's pixels, palette record or hot spot changed and were recorded.
    void Changed(int index);
    // The undo store could not write or read a snapshot.
    void UndoFailed();

private:
    cIcon icon_;
    std::vector<FormatPalette> formatPalettes_;
    int current_ = 0;
    QString path_;
    bool untitled_ = true;
    cUndo undo_;
};
