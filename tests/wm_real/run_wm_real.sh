#!/usr/bin/env bash
# run_wm_real.sh HEADLESS_DEMO SDL_DEMO WM_COMPARE OUTPUT_FOLDER
#
# Runs on an X server of 1024 x 768 of its own (see ../support/real_display.sh). First the demo
# runs on the headless display: it records its steps and the screen at every check in
# OUTPUT_FOLDER (steps.txt, NAME.headless.ppm/png). Then the real build runs on the X
# server and gets the same steps from xdotool; at every check the X server's screen must
# become identical to the headless one inside the shown windows' bounds (there is no
# desktop window manager under bare Xvfb, so each window's surface is exactly at its
# bounds, as on the headless screen). The real screens are kept as NAME.real.png, and a
# failed check leaves NAME.diff.png with the differing pixels in magenta.
# Finally Alt+F4 must end the real demo with exit code 0.
set -euo pipefail

# shellcheck source=../support/real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_display.sh"

real_display_name=wm_real
[ "$#" -eq 4 ] || fail "usage: run_wm_real.sh HEADLESS_DEMO SDL_DEMO WM_COMPARE OUTPUT_FOLDER"
headless_demo=$1
sdl_demo=$2
compare=$3
out=$4

real_display_start wm_real 1024x768x24

rm -rf "$out"
mkdir -p "$out"

echo "== headless run"
"$headless_demo" "$out" || fail "the headless run failed (exit code $?)"
[ -s "$out/steps.txt" ] || fail "the headless run recorded no steps"
grep -q '^check ' "$out/steps.txt" || fail "the headless run recorded no check"

# The comparer itself: a picture equals itself, and two different ones are told apart.
first_check=$(grep -m1 '^check ' "$out/steps.txt")
second_check=$(grep '^check ' "$out/steps.txt" | sed -n 2p)
[ -n "$second_check" ] || fail "the headless run recorded fewer than two checks"
# shellcheck disable=SC2086  # a check line's words: check NAME L T R B ...
set -- $first_check
first_name=$2
shift 2
"$compare" "$out/$first_name.headless.ppm" "$out/$first_name.headless.ppm" "$@" >/dev/null ||
  fail "wm-compare does not find a picture equal to itself"
second_name=$(echo "$second_check" | cut -d' ' -f2)
if "$compare" "$out/$first_name.headless.ppm" "$out/$second_name.headless.ppm" "$@" >/dev/null; then
  fail "wm-compare finds $first_name and $second_name equal"
fi

# screen NAME: the X server's screen now, as OUTPUT_FOLDER/NAME.real.ppm.
screen() { screenshot "$out/$1.real.ppm"; }

# check NAME L T R B ...: waits until the real screen equals the headless one there.
check() {
  local name=$1
  shift
  local expected="$out/$name.headless.ppm"
  [ -s "$expected" ] || fail "$expected is missing"
  local started=$SECONDS
  local result=""
  while :; do
    if ! app_running; then
      wait_for_app_exit
      fail "$name: the real demo ended early, exit code $app_status"
    fi
    screen "$name"
    local code=0
    result=$("$compare" "$expected" "$out/$name.real.ppm" "$@") || code=$?
    if [ "$code" -eq 0 ]; then
      "$compare" --png "$out/$name.real.png" "$expected" "$out/$name.real.ppm" "$@" >/dev/null
      echo "check $name: $result"
      rm -f "$out/$name.real.ppm"
      # Let the program finish what follows its last picture (focus, capture) first.
      sleep 0.3
      return 0
    fi
    [ "$code" -eq 1 ] || fail "$name: wm-compare could not compare the pictures"
    if deadline_passed "$started"; then
      "$compare" --png "$out/$name.real.png" --diff "$out/$name.diff.png" "$expected" "$out/$name.real.ppm" "$@" || true
      fail "$name: the real screen still differs after ${REAL_DISPLAY_WAIT}s: $result (see $out/$name.diff.png)"
    fi
    sleep "$REAL_DISPLAY_POLL"
  done
}

echo "== real run"
# The pointer waits outside every window: a window mapped under it would get a move.
x mousemove --sync 1015 760
real_display_launch "$sdl_demo"
demo=$(wait_for_window '^WM Demo$')
wait_for_focus "$demo"

while read -r -u 3 kind rest; do
  # shellcheck disable=SC2086  # the rest of a line is its words
  set -- $rest
  case "$kind" in
    park) x mousemove --sync "$1" "$2" ;;
    click) x mousemove --sync "$1" "$2" click 1 ;;
    key) x key "$1" ;;
    check) check "$@" ;;
    *) fail "unknown step '$kind' in steps.txt" ;;
  esac
done 3<"$out/steps.txt"

# The last step closed the demo: it must end by itself, with exit code 0.
wait_for_app_exit
[ "$app_status" -eq 0 ] || fail "the real demo ended with exit code $app_status"
rm -f "$out"/*.headless.ppm  # the PNGs stay to look at
echo "wm_real: the real display matched the headless one at every check; the demo ended with 0"
