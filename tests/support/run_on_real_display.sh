#!/usr/bin/env bash
# run_on_real_display.sh SCREEN PROGRAM [ARGS...]
#
# Runs PROGRAM on an Xvfb of its own (SCREEN like 1024x768x24, a display number the server
# picks itself) and ends with PROGRAM's exit code; the server stops on exit.
set -euo pipefail

# shellcheck source=real_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_display.sh"

[ "$#" -ge 2 ] || fail "usage: run_on_real_display.sh SCREEN PROGRAM [ARGS...]"
screen=$1
shift
real_display_start "$(basename "$1")" "$screen"
status=0
"$@" || status=$?
exit "$status"
