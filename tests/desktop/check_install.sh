#!/usr/bin/env bash
# check_install.sh BUILD_FOLDER OUTPUT_FOLDER
#
# Installs the build into a fresh prefix as a user's `cmake --install` would, and checks what
# lands there: the binary, the help page, the launcher entry (desktop-file-validate), the
# AppStream metadata (appstreamcli validate), the icon theme's pictures at each size, and the
# manual page. Then it starts the installed binary on an X server of its own
# (../support/real_display.sh), presses F1 and checks that the help page handed to the desktop's opener is
# the installed one, and ends the program with Ctrl+Q and Space (exit code 0). A missing tool is
# a failure, never a skip.
set -euo pipefail

# shellcheck source=../support/real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_display.sh"
real_display_name=check_install

[ "$#" -eq 2 ] || fail "usage: check_install.sh BUILD_FOLDER OUTPUT_FOLDER"
build=$1
out=$2
real_display_require cmake desktop-file-validate appstreamcli identify man

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
prefix="$out/prefix"

echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >"$out/install.log" || fail "cmake --install failed (see $out/install.log)"

for file in bin/brisvo-viewer share/brisvo-viewer/brisvoHelp.html share/applications/org.brisvo.Viewer.desktop \
  share/metainfo/org.brisvo.Viewer.metainfo.xml share/man/man1/brisvo-viewer.1; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/brisvo-viewer" ] || fail "the installed binary is not executable"

echo "== the launcher entry and the metadata"
desktop-file-validate "$prefix/share/applications/org.brisvo.Viewer.desktop" || fail "desktop-file-validate refused the entry"
grep -qx 'Categories=Graphics;Viewer;RasterGraphics;' "$prefix/share/applications/org.brisvo.Viewer.desktop" ||
  fail "the entry's categories are not Graphics;Viewer;RasterGraphics;"
grep -q '^Exec=brisvo-viewer$' "$prefix/share/applications/org.brisvo.Viewer.desktop" ||
  fail "the entry must start brisvo-viewer with no file argument"
appstreamcli validate --no-net "$prefix/share/metainfo/org.brisvo.Viewer.metainfo.xml" ||
  fail "appstreamcli refused the metadata"

echo "== the icons"
count=0
for folder in "$prefix"/share/icons/hicolor/*x*; do
  size=${folder##*/}
  icon="$folder/apps/brisvo-viewer.png"
  [ -s "$icon" ] || fail "no icon in $folder"
  [ "$(identify -format '%wx%h %[channels]' "$icon")" = "$size srgba" ] || fail "$icon is not a $size picture with alpha"
  count=$((count + 1))
done
[ "$count" -ge 6 ] || fail "only $count icon sizes are installed"
for size in 16x16 32x32 48x48 128x128 256x256; do
  [ -s "$prefix/share/icons/hicolor/$size/apps/brisvo-viewer.png" ] || fail "no $size icon"
done

echo "== the manual page"
MANWIDTH=80 man --warnings=all -l "$prefix/share/man/man1/brisvo-viewer.1" >"$out/man.txt" 2>"$out/man-warnings.txt" ||
  fail "man could not format the page"
[ ! -s "$out/man-warnings.txt" ] || fail "the manual page has formatting warnings: $(cat "$out/man-warnings.txt")"
grep -q 'brisvo-viewer - view and edit BMP pictures' "$out/man.txt" || fail "the manual page has no NAME line"

echo "== the installed binary starts and finds its help page"
# The desktop's opener is replaced by one that records what the program hands it: a browser
# is no part of this check.
mkdir -p "$out/opener"
cat >"$out/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$out/opened.txt"
OPENER
chmod +x "$out/opener/xdg-open"

real_display_start check_install 1280x800x24
cd "$out"
PATH="$out/opener:$PATH" real_display_launch "$prefix/bin/brisvo-viewer"
frame=$(wait_for_window '^Brisvo Viewer - ')
wait_for_focus "$frame"
x key F1
started=$SECONDS
until [ -s "$out/opened.txt" ]; do
  deadline_passed "$started" && fail "F1 handed nothing to the desktop's opener"
  sleep "$REAL_DISPLAY_POLL"
done
opened=$(head -n 1 "$out/opened.txt")
[ "$opened" = "$prefix/share/brisvo-viewer/brisvoHelp.html" ] || fail "F1 opened $opened, not the installed help page"

x key ctrl+q
wait_for_focus_away "$frame"
app_running || fail "the viewer ended before the Credits were closed"
x key space
wait_for_app_exit
[ "$app_status" -eq 0 ] || fail "the installed viewer ended with exit code $app_status"
echo "check_install: installed, validated, started, found its help page, ended with 0"
