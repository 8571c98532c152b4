"""The snowfield's objects, white and ice-blue: the block of ice round a chest or the hero
(whole, cracked, cracked twice), the ice sheet of a frozen lake (its eight snowy edges, then
whole, cracked twice and broken) over its open water, the campfire, the snow-laden fir (and
the same fir shaken), the icy puff and the ice missile."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas
from group import Group
from foes_early import lit_ellipse, line, finish

OUT = sys.argv[1]


# ---- the ice block ----------------------------------------------------------------------

BW, BH = 32, 44


def ice_block(f):
    """Clear ice: its faces see-through, so what it holds shows inside; its rims, frost and
    glints solid."""
    c = Canvas(BW, BH)

    def clear(x0, y0, w, h, colour, a):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                c.set(x, y, colour, a)
    clear(3, 8, 26, 34, 'B3', 0.45)
    clear(3, 8, 4, 34, 'B4', 0.6)
    clear(25, 8, 4, 34, 'B2', 0.55)
    clear(3, 4, 26, 5, 'B4', 0.75)
    # solid rims round the faces
    c.rect(2, 4, 1, 38, 'B1')
    c.rect(29, 4, 1, 38, 'B1')
    c.rect(2, 3, 28, 1, 'B1')
    c.rect(2, 42, 28, 1, 'B1')
    c.rect(3, 8, 26, 1, 'N6')
    c.rect(5, 4, 20, 1, 'N6')
    c.rect(3, 40, 26, 2, 'B2')
    # glints
    for x, y in ((7, 12), (8, 13), (9, 14), (7, 20), (8, 21), (23, 30), (24, 31)):
        c.set(x, y, 'N6')
    # frost at the foot
    for x in range(3, 29, 3):
        c.set(x, 39, 'N6')
    # cracks: one, then two spreading from the middle
    cracks = [[], [((16, 10), (12, 20), (15, 27))],
              [((16, 10), (12, 20), (15, 27)), ((22, 14), (18, 24), (23, 34), (20, 40))]][f]
    for path in cracks:
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            line(c, x0, y0, x1, y1, 'N6')
            line(c, x0 + 1, y0, x1 + 1, y1, 'B1')
    return c


# ---- the ice sheet ----------------------------------------------------------------------

S = 32


def bank(c, side):
    """A snowy bank along one side of the cell, 4 pixels deep with a blue lip."""
    for i in range(S):
        wave = 3 + (1 if (i // 3) % 2 else 0)
        for d in range(wave + 1):
            colour = 'N6' if d < wave - 1 else 'N5' if d < wave else 'B4'
            x, y = {'right': (S - 1 - d, i), 'top': (i, d), 'left': (d, i), 'bottom': (i, S - 1 - d)}[side]
            c.set(x, y, colour)


def sheet_edge(k):
    c = Canvas(S, S)
    sides = {0: ['right'], 1: ['top', 'right'], 2: ['top'], 3: ['top', 'left'], 4: ['left'],
             5: ['left', 'bottom'], 6: ['bottom'], 7: ['bottom', 'right']}[k]
    for side in sides:
        bank(c, side)
    if len(sides) == 2:
        # round the outer corner off with a heap of snow
        cx = S - 1 if 'right' in sides else 0
        cy = 0 if 'top' in sides else S - 1
        for y in range(S):
            for x in range(S):
                if math.hypot(x - cx, y - cy) < 7:
                    c.set(x, y, 'N6')
    return c


def sheet_stage(stage):
    """Stage 0 whole ice, 1 and 2 cracked, 3 broken: floes round the cell's rim."""
    c = Canvas(S, S)
    if stage < 3:
        c.rect(0, 0, S, S, 'B3')
        for y in range(S):
            for x in range(S):
                if (x + 2 * y) % 23 == 0 or (x * 3 + y) % 29 == 0:
                    c.set(x, y, 'B4')
        for x, y in ((6, 6), (7, 6), (6, 7), (22, 20), (23, 20), (14, 26)):
            c.set(x, y, 'N6')
        cracks = [[], [((4, 8), (14, 15), (26, 12))],
                  [((4, 8), (14, 15), (26, 12)), ((14, 15), (12, 26)), ((14, 15), (24, 24), (30, 27))]][stage]
        for path in cracks:
            for (x0, y0), (x1, y1) in zip(path, path[1:]):
                line(c, x0, y0, x1, y1, 'B1')
                line(c, x0, y0 - 1, x1, y1 - 1, 'N6')
        return c
    for x0, y0, w, h in ((1, 1, 9, 6), (20, 2, 10, 5), (2, 22, 7, 8), (23, 24, 8, 7), (13, 28, 6, 3)):
        c.rect(x0, y0, w, h, 'B3')
        c.rect(x0, y0, w, 1, 'B4')
        c.rect(x0, y0 + h - 1, w, 1, 'B2')
    return c


def open_water():
    c = Canvas(S, S)
    c.rect(0, 0, S, S, 'B1')
    for y in range(S):
        for x in range(S):
            if (x + y * 5) % 17 == 0:
                c.set(x, y, 'B2')
            elif (x * 7 + y) % 41 == 0:
                c.set(x, y, 'B0')
    for x0, y0 in ((6, 10), (18, 20), (22, 6)):
        c.rect(x0, y0, 4, 1, 'B3')
    return c


# ---- the campfire -----------------------------------------------------------------------

def campfire(f):
    c = Canvas(32, 32)
    # a ring of snow-capped stones and crossed logs
    for k in range(8):
        a = k * math.pi / 4
        x, y = 16 + round(10 * math.cos(a)), 24 + round(4 * math.sin(a))
        lit_ellipse(c, x, y, 2, 2, ('N2', 'N3', 'N4'))
        c.set(x, y - 2, 'N6')
    line(c, 9, 26, 23, 21, 'W1', 2)
    line(c, 9, 21, 23, 26, 'W2', 2)
    # the flame, flickering in four shapes
    tongues = [((-3, 8), (0, 13), (3, 9)), ((-3, 10), (0, 12), (3, 8)), ((-3, 9), (1, 14), (3, 10)),
               ((-4, 7), (0, 12), (3, 11))][f]
    for dx, h in tongues:
        for i in range(h):
            w = max(1, 4 - i * 4 // h)
            colour = 'R2' if i < 3 else 'Y1' if i < h - 3 else 'Y2'
            c.rect(16 + dx - w // 2 + (1 if (i + f) % 5 == 0 else 0), 23 - i, w, 1, colour)
    c.rect(15, 19, 3, 3, 'Y3')
    for sx, sy in (((12, 8), (20, 6)), ((14, 5), (19, 9)), ((11, 6), (21, 8)), ((13, 9), (18, 4)))[f]:
        c.set(sx, sy, 'Y2')
    return finish(c, 'N0')


# ---- the trees --------------------------------------------------------------------------

def fir(f):
    c = Canvas(32, 48)
    c.rect(14, 36, 4, 8, 'W1')
    c.rect(14, 36, 1, 8, 'W2')
    for cx, top, half in ((16, 26, 13), (16, 17, 10), (16, 8, 7), (16, 2, 4)):
        for i in range(10):
            w = max(1, half * (i + 1) // 10)
            c.rect(cx - w, top + i, 2 * w + 1, 1, 'E1' if i % 3 else 'E0')
            c.rect(cx - w, top + i, max(1, w // 2), 1, 'E2')
        snow = 4 if f == 0 else 1
        for i in range(snow):
            w = max(1, half * (i + 3) // 10)
            c.rect(cx - w, top + 2 + i * 2, 2 * w + 1, 1, 'N6' if f == 0 else 'N5')
    if f == 0:
        c.rect(13, 0, 7, 2, 'N6')   # a cap of snow on the top
    else:
        for x0 in (5, 10, 20, 25):   # what the shake threw down lies round its foot
            c.rect(x0, 43, 3, 2, 'N6')
    return finish(c, 'E0')


# ---- the shots --------------------------------------------------------------------------

def puff():
    c = Canvas(16, 16)
    lit_ellipse(c, 8, 8, 6, 5, ('B3', 'B4', 'N6'))
    lit_ellipse(c, 10, 7, 3, 3, ('B4', 'N6', 'N6'))
    for x, y in ((2, 4), (3, 12), (13, 3)):
        c.set(x, y, 'N6')
    return finish(c, 'B2')


def missile(f):
    c = Canvas(16, 8)
    # an icicle pointing right, its tail frosted
    for x in range(2, 15):
        h = max(1, (15 - x) * 3 // 13 + 1)
        c.rect(x, 4 - h // 2 - (1 if h > 1 else 0), 1, h + (1 if h > 1 else 0), 'B3' if x < 11 else 'B4')
    c.rect(3, 3, 8, 1, 'N6')
    c.set(14, 4, 'N6')
    if f == 1:
        c.set(6, 2, 'N6')
        c.set(9, 5, 'N6')
    c.set(1, 3, 'B4')
    c.set(0, 5, 'N6')
    return finish(c, 'B0')


os.makedirs(OUT, exist_ok=True)
group = Group(OUT, 'The snowfield: its ice, fires and trees, and the shots of its creatures.')
group.add('spr_snowfield_block', [ice_block(f) for f in range(3)], (16, 32),
          'the block of ice round a frozen chest or the hero, clear enough to show what it holds: whole, '
          'cracked, cracked twice', box=(2, 4, 30, 42), glow=True)
group.add('spr_snowfield_sea', [sheet_edge(k) for k in range(8)] + [sheet_stage(s) for s in range(4)], (16, 16),
          'the ice sheet: frames 0 to 7 its snowy edges (right, top-right, top, top-left, left, bottom-left, '
          'bottom, bottom-right), 8 whole ice, 9 and 10 cracked, 11 broken floes')
group.add('spr_snowfield_sea_water', [open_water()], (16, 16), 'the open water under a broken ice sheet')
group.add('spr_snowfield_fire', [campfire(f) for f in range(4)], (16, 24),
          'the campfire: crossed logs in a ring of snowy stones, its flame in four frames', box=(4, 8, 28, 30))
group.add('spr_snowfield_tree', [fir(f) for f in range(2)], (16, 40),
          'the snow-laden fir (frame 0) and the same fir shaken, its snow at its foot (frame 1)',
          box=(4, 8, 28, 46))
group.add('spr_snowfield_breath', [puff()], (8, 8), 'an icy puff, blown to the right (turned by the game)')
group.add('spr_snowfield_projectile', [missile(f) for f in range(2)], (8, 4),
          'the ice missile, an icicle pointing right (turned by the game), glinting in two frames')
group.write()
