#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, checks the
# layout and clang-tidy (scripts/check_style.sh), then does the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzes, and last builds the game for the browser and plays it there
# as a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# -O2: g++ 12 reports false string-overlap warnings at -O3, which -Werror would turn into errors.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DORCHARDIA_WERROR=ON > /dev/null
cmake --build build/test -j "$JOBS"
ctest --test-dir build/test --output-on-failure -j "$JOBS"
# The layout and clang-tidy, over the compile database the Release build just wrote.
JOBS="$JOBS" BUILD=build/test scripts/check_style.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORCHARDIA_WERROR=ON -DORCHARDIA_SANITIZE=ON -DORCHARDIA_BENCH=OFF > /dev/null
cmake --build build/asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/asan --output-on-failure -j "$JOBS"
# A short fuzz pass over the readers of outside input (longer runs: scripts/fuzz.sh SECONDS).
scripts/fuzz.sh 20
# The browser build, its libraries built once from Debian's source packages (kept in
# ~/.cache/orchardia-web), played as a phone in headless Chromium.
echo "== The browser build and the phone test (scripts/web.sh test)"
scripts/web.sh test
