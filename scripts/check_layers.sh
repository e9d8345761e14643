#!/usr/bin/env bash
# Holds the include graph to one direction: a folder of game/ includes only the folders listed
# before it below (the services it uses), never one after it, so no two folders include each
# other. engine/ includes nothing of game/. A new folder of game/ takes its place in the list.
#   scripts/check_layers.sh    prints each include that points the wrong way, with file and line
set -euo pipefail
cd "$(dirname "$0")/.."

# rules     the rules core, plain C++
# profile   the player's profile, stored keys, lives, shops, the reduced-motion switch
# board     the board in the scene, playing the rules' events (its effects ask the switch)
# core      the game flow: spends gems, saves a win, arms boosts from the profile's stock
# audio     the players; the sound switches are the profile's
# widgets   the one widget kit, in the game's look
# ads       ad pacing, the ad networks (the house ad is drawn with the widget kit), sharing
# ui        popup menus, HUD, start screen (shares and reads the share texts through the ads)
# map       the level map, drawn with the widget kit and the ui's map marks
# scenes    the two scenes assembled, and the wiring of every folder into them
# playtest  bots, scenario runner and soak, on the whole game
ORDER=(rules profile board core audio widgets ads ui map scenes playtest)

status=0
unlisted=$(ls -d game/*/ | cut -d/ -f2 | grep -vxF -f <(printf '%s\n' "${ORDER[@]}") || true)
for folder in $unlisted; do
  echo "check_layers: game/$folder is not in the folder order of scripts/check_layers.sh"
  status=1
done

wrong=$(git ls-files 'game/*.cpp' 'game/*.h' | xargs grep -nHE '^\s*#include "game/[^/"]+/' \
  | awk -v order="${ORDER[*]}" '
      BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
      {
        split($0, parts, ":"); split(parts[1], path, "/"); from = path[2]
        to = $0; sub(/.*#include "game\//, "", to); sub(/\/.*/, "", to)
        if ((from in rank) && (to in rank) && rank[to] > rank[from])
          printf "%s:%s: game/%s includes game/%s, which comes after it in the folder order\n", parts[1], parts[2], from, to
      }')
if [ -n "$wrong" ]; then
  echo "$wrong"
  status=1
fi

if engine_uses=$(git ls-files 'engine/*.cpp' 'engine/*.h' | xargs grep -nE '^\s*#include "game/'); then
  echo "$engine_uses" | sed 's/$/: engine includes game/'
  status=1
fi

[ $status -eq 0 ] && echo "check_layers: every include points up the folder order (${ORDER[*]})"
exit $status
