/*
 * Registers the main window's accessible-object creators with the accessibility factory by class
 * name, after running the factory's own Install.
 */
#include "mainwindow/mAccessibleWindow.h"

#include "controls/mAccessible.h"
#include "mainwindow/cColorAccessible.h"
#include "mainwindow/cIconInfoAccessible.h"
#include "mainwindow/cIconListAccessible.h"

namespace mAccessibleWindow {

void Install() {
    // A second call returns at once, so these class names are registered only on the first call.
    static bool installed = false;
    if (installed) return;
    installed = true;
    mAccessible::Install();
    mAccessible::Register("ucIconList", &cIconListAccessible::Create);
    mAccessible::Register("ucIconInfo", &cIconInfoAccessible::Create);
    mAccessible::Register("ucPalettePicker", &cPalettePickerAccessible::Create);
    mAccessible::Register("ucColor", &cColorWellAccessible::Create);
}

}  // namespace mAccessibleWindow
