#!/usr/bin/env bash
# real_display_zoom_scroll.sh VIEWER_BINARY OUTPUT_FOLDER
#
# Zoom, stretch and scrolling on a real X server of its own (../support/real_display.sh),
# driven with xdotool: a 1600 x 1200 picture, larger than the 1280 x 800 screen, whose every
# pixel tells its own coordinates (red = x mod 256, green = y mod 256,
# blue = 0x80 + 16 * (x div 256) + y div 256). Keypad + and -, Alt+A, Alt+S, the wheel (also
# with Shift), the vertical thumb dragged, its arrow and page area clicked: after each, two
# blocks of the view (its top-left corner and the bottom-right corner of what it shows) must
# hold exactly the picture's pixels at the expected offset and scale. A shrunk picture's
# pixels are the AND of the source block each one covers, as StretchBlt's default mode makes
# them. A missing tool is a failure, never a skip.
set -euo pipefail

test_name=real_display_zoom_scroll
# shellcheck source=real_display_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_display_driver.sh"

viewer_test_begin "$@" -- awk

readonly WIDTH=1600 HEIGHT=1200
readonly BLOCK_W=200 BLOCK_H=96  # each compared block
readonly NOTCH=40                # pixels one wheel notch scrolls
readonly BAR=16                  # a scroll bar's thickness, and its arrows' length

# Red and green: gradients of 256 tiled; blue: a 7 x 5 table of the 256-pixel tiles, scaled up.
picture="$out/big.bmp"
convert \
  \( -size 1x256 gradient:black-white -rotate -90 -write mpr:across +delete \) \
  \( -size 1x256 gradient:black-white -write mpr:down +delete \) \
  \( -size ${WIDTH}x${HEIGHT} tile:mpr:across \) \
  \( -size ${WIDTH}x${HEIGHT} tile:mpr:down \) \
  \( -size 7x5 xc:black -fx '(128 + 16 * i + j) / 255' -sample 1792x1280 -crop ${WIDTH}x${HEIGHT}+0+0 +repage \) \
  -set colorspace sRGB -combine -depth 8 -type TrueColor BMP3:"$picture" ||
  fail "convert could not make the test picture"
[ "$(convert "$picture" -format '%w %h %[pixel:p{300,520}]' info:)" = "1600 1200 srgb(44,8,146)" ] ||
  fail "the test picture does not encode its coordinates"

# Where the view's client area starts on the screen, and its extent while both bars show.
view_x=-1 view_y=-1 client_w=0 client_h=0

# check_blocks SHOT PX PY SW SH: the view shows the picture scaled to SW x SH from (PX, PY)?
# Prints the number of wrong pixels in the two blocks.
check_blocks() {
  local shot=$1 px=$2 py=$3 sw=$4 sh=$5
  local visible_w=$((sw - px < client_w ? sw - px : client_w)) visible_h=$((sh - py < client_h ? sh - py : client_h))
  local bx=$((visible_w - BLOCK_W)) by=$((visible_h - BLOCK_H))
  {
    convert "$shot" -crop "${BLOCK_W}x${BLOCK_H}+${view_x}+${view_y}" +repage -depth 8 txt:- |
      awk 'NR > 1 { print 0, 0, $1, $3 }'
    convert "$shot" -crop "${BLOCK_W}x${BLOCK_H}+$((view_x + bx))+$((view_y + by))" +repage -depth 8 txt:- |
      awk -v bx="$bx" -v by="$by" 'NR > 1 { print bx, by, $1, $3 }'
  } | awk -v px="$px" -v py="$py" -v sw="$sw" -v sh="$sh" -v w="$WIDTH" -v h="$HEIGHT" '
    function band(a, b,   r, bit) {
      r = 0; bit = 1
      while (a > 0 && b > 0) { if (a % 2 == 1 && b % 2 == 1) r += bit; a = int(a / 2); b = int(b / 2); bit *= 2 }
      return r
    }
    # The source indexes of destination index d: first(d) .. max(first(d), first(d + 1) - 1),
    # combined with AND: the low byte and the tile number of each, as "low tile".
    function axis(d, dn, sn,   f, l, k, low, tile) {
      f = int(d * sn / dn); l = int((d + 1) * sn / dn) - 1; if (l < f) l = f
      low = f % 256; tile = int(f / 256)
      for (k = f + 1; k <= l; k++) { low = band(low, k % 256); tile = band(tile, int(k / 256)) }
      return low " " tile
    }
    function hex(v) { return sprintf("%02X", v) }
    {
      split($3, at, /[,:]/)
      dx = $1 + at[1] + px; dy = $2 + at[2] + py
      if (!(dx in across)) across[dx] = axis(dx, sw, w)
      if (!(dy in down)) down[dy] = axis(dy, sh, h)
      split(across[dx], a, " "); split(down[dy], b, " ")
      want = "#" hex(a[1]) hex(b[1]) hex(128 + 16 * a[2] + b[2])
      if ($4 != want) { wrong++; if (wrong == 1) first = "shown " $4 " for " want " at view pixel " ($1 + at[1]) "," ($2 + at[2]) }
    }
    END { print wrong + 0, first }'
}

# expect_view WHAT PX PY [SW SH]: waits until the view shows the picture (scaled to SW x SH,
# its own size unless given) from (PX, PY).
expect_view() {
  local what=$1 px=$2 py=$3 sw=${4:-$WIDTH} sh=${5:-$HEIGHT} started=$SECONDS result
  while :; do
    screenshot "$out/$what.ppm"
    result=$(check_blocks "$out/$what.ppm" "$px" "$py" "$sw" "$sh")
    [ "${result%% *}" = 0 ] && break
    deadline_passed "$started" && fail "$what: ${result%% *} pixels wrong, first ${result#* } (see $out/$what.ppm)"
    sleep "$REAL_DISPLAY_POLL"
  done
  rm -f "$out/$what.ppm"
  echo "$what: the picture ${sw}x${sh} from $px,$py is shown"
}

# shown_top WHAT: the picture row shown at the view's top, read from its corner pixel.
shown_top() {
  screenshot "$out/$1.ppm"
  convert "$out/$1.ppm" -crop "1x1+${view_x}+${view_y}" +repage -depth 8 txt:- |
    awk 'NR == 2 { c = $2; gsub(/[()]/, "", c); split(c, rgb, ","); print ((rgb[3] - 128) % 16) * 256 + rgb[2] }'
}

echo "== start and open $picture"
open_in_new_viewer "$picture"

# The picture's corner (#000080) within the frame's top-left 64 x 128, found once. (The awk
# programs read to the end: a reader that stops early fails convert's write under pipefail.)
read -r frame_x frame_y _ _ < <(window_geometry "$frame")
started=$SECONDS
while :; do
  screenshot "$out/opened.ppm"
  where=$(convert "$out/opened.ppm" -crop "64x128+$frame_x+$frame_y" +repage -depth 8 txt:- |
    awk '!found && $3 == "#000080" { sub(":", "", $1); print $1; found = 1 }')
  [ -n "$where" ] && break
  deadline_passed "$started" && fail "the picture's corner is not on the screen (see $out/opened.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done
view_x=$((frame_x + ${where%,*}))
view_y=$((frame_y + ${where#*,}))
# The client extent: how far the picture's own colours run along its first row and column.
client_w=$(convert "$out/opened.ppm" -crop "1280x1+$view_x+$view_y" +repage -depth 8 txt:- |
  awk 'NR > 1 && !off { split($1, at, /[,:]/); if ($3 != sprintf("#%02X00%02X", at[1] % 256, 128 + 16 * int(at[1] / 256))) off = 1; else n++ }
    END { print n + 0 }')
client_h=$(convert "$out/opened.ppm" -crop "1x800+$view_x+$view_y" +repage -depth 8 txt:- |
  awk 'NR > 1 && !off { split($1, at, /[,:]/); if ($3 != sprintf("#00%02X%02X", at[2] % 256, 128 + int(at[2] / 256))) off = 1; else n++ }
    END { print n + 0 }')
echo "the view's client area is ${client_w}x${client_h} at $view_x,$view_y"
[ "$client_w" -gt $((2 * BLOCK_W)) ] && [ "$client_h" -gt $((4 * BLOCK_H)) ] ||
  fail "the view's client area is too small to test (see $out/opened.ppm)"
[ "$client_w" -lt "$WIDTH" ] && [ "$client_h" -lt "$HEIGHT" ] || fail "the picture is not larger than the view"
expect_view opened 0 0

echo "== keypad + and -"
x key KP_Add
expect_view zoom-more 0 0 $((WIDTH + 50)) $((HEIGHT + 50))
x key KP_Subtract
expect_view zoom-less 0 0
x key KP_Subtract
expect_view zoom-less-again 0 0 $((WIDTH - 50)) $((HEIGHT - 50))

echo "== Alt+A, Alt+S"
x key alt+a
expect_view actual-size 0 0
x key alt+s
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
expect_view stretch 0 0 $((screen_w - 15)) $((screen_h - 135))
x key alt+a
expect_view actual-again 0 0

echo "== the wheel"
x mousemove --sync $((view_x + client_w / 2)) $((view_y + client_h / 2))
x click 5
expect_view wheel-down 0 "$NOTCH"
x click --repeat 2 5
expect_view wheel-down-3 0 $((3 * NOTCH))
x click 4
expect_view wheel-up 0 $((2 * NOTCH))
x keydown shift
x click 5
x keyup shift
expect_view shift-wheel "$NOTCH" $((2 * NOTCH))
x keydown shift
x click 4
x keyup shift
expect_view shift-wheel-back 0 $((2 * NOTCH))

echo "== the vertical bar"
bar_x=$((view_x + client_w + BAR / 2))
track=$((client_h - 2 * BAR))
range_end=$((HEIGHT - client_h + 1)) # the last position: rows beyond the picture show background
# Press inside the thumb (it is as long as track * client_h / (HEIGHT + 1)), drag it 100 down.
thumb_y=$((view_y + BAR + track * 2 * NOTCH / (HEIGHT + 1) + 40))
x mousemove --sync "$bar_x" "$thumb_y"
x mousedown 1
x mousemove --sync "$bar_x" $((thumb_y + 50))
x mousemove --sync "$bar_x" $((thumb_y + 100))
x mouseup 1
started=$SECONDS
until top=$(shown_top dragged) && [ "$top" -gt $((2 * NOTCH + 50)) ]; do
  deadline_passed "$started" && fail "dragging the thumb down did not scroll (top $top, see $out/dragged.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done
expect_view dragged 0 "$top"
x mousemove --sync "$bar_x" $((view_y + BAR / 2))
x click 1
expect_view up-arrow 0 $((top - 1))
# Just above the down arrow lies the page area below the thumb: one client height further.
x mousemove --sync "$bar_x" $((view_y + client_h - BAR - 4))
x click 1
page_down=$((top - 1 + client_h))
expect_view page-down 0 $((page_down < range_end ? page_down : range_end))

echo "== exit"
end_viewer "$frame"
echo "real_display_zoom_scroll: zoomed, stretched and scrolled as computed, and ended with 0"
