#!/usr/bin/env bash
# real_display_effects.sh VIEWER_BINARY OUTPUT_FOLDER
#
# The built viewer on a real X server of its own (../support/real_display.sh), driven with xdotool:
# a picture made here is opened, then turned left (Alt+L), flipped (F), inverted (Shift+N),
# tinted red (Shift+R) and patterned with Lines from the Pattern menu, saved after each step
# with Ctrl+S; every saved file must hold exactly the pixels worked out here with ImageMagick.
# A missing tool is a failure, never a skip.
set -euo pipefail

test_name=real_display_effects
# shellcheck source=real_display_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_display_driver.sh"

viewer_test_begin "$@" -- od awk cmp stat

# 64 x 48, 24 bits, every channel changing, so that a turned or shifted picture cannot pass.
picture="$out/picture.bmp"
make_gradient_picture "$picture" 64 48

# What each step must leave, one "x,y #RRGGBB" line per pixel. The turns and the negative
# change the picture for good; the red tint and the pattern each start from the negative.
expect() { convert "$picture" "$@" -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }'; }
expect -rotate -90 >"$out/expected-1-left.txt"
expect -rotate -90 -flip >"$out/expected-2-flip.txt"
expect -rotate -90 -flip -negate >"$out/expected-3-negative.txt"
expect -rotate -90 -flip -negate -channel GB -evaluate set 0 +channel >"$out/expected-4-red.txt"

# lines_match NEGATIVE SAVED: the saved file is the negative ANDed with an orange (DC960A)
# horizontal line in one row of every eight, the others unchanged, for one choice of row.
lines_match() {
  local row
  for row in 0 1 2 3 4 5 6 7; do
    if awk -v row="$row" '
      function hex(s,   i, v) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }
      function band(a, b,   r, bit) { r = 0; bit = 1; while (a > 0 && b > 0) { if (a % 2 == 1 && b % 2 == 1) r += bit; a = int(a / 2); b = int(b / 2); bit *= 2 } return r }
      {
        split($1, at, /[,:]/)
        c = toupper(substr($2, 2))
        if (at[2] % 8 == row) c = sprintf("%02X%02X%02X", band(hex(substr(c, 1, 2)), 220), band(hex(substr(c, 3, 2)), 150), band(hex(substr(c, 5, 2)), 10))
        print $1, "#" c
      }' "$1" | cmp -s - "$2"; then
      return 0
    fi
  done
  return 1
}

# save_as NUMBER NAME: Ctrl+S into "NUMBER-NAME.bmp"; prints the saved pixels' file.
save_as() {
  local file="$out/$1-$2.bmp"
  x key ctrl+s
  choose_file "Save As" "$file"
  wait_for_saved "$file"
  pixels "$file" >"$out/saved-$1-$2.txt"
}

echo "== start and open $picture"
open_in_new_viewer "$picture"

# step NUMBER NAME KEY...: the keys, then a save compared with the expected pixels.
step() {
  local number=$1 name=$2
  shift 2
  echo "== $name: $*"
  x key "$@"
  save_as "$number" "$name"
  cmp -s "$out/saved-$number-$name.txt" "$out/expected-$number-$name.txt" ||
    fail "after $name the saved pixels differ from the expected ones (see $out/saved-$number-$name.txt)"
}

step 1 left alt+l
step 2 flip f
step 3 negative shift+n
step 4 red shift+r

echo "== Pattern, Lines from the menu"
x key alt+p
sleep 0.3
x key l
sleep 0.3
save_as 5 lines
lines_match "$out/expected-3-negative.txt" "$out/saved-5-lines.txt" ||
  fail "after Lines the saved pixels are not the negative under one orange line every eight rows"
if cmp -s "$out/saved-5-lines.txt" "$out/expected-3-negative.txt"; then fail "Lines changed nothing"; fi

echo "== exit"
end_viewer "$frame"
echo "real_display_effects: turned, flipped, inverted, tinted, patterned and saved as expected"
