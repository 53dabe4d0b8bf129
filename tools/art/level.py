"""Level tiles for every theme, the parallax backgrounds and the boss warning image."""
import math, random
from px import C, Sheet

# theme: top surface rows (list of colour rows, each 16 wide pattern char cycle), fill, wall
THEMES = {
    'forest': dict(top='VvG', fill='mut', wall='gsd', plat='mtu', comment='forest: mossy grass over brown earth'),
    'cave': dict(top='sgd', fill='dnp', wall='gsd', plat='gsd', comment='cave: grey rock over violet dark with ice crystals'),
    'castle': dict(top='lsg', fill='gsd', wall='gsd', plat='tmu', comment='castle: worn flagstones over blocky masonry'),
    'arena': dict(top='oRr', fill='dkg', wall='gdk', plat='sgd', comment='boss arena: scorched stone with ember cracks'),
    'crypt': dict(top='lsg', fill='pdk', wall='gpd', plat='lsg', comment="the bone lord's crypt: bone-pale flags over violet dark"),
    'inferno': dict(top='YoR', fill='rdk', wall='dkr', plat='gdk', comment="the ember demon's forge: glowing crust over black basalt"),
}


def hsh(x, y, s):
    return random.Random(x * 7919 + y * 104729 + s * 31).random()


def fill_tile(th, seed):
    hi, mid, lo = THEMES[th]['fill']
    c = C(16, 16, mid)
    if th in ('castle',):
        for y in range(16):
            for x in range(16):
                row = y // 8
                if y % 8 == 7 or (x + row * 8) % 16 == 15:
                    c.g[y][x] = lo
                elif y % 8 == 0 or (x + row * 8) % 16 == 0:
                    c.g[y][x] = hi
    elif th == 'arena':
        for y in range(16):
            for x in range(16):
                if y % 8 == 7 or (x + (y // 8) * 5) % 10 == 9:
                    c.g[y][x] = 'k'
        for x, y in [(3, 3), (4, 4), (5, 4), (6, 5), (11, 11), (12, 12), (12, 13)]:
            c.px(x, y, 'r')
    else:
        r = random.Random(seed)
        for _ in range(5):
            x, y = r.randint(1, 13), r.randint(1, 13)
            c.px(x, y, hi); c.px(x + 1, y, hi); c.px(x + 1, y + 1, lo); c.px(x, y + 1, lo)
        if th == 'cave':
            c.px(9, 9, 'c'); c.px(10, 8, 'e'); c.px(10, 9, 'c'); c.px(11, 9, 'b')
        if th == 'forest':
            for x, y in [(4, 10), (5, 11), (6, 11), (12, 4)]:
                c.px(x, y, 'u')
    return c


def top_tile(th, seed):
    c = fill_tile(th, seed)
    a, b, d = THEMES[th]['top']
    for x in range(16):
        depth = 3 + (1 if (x * 5 + seed) % 7 < 3 else 0)
        for y in range(depth + 1):
            c.g[y][x] = a if y == 0 else b if y < depth else d
        if th == 'forest' and (x * 3) % 5 == 0:
            c.g[depth + 1][x] = 'G'
    if th == 'arena':
        for x in (2, 3, 9, 10, 11):
            c.g[1][x] = 'y'
    if th == 'castle':
        for x in (0, 8):
            for y in range(4):
                c.g[y][x] = 'g'
    return c


def edge(c, side):
    """Rounds one end of a tile and gives it an outline there."""
    c = c.copy()
    xs = range(16) if side == 'left' else range(15, -1, -1)
    for y in range(16):
        for i, x in enumerate(xs):
            if i == 0:
                c.g[y][x] = 'k'
            elif i == 1 and y > 0:
                c.g[y][x] = THEMES_CUR['fill'][2]
        break
    col = 0 if side == 'left' else 15
    inner = 1 if side == 'left' else 14
    for y in range(16):
        c.g[y][col] = 'k'
    for y in range(1, 16):
        if c.g[y][inner] != 'k':
            c.g[y][inner] = THEMES_CUR['fill'][2]
    c.g[0][col] = '.'
    c.g[1][col] = '.' if True else 'k'
    c.g[0][inner] = 'k'
    return c


THEMES_CUR = {}


def wall_tile(th):
    hi, mid, lo = THEMES[th]['wall']
    c = C(16, 16, mid)
    for y in range(16):
        for x in range(16):
            row = y // 4
            off = 4 if row % 2 else 0
            if y % 4 == 3 or (x + off) % 8 == 7:
                c.g[y][x] = 'k' if th == 'arena' else 'd'
            elif y % 4 == 0 or (x + off) % 8 == 0:
                c.g[y][x] = hi
    if th == 'forest':
        for x, y in [(2, 1), (3, 2), (3, 5), (12, 9), (13, 10), (12, 13)]:
            c.px(x, y, 'v')
    if th == 'cave':
        c.px(5, 5, 'e'); c.px(6, 5, 'c')
    if th == 'arena':
        c.px(9, 10, 'o'); c.px(10, 11, 'R')
    return c


def plat_tiles(th):
    a, b, d = THEMES[th]['plat']
    out = []
    for part in ('left', 'mid', 'right'):
        c = C(16, 16)
        for x in range(16):
            for y in range(1, 7):
                c.g[y][x] = a if y == 1 else b if y < 5 else d
            if x % 8 == 7:
                for y in range(2, 6):
                    c.g[y][x] = d
        if th == 'forest':
            for x in range(16):
                c.g[1][x] = 'V' if x % 3 else 'v'
        if th in ('castle', 'forest'):
            for x in (3, 12):
                for y in range(7, 10):
                    c.g[y][x] = 'u'
        c = c.outline()
        if part != 'left':
            for y in range(16):
                if c.g[y][0] == 'k' and 1 <= y <= 6:
                    c.g[y][0] = c.g[y][1]
        if part != 'right':
            for y in range(16):
                if c.g[y][15] == 'k' and 1 <= y <= 6:
                    c.g[y][15] = c.g[y][14]
        if part == 'left':
            c = C(16, 16).blit(c.crop(1, 0, 15, 16), 1, 0).outline() if False else c
        out.append((part, c))
    return out


def tiles(th):
    THEMES_CUR.clear(); THEMES_CUR.update(THEMES[th])
    name = 'tiles_' + th
    sh = Sheet(name, 16, 16, f'Level tiles, {THEMES[th]["comment"]}. Tops and fills tile seamlessly side by side.',
               pivot=(0, 16))
    top = top_tile(th, 1)
    fill = fill_tile(th, 2)
    sh.add('top', top)
    sh.add('top_b', top_tile(th, 4))
    sh.add('top_left', edge(top, 'left'))
    sh.add('top_right', edge(top, 'right'))
    sh.add('fill', fill)
    sh.add('fill_b', fill_tile(th, 5))
    sh.add('fill_left', edge(fill, 'left'))
    sh.add('fill_right', edge(fill, 'right'))
    w = wall_tile(th)
    sh.add('wall', w)
    for part, c in plat_tiles(th):
        sh.add('platform_' + part, c)
    # a bit of decoration per theme
    d = C(16, 16)
    if th == 'forest':
        for x, h in [(2, 4), (4, 6), (6, 3), (10, 5), (12, 7), (14, 4)]:
            d.line(x, 15, x + (1 if x % 4 else -1), 15 - h, 'v')
            d.px(x + (1 if x % 4 else -1), 15 - h, 'V')
        d.disc(8, 11, 1.2, 'y'); d.px(8, 11, 'R')
    elif th == 'cave':
        for x, h in [(4, 7), (8, 11), (11, 6)]:
            for y in range(h):
                w2 = max(0, (h - y) // 4)
                d.rect(x - w2, 15 - y, 2 * w2 + 1, 1, 'c' if y < h - 2 else 'e')
    elif th == 'castle':
        d.rect(7, 2, 2, 12, 'u'); d.rect(5, 1, 6, 2, 'g')
        d.disc(8, 0.5, 1.5, 'o'); d.px(8, 0, 'Y')
    else:
        d.rect(3, 12, 10, 4, 'g'); d.rect(5, 10, 6, 2, 's'); d.px(6, 9, 'o'); d.px(9, 8, 'y')
    sh.add('decor', d.outline())
    sh.clip('torch' if th == 'castle' else 'decor', 1, False, ['decor'])
    return sh.save()


def dither(c, y0, y1, a, b):
    """Fills rows y0..y1 blending from colour a to colour b with an ordered dither."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for y in range(y0, y1):
        t = (y - y0) / max(y1 - y0, 1)
        for x in range(c.w):
            c.g[y][x] = b if bayer[y % 4][x % 4] / 16 < t else a


def ridge(c, base, amp, freq, col, seed, top_col=None, phase=0):
    r = random.Random(seed)
    ph = [r.uniform(0, 6.28) for _ in range(3)]
    for x in range(c.w):
        h = base + amp * (math.sin(2 * math.pi * x / c.w * freq + ph[0] + phase) * 0.6
                          + math.sin(2 * math.pi * x / c.w * freq * 2 + ph[1]) * 0.3
                          + math.sin(2 * math.pi * x / c.w * freq * 5 + ph[2]) * 0.1)
        for y in range(int(h), c.h):
            c.g[y][x] = col
        if top_col:
            c.px(x, int(h), top_col)


def trees(c, xs, base, col, trunk, seed, size=1.0):
    r = random.Random(seed)
    for x0 in xs:
        h = int((14 + r.randint(0, 10)) * size)
        w = int(6 * size) + r.randint(0, 2)
        c.rect(x0 - 1, base - h // 3, 2, h // 3 + 10, trunk)
        for i in range(3):
            y = base - h + i * h // 4
            ww = w * (i + 1) / 3 + 1
            for yy in range(y, y + h // 3):
                span = ww * (yy - y + 1) / (h / 3)
                for xx in range(int(x0 - span), int(x0 + span) + 1):
                    c.px(xx % c.w, yy, col)


def bgs():
    W, H = 128, 72
    out = {}
    # forest
    far = C(W, H)
    dither(far, 0, 30, 'n', 'b'); dither(far, 30, 48, 'b', 'c'); dither(far, 48, H, 'c', 'e')
    far.disc(96, 14, 6, 'Y'); far.disc(98, 13, 5, 'w'); far.disc(96, 14, 4, 'Y')
    ridge(far, 44, 8, 2, 'b', 1, 'c')
    ridge(far, 54, 6, 3, 'n', 2)
    out['bg_forest_far'] = far
    near = C(W, H)
    ridge(near, 60, 3, 2, 'G', 3, 'v')
    trees(near, range(6, W, 21), 62, 'G', 'u', 4)
    trees(near, range(16, W, 27), 66, 'v', 'm', 5, 0.7)
    out['bg_forest_near'] = near.outline()
    # cave
    far = C(W, H, 'd')
    dither(far, 0, 40, 'k', 'd'); dither(far, 40, H, 'd', 'p')
    for x in range(0, W, 9):
        h = 6 + (x * 7) % 13
        for y in range(h):
            w = (h - y) // 3
            far.rect(x - w, y, 2 * w + 1, 1, 'n')
    ridge(far, 56, 5, 3, 'n', 6)
    for x, y in [(20, 50), (60, 46), (100, 52), (84, 40)]:
        far.px(x, y, 'c'); far.px(x, y - 1, 'e')
    out['bg_cave_far'] = far
    near = C(W, H)
    for x in range(3, W, 13):
        h = 10 + (x * 5) % 17
        for y in range(h):
            w = (h - y) // 4
            near.rect(x - w, y, 2 * w + 1, 1, 'g' if y < h - 3 else 'd')
    ridge(near, 62, 4, 4, 'd', 7, 'g')
    for x in range(8, W, 31):
        for k in range(5):
            near.line(x + k - 2, 62, x + (k - 2) * 2, 54 - k % 3 * 2, 'c')
            near.px(x + (k - 2) * 2, 54 - k % 3 * 2, 'e')
    out['bg_cave_near'] = near.outline()
    # castle
    far = C(W, H)
    dither(far, 0, 36, 'n', 'p'); dither(far, 36, H, 'p', 'r')
    far.disc(24, 16, 5, 'l'); far.disc(26, 15, 4, 'p') if False else None
    for x in range(0, W, 24):
        far.rect(x + 4, 30, 10, 42, 'n')
        for k in range(x + 4, x + 14, 2):
            far.px(k, 29, 'n')
        far.rect(x + 8, 36, 2, 3, 'y')
    ridge(far, 58, 3, 2, 'k', 8)
    out['bg_castle_far'] = far
    near = C(W, H)
    for x in range(0, W, 32):
        near.rect(x, 8, 8, 64, 'g')
        near.rect(x + 1, 8, 2, 64, 's')
        near.rect(x - 2, 6, 12, 3, 's')
        near.ring(x + 20, 26, 10, 12, 'g', 180, 360)
    near.rect(0, 66, W, 6, 'd')
    for x in range(12, W, 32):
        near.rect(x, 30, 3, 5, 'R'); near.rect(x, 35, 3, 1, 'y')
    out['bg_castle_near'] = near.outline()
    # arena
    far = C(W, H)
    dither(far, 0, 30, 'k', 'r'); dither(far, 30, H, 'r', 'R')
    ridge(far, 40, 14, 1, 'd', 9)
    for y in range(26, 40):
        for x in range(60, 68):
            if far.g[y][x] == 'd' and (x + y) % 3 == 0:
                far.g[y][x] = 'o'
    ridge(far, 58, 4, 3, 'k', 10)
    out['bg_arena_far'] = far
    near = C(W, H)
    for x in range(6, W, 40):
        near.rect(x, 30, 9, 42, 'g'); near.rect(x + 1, 30, 2, 42, 's')
        near.rect(x - 1, 28, 11, 3, 's')
        for y in range(36, 66, 8):
            near.px(x + 5, y, 'o')
    for x in range(22, W, 40):
        for y in range(0, 24, 2):
            near.px(x + (y // 2) % 2, y, 's')
    near.rect(0, 66, W, 6, 'd')
    out['bg_arena_near'] = near.outline()
    # crypt: a violet night, a pale moon, rows of tombstones; near, pillars with skull niches
    far = C(W, H)
    dither(far, 0, 34, 'k', 'n'); dither(far, 34, H, 'n', 'p')
    far.disc(30, 14, 6, 'l'); far.disc(32, 13, 5, 'w'); far.disc(33, 13, 3, 'l')
    ridge(far, 50, 5, 2, 'd', 11)
    for x in range(4, W, 11):
        h = 5 + (x * 3) % 4
        far.rect(x, 52 - h, 5, h + 2, 'g'); far.rect(x + 1, 51 - h, 3, 1, 'g')
        far.rect(x + 2, 54 - h, 1, 3, 'd'); far.rect(x + 1, 55 - h, 3, 1, 'd')
    ridge(far, 60, 3, 3, 'k', 12)
    out['bg_crypt_far'] = far
    near = C(W, H)
    for x in range(10, W, 42):
        near.rect(x, 20, 10, 52, 'd'); near.rect(x + 1, 20, 2, 52, 'p')
        near.rect(x - 2, 17, 14, 3, 'g'); near.rect(x - 1, 16, 12, 1, 's')
        for y in range(28, 62, 12):
            near.rect(x + 3, y, 4, 5, 'k'); near.disc(x + 5, y + 2, 1.4, 'l')
            near.px(x + 4, y + 2, 'k'); near.px(x + 6, y + 2, 'k')
    for x in range(30, W, 42):
        for y in range(0, 26, 2):
            near.px(x + (y // 2) % 2, y, 'g')
        near.disc(x, 27, 2, 'l'); near.px(x, 27, 'k')
    near.rect(0, 66, W, 6, 'k')
    out['bg_crypt_near'] = near.outline()
    # inferno: a sky glowing red over volcanoes; near, basalt spires with falls of lava
    far = C(W, H)
    dither(far, 0, 26, 'k', 'r'); dither(far, 26, 50, 'r', 'R'); dither(far, 50, H, 'R', 'o')
    ridge(far, 36, 16, 1, 'k', 13)
    for x in range(W):
        for y in range(20, 56):
            if far.g[y][x] == 'k' and far.get(x, y - 1) != 'k':
                far.px(x, y, 'o' if (x // 3) % 4 == 0 else 'r')
                break
    ridge(far, 60, 3, 4, 'd', 14)
    out['bg_inferno_far'] = far
    near = C(W, H)
    for x in range(4, W, 32):
        h = 34 + (x * 7) % 16
        for y in range(72 - h, 72):
            w = 2 + (y - (72 - h)) // 6
            near.rect(x - w, y, 2 * w + 1, 1, 'd')
        for y in range(72 - h + 6, 70):
            near.px(x + (y // 4) % 2, y, 'o' if y % 3 else 'Y')
    near.rect(0, 66, W, 6, 'k')
    for x in range(0, W, 7):
        near.px(x, 66, 'o')
    out['bg_inferno_near'] = near.outline()
    for name, c in out.items():
        th, depth = name.split('_')[1], name.split('_')[2]
        sh = Sheet(name, W, H, f'The {th} background, {depth} layer; tiles seamlessly side to side.', pivot=(0, H))
        sh.add(name, c)
        sh.save()


def fade_warning():
    sh = Sheet('fade_warning', 96, 32, 'The warning banner shown as a boss fight starts: it flashes, then dissolves.',
               pivot=(48, 16))
    base = C(96, 32)
    base.rect(0, 4, 96, 24, 'r')
    for x in range(96):
        for y in (4, 5, 6, 25, 26, 27):
            base.g[y][x] = 'y' if (x + y) % 8 < 4 else 'k'
    # a skull in a triangle at both sides, and a bar of chevrons in the middle
    for cx in (12, 84):
        for y in range(8, 24):
            w = (y - 8) * 0.6
            for x in range(int(cx - w), int(cx + w) + 1):
                base.px(x, y, 'y')
        base.rect(cx - 1, 12, 3, 7, 'k'); base.rect(cx - 1, 21, 3, 2, 'k')
    for i in range(5):
        x0 = 26 + i * 9
        for k in range(6):
            base.px(x0 + k, 10 + k, 'R'); base.px(x0 + k, 21 - k, 'R')
            base.px(x0 + k + 1, 10 + k, 'o'); base.px(x0 + k + 1, 21 - k, 'o')
            base.px(x0 + 6 + 1, 16, 'o'); base.px(x0 + 6, 15, 'R')
    base = base.outline()
    dim = base.recolor({'y': 'o', 'r': 'r', 'o': 'R', 'R': 'r'})
    sh.add('warn_0', base)
    sh.add('warn_1', dim)
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    n = []
    for i, t in enumerate([0.25, 0.5, 0.75, 1.0]):
        c = base.copy()
        for y in range(32):
            for x in range(96):
                if bayer[y % 4][x % 4] / 16 < t:
                    c.g[y][x] = '.'
        n.append(sh.add(f'warn_fade_{i}', c))
    sh.clip('show', 4, True, ['warn_0', 'warn_1'])
    sh.clip('fade', 10, False, n)
    sh.clip('hidden', 1, False, [n[-1]])
    return sh.save()


def build():
    for th in THEMES:
        tiles(th)
    bgs(); fade_warning()


if __name__ == '__main__':
    build()
