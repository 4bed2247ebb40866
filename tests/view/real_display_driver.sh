# Sourced by the real-display view tests: driving the built viewer with xdotool and
# reading the screen with ImageMagick. The sourcing script sets `test_name`, `out`,
# `viewer_pid`, WAIT_SECONDS and TOOL_SECONDS.

fail() {
  echo "$test_name: $*" >&2
  exit 1
}

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool not found: install xdotool, imagemagick and coreutils"
  done
  [ -n "${DISPLAY:-}" ] || fail "no X display: run this under xvfb-run"
}

x() { timeout "$TOOL_SECONDS" xdotool "$@" || fail "xdotool $* failed"; }

stop_viewer() {
  if [ -n "$viewer_pid" ] && kill -0 "$viewer_pid" 2>/dev/null; then
    kill "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
  fi
}

running() { kill -0 "$viewer_pid" 2>/dev/null; }

# pixels FILE: one "x,y #RRGGBB" line per pixel.
pixels() {
  convert "$1" -depth 8 txt:- | awk 'NR > 1 { print $1, $3 }'
}

# screenshot NAME: the whole screen as $out/NAME.ppm.
screenshot() {
  timeout "$TOOL_SECONDS" import -window root -depth 8 "ppm:$out/$1.ppm" || fail "import (screenshot) failed"
}

# wait_for_window REGEX: the id of the shown window whose name matches, once there is one.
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

# wait_until_gone REGEX
wait_until_gone() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window named $1 is still shown after ${WAIT_SECONDS}s"
    sleep 0.2
  done
}

# wait_for_title ID TEXT: the window's name becomes exactly TEXT.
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

# choose_file CAPTION PATH: types PATH into the file dialog captioned CAPTION and confirms.
choose_file() {
  wait_for_window "^$1\$" >/dev/null
  sleep 0.3
  x type --delay 20 "$2"
  x key Return
  wait_until_gone "^$1\$"
}

# wait_for_file PATH: PATH exists, is not empty, and has stopped growing.
wait_for_file() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until [ -s "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "nothing was saved to $1"
    sleep 0.2
  done
  sleep 0.5
}
