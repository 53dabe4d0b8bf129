"""Effect sheets: slashes, impacts, skill effects, trails, halos, bursts."""
import math, random
from px import C, Sheet
import warrior


def crescent(c, cx, cy, r, a0, a1, th, cols, taper=True):
    """A sword arc from angle a0 to a1 (degrees, clockwise from +x), thickest in the middle."""
    steps = int(abs(a1 - a0) * r / 20) + 8
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        w = th * (math.sin(math.pi * t) if taper else 1.0)
        for k in range(int(w * 3) + 1):
            d = r - w * k / max(int(w * 3), 1)
            band = min(len(cols) - 1, int((r - d) / max(w, 0.01) * len(cols)))
            c.px(cx + math.cos(a) * d, cy + math.sin(a) * d, cols[band])


def slash():
    sh = Sheet('slash', 32, 32, "The warrior's sword slashes, drawn for a right-facing strike; centre on the blade.",
               pivot=(16, 16))
    shapes = {  # clip: (a0, a1, radius, thickness)
        'slash1': (-70, 70, 12, 4),
        'slash2': (80, -60, 12, 4),
        'slash3': (-110, 110, 14, 6),
        'slash_air': (-40, 130, 12, 4),
    }
    for name, (a0, a1, r, th) in shapes.items():
        names = []
        for i, (span, fade) in enumerate([(0.45, 0), (0.8, 0), (1.0, 0), (1.0, 1), (1.0, 2)]):
            c = C(32, 32)
            cols = [['w', 'e', 'c'], ['e', 'c', 'b'], ['c', 'b', 'n']][fade]
            if name == 'slash3':
                cols = [['w', 'Y', 'y', 'o'], ['Y', 'y', 'o', 'R'], ['y', 'o', 'R', 'r']][fade]
            a_end = a0 + (a1 - a0) * span
            a_start = a0 + (a1 - a0) * (0.3 * fade)
            crescent(c, 14, 16, r, a_start, a_end, th * (1 - 0.25 * fade), cols)
            names.append(sh.add(f'{name}_{i}', c))
        sh.clip(name, 24, False, names)
    return sh.save()


def star(c, cx, cy, r, cols, arms=8, rot=0):
    for k in range(arms):
        a = math.radians(rot + k * 360 / arms)
        ln = r if k % 2 == 0 else r * 0.55
        for i in range(int(ln) + 1):
            col = cols[min(len(cols) - 1, int(i / max(ln, 1) * len(cols)))]
            c.px(cx + math.cos(a) * i, cy + math.sin(a) * i, col)


def impact():
    sh = Sheet('impact', 16, 16, 'The spark where a strike lands.', pivot=(8, 8))
    n = []
    for i, (r, cols) in enumerate([(3, 'wY'), (6, 'wYy'), (7, 'Yyo'), (6, 'oR'), (4, 'r')]):
        c = C(16, 16)
        star(c, 7.5, 7.5, r, cols, 8, 22.5 * (i % 2))
        if i < 2:
            c.disc(7.5, 7.5, 1.2 + i, 'w')
        n.append(sh.add(f'impact_{i}', c))
    sh.clip('impact', 20, False, n)
    return sh.save()


def skill_fx():
    sh = Sheet('skill_fx', 32, 32, "The warrior's three skill effects: an ember burst, a frost lance and a blade whirl.",
               pivot=(16, 32))
    rnd = random.Random(7)
    # skill1: a column of fire bursting up from the ground.
    n = []
    for i in range(6):
        c = C(32, 32)
        h = [8, 18, 28, 30, 26, 16][i]
        w = [4, 6, 7, 7, 6, 4][i]
        for y in range(32 - h, 32):
            t = (32 - y) / h
            half = w * (1 - t * 0.6) + math.sin(y * 0.9 + i) * 1.2
            for x in range(int(16 - half), int(16 + half) + 1):
                d = abs(x - 16) / max(half, 1)
                col = 'w' if d < 0.25 and t < 0.7 else 'Y' if d < 0.5 else 'y' if d < 0.75 else 'o'
                if i >= 4:
                    col = {'w': 'Y', 'Y': 'y', 'y': 'o', 'o': 'R'}[col]
                c.px(x, y, col)
        for _ in range(6 + i * 2):
            x, y = rnd.randint(6, 25), rnd.randint(32 - h - 2, 31)
            if c.get(x, y) == '.':
                c.px(x, y, rnd.choice('oyR'))
        c.rect(16 - w - 4, 31, 2 * w + 9, 1, 'o')
        n.append(sh.add(f'fire_{i}', c.outline('r')))
    sh.clip('skill1', 12, False, n)
    # skill2: a frost lance shooting forward.
    n = []
    for i in range(5):
        c = C(32, 32)
        ln = [6, 14, 24, 30, 30][i]
        fade = max(0, i - 3)
        for x in range(2, 2 + ln):
            t = (x - 2) / max(ln, 1)
            th = 3 * (1 - t) + 0.6
            for dy in range(-int(th), int(th) + 1):
                col = 'w' if abs(dy) < th * 0.35 else 'e' if abs(dy) < th * 0.7 else 'c'
                if fade:
                    col = {'w': 'e', 'e': 'c', 'c': 'b'}[col]
                c.px(x, 22 + dy, col)
        for k in range(i + 2):
            x = 4 + rnd.randint(0, max(ln - 2, 1))
            c.px(x, 22 + rnd.choice([-5, -4, 4, 5]), 'e')
        n.append(sh.add(f'frost_{i}', c.outline('n')))
    sh.clip('skill2', 14, False, n)
    # skill3: a whirl of blades round the warrior.
    n = []
    for i in range(4):
        c = C(32, 32)
        for k in range(3):
            a0 = i * 30 + k * 120
            crescent(c, 16, 18, 13, a0, a0 + 80, 3, ['w', 'Y', 'o'])
        crescent(c, 16, 18, 8, -i * 40, -i * 40 + 140, 2, ['e', 'c'])
        n.append(sh.add(f'whirl_{i}', c))
    sh.clip('skill3', 16, True, n)
    return sh.save()


def dash_trail():
    sh = Sheet('dash_trail', 16, 24, 'Afterimages the warrior leaves when it dashes, facing right.', pivot=(8, 24))
    base = warrior.pose('dash', (1, 1), head=(1, 1), hand=(3, 16), ang=170)
    n = []
    for i, m in enumerate(['cewbnk', 'bcenkn', 'nbcnnn']):
        ghost = C(16, 24)
        for y in range(24):
            for x in range(16):
                ch = base.g[y][x]
                if ch == '.':
                    continue
                if i == 2 and (x + y) % 2:
                    continue
                light = ch in 'wlYyfeR'
                ghost.g[y][x] = m[1] if light else (m[5] if ch == 'k' else m[0])
        for y in (8, 13, 18):
            for x in range(0, 4 - i):
                ghost.px(x, y, 'e')
        n.append(sh.add(f'trail_{i}', ghost))
    sh.clip('dash_trail', 12, False, n)
    return sh.save()


def halo(name, comment, cols, symbol, seed):
    sh = Sheet(name, 24, 32, comment, pivot=(12, 32))
    rnd = random.Random(seed)
    n = []
    parts = [(rnd.randint(3, 20), rnd.randint(8, 30)) for _ in range(7)]
    for i in range(6):
        c = C(24, 32)
        # a glowing ellipse at the feet
        rx = 6 + i if i < 4 else 9
        c.ring(12, 29, rx - 1.2, rx, cols[1], 180, 360)
        c.ellipse(12, 30, rx, 1.5, cols[2] if i < 4 else cols[3])
        for x, y in parts:
            yy = y - i * 4
            if 0 <= yy < 29:
                symbol(c, x, yy, cols[0] if (x + i) % 3 else cols[1])
        for y in range(29 - i * 3, 30):
            if (y + i) % 3 == 0:
                c.px(4, y, cols[2]); c.px(19, y, cols[2])
        n.append(sh.add(f'{name}_{i}', c))
    sh.clip(name, 10, False, n)
    return sh.save()


def plus(c, x, y, col):
    c.px(x, y, col); c.px(x - 1, y, col); c.px(x + 1, y, col); c.px(x, y - 1, col); c.px(x, y + 1, col)


def spark(c, x, y, col):
    c.px(x, y, col); c.px(x, y - 1, col); c.px(x, y - 2, 'Y')


def revive_halo():
    sh = Sheet('revive_halo', 32, 32, 'The golden ring that rises round the warrior when it is revived.', pivot=(16, 32))
    n = []
    for i in range(6):
        c = C(32, 32)
        cy = 30 - i * 3
        rx = 12 - abs(i - 2)
        c.ellipse(16, cy, rx, 2.5, 'y')
        c.ellipse(16, cy, rx - 2, 1.2, '.')
        c.ellipse(16, cy, rx - 1, 1.8, 'Y') if False else None
        for k in range(-rx, rx + 1, 3):
            for y in range(cy, 32, 2):
                if (y + k + i) % 4 == 0:
                    c.px(16 + k, y, 'Y')
        star(c, 16, cy - 6 - i, 2 + (i % 2), 'wY', 4, 45 * (i % 2))
        n.append(sh.add(f'revive_{i}', c.outline('o')))
    sh.clip('revive_halo', 10, False, n)
    return sh.save()


def blood():
    sh = Sheet('blood', 32, 18, 'The red flash over the screen when the warrior is hurt; stretch it over the view.',
               border=(8, 8, 8, 8))
    n = []
    for i in range(2):
        c = C(32, 18)
        for y in range(18):
            for x in range(32):
                d = min(x, y, 31 - x, 17 - y)
                if d == 0:
                    col = 'r'
                elif d == 1:
                    col = 'R' if i == 0 else 'r'
                elif d <= 3 and (x + y) % 2 == 0:
                    col = 'R' if i == 0 else 'r'
                elif d <= 5 and (x % 2 == 0 and y % 2 == 0):
                    col = 'r'
                else:
                    continue
                c.g[y][x] = col
        n.append(sh.add(f'blood_{i}', c))
    sh.clip('blood', 8, False, n)
    return sh.save()


def burst(name, comment, size, cols, seed, frames=6, shape='star', coin=False):
    sh = Sheet(name, size, size, comment, pivot=(size // 2, size // 2))
    rnd = random.Random(seed)
    m = size / 2 - 0.5
    bits = [(rnd.uniform(0, 360), rnd.uniform(0.5, 1.0)) for _ in range(10)]
    n = []
    for i in range(frames):
        c = C(size, size)
        t = (i + 1) / frames
        if i < 2:
            c.disc(m, m, 1 + i * size / 10, cols[0])
            c.disc(m, m, i * size / 14, 'w')
        elif i < 4:
            c.ring(m, m, size * 0.18 * i - 1.5, size * 0.18 * i, cols[1])
        for a, sp in bits:
            d = t * sp * (m - 1)
            x, y = m + math.cos(math.radians(a)) * d, m + math.sin(math.radians(a)) * d + t * t * 2
            col = cols[min(len(cols) - 1, i * len(cols) // frames)]
            if coin:
                c.px(x, y, 'y'); c.px(x + 1, y, 'Y' if i < 4 else 'y')
            elif shape == 'star' and i < frames - 1:
                plus(c, x, y, col)
            else:
                c.disc(x, y, 1.8 * (1 - t) + 0.4, col)
        n.append(sh.add(f'{name}_{i}', c))
    sh.clip(name, 14, False, n)
    return sh.save()


def build():
    slash(); impact(); skill_fx(); dash_trail()
    halo('potion_hp', 'The health potion halo: red crosses rising round the warrior.', 'RwRr', plus, 3)
    halo('potion_atk', 'The attack potion halo: ember sparks rising round the warrior.', 'oyoR', spark, 4)
    revive_halo(); blood()
    burst('gold_burst', 'Coins bursting out of a gold package.', 24, 'Yyyo', 11, coin=True)
    burst('key_burst', 'The sparkle of a collected key.', 24, 'YYyo', 12)
    burst('spawn_die', 'The puff of smoke and embers where an enemy vanishes.', 24, 'wsgd', 13, shape='dot')
    burst('burst_fx', 'A bursting object breaking apart.', 24, 'ytmu', 14, shape='dot')
    burst('fire_burst', 'A fire ball or cannon blast bursting.', 24, 'YoRr', 15)


if __name__ == '__main__':
    build()
