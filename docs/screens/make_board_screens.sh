#!/usr/bin/env bash
# Remakes the board and piece pictures of this folder: make_board_screens.sh BUILD_DIR [OUT_DIR]
# (the refill clipped to level 2's diamond, level 13's score bar unlit and lit, the piece showcase,
# the pieces in every colour vision and the contact sheet of the 200 empty boards). Needs
# orchardia-lab in BUILD_DIR and python3-pil, python3-numpy.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: make_board_screens.sh BUILD_DIR [OUT_DIR]}" && pwd)"
out="$(mkdir -p "${2:-$here}" && cd "${2:-$here}" && pwd)"
root="$(cd "$here/../.." && pwd)"
lab="$build/orchardia-lab"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$lab" scenario "$here/refill_level2.scn" --screenshot "$out/refill_clipped_level2.png" > /dev/null
"$lab" scenario "$here/stars_level13.scn" --screenshot "$out/score_stars_level13_lit.png" > /dev/null
{ grep -v '^SWAP\|^WAIT\|^EXPECT' "$here/stars_level13.scn"; echo 'WAIT 0.1'; } > "$work/unlit.scn"
"$lab" scenario "$work/unlit.scn" --screenshot "$out/score_stars_level13_unlit.png" > /dev/null
"$lab" scenario "$here/pieces_showcase.scn" --screenshot "$out/pieces_showcase.png" > /dev/null
/usr/bin/python3 "$root/tools/pieces/colour_vision.py" "$build" --sheet "$out/pieces_colour_vision.png"
/usr/bin/python3 "$root/tools/boards/contact_sheet.py" "$build" --out "$out/boards_contact_sheet.png"
