#!/usr/bin/env bash
# Holds the code to the house style: every tracked C++ file laid out as .clang-format says, and
# app/, engine/ and game/ clean under .clang-tidy.
#   scripts/check_style.sh           both checks
#   scripts/check_style.sh format    the layout only (a second or two)
#   scripts/check_style.sh tidy      clang-tidy only
# clang-tidy reads the compile database of a configured build: BUILD (default build/test, which
# scripts/test.sh configures). JOBS sets the parallel runs (default: every core).
# To fix the layout: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/test}
JOBS=${JOBS:-$(nproc)}
WHAT=${1:-all}
case "$WHAT" in all | format | tidy) ;; *) echo "usage: $0 [all|format|tidy]" >&2; exit 2 ;; esac
status=0

if [ "$WHAT" != tidy ]; then
  unformatted=$(git ls-files -z '*.cpp' '*.h' \
    | xargs -0 -P "$JOBS" -I{} sh -c 'clang-format --dry-run --Werror "$1" 2> /dev/null || echo "$1"' sh {} | sort)
  if [ -n "$unformatted" ]; then
    echo "check_style: $(echo "$unformatted" | wc -l) files are not laid out as .clang-format says:"
    echo "$unformatted" | sed 's/^/  /'
    echo "fix with: clang-format -i \$(git ls-files '*.cpp' '*.h')"
    status=1
  else
    echo "check_style: layout ok ($(git ls-files '*.cpp' '*.h' | wc -l) files)"
  fi
fi

if [ "$WHAT" != format ]; then
  if [ ! -f "$BUILD/compile_commands.json" ]; then
    echo "check_style: $BUILD/compile_commands.json is missing; configure the build first (scripts/test.sh does)" >&2
    exit 2
  fi
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  # The files the build compiles; the web build's own sources need emscripten and are left out.
  files=$(git ls-files 'app/*.cpp' 'engine/*.cpp' 'game/*.cpp' | python3 -c '
import json, os, sys
built = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
print("\n".join(f for f in sys.stdin.read().split() if os.path.realpath(f) in built))' "$BUILD/compile_commands.json")
  # One clang-tidy a file; a header's findings are reported once for each file that includes it,
  # so the summary lists each finding once.
  if ! echo "$files" | xargs -P "$JOBS" -n 1 clang-tidy -p "$BUILD" --quiet > "$log" 2>/dev/null; then
    findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (error|warning):' "$log" | sort -u)
    if [ -n "$findings" ]; then
      echo "check_style: clang-tidy found $(echo "$findings" | wc -l) problems:"
      echo "$findings"
    else
      # No finding parsed (a crash, a file clang could not compile): show everything it said.
      echo "check_style: clang-tidy failed:"
      cat "$log"
    fi
    status=1
  else
    echo "check_style: clang-tidy ok ($(echo "$files" | wc -l) files)"
  fi
fi
exit $status
