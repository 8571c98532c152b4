"""The pictures of the secret challenge, "Wilbur the Ghost".

Wilbur. A 32 x 32 friendly ghost, a plump pale-blue sheet with round dark eyes, rosy cheeks
and a wide smile, who hovers at the top of the board. Frames 0 and 1 are his hover (the tail
swinging one way and the other, the controller picks them by the bob); frames 2 to 6 are
his cast, drawn one after the other as his counter climbs: he raises his arms (2), calls the
lightning down with sparks between his hands (3, the strike), holds it (4), and lowers his
arms again with a cheeky grin (5, 6). The origin is his middle, the box his sheet.
Also writes the group's manifest.
"""
import math
import os
import sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas
from group import Group
from foes_early import lit_ellipse, line, finish

OUT = sys.argv[1]
group = Group(OUT, 'The secret challenge: Wilbur, the friendly ghost who calls the lightning.')
os.makedirs(OUT, exist_ok=True)

W = H = 32

# Per frame: the tail's swing, the arms' raise (0 down, 1 half, 2 high), sparks, the grin.
FRAMES = [
    dict(swing=0, arms=0, sparks=0, grin=False),
    dict(swing=1, arms=0, sparks=0, grin=False),
    dict(swing=0, arms=1, sparks=0, grin=False),
    dict(swing=1, arms=2, sparks=2, grin=False),
    dict(swing=0, arms=2, sparks=1, grin=False),
    dict(swing=1, arms=1, sparks=0, grin=True),
    dict(swing=0, arms=0, sparks=0, grin=True),
]


def wilbur(f):
    k = FRAMES[f]
    c = Canvas(W, H)
    cx, top, bottom = 16, 6, 27
    # The sheet: a round head over a body that widens toward a wavy hem.
    for y in range(top + 6, bottom):
        half = 8 + (1 if y > top + 12 else 0)
        wave = round(math.sin((y + k['swing'] * 3) / 2.2) * 0.8)
        for x in range(cx - half + wave, cx + half + 1 + wave):
            dx = x - cx - wave
            c.set(x, y, 'B3' if dx > half // 2 else 'B4')
    for i, x in enumerate(range(cx - 8, cx + 9, 4)):  # the scalloped hem
        drop = (i + k['swing']) % 2
        c.rect(x - 1, bottom, 3, 1 + drop, 'B3')
    lit_ellipse(c, cx, top + 7, 8, 7, ('B3', 'B4', 'N6'))
    # The face: big round eyes with a glint, rosy cheeks, a smile.
    for ex in (cx - 4, cx + 2):
        c.rect(ex, top + 5, 2, 3, 'B0')
        c.set(ex, top + 5, 'N6')
    c.set(cx - 6, top + 9, 'R3'); c.set(cx - 5, top + 9, 'R3')
    c.set(cx + 4, top + 9, 'R3'); c.set(cx + 5, top + 9, 'R3')
    if k['grin']:
        c.rect(cx - 3, top + 10, 6, 1, 'B0')
        c.rect(cx - 2, top + 11, 4, 1, 'R2')
        c.set(cx + 3, top + 9, 'B0')
    else:
        c.set(cx - 3, top + 10, 'B0'); c.set(cx + 2, top + 10, 'B0')
        c.rect(cx - 2, top + 11, 4, 1, 'B0')
    # The arms, like sleeves of the sheet.
    for side in (-1, 1):
        if k['arms'] == 0:
            line(c, cx + side * 8, top + 13, cx + side * 11, top + 17, 'B4', 2)
        elif k['arms'] == 1:
            line(c, cx + side * 8, top + 12, cx + side * 12, top + 9, 'B4', 2)
        else:
            line(c, cx + side * 7, top + 10, cx + side * 10, top + 1, 'B4', 2)
            c.set(cx + side * 10, top, 'B4')
    finish(c, 'B1')
    # The lightning called between the raised hands: bright sparks over the outline.
    if k['sparks'] == 2:
        for x, y in ((5, 2), (26, 2), (16, 0), (10, 1), (22, 1)):
            c.set(x, y, 'Y3')
        c.set(16, 1, 'Y2'); c.set(15, 2, 'Y3'); c.set(17, 2, 'Y3')
    elif k['sparks'] == 1:
        for x, y in ((6, 3), (25, 3), (16, 1)):
            c.set(x, y, 'Y3')
    return c


frames = [wilbur(f) for f in range(len(FRAMES))]
group.add('spr_friendly_ghost', frames, (16, 16),
          'Wilbur: hovering (0, 1), then his cast (2 to 6), the strike at 3', box=(7, 6, 26, 30))
group.write()
