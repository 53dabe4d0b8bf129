#!/usr/bin/env python3
"""Writes the first layouts of the 24 levels: content/levels/level01.tmj ... level24.tmj.

These maps are generated, and this script is their source of truth: change the rules here and
run it again (python3 tools/make_levels.py) rather than editing the maps by hand. Each map is a
Tiled 1.8 JSON map (orthogonal, 32-pixel tiles, CSV data, one embedded tileset) that Tiled
opens and saves unchanged.

A level runs left to right: a wall, the start, a row of stretches (flat ground, steps up and
down, gaps, a gap bridged by a floating platform, a hollow with a key at its bottom), then the
finish room: the door trigger in front of its barrier, the finish zone behind it, under a roof,
and a wall. The fall-out zone lies below the whole map. Every level is drawn from its own seed, so a
run writes the same maps every time; the difficulty rises with the level: higher steps, wider
gaps, more enemies, keys down in hollows.

The warrior's jumps, running and dash are content/movement.json's (the game and the level
checker read the same numbers); steps and gaps stay well inside what they reach, and the set
pieces that must lie out of reach are checked against it below.
"""

import json
import random
import re
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "levels"

TILE = 32  # pixels per tile; one tile is one world unit
TILESET_IMAGE = "tiles.png"
# Tile ids (gids) of the one tileset.
T_GROUND, T_TOP, T_PLATFORM, T_WALL = 1, 2, 3, 4

# Where the warrior starts each level, by level index (0 = level01), in world units.
START = [
    (-74.95, 9.94), (-74.95, 9.94), (-74.95, -5.98), (-75.87, -13.85),
    (-75.87, 2.13), (-75.8, -21.79), (-75.8, -13.86), (-75.8, -5.92),
    (-75.8, -13.83), (-75.8, 2.11), (-75.8, -21.74), (-75.8, -13.83),
    (-75.8, -13.83), (-75.8, -13.83), (-75.8, 10.07), (-76.16, -13.93),
    (-76.05, -5.91), (-76.05, 10.08), (-75.88, -13.89), (-75.88, -5.97),
    (-75.88, -13.92), (-75.88, -13.92), (-75.88, 10.05), (-74.79, -5.97),
]

# The level numbers this script writes; take a level out once it is built by hand in Tiled.
GENERATED = list(range(1, 25))

# Each run of eight levels has its own look: the tile sheet its layers draw from and its
# background pictures (bg_THEME_far, bg_THEME_near), as the map properties "tileSprite" and
# "background" say. The game picks the same by the level number when a map names neither.
THEMES = ["forest", "cave", "castle"]
LEVELS_PER_THEME = 8

BASE = 4          # ground height at the start, tiles above the map's bottom edge
HEADROOM = 9      # empty rows above the highest ground
# Heights of an object's position above the ground it stands on, units.
START_STAND = 1.6   # the warrior's centre: its box is 3.2 units tall
ENEMY_STAND = 0.75  # an enemy's centre (melee or ranged): its box is 1.5 units tall
RANGED_FROM = 3     # level index of the first ranged enemies (level 4)
RANGED_CLEAR = 7.0  # a ranged enemy's stretch keeps this far from a melee enemy, units
KEY_HEIGHT = 1.0    # a key floats at the warrior's waist
START_X = 3.5     # the start marker's column centre, units from the left edge
ROOM_HEIGHT = 4   # inside height of the finish room, tiles: the door's barrier reaches the roof
DOOR_PIVOT = 2.0  # the door and finish templates' pivot above the floor, units
PATROL_INSET = 1.0  # an enemy's patrol ends, inside the ends of its ground, units
HOLLOW_DEPTH = 3  # a key hollow's depth, tiles: climbed out of with a double jump
HOLLOW_WIDTH = 4  # tiles
# Traps, by template. Heights are of the object's position above its ground, units.
# The warrior's movement (shared with the game and the level checker) and what it reaches, stepped
# the way the engine steps a body: the speed first, then the position, every 0.02 s.
MOVES = json.loads((ROOT / "content" / "movement.json").read_text())
PHYSICS_STEP = 0.02


def jump_rise(speed):
    """Units a jump at `speed` units/s lifts the warrior's centre, at the top of its arc."""
    pull = MOVES["gravity"] * MOVES["WarriorBody"]["gravityScale"]
    rise = top = 0.0
    while speed > 0:
        speed -= pull * PHYSICS_STEP
        rise += speed * PHYSICS_STEP
        top = max(top, rise)
    return top


DOUBLE_JUMP_REACH = (jump_rise(MOVES["WarriorMoves"]["jumpVelocity"])
                     + jump_rise(MOVES["WarriorMoves"]["doubleJumpVelocity"]))
# The trap kinds and where each stands (the level checker reads the same table).
TRAP_KINDS = json.loads((ROOT / "content" / "traps.json").read_text())
CANNON_STAND = TRAP_KINDS["FireCannonLeft"]["stand"]  # a fire cannon's centre (its mouth)
BLADE_HINGE = TRAP_KINDS["Blade"]["stand"]  # a blade's hinge: its swing reaches a warrior's head
FLYER_HEIGHT = 1.2    # a flying trap flies at the warrior's knees: jumped over
FLYER_AHEAD = 14.0    # a flying trap waits this far right of its release zone
BARREL_AHEAD = 3.5    # a powder barrel hangs this far right of its release zone ...
BARREL_HEIGHT = 6.0   # ... and this high above the ground
ZONE_SIZE = (2.0, 4.0)  # a release zone's rectangle, units
TRAP_CLEAR_START = 8.0  # no trap this close to the start, units
# Set pieces, by theme: each level of a theme takes some of its theme's pieces (more in later
# levels), in an order of its own, between the stretches of plain ground. Castle levels draw on
# every piece. The pieces and what they ask of the warrior:
#   drop_pit   a sunken floor with an enemy below the ledge it is dropped on from
#   dash_gap   a chasm wider than two jumps carry: jump, air jump, then dash
#   key_trap   a key down in a hollow, with spikes on the hollow's floor before it
#   ranged     a ranged enemy on a ledge raised above the ground before it
#   cliff      a wall too high for jumps: climbed by wall jumps
#   flyers     a long run with flying traps released one after another
#   crossfire  a sunken corridor with a cannon at each end, firing at each other
SET_PIECES = {
    "forest": ["drop_pit", "key_trap", "dash_gap", "ranged"],
    "cave": ["cliff", "flyers", "ranged", "key_trap", "drop_pit"],
    "castle": ["crossfire", "cliff", "dash_gap", "flyers", "drop_pit", "ranged", "key_trap"],
}
PIECE_FROM = {"drop_pit": 1, "key_trap": 2, "ranged": 3, "dash_gap": 4, "cliff": 8,
              "flyers": 9, "crossfire": 16}  # level index of a piece's first use
CLIFF_RISE = (5, 7)       # tiles: out of reach of a double jump (about 4.6 units)
DASH_GAP = (15, 17)       # tiles: past two jumps, inside two jumps and a dash
DROP_DEPTH = (3, 4)       # tiles: a drop pit's floor below the ground before it
CROSSFIRE_DEPTH = 2       # tiles: the corridor's floor below the ground on both sides
CROSSFIRE_GUARD_FROM = 19  # level index from which an enemy guards the corridor too
# The camera may look this far left of the map, so that the warrior at the start stands clear
# of the on-screen joystick at every screen shape (level_check checks it), units.
CAMERA_ROOM_LEFT = 6.0
assert CLIFF_RISE[0] > DOUBLE_JUMP_REACH, "a cliff must be out of reach of a double jump"
assert HOLLOW_DEPTH < DOUBLE_JUMP_REACH, "a key hollow must be climbed out of with a double jump"


class Level:
    """One layout under construction: ground heights per column and the objects on it."""

    def __init__(self, index):
        self.index = index
        self.rng = random.Random(1000 + index)
        # The map's bottom-left corner in the world: the start marker sits on the level's start.
        sx, sy = START[index]
        self.origin = (round(sx - START_X, 6), round(sy - (BASE + START_STAND), 6))
        self.heights = []     # ground top per column (tiles), None for a pit
        self.platforms = []   # (first column, width, top row height) of SGround platforms
        self.objects = []     # (type, name, shape, x, y, w, h, properties), world units
        self.enemy_spots = []  # (x, ground, left, right) of flat stretches for an enemy
        self.key_spots = []   # (x, y) where a key may float
        self.stretches = []   # (first column, width, height) of every flat stretch
        self.pieces = []      # (name, first column, end column) of the set pieces laid

    # ---- difficulty ----
    @property
    def d(self):
        return self.index / 23.0

    def max_step(self):
        return 1 if self.index == 0 else (2 if self.index < 6 else 3)

    def max_gap(self):
        return 2 + round(4 * self.d)

    # ---- terrain ----
    def flat(self, width, height):
        start = len(self.heights)
        self.heights += [height] * width
        self.stretches.append((start, width, height))
        if width >= 6:
            self.enemy_spots.append((start + width / 2.0, height, start, start + width))
        self.key_spots.append((start + width / 2.0 + 0.5, height + KEY_HEIGHT))

    def gap(self, width):
        self.heights += [None] * width

    def bridged_gap(self, width, height):
        """A pit too wide to clear at once, with a floating platform halfway."""
        start = len(self.heights)
        self.gap(width)
        pw = 3
        first = start + (width - pw) // 2
        self.platforms.append((first, pw, height))
        self.key_spots.append((first + pw / 2.0, height + KEY_HEIGHT))

    def hollow(self, height):
        """A dip in the ground with a key at its bottom: jumped over on the way, or climbed
        down into and out of for the key."""
        start = len(self.heights)
        floor = height - HOLLOW_DEPTH
        self.heights += [floor] * HOLLOW_WIDTH
        return (start + HOLLOW_WIDTH / 2.0, floor + KEY_HEIGHT)

    # ---- the whole level ----
    def generate(self):
        rng = self.rng
        h = BASE
        self.heights.append(None)  # the left wall's column, filled later
        self.flat(7, h)            # the start area
        length = 60 + 5 * self.index
        off_path_keys = []
        pieces = self.piece_plan()
        # The pieces are spread over the level: the next comes once the ground has reached
        # its share of the length.
        slots = [14 + (length - 24) * (n + 0.5) / max(1, len(pieces)) for n in range(len(pieces))]
        while len(self.heights) < length:
            if pieces and len(self.heights) >= slots[0]:
                slots.pop(0)
                h = self.set_piece(pieces.pop(0), h, off_path_keys)
                self.flat(rng.randint(5, 7), h)
                continue
            roll = rng.random()
            if roll < 0.30:
                self.flat(rng.randint(6, 10), h)
            elif roll < 0.50:
                dh = rng.randint(1, self.max_step())
                top = BASE + 4 + round(4 * self.d)
                h = h + dh if h + dh <= top else h - dh
                self.flat(rng.randint(4, 7), h)
            elif roll < 0.62:
                dh = rng.randint(1, self.max_step())
                h = max(2, h - dh)
                self.flat(rng.randint(4, 7), h)
            elif roll < (0.80 if self.index > 0 else 0.70):
                self.gap(rng.randint(2, self.max_gap()))
                self.flat(rng.randint(5, 8), h)
            elif roll < 0.88 and self.index >= 4:
                self.bridged_gap(rng.randint(7, 7 + round(3 * self.d)), h)
                self.flat(rng.randint(5, 8), h)
            else:
                self.flat(rng.randint(6, 8), h)
                if self.index >= 2 and h - HOLLOW_DEPTH >= 1:
                    off_path_keys.append(self.hollow(h))
                    self.flat(rng.randint(4, 6), h)
        self.flat(3, h)
        self.finish_room(h)
        self.place_keys(off_path_keys)
        self.place_enemies()
        self.place_ranged()
        self.place_traps()

    # ---- set pieces ----
    def piece_plan(self):
        """The set pieces of this level, in the order they come: a share of its theme's pieces
        that grows with the level, rotated so that neighbouring levels start differently."""
        if self.index == 0:
            return []
        own = [p for p in SET_PIECES[self.theme()] if PIECE_FROM[p] <= self.index]
        count = min(len(own), 1 + self.index // 4)
        turn = (self.index * 3) % len(own)
        chosen = (own[turn:] + own[:turn])[:count]
        # Castle levels combine: a second round of the hardest pieces near the end.
        if self.theme() == "castle" and self.index >= 19:
            chosen.append(own[(turn + count) % len(own)])
        return chosen

    def piece(self, name, first):
        self.pieces.append((name, first, len(self.heights)))

    def run(self, width, height):
        """Ground that belongs to a set piece: no random enemy, key or trap lands on it."""
        self.heights += [height] * width

    def enemy(self, kind, x, ground, left, right):
        prefix = "MeleeEnemy" if kind == "melee" else "RangedEnemy"
        n = 1 + sum(1 for o in self.objects if o[0] == prefix)
        props = [(f"{prefix}.pos_1", "float", right - PATROL_INSET),
                 (f"{prefix}.pos_2", "float", left + PATROL_INSET),
                 (f"{prefix}.posY", "float", ground + ENEMY_STAND)]
        self.objects.append((prefix, f"{prefix}{n}", "point", x, ground + ENEMY_STAND, 0, 0,
                             props))

    def trap_number(self):
        return 100 + len(self.objects)

    def set_piece(self, name, h, off_path_keys):
        """Lays one set piece from ground height `h` on; returns the height it ends at."""
        rng = self.rng
        first = len(self.heights)
        top = BASE + 4 + round(4 * self.d)
        if name == "drop_pit":
            # A ledge, then a floor well below it where an enemy waits; a double jump out.
            ledge = min(h + 1, top)
            self.run(3, ledge)
            floor = max(1, ledge - rng.randint(*DROP_DEPTH))
            width = rng.randint(8, 10)
            a = len(self.heights)
            self.run(width, floor)
            if not self.patrol_crosses_zero(a, a + width):
                if self.theme() == "castle":
                    # Two of them: one under the ledge, behind a warrior that drops in, and
                    # one ahead of it; whichever it fights, the other comes at its back.
                    self.enemy("melee", a + 1.0, floor, a, a + 3)
                    self.enemy("melee", a + width - 1.5, floor, a + width - 4, a + width)
                else:
                    self.enemy("melee", a + width / 2.0, floor, a, a + width)
            h = min(floor + 3, top)
            if self.theme() == "castle":
                # The way out is watched by a ranged enemy: its missiles come down into the pit.
                a = len(self.heights)
                self.run(8, h)
                if not self.patrol_crosses_zero(a, a + 8):
                    self.enemy("ranged", a + 3.0, h, a, a + 8)
        elif name == "dash_gap":
            self.run(4, h)
            self.gap(rng.randint(*DASH_GAP))
        elif name == "key_trap":
            self.run(5, h)
            floor = h - HOLLOW_DEPTH
            if floor >= 1:
                a = len(self.heights)
                self.run(HOLLOW_WIDTH + 3, floor)
                n = self.trap_number()
                self.objects.append(("Spikes", f"Spikes{n}", "point", a + 2.0, floor, 0, 0, []))
                off_path_keys.insert(0, (a + HOLLOW_WIDTH + 1.5, floor + KEY_HEIGHT))
            self.run(3, h)
        elif name == "ranged":
            self.run(3, h)
            ledge = min(h + 3, top) if h + 3 <= top else h - 1
            if ledge == h:
                ledge = h + 1
            a = len(self.heights)
            width = rng.randint(8, 10)
            self.run(width, ledge)
            if not self.patrol_crosses_zero(a, a + width):
                self.enemy("ranged", a + width / 2.0 + 1, ledge, a, a + width)
            h = ledge
        elif name == "cliff":
            self.run(4, h)
            rise = rng.randint(*CLIFF_RISE)
            h = h + rise
            self.run(6, h)
        elif name == "flyers":
            width = rng.randint(22, 26)
            a = len(self.heights)
            self.run(width, h)
            for zone_x in (a + 1.0, a + width / 2.0):
                self.put_released_trap("flyer", self.trap_number(), zone_x, h)
        elif name == "crossfire":
            self.run(3, h)
            floor = h - CROSSFIRE_DEPTH
            width = rng.randint(11, 13)
            a = len(self.heights)
            self.run(width, floor)
            n = self.trap_number()
            self.objects.append(("FireCannonRight", f"FireCannon{n}", "point", a + 0.5,
                                 floor + CANNON_STAND, 0, 0, []))
            self.objects.append(("FireCannonLeft", f"FireCannon{n + 1}", "point",
                                 a + width - 0.5, floor + CANNON_STAND, 0, 0, []))
            if self.index >= CROSSFIRE_GUARD_FROM and not self.patrol_crosses_zero(a + 2, a + width - 2):
                # A guard between the cannons: fought with fire coming from both sides.
                self.enemy("melee", a + width / 2.0, floor, a + 2, a + width - 2)
            self.run(3, h)
        self.piece(name, first)
        return h

    def patrol_crosses_zero(self, a, b):
        return a + PATROL_INSET < -self.origin[0] < b - PATROL_INSET

    def finish_room(self, h):
        """The door (its template holds the trigger in front and the barrier behind its
        pivot), the finish zone, the roof from the barrier on and the right wall."""
        x0 = len(self.heights)
        self.heights += [h] * 10
        self.door_x = x0 + 3.0  # the barrier's left face
        self.finish_x = x0 + 7.0
        self.room_floor = h
        self.heights.append(None)  # the right wall's column, filled later

    def place_keys(self, off_path):
        count = 3 + self.index // 8
        spots = [s for s in self.key_spots if s[0] > START_X + 4 and s[0] < self.door_x - 3]
        chosen = list(off_path[: max(0, count - 2)])
        # The rest along the way, spread over the level.
        rest = count - len(chosen)
        for i in range(rest):
            spot = spots[(i + 1) * len(spots) // (rest + 1)]
            chosen.append(spot)
        for n, (x, y) in enumerate(sorted(chosen)):
            self.objects.append(("Key", f"Key{n + 1}", "point", x, y, 0, 0, []))

    def place_enemies(self):
        count = 2 + self.index // 3
        taken = sum(1 for o in self.objects if o[0] == "MeleeEnemy")  # the set pieces' own
        spots = [s for s in self.enemy_spots if s[0] > START_X + 8 and s[0] < self.door_x - 4
                 and self.clear_of_zero(s)]
        for i in range(min(count, len(spots))):
            x, ground, left, right = spots[(i + 1) * len(spots) // (count + 1)
                                           if count < len(spots) else i]
            patrol = [("MeleeEnemy.pos_1", "float", right - PATROL_INSET),
                      ("MeleeEnemy.pos_2", "float", left + PATROL_INSET),
                      ("MeleeEnemy.posY", "float", ground + ENEMY_STAND)]
            self.objects.append(("MeleeEnemy", f"MeleeEnemy{taken + i + 1}", "point", x,
                                 ground + ENEMY_STAND, 0, 0, patrol))

    def clear_of_zero(self, spot):
        """An enemy first walks toward world x = 0 and would stand there for good if 0 lay
        between its patrol ends: such stretches get no enemy."""
        _, _, left, right = spot
        return not (left + PATROL_INSET < -self.origin[0] < right - PATROL_INSET)

    def ranged_count(self):
        """Ranged enemies from level 4 on: one, then one more every six levels."""
        return 0 if self.index < RANGED_FROM else 1 + (self.index - RANGED_FROM) // 6

    def place_ranged(self):
        """Ranged enemies take flat stretches that no melee enemy guards, preferring those
        raised above the ground before them: the warrior comes at them from below and runs
        into their five-unit reach while it climbs."""
        melee = [o[3] for o in self.objects if o[0] == "MeleeEnemy"]
        spots = [s for s in self.enemy_spots
                 if s[0] > START_X + 12 and s[0] < self.door_x - 6 and self.clear_of_zero(s)
                 and all(abs(s[0] - m) > RANGED_CLEAR for m in melee)]

        def raised(spot):
            before = self.heights[max(0, int(spot[2]) - 1)]
            return (before is None) or before < spot[1]

        spots.sort(key=lambda s: (not raised(s), s[0]))
        taken = sum(1 for o in self.objects if o[0] == "RangedEnemy")
        chosen = sorted(spots[:self.ranged_count()])
        for i, (x, ground, left, right) in enumerate(chosen):
            props = [("RangedEnemy.pos_1", "float", right - PATROL_INSET),
                     ("RangedEnemy.pos_2", "float", left + PATROL_INSET),
                     ("RangedEnemy.posY", "float", ground + ENEMY_STAND)]
            self.objects.append(("RangedEnemy", f"RangedEnemy{taken + i + 1}", "point", x,
                                 ground + ENEMY_STAND, 0, 0, props))

    def enemy_count(self):
        """What the finish screen counts: every enemy of the level."""
        return sum(1 for o in self.objects if o[0] in ("MeleeEnemy", "RangedEnemy"))

    def trap_counts(self):
        """How many traps of each kind, rising with the level: none in level 1, spikes from
        level 2, fire cannons from 4, blades from 5, flying traps from 7, barrels from 10."""
        i = self.index
        return [
            ("spikes", 0 if i == 0 else 1 + i // 6),
            ("cannon", 0 if i < 3 else 1 + i // 10),
            ("blade", 0 if i < 4 else 1 + i // 12),
            ("flyer", 0 if i < 6 else 1 + i // 14),
            ("barrel", 0 if i < 9 else 1 + i // 14),
        ]

    def place_traps(self):
        """Traps go on flat stretches that hold no enemy and no key, away from the start and
        the finish room; the kinds take turns so that a level mixes them."""
        busy = [o[3] for o in self.objects]
        free = [(a, w, h) for (a, w, h) in self.stretches
                if w >= 5 and a > START_X + TRAP_CLEAR_START and a + w < self.door_x - 3
                and not any(a - 1 <= x <= a + w + 1 for x in busy)]
        wanted = []
        counts = dict(self.trap_counts())
        while any(counts.values()):
            for kind, _ in self.trap_counts():
                if counts[kind]:
                    wanted.append(kind)
                    counts[kind] -= 1
        spread = len(free) / max(1, len(wanted))
        used = set()
        for n, kind in enumerate(wanted):
            k = int(n * spread)
            if k >= len(free):
                break
            if kind == "cannon":
                # The nearest free stretch whose fire stays where a jump clears it.
                fair = [j for j in range(len(free)) if j not in used and self.fire_lane(*free[j])]
                if not fair:
                    continue
                k = min(fair, key=lambda j: abs(j - k))
            elif k in used:
                continue
            used.add(k)
            self.put_trap(kind, n + 1, *free[k])

    def fire_lane(self, a, w, h):
        """Whether a cannon at the far end of this stretch is fair: its fire balls fly left at
        the warrior's knees until ground as high as they fly stops them. Over lower ground they
        would come at its chest or head, where no jump clears them."""
        for col in range(a + w - 2, -1, -1):
            ground = self.heights[col]
            if ground is None:
                continue  # over a pit the warrior is in the air anyway
            if ground >= h + 1:
                return True
            if ground < h:
                return False
        return True  # the left wall

    def put_trap(self, kind, n, a, w, h):
        mid = a + w / 2.0
        if kind == "spikes":
            self.objects.append(("Spikes", f"Spikes{n}", "point", mid, h, 0, 0, []))
        elif kind == "blade":
            self.objects.append(("Blade", f"Blade{n}", "point", mid, h + BLADE_HINGE, 0, 0, []))
        elif kind == "cannon":
            # At the far end of its stretch, breathing fire back at the warrior coming on.
            self.objects.append(("FireCannonLeft", f"FireCannon{n}", "point", a + w - 1.0,
                                 h + CANNON_STAND, 0, 0, []))
        else:
            self.put_released_trap(kind, n, a + 1.0, h)

    def put_released_trap(self, kind, n, zone_x, h):
        """A flying trap or powder barrel ahead of the zone that lets it go."""
        if kind == "flyer":
            trap = ("FlyingTrap", f"FlyingTrap{n}", "point", zone_x + FLYER_AHEAD,
                    h + FLYER_HEIGHT, 0, 0, [])
        else:
            trap = ("PowderBarrel", f"PowderBarrel{n}", "point", zone_x + BARREL_AHEAD,
                    h + BARREL_HEIGHT, 0, 0, [])
        self.objects.append(trap)
        # The zone names its trap by Tiled object id, filled in when ids are given out.
        self.objects.append(("TrapZone", f"TrapZone{n}", "rect", zone_x,
                             h + ZONE_SIZE[1] / 2.0, ZONE_SIZE[0], ZONE_SIZE[1],
                             [("collider", "string", "trigger"),
                              ("TrapReleaseZone.releasedTrap", "object", trap[1])]))

    # ---- output ----
    def theme(self):
        return THEMES[min(self.index // LEVELS_PER_THEME, len(THEMES) - 1)]

    def to_tiled(self):
        width = len(self.heights)
        top = max(x for x in self.heights if x is not None)
        height = max(top, self.room_floor + ROOM_HEIGHT + 1) + HEADROOM
        grid = [[0] * width for _ in range(height)]  # row 0 is the top

        def put(col, y_from_bottom, gid):
            row = height - 1 - y_from_bottom
            if 0 <= row < height and 0 <= col < width:
                grid[row][col] = gid

        for col, h in enumerate(self.heights):
            if h is None:
                continue
            for y in range(h):
                put(col, y, T_TOP if y == h - 1 else T_GROUND)
        for col in (0, width - 1):  # walls the whole height of the map
            for y in range(height):
                put(col, y, T_WALL)
        # The finish room's roof, from the barrier to the right wall.
        roof = self.room_floor + ROOM_HEIGHT
        for col in range(int(self.door_x), width):
            put(col, roof, T_WALL)

        # The top row closes the map: the outer walls can be climbed by wall jumps without
        # limit, and nothing may leave over them. The layer is not drawn; the camera stops at
        # the same edge.
        bounds = [[0] * width for _ in range(height)]
        bounds[0] = [T_WALL] * width

        platforms = [[0] * width for _ in range(height)]
        for first, pw, top_h in self.platforms:
            for col in range(first, first + pw):
                row = height - top_h
                if 0 <= row < height:
                    platforms[row][col] = T_PLATFORM

        start_x, start_y = START_X, BASE + START_STAND
        origin_x, origin_y = self.origin

        def world(name, value):
            """Patrol ends and walking heights are world positions; the rest are as given."""
            if name.endswith((".pos_1", ".pos_2")):
                return round(origin_x + value, 6)
            if name.endswith(".posY"):
                return round(origin_y + value, 6)
            return value

        objects = [("PlayerStart", "Start", "point", start_x, start_y, 0, 0, [])]
        for otype, name, shape, x, y, w, h, props in self.objects:
            props = [(n, t, world(n, v)) for n, t, v in props]
            objects.append((otype, name, shape, x, y, w, h, props))
        floor = self.room_floor
        objects.append(("FinishDoor", "FinishDoor", "point", self.door_x, floor + DOOR_PIVOT, 0,
                        0, []))
        objects.append(("FinishTrigger", "FinishTrigger", "point", self.finish_x,
                        floor + DOOR_PIVOT, 0, 0, []))
        objects.append(("FallOutZone", "Bottom", "rect", width / 2.0, -3.0, width + 40.0, 2.0,
                        [("collider", "string", "trigger"), ("tag", "string", "Bottom")]))

        ids = {o[1]: oid for oid, o in enumerate(objects, start=1)}
        objects = [(t, n, sh, x, y, w, h, [(pn, pt, ids[pv] if pt == "object" else pv)
                                          for pn, pt, pv in props])
                   for (t, n, sh, x, y, w, h, props) in objects]
        tiled_objects = []
        for oid, (otype, name, shape, x, y, w, h, props) in enumerate(objects, start=1):
            o = {"height": h * TILE, "id": oid, "name": name}
            if shape == "point":
                o["point"] = True
                px, py = x * TILE, (height - y) * TILE
            else:
                px, py = (x - w / 2.0) * TILE, (height - y - h / 2.0) * TILE
            if props:
                o["properties"] = [{"name": n, "type": t, "value": v}
                                   for n, t, v in sorted(props)]
            o.update({"rotation": 0, "type": otype, "visible": True, "width": w * TILE,
                      "x": px, "y": py})
            tiled_objects.append(num(o))

        def tile_layer(lid, name, rows, props=None, visible=True):
            layer = {"data": [g for r in rows for g in r], "height": height, "id": lid,
                     "name": name, "opacity": 1}
            if props:
                layer["properties"] = props
            layer.update({"type": "tilelayer", "visible": visible, "width": width, "x": 0,
                          "y": 0})
            return layer

        return {
            "compressionlevel": -1,
            "height": height,
            "infinite": False,
            "layers": [
                tile_layer(1, "Ground", grid),
                tile_layer(2, "Platforms", platforms,
                           [{"name": "tag", "type": "string", "value": "SGround"}]),
                {"draworder": "topdown", "id": 3, "name": "Objects", "objects": tiled_objects,
                 "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0},
                tile_layer(4, "Bounds", bounds, visible=False),
            ],
            "nextlayerid": 5,
            "nextobjectid": len(objects) + 1,
            "orientation": "orthogonal",
            "properties": [
                {"name": "background", "type": "string", "value": self.theme()},
                {"name": "cameraRoomLeft", "type": "float", "value": CAMERA_ROOM_LEFT},
                {"name": "originX", "type": "float", "value": origin_x},
                {"name": "originY", "type": "float", "value": origin_y},
                {"name": "tileSprite", "type": "string", "value": "tiles_" + self.theme()},
            ],
            "renderorder": "right-down",
            "tiledversion": "1.8.2",
            "tileheight": TILE,
            "tilesets": [{
                "columns": 4, "firstgid": 1, "image": TILESET_IMAGE, "imageheight": TILE,
                "imagewidth": 4 * TILE, "margin": 0, "name": "terrain", "spacing": 0,
                "tilecount": 4, "tileheight": TILE, "tilewidth": TILE,
            }],
            "tilewidth": TILE,
            "type": "map",
            "version": "1.8",
            "width": width,
        }


def num(o):
    """Whole floats as ints, the way Tiled writes them."""
    for k, v in o.items():
        if isinstance(v, float) and v == int(v):
            o[k] = int(v)
    return o


def write_map(path, data):
    """Tiled's own layout: CSV rows of `width` tiles, everything else as json.dumps gives it."""
    text = json.dumps(data, indent=1)
    # Keep each tile row on one line, as Tiled does, so diffs stay readable.
    lines = []
    for layer in data["layers"]:
        if layer["type"] != "tilelayer":
            continue
        w = layer["width"]
        rows = [layer["data"][i:i + w] for i in range(0, len(layer["data"]), w)]
        lines.append(",\n".join(", ".join(str(g) for g in r) for r in rows))
    parts = text.split('"data": [')
    out = parts[0]
    for part, csv in zip(parts[1:], lines):
        rest = part[part.index("]"):]
        out += '"data": [' + csv + rest
    path.write_text(out + "\n")


def write_tileset_image(path):
    """A 4-tile strip (ground, grass top, platform, wall) from the game's palette."""
    colours = [(0x7C, 0x4A, 0x2C), (0x3F, 0x8C, 0x3A), (0xB8, 0x80, 0x4C), (0x5A, 0x54, 0x68)]
    w, h = 4 * TILE, TILE
    raw = b""
    for y in range(h):
        row = b"\x00"
        for x in range(w):
            r, g, b = colours[x // TILE]
            edge = x % TILE in (0, TILE - 1) or y in (0, h - 1)
            row += bytes((r // 2, g // 2, b // 2) if edge else (r, g, b))
        raw += row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def write_enemy_counts(counts):
    """The finish screen grades a run by kills against the level's enemies: its
    levelMonsterCount in the level scene follows the maps (only that array is rewritten)."""
    scene = ROOT / "content" / "scenes" / "LGAME.json"
    text = scene.read_text()
    pattern = re.compile(r'("levelMonsterCount": \[)([^\]]*)(\])')
    match = pattern.search(text)
    if not match:
        raise SystemExit(f"{scene}: no levelMonsterCount to write the enemy counts to")
    indent = re.search(r"\n(\s*)\d", match.group(2))
    pad = indent.group(1) if indent else "  "
    closing = match.group(2)[match.group(2).rstrip().rfind("\n"):] if "\n" in match.group(2) else ""
    closing = "\n" + closing.split("\n")[-1] if closing else ""
    body = ",".join(f"\n{pad}{n}" for n in counts) + closing
    scene.write_text(text[:match.start(2)] + body + text[match.end(2):])


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_tileset_image(OUT / TILESET_IMAGE)
    counts = [0] * 24
    for number in GENERATED:
        level = Level(number - 1)
        level.generate()
        write_map(OUT / f"level{number:02d}.tmj", level.to_tiled())
        counts[number - 1] = level.enemy_count()
    if len(GENERATED) == 24:
        write_enemy_counts(counts)
    print(f"wrote {len(GENERATED)} levels to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
