"""The game as the level tools drive it: found in a build folder and run headless, its trace
read back line by line."""

import json
import os
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def find_game(build=None):
    """The game binary of `build`, or of build/release (build/debug when there is no release
    build); stops the tool when there is none."""
    folders = [Path(build)] if build else [ROOT / "build" / b for b in ("release", "debug")]
    for folder in folders:
        if (folder / "emberblade").exists():
            return folder / "emberblade"
    raise SystemExit("no game built: build the release or debug preset first")


def run(game, work, args):
    """Runs the game headless with its save data in `work`; returns what it printed."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.run([str(game), "--headless", "--data-dir", str(work)] + list(args),
                          env=env, capture_output=True, text=True, check=True).stdout


def trace_rows(out):
    """The rows of a --trace run's output, skipping the lines that are not trace rows."""
    for line in out.splitlines():
        try:
            yield json.loads(line)
        except ValueError:
            continue
