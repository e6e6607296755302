#pragma once
// Clicks a button where a user's click lands whatever the fonts. A check box or option button
// takes clicks only on its indicator and caption, and the caption is as wide as the installed
// fonts draw it (a missing CJK font shrinks a Chinese caption to a few narrow boxes), so these
// are clicked on the indicator where the style puts it; other buttons in their middle.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace ButtonClick {

inline QPoint At(const QAbstractButton* button) {
    QStyle::SubElement indicator;
    if (qobject_cast<const QCheckBox*>(button)) indicator = QStyle::SE_CheckBoxIndicator;
    else if (qobject_cast<const QRadioButton*>(button)) indicator = QStyle::SE_RadioButtonIndicator;
    else return button->rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(indicator, &option, button).center();
}

inline void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, At(button));
}

}  // namespace ButtonClick
