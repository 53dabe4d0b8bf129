"""The warrior's sheet: the original idle and run frames plus every other pose, composed from
its head, torso and hand-drawn leg sets, with the arm and sword drawn per pose."""
import math, os
from px import C, Sheet
from base import load

B = load(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'warrior_base.txt'))
R0 = B['run_0']
HEAD = R0.crop(0, 1, 16, 9)          # headband tail flying back
HEAD_STILL = B['idle_0'].crop(0, 1, 16, 9).shift(1, 0)
TORSO = R0.crop(0, 10, 16, 7)
TORSO.clear(0, 1, 7, 6)
TORSO.px(7, 1, '.')

LEGS = {
    'stand': '''
....kbbbkbbbk...
....kbbbkbbbk...
....kbbk.kbbk...
....knbk.knbk...
...kuuuk.kuuuk..
...kmmmmkkmmmmk.
....kkkk..kkkk..''',
    'stride': '''
....kbbbbbbbk...
...kbbbkknbbk...
..knbbk..knbbk..
.kbbbk....kbbk..
.kuuuk....kuuuk.
.kmmmmk...kmmmmk
..kkkk.....kkkk.''',
    'tuck': '''
....kbbbbbbbk...
....kbbbbkbbbk..
...kbbbk.kbbbbk.
...kbnk..kuuuuk.
..kuuuk..kmmmmk.
..kmmmk...kkkk..
...kkk..........''',
    'fall': '''
....kbbbbbbbk...
...kbbbkkbbbbk..
...kbbk..kbbbk..
..kbnk....knbk..
..kuuk....kuuuk.
.kmmmk....kmmmmk
..kkk......kkkk.''',
    'dash': '''
....kbbbbbbbk...
...kbbbbbkbbbk..
..kbbbbk.kbbbk..
.kuubbk...kbbk..
kmmuuk....kuuuk.
.kkkk.....kmmmmk
...........kkkk.''',
    'crouch': '''
...kbbbbbbbbk...
..kbbbbkkbbbbk..
.kbbbk....kbbbk.
.kuuuk.....kuuuk
kmmmmk....kmmmmk
.kkkk......kkkk.''',
    'wall': '''
....kbbbbbbbk...
....kbbbkbbbbk..
...kbbbk.kbbbk..
..kbbbk..kuuuuk.
..kuuuk..kmmmmk.
..kmmmmk..kkkk..
...kkkk.........''',
    'kneel': '''
....kbbbbbbbk...
...kbbbbbbbbbk..
..kbbbkkbbbbbk..
.kuuuk.kkkkbbbk.
kmmmmk.kuuuuuuk.
.kkkk..kkkkkkkk.''',
}


def legs(name):
    return C.of(LEGS[name])


def sword(c, hx, hy, ang, length=6, glow=None):
    """Draws the hand at (hx, hy) gripping a sword pointing at `ang` degrees (0 right, 90 down)."""
    dx, dy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    for i in range(2, length + 2):
        c.px(hx + dx * i, hy + dy * i, 'w' if i == length + 1 else 'l')
    if glow:
        for i in range(3, length + 2):
            c.px(hx + dx * i - dy, hy + dy * i + dx, glow)
    c.px(hx + dx - dy, hy + dy + dx, 'y')
    c.px(hx + dx + dy, hy + dy - dx, 'y')
    c.px(hx + dx, hy + dy, 'y')
    c.px(hx - dx, hy - dy, 'y')
    c.px(hx, hy, 'f')


def arm(c, sx, sy, hx, hy):
    c.line(sx, sy, hx, hy, 'R')
    c.line(sx, sy + 1, hx, hy, 'R')


def pose(leg='stand', body=(0, 0), head=None, hand=None, ang=90, length=6, shoulder=(9, 12),
         glow=None, still=False, extra=None):
    c = C(16, 24)
    lg = legs(leg)
    c.blit(lg, 0, 24 - lg.h)
    bx, by = body
    top = 24 - lg.h - 7 + by
    c.blit(TORSO, bx, top)
    hx0, hy0 = head or (0, 0)
    c.blit(HEAD_STILL if still else HEAD, bx + hx0, top - 9 + hy0)
    if hand:
        sx, sy = shoulder[0] + bx, shoulder[1] - 10 + top
        arm(c, sx, sy, hand[0], hand[1])
        sword(c, hand[0], hand[1], ang, length, glow)
    if extra:
        extra(c)
    return c.outline()


def build():
    sh = Sheet('warrior', 16, 24, 'The warrior, facing right. Feet on the bottom row; 16 pixels to a world unit.',
               pivot=(8, 24))
    for n in ['idle_0', 'idle_1', 'run_0', 'run_1', 'run_2', 'run_3']:
        sh.add(n, B[n])
    F = {}

    def add(name, c):
        F[name] = sh.add(name, c)

    # Jump: rising with the sword held back, then falling with it raised.
    add('jump_0', pose('tuck', (0, -1), hand=(4, 14), ang=160))
    add('jump_1', pose('fall', (0, 0), hand=(4, 13), ang=200))
    # Double jump: knees tucked hard, a ring of air kicked off under the feet.
    def lifted(c, r):
        c = c.shift(0, -2)
        for x in range(8 - r, 9 + r):
            c.px(x, 23 - (abs(x - 8) == r), 'e' if abs(x - 8) < r - 1 else 'w')
        return c
    add('djump_0', lifted(pose('tuck', (0, -1), hand=(12, 12), ang=-30, length=4), 2))
    add('djump_1', lifted(pose('tuck', (0, -1), hand=(12, 15), ang=40, length=4), 4))
    add('djump_2', lifted(pose('tuck', (0, -1), hand=(5, 16), ang=150, length=5), 6))
    # Wall slide: back to the wall on the right, sword arm out, one spark of friction.
    def spark(c):
        c.px(15, 20, 'Y'); c.px(14, 22, 'o')
    add('wall_0', pose('wall', (0, 0), hand=(4, 12), ang=200, length=5, extra=spark))
    add('wall_1', pose('wall', (0, 1), hand=(4, 13), ang=200, length=5))
    # Dash: leaning far forward, sword trailing low.
    add('dash_0', pose('dash', (1, 1), head=(1, 1), hand=(3, 16), ang=170))
    add('dash_1', pose('dash', (1, 1), head=(1, 0), hand=(3, 15), ang=175))
    # Strike 1: a flat cut forward.
    add('atk1_0', pose('stride', (0, 0), hand=(5, 11), ang=220, length=6))
    add('atk1_1', pose('stride', (1, 0), hand=(12, 13), ang=0, length=3))
    add('atk1_2', pose('stride', (1, 0), hand=(12, 15), ang=40, length=4))
    # Strike 2: an upward cut.
    add('atk2_0', pose('stride', (0, 1), hand=(11, 18), ang=120, length=4))
    add('atk2_1', pose('stride', (0, 0), hand=(12, 11), ang=-40, length=4))
    add('atk2_2', pose('stride', (0, 0), hand=(10, 8), ang=-100, length=6))
    # Strike 3: the heavy overhead smash.
    add('atk3_0', pose('stand', (-1, 0), head=(0, 0), hand=(6, 8), ang=-120, length=6))
    add('atk3_1', pose('crouch', (0, 0), hand=(10, 7), ang=-60, length=6))
    add('atk3_2', pose('crouch', (1, 1), hand=(13, 14), ang=60, length=5))
    add('atk3_3', pose('crouch', (1, 1), hand=(13, 16), ang=80, length=4))
    # Air strike: a downward arc while airborne.
    add('jatk_0', pose('tuck', (0, -1), hand=(9, 7), ang=-70, length=6))
    add('jatk_1', pose('tuck', (0, -1), hand=(13, 12), ang=10, length=3))
    add('jatk_2', pose('fall', (0, 0), hand=(12, 16), ang=70, length=5))
    # Skill 1: sword raised, blade glowing.
    add('sk1_0', pose('stand', (0, 0), hand=(10, 9), ang=-90, length=6, still=True))
    add('sk1_1', pose('stand', (0, 0), hand=(10, 9), ang=-90, length=6, glow='Y', still=True))
    add('sk1_2', pose('crouch', (1, 1), hand=(13, 15), ang=45, length=4, glow='o'))
    # Skill 2: a charged thrust.
    add('sk2_0', pose('crouch', (-1, 1), hand=(5, 14), ang=0, length=4, glow='e'))
    add('sk2_1', pose('stride', (1, 0), hand=(12, 14), ang=0, length=3, glow='e'))
    add('sk2_2', pose('stride', (1, 0), hand=(12, 14), ang=0, length=3, glow='c'))
    # Skill 3: a whirl, the sword sweeping round.
    for i, (hand, ang) in enumerate([((12, 13), 0), ((10, 17), 90), ((4, 13), 180), ((8, 9), -90)]):
        add(f'sk3_{i}', pose('crouch' if i % 2 else 'stand', (0, i % 2), hand=hand, ang=ang,
                             length=4, glow='o'))
    # Death: hit and fold to the knees, then lying on the ground.
    add('die1_0', pose('stand', (-1, 0), head=(-1, 0), hand=(4, 15), ang=120, length=5, still=True))
    add('die1_1', pose('kneel', (0, 1), head=(0, 1), hand=(4, 18), ang=150, length=5, still=True))
    lying = pose('kneel', (0, 1), still=True).crop(0, 2, 16, 19)
    lying = lying.rot90().rot90().rot90()  # head to the left
    c = C(16, 24).blit(lying.crop(0, 0, 19, 16), -3, 10)
    c2 = c.copy()
    for x in range(2, 13):
        c2.px(x, 23, 'k' if c2.get(x, 23) != '.' else '.')
    add('die2_0', c)

    sh.clip('idle', 3, True, ['idle_0', 'idle_1'])
    sh.clip('run', 10, True, ['run_0', 'run_1', 'run_2', 'run_3'])
    sh.clip('jump', 6, False, ['jump_0', 'jump_0', 'jump_1'])
    sh.clip('djump', 12, False, ['djump_0', 'djump_1', 'djump_2', 'jump_1'])
    sh.clip('wall', 6, True, ['wall_0', 'wall_1'])
    sh.clip('dash', 12, True, ['dash_0', 'dash_1'])
    sh.clip('attack1', 14, False, ['atk1_0', 'atk1_1', 'atk1_2*2'])
    sh.clip('attack2', 14, False, ['atk2_0', 'atk2_1', 'atk2_2*2'])
    sh.clip('attack3', 12, False, ['atk3_0', 'atk3_1', 'atk3_2', 'atk3_3*2'])
    sh.clip('jattack', 12, False, ['jatk_0', 'jatk_1', 'jatk_2'])
    sh.clip('skill1', 8, False, ['sk1_0', 'sk1_1', 'sk1_0', 'sk1_1', 'sk1_2*3'])
    sh.clip('skill2', 10, False, ['sk2_0*2', 'sk2_1', 'sk2_2', 'sk2_1', 'sk2_2'])
    sh.clip('skill3', 14, True, [f'sk3_{i}' for i in range(4)])
    sh.clip('die1', 6, False, ['die1_0', 'die1_1*2', 'die2_0'])
    sh.clip('die2', 1, False, ['die2_0'])
    return sh.save()


if __name__ == '__main__':
    build()
