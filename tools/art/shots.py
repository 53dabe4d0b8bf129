"""The bursts of the things that fly at the warrior by themselves: the ranged enemy's homing
missile and the boss's homing skull."""
import math, random
from px import C, Sheet
import fx


def missile_burst():
    """The fire bolt bursting: a violet-cored flare that throws ember sparks and fades to smoke."""
    sh = Sheet('missile_burst', 24, 24, 'The homing missile bursting on the warrior or at the end of its flight.',
               pivot=(12, 12))
    rng = random.Random(71)
    sparks = [(rng.uniform(0, 360), rng.uniform(0.6, 1.0)) for _ in range(9)]
    steps = [(3.0, 'Y', 'yo'), (5.5, 'y', 'oR'), (7.5, 'o', 'Rp'), (8.5, 'p', 'rd'), (9.0, 'd', 'd')]
    n = []
    for i, (r, core, rim) in enumerate(steps):
        c = C(24, 24)
        if i < 4:
            c.disc(11.5, 11.5, r, rim[-1])
            c.disc(11.5, 11.5, r * 0.7, rim[0])
            c.disc(11.5, 11.5, r * 0.4, core)
        else:  # smoke ring thinning out
            c.ring(11.5, 11.5, r - 2, r, 'd')
        if i == 0:
            c.disc(11.5, 11.5, 1.5, 'w')
        for a, k in sparks:
            d = (r + 2 + i) * k
            x, y = 11.5 + math.cos(math.radians(a)) * d, 11.5 + math.sin(math.radians(a)) * d
            c.px(x, y, 'Y' if i < 2 else ('o' if i < 4 else 'r'))
        if i < 3:
            fx.star(c, 11.5, 11.5, r + 1, 'Yo', 4, 45)
        n.append(sh.add(f'missile_burst_{i}', c if i == 4 else c.outline()))
    sh.clip('burst', 16, False, n)
    return sh.save()


def skull_burst():
    """The skull struck apart: it cracks, flies into bone shards and a puff of violet smoke."""
    sh = Sheet('skull_burst', 24, 24, 'The homing skull bursting into bone shards when it is struck.',
               pivot=(12, 12))
    rng = random.Random(83)
    shards = [(rng.uniform(0, 360), rng.uniform(0.7, 1.0), rng.choice('wl')) for _ in range(8)]
    n = []
    for i in range(5):
        c = C(24, 24)
        if i == 0:  # the skull, cracked, eyes flaring
            c.disc(12, 11, 4.6, 'w')
            c.rect(9, 14, 6, 3, 'l')
            c = c.shade('w', 'l')
            c.rect(9, 10, 2, 2, 'Y'); c.rect(13, 10, 2, 2, 'Y')
            c.line(12, 6, 11, 9, 'k'); c.line(11, 9, 13, 12, 'k')
            c = c.outline()
        else:
            puff = 2 + i * 1.6
            if i < 4:
                c.disc(12, 12, puff, 'p')
                c.disc(12, 12, puff * 0.55, 'd' if i > 1 else 'o')
            else:
                c.ring(12, 12, puff - 1.5, puff, 'd')
            for a, k, col in shards:
                d = (3 + i * 2.2) * k
                x, y = 12 + math.cos(math.radians(a)) * d, 12 + math.sin(math.radians(a)) * d + i * 0.6
                c.rect(int(x), int(y), 2 if i < 3 else 1, 1, col)
                if i < 3:
                    c.px(x, y + 1, 'g')
            if i < 4:
                c = c.outline()
        n.append(sh.add(f'skull_burst_{i}', c))
    sh.clip('burst', 16, False, n)
    return sh.save()


def build():
    missile_burst()
    skull_burst()
