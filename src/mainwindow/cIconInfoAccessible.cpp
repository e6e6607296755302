/*
 * Presents the status bar to accessibility clients as a status bar with one static-text child per
 * panel, ordered by PanelOf so the zoom comes second. PanelText supplies both each panel's name
 * and the bar's joined name. The constructor stores each panel's current text in told_. On each
 * Shown signal, pvShown compares the texts against told_, announces a NameChanged for every panel
 * that differs, and announces a state change when a panel gains or loses text.
 */
#include "mainwindow/cIconInfoAccessible.h"

#include "controls/mAccessible.h"

cIconInfoAccessible::cIconInfoAccessible(ucIconInfo* bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar),
      panels_([bar](int index) { return new cIconInfoPanelAccessible(bar, index); }) {
    // Seeding told_ with the current texts means the first Shown reports only panels that changed
    // after the interface was built.
    for (int i = 0; i < ucIconInfo::PanelCount; ++i) told_[size_t(i)] = PanelText(*bar, PanelOf(i));
}

QAccessibleInterface* cIconInfoAccessible::Create(QObject* object) {
    auto* bar = qobject_cast<ucIconInfo*>(object);
    if (!bar) return nullptr;
    auto* iface = new cIconInfoAccessible(bar);
    // The interface lives as long as the bar, which ends the connection.
    QObject::connect(bar, &ucIconInfo::Shown, bar, [iface] { iface->pvShown(); });
    return iface;
}

ucIconInfo* cIconInfoAccessible::pvBar() const { return static_cast<ucIconInfo*>(widget()); }

int cIconInfoAccessible::PanelOf(int position) {
    // The zoom panel takes child position 1. For example, PanelOf(1) is ZoomPanel and PanelOf(2)
    // is 1. Out-of-range positions give -1, which PanelText turns into an empty string.
    static constexpr int order[ucIconInfo::PanelCount] = {0, ucIconInfo::ZoomPanel, 1, 2, 3};
    return position >= 0 && position < ucIconInfo::PanelCount ? order[position] : -1;
}

QString cIconInfoAccessible::PanelText(const ucIconInfo& bar, int panel) {
    switch (panel) {
        // A non-empty hint takes the place of the file text.
        case 0: return bar.TextHint().isEmpty() ? bar.TextFile() : bar.TextHint();
        case 1: return bar.TextInfo1();
        case 2: return bar.TextInfo2();
        case 3: return bar.TextInfo3();
        case ucIconInfo::ZoomPanel: return bar.TextZoom();
        default: return QString();
    }
}

QAccessibleInterface* cIconInfoAccessible::child(int index) const { return panels_.Item(index, childCount()); }

int cIconInfoAccessible::indexOfChild(const QAccessibleInterface* child) const { return panels_.IndexOf(child); }

QString cIconInfoAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && pvBar()->accessibleName().isEmpty()) {
        // Unnamed, the bar reads as what it says, one panel after another.
        QStringList texts;
        for (int i = 0; i < childCount(); ++i)
            if (const QString s = PanelText(*pvBar(), PanelOf(i)); !s.isEmpty()) texts << s;
        return texts.join(QStringLiteral(", "));
    }
    return QAccessibleWidget::text(t);
}

void cIconInfoAccessible::pvShown() {
    for (int i = 0; i < childCount(); ++i) {
        const QString now = PanelText(*pvBar(), PanelOf(i));
        if (now == told_[size_t(i)]) continue;
        const bool shownBefore = !told_[size_t(i)].isEmpty();
        told_[size_t(i)] = now;
        mAccessible::Notify(pvBar(), QAccessible::NameChanged, i);
        // The invisible flag is announced only when a panel turns empty or non-empty, since that
        // is when state() flips it.
        if (shownBefore != !now.isEmpty()) {
            QAccessible::State shown;
            shown.invisible = true;
            mAccessible::NotifyState(pvBar(), shown, i);
        }
    }
}

QString cIconInfoPanelAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) return QString();
    return cIconInfoAccessible::PanelText(*static_cast<ucIconInfo*>(Owner()), cIconInfoAccessible::PanelOf(Index()));
}

QAccessible::State cIconInfoPanelAccessible::state() const {
    QAccessible::State s = OwnerState();
    s.readOnly = true;
    // An empty panel says nothing: a reader passes over it rather than read out a bare label.
    if (text(QAccessible::Name).isEmpty()) s.invisible = true;
    return s;
}

QRect cIconInfoPanelAccessible::LocalRect() const {
    // The rect is looked up by panel index, not by child position, so the zoom child gets the zoom
    // panel's rect.
    return static_cast<ucIconInfo*>(Owner())->PanelRect(cIconInfoAccessible::PanelOf(Index()));
}
