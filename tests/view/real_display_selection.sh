#!/usr/bin/env bash
# real_display_selection.sh VIEWER_BINARY OUTPUT_FOLDER
#
# Selection, Copy, Paste and Cut with a real mouse on a real X server of its own
# (../support/real_display.sh), driven with xdotool: open a picture made here, Ctrl+L, drag with the
# button held, Ctrl+C, Ctrl+P, click, Ctrl+S; then Ctrl+L, a drag of a few thousand moves,
# Ctrl+X, Ctrl+S. Each saved file must hold exactly the pixels ImageMagick computes for
# it, and during the long drag the screen must show only the band of the last move.
set -euo pipefail

test_name=real_display_selection
# shellcheck source=real_display_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_display_driver.sh"

viewer_test_begin "$@" -- od stat

# ---- The picture and what each edit must make of it ----

# 200 x 150, 24 bits, colours changing along both axes so that a shifted rectangle cannot pass.
picture="$out/picture.bmp"
make_gradient_picture "$picture" 200 150
pixels "$picture" >"$out/picture.txt"
[ "$(wc -l <"$out/picture.txt")" -eq $((200 * 150)) ] || fail "the test picture is not 200 x 150"

# The 50 x 30 rectangle at (10, 10) copied to (100, 100).
convert "$picture" \( +clone -crop 50x30+10+10 +repage \) -geometry +100+100 -composite \
  -type TrueColor BMP3:"$out/expected-pasted.bmp"
pixels "$out/expected-pasted.bmp" >"$out/expected-pasted.txt"
# Then the 100 x 60 rectangle at (30, 40) cut: filled with the background, black at start.
convert "$out/expected-pasted.bmp" -fill black -draw "rectangle 30,40 129,99" \
  -type TrueColor BMP3:"$out/expected-cut.bmp"
pixels "$out/expected-cut.bmp" >"$out/expected-cut.txt"

# picture_origin: where the screen shows the picture's top-left pixel, as "x,y".
picture_origin() {
  screenshot "$out/opened.ppm"
  find_picture "$out/opened.ppm" "$out/picture.txt" 200 150
}

# save_and_compare NAME: Ctrl+S to $out/NAME.bmp; its pixels must be $out/expected-NAME.txt.
save_and_compare() {
  x key ctrl+s
  choose_file "Save As" "$out/$1.bmp"
  wait_for_saved "$out/$1.bmp"
  pixels "$out/$1.bmp" >"$out/$1.txt"
  cmp -s "$out/$1.txt" "$out/expected-$1.txt" ||
    fail "the saved $1.bmp differs from what the edit must give ($(diff "$out/$1.txt" "$out/expected-$1.txt" | grep -c '^<') pixels)"
}

# ---- Driving the viewer ----

echo "== start and open $picture"
open_in_new_viewer "$picture"
started=$SECONDS
until origin=$(picture_origin); do
  deadline_passed "$started" && fail "the picture is not on the screen (see $out/opened.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done
ox=${origin%,*}
oy=${origin#*,}
echo "the picture is shown at $ox,$oy"

echo "== Ctrl+L, drag (10, 10)-(60, 40), Ctrl+C, Ctrl+P, click (100, 100), Ctrl+S"
x key ctrl+l
x mousemove --sync $((ox + 10)) $((oy + 10))
x mousedown 1
for step in 1 2 3 4 5; do
  x mousemove --sync $((ox + 10 + step * 10)) $((oy + 10 + step * 6))
done
x mouseup 1
x key ctrl+c
x key ctrl+p
x mousemove --sync $((ox + 100)) $((oy + 100))
x click 1
save_and_compare pasted

echo "== Ctrl+L, a drag of 3000 moves to (130, 100), the band, Ctrl+X, Ctrl+S"
x key ctrl+l
x mousemove --sync $((ox + 30)) $((oy + 40))
x mousedown 1
# One xdotool run, many moves: they reach the viewer faster than a band is drawn.
moves=()
for i in $(seq 0 2999); do
  moves+=(mousemove $((ox + 30 + (i * 37) % 160)) $((oy + 40 + (i * 23) % 100)))
done
moves+=(mousemove --sync $((ox + 130)) $((oy + 100)))
x "${moves[@]}"
# Only the last band is on screen: its one-pixel border is black hatch on white, and every
# other pixel of the picture is the picture's own.
only_last_band() {
  screenshot "$out/band.ppm"
  convert "$out/band.ppm" -crop "200x150+$ox+$oy" +repage -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }' \
    >"$out/band.txt"
  awk -v shown="$out/band.txt" '
    BEGIN { while ((getline line < shown) > 0) { split(line, f, /[ ,:]+/); seen[f[1] "," f[2]] = f[3] } }
    {
      split($0, f, /[ ,:]+/); x = f[1]; y = f[2]; s = seen[x "," y]
      border = x >= 30 && x <= 129 && y >= 40 && y <= 99 && (x == 30 || x == 129 || y == 40 || y == 99)
      if (border) { if (s != "#000000" && s != "#FFFFFF") bad++; if (s == "#000000") black++ }
      else if (s != f[3]) bad++
    }
    END { if (bad > 0 || black < 20) { print bad + 0 " wrong pixels, " black + 0 " black on the border"; exit 1 } }
  ' "$out/expected-pasted.txt"
}
started=$SECONDS
until only_last_band >"$out/band-check.txt"; do
  deadline_passed "$started" && fail "the screen does not show just the last band: $(cat "$out/band-check.txt") (see $out/band.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done
x mouseup 1
x key ctrl+x
save_and_compare cut

echo "== exit: the edits are not saved again"
x key ctrl+q
question=$(wait_for_window '^Save \?$')
wait_for_focus "$question"
x key n
wait_until_gone '^Save \?$'
# The Credits take the focus from both the question and the frame.
started=$SECONDS
until focus=$(focused_window) && [ -n "$focus" ] && [ "$focus" != "$frame" ] && [ "$focus" != "$question" ]; do
  app_running || fail "the viewer ended before the Credits were closed"
  deadline_passed "$started" && fail "the Credits did not take the focus"
  sleep "$REAL_DISPLAY_POLL"
done
x key space
wait_for_app_exit
[ "$app_status" -eq 0 ] || fail "the viewer ended with exit code $app_status"
echo "real_display_selection: copied, pasted, cut and saved as computed, and ended with 0"
