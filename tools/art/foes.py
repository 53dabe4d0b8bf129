"""The ranged enemy, the three bosses with their thrown things and effects, and the traps."""
import math, random
from px import C, Sheet, inside as _inside
import chars, fx


def enemy_ranged():
    sh = Sheet('enemy_ranged', 24, 20, 'The ranged enemy: a hooded goblin shaman with a fire staff, facing right.',
               pivot=(12, 20))
    def shaman(leg='stand', dy=0, staff=(16, 4), glow=False, lean=0):
        c = chars.goblin(leg, dy, lean=lean, armed=False)
        c = c.recolor({'m': 'p', 'u': 'd', 't': 'R'})
        # hood over the head
        for y in range(0, 6 + dy):
            for x in range(6, 18):
                if c.get(x, y) in 'vVG' and y < 3 + dy:
                    c.g[y][x] = 'p'
        c.line(staff[0], staff[1], staff[0] - 2, 19, 'm')
        c.disc(staff[0], staff[1] - 1, 1.3, 'o' if not glow else 'Y')
        if glow:
            c.px(staff[0] + 2, staff[1] - 1, 'y'); c.px(staff[0], staff[1] - 4, 'y')
        return c.outline()
    sh.add('idle_0', shaman())
    sh.add('idle_1', shaman(dy=1, staff=(16, 5)))
    sh.add('walk_0', shaman('stepA'))
    sh.add('walk_1', shaman('stepB', dy=-1, staff=(16, 3)))
    sh.add('cast_0', shaman(staff=(17, 3), glow=True))
    sh.add('cast_1', shaman(staff=(19, 6), glow=True, lean=1))
    sh.add('hurt_0', chars.whiten(shaman(dy=1, lean=-1)))
    sh.add('die_0', shaman('stepB', dy=1, lean=-1))
    sh.clip('idle', 4, True, ['idle_0', 'idle_1'])
    sh.clip('walk', 8, True, ['walk_0', 'idle_0', 'walk_1', 'idle_0'])
    sh.clip('attack', 10, False, ['cast_0*2', 'cast_1*2', 'idle_0'])
    sh.clip('hurt', 12, False, ['hurt_0', 'idle_0', 'hurt_0', 'idle_0'])
    sh.clip('flash', 12, False, ['hurt_0'])
    sh.clip('die', 8, False, ['hurt_0', 'die_0'])
    sh.save()
    m = Sheet('missile', 16, 12, 'The homing fire bolt of the ranged enemy, flying right.', pivot=(10, 6))
    n = []
    for i in range(3):
        c = C(16, 12)
        for k in range(5):
            c.disc(10 - k * 2, 6 + math.sin(i * 2.1 + k) * (k * 0.4), 2.4 - k * 0.45, 'pRRrr'[k] if k else 'o')
        c.disc(10.5, 6, 1.2, 'Y')
        n.append(m.add(f'missile_{i}', c.outline()))
    m.clip('missile', 14, True, n)
    m.save()
    z = Sheet('muzzle', 16, 16, 'The flash at the staff tip when the ranged enemy shoots.', pivot=(8, 8))
    n = []
    for i, (r, cols) in enumerate([(4, 'wY'), (6, 'Yyo'), (5, 'oR'), (3, 'r')]):
        c = C(16, 16)
        fx.star(c, 7.5, 7.5, r, cols, 6, 30 * i)
        if i < 2:
            c.disc(7.5, 7.5, 1.5 + i, 'Y')
        n.append(z.add(f'muzzle_{i}', c))
    z.clip('muzzle', 18, False, n)
    z.save()


BOSSES = {
    'boss1': dict(comment='The first boss: an iron knight with a red plume and a greatsword.',
                  body='s', dark='g', light='l', trim='R', head='s', eye='R', weapon='sword', cape='r'),
    'boss2': dict(comment='The second boss: a bone lord in a violet robe who hurls skulls.',
                  body='p', dark='d', light='w', trim='y', head='w', eye='o', weapon='staff', cape='d'),
    'boss3': dict(comment='The third boss: a horned ember demon with burning fists.',
                  body='R', dark='r', light='o', trim='y', head='R', eye='Y', weapon='fists', cape='r'),
}


def boss_frame(b, step=0, dy=0, arm=(26, 20), ang=60, glow=None, lean=0):
    c = C(40, 40)
    bx = 12 + lean
    top = 10 + dy
    # cape behind
    for y in range(top + 4, 36):
        w = 5 + (y - top) * 0.25
        for x in range(int(bx - w + 6), int(bx + 6 - 2)):
            c.px(x, y, b['cape'])
    # legs
    for i, off in enumerate([(-step, 0), (step, 0)]):
        lx = bx + 3 + i * 6 + off[0]
        c.rect(lx, 30 + dy // 2, 4, 8 - dy // 2, b['dark'])
        c.rect(lx - 1, 37, 6, 2, 'k' if b['body'] != 's' else 'g')
    # torso
    c.ellipse(bx + 8, top + 12, 8, 9, b['body'])
    c.rect(bx + 1, top + 18, 15, 3, b['trim'])
    c.ellipse(bx + 4, top + 5, 4, 3, b['light'])  # shoulder
    c.ellipse(bx + 13, top + 5, 4, 3, b['light'])
    # head
    hx, hy = bx + 9 + lean, top - 2
    c.ellipse(hx, hy, 4.5, 4.5, b['head'])
    if b['weapon'] == 'sword':
        c.rect(hx - 4, hy - 1, 9, 2, 'g')
        c.px(hx + 2, hy, b['eye']); c.px(hx + 4, hy, b['eye'])
        for k in range(6):
            c.px(hx - 1 - k, hy - 5 + k // 2, 'R'); c.px(hx - k, hy - 6 + k // 2, 'R')
    elif b['weapon'] == 'staff':
        c.px(hx + 1, hy, 'k'); c.px(hx + 3, hy, 'k'); c.px(hx + 1, hy - 1, b['eye']); c.px(hx + 3, hy - 1, b['eye'])
        c.rect(hx - 1, hy + 3, 5, 1, 'k'); c.px(hx, hy + 3, 'w'); c.px(hx + 2, hy + 3, 'w')
        c.ring(hx, hy, 4.5, 6, 'p', 180, 300)
    else:
        c.px(hx + 2, hy, b['eye']); c.px(hx + 4, hy, b['eye'])
        c.line(hx - 3, hy - 3, hx - 6, hy - 8, 'l'); c.line(hx + 2, hy - 4, hx + 3, hy - 9, 'l')
        c.px(hx + 1, hy + 2, 'Y'); c.px(hx + 2, hy + 2, 'Y'); c.px(hx + 3, hy + 2, 'Y')
    c = c.shade(b['body'], b['dark'])
    # arm and weapon
    sx, sy = bx + 13, top + 6
    c.line(sx, sy, arm[0], arm[1], b['light'], th=3)
    dx, dy2 = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    if b['weapon'] == 'sword':
        for i in range(2, 16):
            c.px(arm[0] + dx * i, arm[1] + dy2 * i, 'l' if i < 15 else 'w')
            c.px(arm[0] + dx * i - dy2, arm[1] + dy2 * i + dx, 's')
            if glow:
                c.px(arm[0] + dx * i + dy2, arm[1] + dy2 * i - dx, glow)
        c.line(arm[0] + dx * 2 - dy2 * 3, arm[1] + dy2 * 2 + dx * 3, arm[0] + dx * 2 + dy2 * 3, arm[1] + dy2 * 2 - dx * 3, 'y')
    elif b['weapon'] == 'staff':
        c.line(arm[0] - dx * 8, arm[1] - dy2 * 8, arm[0] + dx * 10, arm[1] + dy2 * 10, 'm')
        c.disc(arm[0] + dx * 11, arm[1] + dy2 * 11, 2.5, 'w')
        c.px(arm[0] + dx * 11, arm[1] + dy2 * 11, 'k')
        if glow:
            c.ring(arm[0] + dx * 11, arm[1] + dy2 * 11, 3.5, 4.6, glow)
    else:
        c.disc(arm[0], arm[1], 3, 'o')
        c.disc(arm[0], arm[1] - 1, 1.5, 'Y')
        if glow:
            for k in range(4):
                c.px(arm[0] - 1 + k % 2 * 2, arm[1] - 4 - k, glow)
    return c.outline()


def bosses():
    for name, b in BOSSES.items():
        sh = Sheet(name, 40, 40, b['comment'] + ' Facing right; feet on the bottom row.', pivot=(20, 40))
        for i, (st, dy) in enumerate([(0, 0), (1, 1), (0, 0), (-1, 1)]):
            sh.add(f'walk_{i}', boss_frame(b, st, dy, arm=(26, 20 + dy), ang=70))
        # attack 01: the big swing
        sh.add('a1_0', boss_frame(b, 0, 0, arm=(20, 6), ang=-110, lean=-1))
        sh.add('a1_1', boss_frame(b, 1, 1, arm=(30, 12), ang=-20, lean=1))
        sh.add('a1_2', boss_frame(b, 1, 2, arm=(30, 22), ang=50, lean=2))
        # attack 02: a thrust or throw
        sh.add('a2_0', boss_frame(b, -1, 1, arm=(18, 18), ang=180, lean=-2))
        sh.add('a2_1', boss_frame(b, 1, 1, arm=(32, 17), ang=0, lean=2))
        # attack 03: raise and cast
        sh.add('a3_0', boss_frame(b, 0, 0, arm=(26, 4), ang=-80, glow='o'))
        sh.add('a3_1', boss_frame(b, 0, 0, arm=(26, 4), ang=-80, glow='Y'))
        # attack 04: crouched summoning
        sh.add('a4_0', boss_frame(b, 1, 3, arm=(30, 26), ang=90, glow='p'))
        sh.add('a4_1', boss_frame(b, 1, 2, arm=(30, 25), ang=90, glow='R'))
        w = [f'walk_{i}' for i in range(4)]
        sh.clip('idle', 3, True, ['walk_0', 'walk_1'])
        sh.clip('follow', 6, True, w)
        sh.clip('attack_01', 8, False, ['a1_0*3', 'a1_1', 'a1_2*3'])
        sh.clip('attack_02', 8, False, ['a2_0*3', 'a2_1*4'])
        sh.clip('attack_03', 6, True, ['a3_0', 'a3_1'])
        sh.clip('attack_04', 6, True, ['a4_0', 'a4_1'])
        # the white overlay of a hit: the standing pose, every drawn pixel white but the outline
        white = {ch: 'w' for ch in 'dgslnbcerRoyYumtfFGvVp'}
        sh.add('flash', boss_frame(b, 0, 0, arm=(26, 20), ang=70).recolor(white))
        sh.clip('hurt', 12, False, ['walk_0'])
        sh.clip('flash', 12, True, ['flash'])
        sh.save()


def boss_things():
    sh = Sheet('boss_skill_fx', 32, 32, "A boss skill's blast: a violet ring with ember sparks.", pivot=(16, 16))
    n = []
    for i in range(6):
        c = C(32, 32)
        r = 3 + i * 2.4
        c.ring(16, 16, max(r - 3, 0), r, 'p' if i > 2 else 'R')
        c.ring(16, 16, max(r - 1.5, 0), r - 0.5, 'o' if i < 4 else 'r')
        if i < 3:
            c.disc(16, 16, 3 - i, 'Y')
        fx.star(c, 16, 16, r + 2, 'yo', 8, i * 11) if i < 5 else None
        n.append(sh.add(f'bfx_{i}', c))
    sh.clip('boss_skill_fx', 12, False, n)
    sh.save()
    sw = Sheet('thrown_sword', 16, 16, 'A sword a boss throws, spinning.', pivot=(8, 8))
    n = []
    for i in range(4):
        c = C(16, 16)
        a = math.radians(i * 45 - 45)
        dx, dy = math.cos(a), math.sin(a)
        c.line(8 - dx * 2, 8 - dy * 2, 8 + dx * 6, 8 + dy * 6, 'l')
        c.px(8 + dx * 6, 8 + dy * 6, 'w')
        c.line(8 - dx * 2 - dy * 2, 8 - dy * 2 + dx * 2, 8 - dx * 2 + dy * 2, 8 - dy * 2 - dx * 2, 'y')
        c.line(8 - dx * 3, 8 - dy * 3, 8 - dx * 5, 8 - dy * 5, 'm')
        n.append(sw.add(f'tsword_{i}', c.outline()))
    sw.clip('spin', 16, True, n)
    sw.save()
    sk = Sheet('skull', 16, 16, 'The homing skull a boss sends: it bobs and its eyes burn.', pivot=(8, 8))
    n = []
    for i in range(3):
        c = C(16, 16)
        dy = [0, 1, 0][i]
        c.disc(8, 7 + dy, 4.6, 'w')
        c.rect(5, 10 + dy, 6, 3, 'l')
        c = c.shade('w', 'l')
        c.rect(5, 6 + dy, 2, 2, 'o' if i != 1 else 'y'); c.rect(9, 6 + dy, 2, 2, 'o' if i != 1 else 'y')
        c.px(8, 9 + dy, 'k')
        for x in (6, 8, 10):
            c.px(x, 12 + dy, 'k')
        c.px(2, 9 + dy, 'R' if i == 0 else 'o'); c.px(1, 10 + dy, 'r')
        n.append(sk.add(f'skull_{i}', c.outline()))
    sk.clip('fly', 8, True, n)
    sk.save()
    shapes = {1: [(2, 2), (10, 3), (9, 10), (3, 9)], 2: [(1, 5), (8, 1), (11, 9), (4, 11)],
              3: [(3, 1), (11, 2), (10, 7), (2, 11)], 4: [(1, 1), (11, 4), (6, 11), (2, 7)]}
    for k, pts in shapes.items():
        ps = Sheet(f'boss_piece_{k}', 12, 12, 'A piece of the boss flung out by its death burst.', pivot=(6, 6))
        n = []
        for r in range(4):
            c = C(12, 12)
            for y in range(12):
                for x in range(12):
                    if _inside(pts, x + 0.5, y + 0.5):
                        c.g[y][x] = 's'
            c = c.shade('s', 'g', 'l')
            c.px(5, 5, 'o')
            for _ in range(r):
                c = c.rot90()
            n.append(ps.add(f'piece_{r}', c.outline()))
        ps.clip('spin', 12, True, n)
        ps.save()


def boss_skill_things():
    # The first boss's ground spike: rooted below the floor, it bursts up through it.
    sp = Sheet('earth_spike', 16, 64, "The first boss's spike of scorched stone bursting up through the floor; "
               'the pivot is its root, deep below the floor.', pivot=(8, 64))
    full = C(16, 64)
    for y in range(64):
        w = min(7, 1 + y * 0.18)
        full.rect(int(8 - w), y, int(2 * w) + 1, 1, 'g' if y > 6 else 's')
    for y in range(8, 64, 5):
        full.px(6 + (y // 5) % 3, y, 'o')
        full.px(7 + (y // 5) % 3, y + 1, 'R')
    full.px(8, 0, 'l'); full.px(8, 1, 'l')
    full = full.shade('g', 'd', 's').outline()
    n = []
    for i, rise in enumerate([8, 18, 30, 40, 44, 40]):
        # the part below the floor stays hidden by the ground; only the tip's height changes
        c = C(16, 64).blit(full.crop(0, 0, 16, 64 - (44 - rise)), 0, 44 - rise)
        n.append(sp.add(f'spike_{i}', c))
    sp.clip('rise', 14, False, n[:5])
    sp.clip('sink', 14, False, [n[5], n[3], n[1]])
    sp.save()
    # The second boss's falling bone spear, point down, trailing violet fire.
    bs = Sheet('bone_spear', 12, 32, "The second boss's bone spear falling point first, trailing violet fire.",
               pivot=(6, 16))
    n = []
    for i in range(2):
        c = C(12, 32)
        for y in range(2, 12):
            w = 1 + (y + i) % 3
            c.rect(6 - w, y, 2 * w, 1, 'p' if (y + i) % 2 else 'o')
        c.rect(5, 10, 2, 16, 'w'); c.px(5, 12, 'l'); c.px(6, 18, 'l')
        c.rect(3, 11, 6, 2, 'w')
        for y in range(26, 31):
            c.rect(5 - (30 - y) // 2, y, 2 + (30 - y), 1, 'w')
        c.px(6, 31, 'l')
        n.append(bs.add(f'spear_{i}', c.shade('w', 'l').outline()))
    bs.clip('fall', 10, True, n)
    bs.save()


def traps():
    def spikes(h):
        """Three steel spikes rising h pixels out of a riveted iron base."""
        c = C(16, 16)
        for cx, hh in ((3, h - 1), (8, h), (13, h - 1)):
            for j in range(max(hh, 2)):  # j rows below the tip: the spike slides up out of its socket
                hw = 0.45 + 0.2 * j
                for x in range(cx - 3, cx + 4):
                    d = x - cx
                    if abs(d) <= hw:
                        if j == 0 or (d == 0 and j < 3):
                            col = 'w'
                        elif d < 0:
                            col = 'l'
                        elif d == 0:
                            col = 'l' if j < 6 else 's'
                        elif d < hw - 0.9:
                            col = 's'
                        else:
                            col = 'g'
                        c.px(x, 12 - max(hh, 2) + j, col)
        c = c.outline()
        # the base: a dark iron bar with a lit top edge, sockets and rivets
        c.rect(0, 12, 16, 4, 'k')
        c.rect(1, 13, 14, 2, 'd')
        c.rect(1, 13, 14, 1, 'g')
        for x in (1, 5, 10, 14):
            c.px(x, 13, 's'); c.px(x, 14, 'k')
        for cx in (3, 8, 13):
            c.px(cx, 13, 'k'); c.px(cx + 1, 13, 'k')
        return c

    sh = Sheet('trap_spike', 16, 16, 'Floor spikes: they rise (up) and sink (down) into their riveted base.',
               pivot=(8, 16))
    n = [sh.add(f'spike_{i}', spikes(h)) for i, h in enumerate([3, 5, 8, 11])]  # tips always show
    sh.clip('up', 16, False, n)
    sh.clip('down', 16, False, n[::-1])
    sh.save()

    # a pendulum axe: a rod from the hinge and a broad crescent head, drawn along the rod
    BW = 64  # the blade's frame is wide enough for the whole axe out at either side

    def axe_local(u, v, s):
        """The colour at (u, v): u along the rod from the hinge, v across it (pixels, scale s)."""
        u, v = u / s, v / s
        ua, ra = 11.0, 15.5  # the cutting edge's circle
        ub, rb = 7.0, 12.5   # the hollow's circle
        da = math.hypot(u - ua, v)
        db = math.hypot(u - ub, v)
        if da <= ra and db >= rb and abs(v) <= 9.6:
            if da > ra - 1.2:
                return 'w' if abs(v) < 6.5 else 'l'
            if da > ra - 2.4:
                return 'l'
            if db < rb + 1.1:
                return 'g'
            return 's'
        if 16.5 <= u <= 20.5 and abs(v) <= 2.6:  # the collar where the rod meets the head
            return 'y' if v < 0.5 else 'm'
        return None

    def axe(ang, length, s):
        """The axe swung ang degrees, its head's middle `length` pixels down the rod (23 at full
        size) and drawn at scale s; also whether any of it falls outside the frame."""
        a = math.radians(90 + ang)
        ca, sa = math.cos(a), math.sin(a)
        c, clipped = C(BW, 32), False
        for y in range(-16, 48):
            for x in range(-16, BW + 16):
                dx, dy = x + 0.5 - BW // 2, y + 0.5
                u, v = dx * ca + dy * sa, -dx * sa + dy * ca
                col = axe_local(u - (length - 23) * s, v, s) if u > 1.5 else None
                if col is None and 1.5 <= u <= (length - 5) * s and abs(v) <= 1.0:
                    col = 'l' if v < 0 else 'g'  # the rod, lit on its left
                if col:
                    if not (1 <= x <= BW - 2 and 0 <= y <= 30):
                        clipped = True
                    c.px(x, y, col)
        # the hinge: an iron ring with a gold pin
        h = BW // 2
        c.disc(h, 1, 2.2, 'g'); c.px(h - 1, 0, 's'); c.px(h, 1, 'y')
        c = c.shade('s', 'g')
        return c.outline(), clipped

    sh = Sheet('trap_blade', BW, 32, 'A swinging pendulum axe with a broad crescent head, hung at the hinge: '
               'swings up and down.', pivot=(BW // 2, 0))
    n = []
    for i, ang in enumerate([-50, -25, 0, 25, 50]):
        # the longest rod and the largest head that fit the frame, favouring the head's size
        fits = []
        for s in (1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65):
            for length in range(23, 9, -1):
                img, clipped = axe(ang, length, s)
                if not clipped:
                    fits.append((length + 30 * s, img))
                    break
        best = max(fits, key=lambda f: f[0])[1]
        n.append(sh.add(f'blade_{i}', best))
    sh.clip('up', 10, False, n)
    sh.clip('down', 10, False, n[::-1])
    sh.clip('swing', 10, True, n + n[-2:0:-1])
    sh.save()

    # the chain the blade hangs from: links that repeat upward out of sight
    sh = Sheet('trap_chain', 16, 16, 'Chain links the swinging blade hangs from; stacked upward.', pivot=(8, 16))
    c = C(16, 48)
    for y0 in (0, 16, 32):
        c.rect(7, y0 + 6, 2, 11, 's'); c.rect(7, y0 + 6, 1, 11, 'l')  # a link seen edge-on
        c.ellipse(7.5, y0 + 3, 2.6, 4.2, 'g')  # a link seen face-on, lit on its left
        c.ellipse(7.0, y0 + 2.6, 1.6, 3.2, 's')
        c.ellipse(7.6, y0 + 3, 0.9, 2.0, '.')
        c.px(6, y0 + 0, 'l')
    sh.add('chain', c.outline().crop(0, 16, 16, 16))
    sh.clip('idle', 1, False, ['chain'])
    sh.save()

    # the fire cannon: a carved stone gargoyle head on a plinth, jaws opening to breathe fire
    def rotated(pts, cx, cy, deg):
        r = math.radians(deg)
        return [(cx + (x - cx) * math.cos(r) - (y - cy) * math.sin(r),
                 cy + (x - cx) * math.sin(r) + (y - cy) * math.cos(r)) for x, y in pts]

    def fill(c, pts, col):
        for y in range(c.h):
            for x in range(c.w):
                if _inside(pts, x + 0.5, y + 0.5):
                    c.g[y][x] = col

    def cannon(i):
        open_ = [0, 13, 26][i]
        c = C(16, 16)
        # the glowing throat between the jaws: hot at the back, burning out past the teeth
        if i:
            ut = rotated([(17.5, 7.6)], 8.5, 7.5, -open_)[0]
            lt = rotated([(17.5, 8.4)], 8.5, 8.5, open_ * 0.8)[0]
            for col, k in (('R', 1.0), ('o', 0.7), ('y' if i == 1 else 'Y', 0.4)):
                fill(c, [(8.5, 8), (ut[0], 8 + (ut[1] - 8) * k), (lt[0], 8 + (lt[1] - 8) * k)], col)
        # skull and back-swept horn
        fill(c, [(2, 6.5), (4, 4), (7.5, 3.5), (10.5, 4.5), (10.5, 11.5), (3, 12), (1.5, 9)], 's')
        upper = rotated([(8, 4.6), (12.5, 5.2), (15.5, 6.3), (16, 8), (8, 8)], 8.5, 7.5, -open_)
        lower = rotated([(8, 8), (15.2, 8), (14.6, 9.6), (11.5, 10.8), (8, 11.5)], 8.5, 8.5, open_ * 0.8)
        fill(c, upper, 's')
        fill(c, lower, 'g')
        c = c.shade('s', 'g', 'l')
        # teeth along the jaws' edges
        if i:
            for tx in (11, 13, 15):
                tx_, ty_ = rotated([(tx, 8.2)], 8.5, 7.5, -open_)[0]
                c.px(tx_ - 0.5, ty_ - 0.5, 'w')
            for tx in (12, 14):
                tx_, ty_ = rotated([(tx, 7.8)], 8.5, 8.5, open_ * 0.8)[0]
                c.px(tx_ - 0.5, ty_ - 0.5, 'l')
        else:
            c.rect(10, 8, 6, 1, 'k')
            c.px(11, 8, 'w'); c.px(13, 8, 'r'); c.px(14, 8, 'w')
        nx, ny = rotated([(13.6, 6.0)], 8.5, 7.5, -open_)[0]
        c.px(nx - 0.5, ny - 0.5, 'k')  # nostril
        # horn, brow and burning eye
        c.line(6, 3, 3, 3, 'l'); c.px(2, 4, 's'); c.px(1, 5, 'g'); c.px(6, 4, 'g')
        c.rect(6, 5, 4, 1, 'd')
        c.px(7, 6, 'R' if not i else 'o'); c.px(8, 6, 'o' if not i else 'Y')
        c.px(4, 8, 'g'); c.px(5, 9, 'g'); c.px(4, 10, 'd')  # carved cheek
        c = c.outline()
        # the plinth
        c.rect(1, 12, 13, 4, 'k')
        c.rect(2, 13, 11, 2, 'g')
        c.rect(2, 13, 11, 1, 's')
        c.px(2, 13, 'l'); c.px(12, 14, 'd'); c.px(6, 14, 'd'); c.px(9, 13, 'g')
        return c

    sh = Sheet('fire_cannon', 16, 16, 'The fire cannon: a carved stone gargoyle head on a plinth that opens its '
               'jaws to breathe fire (fireOpen); facing right, pivot at the mouth.', pivot=(8, 8))
    n = [sh.add(f'cannon_{i}', cannon(i)) for i in range(3)]
    sh.clip('idle', 1, False, [n[0]])
    sh.clip('fireOpen', 10, False, n)
    sh.clip('fireClose', 10, False, n[::-1])
    sh.save()

    fb = Sheet('fireball', 12, 12, 'A fire ball flying right, its tail flickering behind it.', pivot=(6, 6))
    n = []
    for i in range(3):
        c = C(12, 12)
        for k, (dy, ln) in enumerate([(-2, (6, 8, 7)[i]), (0, (8, 6, 7)[(i + 1) % 3]), (2, (7, 8, 6)[i])]):
            for j in range(ln):
                y = 6 + dy * (1 - j / 12) + math.sin(i * 2.1 + j * 0.9 + k) * 0.6
                c.px(6 - j, y, 'o' if j < 3 else ('R' if j < ln - 1 else 'r'))
        c.disc(7, 6, 3.6, 'o')
        c.disc(7.5, 5.6, 2.5, 'y')
        c.disc(8, 5.2, 1.2, 'Y')
        c.px(8, 5, 'w')
        n.append(fb.add(f'fireball_{i}', c.outline('r')))
    fb.clip('fly', 12, True, n)
    fb.save()

    ft = Sheet('flying_trap', 16, 16, 'A flying spiked ball on flapping bat wings.', pivot=(8, 8))
    n = []
    for i in range(3):
        c = C(16, 16)
        ty = [0.5, 5.0, 12.5][i]
        for side in (1, -1):
            sx = lambda x: 8 + (x - 8) * side
            tip = (sx(0.2), ty)
            mid = (ty + 9.5) / 2
            pts = [(sx(5.2), 6.0), tip, (sx(1.4), mid + 1.2), (sx(2.3), mid + 0.3), (sx(3.0), mid + 1.8),
                   (sx(3.8), 9.6), (sx(5.2), 10.2)]
            wing = C(16, 16)
            fill(wing, pts, 'p')
            c.blit(wing, 0, 0)
            c.line(sx(5), 6.8, tip[0], tip[1], 's')  # the wing's arm bone
            c.line(sx(4), 8, sx(2.2), mid + 0.4, 'd')  # a finger
        for deg in (270, 225, 315, 90, 135, 45):  # spikes where the wings leave room
            a = math.radians(deg)
            c.line(8 + math.cos(a) * 3, 8 + math.sin(a) * 3, 8 + math.cos(a) * 6.3, 8 + math.sin(a) * 6.3,
                   'l' if deg in (270, 225) else 's')
            c.px(8 + math.cos(a) * 6.3, 8 + math.sin(a) * 6.3, 'w')
        c.disc(8, 8, 3.4, 's')
        c = c.shade('s', 'g', 'l')
        c.px(7, 6, 'w')
        c.px(7, 8, 'o'); c.px(9, 8, 'o'); c.px(7, 7, 'R'); c.px(9, 7, 'R'); c.px(8, 10, 'k')
        n.append(ft.add(f'flying_{i}', c.outline()))
    ft.clip('fly', 10, True, n + [n[1]])
    ft.save()

    bo = Sheet('burst_object', 16, 16, 'A powder barrel with iron hoops and a lit fuse that bursts when touched.',
               pivot=(8, 16))

    def barrel(spark):
        c = C(16, 16)
        for y in range(4, 16):
            w = 5.0 + 1.0 * math.sin(math.pi * (y - 3.5) / 12.0)
            for x in range(16):
                if abs(x + 0.5 - 8) <= w:
                    c.px(x, y, 'm')
        c = c.shade('m', 'u', 't')
        for x in (5, 8, 11):  # staves
            for y in range(6, 15):
                if c.get(x, y) == 'm':
                    c.px(x, y, 'u')
        for y in (5, 10, 14):  # iron hoops
            for x in range(16):
                if c.get(x, y) != '.':
                    c.px(x, y, 'g' if x > 4 else 's')
        c.px(4, 5, 'l'); c.px(3, 10, 'l')
        c.px(7, 7, 'R'); c.px(8, 7, 'R'); c.px(7, 8, 'R'); c.px(8, 8, 'R')  # the powder mark
        c.px(8, 4, 'k'); c.px(8, 3, 'd'); c.px(9, 2, 'd')  # the bung and its fuse
        for x, y, col in spark:
            c.px(x, y, col)
        return c.outline()

    bo.add('barrel_0', barrel([(10, 1, 'Y'), (10, 0, 'y'), (11, 1, 'o'), (9, 1, 'o'), (10, 2, 'R')]))
    bo.add('barrel_1', barrel([(10, 1, 'w'), (10, 0, 'Y'), (11, 1, 'Y'), (9, 1, 'y'), (10, 2, 'o'),
                               (12, 0, 'y'), (8, 0, 'o')]))
    bo.add('barrel_hit', chars.whiten(barrel([(10, 0, 'w')])))
    for i in range(3):
        c = C(16, 16)
        if i < 2:
            c.disc(8, 10, 2.5 + i * 2, 'o' if i else 'Y')
            c.disc(8, 10, 1.5 + i * 1.5, 'Y' if i else 'w')
        fx.star(c, 8, 10, 4 + i * 2, 'wYy' if i == 0 else ('Yyo' if i == 1 else 'oRr'), 8, i * 20)
        for k in range(5):  # staves flying apart
            a = math.radians(200 + k * 35)
            r = 4 + i * 2.5
            c.px(8 + math.cos(a) * r, 10 + math.sin(a) * r, 'm')
            c.px(8 + math.cos(a) * (r + 1), 10 + math.sin(a) * (r + 1), 'u')
        bo.add(f'burst_{i}', c)
    bo.clip('idle', 4, True, ['barrel_0', 'barrel_1'])
    bo.clip('burst', 14, False, ['barrel_hit', 'burst_0', 'burst_1', 'burst_2'])
    bo.save()


def build():
    enemy_ranged(); bosses(); boss_things(); boss_skill_things(); traps()


if __name__ == '__main__':
    build()
