#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one.
#   scripts/fuzz.sh            short pass (20 s a target), as the test suite runs it
#   scripts/fuzz.sh 600        ten minutes a target
# Each run starts from the seed corpus in tests/fuzz/corpus/<target> and prints libFuzzer's
# execution and coverage figures.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-20}
BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD"
status=0
for target in "$BUILD"/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus="tests/fuzz/corpus/$name"
  work="$BUILD/corpus-$name"
  mkdir -p "$work"
  echo "== fuzzing $name for ${SECONDS_PER_TARGET}s"
  if ! "$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$BUILD/$name-" "$work" "$corpus" 2> "$BUILD/$name.log"; then
    echo "fuzz target $name failed; see $BUILD/$name.log"
    tail -40 "$BUILD/$name.log"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|cov: " "$BUILD/$name.log" | tail -3 || true
done
exit $status
