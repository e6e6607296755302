/*
 * Runs the File menu of the main window: new, open, save, export, import and the recent-files
 * list, and keeps the title bar and status text in step with the document. Opening reads into a
 * separate cIcon or cAniCursor first, asks about unreadable parts and then about unsaved changes,
 * and only then puts the result into the document and calls NewResource, which resets the format
 * list, undo history and frame strip. Saving goes through pvSaveStep, which updates the file info
 * and the recent list only when the save succeeds. The menu commands that replace the document
 * call QuerySaveChanges before they touch Icon().
 */
#include "fMain.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

#include "dialogs/fNew.h"
#include "dialogs/mDialogFile.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "import/fCapture.h"
#include "engine/mFrames.h"
#include "image/cAniCursor.h"
#include "image/mExportPng.h"
#include "image/mIconInfo.h"
#include "image/mXcursor.h"
#include "import/fImport.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucFrameStrip.h"
#include "mainwindow/ucIconInfo.h"

namespace {

// Shown in place of a path, in the title bar and in the status text, while the document has no
// file name.
const QString Untitled = QStringLiteral("[Untitled]");

// The folder part of a path, its last separator included; "" when it has none.
QString FolderOf(const QString& path) {
    // Only '/' is looked for, so the path is expected in Qt's form; e.g. "/home/a/b.ico" gives
    // "/home/a/", and "b.ico" gives "".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

// FileRecent has no handler of its own; the submenu attached to it below holds the actual entries.
void fMain::pvBuildFileMenu() {
    // The File menu comes first in the menu bar.
    fileMenu_ = pvBuildMenu(tr("文件"),
                            {
                                {FileNew, QT_TR_NOOP("新建..."), QKeySequence(Qt::CTRL | Qt::Key_N), &fMain::pvFileNew},
                                {FileOpen, QT_TR_NOOP("打开..."), QKeySequence(Qt::CTRL | Qt::Key_O), &fMain::pvFileOpen},
                                {0, "-", {}, nullptr},
                                {FileSave, QT_TR_NOOP("保存"), QKeySequence(Qt::CTRL | Qt::Key_S), &fMain::pvFileSave},
                                {FileSaveAs, QT_TR_NOOP("另存为..."), {}, &fMain::pvFileSaveAs},
                                {FileExportPng, QT_TR_NOOP("导出格式为 PNG..."), {}, &fMain::pvFileExportPng},
                                {FileRecent, QT_TR_NOOP("最近的文件"), {}, nullptr},
                                {0, "-", {}, nullptr},
                                {FileImport, QT_TR_NOOP("导入文件..."), {}, &fMain::pvFileImport},
                                {FileImportClipboard, QT_TR_NOOP("导入到剪切板..."), {}, &fMain::pvFileImportClipboard},
                                {FileExplorer, QT_TR_NOOP("资源管理器..."), {}, &fMain::pvFileExplorer},
                                {0, "-", {}, nullptr},
                                {FileExit, QT_TR_NOOP("退出"), {}, &fMain::pvFileExit},
                            },
                            fileItems_);
    // The submenu is refilled each time it is about to show, so the greyed state of its entries
    // follows files appearing or vanishing on disk; the first fill at the end sets the FileRecent
    // item's enabled state before the menu is ever opened.
    recentMenu_ = new QMenu(this);
    mnuFile(FileRecent)->setMenu(recentMenu_);
    connect(recentMenu_, &QMenu::aboutToShow, this, &fMain::pvFillRecentMenu);
    pvFillRecentMenu();
}

void fMain::SetRecentFiles(const QStringList& files) {
    // Keeps at most RecentMax paths, the first ones given, in their given order.
    recentFiles_ = files.mid(0, RecentMax);
    pvFillRecentMenu();
}

void fMain::pvRememberFile(const QString& path) {
    // The path moves to the front and appears once; e.g. if RecentMax were 4, remembering a with
    // [b, a, c, d] gives [a, b, c, d], and remembering e after that gives [e, a, b, c].
    recentFiles_.removeAll(path);
    recentFiles_.prepend(path);
    recentFiles_ = recentFiles_.mid(0, RecentMax);
    pvFillRecentMenu();
}

void fMain::pvFillRecentMenu() {
    // clear() removes the previous entries along with their connections, so each fill makes fresh
    // actions.
    recentMenu_->clear();
    for (const QString& path : recentFiles_) {
        QAction* item = recentMenu_->addAction(path);
        // A file that has gone stays listed, greyed out, until newer ones push it off.
        item->setEnabled(QFile::exists(path));
        // The path is captured by value, so the entry opens the file it was made for even after
        // recentFiles_ changes.
        connect(item, &QAction::triggered, this, [this, path] { pvOpenFile(path, tr("Unexpected error loading resource.")); });
    }
    // With no remembered files the whole Recent item is greyed out.
    mnuFile(FileRecent)->setEnabled(!recentFiles_.isEmpty());
}

void fMain::pvShowTitle() {
    // Qt shows the file's name with its modified mark where the title has "[*]".
    setWindowFilePath(IsUntitled() ? QString() : document_.Path());
    const QString name = IsUntitled() ? Untitled : QFileInfo(document_.Path()).fileName();
    setWindowTitle(name + QStringLiteral("[*] - TARNEK"));
    setWindowModified(document_.HasChanges());
}

void fMain::pvFileExportPng() {
    // For an untitled document only the folder part of its path starts the dialog; a titled one
    // passes its full path.
    const QString folder = IsUntitled() ? FolderOf(document_.Path()) : document_.Path();
    QString path = mDialogFile::ShowFileDialog(this, folder, QStringLiteral("PNG image|*.png"), 1,
                                               QStringLiteral("Export"), false, mDialogFile::View::List);
    if (path.isEmpty()) return;
    mDialogFile::AppendFilterExtension(path);
    std::string why;
    // encodeName gives the path in the local 8-bit file-name encoding that the std::string
    // exporter takes; why receives the reason shown on failure.
    if (!mExportPng::ExportFormat(Icon(), CurrentFormat(), QFile::encodeName(path).toStdString(), why))
        pvMessage(tr("Unexpected error exporting format.") + QStringLiteral("\r\n\r\n") + QString::fromStdString(why),
                  QMessageBox::Warning);
}

QAction* fMain::mnuFile(int id) const { return pvItem(fileItems_, id); }

void fMain::FileMenu(int id) {
    // Only an existing, enabled, non-separator item is triggered, so a key or button cannot run a
    // command the menu shows greyed out.
    if (QAction* item = mnuFile(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

void fMain::UpdateFileCommands() {
    // The clipboard is checked only when this runs, not as it changes.
    mnuFile(FileImportClipboard)->setEnabled(mWindowHelpers::ClipboardHasBitmap());
}

void fMain::NewResource(bool create, bool untitled) {
    // Order matters: frames are dropped and, when create is set, a blank resource made before the
    // undo store is cleared; then the hot-spot tool, the format list (rebuilt from format 0 with
    // palettes reset), the file info and the history are brought up to the new content.
    document_.DropFrames();
    if (create) document_.Create();
    document_.Undo().ClearUndo();
    pvOfferHotSpot();
    FillFormatList(0, true);
    UpdateFileInfo(untitled);
    document_.ResetHistory();
    UpdateUndoCommands();
    // An animation shown before: its strip goes, and its playing stops.
    if (IsPlaying() || !FrameStrip()->isHidden()) pvShowFrames();
}

void fMain::pvOfferHotSpot() {
    // Type 2 is treated as a cursor, the only type whose hot-spot tool button is enabled.
    const bool cursor = Icon().ResourceType() == 2;
    toolbarDrawTools_->EnableButton(ucIconCanvas::ToolHotSpot, cursor);
    // An icon has no hot spot to set.
    if (!cursor && canvas_->Tool() == ucIconCanvas::ToolHotSpot) ChooseTool(lastDrawingTool_);
}

bool fMain::OpenResource(const QString& path) { return pvOpenFile(path, tr("Unexpected error opening resource.")); }

bool fMain::pvOpenFile(const QString& path, const QString& failure) {
    const std::string name = QFile::encodeName(path).toStdString();
    // Files that open as animations take their own path and never reach the cIcon reader.
    if (mXcursor::FileOpensAsAnimation(name)) return pvOpenAnimation(path, failure);
    // Read aside first: a file that does not load leaves the open document as it was.
    cIcon loaded;
    std::vector<std::string> skipped;
    // A copy already read ahead for this path is taken from readAhead_; only when there is none is
    // the file read from disk, and either way skipped collects the images that could not be read.
    if (!mReadAhead::Take(readAhead_, name, loaded, skipped) && !loaded.LoadReadableFromFile(path, skipped)) {
        QString text = failure + QStringLiteral("\r\n\r\n") + QString::fromStdString(loaded.LastError());
        // The error message also lists what was unreadable, when anything was.
        if (!skipped.empty())
            text += QStringLiteral("\r\n") + QString::fromStdString(mIconInfo::UnreadableSummary(
                                                  skipped.size(), skipped, "\r\n"));
        pvMessage(text, QMessageBox::Warning);
        return false;
    }
    if (!skipped.empty()) {
        // E.g. 3 readable and 2 skipped images give a summary over 5, then "Open the 3 readable
        // images?"; with 1 readable the plural "s" is dropped.
        const int readable = loaded.Count();
        const QString text =
            QString::fromStdString(mIconInfo::UnreadableSummary(size_t(readable) + skipped.size(), skipped, "\r\n")) +
            QStringLiteral("\r\n\r\nOpen the %1 readable image%2? The file stays as it is until you save.")
                .arg(readable)
                .arg(readable == 1 ? QString() : QStringLiteral("s"));
        // Any answer but Yes keeps the open document untouched; Yes is the default button.
        if (pvMessage(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) !=
            QMessageBox::Yes)
            return false;
    }
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return false;
    // Only here, after every point where the open can be refused, is the document itself changed.
    Icon().Swap(loaded);
    // The path is set before NewResource so that UpdateFileInfo and the title show the new file.
    document_.SetPath(path);
    NewResource(false, false);
    // What was left out of a damaged file is a change to it: closing asks before it is lost.
    document_.SetSaved(skipped.empty());
    pvRememberFile(path);
    pvShowTitle();
    return true;
}

bool fMain::pvOpenAnimation(const QString& path, const QString& failure) {
    // An Xcursor file is told by its content: theme files have no extension.
    const std::string name = QFile::encodeName(path).toStdString();
    const bool xcursor = mXcursor::FileLooksLikeXcursor(name);
    cAniCursor loaded;
    std::string error;
    std::vector<std::string> notes;
    bool read = false;
    if (xcursor) {
        read = mXcursor::Load(name, loaded, error, &notes);
    } else {
        // Anything not recognised as Xcursor is read as a Windows animated cursor, whose mended
        // parts come back as Repairs.
        read = loaded.LoadFromFile(name);
        error = loaded.LastError();
        notes = loaded.Repairs();
    }
    // A file read without error but holding no frames is refused too, as there would be no first
    // frame to edit.
    if (!read || loaded.FrameCount() == 0) {
        pvMessage(failure + QStringLiteral("\r\n\r\n") + QString::fromStdString(error), QMessageBox::Warning);
        return false;
    }
    if (!notes.empty()) {
        QString text = xcursor ? tr("Not all of the Xcursor file can be kept:")
                               : tr("The animated cursor was damaged and has been mended:");
        for (const std::string& note : notes) text += QStringLiteral("\r\n") + QString::fromStdString(note);
        text += QStringLiteral("\r\n\r\n") + tr("Open it? The file stays as it is until you save.");
        if (pvMessage(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
            return false;
    }
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return false;
    // Frame 0 becomes the edited icon; AttachFrames has to follow NewResource, because NewResource
    // drops the document's frames first.
    Icon().Swap(loaded.Frame(0));
    document_.SetPath(path);
    NewResource(false, false);
    document_.AttachFrames(loaded, xcursor);
    // A mended or partly kept file counts as unsaved, as a damaged icon does in pvOpenFile.
    document_.SetSaved(notes.empty());
    pvRememberFile(path);
    pvShowTitle();
    return true;
}

void fMain::UpdateFileInfo(bool untitled) {
    document_.SetUntitled(untitled);
    info_->SetTextFile(untitled ? Untitled : document_.Path());
    QLocale locale;
    // The C locale is replaced with US English so that the byte count is written in that form,
    // e.g. 12345 as 12,345.
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    info_->SetTextInfo1(QStringLiteral("%1 image/s: %2 bytes")
                            .arg(Icon().Count())
                            .arg(locale.toString(qlonglong(Icon().ImagesSize()))));
    info_->Refresh();
    pvShowTitle();
}

// Sets cancel to true when the caller must stop; with no changes it returns at once and leaves
// cancel as it was, so callers start it as false.
void fMain::QuerySaveChanges(bool& cancel) {
    if (!document_.HasChanges()) return;
    // Type 1 reads as icon and every other type as cursor; the spaces around the inserted words
    // fill the gap around %1.
    const QString text = tr("Current%1has been changed.\r\n\r\nSave changes before continuing ?")
                             .arg(Icon().ResourceType() == 1 ? tr(" icon ") : tr(" cursor "));
    switch (pvMessage(text, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      QMessageBox::Yes)) {
        case QMessageBox::Yes:
            // Yes always goes through Save As, even for a document that already has a file name.
            pvFileSaveAs();
            // Unless the changes are now on disk, going on would lose them.
            cancel = !document_.IsSaved();
            break;
        case QMessageBox::No: cancel = false; break;
        // Cancel, or closing the box without a choice, stops the caller.
        default: cancel = true; break;
    }
}

fNew& fMain::NewDialog() {
    if (!fNew_) fNew_ = new fNew(this);
    return *fNew_;
}

fImport& fMain::ImportDialog() {
    if (!fImport_) fImport_ = new fImport(this);
    // The source icon and screen color are set on each call, not only when the dialog is made, so
    // it works on the current document.
    fImport_->SetIconSource(&Icon());
    fImport_->SetColorScreen(colorScreen_);
    return *fImport_;
}

fCapture& fMain::CaptureDialog() {
    if (!fCapture_) fCapture_ = new fCapture(this);
    return *fCapture_;
}

void fMain::ScreenCapture() {
    fCapture& dialog = CaptureDialog();
    // The dialog enables this window again when it closes.
    setEnabled(false);
    // show() returns at once, unlike a modal run, so capturing goes on while this window stays
    // disabled.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void fMain::pvFileNew() {
    fNew& dialog = NewDialog();
    // The new resource's type is asked first and unsaved changes second, so cancelling the dialog
    // never prompts.
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return;
    // The type is set before NewResource(true, ...) so that Create and the hot-spot tool see the
    // chosen type.
    Icon().SetResourceType(int16_t(dialog.ResourceType()));
    NewResource(true, true);
    // A fresh blank document has nothing to save.
    document_.SetSaved(true);
    pvShowTitle();
}

void fMain::pvFileOpen() {
    // Icons and cursors (animated ones too) together first, every file last.
    const QString path = mDialogFile::ShowFileDialog(
        this, document_.Path(),
        QStringLiteral("Icons and cursors|*.ico;*.cur;*.ani|Icon|*.ico|Cursor|*.cur|Animated cursor|*.ani|"
                       "Cursor theme file (Xcursor)|*|All files|*"),
        1,
        QStringLiteral("Load"), true, mDialogFile::View::List);
    if (path.isEmpty()) return;
    pvOpenFile(path, tr("Unexpected error loading resource."));
}

void fMain::pvFileSave() {
    // SaveNeedsName decides from the path, the untitled state and where the frames came from; when
    // it says no, the save goes to the current path in the file's own kind, otherwise Save As asks
    // for a name.
    if (!mFrames::SaveNeedsName(QFile::encodeName(document_.Path()).toStdString(), IsUntitled(),
                                document_.FrameCount(), document_.FromAnimation(), document_.FromXcursor()))
        pvSaveStep(document_.Path(), document_.OwnFileKind());
    else pvFileSaveAs();
}

void fMain::pvFileSaveAs() {
    // An untitled document's path is cut to its folder so the dialog opens there without a name in
    // it.
    if (IsUntitled()) document_.SetPath(FolderOf(document_.Path()));
    // An animation may also leave as its current frame, an icon or a cursor; a cursor as an Xcursor file.
    const mFrames::SaveAsChoices choices =
        mFrames::SaveAsFilter(document_.IsAnimation(), Icon().ResourceType(), document_.FromXcursor());
    QString path = mDialogFile::ShowFileDialog(this, document_.Path(), QString::fromStdString(choices.filter),
                                               choices.index, QStringLiteral("Save"), false, mDialogFile::View::List);
    if (path.isEmpty()) return;
    mDialogFile::AppendFilterExtension(path);
    // The kind to write comes from the filter chosen in the dialog, not from the typed extension.
    pvSaveStep(path, mFrames::KindOfPattern(mDialogFile::LastFilterPattern().toStdString()));
}

bool fMain::pvSaveStep(const QString& path, mFrames::FileKind asked) {
    // The document takes the path only once the file holds it; a failed save leaves the
    // status bar and the remembered path on the last file that really does.
    if (document_.Save(path, PngPolicy::Keep, asked)) {
        // false: a saved file gives the document a title.
        UpdateFileInfo(false);
        pvRememberFile(path);
        pvTellSaveNotes();
        return true;
    }
    pvMessage(tr("Unexpected error saving resource.") + QStringLiteral("\r\n\r\n") + document_.LastError(),
              QMessageBox::Warning);
    return false;
}

void fMain::pvFileImport() {
    bool cancel = false;
    // Changes are asked about before the file dialog, since an accepted import replaces the
    // document.
    QuerySaveChanges(cancel);
    if (cancel) return;
    const QString path = mDialogFile::ShowFileDialog(
        this, importPath_,
        QStringLiteral("All supported images|*.png;*.gif;*.wmf;*.emf;*.bmp;*.tif;*.tiff;*.jpg|PNG images|*.png|"
                       "GIF images|*.gif|WMF/EMF images|*.wmf;*.emf|BMP images|*.bmp|TIFF images|*.tif;*.tiff|"
                       "JPG images|*.jpg"),
        1, QStringLiteral("Import"), true, mDialogFile::View::Thumbnails);
    if (path.isEmpty()) return;
    pvImportFile(path);
}

void fMain::pvImportFile(const QString& path) {
    // Remembered even when the import fails, so the next import dialog starts at this file.
    importPath_ = path;
    if (!ImportDialog().ImportFromFile(path)) {
        pvMessage(tr("Unexpected error importing image."), QMessageBox::Warning);
        return;
    }
    pvRunImport();
}

void fMain::pvFileImportClipboard() {
    bool cancel = false;
    QuerySaveChanges(cancel);
    // With no bitmap on the clipboard it stops after the question, with no message.
    if (cancel || !mWindowHelpers::ClipboardHasBitmap()) return;
    if (!ImportDialog().ImportFromClipboad()) {
        pvMessage(tr("Unexpected error importing image."), QMessageBox::Warning);
        return;
    }
    pvRunImport();
}

void fMain::pvRunImport() {
    fImport& dialog = ImportDialog();
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    // Once accepted, the content is shown from scratch as a new, untitled resource and marked
    // unsaved, since it exists only in memory.
    NewResource(false, true);
    document_.SetSaved(false);
    pvShowTitle();
}

void fMain::pvFileExit() { close(); }
