#!/usr/bin/env bash
# Whole-process cost of `tarnek-cli info` beside `icotool -l` on a seven-size 32-bit icon
# (16 to 256 pixels). Needs hyperfine, icoutils and ImageMagick.
#   bench/cli_vs_icotool.sh [build/src/cli/tarnek-cli]
set -euo pipefail
cli="${1:-build/src/cli/tarnek-cli}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for s in 16 24 32 48 64 128 256; do
  convert -size "${s}x${s}" plasma:fractal -alpha set -channel A -evaluate set 80% +channel "$work/p$s.png"
  pngs+=("$work/p$s.png")
done
icotool -c -b 32 -o "$work/seven.ico" "${pngs[@]}"
"$cli" info "$work/seven.ico"
hyperfine -N --warmup 20 --runs 300 "icotool -l $work/seven.ico" "$cli info $work/seven.ico"
