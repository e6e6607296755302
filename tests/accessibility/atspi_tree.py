#!/usr/bin/python3
"""What a screen reader gets of a running program over the desktop's accessibility bus (AT-SPI):
each shown object of its windows with its role, name, description, states, actions, value and
text, one line per object, indented by depth.

    atspi_tree.py APP [WINDOW-TITLE] [--wait SECONDS]

Run it inside the session atspi_session.sh starts (a display, a session bus, the accessibility
bus and the program with Qt's accessibility switched on).
"""
import sys
import time

import pyatspi

# States worth hearing; the rest (showing, visible, enabled, sensitive) are taken for granted.
STATES = {
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_PRESSED: "pressed",
    pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_CHECKABLE: "checkable",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_READ_ONLY: "read-only",
}


def find_app(name, wait):
    deadline = time.time() + wait
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.3)
    return None


def describe(acc):
    parts = [acc.getRoleName(), repr(acc.name)]
    if acc.description:
        parts.append("desc=" + repr(acc.description))
    state = acc.getState()
    if not state.contains(pyatspi.STATE_ENABLED):
        parts.append("disabled")
    parts += [word for s, word in STATES.items() if state.contains(s)]
    try:
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            parts.append("actions=" + ",".join(names))
    except NotImplementedError:
        pass
    try:
        value = acc.queryValue()
        parts.append("value=%g in %g..%g step %g" % (value.currentValue, value.minimumValue,
                                                     value.maximumValue, value.minimumIncrement))
    except NotImplementedError:
        pass
    try:
        text = acc.queryText()
        content = text.getText(0, -1)
        if content and content != acc.name:
            parts.append("text=" + repr(content))
    except NotImplementedError:
        pass
    try:
        labels = [r for r in acc.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        for r in labels:
            parts.append("labelled-by=" + ",".join(repr(r.getTarget(i).name) for i in range(r.getNTargets())))
    except Exception:
        pass
    return " ".join(parts)


# A table's cells beyond these many are counted, not listed.
CELLS_LISTED = 4


def walk(acc, depth, out):
    if acc is None:
        return
    state = acc.getState()
    if depth > 0 and not state.contains(pyatspi.STATE_SHOWING):
        return
    out.append("  " * depth + describe(acc))
    count = acc.childCount
    cells = acc.getRole() == pyatspi.ROLE_TABLE and count > CELLS_LISTED + 1
    for i in range(CELLS_LISTED if cells else count):
        walk(acc.getChildAtIndex(i), depth + 1, out)
    if cells:
        out.append("  " * (depth + 1) + "... %d more cells, the last:" % (count - CELLS_LISTED))
        walk(acc.getChildAtIndex(count - 1), depth + 1, out)


def main(argv):
    wait = 15.0
    args = []
    i = 1
    while i < len(argv):
        if argv[i] == "--wait":
            wait = float(argv[i + 1])
            i += 2
        else:
            args.append(argv[i])
            i += 1
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    app = find_app(args[0], wait)
    if app is None:
        print("no application %r on the accessibility bus" % args[0], file=sys.stderr)
        return 1
    out = []
    for window in app:
        if window is None or (len(args) > 1 and window.name != args[1]):
            continue
        walk(window, 0, out)
    print("\n".join(out))
    return 0 if out else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
