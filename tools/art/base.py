from px import C
import re


def load(path):
    """Reads the frames of a sprite text file into canvases."""
    frames, cur, name = {}, None, None
    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('frame '):
            name, cur = line.split()[1], []
        elif cur is not None and line.strip() and not line.startswith(('clip', '#')):
            cur.append(line)
        elif cur is not None:
            frames[name] = C.of('\n'.join(cur))
            cur = None
    if cur:
        frames[name] = C.of('\n'.join(cur))
    return frames
