#!/usr/bin/env python3
"""Writes the three boss arenas, content/arenas/arenaN.tmj, as Tiled maps.

Each arena is a closed hall: a floor four tiles thick whose top lies at y = -16 in the world
(the bosses' skills are placed at absolute heights that expect it), a wall at each end the
whole height of the map, and a few platforms of walkable "SGround" to jump onto. There is no
fall-out zone: nothing in an arena leads out of it. The map's bottom-left corner lies at
(ORIGIN_X, ORIGIN_Y) in the world, so the warrior's boss-fight start (-30, -14.2) stands just
above the floor, left of the middle. Run it after changing the layouts below:

    python3 tools/make_arenas.py
"""
from pathlib import Path

from make_levels import TILE, TILESET_IMAGE, write_map

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "arenas"

WIDTH, HEIGHT = 64, 24      # tiles; one tile is one world unit
ORIGIN_X, ORIGIN_Y = -44, -20
FLOOR = 4                   # tiles of floor: its top is ORIGIN_Y + FLOOR = -16
T_GROUND, T_TOP, T_PLATFORM, T_WALL = 1, 2, 3, 4

# Per arena: its look (tile sheet and backdrop theme) and its platforms as
# (first column, width in tiles, height of the platform's top above the floor in tiles).
ARENAS = [
    dict(theme="arena", platforms=[(9, 6, 4), (44, 6, 4)]),
    dict(theme="crypt", platforms=[(15, 5, 5), (41, 5, 5), (28, 6, 8)]),
    dict(theme="inferno", platforms=[(6, 5, 4), (29, 6, 6), (53, 5, 4)]),
]


def arena_map(layout):
    grid = [[0] * WIDTH for _ in range(HEIGHT)]        # row 0 is the top
    plats = [[0] * WIDTH for _ in range(HEIGHT)]

    def put(layer, col, y_from_bottom, gid):
        layer[HEIGHT - 1 - y_from_bottom][col] = gid

    for col in range(WIDTH):
        for y in range(FLOOR):
            put(grid, col, y, T_TOP if y == FLOOR - 1 else T_GROUND)
    for col in (0, WIDTH - 1):
        for y in range(HEIGHT):
            put(grid, col, y, T_WALL)
    for first, width, above in layout["platforms"]:
        for col in range(first, first + width):
            put(plats, col, FLOOR + above - 1, T_PLATFORM)

    def tile_layer(lid, name, rows, props=None):
        layer = {"data": [g for r in rows for g in r], "height": HEIGHT, "id": lid,
                 "name": name, "opacity": 1}
        if props:
            layer["properties"] = props
        layer.update({"type": "tilelayer", "visible": True, "width": WIDTH, "x": 0, "y": 0})
        return layer

    return {
        "compressionlevel": -1,
        "height": HEIGHT,
        "infinite": False,
        "layers": [
            tile_layer(1, "Ground", grid),
            tile_layer(2, "Platforms", plats,
                       [{"name": "tag", "type": "string", "value": "SGround"}]),
        ],
        "nextlayerid": 3,
        "nextobjectid": 1,
        "orientation": "orthogonal",
        "properties": [
            {"name": "background", "type": "string", "value": layout["theme"]},
            {"name": "originX", "type": "float", "value": ORIGIN_X},
            {"name": "originY", "type": "float", "value": ORIGIN_Y},
            {"name": "tileSprite", "type": "string", "value": "tiles_" + layout["theme"]},
        ],
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": TILE,
        "tilesets": [{
            "columns": 4, "firstgid": 1, "image": "../levels/" + TILESET_IMAGE,
            "imageheight": TILE, "imagewidth": 4 * TILE, "margin": 0, "name": "terrain",
            "spacing": 0, "tilecount": 4, "tileheight": TILE, "tilewidth": TILE,
        }],
        "tilewidth": TILE,
        "type": "map",
        "version": "1.8",
        "width": WIDTH,
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for n, layout in enumerate(ARENAS, start=1):
        write_map(OUT / f"arena{n}.tmj", arena_map(layout))


if __name__ == "__main__":
    main()
