#pragma once
// The status bar in the accessibility tree: a status bar of five panels in the order they
// stand (the file or a hint, the zoom, the formats, the pointer, the colour), each a static
// text named by what it says in full, hidden from the reader while it says nothing. A panel
// whose text changed is told when the bar shows it.
#include <array>

#include <QAccessibleWidget>

#include "controls/cAccessibleItem.h"
#include "mainwindow/ucIconInfo.h"

class cIconInfoAccessible : public QAccessibleWidget {
public:
    explicit cIconInfoAccessible(ucIconInfo* bar);
    static QAccessibleInterface* Create(QObject* object);

    int childCount() const override { return ucIconInfo::PanelCount; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;

    // Panel index of the bar for child position (the zoom stands second), and its full text.
    static int PanelOf(int position);
    static QString PanelText(const ucIconInfo& bar, int panel);

private:
    ucIconInfo* pvBar() const;
    void pvShown();

    cAccessibleItems panels_;
    std::array<QString, ucIconInfo::PanelCount> told_;
};

class cIconInfoPanelAccessible : public cAccessibleItem {
public:
    cIconInfoPanelAccessible(ucIconInfo* bar, int index) : cAccessibleItem(bar, index) {}

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

protected:
    QRect LocalRect() const override;
};
