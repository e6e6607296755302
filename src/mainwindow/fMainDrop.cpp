// Files dropped on the window: an icon or cursor opens as Open does, a picture goes to the
// import dialog as Import file does, a Windows program or library to the resource explorer.
#include "fMain.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "mainwindow/mDrop.h"
#include "mainwindow/ucIconInfo.h"

namespace {

mDrop::Choice ChoiceOf(const QMimeData* data) {
    return data && data->hasUrls() ? mDrop::Choose(data->urls()) : mDrop::Choice{};
}

}  // namespace

bool fMain::pvAcceptsDrop() const {
    // Not behind a modal dialog, nor while the capture dialog keeps the window disabled.
    return isEnabled() && QApplication::activeModalWidget() == nullptr;
}

void fMain::dragEnterEvent(QDragEnterEvent* event) {
    if (pvAcceptsDrop() && ChoiceOf(event->mimeData()).kind != mDrop::Kind::None) event->acceptProposedAction();
}

void fMain::dragMoveEvent(QDragMoveEvent* event) {
    if (pvAcceptsDrop() && ChoiceOf(event->mimeData()).kind != mDrop::Kind::None) event->acceptProposedAction();
}

void fMain::dropEvent(QDropEvent* event) {
    const mDrop::Choice choice = ChoiceOf(event->mimeData());
    if (!pvAcceptsDrop() || choice.kind == mDrop::Kind::None) return;
    event->acceptProposedAction();
    // The program the files came from waits until the drop returns: the save question and
    // the import dialog come after it.
    if (choice.kind == mDrop::Kind::Resources) {
        // The explorer asks about unsaved changes itself, once a group is chosen.
        QTimer::singleShot(0, this, [this, choice] { ExploreResources(choice.path); });
        return;
    }
    QTimer::singleShot(0, this, [this, choice] { pvOpenDropped(choice.path, choice.kind == mDrop::Kind::Picture, choice.files); });
}

void fMain::pvOpenDropped(const QString& path, bool picture, int files) {
    if (!pvAcceptsDrop()) return;
    if (picture) {
        bool cancel = false;
        QuerySaveChanges(cancel);
        if (cancel) return;
        pvImportFile(path);
    } else {
        OpenResource(path);
    }
    if (files > 1) {
        info_->SetTextInfo2(mDrop::SeveralFilesNote(files));
        info_->Refresh();
    }
}
