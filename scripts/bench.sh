#!/usr/bin/env bash
# Builds the Release tree and runs the benchmark suite (bench/*_bench.cpp), then the playtest
# speed on all cores. Extra arguments go to Google Benchmark (e.g. --benchmark_filter=Playtest).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build/release}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" orchardia_bench orchardia-lab
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
"$build/bench/orchardia_bench" "$@"
jobs="$(nproc)"
echo "playtest: 9x9 six-colour level 109, random bot, 100 runs, 1 and $jobs jobs"
"$build/orchardia-lab" playtest --levels 109 --runs 100 --bot random --jobs 1 | tail -1
"$build/orchardia-lab" playtest --levels 109 --runs 100 --bot random --jobs "$jobs" | tail -1
echo "playtest on the rules core: level 109, 10,000 runs of the random bot, 1,000 of the lookahead bot, one job"
"$build/orchardia-lab" playtest --levels 109 --runs 10000 --bot random --engine core --jobs 1 | tail -1
"$build/orchardia-lab" playtest --levels 109 --runs 1000 --bot lookahead --engine core --jobs 1 | tail -1
