#!/usr/bin/env bash
# real_display_open_save.sh VIEWER_BINARY OUTPUT_FOLDER
#
# The built viewer on a real X server (an Xvfb of its own, see ../support/real_display.sh), driven with
# xdotool as a user would: Ctrl+O and a typed path open a picture made here with
# ImageMagick; the title must name it and the screen must show it pixel for pixel; Ctrl+S
# and a typed path save it, and the saved file must hold the same pixels; a file that is
# no BMP must bring up the warning, which Enter closes, and the viewer must go on; a slow
# slide along the toolbar shows every button's tip; Keyboard Shortcuts shows its texts
# whole; saving onto an existing file asks, and Enter answers Yes; the Open dialog's
# "Files of type" list opens below its field, past the dialog, and a click chooses
# "All Files (*.*)"; Ctrl+Q
# and Space (closing the Credits) must end it with exit code 0. Screenshots stay in
# OUTPUT_FOLDER. A missing tool is a failure, never a skip.
set -euo pipefail

test_name=real_display_open_save
# shellcheck source=real_display_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_display_driver.sh"

viewer_test_begin "$@" -- od stat md5sum xwininfo

# ---- The files ----

# 64 x 48, 24 bits, colours changing along both axes so that a shifted picture cannot pass.
picture="$out/picture.bmp"
make_gradient_picture "$picture" 64 48
saved="$out/saved copy.bmp"
bad="$out/not-a-picture.bmp"
echo "This is a text file, not a picture." >"$bad"

pixels "$picture" >"$out/picture.txt"
[ "$(wc -l <"$out/picture.txt")" -eq $((64 * 48)) ] || fail "the test picture is not 64 x 48"

# ---- Driving the viewer ----

# shows_picture NAME: the screen holds the picture somewhere, pixel for pixel; prints where.
shows_picture() {
  screenshot "$out/$1.ppm"
  find_picture "$out/$1.ppm" "$out/picture.txt" 64 48
}


# ---- Checks kept in functions, so that they can move to a shared driver ----

# count_windows REGEX: how many shown windows have a matching name.
count_windows() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# visible_names: the names of the shown windows, one a line.
visible_names() {
  local w
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$w" 2>/dev/null || true; done
}

# shows_tip TEXT: a shown window (the tooltip popup) is named exactly TEXT.
shows_tip() { visible_names | grep -Fxq -- "$1"; }

# The toolbar's entries left to right (S a separator, else the button's tooltip) and
# their widths in pixels: 8 for a separator, 27 for a button.
readonly TOOLBAR_TIPS=("S" "Open ( Ctrl+O)" "Save (Ctrl+S)" "Close" "S" "Cut (Ctrl+X)" "Copy (Ctrl+C)"
  "Paste (Ctrl + P)" "Selection (Ctrl+L)" "S" "S" "S" "S" "S" "S" "S" "Zoom More" "Zoom Less" "S"
  "Rotate Left (Alt+L)" "Flip (Ctrl+F)" "Rotate Right (Alt+R)" "S" "S" "Stretch (Alt+S)"
  "Actual Size (Alt+A)" "S" "S" "S" "Background" "Negative (Shift+N)" "S" "S" "S" "S" "S"
  "File Information (Shift+I)")

# wait_for_tip TEXT WHEN: the tip TEXT comes up.
wait_for_tip() {
  local started=$SECONDS
  until shows_tip "$1"; do
    deadline_passed "$started" && fail "$2: no tip \"$1\" (shown: $(visible_names | tr '\n' '|'))"
    sleep "$REAL_DISPLAY_POLL"
  done
}

# slide_along_toolbar FRAME_ID: rests on Open until its tip shows, then slides the
# pointer slowly (3 pixels every 20 ms) along the toolbar. At each button's centre the
# button's tip must come up; a screenshot per button is kept. A jump into the view must hide
# the tip. How soon each tip comes is the headless tests' to check, on the virtual clock:
# here the machine may be loaded.
slide_along_toolbar() {
  local frame=$1 fx fy row x=0 i tip centre next_x started
  eval "$(xdotool getwindowgeometry --shell "$frame" | grep -E '^(X|Y)=' | sed 's/^/f/')"
  fx=$fX
  fy=$fY
  row=$((fy + 20 + 2 + 13))  # below the menu bar: the toolbar's divider, then half a button
  local centres=() tips=()
  for tip in "${TOOLBAR_TIPS[@]}"; do
    if [ "$tip" = S ]; then
      x=$((x + 8))
    else
      centres+=($((fx + x + 13)))
      tips+=("$tip")
      x=$((x + 27))
    fi
  done
  x mousemove --sync "${centres[0]}" "$row"
  wait_for_tip "${tips[0]}" "after resting on Open"
  next_x=${centres[0]}
  for i in "${!tips[@]}"; do
    centre=${centres[$i]}
    # One xdotool run for the whole stretch, so that the steps keep their pace.
    local steps=()
    while [ "$next_x" -lt "$centre" ]; do
      next_x=$((next_x + 3 < centre ? next_x + 3 : centre))
      steps+=(mousemove "$next_x" "$row" sleep 0.02)
    done
    [ "${#steps[@]}" -eq 0 ] || x "${steps[@]}"
    wait_for_tip "${tips[$i]}" "sliding along the toolbar"
    # Only the strip under the toolbar is kept.
    timeout "$REAL_DISPLAY_WAIT" import -window root -crop "400x60+$((centre - 200 > 0 ? centre - 200 : 0))+$row" \
      -depth 8 "ppm:$out/tip-$i.ppm" || fail "import failed"
  done
  x mousemove --sync $((fx + 600)) $((fy + 400))
  started=$SECONDS
  while shows_tip "${tips[-1]}"; do
    deadline_passed "$started" && fail "the tip stayed up after the pointer jumped into the view"
    sleep "$REAL_DISPLAY_POLL"
  done
  echo "each of the ${#tips[@]} buttons showed its tip at once while the pointer slid along the toolbar"
}

# shortcuts_texts_whole: Shift+K opens Keyboard Shortcuts. For each label that used to
# be cut, the ink must run to where its last character ends: the right edge of the ink
# in the label's rectangle (dialog units at 6 x 13 base units; the window is the
# dialog's client area) is checked against where Liberation Sans at 10 px puts it, as
# the headless run draws it, within 2 pixels. A text cut by a character or wrapped
# onto a hidden line ends several pixels short.
shortcuts_texts_whole() {
  local dialog shot label rest x y w inked px py pw ends
  x key shift+k
  dialog=$(wait_for_window '^Keyboard Shortcuts +Brisvo Viewer$')
  wait_for_focus "$dialog"
  shot="$out/keyboard-shortcuts.png"
  timeout "$REAL_DISPLAY_WAIT" import -window "$dialog" -depth 8 "png:$shot" || fail "import (dialog) failed"
  # text:x y width (dialog units) and where the ink ends (pixels from the label's left)
  for label in "Blue ( color effect ):16 36 64 87" "Cyan ( color effect ):16 74 64 90" \
    "Magenta ( color effect):16 161 75 104" "Shift + K :97 148 28 39" "Numpad +:258 164 33 47"; do
    rest=${label##*:}
    read -r x y w inked <<<"$rest"
    px=$(((x * 12 + 4) / 8))
    py=$(((y * 26 + 8) / 16))
    pw=$(((w * 12 + 4) / 8))
    ends=$(convert "$shot" -crop "${pw}x13+$px+$py" +repage -threshold 40% -negate -trim -format '%[fx:page.x+w]' info:)
    [ "$ends" -ge $((inked - 2)) ] && [ "$ends" -le $((inked + 2)) ] ||
      fail "Keyboard Shortcuts: \"${label%%:*}\" ends at $ends, not $inked: cut short (see $shot)"
  done
  x key Return
  wait_until_gone '^Keyboard Shortcuts +Brisvo Viewer$'
  echo "Keyboard Shortcuts shows its texts whole"
}

# answer_replace_question_with_keys PATH: Save As onto PATH, which exists; the question
# box comes up over the file dialog (both are named "Save As"). Esc leaves it (a Yes/No
# box has no Cancel), Enter presses its default button, Yes, and the file is written.
answer_replace_question_with_keys() {
  local target=$1 before started dialog question
  before=$(stat -c %i "$target")
  x key ctrl+s
  dialog=$(wait_for_window '^Save As$')
  wait_for_focus "$dialog"
  x type --delay 20 "$target"
  x key Return
  started=$SECONDS
  until [ "$(count_windows '^Save As$')" -ge 2 ]; do
    deadline_passed "$started" && fail "no replace question over the Save As dialog"
    sleep "$REAL_DISPLAY_POLL"
  done
  wait_for_focus_away "$dialog"
  question=$(focused_window)
  screenshot "$out/replace-question.ppm"
  x key Escape
  # Esc is taken before the Enter that follows it: the box must still be there after both
  # were typed only if Esc did nothing, which the file's untouched inode shows below.
  [ "$(count_windows '^Save As$')" -ge 2 ] || fail "Esc answered a Yes/No question that has no Cancel"
  [ "$(focused_window)" = "$question" ] || fail "Esc moved the keyboard away from the question"
  x key Return
  wait_until_gone '^Save As$'
  started=$SECONDS
  # A save writes a new file and puts it in the target's place: a new inode once it is done.
  until [ "$(stat -c %i "$target")" != "$before" ]; do
    deadline_passed "$started" && fail "Enter on the replace question did not save $target"
    sleep "$REAL_DISPLAY_POLL"
  done
  echo "Enter answered the replace question with Yes and $target was written again"
}

# files_of_type_opens_below: in the Open dialog, a click on "Files of type" opens its list
# below the field, past the dialog's bottom edge, leaving the file name box as it was and
# the keyboard with the dialog; a click on "All Files (*.*)" chooses it, the list closes
# and the folder list shows more files. Esc then closes the dialog.
# The template's places at 6 x 13 base units: the type list's field at (60, 154) dialog
# units, 150 wide; the file name box at (60, 135), 13 high; the folder list at (7, 24),
# 266 x 104; the dialog's client area 176 high.
files_of_type_opens_below() {
  local dialog dx dy dw dh left top width bottom name_box strip folders before after shot
  x key ctrl+o
  dialog=$(wait_for_window '^Open$')
  wait_for_focus "$dialog"
  read -r dx dy dw dh <<<"$(window_geometry "$dialog")"
  left=$((dx + 60 * 6 / 4))
  top=$((dy + (154 * 26 + 8) / 16))
  width=$((150 * 6 / 4))
  bottom=$((dy + dh))
  [ "$dh" -eq $(((176 * 26 + 8) / 16)) ] || fail "the Open dialog is $dh pixels high, not 176 dialog units"
  # The right half of the file name box: the left half holds the blinking caret.
  name_box="$((width / 2))x$(((13 * 26 + 8) / 16))+$((left + width / 2))+$((dy + (135 * 26 + 8) / 16))"
  strip="$((width - 2))x12+$((left + 1))+$((bottom + 2))"  # under the dialog, where the list must reach
  folders="$(((266 * 6) / 4 - 4))x$(((104 * 26) / 16 - 4))+$((dx + 7 * 6 / 4 + 2))+$((dy + 24 * 26 / 16 + 2))"
  screenshot "$out/type-closed.ppm"
  before=$(convert "$out/type-closed.ppm" -crop "$folders" +repage -threshold 50% -negate -format '%[fx:mean*w*h]' info:)

  x mousemove --sync $((left + width / 2)) $((top + 8)) click 1
  shot="$out/type-open.ppm"
  local started=$SECONDS white
  while :; do
    screenshot "$shot"
    white=$(convert "$shot" -crop "$strip" +repage txt:- | grep -c '#FFFFFF' || true)
    [ "$white" -gt $(((width - 2) * 12 / 2)) ] && break
    deadline_passed "$started" && fail "the \"Files of type\" list does not show below the dialog (see $shot)"
    sleep "$REAL_DISPLAY_POLL"
  done
  [ "$(convert "$shot" -crop "$name_box" +repage ppm:- | md5sum)" = \
    "$(convert "$out/type-closed.ppm" -crop "$name_box" +repage ppm:- | md5sum)" ] ||
    fail "the open list covers the file name box: it opened upwards (see $shot)"
  [ "$(focused_window)" = "$dialog" ] || fail "the open list took the keyboard from the dialog"
  echo "the \"Files of type\" list opened below its field, past the dialog's bottom edge at $bottom"

  # The first row, the chosen "Bitmap Files (*.BMP)", is highlighted under the field; the
  # second, "All Files (*.*)", is the next row down.
  local first_row row_height
  read -r first_row row_height <<<"$(convert "$shot" -crop "1x120+$((left + width - 8))+$top" +repage -depth 8 txt:- |
    awk 'NR > 1 && $3 == "#000080" { split($1, p, ","); if (first == "") first = p[2] + 0; n++ } END { print first, n + 0 }')"
  [ -n "$first_row" ] && [ "$row_height" -gt 0 ] || fail "no highlighted row under the type field (see $shot)"
  x mousemove --sync $((left + width / 2)) $((top + first_row + row_height + row_height / 2)) click 1
  started=$SECONDS
  while :; do
    screenshot "$out/type-chosen.ppm"
    white=$(convert "$out/type-chosen.ppm" -crop "$strip" +repage txt:- | grep -c '#FFFFFF' || true)
    after=$(convert "$out/type-chosen.ppm" -crop "$folders" +repage -threshold 50% -negate -format '%[fx:mean*w*h]' info:)
    [ "$white" -lt 10 ] && [ "$after" != "$before" ] && awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b) }' && break
    deadline_passed "$started" &&
      fail "choosing \"All Files (*.*)\" did not close the list and list more files (see $out/type-chosen.ppm)"
    sleep "$REAL_DISPLAY_POLL"
  done
  [ "$(focused_window)" = "$dialog" ] || fail "the dialog lost the keyboard to the list"
  echo "\"All Files (*.*)\" chosen with the pointer: the list closed and the folder list shows more files"
  x key Escape
  wait_until_gone '^Open$'
}

echo "== start"
start_viewer "$viewer"
frame=$(wait_for_window '^Brisvo Viewer - ')
wait_for_title "$frame" "Brisvo Viewer - - See Through My Eyes !"
wait_for_focus "$frame"

echo "== tooltips along the toolbar"
slide_along_toolbar "$frame"

echo "== keyboard shortcuts"
shortcuts_texts_whole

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

echo "== save onto the same file: the replace question answered from the keyboard"
answer_replace_question_with_keys "$saved"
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

echo "== the Open dialog's \"Files of type\" list"
wait_for_focus "$frame"
files_of_type_opens_below

echo "== exit"
end_viewer "$frame"
echo "real_display_open_save: opened, shown, saved, warned, chose a file type and ended with 0"
