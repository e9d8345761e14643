#!/usr/bin/env bash
# Holds the code to the house style: every tracked C++ file laid out as .clang-format says, and
# app/, engine/ and game/ clean under .clang-tidy.
#   scripts/check_style.sh           both checks
#   scripts/check_style.sh format    the layout only (a second or two)
#   scripts/check_style.sh tidy      clang-tidy only
#   scripts/check_style.sh tidy --all  clang-tidy over every file, not only those changed
# clang-tidy costs about 1.5 s of a core a file, most of it parsing the standard headers, which is
# minutes on a two-core machine. The whole tree was clean at the commit named in
# scripts/tidy_baseline, so by default it runs on the files changed since then (and on those that
# include a changed header); with --all, or where that commit is not in the history (a shallow
# clone), on every file. After a clean --all run, the baseline can move to HEAD.
# clang-tidy reads the compile database of a configured build: BUILD (default build/test, which
# scripts/test.sh configures). JOBS sets the parallel runs (default: every core).
# To fix the layout: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/test}
JOBS=${JOBS:-$(nproc)}
WHAT=${1:-all}
EVERY_FILE=${2:-}
case "$WHAT" in all | format | tidy) ;; *) echo "usage: $0 [all|format|tidy] [--all]" >&2; exit 2 ;; esac
case "$EVERY_FILE" in "" | --all) ;; *) echo "usage: $0 [all|format|tidy] [--all]" >&2; exit 2 ;; esac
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
  candidates=$(git ls-files 'app/*.cpp' 'engine/*.cpp' 'game/*.cpp')
  baseline=$(cat scripts/tidy_baseline)
  if [ -z "$EVERY_FILE" ] && git cat-file -e "$baseline^{commit}" 2> /dev/null; then
    changed=$( (git diff --name-only "$baseline" -- app engine game; git ls-files --others --exclude-standard app engine game) | sort -u)
    headers=$(echo "$changed" | grep '\.h$' || true)
    includers=""
    for h in $headers; do
      includers+=$'\n'$(git grep -l -F "#include \"$h\"" -- 'app/*.cpp' 'engine/*.cpp' 'game/*.cpp' || true)
    done
    picked=$(printf '%s\n%s\n' "$changed" "$includers" | grep '\.cpp$' | sort -u || true)
    candidates=$(comm -12 <(echo "$candidates" | sort) <(echo "$picked"))
    echo "check_style: clang-tidy on the files changed since $(git rev-parse --short "$baseline") (--all for every file)"
  fi
  files=$(echo "$candidates" | python3 -c '
import json, os, sys
built = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
print("\n".join(f for f in sys.stdin.read().split() if os.path.realpath(f) in built))' "$BUILD/compile_commands.json")
  if [ -z "$files" ]; then
    echo "check_style: clang-tidy ok (no file to check)"
    exit $status
  fi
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
