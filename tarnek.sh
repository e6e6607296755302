#!/usr/bin/env bash
# Set-up, build and run in one step on Debian 12.
#   ./tarnek.sh run [FILE]   install what is missing, build, start the editor (optionally on FILE)
#   ./tarnek.sh test         install what is missing, build everything, run every test
set -euo pipefail
cd "$(dirname "$0")"

# The captions are Chinese: without a CJK font they show as empty boxes.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-image-formats-plugins libgl-dev fonts-dejavu-core fonts-wqy-microhei
  qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
)
# Outside tools the tests compare against, what the fuzzer and screen tests need, and the
# desktop's own checkers of the installed entry, metainfo and file associations.
TEST_PACKAGES=(icoutils imagemagick python3-pil xvfb xauth xdotool xclip clang libclang-rt-14-dev
  desktop-file-utils appstream xdg-utils)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    shift
    install_missing "${PACKAGES[@]}"
    build
    exec build/src/app/tarnek "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build -DTARNEK_BUILD_BENCH=ON
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
    fuzz/run.sh 30
    ;;
  *)
    echo "usage: $0 run [FILE] | test" >&2
    exit 2
    ;;
esac
