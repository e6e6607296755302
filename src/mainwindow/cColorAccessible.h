#pragma once
// The colour controls in the accessibility tree. The palette picker is a table of 8 columns
// whose cells are its entries, named "Entry 12: 255,0,0", each picked as colour A (its press,
// as a left click) or colour B (as a right click). A colour well is a button named by its
// caption ("Color A"), its colour in the description, pressed as a left click.
#include <QAccessibleWidget>

#include "controls/cAccessibleItem.h"

class ucColor;
class ucPalettePicker;

class cPalettePickerAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit cPalettePickerAccessible(ucPalettePicker* picker);
    static QAccessibleInterface* Create(QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    ucPalettePicker* pvPicker() const;
    cAccessibleItems cells_;
};

class cPaletteCellAccessible : public cAccessibleItem, public QAccessibleTableCellInterface {
public:
    // The second action; the first, the press, picks colour A.
    static QString PickBAction();

    cPaletteCellAccessible(ucPalettePicker* picker, int index);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    void doAction(const QString& actionName) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    QRect LocalRect() const override;

private:
    ucPalettePicker* pvPicker() const;
};

class cColorWellAccessible : public QAccessibleWidget {
public:
    explicit cColorWellAccessible(ucColor* well);
    static QAccessibleInterface* Create(QObject* object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // "255,0,0", with the opacity when the well shows one, or the screen colour.
    static QString ColorText(const ucColor& well);

private:
    ucColor* pvWell() const;
};
