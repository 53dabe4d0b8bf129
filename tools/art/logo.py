"""The title art of the opening screen: the EMBERBLADE logo (bevelled ember-gold letters over a
drawn sword, with a few sparks) and the still ember sparks scattered over the backdrop."""
from px import C, Sheet

# A bold face, two-pixel strokes, ten rows; only the letters of the title.
GLYPHS = {
    'E': """
#######
#######
##.....
##.....
######.
######.
##.....
##.....
#######
#######""",
    'M': """
##.....##
###...###
####.####
##.###.##
##..#..##
##.....##
##.....##
##.....##
##.....##
##.....##""",
    'B': """
######.
#######
##...##
##...##
######.
######.
##...##
##...##
#######
######.""",
    'R': """
######.
#######
##...##
##...##
#######
######.
##.##..
##..##.
##...##
##...##""",
    'L': """
##.....
##.....
##.....
##.....
##.....
##.....
##.....
##.....
#######
#######""",
    'A': """
..###..
.#####.
##...##
##...##
##...##
#######
#######
##...##
##...##
##...##""",
    'D': """
#####..
######.
##..###
##...##
##...##
##...##
##...##
##..###
######.
#####..""",
}

# Letter colours by row, top to bottom: pale gold falling into ember and red.
RAMP = 'YYyyyyoooR'
W, H = 112, 28
LETTER_TOP = 3


def word(c, text, x0, y0):
    """Draws the letters with the light from the top left and a two-pixel bevel below."""
    x = x0
    body = C(c.w, c.h)
    for ch in text:
        g = C.of(GLYPHS[ch].replace('#', 'y'))
        for j in range(g.h):
            for i in range(g.w):
                if g.g[j][i] != '.':
                    body.px(x + i, y0 + j, RAMP[j])
        x += g.w + 2
    # the bevel: the letters pushed down and right in dark red and brown
    for dx, dy, col in ((1, 2, 'u'), (1, 1, 'r')):
        for j in range(body.h):
            for i in range(body.w):
                if body.g[j][i] != '.' and c.get(i + dx, j + dy) == '.':
                    c.px(i + dx, j + dy, col)
    c.blit(body, 0, 0)
    # a white glint on the top-left corner of each upper stroke
    for j in range(body.h):
        for i in range(body.w):
            if body.g[j][i] == 'Y' and body.get(i - 1, j) == '.' and body.get(i, j - 1) == '.':
                c.px(i, j, 'w')
    return x - 2


def sword(c, x0, x1, y):
    """A sword lying under the title, pommel on the left and point to the right."""
    c.disc(x0 + 2, y + 1, 1.6, 'y'); c.px(x0 + 1, y, 'Y')
    c.rect(x0 + 4, y, 6, 3, 'm'); c.rect(x0 + 4, y, 6, 1, 't')
    for i in range(x0 + 5, x0 + 10, 2):
        c.px(i, y + 1, 'u')
    c.rect(x0 + 10, y - 3, 3, 9, 'y'); c.rect(x0 + 10, y - 3, 1, 9, 'Y'); c.rect(x0 + 12, y - 3, 1, 9, 'o')
    c.px(x0 + 11, y + 1, 'R')
    c.rect(x0 + 13, y, x1 - x0 - 17, 1, 'w')
    c.rect(x0 + 13, y + 1, x1 - x0 - 17, 1, 'l')
    c.rect(x0 + 13, y + 2, x1 - x0 - 17, 1, 's')
    c.rect(x0 + 13, y + 1, x1 - x0 - 30, 1, 'e')  # the fuller
    c.px(x1 - 4, y, 'w'); c.px(x1 - 4, y + 1, 'l'); c.px(x1 - 4, y + 2, 's')
    c.px(x1 - 3, y + 1, 'l'); c.px(x1 - 3, y, 'w'); c.px(x1 - 2, y + 1, 'w')


def flame(c, x, y, h):
    """A small tongue of fire standing on (x, y)."""
    for k in range(h):
        w = max(0, round((h - k) * 0.35))
        col = 'R' if k < 1 else 'o' if k < h * 0.6 else 'y'
        c.rect(x - w, y - k, 2 * w + 1, 1, col)
    c.px(x, y - h, 'Y')
    c.px(x, y - 1, 'y')


def logo():
    sh = Sheet('logo', W, H, 'The title of the opening screen: EMBERBLADE in ember-gold letters over a sword.',
               pivot=(W // 2, H // 2))
    c = C(W, H)
    text = 'EMBERBLADE'
    width = sum(C.of(GLYPHS[ch]).w for ch in text) + 2 * (len(text) - 1)
    x0 = (W - width) // 2
    sword(c, x0 - 6, x0 + width + 8, LETTER_TOP + 15)
    # flames licking up behind the first and last letters
    flame(c, x0 + 1, LETTER_TOP + 2, 4)
    flame(c, x0 + width - 2, LETTER_TOP + 2, 4)
    word(c, text, x0, LETTER_TOP)
    for x, y, col in ((x0 + 20, 1, 'o'), (x0 + 47, 0, 'y'), (x0 + 70, 1, 'o'), (x0 - 4, 6, 'y'),
                      (x0 + width + 3, 5, 'o')):
        c.px(x, y, col)
    sh.add('logo', c.outline())
    sh.save()


def sparks():
    sh = Sheet('embers', 64, 64, 'Ember sparks drifting up, for the opening screen; four steps that loop.',
               pivot=(32, 32))
    pts = [(8, 60, 'y'), (22, 48, 'o'), (40, 56, 'Y'), (54, 40, 'o'), (14, 26, 'y'), (33, 18, 'o'),
           (50, 10, 'y'), (27, 4, 'o'), (60, 24, 'Y'), (4, 38, 'o')]
    names = []
    for step in range(4):
        c = C(64, 64)
        for i, (x, y, col) in enumerate(pts):
            yy = (y - step * 4) % 64
            xx = (x + (1 if (step + i) % 4 in (1, 2) else 0)) % 64
            c.px(xx, yy, col)
            if col == 'Y':
                c.px(xx, yy + 1, 'o')
        names.append(sh.add(f'embers_{step}', c))
    sh.clip('embers', 3, True, names)
    sh.save()


def build():
    logo(); sparks()


if __name__ == '__main__':
    build()
