import os, sys, zlib, struct
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from base import load
pal = {}
for line in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites', 'ember.palette')):
    if line[0] != '#' and line.strip():
        k, v = line.split()[:2]; pal[k] = tuple(int(v[i:i+2], 16) for i in (1, 3, 5))
def png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y*w*3:(y+1)*w*3]) for y in range(h))
    ch = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t+d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + ch(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + ch(b'IDAT', zlib.compress(raw, 6)) + ch(b'IEND', b''))
def sheet(files, out, scale=4, per=10, maxw=1400):
    items = []
    for f in files:
        fr = load(f)
        items += list(fr.values())
    fw = max(c.w for c in items); fh = max(c.h for c in items)
    per = max(1, min(per, maxw // ((fw + 2) * scale)))
    rows = (len(items) + per - 1) // per
    W, H = per * (fw + 2) * scale, rows * (fh + 2) * scale
    px = bytearray(W * H * 3)
    for y in range(H):
        for x in range(W):
            v = 96 if ((x // 8) + (y // 8)) % 2 else 124
            px[(y*W+x)*3:(y*W+x)*3+3] = bytes((v, v, v+10))
    for n, c in enumerate(items):
        ox, oy = (n % per) * (fw + 2) + 1, (n // per) * (fh + 2) + 1
        for j in range(c.h):
            for i in range(c.w):
                ch = c.g[j][i]
                if ch == '.': continue
                col = pal[ch]
                for a in range(scale):
                    for b in range(scale):
                        X, Y = (ox + i) * scale + b, (oy + j) * scale + a
                        px[(Y*W+X)*3:(Y*W+X)*3+3] = bytes(col)
    png(out, W, H, px)
if __name__ == '__main__':
    args = sys.argv[1:]
    scale = int(args.pop(0)) if args[0].isdigit() else 4
    out = args.pop(0)
    sheet(args, out, scale)
