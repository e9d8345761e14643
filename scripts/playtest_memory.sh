#!/usr/bin/env bash
# Peak resident size of a playtest as its runs grow (docs/performance.md): one level played
# 100, 1,000 and 5,000 times in one process, then the whole level set 5 and 50 times. A
# playtest keeps a tally per level, never its runs, so the peak should stay within 1 MB.
#
#   scripts/playtest_memory.sh [BUILD_DIR [RUNS...]]   # default build-release, 100 1000 5000
#   scripts/playtest_memory.sh build/test 100 10000     # the budget's own range (~2 minutes)
#
# Exits 1 when the peak of the most runs exceeds the peak of the fewest by more than 1 MB.
# Installs time with apt-get when it is missing (through sudo when not root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-release}" 2>/dev/null && pwd || echo "${1:-$root/build-release}")
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100 1000 5000)
level=${PLAYTEST_LEVEL:-109}

if [ ! -x /usr/bin/time ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq time
fi
if [ ! -x "$build/orchardia-lab" ]; then
    echo "playtest_memory.sh: $build/orchardia-lab not found; build it first:" >&2
    echo "  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build orchardia-lab" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident KB of one playtest; its arguments follow.
peak() {
    /usr/bin/time -f '%M %e' -o "$work/rss" "$build/orchardia-lab" playtest --bot random --seed 1 --jobs 1 "$@" \
        >"$work/out" 2>/dev/null
    read -r kb seconds <"$work/rss"
    printf '  %-28s peak %8.2f MB  (%s s)\n' "$*" "$(echo "$kb" | awk '{ print $1 / 1024 }')" "$seconds" >&2
    echo "$kb"
}

echo "level $level, random bot, seed 1, one job" >&2
first=
last=
for n in "${counts[@]}"; do
    kb=$(peak --levels "$level" --runs "$n")
    first=${first:-$kb}
    last=$kb
done
echo "levels 1-200" >&2
few=$(peak --levels 1-200 --runs 5)
many=$(peak --levels 1-200 --runs 50)
awk -v a="$first" -v b="$last" -v c="$few" -v d="$many" -v lvl="$level" -v lo="${counts[0]}" -v hi="${counts[${#counts[@]}-1]}" 'BEGIN {
    printf "growth: level %d runs from %d to %d %+.2f MB; levels 1-200 from 5 to 50 runs %+.2f MB\n",
        lvl, lo, hi, (b - a) / 1024, (d - c) / 1024
    exit (b - a > 1024) ? 1 : 0
}'
