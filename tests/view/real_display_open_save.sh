#!/usr/bin/env bash
# real_display_open_save.sh VIEWER_BINARY OUTPUT_FOLDER
#
# The built viewer on a real X server (an Xvfb of its own, see ../support/real_display.sh), driven with
# xdotool as a user would: Ctrl+O and a typed path open a picture made here with
# ImageMagick; the title must name it and the screen must show it pixel for pixel; Ctrl+S
# and a typed path save it, and the saved file must hold the same pixels; a file that is
# no BMP must bring up the warning, which Enter closes, and the viewer must go on; Ctrl+Q
# and Space (closing the Credits) must end it with exit code 0. Screenshots stay in
# OUTPUT_FOLDER. A missing tool is a failure, never a skip.
set -euo pipefail

# shellcheck source=../support/real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_display.sh"

real_display_name=real_display_open_save
[ "$#" -eq 2 ] || fail "usage: real_display_open_save.sh VIEWER_BINARY OUTPUT_FOLDER"
viewer=$1
out=$2

real_display_require convert od
[ -x "$viewer" ] || fail "$viewer is not an executable"
real_display_start real_display_open_save 1280x800x24

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# ---- The files ----

# 64 x 48, 24 bits, colours changing along both axes so that a shifted picture cannot pass.
picture="$out/picture.bmp"
convert \( -size 48x64 gradient:white-black -rotate -90 \) \( -size 64x48 gradient:red-blue \) \
  -compose multiply -composite -type TrueColor BMP3:"$picture" || fail "convert could not make the test picture"
saved="$out/saved copy.bmp"
bad="$out/not-a-picture.bmp"
echo "This is a text file, not a picture." >"$bad"

# pixels FILE: one "x,y #RRGGBB" line per pixel.
pixels() {
  convert "$1" -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }'
}
pixels "$picture" >"$out/picture.txt"
[ "$(wc -l <"$out/picture.txt")" -eq $((64 * 48)) ] || fail "the test picture is not 64 x 48"
first_colour=$(awk 'NR == 1 { print $2 }' "$out/picture.txt")

# ---- Driving the viewer ----

# choose_file CAPTION PATH: types PATH into the file dialog captioned CAPTION and confirms.
choose_file() {
  local dialog
  dialog=$(wait_for_window "^$1\$")
  wait_for_focus "$dialog"
  x type --delay 20 "$2"
  x key Return
  wait_until_gone "^$1\$"
}

# shows_picture NAME: the screen holds the picture somewhere, pixel for pixel; prints where.
shows_picture() {
  local shot="$out/$1.ppm" candidates x0 y0
  screenshot "$shot"
  # Every place that has the picture's top-left colour is tried.
  candidates=$(convert "$shot" txt:- | awk -v c="$first_colour" '$3 == c { sub(":", "", $1); print $1 }' | head -n 50)
  for place in $candidates; do
    x0=${place%,*}
    y0=${place#*,}
    if convert "$shot" -crop "64x48+$x0+$y0" +repage -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }' |
      cmp -s - "$out/picture.txt"; then
      echo "$x0,$y0"
      return 0
    fi
  done
  return 1
}

echo "== start"
x mousemove --sync 1275 795
real_display_launch "$viewer"
frame=$(wait_for_window '^Brisvo Viewer - ')
wait_for_title "$frame" "Brisvo Viewer - - See Through My Eyes !"
wait_for_focus "$frame"

echo "== open $picture"
x key ctrl+o
choose_file Open "$picture"
wait_for_title "$frame" "Brisvo Viewer - picture.bmp"
started=$SECONDS
until where=$(shows_picture opened); do
  deadline_passed "$started" && fail "the picture is not on the screen (see $out/opened.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done
echo "the picture is shown at $where"
# The view lies below the toolbar: the picture's corner is at the frame's left edge, lower down.
[ "${where%,*}" -eq "$(xdotool getwindowgeometry --shell "$frame" | awk -F= '$1 == "X" { print $2 }')" ] ||
  fail "the picture is not at the view's left edge"

echo "== save as $saved"
x key ctrl+s
choose_file "Save As" "$saved"
# The file is written while the dialog closes: its pixels are compared until they are
# whole or the wait runs out.
started=$SECONDS
until [ -s "$saved" ] && pixels "$saved" >"$out/saved.txt" 2>/dev/null && cmp -s "$out/saved.txt" "$out/picture.txt"; do
  deadline_passed "$started" && fail "the saved file's pixels differ from the picture's (or nothing was saved)"
  sleep "$REAL_DISPLAY_POLL"
done
[ "$(od -A n -t u1 -j 28 -N 1 "$saved" | tr -d ' ')" -eq 24 ] || fail "the saved file is not a 24-bit BMP"
wait_for_title "$frame" "Brisvo Viewer - picture.bmp"

echo "== open a file that is no picture"
wait_for_focus "$frame"
x key ctrl+o
choose_file Open "$bad"
box=$(wait_for_window '^Brisvo Viewer$')
wait_for_focus "$box"
screenshot "$out/warning.ppm"
x key Return
wait_until_gone '^Brisvo Viewer$'
echo "the warning (window $box) came and Enter closed it"
wait_for_title "$frame" "Brisvo Viewer -  - Enjoy !"
if shows_picture after-failure >/dev/null; then fail "the picture is still shown after the failed load"; fi

echo "== the viewer goes on: open the picture again"
wait_for_focus "$frame"
x key ctrl+o
choose_file Open "$picture"
wait_for_title "$frame" "Brisvo Viewer - picture.bmp"
started=$SECONDS
until shows_picture reopened >/dev/null; do
  deadline_passed "$started" && fail "the picture is not shown again (see $out/reopened.ppm)"
  sleep "$REAL_DISPLAY_POLL"
done

echo "== exit"
wait_for_focus "$frame"
x key ctrl+q
# The Credits take the focus from the frame; the viewer must still run until Space.
wait_for_focus_away "$frame"
x key space
wait_for_app_exit
[ "$app_status" -eq 0 ] || fail "the viewer ended with exit code $app_status"
echo "real_display_open_save: opened, shown, saved, warned and ended with 0"
