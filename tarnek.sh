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
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev libxcursor-dev
)
# Outside tools the tests compare against, what the fuzzer and screen tests need, and the
# desktop's own checkers of the installed entry, metainfo and file associations, and man and
# zsh for the installed manual pages and completion; the accessibility bus and its Python
# client, to read the editor as a screen reader does, with the session bus, a window manager and
# xdpyinfo that tests/accessibility/atspi_session.sh starts it in.
TEST_PACKAGES=(icoutils imagemagick python3-pil python3-gi gir1.2-gdkpixbuf-2.0 xvfb xauth xdotool xclip clang
  libclang-rt-14-dev desktop-file-utils appstream xdg-utils man-db groff-base zsh x11-apps
  at-spi2-core python3-pyatspi dbus-daemon openbox x11-utils)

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

# ccache, where installed, spares rebuilding what did not change.
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
  cmake --build build -j"$(nproc)"
}

# The core, the command line and their tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan; any finding ends its test with a failure.
# TARNEK_SANITIZE_WIDGETS=1 adds the widget tests (their library is built a second time).
sanitized_tests() {
  local labels=core targets=(tests_core)
  if [ "${TARNEK_SANITIZE_WIDGETS:-0}" = 1 ]; then
    labels='core|widgets'
    targets+=(tests_widgets)
  fi
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNEK_SANITIZE=ON "${launcher[@]}"
  cmake --build build-asan -j"$(nproc)" --target "${targets[@]}"
  (cd build-asan &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/../.ci/lsan.supp":print_suppressions=0 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -L "^($labels)\$")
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
    sanitized_tests
    fuzz/run.sh 30
    ;;
  *)
    echo "usage: $0 run [FILE] | test" >&2
    exit 2
    ;;
esac
