#!/usr/bin/env bash
# The editor's start to a mapped window beside a plain Qt window with as many menus, and the
# editor started on an icon of 999 images beside it started on a new icon, as ratios of medians
# of interleaved runs. Starts its own Xvfb when no DISPLAY is set.
#   bench/start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-21}
timer=$build/bench/start_time
for program in "$timer" "$build/bench/start_reference" "$build/src/app/tarnek"; do
  [ -x "$program" ] || { echo "not built: $program (cmake -DTARNEK_BUILD_BENCH=ON)" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  sleep 1
fi
# The editor's settings and undo folders go to a place of their own.
home=$(mktemp -d)
trap 'rm -rf "$home"; [ -n "${xvfb:-}" ] && kill $xvfb' EXIT
mkdir -m 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run TMPDIR=$home
# 999 small distinct 32-bit images, compare.sh's library icon.
python3 "$(dirname "$0")/make_icons.py" "$home" many
ours=() theirs=() many=()
for ((i = 0; i < runs; i++)); do
  ours+=("$("$timer" 1 "$build/src/app/tarnek")")
  theirs+=("$("$timer" 1 "$build/bench/start_reference")")
  many+=("$("$timer" 1 "$build/src/app/tarnek" "$home/many.ico")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
m1=$(median "${ours[@]}") m2=$(median "${theirs[@]}") m3=$(median "${many[@]}")
awk -v a="$m1" -v b="$m2" 'BEGIN {printf "editor start to mapped window vs a Qt window with as many menus: %.1f ms, %.1f ms, %.2f\n", a, b, a / b}'
awk -v a="$m3" -v b="$m1" 'BEGIN {printf "editor start on an icon of 999 images vs on a new icon: %.1f ms, %.1f ms, %.2f\n", a, b, a / b}'
