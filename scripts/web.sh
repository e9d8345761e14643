#!/usr/bin/env bash
# The game in the browser.
#   scripts/web.sh build         builds the page into build/web/ (index.html and all it loads)
#   scripts/web.sh serve [PORT]  serves build/web/ on 127.0.0.1 (default 8080), building it first if needed
#   scripts/web.sh test [--screens DIR] [--figures FILE]
#                                builds, then plays it in headless Chromium as a phone (tests/browser)
# Each installs what is missing (apt-get, sudo when not root); the libraries are built once from
# Debian's source packages into ~/.cache/orchardia-web.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/web/env.sh
OUT=build/web

build() {
  scripts/web/setup.sh
  local prefix
  prefix=$(scripts/web/deps.sh)
  local archivers
  read -r -a archivers <<< "$(em_archivers)"
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DORCHARDIA_WERROR=ON -DORCHARDIA_BENCH=OFF -DORCHARDIA_WEB_PREFIX="$prefix" \
    -DORCHARDIA_WEB_OUT="$PWD/$OUT" ${archivers[@]+"${archivers[@]}"} > /dev/null
  cmake --build build/web-build -j "$WEB_JOBS"
  python3 scripts/web/page_size.py "$OUT"
}

case "${1:-}" in
  build) build ;;
  serve)
    [ -f "$OUT/index.html" ] || build
    exec python3 scripts/web/serve.py "$OUT" "${2:-8080}"
    ;;
  test)
    build
    shift
    # Debian's python3, which has python3-websocket.
    exec /usr/bin/python3 tests/browser/phone_test.py "$OUT" "$@"
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | test" >&2
    exit 2
    ;;
esac
