#!/usr/bin/env bash
# real_display_zoom_scroll.sh VIEWER_BINARY OUTPUT_FOLDER
#
# The built viewer on a real X server (ctest starts it under xvfb-run at 1280 x 800), driven
# with xdotool: a 1600 x 1200 picture, larger than the screen, whose every pixel tells its own
# coordinates (red = x mod 256, green = y mod 256, blue = 0x80 + 16 * (x / 256) + y / 256).
# Keypad + and -, Alt+S and Alt+A, the wheel, the vertical thumb dragged, its arrow and page
# area clicked: after each the screen must show the picture at the expected offset, checked
# pixel for pixel over a block of the view. A missing tool is a failure, never a skip.
set -euo pipefail

fail() {
  echo "real_display_zoom_scroll: $*" >&2
  exit 1
}

[ "$#" -eq 2 ] || fail "usage: real_display_zoom_scroll.sh VIEWER_BINARY OUTPUT_FOLDER"
viewer=$1
out=$2
for tool in xdotool import convert timeout awk; do
  command -v "$tool" >/dev/null || fail "$tool not found: install xdotool and imagemagick"
done
[ -n "${DISPLAY:-}" ] || fail "no X display: run this under xvfb-run"
[ -x "$viewer" ] || fail "$viewer is not an executable"

readonly WAIT_SECONDS=60
readonly TOOL_SECONDS=60
readonly WIDTH=1600 HEIGHT=1200
readonly BLOCK_W=300 BLOCK_H=200  # the part of the view compared
readonly NOTCH=40                 # pixels one wheel notch scrolls
readonly BAR=17                   # the scroll bar's width

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

picture="$out/big.bmp"
convert -size ${WIDTH}x${HEIGHT} xc:black \
  -channel R -fx '(i % 256) / 255' -channel G -fx '(j % 256) / 255' \
  -channel B -fx '(128 + 16 * floor(i / 256) + floor(j / 256)) / 255' +channel \
  -type TrueColor BMP3:"$picture" || fail "convert could not make the test picture"

x() { timeout "$TOOL_SECONDS" xdotool "$@" || fail "xdotool $* failed"; }

viewer_pid=""
stop_viewer() {
  if [ -n "$viewer_pid" ] && kill -0 "$viewer_pid" 2>/dev/null; then
    kill "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
  fi
}
trap stop_viewer EXIT
running() { kill -0 "$viewer_pid" 2>/dev/null; }

wait_for_window() {
  local deadline=$((SECONDS + WAIT_SECONDS)) id
  while :; do
    running || fail "the viewer ended while waiting for a window named $1"
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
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

wait_for_title() {
  local deadline=$((SECONDS + WAIT_SECONDS)) name=""
  while :; do
    running || fail "the viewer ended while waiting for the title \"$2\""
    name=$(xdotool getwindowname "$1" 2>/dev/null || true)
    [ "$name" = "$2" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "the title is \"$name\", not \"$2\""
    sleep 0.2
  done
}

# The view's top-left corner on the screen: where the picture's pixel (0, 0) shows.
view_x=-1
view_y=-1

shot() {
  timeout "$TOOL_SECONDS" import -window root -depth 8 "ppm:$out/$1.ppm" || fail "import (screenshot) failed"
}

# offset_mismatches NAME PX PY SCALE_W SCALE_H: how many pixels of the block at the view's
# corner do not show the picture from (PX, PY); scaled pictures (shown SCALE_W x SCALE_H)
# are taken by nearest pixel, one pixel of rounding allowed.
offset_mismatches() {
  shot "$1"
  convert "$out/$1.ppm" -crop "${BLOCK_W}x${BLOCK_H}+${view_x}+${view_y}" +repage -depth 8 txt:- |
    awk -v px="$2" -v py="$3" -v sw="$4" -v sh="$5" -v w="$WIDTH" -v h="$HEIGHT" '
      NR == 1 { next }
      {
        split($1, at, /[,:]/)
        c = $2; gsub(/[()]/, "", c); split(c, rgb, ",")
        b = rgb[3] - 128
        dx = int(b / 16) * 256 + rgb[1]; dy = (b % 16) * 256 + rgb[2]
        ex = int((at[1] + px) * w / sw); ey = int((at[2] + py) * h / sh)
        if (dx - ex > 1 || ex - dx > 1 || dy - ey > 1 || ey - dy > 1) wrong++
      }
      END { print wrong + 0 }'
}

# expect_offset WHAT PX PY [SCALE_W SCALE_H]: the screen settles on the picture from (PX, PY).
expect_offset() {
  local deadline=$((SECONDS + WAIT_SECONDS)) wrong
  while :; do
    wrong=$(offset_mismatches "$1" "$2" "$3" "${4:-$WIDTH}" "${5:-$HEIGHT}")
    [ "$wrong" -eq 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: $wrong pixels differ from the picture at $2,$3 (see $out/$1.ppm)"
    sleep 0.3
  done
  echo "$1: the picture from $2,$3 is shown"
}

# The vertical position shown, read from the pixel at the view's corner.
shown_top() {
  shot "$1"
  convert "$out/$1.ppm" -crop "1x1+${view_x}+${view_y}" +repage -depth 8 txt:- |
    awk 'NR == 2 { c = $2; gsub(/[()]/, "", c); split(c, rgb, ","); print ((rgb[3] - 128) % 16) * 256 + rgb[2] }'
}

echo "== start"
x mousemove --sync 1275 795
"$viewer" &
viewer_pid=$!
frame=$(wait_for_window '^Brisvo Viewer - ')
wait_for_title "$frame" "Brisvo Viewer - - See Through My Eyes !"
sleep 0.5

echo "== open $picture"
x key ctrl+o
wait_for_window '^Open$' >/dev/null
sleep 0.3
x type --delay 20 "$picture"
x key Return
wait_until_gone '^Open$'
wait_for_title "$frame" "Brisvo Viewer - big.bmp"
deadline=$((SECONDS + WAIT_SECONDS))
while :; do
  shot opened
  where=$(convert "$out/opened.ppm" txt:- | awk '$3 == "#000080" { sub(":", "", $1); print $1; exit }')
  [ -n "$where" ] && break
  [ "$SECONDS" -lt "$deadline" ] || fail "the picture's corner is not on the screen (see $out/opened.ppm)"
  sleep 0.3
done
view_x=${where%,*}
view_y=${where#*,}
echo "the view's corner is at $view_x,$view_y"
expect_offset opened 0 0
geometry=$(xdotool getwindowgeometry --shell "$frame")
frame_x=$(echo "$geometry" | awk -F= '$1 == "X" { print $2 }')
frame_w=$(echo "$geometry" | awk -F= '$1 == "WIDTH" { print $2 }')
bar_x=$((frame_x + frame_w - BAR / 2 - 1))
center_x=$((view_x + 400))
center_y=$((view_y + 300))

echo "== keypad + and -"
x mousemove --sync "$center_x" "$center_y"
x key KP_Add
expect_offset zoom-more 0 0 $((WIDTH + 50)) $((HEIGHT + 50))
x key KP_Subtract
expect_offset zoom-less 0 0
x key KP_Subtract
expect_offset zoom-less-again 0 0 $((WIDTH - 50)) $((HEIGHT - 50))

echo "== Alt+A, Alt+S"
x key alt+a
expect_offset actual-size 0 0
x key alt+s
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
expect_offset stretch 0 0 $((screen_w - 15)) $((screen_h - 135))
x key alt+a
expect_offset actual-again 0 0

echo "== the wheel"
x click 5
expect_offset wheel-down 0 "$NOTCH"
x click 5
x click 5
expect_offset wheel-down-3 0 $((3 * NOTCH))
x click 4
expect_offset wheel-up 0 $((2 * NOTCH))
x keydown shift
x click 5
x keyup shift
expect_offset shift-wheel "$NOTCH" $((2 * NOTCH))
x keydown shift
x click 4
x keyup shift
expect_offset shift-wheel-back 0 $((2 * NOTCH))

echo "== the vertical bar"
# The thumb sits just below the up arrow at this position: drag it 100 pixels down.
thumb_y=$((view_y + BAR + 8))
x mousemove --sync "$bar_x" "$thumb_y"
x mousedown 1
x mousemove --sync "$bar_x" $((thumb_y + 50))
x mousemove --sync "$bar_x" $((thumb_y + 100))
x mouseup 1
sleep 0.5
top=$(shown_top dragged)
[ "$top" -gt $((2 * NOTCH)) ] || fail "dragging the thumb down did not scroll (top $top)"
expect_offset dragged 0 "$top"
echo "the drag shows the picture from row $top"

# The up arrow sits at the top of the bar.
x mousemove --sync "$bar_x" $((view_y + BAR / 2))
x click 1
expect_offset up-arrow 0 $((top - 1))
# The page area below the thumb: one client height further.
before=$((top - 1))
x mousemove --sync "$bar_x" $((view_y + 500))
x click 1
sleep 0.5
after=$(shown_top page-down)
[ "$after" -gt $((before + 300)) ] || fail "a click in the page area moved from $before to $after only"
expect_offset page-down 0 "$after"

echo "== exit"
x key ctrl+q
sleep 1
running || fail "the viewer ended before the Credits were closed"
x key space
deadline=$((SECONDS + WAIT_SECONDS))
while running; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the viewer did not end after Space closed the Credits"
  sleep 0.2
done
status=0
wait "$viewer_pid" || status=$?
viewer_pid=""
[ "$status" -eq 0 ] || fail "the viewer ended with $status"
echo "real_display_zoom_scroll: passed"
