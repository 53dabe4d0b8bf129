"""Interface art: stars, locks, potion icons, skill and action buttons, the cool-down cover and
the notice panel."""
import math
from px import C, Sheet, inside as _inside
import fx


def star_shape(c, cx, cy, r, col, inner=None):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    for y in range(c.h):
        for x in range(c.w):
            if _inside(pts, x + 0.5, y + 0.5):
                c.px(x, y, col)
    if inner:
        c.px(cx - 1, cy - 1, inner); c.px(cx - 2, cy, inner)


def stars():
    sh = Sheet('stars', 48, 16, 'The grade of a level: zero to three gold stars in three slots.', pivot=(24, 8))
    for n in range(4):
        c = C(48, 16)
        for i in range(3):
            star_shape(c, 8 + i * 16, 8.5, 7, 'y' if i < n else 'g', 'Y' if i < n else 's')
        c = c.shade('y', 'o').outline()
        sh.add(f'stars_{n}', c)
        sh.clip(f'stars{n}', 1, False, [f'stars_{n}'])
    single = C(16, 16)
    star_shape(single, 8, 8.5, 7, 'y', 'Y')
    sh2 = Sheet('star', 16, 16, 'One gold star, for counters and the level map.', pivot=(8, 8))
    sh2.add('star', single.shade('y', 'o').outline())
    sh2.save()
    return sh.save()


def lock():
    sh = Sheet('lock', 16, 16, 'A padlock, drawn over locked levels, skills and buttons.', pivot=(8, 8))
    c = C(16, 16)
    c.ring(8, 6, 2.2, 3.6, 's', 180, 360)
    c.rect(5, 6, 1, 2, 's'); c.rect(11, 6, 1, 2, 's')
    c.rect(3, 7, 10, 7, 'y')
    c = c.shade('y', 'm', 'Y')
    c.rect(7, 9, 2, 2, 'k'); c.px(7, 11, 'k'); c.px(8, 11, 'k'); c.px(7, 12, 'k')
    sh.add('lock', c.outline())
    sh.save()
    cov = Sheet('lock_cover', 24, 24, 'The cover over a locked button: dark glass with the padlock on it.', pivot=(12, 12))
    d = C(24, 24)
    d.disc(11.5, 11.5, 11, 'd')
    for y in range(24):
        for x in range(24):
            if d.g[y][x] == 'd' and (x + y) % 2:
                d.g[y][x] = 'k'
    d.blit(c.outline(), 4, 4)
    cov.add('lock_cover', d)
    cov.save()


def bottle(liquid, shine, dark):
    c = C(16, 16)
    c.rect(6, 1, 4, 2, 'm')
    c.rect(6, 3, 4, 2, 'l')
    c.disc(7.5, 10, 4.6, 'l')
    c.disc(7.5, 10.5, 3.6, liquid)
    c.rect(4, 8, 8, 1, 'l') if False else None
    c = c.shade(liquid, dark)
    c.px(5, 9, shine); c.px(5, 10, shine); c.px(6, 8, 'w')
    return c.outline()


def potions():
    sh = Sheet('potion_icons', 16, 16, 'The two potion icons: health (red) and attack (ember).', pivot=(8, 8))
    sh.add('hp', bottle('R', 'w', 'r'))
    sh.add('atk', bottle('o', 'Y', 'R'))
    sh.clip('hp', 1, False, ['hp']); sh.clip('atk', 1, False, ['atk'])
    return sh.save()


def round_button(icon, rim='y', face='b', pressed=False):
    c = C(24, 24)
    c.disc(11.5, 11.5, 11, rim)
    c.disc(11.5, 11.5, 9.4, face)
    c = c.shade(face, 'n' if face == 'b' else 'd', 'c' if face == 'b' else None)
    if pressed:
        c = c.recolor({'c': 'b', 'y': 'o'})
    icon(c)
    c = c.outline()
    return c


def icon_fire(c):
    for y in range(6, 18):
        w = (y - 6) * 0.45 if y < 14 else (18 - y) * 1.1
        for x in range(int(12 - w), int(12 + w) + 1):
            c.px(x, y, 'o' if abs(x - 12) > w * 0.5 else 'Y')
    c.px(12, 5, 'y')


def icon_frost(c):
    c.line(5, 17, 18, 7, 'e'); c.line(6, 17, 18, 8, 'c'); c.px(18, 6, 'w'); c.px(19, 6, 'w')
    for x, y in [(7, 11), (10, 17), (15, 14)]:
        c.px(x, y, 'w')


def icon_whirl(c):
    c.ring(12, 12, 4.5, 6, 'Y', 200, 470)
    c.ring(12, 12, 1.5, 2.8, 'o', 20, 290)
    c.px(18, 9, 'w')


def icon_sword(c):
    c.line(7, 17, 16, 7, 'l'); c.line(8, 17, 17, 7, 'w') if False else None
    c.px(17, 6, 'w'); c.line(6, 14, 10, 18, 'y'); c.line(5, 18, 6, 17, 'm')


def icon_jump(c):
    for k in range(5):
        c.rect(12 - k, 7 + k, 2 * k + 1, 1, 'w')
    c.rect(10, 12, 5, 6, 'w')


def icon_dash(c):
    for y, ln in [(8, 6), (12, 9), (16, 6)]:
        c.rect(5, y, ln, 1, 'e')
    for k in range(5):
        c.rect(14 + k, 8 + k, 1, 9 - 2 * k, 'w')


def icon_pause(c):
    c.rect(8, 7, 3, 10, 'w'); c.rect(13, 7, 3, 10, 'w')


def buttons():
    shapes = {
        'skill_1': (icon_fire, 'The first skill button: an ember burst.'),
        'skill_2': (icon_frost, 'The second skill button: a frost lance.'),
        'skill_3': (icon_whirl, 'The third skill button: the blade whirl.'),
        'btn_fire': (icon_sword, 'The strike button.'),
        'btn_jump': (icon_jump, 'The jump button.'),
        'btn_dash': (icon_dash, 'The dash button.'),
        'btn_pause': (icon_pause, 'The pause button.'),
        'btn_potion_hp': (lambda c: c.blit(bottle('R', 'w', 'r'), 4, 4), 'The health potion button.'),
        'btn_potion_atk': (lambda c: c.blit(bottle('o', 'Y', 'R'), 4, 4), 'The attack potion button.'),
    }
    for name, (icon, comment) in shapes.items():
        sh = Sheet(name, 24, 24, comment + ' Normal, pressed and disabled.', pivot=(12, 12))
        face = 'p' if name.startswith('skill') else 'b'
        sh.add('normal', round_button(icon, 'y', face))
        sh.add('pressed', round_button(icon, 'y', face, pressed=True).shift(0, 1))
        sh.add('disabled', round_button(icon, 's', 'g').recolor(
            {ch: 's' for ch in 'YyoweclRrmV'}))
        sh.save()
    # the cool-down cover: a dark sweep, eight steps from full to empty
    sh = Sheet('cooldown', 24, 24, 'The cool-down cover over a skill or potion button, draining clockwise.', pivot=(12, 12))
    n = []
    for i in range(8):
        c = C(24, 24)
        a_end = 360 * (8 - i) / 8
        for y in range(24):
            for x in range(24):
                dx, dy = x - 11.5, y - 11.5
                if dx * dx + dy * dy > 121:
                    continue
                a = (math.degrees(math.atan2(dx, -dy)) + 360) % 360
                if a <= a_end and (x + y) % 2 == 0:
                    c.g[y][x] = 'k'
                elif a <= a_end:
                    c.g[y][x] = 'd'
        n.append(sh.add(f'cd_{i}', c))
    sh.clip('cooldown', 8, False, n)
    sh.save()


def notice_panel():
    sh = Sheet('notice_panel', 48, 32, 'The notice panel: a dark stone slab with a red and gold trim, nine-sliced.',
               pivot=(24, 16), border=(10, 10, 10, 10))
    c = C(48, 32)
    c.rect(1, 1, 46, 30, 'y')
    c.rect(2, 2, 44, 28, 'R')
    c.rect(4, 4, 40, 24, 'n')
    c.rect(5, 5, 38, 22, 'd')
    for x, y in [(2, 2), (45, 2), (2, 29), (45, 29)]:
        c.px(x, y, 'Y')
    c.rect(3, 3, 42, 1, 'o')
    c = c.outline()
    for x, y in [(0, 0), (47, 0), (0, 31), (47, 31)]:
        c.px(x, y, '.')
    sh.add('notice', c)
    sh.save()


def gauges():
    """Gauges of the interface: a sunken groove and the fills that grow in it (gold for
    experience, red for health), and the small dark badge that holds a count."""
    back = Sheet('bar_back', 8, 8, 'The groove of a gauge: a sunken dark slot, nine-sliced.',
                 pivot=(4, 4), border=(3, 3, 3, 3))
    c = C(8, 8)
    c.rect(1, 1, 6, 6, 'n')
    c.rect(1, 1, 6, 1, 'k'); c.rect(1, 1, 1, 6, 'k')  # shadow under the top-left lip
    c.rect(2, 6, 5, 1, 'd'); c.rect(6, 2, 1, 5, 'd')
    c = c.outline()
    for x, y in [(0, 0), (7, 0), (0, 7), (7, 7)]:
        c.px(x, y, '.')
    c.rect(1, 0, 6, 1, 'g'); c.px(0, 1, 'g'); c.px(7, 1, 'g')  # the slot's rim catches the light
    back.add('groove', c)
    back.save()
    for name, (hi, mid, lo), what in (('bar_fill', 'Yyo', 'experience'), ('bar_hp', 'oRr', 'health')):
        sh = Sheet(name, 6, 6, f'The fill of the {what} gauge, nine-sliced: lit top edge, shaded bottom.',
                   pivot=(3, 3), border=(1, 2, 1, 2))
        c = C(6, 6, mid)
        c.rect(0, 0, 6, 1, hi if name == 'bar_fill' else 'R')
        c.rect(1, 1, 4, 1, hi)
        c.rect(0, 5, 6, 1, lo)
        c.rect(0, 4, 6, 1, lo if name == 'bar_hp' else mid)
        sh.add('fill', c)
        sh.save()
    badge = Sheet('badge', 8, 8, 'A small dark badge with a gold rim behind a count, nine-sliced.',
                  pivot=(4, 4), border=(3, 3, 3, 3))
    c = C(8, 8)
    c.rect(1, 1, 6, 6, 'y')
    c.rect(2, 2, 4, 4, 'k')
    c.px(1, 1, 'Y'); c.rect(2, 1, 3, 1, 'Y'); c.rect(1, 6, 6, 1, 'o'); c.rect(6, 2, 1, 5, 'o')
    c = c.outline()
    for x, y in [(0, 0), (7, 0), (0, 7), (7, 7), (1, 1), (6, 1), (1, 6), (6, 6)]:
        c.px(x, y, '.' if x in (0, 7) else 'k')
    badge.add('badge', c)
    badge.save()


KEY = """
.kkkkk..........
kYYYyyk.........
kYkkkyokkkkkkkk.
kYk.kyYYYYYYYYYk
kyk.kyoooooooook
kyokkyokkkyokyok
.kyyyok..kyokyok
..kkkk...kkkkkk.
"""


def key_slots():
    """The HUD's key count: three sunken slots side by side that fill with a brass key each as
    keys are collected (key_slots_0 to key_slots_3), so the count reads at a glance."""
    key = C.of(KEY)
    sw, sh, gap = 20, 12, 1  # one slot, pixels
    for filled in range(4):
        sh_ = Sheet(f'key_slots_{filled}', 3 * sw + 2 * gap, sh,
                    f'The key slots with {filled} of 3 keys collected.', pivot=((3 * sw + 2 * gap) // 2, sh // 2))
        c = C(sh_.w, sh_.h)
        for slot in range(3):
            x0 = slot * (sw + gap)
            c.rect(x0 + 1, 0, sw - 2, sh, 'k')
            c.rect(x0, 1, sw, sh - 2, 'k')
            c.rect(x0 + 1, 1, sw - 2, sh - 2, 'n')
            c.rect(x0 + 1, sh - 2, sw - 2, 1, 'd')  # the slot's lower lip in shadow
            for y in range(key.h):
                for x in range(key.w):
                    ch = key.g[y][x]
                    if ch == '.':
                        continue
                    if slot >= filled:  # an empty slot shows the key's shape, unlit
                        ch = 'g' if ch == 'k' else 'd'
                    c.px(x0 + 2 + x, 2 + y, ch)
        sh_.add('slots', c)
        sh_.save()


def build():
    stars(); lock(); potions(); buttons(); notice_panel(); gauges(); key_slots()


if __name__ == '__main__':
    build()
