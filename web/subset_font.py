#!/usr/bin/env python3
"""Writes a smaller copy of a TrueType font for the web version's download.

    python3 web/subset_font.py IN.ttf OUT.ttf CONTENT_DIR

The copy keeps the outlines of the characters the game can show: the Latin, Greek and Cyrillic
letters, punctuation and the common symbols, and every character the content's JSON files and
the languages' catalogues (.po) use.
Every other glyph keeps its place, its width and its character map entry but loses its outline
(it draws as an empty space). Glyph numbers do not change, so the character map, the widths,
the kerning pairs and the hinting programs stay valid as they are. The tables that only text
shaping reads (GSUB, GPOS, GDEF; the web build has no shaper), the MATH table and the glyph
names go.
"""

import json
import os
import struct
import sys

KEPT_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement and Latin Extended-A
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x045F),  # Cyrillic (Russian, Ukrainian, Belarusian, Serbian, Bulgarian)
    (0x2010, 0x2027),  # dashes, quotation marks, bullets, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotation marks
    (0x20A0, 0x20BF),  # currency signs
    (0x2190, 0x2199),  # arrows
    (0x2122, 0x2122),  # trade mark
    (0x2605, 0x2606),  # stars
    (0xFFFD, 0xFFFD),  # the replacement character
]
DROPPED = {b"GSUB", b"GPOS", b"GDEF", b"MATH", b"DSIG", b"FFTM"}
COMPOSITE_MORE = 0x0020
COMPOSITE_WORDS = 0x0001
COMPOSITE_SCALE = 0x0008
COMPOSITE_XY_SCALE = 0x0040
COMPOSITE_2X2 = 0x0080


def tables_of(font):
    count = struct.unpack_from(">H", font, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", font, 12 + 16 * i)
        tables[tag] = font[offset:offset + length]
    return tables


def character_map(cmap):
    """Code point -> glyph number, from the font's Unicode subtables (formats 4 and 12)."""
    found = {}
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
            continue
        fmt = struct.unpack_from(">H", cmap, offset)[0]
        if fmt == 4:
            segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
            ends = offset + 14
            starts = ends + 2 * segments + 2
            deltas = starts + 2 * segments
            ranges = deltas + 2 * segments
            for s in range(segments):
                end = struct.unpack_from(">H", cmap, ends + 2 * s)[0]
                start = struct.unpack_from(">H", cmap, starts + 2 * s)[0]
                delta = struct.unpack_from(">h", cmap, deltas + 2 * s)[0]
                range_offset = struct.unpack_from(">H", cmap, ranges + 2 * s)[0]
                for code in range(start, end + 1):
                    if code == 0xFFFF:
                        continue
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (code - start)
                        glyph = struct.unpack_from(">H", cmap, at)[0]
                        if glyph:
                            glyph = (glyph + delta) & 0xFFFF
                    if glyph:
                        found.setdefault(code, glyph)
        elif fmt == 12:
            groups = struct.unpack_from(">I", cmap, offset + 12)[0]
            for g in range(groups):
                start, end, first = struct.unpack_from(">III", cmap, offset + 16 + 12 * g)
                for code in range(start, end + 1):
                    found.setdefault(code, first + code - start)
    return found


def glyph_offsets(loca, long_offsets, count):
    if long_offsets:
        return list(struct.unpack_from(">%dI" % (count + 1), loca))
    return [2 * o for o in struct.unpack_from(">%dH" % (count + 1), loca)]


def components(glyph):
    """The glyph numbers a composite glyph is built of."""
    if len(glyph) < 10 or struct.unpack_from(">h", glyph, 0)[0] >= 0:
        return []
    found, at = [], 10
    while True:
        flags, index = struct.unpack_from(">HH", glyph, at)
        found.append(index)
        at += 4 + (4 if flags & COMPOSITE_WORDS else 2)
        if flags & COMPOSITE_SCALE:
            at += 2
        elif flags & COMPOSITE_XY_SCALE:
            at += 4
        elif flags & COMPOSITE_2X2:
            at += 8
        if not flags & COMPOSITE_MORE:
            return found


def characters_in(content_dir):
    found = set()
    for folder, _, names in os.walk(content_dir):
        for name in names:
            if name.endswith(".json") or name.endswith(".po"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    found.update(ord(c) for c in f.read())
    return found


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build(tables):
    tags = sorted(tables)
    header_size = 12 + 16 * len(tags)
    power = 1
    while power * 2 <= len(tags):
        power *= 2
    out = bytearray(struct.pack(">IHHHH", 0x00010000, len(tags), power * 16,
                                power.bit_length() - 1, len(tags) * 16 - power * 16))
    body = bytearray()
    head_at = None
    for tag in tags:
        data = tables[tag]
        if tag == b"head":
            data = data[:8] + b"\0\0\0\0" + data[12:]
            head_at = header_size + len(body)
        out += struct.pack(">4sIII", tag, checksum(data), header_size + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = out + body
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    struct.pack_into(">I", font, head_at + 8, adjustment)
    return bytes(font)


def subset(font, wanted):
    tables = tables_of(font)
    head, maxp = tables[b"head"], tables[b"maxp"]
    count = struct.unpack_from(">H", maxp, 4)[0]
    long_offsets = struct.unpack_from(">h", head, 50)[0] == 1
    offsets = glyph_offsets(tables[b"loca"], long_offsets, count)
    glyf = tables[b"glyf"]
    cmap = character_map(tables[b"cmap"])

    kept = {0}
    todo = [g for code, g in cmap.items() if code in wanted and g < count]
    while todo:
        g = todo.pop()
        if g in kept:
            continue
        kept.add(g)
        todo.extend(c for c in components(glyf[offsets[g]:offsets[g + 1]]) if c < count)

    new_glyf, new_offsets = bytearray(), []
    for g in range(count):
        new_offsets.append(len(new_glyf))
        if g in kept:
            new_glyf += glyf[offsets[g]:offsets[g + 1]]
            new_glyf += b"\0" * (-len(new_glyf) % 4)
    new_offsets.append(len(new_glyf))
    short = new_offsets[-1] // 2 <= 0xFFFF
    if short:
        loca = struct.pack(">%dH" % len(new_offsets), *[o // 2 for o in new_offsets])
    else:
        loca = struct.pack(">%dI" % len(new_offsets), *new_offsets)
    head = head[:50] + struct.pack(">h", 0 if short else 1) + head[52:]

    # Glyph names (post format 2) are for font editors: format 3 keeps the metrics only.
    post = b"\0\3\0\0" + tables[b"post"][4:32]
    out = {tag: data for tag, data in tables.items() if tag not in DROPPED}
    out.update({b"glyf": bytes(new_glyf), b"loca": loca, b"head": head, b"post": post})
    return build(out), len(kept), count


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: subset_font.py IN.ttf OUT.ttf CONTENT_DIR")
    source, target, content = sys.argv[1:]
    wanted = characters_in(content)
    for first, last in KEPT_RANGES:
        wanted.update(range(first, last + 1))
    with open(source, "rb") as f:
        font, kept, count = subset(f.read(), wanted)
    with open(target + ".tmp", "wb") as f:
        f.write(font)
    os.replace(target + ".tmp", target)
    print("subset_font: %s keeps %d of %d glyphs, %d bytes" % (target, kept, count, len(font)))


if __name__ == "__main__":
    main()
