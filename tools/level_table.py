#!/usr/bin/env python3
"""Prints a table of the 24 levels: length (tiles), enemies, keys, the traps its counts ask for
and those placed, gold packages and the gold they hold, set pieces, and, when given the bot
test's results, the bot's time and the share of its health it lost on each level, against the
bands the levels are built for.

    python3 tools/level_table.py                    # the maps alone
    ./build/release/tests/emberblade_tests --gtest_filter='Levels/LevelBotPlay.*' \\
        --gtest_output=xml:/tmp/bot.xml
    python3 tools/level_table.py /tmp/bot.xml       # with the bot's figures (several
                                                    # reports of a sharded run may be given)

The table is Markdown, ready for an issue or a report. Given reports, it exits with status 1
when a level's figures fall outside its bands (content/levels/bands.json): its time or health
lost outside its band, a peak below the middle of its band or below a level of its band since the
last peak, or the health lost dropping more than maxDrop points from one level to the next.
"""

import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "levels"
sys.path.insert(0, str(ROOT / "tools"))
import make_levels  # noqa: E402  (the set pieces and bands are the generator's own record)

ENEMIES = ("MeleeEnemy", "RangedEnemy")
TRAPS = tuple(k for k in make_levels.TRAP_KINDS if not k.startswith("_"))
GOLD_PER_PACKAGE = 20  # a package holds 10, 20 or 30, equally likely


def bot_figures(path):
    """{level number: (seconds, health lost %, failed)} from a gtest XML report of the level
    bot test."""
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
                                            float(props.get("healthLost", "nan")), failed)
    return figures


def main(argv):
    figures = {}
    for report in argv:  # one report, or one per shard of a sharded run
        figures.update(bot_figures(report))
    head = ("| level | theme | length (tiles) | enemies | keys | traps placed / wanted | "
            "all traps | gold packages (gold) | set pieces |")
    rule = "|---|---|---|---|---|---|---|---|---|"
    if figures:
        head += " bot time (s) | health lost (%) |"
        rule += "---|---|"
    print(head)
    print(rule)
    faults = []
    before = None
    bands = make_levels.BANDS
    max_drop = bands["maxDrop"]
    band_so_far = []  # health lost of the levels of the band since the last peak
    for number in range(1, 25):
        data = json.loads((LEVELS / f"level{number:02d}.tmj").read_text())
        objects = [o for layer in data["layers"] if layer["name"] == "Objects"
                   for o in layer["objects"]]
        kinds = [o.get("type", "") for o in objects]
        level = make_levels.Level(number - 1)
        level.generate()
        pieces = ", ".join(name.replace("_", " ") for name, _, _ in level.pieces) or "-"
        gold = kinds.count("GoldPickup")
        row = (f"| {number} | {level.theme()} | {data['width']} | "
               f"{sum(k in ENEMIES for k in kinds)} | {kinds.count('Key')} | "
               f"{level.traps_placed} / {level.traps_wanted} | {sum(k in TRAPS for k in kinds)} | "
               f"{gold} ({gold * GOLD_PER_PACKAGE}) | {pieces} |")
        if figures:
            seconds, lost, failed = figures.get(number, (float("nan"), float("nan"), True))
            (t_low, t_high), (h_low, h_high) = make_levels.band(number)
            marks = []
            if failed:
                marks.append("failed")
            if not t_low <= seconds <= min(t_high, bands["maxSeconds"]):
                marks.append(f"time outside {t_low}-{t_high}")
            if not h_low <= lost <= h_high:
                marks.append(f"health outside {h_low}-{h_high}")
            if before is not None and lost < before - max_drop:
                marks.append(f"more than {max_drop} below level {number - 1}")
            if before is not None and make_levels.band(number - 1) != make_levels.band(number):
                band_so_far = []
            if number in bands["peaks"] and (lost < (h_low + h_high) / 2.0 or
                                             any(lost < other for other in band_so_far)):
                marks.append("not the peak of its band")
            band_so_far = [] if number in bands["peaks"] else band_so_far + [lost]
            before = lost
            if marks:
                faults.append(f"level {number}: " + ", ".join(marks))
            note = f" ({'; '.join(marks)})" if marks else ""
            row += f" {seconds:.1f} | {lost:.1f}{note} |"
        print(row)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
