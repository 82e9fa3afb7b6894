#!/usr/bin/env bash
# Installs what is missing, builds, and plays the sample. Without a display it leaves a screenshot.
#   ./run.sh [options of kq-player]
# KQ_PRESET picks another build than release; sample/play.sh lists the variables for the ports.
set -euo pipefail
cd "$(dirname "$0")"

preset=${KQ_PRESET:-release}
build=$PWD/build/$preset
work=$build/sample-run

scripts/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --target kq-player kq-tool kq-services resident_api

if [[ ${DISPLAY:-}${WAYLAND_DISPLAY:-} || $# -gt 0 ]]; then
  exec sample/play.sh "$build" "$work" "$@"
fi
sample/play.sh "$build" "$work" --headless --seconds 20 --screenshot "$work/screenshot.png"
echo "There is no display, so the sample ran offscreen. Its last frame is $work/screenshot.png"
