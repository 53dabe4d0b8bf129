"""Small pixel canvas for writing Emberblade sprite text."""
import math, os, random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites')
PAL = set('kdgslwnbcerRoyYumtfFGvVp')


class C:
    def __init__(s, w, h, fill='.'):
        s.w, s.h = w, h
        s.g = [[fill] * w for _ in range(h)]

    @staticmethod
    def of(text):
        rows = [r for r in text.strip('\n').split('\n')]
        rows = [r.strip() for r in rows]
        w = max(len(r) for r in rows)
        c = C(w, len(rows))
        for y, r in enumerate(rows):
            for x, ch in enumerate(r):
                c.g[y][x] = ch
        return c

    def copy(s):
        c = C(s.w, s.h)
        c.g = [r[:] for r in s.g]
        return c

    def get(s, x, y):
        return s.g[y][x] if 0 <= x < s.w and 0 <= y < s.h else '.'

    def px(s, x, y, ch):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < s.w and 0 <= y < s.h:
            s.g[y][x] = ch

    def rect(s, x, y, w, h, ch):
        for j in range(y, y + h):
            for i in range(x, x + w):
                s.px(i, j, ch)

    def line(s, x0, y0, x1, y1, ch, th=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / max(n, 1)
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if th == 1:
                s.px(x, y, ch)
            else:
                s.disc(x, y, th / 2, ch)

    def disc(s, cx, cy, r, ch):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.01:
                    s.px(x, y, ch)

    def ellipse(s, cx, cy, rx, ry, ch):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if ((x - cx) / max(rx, .01)) ** 2 + ((y - cy) / max(ry, .01)) ** 2 <= 1.0:
                    s.px(x, y, ch)

    def ring(s, cx, cy, r0, r1, ch, a0=0, a1=360):
        for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
            for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
                d = math.hypot(x - cx, y - cy)
                if r0 <= d <= r1:
                    a = math.degrees(math.atan2(y - cy, x - cx)) % 360
                    if _inarc(a, a0, a1):
                        s.px(x, y, ch)

    def blit(s, o, x, y, flip=False, keep=False):
        for j in range(o.h):
            for i in range(o.w):
                ch = o.g[j][o.w - 1 - i if flip else i]
                if ch != '.' and not (keep and s.get(x + i, y + j) != '.'):
                    s.px(x + i, y + j, ch)
        return s

    def flip(s):
        c = C(s.w, s.h)
        c.g = [r[::-1] for r in s.g]
        return c

    def vflip(s):
        c = C(s.w, s.h)
        c.g = [r[:] for r in s.g[::-1]]
        return c

    def rot90(s):  # clockwise
        c = C(s.h, s.w)
        for y in range(s.h):
            for x in range(s.w):
                c.g[x][s.h - 1 - y] = s.g[y][x]
        return c

    def shift(s, dx, dy):
        c = C(s.w, s.h)
        return c.blit(s, dx, dy)

    def crop(s, x, y, w, h):
        c = C(w, h)
        for j in range(h):
            for i in range(w):
                c.g[j][i] = s.get(x + i, y + j)
        return c

    def clear(s, x, y, w, h):
        s.rect(x, y, w, h, '.')
        return s

    def recolor(s, m):
        c = s.copy()
        for row in c.g:
            for i, ch in enumerate(row):
                row[i] = m.get(ch, ch)
        return c

    def outline(s, ch='k', diag=False):
        """Rings every drawn shape with a one-pixel outline."""
        c = s.copy()
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diag:
            nb += [(1, 1), (-1, -1), (1, -1), (-1, 1)]
        for y in range(s.h):
            for x in range(s.w):
                if s.g[y][x] == '.' and any(s.get(x + dx, y + dy) not in '.' + ch for dx, dy in nb):
                    c.g[y][x] = ch
        return c

    def shade(s, base, dark, light=None):
        """Darkens the bottom-right edge and lights the top-left edge of areas of `base`."""
        c = s.copy()
        for y in range(s.h):
            for x in range(s.w):
                if s.g[y][x] != base:
                    continue
                if s.get(x + 1, y) != base or s.get(x, y + 1) != base:
                    c.g[y][x] = dark
                elif light and (s.get(x - 1, y) != base or s.get(x, y - 1) != base):
                    c.g[y][x] = light
        return c

    def rows(s):
        return [''.join(r) for r in s.g]


def _inarc(a, a0, a1):
    if a1 - a0 >= 360:
        return True
    a0 %= 360
    a1 %= 360
    if a0 <= a1:
        return a0 <= a <= a1
    return a >= a0 or a <= a1


class Sheet:
    def __init__(s, name, w, h, comment, pivot=None, border=None):
        s.name, s.w, s.h, s.comment = name, w, h, comment
        s.pivot, s.border = pivot, border
        s.frames, s.clips = [], []

    def add(s, name, c):
        assert c.w == s.w and c.h == s.h, (s.name, name, c.w, c.h)
        for row in c.g:
            for ch in row:
                assert ch == '.' or ch in PAL, (s.name, name, ch)
        assert name not in [f[0] for f in s.frames], name
        s.frames.append((name, c))
        return name

    def clip(s, name, fps, loop, frames):
        s.clips.append((name, fps, loop, frames))

    def text(s):
        out = [f'# {line}' for line in s.comment.split('\n')]
        out += ['palette ember', f'size {s.w} {s.h}']
        if s.pivot:
            out.append(f'pivot {s.pivot[0]} {s.pivot[1]}')
        out.append('ppu 16')
        if s.border:
            out.append('border ' + ' '.join(map(str, s.border)))
        out.append('')
        for name, c in s.frames:
            out.append(f'frame {name}')
            out += c.rows()
            out.append('')
        for name, fps, loop, frames in s.clips:
            out.append(f"clip {name} {fps:g} {'loop' if loop else 'once'} {' '.join(frames)}")
        return '\n'.join(out) + '\n'

    def save(s):
        with open(os.path.join(OUT, s.name + '.txt'), 'w') as f:
            f.write(s.text())
        return s


def warm(seed):
    return random.Random(seed)


def inside(pts, x, y):
    """Whether (x, y) lies inside the polygon through pts (even-odd rule)."""
    n, ins = len(pts), False
    for i in range(n):
        x1, y1 = pts[i]; x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            ins = not ins
    return ins
