#!/bin/sh
# CPU and wall time of each frame in the window, under Xvfb with SDL's renderer: level 9 (a 9 x 9
# board), two swaps, then the developer key "W" turns every move left into a striped piece that
# fires, one long cascade with specials. Prints the median and 99th percentile.
#
#   scripts/frame_time.sh [BUILD_DIR [STATS_FILE]]    # default build-release, frame_time.txt
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" 2>/dev/null && pwd || echo "${1:-$root/build-release}")
stats=${2:-$PWD/frame_time.txt}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "frame_time.sh: xvfb-run not found; install it with: sudo apt-get install xvfb" >&2
    exit 2
fi
if [ ! -x "$build/orchardia" ]; then
    echo "frame_time.sh: $build/orchardia not found; build it first:" >&2
    echo "  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build orchardia" >&2
    exit 2
fi
save=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$save" "$shots"' EXIT
script=$root/scripts/frame_time.script
# The script's screenshots land in the working directory: keep them out of the caller's.
cd "$shots"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/orchardia" --window 450x800 --level 9 --seed 1 --dev --save "$save" \
    --script "$script" --frame-stats "$stats" | grep '^frames '
