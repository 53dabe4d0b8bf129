"""The melee enemy, the pet, keys, doors, the finish zone and the gold."""
import math, random
from px import C, Sheet
import fx

G_HEAD = '''
....vvvvv...
...vvvvvvv..
V.vvvvvvRRv.
VVvvvvvvvvvv
.VVvvvvvvvvvv
..vvvvvvwvwv
...GGvvvvvv.
....GGGGGG..'''
G_TORSO = '''
..mmmtmmmm..
.mmmmtmmmmm.
.mmmmtmmmmm.
.uuuuyuuuuu.
..mmmmmmmm..'''
G_LEGS = {
    'stand': '''
..GGG..GGG..
..GGG..GGG..
.uuuu..uuuu.
.uuuu..uuuuu''',
    'stepA': '''
.GGG....GGG.
GGG......GGG
uuuu.....uuuu
uuu......uuuu''',
    'stepB': '''
...GGG.GGG..
...GGGGGG...
..uuuu.uuuu.
..uuuuuuuuu.''',
}


def goblin(leg='stand', dy=0, hand=None, ang=90, armed=True, lean=0):
    c = C(24, 20)
    lg = C.of(G_LEGS[leg])
    c.blit(lg, 5, 19 - lg.h)
    top = 19 - lg.h - 5 + dy
    c.blit(C.of(G_TORSO), 5 + lean, top)
    c.blit(C.of(G_HEAD), 6 + lean * 2, top - 8)
    c = c.shade('v', 'G')
    c = c.shade('m', 'u')
    if hand:
        sx, sy = 13 + lean, top + 1
        c.line(sx, sy, hand[0], hand[1], 'v')
        cleaver(c, hand[0], hand[1], ang)
    elif armed:
        c.line(14 + lean, top + 1, 15 + lean, top + 4, 'v')
        cleaver(c, 15 + lean, top + 4, 80)
    return c.outline()


def cleaver(c, hx, hy, ang):
    dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    px, py = -dy, dx  # the blade's broad side
    c.px(hx - dx, hy - dy, 'm')
    for i in range(1, 7):
        w = 1 if i < 2 else 2
        for k in range(w + 1):
            col = 's' if k == w else 'l'
            c.px(hx + dx * i + px * k, hy + dy * i + py * k, col)
    c.px(hx, hy, 'V')


def whiten(c):
    return c.recolor({ch: 'w' for ch in 'vGVmutyRsl'})


def enemy_melee():
    sh = Sheet('enemy_melee', 24, 20, 'The melee enemy: a goblin with a cleaver, facing right; feet on the bottom row.',
               pivot=(12, 20))
    f = {}
    f['idle_0'] = goblin('stand')
    f['idle_1'] = goblin('stand', dy=1)
    f['walk_0'] = goblin('stepA')
    f['walk_1'] = goblin('stepB', dy=-1)
    f['walk_2'] = goblin('stepA').flip().flip()
    f['atk_0'] = goblin('stand', hand=(9, 4), ang=-110, lean=-1)
    f['atk_1'] = goblin('stepA', hand=(14, 3), ang=-40)
    f['atk_2'] = goblin('stepA', hand=(17, 11), ang=40, lean=1)
    f['atk_3'] = goblin('stepA', hand=(17, 14), ang=80, lean=1)
    f['hurt_0'] = whiten(goblin('stand', dy=1, lean=-1))
    f['hurt_1'] = goblin('stand', dy=1, lean=-1)
    lying = goblin('stand').rot90().rot90().rot90()  # 20x24, head left
    f['die_0'] = goblin('stepB', dy=1, lean=-1)
    d = C(24, 20).blit(lying.crop(0, 2, 20, 20), 2, 6)
    f['die_1'] = d
    for k, v in f.items():
        if k != 'walk_2':
            sh.add(k, v)
    sh.clip('idle', 4, True, ['idle_0', 'idle_1'])
    sh.clip('walk', 8, True, ['walk_0', 'idle_0', 'walk_1', 'idle_0'])
    sh.clip('attack', 10, False, ['atk_0*2', 'atk_1', 'atk_2', 'atk_3*3'])
    sh.clip('hurt', 12, False, ['hurt_0', 'hurt_1', 'hurt_0', 'idle_0'])
    sh.clip('flash', 12, False, ['hurt_0'])
    sh.clip('die', 8, False, ['hurt_0', 'die_0', 'die_1'])
    sh.save()
    # its slash: a short rusty arc
    s = Sheet('enemy_slash', 24, 24, "The melee enemy's cleaver swipe, right-facing.", pivot=(12, 12))
    n = []
    for i, (span, cols) in enumerate([(0.5, 'wlsg'), (1.0, 'wlsg'), (1.0, 'lsgd'), (1.0, 'gd')]):
        c = C(24, 24)
        a0 = -80 + (60 if i == 3 else 0)
        fx.crescent(c, 10, 12, 9, a0, a0 + 150 * span, 3, list(cols))
        n.append(s.add(f'eslash_{i}', c))
    s.clip('enemy_slash', 20, False, n)
    s.save()


PET = '''
...........oo...
..........oooo..
.........ooRoyy.
....ooo..ooooooo
...oooooooooyy..
..oooyyyyyoo....
.oo..yyyyyoo....
oo....yyyoo.....
o......oo.o.....'''
WING_UP = '''
..rr......
.rRRr.....
rRRRRr....
.rRRRRr...
..rRRRRr..
....rRRR..'''
WING_DOWN = '''
....rRRR..
..rRRRRr..
.rRRRRr...
rRRRr.....
.rRr......
..r.......'''
WING_MID = '''
..........
rrrRRRR...
.rRRRRRRr.
...rrRRRr.'''


def pet_frame(wing, dy=0, mouth=False, fire=False):
    c = C(20, 16)
    body = C.of(PET)
    if mouth:
        body.px(15, 3, '.'); body.px(14, 3, 'R'); body.px(15, 4, '.')
    c.blit(body, 1, 5 + dy)
    w = C.of({'up': WING_UP, 'down': WING_DOWN, 'mid': WING_MID}[wing])
    c.blit(w, 5, {'up': 0, 'down': 6, 'mid': 6}[wing] + dy, keep=False)
    c.px(12, 5 + dy, 'Y'); c.px(13, 4 + dy, 'Y')  # horns
    c = c.shade('o', 'R')
    c.px(13, 7 + dy, 'k')  # eye
    c.px(13, 6 + dy, 'w')
    if fire:
        for i, col in enumerate('YYyo'):
            c.px(17 + i // 2, 8 + dy + (i % 2) - 1, col)
    return c.outline()


def pet():
    sh = Sheet('pet', 20, 16, 'The pet: a small ember dragon that hovers behind the warrior, facing right.', pivot=(10, 8))
    sh.add('fly_0', pet_frame('up'))
    sh.add('fly_1', pet_frame('mid', 1))
    sh.add('fly_2', pet_frame('down', 1))
    sh.add('fly_3', pet_frame('mid', 0))
    sh.add('breathe_0', pet_frame('mid', 0, mouth=True))
    sh.add('breathe_1', pet_frame('down', 0, mouth=True, fire=True))
    sh.clip('fly', 10, True, ['fly_0', 'fly_1', 'fly_2', 'fly_3'])
    sh.clip('breathe', 10, False, ['fly_0', 'breathe_0', 'breathe_1*2', 'fly_3'])
    sh.save()
    s = Sheet('pet_fire', 16, 12, "The pet's fire breath shot, flying right.", pivot=(10, 6))
    n = []
    for i in range(3):
        c = C(16, 12)
        for k in range(6):
            x = 9 - k * 1.6
            r = 3.2 - k * 0.5
            c.disc(x, 6 + math.sin(i * 2 + k) * 0.8, max(r, 0.5), 'oRRrr'[min(k, 4)] if k else 'y')
        c.disc(10, 6, 2, 'Y')
        c.disc(10.5, 6, 1, 'w')
        n.append(s.add(f'pfire_{i}', c.outline('r')))
    s.clip('pet_fire', 14, True, n)
    s.save()


KEY = '''
..yyyy......
.yYYYyy.....
yY....yy....
yy....yy....
.yy..yyyyyyy
..yyyy..y.yy
........y.y.'''


def squeeze(c, f):
    """Squashes a picture horizontally round its middle to `f` of its width (a spin)."""
    out = C(c.w, c.h)
    m = (c.w - 1) / 2
    for y in range(c.h):
        for x in range(c.w):
            sx = m + (x - m) / max(f, 0.05)
            if 0 <= round(sx) < c.w:
                out.g[y][x] = c.g[y][int(round(sx))]
    return out


def key():
    sh = Sheet('key', 16, 16, 'A door key, spinning in the air.', pivot=(8, 8))
    k = C(16, 16).blit(C.of(KEY), 2, 4)
    k = k.shade('y', 'm')
    n = []
    for i, (f, flip) in enumerate([(1, False), (0.6, False), (0.2, False), (0.6, True)]):
        c = squeeze(k.flip() if flip else k, f)
        if i == 0:
            c.px(4, 5, 'w')
        n.append(sh.add(f'key_{i}', c.outline()))
    sh.clip('spin', 8, True, n)
    sh.save()


def door_wing(mirror):
    c = C(16, 48)
    c.rect(1, 1, 14, 46, 'g')
    for y in range(1, 47):
        for x in range(1, 15):
            if y % 8 == 0 or (x == 8 and (y // 8) % 2 == 0) or (x == 4 and (y // 8) % 2 == 1):
                c.g[y][x] = 'd'
            elif y % 8 == 1:
                c.g[y][x] = 's'
    c.rect(1, 1, 14, 2, 's')
    # an ember rune at the middle and iron bands
    c.rect(1, 12, 14, 2, 'n'); c.rect(1, 34, 14, 2, 'n')
    for x, y in [(7, 20), (8, 20), (6, 22), (9, 22), (7, 24), (8, 24), (7, 22), (8, 22), (7, 26), (8, 26)]:
        c.px(x, y, 'o')
    c.px(7, 23, 'y'); c.px(8, 23, 'y')
    c.px(13 if not mirror else 2, 24, 'y')
    c = c.outline()
    c.rect(0, 0, 16, 1, 'k'); c.rect(0, 47, 16, 1, 'k')
    return c.flip() if mirror else c


def doors():
    for side, mirror in (('door_left', False), ('door_right', True)):
        sh = Sheet(side, 16, 48, f'The {side.split("_")[1]} wing of the finish door; it sinks into the ground to open.',
                   pivot=(8, 48))
        w = door_wing(mirror)
        n = []
        for i, d in enumerate([0, 10, 20, 30, 40, 48]):
            c = w.shift(0, d)
            if 0 < d < 48:
                for x in range(0, 16, 3):
                    c.px(x + (i % 2), 47, 'd'); c.px(x + 1, 46, 't')
            n.append(sh.add(f'{side}_{i}', c))
        sh.clip('closed', 1, False, [n[0]])
        sh.clip('opening', 8, False, n)
        sh.clip('open', 1, False, [n[-1]])
        sh.save()


def finish():
    sh = Sheet('finish', 32, 48, 'The finish zone: a column of warm light with rising sparks.', pivot=(16, 48))
    rnd = random.Random(5)
    sparks = [(rnd.randint(4, 27), rnd.randint(0, 47)) for _ in range(14)]
    n = []
    for i in range(4):
        c = C(32, 48)
        for y in range(48):
            for x in range(32):
                d = abs(x - 15.5)
                if d < 3:
                    col = 'Y'
                elif d < 6 and (x + y + i) % 2 == 0:
                    col = 'y'
                elif d < 9 and (x + y) % 4 == i % 4 and y % 2 == 0:
                    col = 'o'
                else:
                    continue
                if y < 12 and (y + x) % (12 - y + 1) != 0:
                    continue
                c.g[y][x] = col
        for x, y in sparks:
            yy = (y - i * 6) % 48
            c.px(x, yy, 'w'); c.px(x, yy + 1, 'Y')
        c.rect(4, 45, 24, 3, 'y')
        c.rect(8, 46, 16, 2, 'Y')
        n.append(sh.add(f'finish_{i}', c))
    sh.clip('glow', 8, True, n)
    sh.save()


SACK = '''
.....uu.....
....uyyu....
.....uu.....
...mmmmmm...
..mmtmmmmm..
.mmtmmmmmmm.
.mtmmyYmmmm.
.mmmmyymmmm.
.mmmmmmmmmm.
..mmmmmmmm..'''


def gold():
    sh = Sheet('gold', 16, 16, 'The gold package an enemy drops, and its coins.', pivot=(8, 16))
    p = C(16, 16).blit(C.of(SACK), 2, 5)
    p = p.shade('m', 'u').outline()
    sh.add('package_0', p)
    q = p.shift(0, -1)
    q.px(12, 3, 'w'); q.px(3, 6, 'Y')
    sh.add('package_1', q)
    coin = C(16, 16)
    coin.disc(7.5, 10.5, 3.6, 'y')
    coin.disc(7.5, 10.5, 2.2, 'Y')
    coin.rect(7, 9, 2, 4, 'y')
    coin = coin.outline()
    n = []
    for i, (f, fl) in enumerate([(1, False), (0.55, False), (0.15, False), (0.55, True)]):
        c = squeeze(coin.flip() if fl else coin, f)
        n.append(sh.add(f'coin_{i}', c))
    sh.clip('package', 3, True, ['package_0', 'package_1'])
    sh.clip('coin', 10, True, n)
    sh.save()


def build():
    enemy_melee(); pet(); key(); doors(); finish(); gold()


if __name__ == '__main__':
    build()
