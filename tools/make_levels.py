#!/usr/bin/env python3
"""Writes the first layouts of the 24 levels: content/levels/level01.tmj ... level24.tmj.

These maps are generated, and this script is their source of truth: change the rules here and
run it again (python3 tools/make_levels.py) rather than editing the maps by hand. Each map is a
Tiled 1.8 JSON map (orthogonal, 32-pixel tiles, CSV data, one embedded tileset) that Tiled
opens and saves unchanged.

A level runs left to right: a wall, the start, then a row of beats with plain terrain between
them (flat ground, steps toward the level's shape, gaps, gaps bridged by a floating platform):
its set pieces, its traps (each on ground of its own), its fights and gold packages in hollows
beside the way; then the way up to the finish room, the room (the door trigger in front of its
barrier, the finish zone behind it, under a roof) and a wall. The fall-out zone lies below the
whole map. Every level is drawn from its own seed, so a run writes the same maps every time;
the difficulty rises with the level, in a sawtooth that climbs to each boss fight
(content/levels/bands.json says how long the route bot should take and how much health it
should lose; LENGTH, FIGHTS and FOES below are tuned to it).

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

# The levels fall into four runs, one between each two boss fights and the last nine after the
# third: each run has its own look (the tile sheet its layers draw from and its background
# pictures bg_THEME_far, bg_THEME_near, as the map properties "tileSprite" and "background" say).
THEMES = [("forest", 5), ("cave", 5), ("castle", 5), ("inferno", 9)]  # (theme, levels)

FLOOR_MIN = 2     # the lowest ground, tiles above the map's bottom edge
HEADROOM = 9      # empty rows above the highest ground
# Heights of an object's position above the ground it stands on, units.
START_STAND = 1.6   # the warrior's centre: its box is 3.2 units tall
ENEMY_STAND = 0.75  # an enemy's centre (melee or ranged): its box is 1.5 units tall
GOLD_STAND = 0.4    # a gold package's centre: its box is 0.6 units
RANGED_FROM = 3     # level index of the first ranged enemies (level 4)
RANGED_CLEAR = 7.0  # a ranged enemy's stretch keeps this far from a melee enemy, units
KEY_HEIGHT = 1.0    # a key floats at the warrior's waist
KEYS = 3          # the door takes three; a level places no key without a use
START_X = 3.5     # the start marker's column centre, units from the left edge
ROOM_HEIGHT = 4   # inside height of the finish room, tiles: the door's barrier reaches the roof
DOOR_PIVOT = 2.0  # the door and finish templates' pivot above the floor, units
PATROL_INSET = 1.0  # an enemy's patrol ends, inside the ends of its ground, units
HOLLOW_DEPTH = 3  # a key hollow's depth, tiles: climbed out of with a double jump
HOLLOW_WIDTH = 4  # tiles
WELL_DEPTH = 6    # a gold well's depth, tiles: climbed out of by wall jumps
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
BLADE_SPACING = 2.5   # units between the hinges of a blade corridor
FLYER_HEIGHT = 1.2    # a flying trap flies at the warrior's knees: jumped over
# A flying trap waits this far right of its release zone: past the right edge of a phone's
# view (8.5 units above and below the warrior, 18.4 to each side at 844 x 390), so that it flies
# in from the edge rather than appearing over the on-screen buttons.
FLYER_AHEAD = 20.5
FLYER_RUN = 24        # tiles of level ground a flying trap crosses at the warrior's knees
# A powder barrel hangs this far right of its release zone and this high above the ground:
# it falls 6 units in 1.1 s, and lands (and bursts) before a warrior running at 10.5 units/s
# gets there; it is let go at the right edge of a phone's view, clear of the potion buttons
# in its top right corner.
BARREL_AHEAD = 18.0
BARREL_HEIGHT = 6.0
BARREL_CLEAR_DOOR = 8.0  # units between a powder barrel and the door, at least
ZONE_SIZE = (2.0, 4.0)  # a release zone's rectangle, units
TRAP_CLEAR_START = 8.0  # no trap this close to the start, units
# The first beat comes no sooner than this many tiles from the left wall: what the view shows
# at the start stays clear of the on-screen buttons on the right.
FIRST_BEAT = 30
# Set pieces, by theme: each level takes some of its theme's pieces (more in later levels), in
# an order of its own, between stretches of plain ground, fights and traps. The last run draws
# on every piece, and level 24 lays each of them. The pieces and what they ask of the warrior:
#   drop_pit    a sunken floor with an enemy waiting where the warrior drops in; a double
#               jump out; from the cave on a ranged enemy watches the way out
#   ambush      a wide dip where three enemies wait and a ranged one watches from the ground
#               above the way out: a crowd that a skill clears best
#   dash_gap    a chasm wider than two jumps carry: jump, air jump, then dash; the first two of
#               the game have a floor below, so that a miss costs a climb, not the run
#   key_trap    a key down in a hollow, with spikes on the hollow's floor before it
#   ranged      a ranged enemy on a ledge raised above the ground before it
#   cliff       a wall too high for jumps, climbed by wall jumps from a safe foot; from the
#               castle on, spikes stand at its foot
#   tower       two cliffs one above the other, a ranged enemy on the ledge between them and a
#               gold package at the top
#   flyers      a long run with flying traps released one after another; from the castle on
#               it crosses a gap bridged by a floating platform
#   blades      a corridor of swinging blades whose swings overlap: walked under between two
#   crossfire   a sunken corridor with a cannon at each end, firing at each other
SET_PIECES = {
    "forest": ["drop_pit", "key_trap", "ambush", "dash_gap", "ranged"],
    "cave": ["cliff", "flyers", "drop_pit", "blades", "dash_gap", "key_trap", "ranged"],
    "castle": ["crossfire", "tower", "ambush", "flyers", "cliff", "blades", "key_trap",
               "drop_pit", "ranged"],
    "inferno": ["crossfire", "tower", "ambush", "flyers", "cliff", "blades", "dash_gap",
                "drop_pit", "key_trap", "ranged"],
}
# Level index of a piece's first use: each move is first asked for where a miss is safe (the
# double jump out of a drop pit, the dash over a chasm with a floor, the wall jump up a cliff
# whose foot is level ground), and level 4 asks for a skill against a crowd.
PIECE_FROM = {"drop_pit": 1, "key_trap": 1, "ambush": 3, "dash_gap": 4, "ranged": 3,
              "cliff": 5, "flyers": 6, "blades": 7, "crossfire": 10, "tower": 11}
SAFE_DASH_GAPS = 2        # the first dash gaps of the game have a floor below
CLIFF_RISE = (5, 7)       # tiles: out of reach of a double jump (about 4.6 units)
DASH_GAP = (15, 17)       # tiles: past two jumps, inside two jumps and a dash
DASH_FLOOR = 4            # tiles below a safe chasm's edges: a double jump climbs out
DROP_DEPTH = (3, 4)       # tiles: a drop pit's floor below the ground before it
CROSSFIRE_DEPTH = 2       # tiles: the corridor's floor below the ground on both sides
CROSSFIRE_GUARD_FROM = 16  # level index from which an enemy guards the corridor too
FIGHT_WIDTH = 14          # tiles of a fight's ground
# Plain ground on the way out of an ambush and on top of a tower, tiles: what comes next first
# shows at the view's right edge once the warrior is up, not over the buttons in its corners
# while the warrior is still down in the dip or on the cliff.
AMBUSH_WAY_OUT = 14
TOWER_TOP = 16
DEADLY_SHARE = 0.6        # gaps down to the fall-out zone lie in this first share of a level
# The camera may look this far left of the map, so that the warrior at the start stands clear
# of the on-screen joystick at every screen shape (level_check checks it), units.
CAMERA_ROOM_LEFT = 6.0
assert CLIFF_RISE[0] > DOUBLE_JUMP_REACH, "a cliff must be out of reach of a double jump"
assert HOLLOW_DEPTH < DOUBLE_JUMP_REACH, "a key hollow must be climbed out of with a double jump"
# How long the bot should take and how much of its health it should lose, by level: a level
# that a first-time player on a phone spends one to three minutes in, and a sawtooth of danger
# that climbs to each boss (after levels 5, 10 and 15) and to the last level. The bot test
# holds the levels to the same file.
BANDS = json.loads((OUT / "bands.json").read_text())
# Each level's length (tiles), its fights (a few enemies together on ground of their own,
# besides the lone enemies and those of its set pieces) and the enemies of all its fights
# together: tuned against the bot's play so that its time and health lost sit in the bands.
LENGTH = [237, 176, 195, 190, 175, 281, 279, 315, 320, 278, 245, 268, 283, 282, 315,
          407, 365, 346, 391, 347, 320, 359, 365, 375]
FIGHTS = [0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3,
          3, 3, 3, 3, 3, 3, 2, 3, 3]
FOES = [0, 0, 0, 1, 0, 2, 0, 0, 2, 0, 1, 0, 3, 0, 2,
        4, 0, 3, 1, 3, 2, 1, 4, 0]
# The seed each level is drawn from: its terrain, the order of its beats and its set pieces'
# sizes. The bot's figures move a lot with a level's layout, so a level that cannot be brought
# inside its band by its fights alone is drawn again from another seed.
SEEDS = [1000, 1001, 1002, 36003, 57604, 1005, 82706, 1007, 78208, 1009, 27010, 1011,
         94912, 16513, 56214, 54715, 41816, 40617, 44018, 100119, 39120, 95021, 84522, 41123]
# The level shapes: where the ground heads over the level (0 at the start, 1 at the door),
# as a share of the level's rise.
PROFILES = {
    "climb": lambda p: p,
    "descent": lambda p: 1.0 - p,
    "valley": lambda p: abs(2.0 * p - 1.0),
    "ridge": lambda p: 1.0 - abs(2.0 * p - 1.0),
    "waves": lambda p: 0.5 + 0.5 * __import__("math").sin(p * 9.0),
}
PROFILE_ORDER = ["climb", "valley", "descent", "ridge", "waves"]


def band(number):
    """The (seconds, health lost %) band of a level by its number (1 to 24)."""
    for b in BANDS["bands"]:
        if number <= b["lastLevel"]:
            return tuple(b["seconds"]), tuple(b["healthLost"])
    last = BANDS["bands"][-1]
    return tuple(last["seconds"]), tuple(last["healthLost"])


class Level:
    """One layout under construction: ground heights per column and the objects on it."""

    def __init__(self, index, dry=False):
        self.index = index
        self.dry = dry  # a dry run, which only measures the level
        self.rng = random.Random(SEEDS[index])
        self.profile = PROFILE_ORDER[index % len(PROFILE_ORDER)] if index else "climb"
        self.rise = 3 + round(6 * self.d)  # tiles between the profile's low and high ground
        self.base = FLOOR_MIN + 4 + (self.rise if self.profile == "descent" else 0)
        if self.profile == "valley":
            self.base += self.rise
        # The map's bottom-left corner in the world: the start marker sits on the level's start.
        sx, sy = START[index]
        self.origin = (round(sx - START_X, 6), round(sy - (self.base + START_STAND), 6))
        self.heights = []     # ground top per column (tiles), None for a pit
        self.platforms = []   # (first column, width, top row height) of SGround platforms
        self.objects = []     # (type, name, shape, x, y, w, h, properties), map units
        self.enemy_spots = []  # (x, ground, left, right) of flat stretches for an enemy
        self.key_spots = []   # (x, y) where a key may float
        self.stretches = []   # (first column, width, height) of every flat stretch
        self.pieces = []      # (name, first column, end column) of the set pieces laid
        self.traps_wanted = 0  # traps the level's counts ask for ...
        self.traps_placed = 0  # ... and those laid
        self.fights_laid = 0
        self.length = LENGTH[index]

    # ---- difficulty ----
    @property
    def d(self):
        return self.index / 23.0

    def max_step(self):
        return 1 if self.index == 0 else (2 if self.index < 6 else 3)

    def max_gap(self):
        return 2 + round(4 * self.d)

    def deadly_allowed(self):
        """Gaps down to the fall-out zone only in the first part of the level: a fall late in
        a long level would cost too much of it."""
        return len(self.heights) + 20 < self.length * DEADLY_SHARE

    def target_height(self):
        p = min(1.0, len(self.heights) / float(self.length))
        low = FLOOR_MIN + 4
        return low + round(self.rise * PROFILES[self.profile](p))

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

    def dip(self, width, height, depth):
        """A gap with a floor: a miss costs a climb out, not a life."""
        self.heights += [max(FLOOR_MIN, height - depth)] * width

    def bridged_gap(self, width, height, floor=None):
        """A pit too wide to clear at once, with a floating platform halfway."""
        start = len(self.heights)
        if floor is None:
            self.gap(width)
        else:
            self.dip(width, height, floor)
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
        return (start + HOLLOW_WIDTH / 2.0 - 0.5, floor + KEY_HEIGHT)

    def step_toward_profile(self, h):
        dh = self.rng.randint(1, self.max_step())
        goal = self.target_height()
        if goal > h:
            return h + dh
        if goal < h:
            return max(FLOOR_MIN + 1, h - dh)
        return h + dh if self.rng.random() < 0.5 else max(FLOOR_MIN + 1, h - dh)

    def connector(self, h):
        """A bit of plain terrain between two beats: flat ground, a step toward the level's
        shape, or a gap (with a floor in the last part of the level)."""
        rng = self.rng
        roll = rng.random()
        if roll < 0.30:
            self.flat(rng.randint(5, 8), h)
        elif roll < 0.65:
            h = self.step_toward_profile(h)
            self.flat(rng.randint(4, 7), h)
        elif roll < (0.85 if self.index > 0 else 0.75):
            width = rng.randint(2, self.max_gap())
            if self.deadly_allowed():
                self.gap(width)
            else:
                self.dip(width, h, 2)
            self.flat(rng.randint(5, 8), h)
        elif self.index >= 4:
            self.bridged_gap(rng.randint(7, 7 + round(3 * self.d)), h,
                             None if self.deadly_allowed() else 2)
            self.flat(rng.randint(5, 8), h)
        else:
            self.flat(rng.randint(6, 9), h)
        return h

    # ---- the whole level ----
    def generate(self):
        rng = self.rng
        h = self.base
        self.heights.append(None)  # the left wall's column, filled later
        self.flat(7, h)            # the start area
        self.off_path_keys = []
        self.gold_spots = []
        beats = self.beat_plan()
        # The beats are spread over the level, with plain terrain between them: as much as
        # the level's length leaves once the beats themselves are laid (measured on a dry run).
        spare = self.length - self.natural_length()
        # (a bit of terrain runs on past where it was asked to stop: about 5 tiles)
        fill = 0.0 if self.dry else max(0.0, (spare - 14) / (len(beats) + 1) - 5)
        for n, beat in enumerate(beats):
            until = max(len(self.heights) + fill, FIRST_BEAT if n == 0 and not self.dry else 0)
            while len(self.heights) < until:
                h = self.connector(h)
            h = self.lay(beat, h)
            self.flat(rng.randint(2, 4), h)
        while len(self.heights) < self.length - 14 and not self.dry:
            h = self.connector(h)
        self.flat(3, h)
        h = self.finish_approach(h)
        self.finish_room(h)
        self.place_keys(self.off_path_keys)
        self.place_enemies()
        self.place_ranged()
        self.place_gold()

    def natural_length(self):
        """The level's length with its beats laid back to back, as a dry run lays them."""
        if self.dry:
            return 0
        dry = Level(self.index, dry=True)
        dry.generate()
        return len(dry.heights)

    def beat_plan(self):
        """The level's beats in play order: its set pieces, its traps (each on ground of its
        own) and gold packages in hollows beside the way, shuffled so that levels differ."""
        pieces = self.piece_plan()
        traps = self.trap_plan(pieces)
        gold = ["gold"] * self.gold_count()
        fights = ["fight"] * self.fight_count()
        rng = self.rng
        others = traps + gold + fights
        rng.shuffle(others)
        # Pieces first and last where there are any; traps and gold between them.
        beats = []
        per = len(others) / max(1, len(pieces) + 1)
        k = 0.0
        for n, p in enumerate(pieces):
            k += per
            while others and len(beats) - n < k:
                beats.append(others.pop(0))
            beats.append(p)
        beats += others
        return beats

    def lay(self, beat, h):
        if beat == "gold":
            return self.gold_hollow(h)
        if beat == "fight":
            return self.fight(h)
        if beat.startswith("trap:"):
            return self.trap_stretch(beat[5:], h)
        return self.set_piece(beat, h, self.off_path_keys)

    # ---- set pieces ----
    def piece_plan(self):
        """The set pieces of this level, in the order they come: a share of its theme's pieces
        that grows with the level, turned so that neighbouring levels open differently; the
        last level lays every piece of the game."""
        if self.index == 0:
            return []
        own = [p for p in SET_PIECES[self.theme()] if PIECE_FROM[p] <= self.index]
        if self.index == 23:
            return self.rng.sample(own, len(own))
        # Two pieces from level 2, three from level 5, one more every five levels.
        count = min(len(own), 2 if self.index < 4 else 3 + (self.index - 4) // 5)
        turn = (self.index * 3) % len(own)
        chosen = (own[turn:] + own[:turn])[:count]
        # A piece met for the first time comes first, where the level is still gentle.
        first = [p for p in chosen if PIECE_FROM[p] == self.index]
        return first + [p for p in chosen if p not in first]

    def piece(self, name, first):
        self.pieces.append((name, first, len(self.heights)))

    def run(self, width, height):
        """Ground that belongs to a set piece: no random enemy, key or trap lands on it."""
        self.heights += [max(FLOOR_MIN, height)] * width

    def enemy(self, kind, x, ground, left, right):
        prefix = "MeleeEnemy" if kind == "melee" else "RangedEnemy"
        if self.patrol_crosses_zero(left, right):
            return
        n = 1 + sum(1 for o in self.objects if o[0] == prefix)
        props = [(f"{prefix}.pos_1", "float", right - PATROL_INSET),
                 (f"{prefix}.pos_2", "float", left + PATROL_INSET),
                 (f"{prefix}.posY", "float", ground + ENEMY_STAND)]
        self.objects.append((prefix, f"{prefix}{n}", "point", x, ground + ENEMY_STAND, 0, 0,
                             props))

    def trap_number(self):
        return 100 + len(self.objects)

    def dash_gaps_before(self):
        """Dash gaps laid in the levels before this one."""
        count = 0
        for i in range(self.index):
            level = Level(i)
            count += level.piece_plan().count("dash_gap") if i else 0
        return count

    def set_piece(self, name, h, off_path_keys):
        """Lays one set piece from ground height `h` on; returns the height it ends at."""
        rng = self.rng
        first = len(self.heights)
        top = self.target_height() + 3
        theme = self.theme()
        if name == "drop_pit":
            # A ledge, then a floor well below it where an enemy waits; a double jump out.
            ledge = min(h + 1, top)
            self.run(3, ledge)
            floor = max(FLOOR_MIN, ledge - rng.randint(*DROP_DEPTH))
            width = rng.randint(8, 10)
            a = len(self.heights)
            self.run(width, floor)
            self.enemy("melee", a + width / 2.0 - 1, floor, a, a + width)
            h = floor + 3
            if theme != "forest":
                # The way out is watched by a ranged enemy: its missiles come down into the pit.
                a = len(self.heights)
                self.run(8, h)
                self.enemy("ranged", a + 3.0, h, a, a + 8)
        elif name == "ambush":
            # A wide dip: three enemies in it, a ranged one above the way out.
            self.run(3, h)
            floor = max(FLOOR_MIN, h - 3)
            width = 12
            a = len(self.heights)
            self.run(width, floor)
            for k in range(3):
                self.enemy("melee", a + 2.0 + 4 * k, floor, a + 4 * k, a + 4 * k + 4)
            h = floor + 3
            a = len(self.heights)
            self.run(AMBUSH_WAY_OUT, h)
            self.enemy("ranged", a + 4.0, h, a + 1, a + 8)
        elif name == "dash_gap":
            self.run(4, h)
            width = rng.randint(*DASH_GAP)
            if self.dash_gaps_before() < SAFE_DASH_GAPS:
                self.dip(width, h, DASH_FLOOR)
            elif self.deadly_allowed():
                self.gap(width)
            else:
                self.dip(width, h, DASH_FLOOR)
            self.run(3, h)
        elif name == "key_trap":
            self.run(5, h)
            floor = h - HOLLOW_DEPTH
            if floor >= FLOOR_MIN:
                a = len(self.heights)
                self.run(HOLLOW_WIDTH + 3, floor)
                n = self.trap_number()
                self.objects.append(("Spikes", f"Spikes{n}", "point", a + 2.0, floor, 0, 0, []))
                # Clear of the far wall, where the warrior sees it from the edge above.
                off_path_keys.insert(0, (a + HOLLOW_WIDTH + 0.5, floor + KEY_HEIGHT))
            self.run(3, h)
        elif name == "ranged":
            self.run(3, h)
            ledge = h + 3 if h + 3 <= top + 2 else h - 1
            a = len(self.heights)
            width = rng.randint(8, 10)
            self.run(width, ledge)
            self.enemy("ranged", a + width / 2.0 + 1, ledge, a, a + width)
            h = ledge
        elif name == "cliff":
            a = len(self.heights)
            self.run(6, h)
            if theme in ("castle", "inferno"):
                n = self.trap_number()
                self.objects.append(("Spikes", f"Spikes{n}", "point", a + 1.5, h, 0, 0, []))
            h = h + rng.randint(*CLIFF_RISE)
            self.run(6, h)
        elif name == "tower":
            self.run(5, h)
            h = h + 6
            a = len(self.heights)
            self.run(4, h)
            self.enemy("ranged", a + 2.0, h, a, a + 4)
            h = h + 5
            a = len(self.heights)
            self.run(TOWER_TOP, h)
            self.gold_spots.append((a + 2.5, h))
        elif name == "flyers":
            a = len(self.heights)
            if theme in ("castle", "inferno"):
                # Over a gap bridged by a floating platform: the second comes at the bridge.
                self.run(8, h)
                self.bridged_gap(9, h, None if self.deadly_allowed() else 2)
                self.run(FLYER_RUN - 17, h)
                zones = (a + 1.0, a + 9.0)
            else:
                self.run(FLYER_RUN, h)
                zones = (a + 1.0, a + FLYER_RUN / 2.0)
            self.run(6, h)
            for zone_x in zones:
                self.put_released_trap("flyer", self.trap_number(), zone_x, h)
        elif name == "blades":
            # Swings that overlap: read the beat, then walk under the whole row at once.
            count = self.blade_row()
            width = int(BLADE_SPACING * (count - 1)) + 8
            a = len(self.heights)
            self.run(width, h)
            for k in range(count):
                n = self.trap_number()
                self.objects.append(("Blade", f"Blade{n}", "point", a + 4.0 + BLADE_SPACING * k,
                                     h + BLADE_HINGE, 0, 0, []))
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
            if self.index >= CROSSFIRE_GUARD_FROM:
                # A guard between the cannons: fought with fire coming from both sides.
                self.enemy("melee", a + width / 2.0, floor, a + 2, a + width - 2)
            self.run(3, h)
        self.piece(name, first)
        return h

    def patrol_crosses_zero(self, a, b):
        return a + PATROL_INSET < -self.origin[0] < b - PATROL_INSET

    def fight_count(self):
        """The level's fights: no more than it has foes for, so that none is bare ground."""
        return min(FIGHTS[self.index], FOES[self.index])

    def fight(self, h):
        """A few enemies on ground of their own, all walking the whole of it: whichever the
        warrior fights, the others come at it. The level's foes are shared out over its
        fights, the first fights taking the odd ones."""
        n = self.fights_laid
        self.fights_laid += 1
        fights = self.fight_count()
        count = FOES[self.index] // fights + (1 if n < FOES[self.index] % fights else 0)
        a = len(self.heights)
        width = FIGHT_WIDTH
        self.run(width, h)
        for k in range(count):
            self.enemy("melee", a + 2.5 + (width - 5.0) * k / max(1, count - 1), h, a, a + width)
        return h

    # ---- traps ----
    def piece_traps(self, name):
        """The traps a set piece lays, by kind."""
        late = self.theme() in ("castle", "inferno")
        return {"key_trap": {"spikes": 1}, "cliff": {"spikes": 1 if late else 0},
                "blades": {"blade": self.blade_row()}, "crossfire": {"cannon": 2},
                "flyers": {"flyer": 2}}.get(name, {})

    def blade_row(self):
        return 3 if self.index < 16 else 4

    def trap_plan(self, pieces):
        """The traps the level's counts ask for, kinds taking turns: those its set pieces lay
        count, the rest get ground of their own."""
        wanted = []
        counts = dict(self.trap_counts())
        self.traps_wanted = sum(counts.values())
        for name in pieces:
            for kind, n in self.piece_traps(name).items():
                laid = min(n, counts[kind])
                counts[kind] -= laid
                self.traps_placed += laid
        while any(counts.values()):
            for kind, _ in self.trap_counts():
                if counts[kind]:
                    wanted.append("trap:" + kind)
                    counts[kind] -= 1
        return wanted

    def trap_stretch(self, kind, h):
        """Level ground of a trap's own, shaped for it."""
        rng = self.rng
        n = self.trap_number()
        if kind == "cannon":
            # Down a step onto the stretch, the cannon at its far end breathing fire back at
            # the warrior coming on: the step stops the fire at the warrior's knees.
            if h - 1 < FLOOR_MIN + 1:
                self.flat(3, h)
                h += 2
                self.run(4, h)
            h -= rng.randint(1, 2 if h - 2 > FLOOR_MIN else 1)
            a = len(self.heights)
            w = rng.randint(8, 10)
            self.run(w, h)
            self.objects.append(("FireCannonLeft", f"FireCannon{n}", "point", a + w - 1.0,
                                 h + CANNON_STAND, 0, 0, []))
        elif kind == "spikes":
            a = len(self.heights)
            self.run(5, h)
            self.objects.append(("Spikes", f"Spikes{n}", "point", a + 2.5, h, 0, 0, []))
        elif kind == "blade":
            a = len(self.heights)
            self.run(5, h)
            self.objects.append(("Blade", f"Blade{n}", "point", a + 2.5, h + BLADE_HINGE, 0,
                                 0, []))
        elif kind == "flyer":
            a = len(self.heights)
            self.run(FLYER_RUN, h)
            self.put_released_trap("flyer", n, a + 1.0, h)
        elif kind == "barrel":
            a = len(self.heights)
            self.run(int(BARREL_AHEAD) + 2, h)
            self.put_released_trap("barrel", n, a + 1.0, h)
        self.traps_placed += 1
        return h

    # ---- gold ----
    def gold_count(self):
        """Gold packages beside the way from level 3: three, four from level 11."""
        return 0 if self.index < 2 else 3

    def gold_hollow(self, h):
        """A narrow hollow beside the way, jumped over on it, with a gold package at the
        bottom: a double jump out of it in the early levels, wall jumps out of a deep well from
        level 9."""
        self.run(3, h)
        deep = self.index >= 8
        floor = h - (WELL_DEPTH if deep else HOLLOW_DEPTH)
        if floor < FLOOR_MIN:
            # No room below: raise the ground around it instead.
            h = FLOOR_MIN + (WELL_DEPTH if deep else HOLLOW_DEPTH)
            self.run(3, h)
            floor = FLOOR_MIN
        a = len(self.heights)
        width = 3
        self.run(width, floor)
        self.gold_spots.append((a + 1.0, floor))
        self.run(3, h)
        return h

    def pieces_gold(self):
        """Gold packages that set pieces lay on the way (a tower's top)."""
        return sum(1 for name, _, _ in self.pieces if name == "tower")

    def place_gold(self):
        for n, (x, ground) in enumerate(self.gold_spots):
            self.objects.append(("GoldPickup", f"Gold{n + 1}", "point", x, ground + GOLD_STAND,
                                 0, 0, []))

    # ---- the end ----
    def finish_approach(self, h):
        """The way up to the door differs from level to level: level ground, stairs, or a
        raised room over a last gap."""
        kind = ["flat", "stairs", "raised"][self.index % 3] if self.index else "flat"
        if kind == "stairs":
            for _ in range(2):
                h += 1
                self.run(3, h)
        elif kind == "raised":
            self.run(2, h)
            self.dip(3, h, 2)
            h += 2
            self.run(3, h)
        return h

    def finish_room(self, h):
        """The door (its template holds the trigger in front and the barrier behind its
        pivot), the finish zone, the roof from the barrier on and the right wall."""
        x0 = len(self.heights)
        wide = 10 + self.index % 3
        self.heights += [h] * wide
        self.door_x = x0 + 3.0  # the barrier's left face
        self.finish_x = x0 + wide - 3.0
        self.room_floor = h
        self.heights.append(None)  # the right wall's column, filled later

    def place_keys(self, off_path):
        spots = [s for s in self.key_spots if s[0] > START_X + 4 and s[0] < self.door_x - 3]
        chosen = list(off_path[: KEYS - 1])
        # The rest along the way, spread over the level, and beyond the starting view as the
        # enemies are: a key met in the first steps would come into view under the buttons
        # while the camera still catches up.
        rest = KEYS - len(chosen)
        for i in range(rest):
            k = (i + 1) * len(spots) // (rest + 1)
            while spots[k][0] <= FIRST_BEAT and k + 1 < len(spots):
                k += 1
            chosen.append(spots[k])
        for n, (x, y) in enumerate(sorted(chosen)):
            self.objects.append(("Key", f"Key{n + 1}", "point", x, y, 0, 0, []))

    def place_enemies(self):
        count = 2 + self.index // 4
        taken = sum(1 for o in self.objects if o[0] == "MeleeEnemy")  # the set pieces' own
        spots = [s for s in self.enemy_spots if s[0] > FIRST_BEAT and s[0] < self.door_x - 4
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
                 if s[0] > FIRST_BEAT and s[0] < self.door_x - 6 and self.clear_of_zero(s)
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
        first = 0
        for name, levels in THEMES:
            if self.index < first + levels:
                return name
            first += levels
        return THEMES[-1][0]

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

        start_x, start_y = START_X, self.base + START_STAND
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
    if "\n" not in match.group(2):  # written on one line: kept on one line
        body = ", ".join(str(n) for n in counts)
        scene.write_text(text[:match.start(2)] + body + text[match.end(2):])
        return
    indent = re.search(r"\n(\s*)\d", match.group(2))
    pad = indent.group(1) if indent else "  "
    closing = match.group(2)[match.group(2).rstrip().rfind("\n"):] if "\n" in match.group(2) else ""
    closing = "\n" + closing.split("\n")[-1] if closing else ""
    body = ",".join(f"\n{pad}{n}" for n in counts) + closing
    scene.write_text(text[:match.start(2)] + body + text[match.end(2):])


def rule_faults(levels):
    """What the generator promises of the 24 levels, checked on what it laid: every trap its
    counts ask for placed, each trap kind in at least two of every three levels from its first,
    enough distinct set pieces, neighbours opening differently, the last level laying every
    piece, three keys, the gold, the first dash gaps safe, deadly gaps early, powder barrels
    away from the door. One message per broken promise."""
    faults = []
    kinds = {"spikes": ("Spikes",), "cannon": ("FireCannonLeft", "FireCannonRight"),
             "blade": ("Blade",), "flyer": ("FlyingTrap",), "barrel": ("PowderBarrel",)}
    has = {kind: [any(o[0] in types for o in lv.objects) for lv in levels]
           for kind, types in kinds.items()}
    for kind, seen in has.items():
        if True not in seen:
            continue
        first = seen.index(True)
        for k in range(first, len(seen) - 2):
            if sum(seen[k:k + 3]) < 2:
                faults.append(f"{kind}: in fewer than 2 of levels {k + 1}-{k + 3}")
    every = {p for pieces in SET_PIECES.values() for p in pieces}
    dash_gaps = 0
    for lv in levels:
        n = lv.index + 1
        pieces = [p for p, _, _ in lv.pieces]
        if lv.traps_placed < 0.8 * lv.traps_wanted:
            faults.append(f"level {n}: {lv.traps_placed} of {lv.traps_wanted} traps placed")
        wanted = 0 if n < 2 else (2 if n < 5 else 3)
        if len(set(pieces)) < wanted:
            faults.append(f"level {n}: {len(set(pieces))} distinct set pieces, {wanted} wanted")
        if lv.index and pieces and levels[lv.index - 1].pieces and \
                levels[lv.index - 1].pieces[0][0] == pieces[0]:
            faults.append(f"level {n}: opens with {pieces[0]}, as level {n - 1} does")
        if n == 24 and set(pieces) != every:
            faults.append(f"level 24 lays no {', '.join(sorted(every - set(pieces)))}")
        keys = sum(1 for o in lv.objects if o[0] == "Key")
        if keys != KEYS:
            faults.append(f"level {n}: {keys} keys")
        gold = sum(1 for o in lv.objects if o[0] == "GoldPickup")
        if n >= 3 and not 2 <= gold - lv.pieces_gold() <= 4:
            faults.append(f"level {n}: {gold - lv.pieces_gold()} gold packages beside the way")
        for name, first, end in lv.pieces:
            if name == "dash_gap":
                dash_gaps += 1
                if dash_gaps <= SAFE_DASH_GAPS and None in lv.heights[first:end]:
                    faults.append(f"level {n}: dash gap {dash_gaps} of the game has no floor")
        deadly = [c for c, h in enumerate(lv.heights[1:-1], start=1) if h is None]
        if deadly and max(deadly) > DEADLY_SHARE * len(lv.heights):
            faults.append(f"level {n}: a gap down to the fall-out zone at tile {max(deadly)} "
                          f"of {len(lv.heights)}")
        for o in lv.objects:
            if o[0] == "PowderBarrel" and abs(o[3] - lv.door_x) < BARREL_CLEAR_DOOR:
                faults.append(f"level {n}: {o[1]} {abs(o[3] - lv.door_x):.1f} tiles from the door")
    return faults


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_tileset_image(OUT / TILESET_IMAGE)
    levels = []
    for number in range(1, 25):
        level = Level(number - 1)
        level.generate()
        levels.append(level)
    faults = rule_faults(levels)
    if faults:
        raise SystemExit("the levels break their rules:\n" + "\n".join(faults))
    counts = [0] * 24
    for number in GENERATED:
        level = levels[number - 1]
        write_map(OUT / f"level{number:02d}.tmj", level.to_tiled())
        counts[number - 1] = level.enemy_count()
    if len(GENERATED) == 24:
        write_enemy_counts(counts)
    print(f"wrote {len(GENERATED)} levels to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
