# peer_bench BUILD_FOLDER: one user's whole job on the 8000 x 6000 24-bit picture (144 MB),
# side by side: this program (brisvo-job: open, Rotate Left or Negative, save, each run in a
# fresh process), GraphicsMagick doing the same from the command line, and the floor, a
# plain read of the file and a plain write + fsync of the same bytes (dd). Every job is
# timed as a whole process, from its start to its end, the saved file fsynced; the input is
# in the page cache for all of them. Prints the best and the first run of each, and ratios.
# BRISVO_PEER_RUNS sets the runs per job (5 unless given).

peer_bench() {
  local build="$1" runs="${BRISVO_PEER_RUNS:-5}"
  local job="$build/bench/brisvo-job"
  [ -x "$job" ] || { echo "peer_bench: $job is not built" >&2; return 1; }
  command -v gm >/dev/null || { echo "peer_bench: gm not found: install graphicsmagick" >&2; return 1; }
  local work
  work=$(mktemp -d /tmp/brisvo-peer-XXXXXX)
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" RETURN
  local in="$work/in.bmp" out="$work/out.bmp"
  gm convert -size 6000x8000 gradient:red-blue -rotate 90 -type TrueColor "BMP3:$in" ||
    { echo "peer_bench: could not make the picture" >&2; return 1; }
  cat "$in" >/dev/null  # in the page cache for every job alike

  # time_job NAME COMMAND...: runs it $runs times, each in a fresh process, out.bmp removed
  # first; records the first and the best wall time in milliseconds.
  declare -gA first_ms best_ms
  time_job() {
    local name="$1" i start end ms
    shift
    for ((i = 0; i < runs; i++)); do
      rm -f "$out"
      start=$(date +%s%N)
      "$@" >/dev/null 2>"$work/stderr" || { echo "peer_bench: $name failed: $(cat "$work/stderr")" >&2; return 1; }
      end=$(date +%s%N)
      [ -s "$out" ] || { echo "peer_bench: $name wrote nothing" >&2; return 1; }
      ms=$(((end - start) / 1000000))
      [ "$i" -eq 0 ] && first_ms[$name]=$ms
      if [ -z "${best_ms[$name]:-}" ] || [ "$ms" -lt "${best_ms[$name]}" ]; then best_ms[$name]=$ms; fi
    done
    echo "  $name: first ${first_ms[$name]} ms, best ${best_ms[$name]} ms ($(cat "$work/stderr"))" >&2
  }

  echo "Whole jobs on an 8000 x 6000 24-bit BMP (144 MB), $runs fresh processes each:" >&2
  time_job floor dd if="$in" of="$out" bs=4M conv=fsync status=none || return 1
  time_job brisvo-rotate "$job" "$in" "$out" left || return 1
  time_job gm-rotate sh -c "gm convert '$in' -rotate 270 '$out' && sync -d '$out'" || return 1
  time_job brisvo-negative "$job" "$in" "$out" negative || return 1
  time_job gm-negative sh -c "gm convert '$in' -negate '$out' && sync -d '$out'" || return 1

  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
  printf '\n%-18s %10s %10s %14s %14s\n' job "best ms" "first ms" "gm / this" "this / floor"
  local name peer
  for name in brisvo-rotate brisvo-negative; do
    peer="gm-${name#brisvo-}"
    printf '%-18s %10s %10s %14s %14s\n' "$name" "${best_ms[$name]}" "${first_ms[$name]}" \
      "$(ratio "${best_ms[$peer]}" "${best_ms[$name]}")x" "$(ratio "${best_ms[$name]}" "${best_ms[floor]}")x"
    printf '%-18s %10s %10s %14s %14s\n' "$peer" "${best_ms[$peer]}" "${first_ms[$peer]}" "" \
      "$(ratio "${best_ms[$peer]}" "${best_ms[floor]}")x"
  done
  printf '%-18s %10s %10s\n' floor "${best_ms[floor]}" "${first_ms[floor]}"
  echo "Targets: gm / this at least 3x; this / floor at most 1.5x."
}
