# peer_bench BUILD_FOLDER: one user's whole job on the 8000 x 6000 24-bit picture (144 MB),
# side by side: this program (brisvo-job: open, Rotate Left or Negative, save, each run in a
# fresh process), GraphicsMagick doing the same from the command line, and the floor, a
# plain read of the file and a plain write + fsync of the same bytes (dd). This program's job
# is timed from the command to the saved file on disk, as its user meets it (the viewer stays
# open after a save); its whole process, quitting included, is printed beside. GraphicsMagick
# and the floor are timed as whole processes, their files fsynced. The input is in the page
# cache for all of them. The jobs take turns, round after round. Prints every time, the best,
# the median and the first of each, and the ratios of the best and of the medians; then the
# least a Negative job can take on this machine's memory (memory_bound below).
# BRISVO_PEER_RUNS sets the rounds (5 unless given).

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

  # time_job NAME COMMAND...: runs it once in a fresh process, out.bmp removed first, and
  # records its time in milliseconds: the first, the best and every one. The time runs to the
  # saved file when the command says when that was ("saved at NANOSECONDS" on its output, the
  # wall clock), else to the end of the process; the whole process is recorded too.
  declare -gA first_ms best_ms all_ms whole_ms last_note
  time_job() {
    local name="$1" start end saved ms
    shift
    rm -f "$out"
    start=${EPOCHREALTIME/./}  # microseconds, read without starting a process
    "$@" >"$work/stdout" 2>"$work/stderr" || { echo "peer_bench: $name failed: $(cat "$work/stderr")" >&2; return 1; }
    end=${EPOCHREALTIME/./}
    [ -s "$out" ] || { echo "peer_bench: $name wrote nothing" >&2; return 1; }
    ms=$(((end - start) / 1000))
    whole_ms[$name]="${whole_ms[$name]:-} $ms"
    saved=$(sed -n 's/^saved at \([0-9][0-9]*\)$/\1/p' "$work/stdout")
    if [ -n "$saved" ]; then
      ms=$(((saved / 1000 - start) / 1000))
      [ "$ms" -ge 0 ] || { echo "peer_bench: $name says it saved before it started" >&2; return 1; }
    fi
    [ -z "${first_ms[$name]:-}" ] && first_ms[$name]=$ms
    if [ -z "${best_ms[$name]:-}" ] || [ "$ms" -lt "${best_ms[$name]}" ]; then best_ms[$name]=$ms; fi
    all_ms[$name]="${all_ms[$name]:-} $ms"
    last_note[$name]=$(cat "$work/stderr")
  }
  median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)) }'; }

  # The jobs take turns, round after round: the host's speed drifts over a run, and each
  # round sees every job under the same conditions.
  echo "Whole jobs on an 8000 x 6000 24-bit BMP (144 MB), $runs rounds, each job in a fresh process:" >&2
  local round name
  local names=(floor brisvo-rotate gm-rotate brisvo-negative gm-negative)
  for ((round = 0; round < runs; round++)); do
    cat "$in" >/dev/null  # back in the page cache if the host took it
    time_job floor dd if="$in" of="$out" bs=4M conv=fsync status=none || return 1
    time_job brisvo-rotate "$job" "$in" "$out" left || return 1
    time_job gm-rotate sh -c "gm convert '$in' -rotate 270 '$out' && sync -d '$out'" || return 1
    time_job brisvo-negative "$job" "$in" "$out" negative || return 1
    time_job gm-negative sh -c "gm convert '$in' -negate '$out' && sync -d '$out'" || return 1
  done
  declare -A median_ms whole_median_ms
  for name in "${names[@]}"; do
    median_ms[$name]=$(median "${all_ms[$name]}")
    whole_median_ms[$name]=$(median "${whole_ms[$name]}")
    echo "  $name: ms${all_ms[$name]}${last_note[$name]:+ (last: ${last_note[$name]})}" >&2
  done
  for name in brisvo-rotate brisvo-negative; do
    echo "  $name, whole process: ms${whole_ms[$name]}" >&2
  done

  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
  printf '\n%-18s %9s %9s %9s %9s %16s %16s\n' job "best ms" "median" "first ms" "whole" "gm / this" "this / floor"
  printf '%-18s %9s %9s %9s %9s %16s %16s\n' "" "" "" "" "median" "best (median)" "best (median)"
  local peer
  for name in brisvo-rotate brisvo-negative; do
    peer="gm-${name#brisvo-}"
    printf '%-18s %9s %9s %9s %9s %16s %16s\n' "$name" "${best_ms[$name]}" "${median_ms[$name]}" "${first_ms[$name]}" \
      "${whole_median_ms[$name]}" \
      "$(ratio "${best_ms[$peer]}" "${best_ms[$name]}")x ($(ratio "${median_ms[$peer]}" "${median_ms[$name]}")x)" \
      "$(ratio "${best_ms[$name]}" "${best_ms[floor]}")x ($(ratio "${median_ms[$name]}" "${median_ms[floor]}")x)"
    printf '%-18s %9s %9s %9s %9s %16s %16s\n' "$peer" "${best_ms[$peer]}" "${median_ms[$peer]}" "${first_ms[$peer]}" \
      "${whole_median_ms[$peer]}" "" \
      "$(ratio "${best_ms[$peer]}" "${best_ms[floor]}")x ($(ratio "${median_ms[$peer]}" "${median_ms[floor]}")x)"
  done
  printf '%-18s %9s %9s %9s %9s\n' floor "${best_ms[floor]}" "${median_ms[floor]}" "${first_ms[floor]}" "${whole_median_ms[floor]}"
  echo "This program's jobs run to the saved file on disk; 'whole' is the whole process, quitting included."
  # Each round's own ratio: the two jobs of a round ran seconds apart, under the same state of
  # the host, which drifts over a run.
  round_ratios() { paste -d ' ' <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) | awk '{ printf " %.2f", $1 / $2 }'; }
  local job_name
  for job_name in rotate negative; do
    local per_round
    per_round=$(round_ratios "${all_ms[gm-$job_name]}" "${all_ms[brisvo-$job_name]}")
    echo "gm / this round by round ($job_name):$per_round; median $(tr ' ' '\n' <<<"$per_round" | grep . | sort -n |
      awk '{ v[NR] = $1 } END { printf "%.2fx", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')"
  done
  echo "Its ratios with the whole process: gm / this $(ratio "${median_ms[gm-rotate]}" "${whole_median_ms[brisvo-rotate]}")x (rotate), $(ratio "${median_ms[gm-negative]}" "${whole_median_ms[brisvo-negative]}")x (negative), medians."
  echo "Targets: gm / this at least 3x; this / floor at most 1.5x."
  memory_bound "$build" "${best_ms[floor]}"
}

# memory_bound BUILD_FOLDER FLOOR_BEST_MS: the least a Negative job can take on this machine,
# from plain memory costs measured in a fresh process, each at its best: the floor's read and
# write, one fresh copy of the picture filled (the working copy), one copy copied into another
# (the base copy), and both copies inverted. Each of these ends before the next begins, as the
# job's steps do, and each already runs on every core. The job does more than that: the file's
# own block, the packing for the save, the process and its frame.
memory_bound() {
  local costs fill copy invert
  costs=$("$1/bench/brisvo-memory-costs") || { echo "peer_bench: brisvo-memory-costs failed" >&2; return 1; }
  cost_of() { sed -n "s/^$1 first=\([0-9.]*\) best=\([0-9.]*\) median=\([0-9.]*\)$/\\$2/p" <<<"$costs"; }
  fill=$(cost_of fresh_fill 2)
  copy=$(cost_of copy 2)
  invert=$(cost_of invert 2)
  [ -n "$fill" ] && [ -n "$copy" ] && [ -n "$invert" ] ||
    { echo "peer_bench: brisvo-memory-costs said: $costs" >&2; return 1; }
  echo "This machine's memory, plainly, on every core, for 192 MB (one copy of the picture), best of 5 in a fresh" \
    "process: a fresh block filled ${fill} ms (the first $(cost_of fresh_fill 1) ms), one copy copied into another" \
    "${copy} ms, one copy inverted ${invert} ms."
  awk -v floor="$2" -v fill="$fill" -v copy="$copy" -v invert="$invert" 'BEGIN {
    least = floor + fill + copy + 2 * invert
    printf "So a Negative job takes at least the best floor + a fresh copy filled + a copy + both copies inverted = %.0f ms, %.2fx the floor,\n", least, least / floor
    print "before the file'"'"'s own block, the packing for the save, the process and its frame."
  }'
}
