# Small pictures made from other content: the star grades as sheets of their own, and a thumbnail
# of each level drawn from its Tiled map (ground, platforms, keys, door and finish).
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, '..', '..', 'content')
SPRITES = os.path.join(CONTENT, 'sprites')


def write(name, comment, size, pivot, frames):
    lines = [f'# {comment}', 'palette ember', f'size {size[0]} {size[1]}',
             f'pivot {pivot[0]} {pivot[1]}', 'ppu 16', '']
    for fname, rows in frames:
        lines.append(f'frame {fname}')
        lines += rows
        lines.append('')
    with open(os.path.join(SPRITES, name + '.txt'), 'w') as f:
        f.write('\n'.join(lines))


def frames_of(sheet):
    out, cur, rows = [], None, []
    for line in open(os.path.join(SPRITES, sheet + '.txt')):
        line = line.rstrip('\n')
        if line.startswith('frame '):
            cur, rows = line.split()[1], []
        elif cur and line == '':
            out.append((cur, rows))
            cur = None
        elif cur:
            rows.append(line)
    if cur:
        out.append((cur, rows))
    return out


def stars():
    for n, (_, rows) in enumerate(frames_of('stars')):
        write(f'star_{n}', f'{n} of 3 stars, for the level map.', (48, 16), (24, 8),
              [(f'star_{n}', rows)])
    write('star_big', 'The star that lights on the finish screen.', (16, 16), (8, 8),
          frames_of('star')[:1])


def thumbnail(index):
    m = json.load(open(os.path.join(CONTENT, 'levels', f'level{index:02d}.tmj')))
    w, h = m['width'], m['height']
    tw, th = 48, 24
    grid = [['n'] * tw for _ in range(th)]
    for layer in m['layers']:
        if layer['type'] != 'tilelayer' or not layer.get('visible', True):
            continue
        solid = 'v' if layer['name'] == 'Ground' else 't'
        for i, gid in enumerate(layer['data']):
            if gid:
                x, y = (i % w) * tw // w, (i // w) * th // h
                grid[y][x] = solid if grid[y][x] == 'n' else grid[y][x]
    marks = {'Key': 'y', 'FinishDoor': 'o', 'FinishTrigger': 'Y', 'MeleeEnemy': 'R'}
    for layer in m['layers']:
        if layer['type'] != 'objectgroup' or layer['name'] == 'route':
            continue
        for o in layer['objects']:
            c = marks.get(o['type'])
            if c:
                x = min(tw - 1, max(0, int(o['x'] * tw / (w * m['tilewidth']))))
                y = min(th - 1, max(0, int(o['y'] * th / (h * m['tileheight']))))
                grid[y][x] = c
    rows = ['k' * (tw + 2)] + ['k' + ''.join(r) + 'k' for r in grid] + ['k' * (tw + 2)]
    write(f'map_{index:02d}', f'Thumbnail of level {index}, drawn from its map.', (tw + 2, th + 2),
          ((tw + 2) // 2, (th + 2) // 2), [(f'map_{index:02d}', rows)])


def sparkle():
    write('sparkle', 'A four-point sparkle on a star as it lights.', (8, 8), (4, 4), [('sparkle', [
        '...kk...',
        '...yk...',
        '..kYyk..',
        'kyYwYyyk',
        'kkyYwYkk',
        '..kyYk..',
        '...ky...',
        '...kk...'])])


if __name__ == '__main__':
    stars()
    sparkle()
    for i in range(1, 25):
        thumbnail(i)
