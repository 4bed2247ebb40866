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
