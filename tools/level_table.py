#!/usr/bin/env python3
"""Prints a table of the 24 levels: length (tiles), enemies, keys, traps, set pieces, and,
when given the bot test's results, the bot's time and the hits it took on each level.

    python3 tools/level_table.py                    # the maps alone
    ./build/debug/tests/emberblade_tests --gtest_filter='Levels/LevelBotPlay.*' \\
        --gtest_output=xml:/tmp/bot.xml
    python3 tools/level_table.py /tmp/bot.xml       # with the bot's figures (several
                                                    # reports of a sharded run may be given)

The table is Markdown, ready for an issue or a report.
"""

import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "levels"
sys.path.insert(0, str(ROOT / "tools"))
import make_levels  # noqa: E402  (the set pieces are the generator's own record)

ENEMIES = ("MeleeEnemy", "RangedEnemy")
TRAPS = tuple(k for k in make_levels.TRAP_KINDS if not k.startswith("_"))


def bot_figures(path):
    """{level number: (seconds, hits)} from a gtest XML report of the level bot test."""
    figures = {}
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        found = re.search(r"LevelBotPlay.*Level(\d+)$",
                          case.get("classname", "") + "." + case.get("name", ""))
        if not found:
            continue
        props = {p.get("name"): p.get("value") for p in case.iter("property")}
        if "botSeconds" in props:
            failed = case.find("failure") is not None
            figures[int(found.group(1))] = (float(props["botSeconds"]),
                                            int(props["hitsTaken"]), failed)
    return figures


def main(argv):
    figures = {}
    for report in argv:  # one report, or one per shard of a sharded run
        figures.update(bot_figures(report))
    head = "| level | length (tiles) | enemies | keys | traps | set pieces |"
    rule = "|---|---|---|---|---|---|"
    if figures:
        head += " bot time (s) | hits taken |"
        rule += "---|---|"
    print(head)
    print(rule)
    for number in range(1, 25):
        data = json.loads((LEVELS / f"level{number:02d}.tmj").read_text())
        objects = [o for layer in data["layers"] if layer["name"] == "Objects"
                   for o in layer["objects"]]
        kinds = [o.get("type", "") for o in objects]
        level = make_levels.Level(number - 1)
        level.generate()
        pieces = ", ".join(name.replace("_", " ") for name, _, _ in level.pieces) or "-"
        row = (f"| {number} | {data['width']} | {sum(k in ENEMIES for k in kinds)} | "
               f"{kinds.count('Key')} | {sum(k in TRAPS for k in kinds)} | {pieces} |")
        if figures:
            seconds, hits, failed = figures.get(number, (float("nan"), -1, True))
            row += f" {seconds:.1f}{' (failed)' if failed else ''} | {hits} |"
        print(row)


if __name__ == "__main__":
    main(sys.argv[1:])
