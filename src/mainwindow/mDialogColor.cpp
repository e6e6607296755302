/*
 * Shows Qt's colour dialog for the main window and converts between the program's colour values
 * and QColor. A file-scope flag makes the custom colours get set up only on the first call.
 */
#include "mDialogColor.h"

#include <QApplication>
#include <QColorDialog>

#include "controls/mControlPaint.h"
#include "image/ColorValueQt.h"

namespace mDialogColor {

using ColorValue::ToQColor;

namespace {

bool customColorsReady = false;

}  // namespace

bool CustomColorsReady() { return customColorsReady; }

int32_t ShowColorDialog(QWidget* owner, uint32_t initial, bool full, uint32_t screenColor) {
    (void)full;
    if (!customColorsReady) {
        customColorsReady = true;
        // Slot 0 gets the default screen colour, slot 1 the caller's screen colour, and every
        // later slot the face colour translated against the application palette.
        const QColor face = mControlPaint::TranslateColor(0x8000000Fu, QApplication::palette());
        QColorDialog::setCustomColor(0, ToQColor(ColorValue::DefaultScreen));
        QColorDialog::setCustomColor(1, ToQColor(screenColor));
        for (int i = 2; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, face);
    }
    QColorDialog dialog(ToQColor(initial), owner);
    // Qt's own dialog is the one that keeps the custom colours between calls.
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return int32_t(ColorValue::FromARGB(dialog.selectedColor().rgb()));
}

}  // namespace mDialogColor
