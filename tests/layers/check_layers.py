#!/usr/bin/env python3
"""The libraries' levels, checked on every test run: no include runs from a lower level up to a
higher one, and what the static tarnek-cli and the fuzzers link stays free of Qt.

usage: check_layers.py SRC_DIR   (exit 0 when every include keeps to the rules)
"""
import os
import re
import sys

# Level of each folder under src/ (src/README.md explains them). A file may include files of its
# own level or below. import/ mixes levels, so its widget-free builder is named on its own.
LEVELS = {
    "image": 0,       # tarnek_base (its Qt-using files are level 1, see QT_IMAGE_FILES)
    "engine": 1,      # tarnek_core
    "effects": 1,
    "effects/mEffects": 0,       # the table and the filters are in tarnek_base
    "effects/mARGBFilter": 0,
    "effects/Turn": 0,
    "import/mImport": 1,
    "import/mFormatFrom": 1,
    "controls": 2,    # tarnek_ui
    "canvas": 3,
    "dialogs": 3,
    "import": 3,
    "mainwindow": 4,
    "app": 5,         # settings and the program
    "cli": 1,         # tarnek-cli-qt links tarnek_core only
}
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def base_sources(src):
    """The sources of tarnek_base, as the folders' CMakeLists.txt list them (image/ makes the
    library, others add to it with target_sources)."""
    files = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.isfile(path):
            continue
        for block in re.findall(r"(?:add_library|target_sources)\(tarnek_base (?:STATIC|PRIVATE)(.*?)\)", read(path), re.S):
            files += [os.path.join(src, folder, n) for n in block.split() if n.endswith(".cpp")]
    return files


def static_cli_sources(src):
    text = read(os.path.join(src, "cli", "CMakeLists.txt"))
    files = []
    for pattern in (r"add_library\(tarnek_cli_base STATIC(.*?)\)", r"add_executable\(tarnek-cli (.*?)\)"):
        block = re.search(pattern, text, re.S).group(1)
        files += [os.path.join(src, "cli", n) for n in block.split() if n.endswith(".cpp")]
    return files


def resolve(src, including, name):
    """The file a quoted include names: beside the includer first, then from src/."""
    for candidate in (os.path.join(os.path.dirname(including), name), os.path.join(src, name)):
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def level_of(src, path):
    rel = os.path.relpath(path, src).replace(os.sep, "/")
    stem = os.path.splitext(rel)[0]
    if stem in LEVELS:
        return LEVELS[stem]
    if rel.startswith("image/") and uses_qt_directly(path):
        return 1
    return LEVELS.get(rel.split("/")[0])


def uses_qt_directly(path):
    return any(kind == "<" and name.startswith("Q") for kind, name in INCLUDE.findall(read(path)))


def check_qt_free(src, roots, what, problems):
    """Every file the roots reach through quoted includes must include no Qt header."""
    seen, todo = set(), [os.path.normpath(r) for r in roots]
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for kind, name in INCLUDE.findall(read(path)):
            if kind == "<" and name.startswith("Q"):
                problems.append(f"{os.path.relpath(path, src)}: includes <{name}>, but {what} links no Qt")
            elif kind == '"':
                target = resolve(src, path, name)
                if target:
                    todo.append(target)


def main():
    src = os.path.abspath(sys.argv[1])
    problems = []
    for folder, _, names in os.walk(src):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            own = level_of(src, path)
            if own is None:
                problems.append(f"{os.path.relpath(path, src)}: its folder has no level in check_layers.py")
                continue
            for kind, included in INCLUDE.findall(read(path)):
                if kind != '"':
                    continue
                target = resolve(src, path, included)
                if target is None:
                    continue  # generated files (ui_*.h, moc) and headers outside src/
                theirs = level_of(src, target)
                if theirs is not None and theirs > own:
                    problems.append(f"{os.path.relpath(path, src)} (level {own}) includes "
                                    f"{os.path.relpath(target, src)} (level {theirs})")
    check_qt_free(src, base_sources(src), "tarnek_base", problems)
    check_qt_free(src, static_cli_sources(src), "the static tarnek-cli", problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
