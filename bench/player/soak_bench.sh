#!/usr/bin/env bash
# Plays the sample for a warm-up of two minutes and four versions at least, and ten minutes more, and prints the
# memory goals of a long session.
#   bench_soak [TEXT]    only if TEXT is part of a goal's text
set -euo pipefail
goals="Soak: MB of resident set gained in 10 minutes after a warm-up; Soak: live objects of any count gained"
[[ $# == 0 || $goals == *"$1"* ]] || exit 0
exec python3 "@PROJECT_SOURCE_DIR@/scripts/soak.py" "@PROJECT_BINARY_DIR@" --warm-up 120 --warm-up-updates 4 --seconds 720 --goals
