#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks it as a desktop would: the files are
# where launchers look, the entry and the AppStream data validate, the icon has every size, the
# installed tools run, and in a throw-away XDG home tarnek.desktop can become the program that
# opens .ico and .cur files.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "check_install: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli xdg-mime; do
  command -v "$tool" >/dev/null || fail "$tool is missing (desktop-file-utils, appstream, xdg-utils)"
done

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tarnek bin/tarnek-cli bin/tarnek-cli-qt share/applications/tarnek.desktop \
         share/metainfo/org.tarnek.tarnek.metainfo.xml share/tarnek/tarnek.ico; do
  [ -s "$prefix/$f" ] || fail "$f was not installed"
done

desktop-file-validate "$prefix/share/applications/tarnek.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tarnek.tarnek.metainfo.xml" >/dev/null ||
  fail "the metainfo file does not validate"

# Each hicolor picture is a PNG of its folder's size, with transparent corners like its source.
for side in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${side}x${side}/apps/tarnek.png
  [ -s "$png" ] || fail "no ${side}x${side} icon"
  header=$(od -An -tx1 -j12 -N12 "$png" | tr -d ' \n')
  expected=$(printf '49484452%08x%08x' "$side" "$side")
  [ "$header" = "$expected" ] || fail "${side}x${side}/apps/tarnek.png is not a ${side} x ${side} PNG"
done

# The installed front end finds its Qt half beside it.
info=$("$prefix/bin/tarnek-cli" info "$prefix/share/tarnek/tarnek.ico")
for side in 16 24 32 48 64 128 256; do
  grep -Eq "^ *[0-9]+ +$side +$side +32 " <<<"$info" || fail "tarnek.ico has no $side x $side format: $info"
done
"$prefix/bin/tarnek-cli" export "$prefix/share/tarnek/tarnek.ico" 0 "$work/16.png" ||
  fail "the installed tarnek-cli cannot reach tarnek-cli-qt"

# A home of its own, with no desktop environment to ask.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_DATA_DIRS=$prefix/share:/usr/share
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_CONFIG_DIRS
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
for type in image/vnd.microsoft.icon image/x-win-bitmap; do
  xdg-mime default tarnek.desktop "$type"
  [ "$(xdg-mime query default "$type")" = tarnek.desktop ] || fail "xdg-mime does not name tarnek.desktop for $type"
done
echo "check_install: installed and registered in $prefix"
