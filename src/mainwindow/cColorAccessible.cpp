/*
 * Exposes the palette picker as an accessible table whose cells cAccessibleItems creates per
 * index, and a colour well as an accessible button. A cell takes its name from the picker's
 * palette and its row and column from its index in rows of ucPalettePicker::Columns. It acts
 * through PickEntry with button 1 or 2. The well's factory also ties ColorChange to a
 * description-changed notice, so assistive tools learn the new colour.
 */
#include "mainwindow/cColorAccessible.h"

#include <vector>

#include <QCoreApplication>

#include "controls/mAccessible.h"
#include "mainwindow/ucColor.h"
#include "mainwindow/ucPalettePicker.h"

namespace {

QString Translate(const char* text) { return QCoreApplication::translate("cColorAccessible", text); }

// Reads 0x00BBGGRR with red in the low byte: 0x0000FF gives 255,0,0.
QString Rgb(uint32_t color) {
    return QStringLiteral("%1,%2,%3").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

}  // namespace

cPalettePickerAccessible::cPalettePickerAccessible(ucPalettePicker* picker)
    : QAccessibleWidget(picker, QAccessible::Table),
      cells_([picker](int index) { return new cPaletteCellAccessible(picker, index); }) {}

QAccessibleInterface* cPalettePickerAccessible::Create(QObject* object) {
    auto* picker = qobject_cast<ucPalettePicker*>(object);
    return picker ? new cPalettePickerAccessible(picker) : nullptr;
}

ucPalettePicker* cPalettePickerAccessible::pvPicker() const { return static_cast<ucPalettePicker*>(widget()); }

void* cPalettePickerAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int cPalettePickerAccessible::childCount() const {
    // There are at most CellCount cells even for a longer palette, and fewer for a shorter one.
    return std::min(pvPicker()->EntryCount(), int(ucPalettePicker::CellCount));
}

QAccessibleInterface* cPalettePickerAccessible::child(int index) const { return cells_.Item(index, childCount()); }

int cPalettePickerAccessible::indexOfChild(const QAccessibleInterface* child) const { return cells_.IndexOf(child); }

QAccessibleInterface* cPalettePickerAccessible::childAt(int x, int y) const {
    // Assistive tools pass screen coordinates, while HitTest takes picker-local ones.
    return child(pvPicker()->HitTest(pvPicker()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* cPalettePickerAccessible::cellAt(int row, int column) const {
    // A column out of range is refused here, since row * Columns + column would otherwise land in
    // another row. For example, row 0 with column Columns would read as row 1, column 0.
    if (column < 0 || column >= ucPalettePicker::Columns) return nullptr;
    return child(row * ucPalettePicker::Columns + column);
}

int cPalettePickerAccessible::columnCount() const { return ucPalettePicker::Columns; }

int cPalettePickerAccessible::rowCount() const {
    // Rounds up so a partly filled last row counts: with 8 columns, 20 cells make 3 rows.
    return (childCount() + ucPalettePicker::Columns - 1) / ucPalettePicker::Columns;
}

cPaletteCellAccessible::cPaletteCellAccessible(ucPalettePicker* picker, int index) : cAccessibleItem(picker, index) {}

ucPalettePicker* cPaletteCellAccessible::pvPicker() const { return static_cast<ucPalettePicker*>(Owner()); }

// Left untranslated because it is the action's identifier; localizedActionName supplies the shown
// text.
QString cPaletteCellAccessible::PickBAction() { return QStringLiteral("Pick as color B"); }

void* cPaletteCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return cAccessibleItem::interface_cast(type);
}

// Clipped to the picker, so a cell reaching past it reports only the part inside.
QRect cPaletteCellAccessible::LocalRect() const { return pvPicker()->CellRect(Index()).intersected(pvPicker()->rect()); }

QString cPaletteCellAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) return QString();
    std::vector<uint8_t> palette;
    pvPicker()->GetPalette(palette);
    // Entries are 4 bytes with blue first and red third. They are reordered into 0x00BBGGRR for
    // Rgb.
    const uint8_t* e = palette.data() + size_t(Index()) * 4;
    return Translate("Entry %1: %2").arg(Index()).arg(Rgb(uint32_t(e[2]) | uint32_t(e[1]) << 8 | uint32_t(e[0]) << 16));
}

QAccessible::State cPaletteCellAccessible::state() const {
    QAccessible::State s = OwnerState();
    // Mirrors the picker's state, marked read-only.
    s.readOnly = true;
    return s;
}

QStringList cPaletteCellAccessible::actionNames() const {
    // A disabled picker lists no actions. Since doAction checks this list, it then also ignores
    // any action requested.
    if (!isValid() || !pvPicker()->isEnabled()) return {};
    return {pressAction(), PickBAction()};
}

QString cPaletteCellAccessible::localizedActionName(const QString& name) const {
    if (name == pressAction()) return Translate("Pick as color A");
    if (name == PickBAction()) return Translate("Pick as color B");
    return QAccessibleActionInterface::localizedActionName(name);
}

void cPaletteCellAccessible::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName)) return;
    // Button 2 picks colour B and button 1 colour A, as right and left clicks do.
    pvPicker()->PickEntry(Index(), actionName == PickBAction() ? 2 : 1);
}

// Cells fill rows left to right, so the index splits into row and column by Columns.
int cPaletteCellAccessible::columnIndex() const { return Index() % ucPalettePicker::Columns; }
int cPaletteCellAccessible::rowIndex() const { return Index() / ucPalettePicker::Columns; }

cColorWellAccessible::cColorWellAccessible(ucColor* well) : QAccessibleWidget(well, QAccessible::Button) {}

QAccessibleInterface* cColorWellAccessible::Create(QObject* object) {
    auto* well = qobject_cast<ucColor*>(object);
    if (!well) return nullptr;
    // The well is the connection's context, so the connection goes away with the well. One
    // connection is added each time an interface is created.
    QObject::connect(well, &ucColor::ColorChange, well,
                     [well] { mAccessible::Notify(well, QAccessible::DescriptionChanged); });
    return new cColorWellAccessible(well);
}

ucColor* cColorWellAccessible::pvWell() const { return static_cast<ucColor*>(widget()); }

QString cColorWellAccessible::ColorText(const ucColor& well) {
    if (well.IsColorScreen()) return Translate("Screen color");
    const QString rgb = Rgb(uint32_t(well.Color()));
    // Alpha appears only when not fully opaque, for example "255,0,0, alpha 128".
    return well.Alpha() == 255 ? rgb : Translate("%1, alpha %2").arg(rgb).arg(well.Alpha());
}

QString cColorWellAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            // Named by its caption: the name given, else its tooltip ("Color A").
            return pvWell()->accessibleName().isEmpty() ? pvWell()->toolTip() : pvWell()->accessibleName();
        case QAccessible::Description: return ColorText(*pvWell());
        default: return QAccessibleWidget::text(t);
    }
}

QStringList cColorWellAccessible::actionNames() const {
    if (!pvWell()->isEnabled()) return {};
    // The press comes first, then any actions of the base widget.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void cColorWellAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // Enabled is checked again because an action may arrive without a prior actionNames query.
        if (pvWell()->isEnabled()) pvWell()->ClickWell(1);
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}
