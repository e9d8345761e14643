#!/usr/bin/env bash
# Peak resident size of the game in the window while it plays a busy level (docs/performance.md):
# the run of scripts/frame_time.sh (level 9, two swaps, then the developer key "W" fires a long
# cascade of striped pieces) without its screenshots, under Xvfb, with the sounds read back from
# the cache of an earlier run. Prints each run's peak and the median, and what the resident
# memory is made of 20 s in (from /proc/PID/smaps).
#
#   scripts/level_memory.sh [BUILD_DIR [RUNS]]     # default build-release, 5 runs
#
# Installs xvfb and xauth with apt-get when they are missing (through sudo when not root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" 2>/dev/null && pwd || echo "${1:-$root/build-release}")
runs=${2:-5}

if ! command -v xvfb-run >/dev/null 2>&1; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq xvfb xauth
fi
if [ ! -x "$build/orchardia" ]; then
    echo "level_memory.sh: $build/orchardia not found; build it first:" >&2
    echo "  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build orchardia" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v screenshot "$root/scripts/frame_time.script" >"$work/level.script"
echo "at 25.0 move 360 640" >>"$work/level.script"

# One run; prints its peak in MB. $1: where to keep a breakdown of the memory 20 s in.
play() {
    (cd "$work" && env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'echo $$ >"$0"; exec "$@"' "$work/pid" \
        "$build/orchardia" --window 450x800 --level 9 --seed 1 --dev --save "$work/save" \
        --script "$work/level.script" --startup-stats >"$work/log" 2>&1) &
    local job=$!
    while [ ! -s "$work/pid" ]; do sleep 0.05; done
    sleep 20
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "anonymous" : ($6 ~ /^\[/ ? $6 : "files") }
         /^Rss:/ { kb[name] += $2 }
         END { for (n in kb) if (kb[n] > 100) printf "%s %.1f MB, ", n, kb[n] / 1024 }' \
        "/proc/$(cat "$work/pid")/smaps" >"$1" || true
    wait "$job"
    rm -f "$work/pid"
    sed -n 's/^startup: at exit.*peak resident \([0-9.]*\) MB$/\1/p' "$work/log"
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
play "$work/first-parts" >/dev/null  # renders the sounds into the save folder's cache
peaks=()
for i in $(seq "$runs"); do
    peak=$(play "$work/parts")
    peaks+=("$peak")
    echo "  run $i: peak resident $peak MB; 20 s in: $(cat "$work/parts")"
done
printf '%s\n' "${peaks[@]}" | sort -n | awk '{ p[NR] = $1 } END {
    printf "level 9 in the window: peak resident %.1f MB (median of %d runs, %.1f to %.1f)\n",
        NR % 2 ? p[(NR + 1) / 2] : (p[NR / 2] + p[NR / 2 + 1]) / 2, NR, p[1], p[NR] }'
