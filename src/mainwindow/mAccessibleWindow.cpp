#include "mainwindow/mAccessibleWindow.h"

#include "controls/mAccessible.h"

namespace mAccessibleWindow {

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    mAccessible::Install();
}

}  // namespace mAccessibleWindow
