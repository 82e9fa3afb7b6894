#!/usr/bin/env bash
# Builds the benchmarks, runs every program of bench/ and prints one table of the speed goals: each goal's figure,
# its limit and whether it is met, then a count.
#
#   scripts/bench.sh [--runs N] [TEXT]
#
# --runs N runs each program N times and gives the median figure and the range; a busy machine moves the figures.
# TEXT picks the goals whose text contains it. A missed goal is reported, not fatal: the exit is non-zero only when
# a program fails to run.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1
if [ "${1:-}" = --runs ]; then
  runs=${2:?"--runs needs a count"}
  shift 2
fi

scripts/install-packages.sh >&2
cmake --preset release >&2
cmake --build --preset release >&2

rows=$(mktemp)
output=$(mktemp)
trap 'rm -f "$rows" "$output"' EXIT
failed=0
for ((run = 1; run <= runs; ++run)); do
  for program in build/release/bench/bench_*; do
    echo "run $run of $runs: $(basename "$program")" >&2
    if ! "$program" "$@" >"$output"; then
      echo "FAILED: $program" >&2
      failed=$((failed + 1))
    fi
    grep -v '^| ' "$output" >&2 || true
    grep '^| ' "$output" >>"$rows" || true
  done
done

# Rows are "| goal | figure | limit | met |", in the order of the programs.
awk -F ' [|] ' -v runs="$runs" -v failed="$failed" '
  {
    goal = substr($1, 3)
    if (!(goal in count)) { order[++goals] = goal; limit[goal] = $3 }
    figures[goal, ++count[goal]] = $2 + 0
  }
  END {
    if (runs > 1) {
      print "| Goal | Median of " runs " | Range | At most | Met |"
      print "|---|---|---|---|---|"
    } else {
      print "| Goal | Figure | At most | Met |"
      print "|---|---|---|---|"
    }
    for (i = 1; i <= goals; ++i) {
      goal = order[i]
      n = count[goal]
      for (j = 1; j <= n; ++j) sorted[j] = figures[goal, j]
      for (j = 2; j <= n; ++j) {
        for (k = j; k > 1 && sorted[k - 1] > sorted[k]; --k) {
          swap = sorted[k]; sorted[k] = sorted[k - 1]; sorted[k - 1] = swap
        }
      }
      median = n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
      met = median <= limit[goal] + 0
      if (met) ++metCount
      verdict = met ? "met" : "MISSED"
      if (runs > 1) {
        printf "| %s | %.2f | %.2f-%.2f | %s | %s |\n", goal, median, sorted[1], sorted[n], limit[goal], verdict
      } else {
        printf "| %s | %.2f | %s | %s |\n", goal, median, limit[goal], verdict
      }
    }
    printf "\n%d of %d goals met, %d missed", metCount, goals, goals - metCount
    if (failed) printf "; %d program runs FAILED", failed
    print ""
  }' "$rows"
[ "$failed" = 0 ]
