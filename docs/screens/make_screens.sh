#!/usr/bin/env bash
# Remakes the screenshots of this folder with the headless game: make_screens.sh BUILD_DIR [OUT_DIR]
# Levels 1 and 2 are cut to one move (level 1 won, level 2 lost) in a copy of the assets, and a
# second run starts from a save seven levels in.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: make_screens.sh BUILD_DIR [OUT_DIR]}" && pwd)"
out="$(mkdir -p "${2:-$here}" && cd "${2:-$here}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

. "$here/short_levels.sh"

run() {  # SCRIPT SAVE_DIR
    (cd "$out" && "$build/orchardia" --headless --data "$work/assets" --script "$here/$1" --save "$2" > /dev/null)
}
mkdir "$work/fresh" "$work/progress"
run journey.txt "$work/fresh"

# Seven levels won with a few stars each, two lives and some gems (COINS).
seven_levels_in() {  # SAVE_DIR COINS
    "$build/orchardia" --headless --frames 2 --save "$1" > /dev/null
    {
        echo "insert or replace into kv values('Lauched',0,1,NULL,NULL),('Lifes',0,2,NULL,NULL),('Coins',0,$2,NULL,NULL),"
        echo "('LastUnlock',0,8,NULL,NULL),('OpenLevel',0,8,NULL,NULL)"
        stars=(3 2 3 1 2 3 1)
        for i in "${!stars[@]}"; do printf ",('Level.%03d.StarsCount',0,%d,NULL,NULL)" $((i + 1)) "${stars[$i]}"; done
        echo ";"
    } | sqlite3 "$1/orchardia.db"
}
seven_levels_in "$work/progress" 120
run progress.txt "$work/progress"
mkdir "$work/short"
seven_levels_in "$work/short" 10
run shops.txt "$work/short"

# Two lives, 100 s left on the life clock, gone twenty minutes before the clock the run starts at.
mkdir "$work/away"
"$build/orchardia" --headless --frames 2 --save "$work/away" > /dev/null
echo "insert or replace into kv values('Lauched',0,1,NULL,NULL),('Lifes',0,2,NULL,NULL),('RestLifeTimer',1,NULL,100.0,NULL),('DateOfExit',2,NULL,NULL,'2026-03-14T09:10:00');" |
    sqlite3 "$work/away/orchardia.db"
(cd "$out" && "$build/orchardia" --headless --data "$work/assets" --script "$here/lives_countdown.txt" --save "$work/away" \
    --clock 2026-03-14T09:30:00 > /dev/null)

# Level 5 with three colours, where long cascades come often.
sed -i 's#^COLOR LIMIT .*#COLOR LIMIT 3#; s#^STARS .*#STARS 90000/95000/99000#' "$work/assets/levels/5"
mkdir "$work/praise"
(cd "$out" && "$build/orchardia" --headless --data "$work/assets" --level 5 --seed 3 --script "$here/praise.txt" \
    --save "$work/praise" > /dev/null)

# A player at level 59: the nodes around show every kind of goal icon.
mkdir "$work/goals"
"$build/orchardia" --headless --frames 2 --save "$work/goals" > /dev/null
{
    echo "insert or replace into kv values('Lauched',0,1,NULL,NULL),('Lifes',0,5,NULL,NULL),('Coins',0,40,NULL,NULL),"
    echo "('LastUnlock',0,59,NULL,NULL),('OpenLevel',0,59,NULL,NULL)"
    for i in $(seq 1 58); do printf ",('Level.%03d.StarsCount',0,%d,NULL,NULL)" "$i" $((i % 3 + 1)); done
    echo ";"
} | sqlite3 "$work/goals/orchardia.db"
run goals.txt "$work/goals"

# A level in a wide window: the orchard goes on to both edges, the HUD keeps to them.
"$build/orchardia-lab" letterbox 1280x720 "$out/letterbox_wide.png" --level 13 --frames 420 > /dev/null

# Every screen at four screen shapes, one contact sheet each.
"$here/make_contact_sheets.sh" "$build" "$out"
