// File menu item 8, "资源管理器...", and Windows programs dropped on the window: the groups
// inside the file, one of which opens as a new, untitled document.
#include "fMain.h"

#include <QFileInfo>

#include "dialogs/fResourceExplorer.h"

fResourceExplorer& fMain::ExplorerDialog() {
    if (!fResourceExplorer_) fResourceExplorer_ = new fResourceExplorer(this);
    return *fResourceExplorer_;
}

void fMain::pvFileExplorer() { ExploreResources(QString()); }

void fMain::ExploreResources(const QString& path) {
    fResourceExplorer& dialog = ExplorerDialog();
    if (!path.isEmpty()) dialog.OpenFile(path);
    if (pvRunDialog(dialog) != QDialog::Accepted || dialog.ChosenBytes().empty()) return;
    bool cancel = false;
    QuerySaveChanges(cancel);
    if (cancel) return;
    const int16_t previousType = Icon().ResourceType();
    if (!Icon().LoadFromBytes(dialog.ChosenBytes().data(), dialog.ChosenBytes().size())) {
        pvMessage(tr("Unexpected error loading resource."), QMessageBox::Warning);
        Icon().SetResourceType(previousType);
        NewResource(true, true);
        return;
    }
    // Untitled, so that Save asks for a name; its dialog starts beside the program.
    document_.SetPath(QFileInfo(dialog.FilePath()).absolutePath() + QLatin1Char('/'));
    NewResource(false, true);
    // Only in memory so far: closing or opening another file asks first.
    document_.SetSaved(false);
}
