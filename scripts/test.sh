#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, checks the
# layout and clang-tidy (scripts/check_style.sh), then does the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzes, and last builds the game for the browser and plays it there
# as a phone. Each stage starts with a "== " line and the time since the start.
#
# The browser's libraries (scripts/web/deps.sh, built once into ~/.cache/orchardia-web) build in
# the background from the start: most of that is configure checks run one after another, which
# leave a core free most of the time. Their log is printed when the browser stage waits for them.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
LOGS=build/ci
mkdir -p "$LOGS"
stage() { printf '\n== %s (at %d:%02d)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

stage "Setup (scripts/setup.sh, scripts/web/setup.sh)"
scripts/setup.sh
scripts/web/setup.sh

stage "The browser's libraries, in the background (scripts/web/deps.sh, log in $LOGS/web_deps.log)"
# Its own process group, so a failing stage ends it with everything it started.
setsid bash -c 'began=$SECONDS; scripts/web/deps.sh; status=$?; echo "web deps: done in $((SECONDS - began)) s" >&2
  exit $status' > "$LOGS/web_deps.prefix" 2> "$LOGS/web_deps.log" &
deps=$!
trap 'kill -- -$deps 2> /dev/null || true' EXIT

stage "Release build"
# -O2: g++ 12 reports false string-overlap warnings at -O3, which -Werror would turn into errors.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DORCHARDIA_WERROR=ON > /dev/null
cmake --build build/test -j "$JOBS"
stage "Release tests"
ctest --test-dir build/test --output-on-failure -j "$JOBS"

stage "Layout and clang-tidy (scripts/check_style.sh)"
# Over the compile database the Release build just wrote.
JOBS="$JOBS" BUILD=build/test scripts/check_style.sh

stage "AddressSanitizer and UndefinedBehaviorSanitizer build"
# Line tables are all a sanitizer's report needs for its file:line trace, and cost less to build.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DORCHARDIA_WERROR=ON \
  -DORCHARDIA_SANITIZE=ON -DORCHARDIA_BENCH=OFF > /dev/null
cmake --build build/asan -j "$JOBS"
stage "AddressSanitizer and UndefinedBehaviorSanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/asan --output-on-failure -j "$JOBS"

stage "Fuzzing (scripts/fuzz.sh 20)"
# A short pass over the readers of outside input (longer runs: scripts/fuzz.sh SECONDS).
JOBS="$JOBS" scripts/fuzz.sh 20

stage "The browser's libraries (waiting for the background build)"
deps_status=0
wait $deps || deps_status=$?
trap - EXIT
cat "$LOGS/web_deps.log"
if [ $deps_status -ne 0 ]; then
  echo "web deps: FAILED (exit status $deps_status); the log is above and in $LOGS/web_deps.log"
  exit $deps_status
fi

stage "The browser build and the phone test (scripts/web.sh test)"
# The game as a page, its libraries looked up where the background build left them, played as
# a phone in headless Chromium.
scripts/web.sh test
stage "All stages passed"
