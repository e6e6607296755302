#!/usr/bin/env bash
# Brings tarnek_en.ts up to date with the texts in src/ after captions or messages changed:
# new texts arrive unfinished (shown in the program's own words until translated), texts no
# longer used are dropped, and the translations already made are kept. Write the English of
# each new text into its <translation> element.
set -euo pipefail
cd "$(dirname "$0")/../.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -target-language en src \
  -ts data/translations/tarnek_en.ts
grep -c 'type="unfinished"' data/translations/tarnek_en.ts | sed 's/^/unfinished: /' || true
