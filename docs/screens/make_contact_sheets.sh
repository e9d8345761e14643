#!/usr/bin/env bash
# Every screen of a first session at four screen shapes, one contact sheet each:
# make_contact_sheets.sh BUILD_DIR [OUT_DIR]. Plays every_screen.txt headless on a fresh save
# (levels 1 and 2 cut to one move in a copy of the assets: one swap wins level 1, one loses
# level 2) and lays the shots out with contact_sheet.py (needs python3-pil).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: make_contact_sheets.sh BUILD_DIR [OUT_DIR]}" && pwd)"
out="$(mkdir -p "${2:-$here}" && cd "${2:-$here}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

. "$here/short_levels.sh"

sheet() {  # NAME WINDOW SAFE_AREA TITLE
    mkdir "$work/$1" "$work/$1-save"
    (cd "$work/$1" && "$build/orchardia" --headless --window "$2" --safe-area "$3" --data "$work/assets" \
        --script "$here/every_screen.txt" --save "$work/$1-save" > /dev/null)
    /usr/bin/python3 "$here/contact_sheet.py" "$work/$1" "$out/contact_$1.png" --title "$4"
}
sheet 9x16 1080x1920 0,0,0,0 "9:16 phone, 1080 x 1920"
sheet 9x20 1080x2400 0,120,0,72 "20:9 phone, 1080 x 2400, with a 120 px notch and a 72 px gesture bar kept clear"
sheet 3x4 1536x2048 0,0,0,0 "3:4 tablet, 1536 x 2048"
sheet 1280x720 1280x720 0,0,0,0 "landscape window, 1280 x 720"
