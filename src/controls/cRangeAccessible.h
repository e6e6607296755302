#pragma once
// Controls that hold a whole number in a range: the slider and the up-down box, with a value
// interface over their real bounds and step, named by their label (a QLabel whose buddy they
// are) when they have no name of their own.
#include <QAccessibleWidget>

class ucSlider;
class ucUpDownBox;

class cSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit cSliderAccessible(ucSlider* slider);
    static QAccessibleInterface* Create(QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    ucSlider* pvSlider() const;
};

// The box's parts (its text box and its spin button, whose own range is only a step up or
// down) stay inside it: it is one spin box.
class cUpDownBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit cUpDownBoxAccessible(ucUpDownBox* box);
    static QAccessibleInterface* Create(QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    ucUpDownBox* pvBox() const;
};
