#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks it as a desktop would: the files are
# where launchers look, the entry and the AppStream data validate, the icon has every size, the
# installed tools run, the manual pages render without warnings, the completion scripts offer
# every command and option tarnek-cli --help names, and in a throw-away XDG home tarnek.desktop can become the program that
# opens .ico and .cur files.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "check_install: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli xdg-mime man zsh; do
  command -v "$tool" >/dev/null || fail "$tool is missing (desktop-file-utils, appstream, xdg-utils, man-db, zsh)"
done

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tarnek bin/tarnek-cli bin/tarnek-cli-qt share/applications/tarnek.desktop \
         share/metainfo/org.tarnek.tarnek.metainfo.xml share/tarnek/tarnek.ico \
         share/man/man1/tarnek.1 share/man/man1/tarnek-cli.1 share/bash-completion/completions/tarnek-cli \
         share/bash-completion/completions/tarnek share/zsh/site-functions/_tarnek-cli; do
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

# The manual pages render without a warning, and name every command and option.
cli="$prefix/bin/tarnek-cli"
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF > 1 { print $1 }')
[ "$(wc -w <<<"$commands")" -ge 11 ] || fail "tarnek-cli --help lists too few commands: $commands"
for page in tarnek tarnek-cli; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
done
manual=$(MANWIDTH=80 man -E UTF-8 -l "$prefix/share/man/man1/tarnek-cli.1" 2>/dev/null | col -b)
editor=$(MANWIDTH=80 man -E UTF-8 -l "$prefix/share/man/man1/tarnek.1" 2>/dev/null | col -b)
grep -q -- "--version" <<<"$editor" || fail "tarnek.1 does not name --version"
options_of() { "$cli" "$1" --help | awk '/^Options:/ { on = 1; next } on && /^  -/ { print $1 } on && /^$/ { exit }' | tr -d ','; }
# bash: what _tarnek_cli offers for the words given, one a line.
offered() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarnek_cli; printf "%s\n" "${COMPREPLY[@]}"' \
    bash "$prefix/share/bash-completion/completions/tarnek-cli" "$@"
}
first=$(offered tarnek-cli "")
for c in $commands; do
  grep -q "^ *tarnek-cli $c " <<<"$manual" || fail "the manual has no section for $c"
  grep -qx "$c" <<<"$first" || fail "bash completion does not offer the command $c"
  options=$(offered tarnek-cli "$c" --)
  for o in $(options_of "$c"); do
    grep -q -- "$o" <<<"$manual" || fail "the manual does not name $c's $o"
    grep -qx -- "$o" <<<"$options" || fail "bash completion does not offer $c's $o"
  done
done
[ "$(offered tarnek-cli copy --png "" | sort | tr '\n' ' ')" = "all keep none " ] || fail "bash completion of --png"
[ "$(offered tarnek-cli copy --png = a)" = all ] || fail "bash completion of --png=a"
offered tarnek-cli copy --output-dir "$prefix/sh" | grep -qx "$prefix/share" || fail "bash completion of a folder"
# zsh: the script parses, and compinit finds it for both programs through its #compdef line.
zsh -n "$prefix/share/zsh/site-functions/_tarnek-cli" || fail "_tarnek-cli does not parse"
found=$(zsh -fc 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -d "$2"; print ${_comps[tarnek-cli]} ${_comps[tarnek]}' \
  zsh "$prefix/share/zsh/site-functions" "$work/zcompdump")
[ "$found" = "_tarnek-cli _tarnek-cli" ] || fail "zsh's compinit does not take _tarnek-cli for tarnek-cli and tarnek: $found"
zlisted() { timeout 20 zsh -f "$(dirname "$0")/zsh_complete.zsh" "$prefix/share/zsh/site-functions" "$1"; }
listed=$(zlisted "tarnek-cli ")
for c in $commands; do grep -qw -- "$c" <<<"$listed" || fail "zsh completion does not offer the command $c: $listed"; done
listed=$(zlisted "tarnek-cli import --")
for o in $(options_of import); do grep -q -- "$o " <<<"$listed" || fail "zsh completion does not offer import's $o: $listed"; done
grep -q "keep *none" <<<"$(zlisted "tarnek-cli copy --png ")" || fail "zsh completion of --png"

# The editor answers --help and --version without a display.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tarnek" --version | grep -q '^tarnek ' ||
  fail "tarnek --version"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/tarnek" --help | grep -q -- '--version' ||
  fail "tarnek --help"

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
