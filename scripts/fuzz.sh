#!/usr/bin/env bash
# Runs one fuzzer under ASan and UBSan, on a corpus of its own that starts from its cases.
#   scripts/fuzz.sh <kind> [seconds, 300 by default] [further libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=$1
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$kind"
corpus=build/fuzz/corpus/$kind
mkdir -p "$corpus" build/fuzz/findings
export ASAN_OPTIONS=intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/leaks.supp:print_suppressions=0
exec "build/fuzz/fuzz/fuzz_$kind" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="build/fuzz/findings/$kind-" "$@" "$corpus" "fuzz/cases/$kind"
