#!/usr/bin/env python3
"""Checks that the on-screen controls hide nothing that matters as it comes into view: the bot
plays each level headless on a phone's screen (844 x 390 by default) and, for every enemy,
trap and key, the first frame in which the whole of it is on screen (for a flying trap or a
powder barrel, once it is let go) must show more than half of it clear of every shown control
of the level interface.

    python3 tools/level_cover.py [--build DIR] [--size WxH] [LEVEL ...]

Prints one line per level, OK or the objects that come into view under a control, and exits 1
when any does. The build defaults to build/release (build/debug when there is no release build).
"""

import argparse
import json
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import headless_game  # noqa: E402
SCENE = ROOT / "content" / "scenes" / "LGAME.json"
CANVAS_HEIGHT = 720.0  # the interface's reference canvas is this many units high
VIEW_HALF_HEIGHT = 8.5  # the camera's view in play, units above and below its centre
LIMIT = 120             # seconds of play looked through at most
MAX_COVERED = 0.5       # share of an object a control may cover as it comes into view
SAMPLES = 12            # points a side sampled over an object's box
TRACED = "Player,Main Camera,Spawn,KeyObject,Obstacle"
# The boxes of what is checked, by the name it is traced under (width, height, and the box
# centre's height above the traced position), units.
BOXES = [("MeleeEnemy", (1.2, 1.5, 0.0)), ("RangedEnemy", (1.2, 1.5, 0.0)),
         ("Key", (1.0, 1.0, 0.0)), ("FlyingTrap", (1.2, 1.2, 0.0)),
         ("PowderBarrel", (1.4, 1.5, 0.75))]
# Standing traps, by map type: their boxes around the map position.
STANDING = {"Spikes": (1.6, 1.1, 0.55), "Blade": (1.5, 0.8, -2.9),
            "FireCannonLeft": (1.4, 1.4, 0.0), "FireCannonRight": (1.4, 1.4, 0.0)}
CONTROLS = ("Joystick", "JumpButton", "FireButton", "DashButton", "Skill1Button",
            "Skill2Button", "Skill3Button", "PotHpButton", "PotAtkButton", "MapButton")


def controls(aspect):
    """The rectangles of the shown controls on the canvas: (x0, y0, x1, y1), y up."""
    width = CANVAS_HEIGHT * aspect
    found = {}

    def walk(o):
        for c in o.get("components", []):
            if o.get("name") in CONTROLS and "anchorMin" in c and o.get("active", True):
                ax, ay = c["anchorMin"]
                px, py = c.get("position", [0, 0])
                w, h = c.get("size", [0, 0])
                pvx, pvy = c.get("pivot", [0.5, 0.5])
                x, y = ax * width + px, ay * CANVAS_HEIGHT + py
                found[o["name"]] = (x - w * pvx, y - h * pvy, x + w * (1 - pvx),
                                    y + h * (1 - pvy))
        if "template" in o:  # an interface template placed by reference: its own layout
            placed = ROOT / "content" / "templates" / (o["template"] + ".json")
            if placed.exists():
                inner = json.loads(placed.read_text())
                # The placement's overrides of the root's own components (a button's place).
                changes = o.get("overrides", {})
                comps = [dict(c, **changes.get(c.get("type"), {}))
                         for c in inner.get("components", [])]
                walk(dict(inner, name=o.get("name", inner.get("name")), components=comps,
                          active=o.get("active", inner.get("active", True))))
        for child in o.get("children", []):
            walk(child)

    for o in json.loads(SCENE.read_text())["objects"]:
        walk(o)
    return found


def trace(game, number, size):
    with tempfile.TemporaryDirectory() as work:
        out = headless_game.run(game, work, ["--level", str(number), "--bot", "--frames",
                                             str(LIMIT * 60), "--size", size, "--trace", TRACED])
    steps = []  # [(camera, player, {name: (pos, active)})]
    current = {}
    camera = player = None
    for row in headless_game.trace_rows(out):
        name = row["name"]
        if name == "Player":
            if camera is not None:
                steps.append((camera, player, current))
            current, player = {}, row["pos"]
        elif name == "Main Camera":
            camera = row["pos"]
        else:
            current[name] = (row["pos"], row["active"])
    return steps


def standing_traps(number):
    """The standing traps of a level in world units, from its map."""
    path = ROOT / "content" / "levels" / f"level{number:02d}.tmj"
    data = json.loads(path.read_text())
    props = {p["name"]: p["value"] for p in data.get("properties", [])}
    ox, oy = props.get("originX", 0.0), props.get("originY", 0.0)
    height, tw, th = data["height"], data["tilewidth"], data["tileheight"]
    out = {}
    for layer in data["layers"]:
        if layer["name"] != "Objects":
            continue
        for o in layer["objects"]:
            if o.get("type") in STANDING:
                x, y = ox + o["x"] / tw, oy + height - o["y"] / th
                out[o["name"]] = (o["type"], (x, y))
    return out


def covered(box, rects, view):
    """The share of `box` (world x0, y0, x1, y1) under the rectangles, with the view's
    (left, bottom, units per canvas unit)."""
    left, bottom, unit = view
    hits = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            x = box[0] + (box[2] - box[0]) * (i + 0.5) / SAMPLES
            y = box[1] + (box[3] - box[1]) * (j + 0.5) / SAMPLES
            cx, cy = (x - left) / unit, (y - bottom) / unit
            if any(r[0] <= cx <= r[2] and r[1] <= cy <= r[3] for r in rects):
                hits += 1
    return hits / float(SAMPLES * SAMPLES)


def check(game, number, size):
    w, h = (int(v) for v in size.split("x"))
    aspect = w / float(h)
    rects = list(controls(aspect).values())
    half_w = VIEW_HALF_HEIGHT * aspect
    unit = 2 * VIEW_HALF_HEIGHT / CANVAS_HEIGHT
    standing = standing_traps(number)
    seen = set()
    problems = []
    for camera, _, objects in trace(game, number, size):
        left, bottom = camera[0] - half_w, camera[1] - VIEW_HALF_HEIGHT
        things = []
        for name, (pos, active) in objects.items():
            shape = next((b for prefix, b in BOXES if name.startswith(prefix)), None)
            if shape and active:
                things.append((name, pos, shape))
        for name, (kind, pos) in standing.items():
            things.append((name, pos, STANDING[kind]))
        for name, pos, (bw, bh, up) in things:
            if name in seen:
                continue
            box = (pos[0] - bw / 2, pos[1] + up - bh / 2, pos[0] + bw / 2, pos[1] + up + bh / 2)
            if box[0] < left or box[2] > left + 2 * half_w or box[1] < bottom or \
                    box[3] > bottom + 2 * VIEW_HALF_HEIGHT:
                continue
            seen.add(name)
            share = covered(box, rects, (left, bottom, unit))
            if share > MAX_COVERED:
                problems.append(f"{name} at ({pos[0]:.1f}, {pos[1]:.1f}) comes into view "
                                f"{share:.0%} under the controls")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path)
    parser.add_argument("--size", default="844x390")
    parser.add_argument("levels", nargs="*", type=int, default=list(range(1, 25)))
    args = parser.parse_args()
    game = headless_game.find_game(args.build)
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda n: (n, check(game, n, args.size)), args.levels))
    bad = False
    for number, problems in results:
        print(f"level {number}: " + ("OK" if not problems else "; ".join(problems)))
        bad = bad or bool(problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
