#include "mDialogColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>

namespace mDialogColor {

namespace {

constexpr uint32_t DefaultScreenColor = 16435350;
bool customReady = false;
uint32_t screenColor = DefaultScreenColor;

QColor FromValue(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

uint32_t ToValue(const QColor& c) {
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

void EnsureCustomColors() {
    if (customReady) return;
    customReady = true;
    const QColor face = QApplication::palette().color(QPalette::Button);
    QColorDialog::setCustomColor(0, FromValue(DefaultScreenColor));
    QColorDialog::setCustomColor(1, FromValue(screenColor));
    for (int i = 2; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, face);
}

}  // namespace

void SetScreenColor(uint32_t color) { screenColor = color & 0xFFFFFFu; }

uint32_t CustomColor(int index) {
    EnsureCustomColors();
    return ToValue(QColorDialog::customColor(index));
}

void ResetCustomColors() { customReady = false; }

int64_t ShowColorDialog(QWidget* owner, uint32_t initialColor, bool full) {
    EnsureCustomColors();
    QColorDialog dialog(FromValue(initialColor), owner);
    // Qt's own dialog keeps the custom colours in the process, as the program needs.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    Q_UNUSED(full);  // Qt's dialog always shows its custom part; there is nothing to fold away.
    if (dialog.exec() != QDialog::Accepted) return -1;
    return int64_t(ToValue(dialog.selectedColor()));
}

}  // namespace mDialogColor
