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
        sh.clip('hurt', 12, False, ['walk_0'])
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


def traps():
    # spikes rising out of the ground
    sh = Sheet('trap_spike', 16, 16, 'Floor spikes: they rise (up) and sink (down) into their base.', pivot=(8, 16))
    n = []
    for i, h in enumerate([2, 4, 7, 10]):  # the tips always show above the base
        c = C(16, 16)
        for x0 in (1, 6, 11):
            for y in range(h):
                w = y * 0.25
                for x in range(int(x0 + 2 - w), int(x0 + 2 + w) + 1):
                    c.px(x, 13 - h + y, 'l' if x <= x0 + 2 else 's')
        c.rect(0, 13, 16, 3, 'g'); c.rect(0, 13, 16, 1, 's')
        for x in (2, 7, 12):
            c.px(x, 14, 'd')
        n.append(sh.add(f'spike_{i}', c.outline()))
    sh.clip('up', 16, False, n)
    sh.clip('down', 16, False, n[::-1])
    sh.save()
    # a pendulum blade
    sh = Sheet('trap_blade', 32, 32, 'A swinging axe blade hung from a chain: swings up and down.', pivot=(16, 0))
    n = []
    for i, ang in enumerate([-50, -25, 0, 25, 50]):
        c = C(32, 32)
        a = math.radians(90 + ang)
        ex, ey = 16 + math.cos(a) * 20, math.sin(a) * 20
        for k in range(0, 20, 2):
            c.px(16 + math.cos(a) * k, math.sin(a) * k, 's')
        px, py = -math.sin(a), math.cos(a)
        for k in range(-6, 7):
            for d in range(0, 6 - abs(k) // 2):
                c.px(ex + px * k + math.cos(a) * d, ey + py * k + math.sin(a) * d, 'l' if d > 2 else 's')
        c.disc(16, 1, 1.5, 'g')
        n.append(sh.add(f'blade_{i}', c.outline()))
    sh.clip('up', 10, False, n)
    sh.clip('down', 10, False, n[::-1])
    sh.clip('swing', 10, True, n + n[-2:0:-1])
    sh.save()
    # the chain the blade hangs from: links that repeat upward out of sight
    sh = Sheet('trap_chain', 16, 16, 'Chain links the swinging blade hangs from; stacked upward.', pivot=(8, 16))
    c = C(16, 16)
    for y0 in (0, 8):
        c.rect(7, y0, 2, 5, 's'); c.px(7, y0, 'l')
        c.rect(7, y0 + 5, 2, 3, 'g')
    sh.add('chain', c.outline())
    sh.clip('idle', 1, False, ['chain'])
    sh.save()
    # the fire cannon
    sh = Sheet('fire_cannon', 16, 16, 'The fire cannon: a stone head that opens its jaws to breathe fire (fireOpen).',
               pivot=(8, 8))
    n = []
    for i in range(3):
        c = C(16, 16)
        c.rect(1, 3, 13, 12, 'g')
        c.rect(1, 3, 13, 1, 's')
        c.rect(10, 7 - i, 5, 2 + 2 * i, 'k' if i else 'g')
        if i:
            c.rect(11, 8 - i + 1, 4, 2 * i - 0, 'o' if i == 1 else 'Y')
        c.px(5, 6, 'o' if i else 'R'); c.px(6, 6, 'o' if i else 'R')
        c.rect(0, 14, 16, 2, 'd')
        n.append(sh.add(f'cannon_{i}', c.outline()))
    sh.clip('idle', 1, False, [n[0]])
    sh.clip('fireOpen', 10, False, n)
    sh.clip('fireClose', 10, False, n[::-1])
    sh.save()
    fb = Sheet('fireball', 12, 12, 'A fire ball flying right.', pivot=(6, 6))
    n = []
    for i in range(3):
        c = C(12, 12)
        c.disc(6, 6, 4, 'o')
        c.disc(6.5 + i % 2 * 0.5, 5.5, 2.4, 'y')
        c.disc(7, 5, 1, 'Y')
        c.px(1, 4 + i, 'R'); c.px(2, 7 - i, 'o')
        n.append(fb.add(f'fireball_{i}', c.outline('r')))
    fb.clip('fly', 12, True, n)
    fb.save()
    ft = Sheet('flying_trap', 16, 16, 'A flying spiked ball on bat wings.', pivot=(8, 8))
    n = []
    for i in range(3):
        c = C(16, 16)
        for k in range(8):
            a = math.radians(k * 45)
            c.line(8 + math.cos(a) * 3, 8 + math.sin(a) * 3, 8 + math.cos(a) * 6, 8 + math.sin(a) * 6, 'l')
        c.disc(8, 8, 3.6, 'g')
        c.px(7, 7, 's'); c.px(9, 8, 'R'); c.px(7, 8, 'R')
        wy = [3, 6, 8][i]
        c.line(2, 8, 0, wy, 'p'); c.line(14, 8, 15, wy, 'p')
        n.append(ft.add(f'flying_{i}', c.outline()))
    ft.clip('fly', 10, True, n + [n[1]])
    ft.save()
    bo = Sheet('burst_object', 16, 16, 'A powder barrel that bursts when touched.', pivot=(8, 16))
    c = C(16, 16)
    c.ellipse(7.5, 9.5, 5.5, 6, 'm')
    c.rect(2, 6, 12, 1, 'g'); c.rect(2, 12, 12, 1, 'g')
    c = c.shade('m', 'u', 't')
    c.px(7, 3, 'k'); c.px(8, 2, 'o'); c.px(8, 1, 'Y')
    barrel = c.outline()
    bo.add('barrel_0', barrel)
    b2 = barrel.copy(); b2.px(8, 1, 'y'); b2.px(9, 0, 'Y')
    bo.add('barrel_1', b2)
    bo.add('barrel_hit', chars.whiten(barrel))
    for i in range(3):
        c = C(16, 16)
        fx.star(c, 8, 10, 3 + i * 2, 'Yyo' if i < 2 else 'oRr', 8, i * 20)
        for k in range(4):
            c.px(2 + k * 4, 12 - i * 3 + k % 2, 'm')
        bo.add(f'burst_{i}', c)
    bo.clip('idle', 4, True, ['barrel_0', 'barrel_1'])
    bo.clip('burst', 14, False, ['barrel_hit', 'burst_0', 'burst_1', 'burst_2'])
    bo.save()


def build():
    enemy_ranged(); bosses(); boss_things(); traps()


if __name__ == '__main__':
    build()
