#!/usr/bin/env bash
# Start-up time and memory of the whole game (docs/performance.md):
#   - in the window under Xvfb: the first drawn frame of the start screen, counted from the
#     process start, and the map after Play, counted from the frame that asked for it; the
#     first run with an empty save folder renders the sounds, the later ones read them back;
#   - the same headless;
#   - the peak resident size of those runs and of `orchardia-lab scenario` on every scenario;
#   - the store's save benchmark, when the benchmarks are built.
#
#   scripts/startup_memory.sh [BUILD_DIR [RUNS]]     # default build-release, 5 runs
#
# Installs xvfb and time with apt-get when they are missing (through sudo when not root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" 2>/dev/null && pwd || echo "${1:-$root/build-release}")
runs=${2:-5}

missing=()
command -v xvfb-run >/dev/null 2>&1 || missing+=(xvfb xauth)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
if [ ! -x "$build/orchardia" ] || [ ! -x "$build/orchardia-lab" ]; then
    echo "startup_memory.sh: $build/orchardia not found; build it first:" >&2
    echo "  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Close the start-up interstitial, press Play, stay a moment on the map; the run ends with it.
script=$work/start.script
printf 'at 7.2 tap 650 80\nat 8.2 tap 360 840\nat 9.5 move 360 640\n' >"$script"

echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# One run; prints its report. $1: save folder; the launcher and the mode's flags come from
# the arrays below.
start() {
    (cd "$work" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${launch[@]}" "$build/orchardia" "${flags[@]}" \
        --seed 1 --save "$1" --script "$script" --startup-stats 2>/dev/null | grep '^startup: \|^loads: ')
}

# Medians of the first frame, the map and the peak over the reports on stdin.
summarise() {
    awk -v label="$1" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        /first frame of/ { f[++nf] = $7; fc[nf] = $16 }
        /scene "game" drawn/ { g[++ng] = $5; gc[ng] = $20 }
        /at exit/ { p[++np] = $11 }
        END {
            printf "%s: first frame %.0f ms (main thread CPU %.0f ms), map %.0f ms (CPU %.0f ms), peak resident %.1f MB; medians of %d runs\n",
                label, median(f, nf), median(fc, nf), median(g, ng), median(gc, ng), median(p, np), nf
        }'
}

for mode in window headless; do
    if [ $mode = window ]; then
        launch=(xvfb-run -a -s "-screen 0 1280x1024x24")
        flags=(--window 450x800)
    else
        launch=(env)
        flags=(--headless)
    fi
    save=$work/save-$mode
    if [ $mode = window ]; then
        echo "== window, first run (empty save folder: the sounds are rendered)"
    else
        echo "== headless, first run (empty save folder; no sound headless)"
    fi
    start "$save" | tee "$work/first-$mode.txt" | sed "s|^|  |"
    echo "== $mode, $runs later runs (same save folder; in the window the sounds come from its cache)"
    : >"$work/later-$mode.txt"
    for _ in $(seq "$runs"); do start "$save" >>"$work/later-$mode.txt"; done
    grep -v '^loads' "$work/later-$mode.txt" | grep -v 'entered\|built\|open\|ready' | sed "s|^|  |"
    grep '^loads' "$work/later-$mode.txt" | sort | uniq -c | sed "s|^|  |"
    summarise "$mode, first run" <"$work/first-$mode.txt"
    summarise "$mode, later runs" <"$work/later-$mode.txt"
done

echo "== headless scenarios (orchardia-lab scenario FILE), peak resident size"
peak=0
worst=
for scenario in "$root"/tests/scenarios/*.scn; do
    /usr/bin/time -f '%M' -o "$work/rss" "$build/orchardia-lab" scenario "$scenario" >/dev/null 2>&1 || true
    kb=$(tail -1 "$work/rss")
    if [ "$kb" -gt "$peak" ]; then peak=$kb; worst=$(basename "$scenario"); fi
done
awk -v kb="$peak" -v worst="$worst" -v n="$(ls "$root"/tests/scenarios/*.scn | wc -l)" \
    'BEGIN { printf "  largest of %d scenarios: %.1f MB (%s)\n", n, kb / 1024, worst }'

if [ -x "$build/bench/orchardia_bench" ]; then
    echo "== store save (Google Benchmark)"
    "$build/bench/orchardia_bench" --benchmark_filter=KeyValueStore --benchmark_repetitions=10 \
        --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|mean' | sed "s|^|  |"
fi
