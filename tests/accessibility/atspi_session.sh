#!/bin/bash
# A desktop session with the accessibility bus, for looking at what a screen reader gets:
#   atspi_session.sh DISPLAY-NUMBER PROGRAM [ARGS...] -- COMMAND [ARGS...]
# starts Xvfb on the display with openbox, a session bus, the accessibility bus and PROGRAM with Qt's
# accessibility on, runs COMMAND (atspi_tree.py, xdotool ...) and ends them all.
set -u
if [ $# -lt 4 ]; then
  sed -n 2,5p "$0" >&2
  exit 2
fi
display=$1
shift
program=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do program+=("$1"); shift; done
shift
exec dbus-run-session -- bash -c '
  display=$1; shift
  n=$1; shift
  program=("${@:1:$n}"); shift "$n"
  Xvfb ":$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$display"
  for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # A window manager, so that the window takes the keyboard as on a desktop.
  openbox >/dev/null 2>&1 &
  wm=$!
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  sleep 1
  QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${program[@]}" >/dev/null 2>&1 &
  app=$!
  sleep 2
  "$@"
  rc=$?
  kill $app $bus $wm $xvfb 2>/dev/null
  wait 2>/dev/null
  exit $rc
' session "$display" "${#program[@]}" "${program[@]}" "$@"
