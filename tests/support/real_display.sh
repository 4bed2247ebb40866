# real_display.sh: the real-display tests' driver, sourced by their scripts.
#
#   real_display_start NAME SCREEN   starts Xvfb (SCREEN like 1024x768x24) on a display
#                                    number the server picks itself (-displayfd: no race
#                                    between tests that start at once) and exports DISPLAY
#   real_display_launch PROGRAM ARGS starts the program under test; its pid is app_pid
#   wait_for_window REGEX            prints the id of the shown window whose name matches
#   wait_until_gone REGEX            waits until no shown window's name matches
#   wait_for_title ID TEXT           waits until window ID is named exactly TEXT
#   wait_for_focus ID                waits until window ID has the keyboard focus
#   wait_for_focus_away ID           waits until another window has it
#   wait_for_app_exit                waits for the program to end; its exit code is app_status
#   screenshot FILE                  the whole screen as a binary PPM
#   x ARGS                           xdotool ARGS, bounded in time
#
# Every wait polls with a deadline (REAL_DISPLAY_WAIT seconds) instead of sleeping a fixed
# time, and fails, never skips, when it runs out: the machine running these may be slow
# and shared. On exit the program and the server are stopped and the scratch folder goes.
# A missing tool is a failure.

real_display_name=real_display
REAL_DISPLAY_WAIT=${REAL_DISPLAY_WAIT:-60}
readonly REAL_DISPLAY_POLL=0.1
app_pid=""
xvfb_pid=""
real_display_scratch=""

fail() {
  echo "$real_display_name: $*" >&2
  describe_the_scene >&2
  exit 1
}

# What a failing wait leaves to go on: the windows the server has, and where the program
# stands (its state, and its threads' stacks when gdb is there), so that a failure seen once
# on a slow machine can be understood afterwards.
describe_the_scene() {
  local id
  if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
    echo "windows on $DISPLAY:"
    for id in $(timeout 10 xdotool search --name '' 2>/dev/null | head -n 30); do
      echo "  $id \"$(timeout 5 xdotool getwindowname "$id" 2>/dev/null)\"" \
        "$(timeout 5 xwininfo -id "$id" 2>/dev/null | awk -F': *' '/Map State/ { print $2 }')"
    done
  fi
  if [ -n "$app_pid" ] && [ -r "/proc/$app_pid/status" ]; then
    echo "program $app_pid: $(awk '/^State/ { print $2, $3 }' "/proc/$app_pid/status"), waiting in $(cat "/proc/$app_pid/wchan" 2>/dev/null)"
    if command -v gdb >/dev/null; then
      timeout 30 gdb -p "$app_pid" -batch -ex "thread apply all bt 20" 2>/dev/null | grep -E '^(#|Thread)' | head -n 80
    fi
  fi
}

real_display_cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ -n "$real_display_scratch" ]; then rm -rf "$real_display_scratch"; fi
}

real_display_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool not found: install xvfb, xdotool, imagemagick and coreutils"
  done
}

# deadline_passed START: whether REAL_DISPLAY_WAIT seconds have gone since START.
deadline_passed() { [ "$SECONDS" -ge $(($1 + REAL_DISPLAY_WAIT)) ]; }

real_display_start() {
  real_display_name=$1
  local screen=$2 number="" started=$SECONDS fd
  real_display_require Xvfb xdotool import timeout
  trap real_display_cleanup EXIT
  real_display_scratch=$(mktemp -d "${TMPDIR:-/tmp}/brisvo-real-display.XXXXXX")
  local numberFile="$real_display_scratch/display"
  : >"$numberFile"
  exec {fd}>"$numberFile"
  # -noreset: by default the server resets when its last client leaves, and a program whose
  # connection comes in during that reset is dropped; between two xdotool calls that happens.
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp -noreset >"$real_display_scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {fd}>&-
  # The server writes its display number once it listens.
  until number=$(head -n 1 "$numberFile") && [ -n "$number" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start: $(cat "$real_display_scratch/xvfb.log")"
    deadline_passed "$started" && fail "Xvfb gave no display number after ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
  export DISPLAY=":$number"
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    deadline_passed "$started" && fail "the X server on $DISPLAY does not answer"
    sleep "$REAL_DISPLAY_POLL"
  done
  echo "$real_display_name: Xvfb on $DISPLAY ($screen)"
}

x() { timeout "$REAL_DISPLAY_WAIT" xdotool "$@" || fail "xdotool $* failed"; }

real_display_launch() {
  "$@" &
  app_pid=$!
}

app_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }

wait_for_window() {
  local started=$SECONDS id
  while :; do
    app_running || fail "the program ended while waiting for a window named $1"
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    deadline_passed "$started" && fail "no window named $1 after ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
}

wait_until_gone() {
  local started=$SECONDS
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    deadline_passed "$started" && fail "the window named $1 is still shown after ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
}

wait_for_title() {
  local started=$SECONDS name=""
  while :; do
    app_running || fail "the program ended while waiting for the title \"$2\""
    name=$(xdotool getwindowname "$1" 2>/dev/null || true)
    [ "$name" = "$2" ] && return 0
    deadline_passed "$started" && fail "the title is \"$name\", not \"$2\""
    sleep "$REAL_DISPLAY_POLL"
  done
}

# The focus as the X server has it: with no window manager, the program sets it itself.
focused_window() { xdotool getwindowfocus -f 2>/dev/null || true; }

wait_for_focus() {
  local started=$SECONDS
  until [ "$(focused_window)" = "$1" ]; do
    app_running || fail "the program ended while waiting for window $1 to take the focus"
    deadline_passed "$started" && fail "window $1 did not take the keyboard focus in ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
}

wait_for_focus_away() {
  local started=$SECONDS focus
  while :; do
    app_running || fail "the program ended while window $1 still had the focus"
    focus=$(focused_window)
    [ -n "$focus" ] && [ "$focus" != "$1" ] && return 0
    deadline_passed "$started" && fail "window $1 kept the keyboard focus for ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
}

app_status=""
wait_for_app_exit() {
  local started=$SECONDS
  while app_running; do
    deadline_passed "$started" && fail "the program did not end within ${REAL_DISPLAY_WAIT}s"
    sleep "$REAL_DISPLAY_POLL"
  done
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=""
}

screenshot() {
  timeout "$REAL_DISPLAY_WAIT" import -window root -depth 8 "ppm:$1" || fail "import (screenshot) failed"
}

# The window a desktop window manager calls active (_NET_ACTIVE_WINDOW).
wait_for_active() {
  local started=$SECONDS active=""
  while :; do
    app_running || fail "the program ended while waiting for window $1 to be active"
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ "$active" = "$1" ] && return 0
    deadline_passed "$started" && fail "window $1 is not the active one after ${REAL_DISPLAY_WAIT}s (it is $active)"
    sleep "$REAL_DISPLAY_POLL"
  done
}

# window_geometry ID: "X Y WIDTH HEIGHT" of the window's client area on the screen.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# count_colour IMAGE #RRGGBB: how many of the image's pixels have that colour.
count_colour() {
  convert "$1" -depth 8 txt:- | awk -v c="$2" '$3 == c { n++ } END { print n + 0 }'
}
