#!/usr/bin/env python3
"""Draws the home-screen icon of the web version: the warrior's first frame from
content/sprites/warrior.txt, scaled up in whole pixels over the night-blue of the palette.

    make_icon.py CONTENT_DIR OUT.png SIZE
"""
import struct
import sys
import zlib
from pathlib import Path

SHEET = "warrior.txt"
BACKGROUND = "n"  # night blue
GLOW = "d"  # a deep-shadow disc behind the warrior
FILL = 0.78  # share of the icon the warrior's height takes


def palette(content: Path) -> dict:
    colours = {}
    for line in (content / "sprites" / "ember.palette").read_text().splitlines():
        parts = line.split()
        if len(parts) >= 2 and not line.startswith("#") and parts[1].startswith("#"):
            colours[parts[0]] = tuple(int(parts[1][i:i + 2], 16) for i in (1, 3, 5))
    return colours


def first_frame(sheet: Path) -> list:
    rows, inside = [], False
    for line in sheet.read_text().splitlines():
        if line.startswith("frame "):
            inside = True
            continue
        if inside:
            if not line.strip():
                break
            rows.append(line)
    if not rows:
        raise SystemExit(f"{sheet}: no frame")
    return rows


def png(path: Path, size: int, pixels: list) -> None:
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main() -> None:
    content, out, size = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    colours = palette(content)
    rows = first_frame(content / "sprites" / SHEET)
    # Trim the transparent border so the warrior sits in the middle.
    filled = [(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c != "."]
    x0, x1 = min(x for x, _ in filled), max(x for x, _ in filled)
    y0, y1 = min(y for _, y in filled), max(y for _, y in filled)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    scale = max(1, int(size * FILL / max(w, h)))
    left, top = (size - w * scale) // 2, (size - h * scale) // 2
    back, glow = colours[BACKGROUND], colours[GLOW]
    centre, radius2 = (size - 1) / 2, (size * 0.42) ** 2
    pixels = [[glow if (x - centre) ** 2 + (y - centre) ** 2 < radius2 else back
               for x in range(size)] for y in range(size)]
    for y in range(h):
        for x in range(w):
            c = rows[y0 + y][x0 + x] if x0 + x < len(rows[y0 + y]) else "."
            if c == ".":
                continue
            for dy in range(scale):
                row = pixels[top + y * scale + dy]
                for dx in range(scale):
                    row[left + x * scale + dx] = colours[c]
    png(out, size, pixels)


if __name__ == "__main__":
    main()
