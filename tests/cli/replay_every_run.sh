#!/usr/bin/env bash
# The long check of recorded runs: the bots play every level and every boss fight to its end,
# each run is recorded, and each record must replay exactly (--replay --verify). It takes many
# minutes, so it only runs when EB_LONG_CHECKS=1 (the suite plays a short share of three runs).
set -u
bin="$1"
[ "${EB_LONG_CHECKS:-0}" = 1 ] || { echo "skipped: set EB_LONG_CHECKS=1 to play every run"; exit 77; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one() { # "level N" or "boss N"
    kind=$1 n=$2 d="$work/$1-$2"
    "$bin" --headless --data-dir "$d" --"$kind" "$n" --bot --frames 7200 >/dev/null 2>"$d.rec" ||
        { echo "FAIL - $kind $n: the bot run failed"; return 1; }
    if "$bin" --headless --data-dir "$d.watch" --replay "$d/runs/last.run" --verify 2>"$d.log"; then
        echo "ok   - $kind $n: $(grep -o 'replay of.*' "$d.log")"
    else
        echo "FAIL - $kind $n: $(grep -o 'replay of.*' "$d.log" || tail -1 "$d.log")"
        return 1
    fi
}
export -f one
export bin work
{ seq 1 24 | sed 's/^/level /'; seq 1 3 | sed 's/^/boss /'; } |
    xargs -P "${EB_JOBS:-4}" -L1 bash -c 'one $0 $1' | sort -V
status=${PIPESTATUS[1]}
[ "$status" -eq 0 ] && echo "every run replayed as recorded" || echo "some runs did not replay"
exit "$status"
