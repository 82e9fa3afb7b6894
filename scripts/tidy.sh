#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source of a configured build and fails on any finding.
#   scripts/tidy.sh [-p build/debug] [-j N] [file regex ...]
# The regexes pick files of the build's compile_commands.json, e.g. `scripts/tidy.sh src/engine/ tools/`.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/debug
jobs=$(nproc)
while getopts p:j: option; do
  case $option in
    p) build=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing: configure that build first" >&2
  exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The compile commands are g++'s, and clang would stop at the warning options that it does not know.
run-clang-tidy-14 -quiet -p "$build" -j "$jobs" -extra-arg=-Wno-unknown-warning-option "$@" 2>&1 |
  sed -E 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Leave out the command line of each file and clang-tidy's counts of what it generated and suppressed.
grep -vE '^(/usr/bin/)?clang-tidy(-14)? |^[0-9]+ (warnings?|errors?)( and [0-9]+ (warnings?|errors?))? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Error while processing' "$log" || true
if [ "$status" -ne 0 ] || grep -qE ': (warning|error): ' "$log"; then
  echo "tidy: $(grep -E ': (warning|error): ' "$log" | sort -u | wc -l) findings" >&2
  exit 1
fi
