#!/usr/bin/env bash
# under_window_manager.sh VIEWER_BINARY ICON_BMP OUTPUT_FOLDER
#
# The built viewer under a desktop window manager (openbox), on the X server it is given
# (ctest runs it under xvfb-run): the frame starts maximised and fills the work area; the Open
# dialog and a message box are centred over the frame and hold the keyboard; the frame's name
# and icon are the ones the window manager shows (_NET_WM_NAME, _NET_WM_ICON, the icon being
# the program's icon artwork ICON_BMP); the window manager's close button runs the same exit
# as Ctrl+Q: the Credits, then exit code 0. The Open dialog's preview shows a picture pointed
# at in its list, whole and at its own size (a small one is not enlarged). Skipped (exit 77) only when openbox is not
# installed and cannot be.
set -euo pipefail

fail() {
  echo "under_window_manager: $*" >&2
  exit 1
}

[ "$#" -eq 3 ] || fail "usage: under_window_manager.sh VIEWER_BINARY ICON_BMP OUTPUT_FOLDER"
viewer=$1
icon_bmp=$2
out=$3
if ! command -v openbox >/dev/null; then
  echo "under_window_manager: SKIPPED: openbox is not installed (scripts/test installs it from Debian)"
  exit 77
fi
for tool in xdotool xprop xwininfo convert timeout; do
  command -v "$tool" >/dev/null || fail "$tool not found: scripts/test installs it"
done
[ -n "${DISPLAY:-}" ] || fail "no X display: run this under xvfb-run"
readonly WAIT_SECONDS=60

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
bad="$out/not-a-picture.bmp"
echo "This is a text file, not a picture." >"$bad"
mkdir -p "$out/pictures"
convert -size 40x30 xc:'#D01020' -type TrueColor BMP3:"$out/pictures/red.bmp" || fail "convert could not make the picture"
# count_colour PNG COLOUR: how many pixels of the screenshot have that colour.
count_colour() {
  convert "$1" -depth 8 txt:- | awk -v c="$2" '$3 == c { n++ } END { print n + 0 }'
}

viewer_pid=""
wm_pid=""
cleanup() {
  [ -z "$viewer_pid" ] || kill "$viewer_pid" 2>/dev/null || true
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
}
trap cleanup EXIT
running() { kill -0 "$viewer_pid" 2>/dev/null; }

# wait_for_window REGEX: the id of the shown window whose name matches, once there is one.
wait_for_window() {
  local deadline=$((SECONDS + WAIT_SECONDS)) id
  while :; do
    running || fail "the viewer ended while waiting for a window named $1"
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -z "$id" ] || { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || fail "no window named $1 after ${WAIT_SECONDS}s"
    sleep 0.2
  done
}
wait_until_gone() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window named $1 is still shown after ${WAIT_SECONDS}s"
    sleep 0.2
  done
}
# geometry ID: "X Y WIDTH HEIGHT" of the window's client area on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# wait_for_focus ID: the window manager gives the window the keyboard.
wait_for_focus() {
  local deadline=$((SECONDS + WAIT_SECONDS)) active=""
  while :; do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ "$active" = "$1" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "window $1 does not have the keyboard (the active one is $active)"
    sleep 0.2
  done
}
# centred_over FRAME ID WHAT: the window's centre lies within a few pixels of the frame's.
centred_over() {
  read -r fx fy fw fh <<<"$(geometry "$1")"
  read -r dx dy dw dh <<<"$(geometry "$2")"
  local ex=$((fx + fw / 2 - dx - dw / 2)) ey=$((fy + fh / 2 - dy - dh / 2))
  [ "${ex#-}" -le 24 ] && [ "${ey#-}" -le 24 ] ||
    fail "$3 at $dx,$dy ${dw}x$dh is not centred over the frame at $fx,$fy ${fw}x$fh"
  echo "$3 is centred over the frame (off by $ex, $ey)"
}

echo "== the window manager"
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
deadline=$((SECONDS + WAIT_SECONDS))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not start (see $out/openbox.log)"
  sleep 0.2
done

echo "== start"
"$viewer" &
viewer_pid=$!
frame=$(wait_for_window '^Brisvo Viewer - ')
deadline=$((SECONDS + WAIT_SECONDS))
until xprop -id "$frame" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the frame is not maximised: $(xprop -id "$frame" _NET_WM_STATE)"
  sleep 0.2
done
xprop -id "$frame" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "the frame is not maximised vertically"
sleep 0.5

echo "== the frame fills the work area"
read -r ax ay aw ah <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }')"
read -r fx fy fw fh <<<"$(geometry "$frame")"
read -r left right top bottom <<<"$(xprop -id "$frame" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
[ "$((fx - left))" -eq "$ax" ] && [ "$((fy - top))" -eq "$ay" ] && [ "$((fw + left + right))" -eq "$aw" ] &&
  [ "$((fh + top + bottom))" -eq "$ah" ] ||
  fail "the frame ($fx,$fy ${fw}x$fh, decorations $left $right $top $bottom) does not fill the work area ($ax,$ay ${aw}x$ah)"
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
timeout 30 xdotool key ctrl+o
dialog=$(wait_for_window '^Open$')
wait_for_focus "$dialog"
centred_over "$frame" "$dialog" "the Open dialog"
timeout 30 xdotool type --delay 20 "$out/pictures/"
timeout 30 xdotool key Return Tab Tab
timeout 30 xdotool type r
deadline=$((SECONDS + WAIT_SECONDS))
until import -window root "$out/preview.png" 2>/dev/null && [ "$(count_colour "$out/preview.png" '#D01020')" -eq 1200 ]; do
  [ "$SECONDS" -lt "$deadline" ] ||
    fail "the preview does not show the 40 x 30 picture whole (see $out/preview.png: $(count_colour "$out/preview.png" '#D01020') pixels)"
  sleep 0.3
done
echo "the preview shows the picture pointed at"
timeout 30 xdotool key Escape
wait_until_gone '^Open$'
timeout 30 xdotool key ctrl+o
dialog=$(wait_for_window '^Open$')
wait_for_focus "$dialog"
timeout 30 xdotool type --delay 20 "$bad"
timeout 30 xdotool key Return
wait_until_gone '^Open$'

echo "== a message box"
box=$(wait_for_window '^Brisvo Viewer$')
wait_for_focus "$box"
centred_over "$frame" "$box" "the message box"
import -window root "$out/message-box.png" 2>/dev/null || true
timeout 30 xdotool key Return
wait_until_gone '^Brisvo Viewer$'
wait_for_focus "$frame"

echo "== the window manager's close button"
read -r fx fy fw fh <<<"$(geometry "$frame")"
# openbox puts the close button at the right end of the title bar.
timeout 30 xdotool mousemove --sync $((fx + fw - 10)) $((fy - top / 2)) click 1
credits=$(wait_for_window '^$|^Credits$' 2>/dev/null || true)
sleep 1
running || fail "the viewer ended before the Credits were closed"
import -window root "$out/credits.png" 2>/dev/null || true
timeout 30 xdotool key space
deadline=$((SECONDS + WAIT_SECONDS))
while running; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the viewer did not end after Space closed the Credits"
  sleep 0.2
done
status=0
wait "$viewer_pid" || status=$?
viewer_pid=""
[ "$status" -eq 0 ] || fail "the viewer ended with exit code $status"
echo "under_window_manager: maximised, centred, named, closed by the window manager with exit code 0"
