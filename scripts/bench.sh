#!/usr/bin/env bash
# Builds the benchmarks and prints every speed goal with its figure. An argument picks goals by their text.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh >&2
cmake --preset release >&2
cmake --build --preset release >&2
echo "| Goal | Figure | At most | |"
echo "|---|---|---|---|"
for program in build/release/bench/bench_*; do
  "$program" "$@"
done
