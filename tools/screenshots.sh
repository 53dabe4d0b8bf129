#!/usr/bin/env bash
# Pictures of the game's main screens through the headless screenshot path, for reviewing the
# look: the opening screen, the hub with its shop, potion, warrior and pet tabs and its
# achievements, the Controls page, the level map, level 1 at its start and its help's other two
# pages, a level in play (the bot playing level 8, with enemies and traps), a ranged enemy's
# missile in level 4, the pause menu, the restart menu after a fall and the finish screen (the
# bot finishing level 1), and the menus with the keys' and a gamepad's focus (the shop, the level
# map) and the first level's help told for a gamepad.
#
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR] [WxH]
#
# BUILD_DIR defaults to build/release, OUT_DIR to screenshots/ (not kept in the repository),
# the size to 1280x720 (1024x768 and 1680x720 show the narrowest and widest screens). Every
# picture starts from a new game in a folder of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build/release}/emberblade"
out="${2:-$root/screenshots}"
size="${3:-1280x720}"
scripts="$root/tools/screenshots"
[ -x "$bin" ] || { echo "no game at $bin: build it first" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

shot() { # name, arguments...
    local name=$1
    shift
    "$bin" --headless --data-dir "$work/$name" --size "$size" --screenshot "$out/$name.png" "$@" \
        2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

shot start --scene START --frames 60
shot hub --script "$scripts/hub.script"
shot shop --script "$scripts/shop.script"
shot potions --script "$scripts/potions.script"
shot warrior --script "$scripts/warrior.script"
shot pet --script "$scripts/pet.script"
shot achievements --script "$scripts/achievements.script"
shot controls --script "$scripts/controls.script"
shot map --script "$scripts/map.script"
shot level1 --level 1 --frames 240
shot help2 --level 1 --script "$scripts/help2.script"
shot help3 --level 1 --script "$scripts/help3.script"
shot play --level 8 --bot --frames 700
shot ranged --level 4 --script "$scripts/ranged.script"
shot pause --level 2 --script "$scripts/pause.script"
shot restart --level 2 --script "$scripts/restart.script"
shot finish --level 1 --bot --frames 1500
for b in 1 2 3; do shot boss$b --boss $b --script "$scripts/boss$b.script"; done
shot focus-shop --script "$scripts/focus-shop.script"
shot focus-map --script "$scripts/focus-map.script"
shot focus-help --level 1 --script "$scripts/focus-help.script"
