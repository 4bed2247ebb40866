# real_display_driver.sh: what the viewer's real-display tests share, on top of the harness's
# driver (../support/real_display.sh), sourced by each. The sourcing script sets `test_name`
# first, then calls `viewer_display_start` with its screen size.
# shellcheck source=../support/real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_display.sh"

# viewer_display_start SCREEN TOOLS...: the tools must be there; an X server of our own.
viewer_display_start() {
  local screen=$1
  shift
  real_display_require "$@"
  real_display_start "$test_name" "$screen"
}

# pixels FILE: one "x,y #RRGGBB" line per pixel.
pixels() {
  convert "$1" -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }'
}

# choose_file CAPTION PATH: types PATH into the file dialog captioned CAPTION and confirms.
choose_file() {
  local dialog
  dialog=$(wait_for_window "^$1\$")
  wait_for_focus "$dialog"
  x type --delay 20 "$2"
  x key Return
  wait_until_gone "^$1\$"
}

# start_viewer BINARY: starts it, the pointer parked in a corner; prints nothing.
start_viewer() {
  x mousemove --sync 1275 795
  real_display_launch "$1"
}

# wait_for_saved FILE: waits until FILE holds a whole 24-bit BMP (its header's size is the file's).
wait_for_saved() {
  local started=$SECONDS size recorded
  while :; do
    if [ -s "$1" ]; then
      size=$(stat -c %s "$1")
      recorded=$(od -A n -t u4 -j 2 -N 4 "$1" | tr -d ' ')
      [ "$size" = "$recorded" ] && [ "$(od -A n -t u1 -j 28 -N 1 "$1" | tr -d ' ')" = 24 ] && return 0
    fi
    deadline_passed "$started" && fail "no whole 24-bit BMP was saved to $1"
    sleep "$REAL_DISPLAY_POLL"
  done
}

# end_viewer FRAME: Ctrl+Q, then Space on the Credits; the viewer must end with 0.
end_viewer() {
  wait_for_focus "$1"
  x key ctrl+q
  wait_for_focus_away "$1"
  app_running || fail "the viewer ended before the Credits were closed"
  x key space
  wait_for_app_exit
  [ "$app_status" -eq 0 ] || fail "the viewer ended with exit code $app_status"
}

# viewer_test_begin ARGS... -- TOOLS...: the scripts' common start. Takes VIEWER_BINARY and
# OUTPUT_FOLDER from the arguments into `viewer` and `out` (the folder made anew, as an
# absolute path), then starts the X server with the tools after `--` required.
#   viewer_test_begin "$@" -- convert od
viewer_test_begin() {
  local args=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    args+=("$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  [ "${#args[@]}" -eq 2 ] || fail "usage: $test_name.sh VIEWER_BINARY OUTPUT_FOLDER"
  viewer=${args[0]}
  out=${args[1]}
  [ -x "$viewer" ] || fail "$viewer is not an executable"
  viewer_display_start 1280x800x24 convert "$@"
  rm -rf "$out"
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
}

# make_gradient_picture PATH WIDTH HEIGHT: a 24-bit BMP whose colours change along both axes
# (white to black across, red to blue down), so that a shifted, turned or cut picture
# cannot pass for it.
make_gradient_picture() {
  convert \( -size "${3}x$2" gradient:white-black -rotate -90 \) \( -size "$2x$3" gradient:red-blue \) \
    -compose multiply -composite -type TrueColor BMP3:"$1" || fail "convert could not make the test picture $1"
}

# find_picture SCREENSHOT PIXELS WIDTH HEIGHT: where the screenshot holds the WIDTH x HEIGHT
# picture whose `pixels` listing is PIXELS, pixel for pixel, as "x,y"; fails (returns 1)
# when nowhere. Every place with the picture's top-left colour is tried.
find_picture() {
  local shot=$1 listing=$2 width=$3 height=$4 first candidates place x0 y0
  first=$(awk 'NR == 1 { print $2 }' "$listing")
  candidates=$(convert "$shot" txt:- | awk -v c="$first" '$3 == c { sub(":", "", $1); print $1 }' | head -n 50)
  for place in $candidates; do
    x0=${place%,*}
    y0=${place#*,}
    if convert "$shot" -crop "${width}x$height+$x0+$y0" +repage -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }' |
      cmp -s - "$listing"; then
      echo "$x0,$y0"
      return 0
    fi
  done
  return 1
}

# open_in_new_viewer PICTURE: starts the viewer, opens PICTURE with Ctrl+O and waits until the
# frame (its id in `frame`) is named for it.
open_in_new_viewer() {
  start_viewer "$viewer"
  frame=$(wait_for_window '^Brisvo Viewer - ')
  wait_for_title "$frame" "Brisvo Viewer - - See Through My Eyes !"
  wait_for_focus "$frame"
  x key ctrl+o
  choose_file Open "$1"
  wait_for_title "$frame" "Brisvo Viewer - ${1##*/}"
}
