#!/usr/bin/env python3
"""Pictures of set pieces in play: the bot plays a level headless and the picture is taken
as the warrior reaches the piece, one piece of each theme by default.

    python3 tools/level_shots.py [--build DIR] [--out DIR] [--size WxH] [LEVEL:PIECE ...]

LEVEL:PIECE names a level (1-24) and one of its set pieces (see tools/make_levels.py), e.g.
7:dash_gap; the defaults are a forest, a cave and a castle piece. The build defaults to
build/release (build/debug when there is no release build), the pictures go to screenshots/
as level07_dash_gap.png and so on. Each run starts a new game in a folder of its own.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import make_levels  # noqa: E402

DEFAULT = ["7:dash_gap", "11:cliff", "21:crossfire"]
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


def run(game, work, args):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.run([str(game), "--headless", "--data-dir", str(work)] + args, env=env,
                          capture_output=True, text=True, check=True).stdout


def arrival(game, work, number, x):
    """Seconds of play until the bot's warrior first reaches world x."""
    out = run(game, work, ["--level", str(number), "--bot", "--frames", str(LIMIT * 60),
                           "--trace", "Player"])
    for line in out.splitlines():
        try:
            row = json.loads(line)
        except ValueError:
            continue
        if row.get("name") == "Player" and row["pos"][0] >= x:
            return row["t"]
    raise SystemExit(f"level {number}: the bot never reached x = {x:.1f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path)
    parser.add_argument("--out", type=Path, default=ROOT / "screenshots")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("pieces", nargs="*", default=DEFAULT)
    args = parser.parse_args()
    build = args.build or next((ROOT / "build" / b for b in ("release", "debug")
                                if (ROOT / "build" / b / "emberblade").exists()), None)
    if not build or not (build / "emberblade").exists():
        raise SystemExit("no game built: build the release or debug preset first")
    game = build / "emberblade"
    args.out.mkdir(parents=True, exist_ok=True)
    for piece in args.pieces:
        number, name = piece.split(":")
        number = int(number)
        x = piece_x(number, name) + INTO.get(name, INTO_DEFAULT)
        with tempfile.TemporaryDirectory() as work:
            seconds = arrival(game, Path(work) / "trace", number, x)
            frames = max(1, round(seconds * 60))
            shot = args.out / f"level{number:02d}_{name}.png"
            run(game, Path(work) / "shot", ["--level", str(number), "--bot", "--frames",
                                            str(frames), "--size", args.size,
                                            "--screenshot", str(shot)])
        print(f"{shot} (level {number}, {name}, {seconds:.1f} s in)")


if __name__ == "__main__":
    main()
