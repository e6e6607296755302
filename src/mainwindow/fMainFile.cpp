#include "fMain.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "dialogs/fNew.h"
#include "dialogs/mDialogFile.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "import/fCapture.h"
#include "import/fImport.h"
#include "mainwindow/mWindowHelpers.h"
#include "mainwindow/ucIconInfo.h"

namespace {

const QString Untitled = QStringLiteral("[Untitled]");

QString DocumentFilter(int resourceType) {
    return resourceType == 2 ? QStringLiteral("Cursor|*.cur") : QStringLiteral("Icon|*.ico");
}

// The folder part of a path, its last separator included; "" when it has none.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

void fMain::pvBuildFileMenu() {
    // The File menu comes first in the menu bar.
    fileMenu_ = pvBuildMenu(tr("文件"),
                            {
                                {FileNew, QT_TR_NOOP("新建..."), QKeySequence(Qt::CTRL | Qt::Key_N), &fMain::pvFileNew},
                                {FileOpen, QT_TR_NOOP("打开..."), QKeySequence(Qt::CTRL | Qt::Key_O), &fMain::pvFileOpen},
                                {0, "-", {}, nullptr},
                                {FileSave, QT_TR_NOOP("保存"), QKeySequence(Qt::CTRL | Qt::Key_S), &fMain::pvFileSave},
                                {FileSaveAs, QT_TR_NOOP("另存为..."), {}, &fMain::pvFileSaveAs},
                                {0, "-", {}, nullptr},
                                {FileImport, QT_TR_NOOP("导入文件..."), {}, &fMain::pvFileImport},
                                {FileImportClipboard, QT_TR_NOOP("导入到剪切板..."), {}, &fMain::pvFileImportClipboard},
                                {FileExplorer, QT_TR_NOOP("资源管理器..."), {}, &fMain::pvFileExplorer},
                                {0, "-", {}, nullptr},
                                {FileExit, QT_TR_NOOP("退出"), {}, &fMain::pvFileExit},
                            },
                            fileItems_);
}

QAction* fMain::mnuFile(int id) const { return pvItem(fileItems_, id); }

void fMain::FileMenu(int id) {
    if (QAction* item = mnuFile(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

void fMain::UpdateFileCommands() {
    mnuFile(FileImportClipboard)->setEnabled(mWindowHelpers::ClipboardHasBitmap());
}

void fMain::NewResource(bool create, bool untitled) {
    if (create) document_.Create();
    document_.Undo().ClearUndo();
    const bool cursor = Icon().ResourceType() == 2;
    toolbarDrawTools_->EnableButton(ucIconCanvas::ToolHotSpot, cursor);
    // An icon has no hot spot to set.
    if (!cursor && canvas_->Tool() == ucIconCanvas::ToolHotSpot) ChooseTool(lastDrawingTool_);
    FillFormatList(0, true);
    UpdateFileInfo(untitled);
    document_.Undo().ResetUndo();
    UpdateUndoCommands();
}

bool fMain::OpenResource(const QString& path) {
    if (document_.Load(path)) {
        NewResource(false, false);
        document_.SetSaved(true);
        return true;
    }
    pvMessage(tr("Unexpected error opening resource."), QMessageBox::Warning);
    Icon().SetResourceType(1);
    NewResource(true, true);
    return false;
}

void fMain::UpdateFileInfo(bool untitled) {
    document_.SetUntitled(untitled);
    info_->SetTextFile(untitled ? Untitled : document_.Path());
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    info_->SetTextInfo1(QStringLiteral("%1 image/s: %2 bytes")
                            .arg(Icon().Count())
                            .arg(locale.toString(qlonglong(Icon().ImagesSize()))));
    info_->Refresh();
}

void fMain::QuerySaveChanges(bool& cancel) {
    if (!document_.HasChanges()) return;
    const QString text = tr("Current%1has been changed.\r\n\r\nSave changes before continuing ?")
                             .arg(Icon().ResourceType() == 1 ? tr(" icon ") : tr(" cursor "));
    switch (pvMessage(text, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      QMessageBox::Yes)) {
        case QMessageBox::Yes:
            pvFileSaveAs();
            // Unless the changes are now on disk, going on would lose them.
            cancel = !document_.IsSaved();
            break;
        case QMessageBox::No: cancel = false; break;
        default: cancel = true; break;
    }
}

fNew& fMain::NewDialog() {
    if (!fNew_) fNew_ = new fNew(this);
    return *fNew_;
}

fImport& fMain::ImportDialog() {
    if (!fImport_) fImport_ = new fImport(this);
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
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void fMain::pvFileNew() {
    fNew& dialog = NewDialog();
    pvRunDialog(dialog);
    if (dialog.Cancel()) return;
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return;
    Icon().SetResourceType(int16_t(dialog.ResourceType()));
    NewResource(true, true);
    document_.SetSaved(true);
}

void fMain::pvFileOpen() {
    const QString path = mDialogFile::ShowFileDialog(this, document_.Path(), QStringLiteral("Icon|*.ico|Cursor|*.cur"),
                                                     Icon().ResourceType(), QStringLiteral("Load"), true,
                                                     mDialogFile::View::List);
    if (path.isEmpty()) return;
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return;
    // Kept also when the file does not load: the next dialog starts beside it.
    document_.SetPath(path);
    const int16_t previousType = Icon().ResourceType();
    if (document_.Load(path)) {
        NewResource(false, false);
        document_.SetSaved(true);
        return;
    }
    pvMessage(tr("Unexpected error loading resource."), QMessageBox::Warning);
    Icon().SetResourceType(previousType);
    // Left unsaved, so closing asks before the new document is dropped.
    NewResource(true, true);
}

void fMain::pvFileSave() {
    if (!IsUntitled() && !document_.Path().isEmpty()) pvSaveStep();
    else pvFileSaveAs();
}

void fMain::pvFileSaveAs() {
    if (IsUntitled()) document_.SetPath(FolderOf(document_.Path()));
    QString path = mDialogFile::ShowFileDialog(this, document_.Path(), DocumentFilter(Icon().ResourceType()), 0,
                                               QStringLiteral("Save"), false, mDialogFile::View::List);
    if (path.isEmpty()) return;
    mDialogFile::AppendFilterExtension(path);
    // Named by the path from now on, also when the save fails.
    document_.SetPath(path);
    document_.SetUntitled(false);
    info_->SetTextFile(path);
    info_->Refresh();
    pvSaveStep();
}

bool fMain::pvSaveStep() {
    if (document_.Save(document_.Path())) {
        UpdateFileInfo(false);
        return true;
    }
    pvMessage(tr("Unexpected error saving resource."), QMessageBox::Warning);
    return false;
}

void fMain::pvFileImport() {
    bool cancel = false;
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
    NewResource(false, true);
    document_.SetSaved(false);
}

void fMain::pvFileExit() { close(); }
