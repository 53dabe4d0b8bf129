"""Shop and purse art: the lit pictures that flash when an item is bought or sold, the two
potion icons as pictures of their own, and the upgrade badges of the warrior and pet tabs with
their lit pictures."""
import os
from px import C, Sheet, OUT
import ui

# One step brighter along each colour's own ramp; the outline turns to a pale gold glow.
BRIGHTER = {
    'k': 'Y', 'd': 'g', 'g': 's', 's': 'l', 'l': 'w', 'n': 'b', 'b': 'c', 'c': 'e', 'e': 'w',
    'r': 'R', 'R': 'o', 'o': 'y', 'y': 'Y', 'Y': 'w', 'u': 'm', 'm': 't', 't': 'f', 'F': 'f',
    'f': 'w', 'G': 'v', 'v': 'V', 'V': 'Y', 'p': 'R',
}


def read_icon(name):
    """The first frame of a sheet in content/sprites as a canvas."""
    rows, on = [], False
    with open(os.path.join(OUT, name + '.txt')) as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('frame '):
                on = True
            elif on and not line:
                break
            elif on:
                rows.append(line)
    return C.of('\n'.join(rows))


def lit(c):
    """The flash picture: brighter colours, a glowing rim and two glints at the corners."""
    out = c.recolor(BRIGHTER).outline('o')
    for x, y in [(1, 1), (c.w - 2, 2)]:
        out.px(x, y, 'w')
    for x, y in [(0, 1), (2, 1), (1, 0), (1, 2)]:
        if out.get(x, y) == '.':
            out.px(x, y, 'Y')
    return out


def single(name, frame, canvas, comment):
    sh = Sheet(name, canvas.w, canvas.h, comment, pivot=(canvas.w // 2, canvas.h // 2))
    sh.add(frame, canvas)
    sh.save()


def badge(icon, face):
    """A round gold-rimmed badge with an item in the middle and a green arrow pointing up."""
    c = C(24, 24)
    c.disc(11.5, 11.5, 11, 'y')
    c.disc(11.5, 11.5, 9.4, face)
    c = c.shade(face, 'n' if face == 'b' else 'd', 'c' if face == 'b' else None)
    c.blit(icon, 4, 5)
    for k in range(4):
        c.rect(19 - k, 2 + k, 2 * k + 1, 1, 'V')
    c.rect(18, 6, 3, 3, 'v')
    return c.outline()


def build():
    items = {
        'icon_redstone': 'The red stone icon',
        'icon_egg': 'The pet egg icon',
        'icon_key': 'The key icon',
        'icon_stamina': 'The stamina icon',
    }
    for name, what in items.items():
        single(name + '_flash', 'flash', lit(read_icon(name)),
               f'{what} lit, for the moment after it is bought or sold.')
    potions = {
        'hp': (('R', 'w', 'r'), 'The health potion'),
        'atk': (('o', 'Y', 'R'), 'The attack potion'),
    }
    for kind, (colours, what) in potions.items():
        bottle = ui.bottle(*colours)
        single(f'icon_potion_{kind}', kind, bottle, f'{what} in the potion shop.')
        single(f'icon_potion_{kind}_flash', 'flash', lit(bottle),
               f'{what} lit, for the moment after it is bought or sold.')
    badges = {
        'warrior': ('icon_redstone', 'b', 'The warrior upgrade badge: a red stone and an arrow up.'),
        'pet': ('icon_egg', 'p', 'The pet upgrade badge: a pet egg and an arrow up.'),
    }
    for who, (icon, face, comment) in badges.items():
        b = badge(read_icon(icon).crop(0, 1, 16, 15), face)
        single(f'upgrade_{who}', who, b, comment)
        single(f'upgrade_{who}_flash', 'flash', lit(b), comment[:-1] + ', lit after an upgrade.')


if __name__ == '__main__':
    build()
