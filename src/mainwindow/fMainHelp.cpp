/*
 * Builds the help menu; its one item opens the about dialog, which is created on first request and
 * reused after that.
 */
#include "fMain.h"

#include <QAction>
#include <QMenu>

#include "dialogs/fAbout.h"

void fMain::pvBuildHelpMenu() {
    helpMenu_ = pvBuildMenu(tr("帮助"),
                            {{HelpAbout, QT_TR_NOOP("关于 TARNEK..."), {}, [](fMain& w) { w.pvRunDialog(w.AboutDialog()); }}},
                            helpItems_);
}

QAction* fMain::mnuHelp(int id) const { return pvItem(helpItems_, id); }

fAbout& fMain::AboutDialog() {
    if (!fAbout_) fAbout_ = new fAbout(this);
    return *fAbout_;
}
