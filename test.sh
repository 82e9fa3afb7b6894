#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh [release|debug|asan|tsan] [arguments for ctest]
# KQ_FAULTS=full gives the fault tests their full length: 200 kills of the player in an update (label e2e),
# 1,000 drops of the game connection (label net).
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ $# -gt 0 && $1 != -* ]]; then
  preset=$1
  shift
fi

scripts/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
