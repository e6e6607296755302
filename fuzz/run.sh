#!/usr/bin/env bash
# Builds the reader fuzzers with clang's libFuzzer and sanitizers, and runs each for the given
# number of seconds (default 60) from a seed corpus of files our own writer makes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out"
core=(src/image/cDIB.cpp src/image/cIcon.cpp src/image/mIconInfo.cpp src/image/mPngImage.cpp src/image/cPalette.cpp
      src/image/FileIO.cpp src/image/Resample.cpp)
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc
       $(pkg-config --cflags libpng zlib))
libs=($(pkg-config --libs libpng zlib))
targets=(fuzz_ico fuzz_png_ico fuzz_packed_dib)
for target in "${targets[@]}"; do
  clang++ "${flags[@]}" "${core[@]}" "fuzz/$target.cpp" "${libs[@]}" -o "$out/$target"
done

seeds="$out/seeds-ico"
pngs="$out/seeds-png"
mkdir -p "$seeds" "$pngs"
if [ -x build/src/cli/tarnek-cli ]; then
  build/src/cli/tarnek-cli new "$seeds/new.ico"
  build/src/cli/tarnek-cli new --cursor "$seeds/new.cur"
fi
cp tests/data/*.ico tests/data/*.cur "$seeds/" 2>/dev/null || true
# Icons with PNG images, so that the PNG reader is reached from the first run.
[ -x /usr/bin/python3 ] && /usr/bin/python3 fuzz/png_seeds.py "$seeds" "$pngs" || echo "no PNG seeds (Pillow missing)" >&2

for target in "${targets[@]}"; do
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  extra=()
  [ "$target" = fuzz_ico ] && extra=("$seeds")
  [ "$target" = fuzz_png_ico ] && extra=("$pngs")
  echo "fuzzing $target for ${seconds}s"
  log="$out/$target.log"
  if ! "$out/$target" -max_total_time="$seconds" -max_len=70000 -rss_limit_mb=2048 \
      -artifact_prefix="$out/" -print_final_stats=1 "$corpus" "${extra[@]}" > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "$target found a fault; the input is in $out/" >&2
    exit 1
  fi
  grep -E 'stat::(number_of_executed_units|new_units_added)' "$log"
done
