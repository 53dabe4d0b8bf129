#!/usr/bin/env python3
"""Adds the headless bot's route to the 24 levels: an object layer named "route" in
content/levels/level01.tmj ... level24.tmj. Run it after tools/make_levels.py, which writes the
maps without one:

    python3 tools/make_levels.py && python3 tools/add_routes.py

The route is read off the map itself: its ground (the tile layer "Ground"), its floating
platforms ("Platforms"), the start, the keys, the door and the finish zone of the layer
"Objects". It is a list of point objects in play order, each at the warrior's centre when it
stands there (1.6 units above the ground), with these custom properties where needed:

    jump    int    1: jump here, 2: jump and then the air jump
    dash    bool   dash toward the next point
    wait    float  seconds to stand still here
    ground  bool   reached only standing on this ground (a key down in a hollow)
    climb   bool   on the way on, jump off every wall met in the air (a cliff)

The layer is hidden and the game builds nothing from it. A map that already has a route gets
it replaced; everything else in the map is left as it was. The maps stay Tiled 1.8 JSON with
one CSV tile row per line.
"""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "levels"
sys.path.insert(0, str(ROOT / "tools"))
import make_levels  # noqa: E402  (what the warrior's moves reach, from content/movement.json)

ROUTED = range(1, 25)

STAND = 1.6          # the warrior's centre above its ground, units
HALF_WIDTH = 0.45    # half the warrior's width, units
GROUND_GIDS = {1, 2}  # fill and grass top
PLATFORM_GIDS = {3}
# Take-off distances before an edge, units (with content/movement.json's run, jump and gravity
# a jump clears 2 units after 2.5 units and 3 after 4.2).
GAP_TAKEOFF = 1.0
STEP_TAKEOFF = {1: 2.5, 2: 3.2, 3: 4.5}
MIN_RUNUP = 0.6      # a take-off stays this far inside the ground it starts from
# After each jump the warrior stops in the air over this point past the far edge and drops
# onto the ground there, so that the next take-off starts from the ground.
LANDING = 1.0
# Wider pits (tiles) than two jumps clear take the air jump and then a dash, pressed this far
# past the take-off, where the second jump nears its top (a dash holds its height).
JUMP_GAP = 13
# Dips (tiles) that the route jumps as if they were pits: narrow ones, and chasms this deep.
NARROW_DIP = 4
DASH_DIP_DEPTH = 4
DASH_AFTER = 5.5
DASH_HEIGHT = 4.2
# Higher steps (tiles) than a double jump reaches are climbed by wall jumps, from a jump this
# far before the wall.
DOUBLE_JUMP_RISE = 4
assert DOUBLE_JUMP_RISE < make_levels.DOUBLE_JUMP_REACH, "a double jump must reach this step"
CLIMB_TAKEOFF = 1.5


class Ground:
    """Ground height per column (tiles above the bottom edge; None for a pit or a wall)."""

    def __init__(self, data):
        self.width, self.height = data["width"], data["height"]
        layers = {layer["name"]: layer for layer in data["layers"]}
        self.top = self.surface(layers["Ground"]["data"], GROUND_GIDS)
        plat = layers.get("Platforms")
        self.platform = self.surface(plat["data"], PLATFORM_GIDS) if plat else [None] * self.width

    def surface(self, cells, gids):
        tops = []
        for col in range(self.width):
            top = None
            for row in range(self.height):
                if cells[row * self.width + col] in gids:
                    top = self.height - row
                    break
            tops.append(top)
        return tops

    def segments(self):
        """Runs of columns with the same ground height: (first column, end column, height)."""
        runs = []
        for col, h in enumerate(self.top):
            if runs and runs[-1][2] == h:
                runs[-1][1] = col + 1
            else:
                runs.append([col, col + 1, h])
        return runs


def objects_of(data, otype):
    layer = next(la for la in data["layers"] if la["name"] == "Objects")
    height = data["height"]
    tile_w, tile_h = data["tilewidth"], data["tileheight"]
    return [(o["x"] / tile_w, height - o["y"] / tile_h, o) for o in layer["objects"]
            if o.get("type") == otype]


def jumped_over(ground, segs, i, keys):
    """Whether the route jumps the segment after segs[i] rather than walking through it: a pit;
    a dip bridged by a platform; a narrow dip that holds no key (a gold hollow beside the way);
    a dip too wide for two jumps with a floor below (a chasm where a miss costs a climb)."""
    if i + 1 >= len(segs):
        return False
    first, end, low = segs[i + 1]
    h = segs[i][2]
    if low is None:
        return True
    if h is None or low >= h or i + 2 >= len(segs) or segs[i + 2][2] is None:
        return False
    if segs[i + 2][2] > h:
        return False
    if any(ground.platform[c] is not None for c in range(first, end)):
        return True
    if any(first < kx < end for kx, _ in keys):
        return False
    width = end - first
    return width <= NARROW_DIP or (width > JUMP_GAP and h - low >= DASH_DIP_DEPTH)


def plan(data):
    """The route of one map: [(x, y, {property: value})] in map units."""
    ground = Ground(data)
    (start_x, start_y, _), = objects_of(data, "PlayerStart")
    (door_x, door_y, _), = objects_of(data, "FinishDoor")
    (finish_x, _, _), = objects_of(data, "FinishTrigger")
    keys = [(x, y) for x, y, _ in objects_of(data, "Key")]

    route = []

    def point(x, h, **props):
        route.append((round(x, 3), round(h + STAND, 3), props))

    segs = [s for s in ground.segments() if s[1] > start_x and s[0] < finish_x]
    jumped = set()  # segments the route goes over
    for i, (first, end, h) in enumerate(segs):
        if h is None or i in jumped:
            continue
        lo = max(first, start_x) + MIN_RUNUP
        # A stop on every stretch walked onto, so that the way is followed ground by ground.
        if end - first >= 3 and first > start_x and (not route or route[-1][0] < first):
            point(first + LANDING, h)
        # Stop under every key of this ground: a jump would carry the warrior over it. The way
        # on starts from there (out of a hollow it takes a double jump).
        for kx, ky in sorted(keys):
            if first < kx < end and abs(ky - (h + 1.0)) < 0.6:
                point(kx, h, ground=True)
                lo = max(lo, kx + 0.1)
        if i + 1 >= len(segs):
            break
        nxt = segs[i + 1]
        if jumped_over(ground, segs, i, keys):
            jumped.add(i + 1)
            # A pit: jump from its edge; land on its platform first when a key waits there.
            landing = segs[i + 2] if i + 2 < len(segs) else None
            plat = [c for c in range(nxt[0], nxt[1]) if ground.platform[c] is not None]
            on_plat = plat and any(plat[0] < kx < plat[-1] + 1 for kx, _ in keys)
            rise = (landing[2] - h) if landing and landing[2] is not None else 0
            width = nxt[1] - nxt[0]
            takeoff = max(lo, end - GAP_TAKEOFF)
            if not plat and width > JUMP_GAP:
                # Too wide for two jumps: the air jump, and a dash near its top.
                point(takeoff, h, jump=2)
                point(takeoff + DASH_AFTER, h + DASH_HEIGHT, dash=True)
            else:
                point(takeoff, h, jump=2 if rise > 1 else 1)
            if on_plat:
                ph = ground.platform[plat[0]]
                point(plat[0] + len(plat) / 2.0, ph, ground=True)
                point(plat[-1] + 1 - GAP_TAKEOFF, ph, jump=1)
            if landing and landing[2] is not None:
                point(landing[0] + LANDING, landing[2], ground=True)
        elif nxt[2] > h and nxt[2] - h > DOUBLE_JUMP_RISE:
            # A wall out of reach of jumps: jump at it and wall-jump up.
            point(max(lo, end - CLIMB_TAKEOFF), h, jump=1, climb=True)
            point(end + LANDING, nxt[2], ground=True)
        elif nxt[2] > h:
            rise = nxt[2] - h
            want = STEP_TAKEOFF.get(rise, STEP_TAKEOFF[3])
            x = max(lo, end - want)
            short = end - x < want - 1e-6
            point(x, h, jump=2 if rise >= 3 or short else 1)
            point(end + LANDING, nxt[2], ground=True)
    # In front of the door, then into the finish zone.
    room_floor = door_y - 2.0
    point(door_x - 1.0, room_floor)
    point(finish_x, room_floor)
    return route


def route_layer(data, route):
    height = data["height"]
    tw, th = data["tilewidth"], data["tileheight"]
    next_id = data["nextobjectid"]
    objects = []
    for n, (x, y, props) in enumerate(route):
        o = {"height": 0, "id": next_id + n, "name": f"R{n + 1}", "point": True}
        if props:
            kinds = {bool: "bool", int: "int", float: "float"}
            o["properties"] = [{"name": k, "type": kinds[type(v)], "value": v}
                               for k, v in sorted(props.items())]
        o.update({"rotation": 0, "type": "", "visible": True, "width": 0,
                  "x": whole(x * tw), "y": whole((height - y) * th)})
        objects.append(o)
    layer = {"draworder": "topdown", "id": data["nextlayerid"], "name": "route",
             "objects": objects, "opacity": 1, "type": "objectgroup", "visible": False,
             "x": 0, "y": 0}
    return layer, next_id + len(objects)


def whole(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def write_map(path, data):
    """json.dumps with one CSV tile row per line, the way Tiled writes a map."""
    text = json.dumps(data, indent=1)
    rows_of = []
    for layer in data["layers"]:
        if layer["type"] == "tilelayer":
            w = layer["width"]
            cells = layer["data"]
            rows_of.append(",\n".join(", ".join(str(g) for g in cells[i:i + w])
                                      for i in range(0, len(cells), w)))
    parts = text.split('"data": [')
    out = parts[0]
    for part, csv in zip(parts[1:], rows_of):
        out += '"data": [' + csv + part[part.index("]"):]
    path.write_text(out + "\n")


def add_route(path):
    data = json.loads(path.read_text())
    layers = [la for la in data["layers"] if la["name"] != "route"]
    if len(layers) != len(data["layers"]):
        # Drop the old route and hand its ids back, so a rerun writes the same file.
        old = next(la for la in data["layers"] if la["name"] == "route")
        data["layers"] = layers
        if old["id"] == data["nextlayerid"] - 1:
            data["nextlayerid"] -= 1
        ids = [o["id"] for o in old["objects"]]
        if ids and max(ids) == data["nextobjectid"] - 1:
            data["nextobjectid"] = min(ids)
    route = plan(data)
    layer, next_object = route_layer(data, route)
    data["layers"].append(layer)
    data["nextlayerid"] = layer["id"] + 1
    data["nextobjectid"] = next_object
    write_map(path, data)
    return len(route)


def main(argv):
    numbers = [int(a) for a in argv] or list(ROUTED)
    for number in numbers:
        path = LEVELS / f"level{number:02d}.tmj"
        count = add_route(path)
        print(f"{path.relative_to(ROOT)}: route of {count} points")


if __name__ == "__main__":
    main(sys.argv[1:])
