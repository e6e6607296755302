#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds from seeds of real inputs. Any finding fails.
#   fuzz/run.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
# build/ (the ordinary build) provides tarnek-cli, whose files seed the icon and palette readers.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
all=(fuzz_ico fuzz_png_ico fuzz_packed_dib fuzz_jasc fuzz_ini fuzz_undo fuzz_import fuzz_cli fuzz_pe fuzz_ani fuzz_xcursor
  fuzz_picture)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
out=build-fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$out"
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DTARNEK_BUILD_TESTS=OFF -DTARNEK_BUILD_FUZZ=ON > "$out/configure.log"
cmake --build "$out" -j"$(nproc)" --target "${targets[@]}"

cli=build/src/cli/tarnek-cli
regressions=tests/data/fuzz

# Seeds: files our programs write, the inputs that once failed, and the committed samples.
seed() {
  local target="$1" dir="$out/seeds-$1"
  rm -rf "$dir" && mkdir -p "$dir"
  [ -d "$regressions/$target" ] && cp "$regressions/$target"/* "$dir/"
  case "$target" in
    fuzz_ico)
      if [ -x "$cli" ]; then
        "$cli" new "$dir/new.ico" && "$cli" new --cursor "$dir/new.cur"
        "$cli" copy "$dir/new.ico" "$dir/copy.ico"
      fi
      # Icons with PNG images, so that the PNG reader is reached from the first run.
      /usr/bin/python3 fuzz/png_seeds.py "$dir" || echo "no PNG seeds (Pillow missing)" >&2 ;;
    fuzz_png_ico)
      local icons="$out/seeds-png-icons"
      mkdir -p "$icons"
      /usr/bin/python3 fuzz/png_seeds.py "$icons" "$dir" || echo "no PNG seeds (Pillow missing)" >&2 ;;
    fuzz_jasc)
      if [ -x "$cli" ]; then
        for name in grey ega spectrum halftone0 halftone4 websafe xp; do "$cli" palette "$name" "$dir/$name.pal"; done
        "$cli" palette ega --colors 3 "$dir/three.pal"
      fi ;;
    fuzz_ini)
      # The first two bytes pick the key and the value written; the rest is the file.
      local n=0
      for f in fuzz/seeds/ini/*; do
        for prefix in '\000\001' '\003\004' '\013\002' '\034\005'; do
          { printf "$prefix"; cat "$f"; } > "$dir/$(basename "$f")-$n"; n=$((n + 1))
        done
      done ;;
    fuzz_cli)
      # One argument a line in the samples; the target takes them separated by NUL bytes.
      for f in fuzz/seeds/cli/*; do tr '\n' '\0' < "$f" > "$dir/$(basename "$f")"; done ;;
    fuzz_undo | fuzz_import | fuzz_pe | fuzz_ani | fuzz_xcursor)
      TARNEK_FUZZ_SEEDS="$dir" "$out/fuzz/$target" -runs=0 "$dir" > /dev/null 2>&1 ;;
  esac
}

max_len() {
  case "$1" in
    fuzz_ico | fuzz_png_ico | fuzz_packed_dib | fuzz_pe | fuzz_ani | fuzz_xcursor | fuzz_picture) echo 70000 ;;
    fuzz_undo) echo 12000 ;;
    fuzz_cli) echo 1024 ;;
    *) echo 8192 ;;
  esac
}

for target in "${targets[@]}"; do
  seed "$target"
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  log="$out/$target.log"
  if ! "$out/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -rss_limit_mb=2048 \
      -timeout=30 -artifact_prefix="$out/$target-" -print_final_stats=1 "$corpus" "$out/seeds-$target" \
      > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "$target found a fault; the input is in $out/" >&2
    exit 1
  fi
  grep -E 'stat::(number_of_executed_units|new_units_added)' "$log"
done
