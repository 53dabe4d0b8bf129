#!/usr/bin/env python3
"""Pictures of set pieces in play: the bot plays a level headless and the picture is taken
as the warrior reaches the piece, one piece of each theme by default; or a strip of a whole
level, pictures taken evenly over the bot's run, one under the other.

    python3 tools/level_shots.py [--build DIR] [--out DIR] [--size WxH] [LEVEL:PIECE ...]
    python3 tools/level_shots.py --strip [--shots N] [--size WxH] [LEVEL ...]

LEVEL:PIECE names a level (1-24) and one of its set pieces (see tools/make_levels.py), e.g.
7:dash_gap; the defaults are a forest, a cave and a castle piece. With --strip, each LEVEL
(by default the first level of each theme and level 24) gets N pictures (6 unless told) in one
file, level05_strip.png and so on. The build defaults to build/release (build/debug when there
is no release build), the pictures go to screenshots/. Each run starts a new game in a folder
of its own.
"""

import argparse
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import headless_game  # noqa: E402
import make_levels  # noqa: E402
import pngstrip  # noqa: E402

DEFAULT = ["7:dash_gap", "11:cliff", "21:crossfire"]
STRIP_DEFAULT = ["5", "10", "15", "24"]  # the last level of each theme before a boss, and 24
STRIP_SHOTS = 6
# How far into its piece the warrior is when the picture is taken, units from the piece's
# first column: over the chasm, at the foot of the cliff, down in the corridor ...
INTO = {"dash_gap": 9.0, "cliff": 3.2, "crossfire": 8.0, "drop_pit": 6.0, "flyers": 10.0}
INTO_DEFAULT = 4.0
LIMIT = 120  # seconds of play looked through at most


def piece_x(number, name):
    """World x of the first column of a level's set piece."""
    level = make_levels.Level(number - 1)
    level.generate()
    for piece, first, _ in level.pieces:
        if piece == name:
            return level.origin[0] + first
    known = ", ".join(p for p, _, _ in level.pieces) or "none"
    raise SystemExit(f"level {number} has no {name} (its pieces: {known})")


def player_trace(game, work, number):
    """The warrior's trace rows over the bot's play of a level."""
    out = headless_game.run(game, work, ["--level", str(number), "--bot", "--frames",
                                         str(LIMIT * 60), "--trace", "Player"])
    return [row for row in headless_game.trace_rows(out) if row.get("name") == "Player"]


def arrival(game, work, number, x):
    """Seconds of play until the bot's warrior first reaches world x."""
    for row in player_trace(game, work, number):
        if row["pos"][0] >= x:
            return row["t"]
    raise SystemExit(f"level {number}: the bot never reached x = {x:.1f}")


def run_time(game, work, number):
    """Seconds of play until the bot's warrior got furthest into the level: the finish, or
    where a warrior never upgraded (a new game's) was stopped."""
    best_x, best_t = None, 0.0
    for row in player_trace(game, work, number):
        if best_x is None or row["pos"][0] > best_x + 0.01:
            best_x, best_t = row["pos"][0], row["t"]
    return best_t


def strip(game, out, number, shots, size):
    """N pictures of a level evenly over the bot's run, stacked into one file."""
    with tempfile.TemporaryDirectory() as work:
        seconds = run_time(game, Path(work) / "trace", number)
        files = []
        for k in range(shots):
            frames = max(1, round(seconds * (k + 0.5) / shots * 60))
            shot = Path(work) / f"shot{k}.png"
            headless_game.run(game, Path(work) / f"play{k}",
                              ["--level", str(number), "--bot", "--frames", str(frames),
                               "--size", size, "--screenshot", str(shot)])
            files.append(shot)
        picture = out / f"level{number:02d}_strip.png"
        pngstrip.stack(files, picture)
    print(f"{picture} (level {number}, {shots} pictures over {seconds:.1f} s)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path)
    parser.add_argument("--out", type=Path, default=ROOT / "screenshots")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--strip", action="store_true", help="strips of whole levels")
    parser.add_argument("--shots", type=int, default=STRIP_SHOTS)
    parser.add_argument("pieces", nargs="*")
    args = parser.parse_args()
    game = headless_game.find_game(args.build)
    args.out.mkdir(parents=True, exist_ok=True)
    if args.strip:
        for number in args.pieces or STRIP_DEFAULT:
            strip(game, args.out, int(number), max(1, args.shots), args.size)
        return
    for piece in args.pieces or DEFAULT:
        number, name = piece.split(":")
        number = int(number)
        x = piece_x(number, name) + INTO.get(name, INTO_DEFAULT)
        with tempfile.TemporaryDirectory() as work:
            seconds = arrival(game, Path(work) / "trace", number, x)
            frames = max(1, round(seconds * 60))
            shot = args.out / f"level{number:02d}_{name}.png"
            headless_game.run(game, Path(work) / "shot",
                              ["--level", str(number), "--bot", "--frames", str(frames),
                               "--size", args.size, "--screenshot", str(shot)])
        print(f"{shot} (level {number}, {name}, {seconds:.1f} s in)")


if __name__ == "__main__":
    main()
