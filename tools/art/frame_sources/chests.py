"""The treasure chests: the wooden chest, the sea's floating chest, the dark chest, the dark
chest in its chains, the planks and links they shed, and the light of a spill.

A chest stands on the middle of a cell, seen from above and in front as the board is: the
lid's top, the lid's front and the box's front read as three shades of one wood, light
from the top left. Frame 0 is shut; the opening frames lift the lid, show the gold inside
and end with the lid thrown back. The dark chest is the same chest in purple-black wood
with gold bands and a violet glow at the keyhole; its frame 0 is the chained look without
the chains, frame 1 the freed chest at rest. The locked picture's frames are the chains
left: both, one, the last one cracked. The sea chest bobs between frames 0 and 1 with the
water round its foot, then opens as the chest does.
Also writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

C = 32  # a chest's frame: one board cell
LIGHT = {'out': 'W0', 'dark': 'W1', 'base': 'W2', 'light': 'W3', 'shine': 'W4',
         'band': 'Y1', 'band_light': 'Y2', 'band_dark': 'Y0', 'glint': 'Y3', 'hole': 'W0', 'glow': 'Y3'}
DARK = {'out': 'P0', 'dark': 'P0', 'base': 'P1', 'light': 'P2', 'shine': 'P3',
        'band': 'Y1', 'band_light': 'Y2', 'band_dark': 'Y0', 'glint': 'Y3', 'hole': 'N0', 'glow': 'P3'}

LEFT, RIGHT = 6, 25          # the box's sides
BANDS = (9, 10, 21, 22)      # the gold bands' columns
FRONT_TOP, FRONT_BOTTOM = 16, 25


def shadow(c, y=26):
    for yy, (x0, x1) in zip(range(y, y + 3), ((6, 25), (4, 27), (6, 25))):
        for x in range(x0, x1 + 1):
            if c.get(x, yy) is None:
                c.set(x, yy, SHADOW)


def box_front(c, w, top=FRONT_TOP, bottom=FRONT_BOTTOM):
    for y in range(top, bottom + 1):
        for x in range(LEFT, RIGHT + 1):
            shade = w['base']
            if y == bottom:
                shade = w['dark']
            elif y == (top + bottom) // 2 + 1:
                shade = w['dark']  # the seam between the planks
            elif x == LEFT:
                shade = w['light']
            elif x == RIGHT:
                shade = w['dark']
            c.set(x, y, shade)
        for x in BANDS:
            c.set(x, y, w['band_light'] if x in (9, 21) else w['band'])
    for x in (LEFT + 2, RIGHT - 2):  # nails on the bands' feet
        c.set(x + (1 if x < 16 else -1), bottom - 1, w['band_dark'])


def lid_shut(c, w, lift=0):
    top = 7 - lift
    # The lid's top, rounded at its corners.
    for y in range(top, top + 5):
        inset = 1 if y == top else 0
        for x in range(LEFT + inset, RIGHT + 1 - inset):
            shade = w['light']
            if y == top or x <= LEFT + 2:
                shade = w['shine']
            if x == RIGHT:
                shade = w['base']
            c.set(x, y, shade)
        for x in BANDS:
            c.set(x, y, w['glint'] if y == top else w['band_light'])
    # The lid's front.
    for y in range(top + 5, top + 9):
        for x in range(LEFT, RIGHT + 1):
            c.set(x, y, w['dark'] if y == top + 8 else w['base'])
        for x in BANDS:
            c.set(x, y, w['band'])


def lock(c, w, y=13):
    for yy in range(y, y + 5):
        for x in range(14, 18):
            c.set(x, yy, w['band_light'] if x == 14 or yy == y else w['band'])
    c.set(15, y + 2, w['hole'])
    c.set(16, y + 2, w['hole'])
    c.set(15, y + 3, w['hole'])
    if w is DARK:
        c.set(16, y + 3, w['glow'])


def inside(c, w, top, bottom, shine):
    """The open box seen from above: its dark inside and the gold heaped in it."""
    for y in range(top, bottom + 1):
        for x in range(LEFT, RIGHT + 1):
            rim = x in (LEFT, RIGHT) or y == top
            c.set(x, y, w['base'] if rim else w['out'])
    heap = [(9, 2), (12, 1), (15, 2), (18, 1), (21, 2), (11, 3), (14, 3), (17, 3), (20, 3), (13, 4), (16, 4), (19, 4)]
    for x, dy in heap:
        y = bottom - 4 + dy
        if top < y <= bottom:
            c.set(x, y, 'Y2')
            c.set(x + 1, y, 'Y1')
            if shine:
                c.set(x, y - 1, 'Y3')
    if shine:
        c.set(12, bottom - 3, 'N6')
        c.set(18, bottom - 2, 'N6')


def lid_back(c, w, top, height):
    """The lid thrown back: its underside above the box."""
    for y in range(top, top + height):
        for x in range(LEFT + 1, RIGHT):
            c.set(x, y, w['dark'] if y < top + height - 1 else w['base'])
        for x in BANDS:
            c.set(x, y, w['band_dark'])


def chest_frame(w, step, sea=False, bob=0):
    c = Canvas(C, C)
    if step == 0:
        lid_shut(c, w)
        box_front(c, w)
        lock(c, w)
    elif step == 1:  # the lid lifts: a line of light under it
        box_front(c, w)
        for x in range(LEFT + 1, RIGHT):
            c.set(x, 15, w['glow'])
        lid_shut(c, w, lift=1)
        lock(c, w, y=12)
    elif step == 2:  # tilted back: the front of the lid is gone from sight
        lid_back(c, w, 6, 3)
        inside(c, w, 9, 15, shine=False)
        for x in range(LEFT + 2, RIGHT - 1, 3):
            c.set(x, 8, w['glow'])
        box_front(c, w)
    else:  # open, the gold shining (3 and 4), then at rest (5)
        lid_back(c, w, 4, 5)
        inside(c, w, 9, 15, shine=step in (3, 4))
        box_front(c, w)
        if step == 4:
            for x, y in ((10, 7), (16, 6), (22, 7), (13, 5), (19, 5)):
                c.set(x, y, 'Y3')
    c.outline(w['out'])
    if sea:
        water(c, bob)
    else:
        shadow(c)
    if bob:
        moved = Canvas(C, C)
        moved.blit(c, 0, bob)
        c = moved
    return c


def water(c, bob):
    """The sea round the chest's foot: the lowest rows under the water, a ring of foam."""
    line = 24 - bob
    for (x, y) in list(c.px):
        if y > line:
            c.set(x, y, None)
    for x in range(3, 29):
        c.set(x, line + 1, 'B4' if (x + bob) % 5 else 'N6')
        if x % 3 == 0:
            c.set(x, line + 2, 'B3')
    for x in (2, 29):
        c.set(x, line + 2, 'B3')


def chain(c, points):
    """Bold links along a line of points, alternating face-on and edge-on."""
    for i, (x, y) in enumerate(points):
        if i % 2 == 0:
            for dx, dy in ((0, 0), (1, 0), (2, 0), (0, 1), (2, 1), (0, 2), (1, 2), (2, 2)):
                c.set(x + dx, y + dy, 'N5' if dy == 0 and dx < 2 else 'N4' if dx == 0 else 'N3')
            c.set(x + 1, y + 1, 'N1')
        else:
            c.set(x + 1, y + 1, 'N4')
            c.set(x + 2, y + 1, 'N3')


def padlock(c, x, y, tilt=0):
    for dy in range(0, 2):
        c.set(x + 1 + tilt, y + dy, 'N4')
        c.set(x + 4 + tilt, y + dy, 'N3')
    c.set(x + 2 + tilt, y - 1, 'N4')
    c.set(x + 3 + tilt, y - 1, 'N4')
    for yy in range(y + 2, y + 6):
        for xx in range(x, x + 6):
            c.set(xx, yy, 'Y2' if xx == x or yy == y + 2 else 'Y1')
    c.set(x + 2, y + 4, 'N0')
    c.set(x + 3, y + 4, 'N0')


def locked_frame(left):
    """The dark chest bound in `left` chains (2 whole, 1 whole, then the last one cracked)."""
    c = Canvas(C, C)
    lid_shut(c, DARK)
    box_front(c, DARK)
    lock(c, DARK)
    down = [(5 + 2 * i, 7 + int(i * 1.8)) for i in range(10)]
    up = [(25 - 2 * i, 7 + int(i * 1.8)) for i in range(10)]
    if left >= 2:
        chain(c, down)
    else:
        chain(c, down[:2])
        chain(c, down[-2:])
    if left == 0:
        chain(c, up[:4])
        chain(c, up[6:])
    else:
        chain(c, up)
    padlock(c, 13, 14, tilt=1 if left == 0 else 0)
    c.outline('P0')
    # The chains and the lock carry the darkest neutral as their own outline.
    for (x, y), v in list(c.px.items()):
        if v[0] == PAL['P0'] and any((c.get(x + dx, y + dy) or ('', 0))[0] in (PAL['N3'], PAL['N4'], PAL['N5'])
                                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            c.set(x, y, 'N1')
    shadow(c)
    return c


def plank():
    c = Canvas(16, 16)
    rows = ['....oooooooo....',
            '..ooLLLLYLLLoo..',
            '.oLLbbbbYbbbbdo.',
            '.obbbbbbGbbbbdo.',
            '..oddddddGdddo..',
            '....ooooooooo...']
    c.ascii(rows, {'o': 'W0', 'L': 'W3', 'b': 'W2', 'd': 'W1', 'Y': 'Y2', 'G': 'Y1'}, 0, 5)
    return c


def link():
    c = Canvas(16, 16)
    rows = ['.....ooo....',
            '....oLLLo...',
            '...oLo.oNo..',
            '...oNo.oNoo.',
            '...oNo.oNLLo',
            '....oNNNoNo.',
            '.....ooooo..']
    c.ascii(rows, {'o': 'N1', 'L': 'N5', 'N': 'N3'}, 2, 4)
    return c


def sparkle_frames():
    """A burst of light from the open chest: rays that grow, a ring of glints, a fade."""
    frames = []
    for f in range(6):
        c = Canvas(C, C)
        cx, cy = 16, 12
        reach = [3, 6, 9, 11, 12, 12][f]
        fade = [1.0, 1.0, 0.9, 0.7, 0.45, 0.25][f]
        for r in range(1, reach + 1):
            a = fade * (1.0 - 0.6 * r / 12)
            for dx, dy in ((r, 0), (-r, 0), (0, -r), (0, r)):
                c.set(cx + dx, cy + dy, 'Y3' if r > 2 else 'N6', a)
            if r <= reach // 2:
                for dx, dy in ((r, r), (-r, r), (r, -r), (-r, -r)):
                    c.set(cx + dx, cy + dy, 'Y2', a * 0.8)
        c.set(cx, cy, 'N6', fade)
        if f >= 2:
            ring = f * 2 + 3
            for i, (dx, dy) in enumerate(((1, 0), (0.7, -0.7), (0, -1), (-0.7, -0.7), (-1, 0), (-0.7, 0.7),
                                          (0, 1), (0.7, 0.7))):
                if (i + f) % 2:
                    continue
                x, y = cx + int(round(dx * ring)), cy + int(round(dy * ring))
                c.set(x, y, 'N6', fade)
                for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c.set(x + ox, y + oy, 'Y3', fade * 0.6)
        frames.append(c)
    return frames


def box_of(frames):
    xs = [x for f in frames for (x, _), v in f.px.items() if v[1] >= 1.0 and v[0] != '#000000']
    ys = [y for f in frames for (_, y), v in f.px.items() if v[1] >= 1.0 and v[0] != '#000000']
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


group = Group(OUT, 'The treasure chests, their debris and the light of a spill.', box=box_of)

group.add('spr_chest', [chest_frame(LIGHT, s) for s in range(6)], (16, 16),
    'the wooden chest: shut, the lid lifting, tilted back, open with the gold shining, glinting, at rest')
group.add('spr_sea_chest', [chest_frame(LIGHT, 0, sea=True), chest_frame(LIGHT, 0, sea=True, bob=1)] +
    [chest_frame(LIGHT, s, sea=True) for s in (2, 3, 4, 5)], (16, 16),
    'the sea chest: frames 0 and 1 bob on the water, then it opens as the chest does')
group.add('spr_chest_dark', [chest_frame(DARK, 0), chest_frame(DARK, 0)] + [chest_frame(DARK, s) for s in (1, 2, 3, 4)],
    (16, 16),
    'the dark chest: shut (frames 0 and 1, the freed chest rests on 1), then the lid lifting, tilted back, open')
group.add('spr_chest_dark_locked', [locked_frame(n) for n in (2, 1, 0)], (16, 16),
    'the dark chest in chains: both chains, one broken, the last one cracked')
group.add('spr_chest_part', [plank()], (8, 8), 'a plank of the wooden chest with its gold band')
group.add('spr_chain_part', [link()], (8, 8), 'a broken link of chain')
group.add('spr_chest_sparkle', sparkle_frames(), (16, 16),
    'the light of a spill: rays growing from the open chest, a ring of glints, fading', glow=True)

group.write()

if len(sys.argv) > 2:
    rows = group.drawn
    sheet = Canvas(6 * 34 + 2, len(rows) * 34 + 2)
    for i, (name, frames) in enumerate(rows):
        for j, fr in enumerate(frames):
            sheet.blit(fr, 2 + j * 34, 2 + i * 34)
    preview(sys.argv[2], sheet, zoom=4, bg='#3a8f33')
