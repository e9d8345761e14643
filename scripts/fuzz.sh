#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one.
#   scripts/fuzz.sh            short pass (20 s a target), as the test suite runs it
#   scripts/fuzz.sh 600        ten minutes a target
# Each run starts from the seed corpus in tests/fuzz/corpus/<target> and prints libFuzzer's
# execution and coverage figures. A fuzzer keeps one core busy, so JOBS targets (default: every
# core) run side by side, each for the whole time.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-20}
JOBS=${JOBS:-$(nproc)}
BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD"

fuzz() {  # TARGET: its log in $BUILD/NAME.log, and NAME.failed when it found something
  local target=$1 name
  name=$(basename "$target" _fuzz)
  mkdir -p "$BUILD/corpus-$name"
  rm -f "$BUILD/$name.failed"
  "$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD/$name-" "$BUILD/corpus-$name" "tests/fuzz/corpus/$name" 2> "$BUILD/$name.log" \
    || touch "$BUILD/$name.failed"
}

targets=("$BUILD"/*_fuzz)
echo "== fuzzing ${#targets[@]} targets for ${SECONDS_PER_TARGET}s each, $JOBS at a time"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
  name=$(basename "$target" _fuzz)
  echo "== fuzzing $name for ${SECONDS_PER_TARGET}s"
  if [ -f "$BUILD/$name.failed" ]; then
    echo "fuzz target $name failed; see $BUILD/$name.log"
    tail -40 "$BUILD/$name.log"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|cov: " "$BUILD/$name.log" | tail -3 || true
done
exit $status
