#include "fMain.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "dialogs/fNew.h"
#include "dialogs/mDialogFile.h"
#include "canvas/ucIconCanvas.h"
#include "controls/ucToolbar.h"
#include "engine/mUndo.h"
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
                                {FileExplorer, QT_TR_NOOP("资源管理器..."), {}, nullptr},
                                {0, "-", {}, nullptr},
                                {FileExit, QT_TR_NOOP("退出"), {}, &fMain::pvFileExit},
                            },
                            fileItems_);
    mnuFile(FileExplorer)->setVisible(false);
}

void fMain::FileMenu(int id) {
    if (QAction* item = mnuFile(id); item && item->isEnabled() && !item->isSeparator()) item->trigger();
}

void fMain::UpdateFileCommands() {
    mnuFile(FileImportClipboard)->setEnabled(mWindowHelpers::ClipboardHasBitmap());
}

bool fMain::IsUntitled() const { return info_->TextFile() == Untitled; }

void fMain::NewResource(bool create, bool untitled) {
    if (create) {
        icon_.Destroy();
        if (icon_.ResourceType() == 1) icon_.AddFormat(32, 32, 8, true);
        else if (icon_.ResourceType() == 2) icon_.AddFormat(32, 32, 1, true);
    }
    mUndo::ClearUndo();
    const bool cursor = icon_.ResourceType() == 2;
    toolbarDrawTools_->EnableButton(ucIconCanvas::ToolHotSpot, cursor);
    // An icon has no hot spot to set.
    if (!cursor && canvas_->Tool() == ucIconCanvas::ToolHotSpot) ChooseTool(lastDrawingTool_);
    FillFormatList(0, true);
    UpdateFileInfo(untitled);
    mUndo::ResetUndo();
    UpdateUndoCommands();
}

bool fMain::OpenResource(const QString& path) {
    if (icon_.LoadFromFile(path, true)) {
        openSavePath_ = path;
        NewResource(false, false);
        mUndo::SetSaved(true);
        return true;
    }
    pvMessage(tr("Unexpected error opening resource."), QMessageBox::Warning);
    icon_.SetResourceType(1);
    NewResource(true, true);
    return false;
}

void fMain::UpdateFileInfo(bool untitled) {
    info_->SetTextFile(untitled ? Untitled : openSavePath_);
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    info_->SetTextInfo1(QStringLiteral("%1 image/s: %2 bytes")
                            .arg(icon_.Count())
                            .arg(locale.toString(qlonglong(icon_.ImagesSize()))));
    info_->Refresh();
}

void fMain::QuerySaveChanges(bool& cancel) {
    if (mUndo::IsSaved() && !mUndo::IsHistoryTruncated()) return;
    const QString text = tr("Current%1has been changed.\r\n\r\nSave changes before continuing ?")
                             .arg(icon_.ResourceType() == 1 ? tr(" icon ") : tr(" cursor "));
    switch (pvMessage(text, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      QMessageBox::Yes)) {
        case QMessageBox::Yes:
            pvFileSaveAs();
            // Unless the changes are now on disk, going on would lose them.
            cancel = !mUndo::IsSaved();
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
    fImport_->SetIconSource(&icon_);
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
    icon_.SetResourceType(int16_t(dialog.ResourceType()));
    NewResource(true, true);
    mUndo::SetSaved(true);
}

void fMain::pvFileOpen() {
    const QString path = mDialogFile::ShowFileDialog(this, openSavePath_, QStringLiteral("Icon|*.ico|Cursor|*.cur"),
                                                     icon_.ResourceType(), QStringLiteral("Load"), true,
                                                     mDialogFile::View::List);
    if (path.isEmpty()) return;
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return;
    openSavePath_ = path;
    const int16_t previousType = icon_.ResourceType();
    if (icon_.LoadFromFile(path, true)) {
        NewResource(false, false);
        mUndo::SetSaved(true);
        return;
    }
    pvMessage(tr("Unexpected error loading resource."), QMessageBox::Warning);
    icon_.SetResourceType(previousType);
    // Left unsaved, so closing asks before the new document is dropped.
    NewResource(true, true);
}

void fMain::pvFileSave() {
    if (!IsUntitled() && !openSavePath_.isEmpty()) pvSaveStep();
    else pvFileSaveAs();
}

void fMain::pvFileSaveAs() {
    if (IsUntitled()) openSavePath_ = FolderOf(openSavePath_);
    QString path = mDialogFile::ShowFileDialog(this, openSavePath_, DocumentFilter(icon_.ResourceType()), 0,
                                               QStringLiteral("Save"), false, mDialogFile::View::List);
    if (path.isEmpty()) return;
    mDialogFile::AppendFilterExtension(path);
    openSavePath_ = path;
    info_->SetTextFile(path);
    info_->Refresh();
    pvSaveStep();
}

bool fMain::pvSaveStep() {
    if (icon_.SaveToFile(openSavePath_)) {
        mUndo::SetSaved(true);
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
    mUndo::SetSaved(false);
}

void fMain::pvFileExit() { close(); }
