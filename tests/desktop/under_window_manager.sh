#!/usr/bin/env bash
# under_window_manager.sh VIEWER_BINARY ICON_BMP OUTPUT_FOLDER
#
# The built viewer under a desktop window manager (openbox), on an X server of its own
# (../support/real_display.sh): the frame starts maximised and fills the work area; the Open
# dialog and a message box are centred over the frame and hold the keyboard; the frame's name
# and icon are the ones the window manager shows (_NET_WM_NAME, _NET_WM_ICON, the icon being
# the program's icon artwork ICON_BMP); the window manager's close button runs the same exit
# as Ctrl+Q: the Credits, then exit code 0. The Open dialog's preview shows a picture pointed
# at in its list, whole and at its own size (a small one is not enlarged). Skipped (exit 77) only when openbox is not
# installed and cannot be.
set -euo pipefail

# shellcheck source=../support/real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_display.sh"
real_display_name=under_window_manager

[ "$#" -eq 3 ] || fail "usage: under_window_manager.sh VIEWER_BINARY ICON_BMP OUTPUT_FOLDER"
viewer=$1
icon_bmp=$2
out=$3
if ! command -v openbox >/dev/null; then
  echo "under_window_manager: SKIPPED: openbox is not installed (scripts/test installs it from Debian)"
  exit 77
fi
real_display_require xprop xwininfo convert
real_display_start under_window_manager 1280x800x24

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
bad="$out/not-a-picture.bmp"
echo "This is a text file, not a picture." >"$bad"
mkdir -p "$out/pictures"
convert -size 40x30 xc:'#D01020' -type TrueColor BMP3:"$out/pictures/red.bmp" || fail "convert could not make the picture"

wm_pid=""
stop_window_manager() {
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  real_display_cleanup
}
trap stop_window_manager EXIT

# centred_over FRAME ID WHAT: the window's centre lies within a few pixels of the frame's.
centred_over() {
  read -r fx fy fw fh <<<"$(window_geometry "$1")"
  read -r dx dy dw dh <<<"$(window_geometry "$2")"
  local ex=$((fx + fw / 2 - dx - dw / 2)) ey=$((fy + fh / 2 - dy - dh / 2))
  [ "${ex#-}" -le 24 ] && [ "${ey#-}" -le 24 ] ||
    fail "$3 at $dx,$dy ${dw}x$dh is not centred over the frame at $fx,$fy ${fw}x$fh"
  echo "$3 is centred over the frame (off by $ex, $ey)"
}

echo "== the window manager"
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
started=$SECONDS
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  deadline_passed "$started" && fail "openbox did not start (see $out/openbox.log)"
  sleep "$REAL_DISPLAY_POLL"
done

echo "== start"
real_display_launch "$viewer"
frame=$(wait_for_window '^Brisvo Viewer - ')
started=$SECONDS
until xprop -id "$frame" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; do
  deadline_passed "$started" && fail "the frame is not maximised: $(xprop -id "$frame" _NET_WM_STATE)"
  sleep "$REAL_DISPLAY_POLL"
done
xprop -id "$frame" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "the frame is not maximised vertically"

echo "== the frame fills the work area"
read -r ax ay aw ah <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }')"
fills_work_area() {
  read -r fx fy fw fh <<<"$(window_geometry "$frame")"
  read -r left right top bottom <<<"$(xprop -id "$frame" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  [ "$((fx - left))" -eq "$ax" ] && [ "$((fy - top))" -eq "$ay" ] && [ "$((fw + left + right))" -eq "$aw" ] &&
    [ "$((fh + top + bottom))" -eq "$ah" ]
}
started=$SECONDS
until fills_work_area; do
  deadline_passed "$started" &&
    fail "the frame ($fx,$fy ${fw}x$fh, decorations $left $right $top $bottom) does not fill the work area ($ax,$ay ${aw}x$ah)"
  sleep "$REAL_DISPLAY_POLL"
done
echo "the frame fills the work area $ax,$ay ${aw}x$ah"

echo "== the name and the icon the window manager shows"
name=$(xprop -id "$frame" _NET_WM_NAME | sed 's/^[^=]*= "//; s/"$//')
[ "$name" = "Brisvo Viewer - - See Through My Eyes !" ] || fail "_NET_WM_NAME is \"$name\""
xprop -id "$frame" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' >"$out/icon-cardinals.txt"
[ "$(head -n 2 "$out/icon-cardinals.txt" | tr '\n' ' ')" = "32 32 " ] || fail "_NET_WM_ICON is not the 32 x 32 icon"
# The icon's ARGB words against the artwork: the key colour is transparent, the rest opaque.
convert "$icon_bmp" -depth 8 txt:- | awk '
  function hexvalue(h,   i, v) { v = 0; for (i = 1; i <= length(h); i++) v = v * 16 + index("0123456789ABCDEF", substr(h, i, 1)) - 1; return v }
  NR > 1 { hex = toupper(substr($3, 2, 6)); if (hex == "FF00FF") print 0; else printf "%.0f\n", 4278190080 + hexvalue(hex) }' >"$out/icon-expected.txt"
tail -n +3 "$out/icon-cardinals.txt" | cmp -s - "$out/icon-expected.txt" || fail "_NET_WM_ICON differs from the icon artwork"
echo "_NET_WM_NAME and _NET_WM_ICON are the program's"

echo "== the Open dialog and its preview"
x key ctrl+o
dialog=$(wait_for_window '^Open$')
wait_for_active "$dialog"
centred_over "$frame" "$dialog" "the Open dialog"
x type --delay 20 "$out/pictures/"
x key Return Tab Tab
x type r
started=$SECONDS
until screenshot "$out/preview.ppm" && [ "$(count_colour "$out/preview.ppm" '#D01020')" -eq 1200 ]; do
  deadline_passed "$started" &&
    fail "the preview does not show the 40 x 30 picture whole (see $out/preview.ppm: $(count_colour "$out/preview.ppm" '#D01020') pixels)"
  sleep "$REAL_DISPLAY_POLL"
done
echo "the preview shows the picture pointed at"
x key Escape
wait_until_gone '^Open$'
x key ctrl+o
dialog=$(wait_for_window '^Open$')
wait_for_active "$dialog"
x type --delay 20 "$bad"
x key Return
wait_until_gone '^Open$'

echo "== a message box"
box=$(wait_for_window '^Brisvo Viewer$')
wait_for_active "$box"
centred_over "$frame" "$box" "the message box"
screenshot "$out/message-box.ppm"
x key Return
wait_until_gone '^Brisvo Viewer$'
wait_for_active "$frame"

echo "== the window manager's close button"
read -r fx fy fw fh <<<"$(window_geometry "$frame")"
# openbox puts the close button at the right end of the title bar.
x mousemove --sync $((fx + fw - 10)) $((fy - top / 2)) click 1
wait_for_focus_away "$frame"
app_running || fail "the viewer ended before the Credits were closed"
screenshot "$out/credits.ppm"
x key space
wait_for_app_exit
[ "$app_status" -eq 0 ] || fail "the viewer ended with exit code $app_status"
echo "under_window_manager: maximised, centred, named, closed by the window manager with exit code 0"
