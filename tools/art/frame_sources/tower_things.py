"""The tower's floor features, mirrors and tesla pieces, all of the tower's cold grey-violet
stone so that they read as one place: the pressure button a round slab in a square socket,
the crack a dark chasm through the floor with broken edges joined toward its neighbours, the
spike trap a grate whose steel spikes rise, the crawling bolt a crackling violet-white spark
with a tail, the wall candles a stone sconce with three flames, the mirror a tall oval glass
in a violet stone frame that glows when lit, the tesla coil a copper-wound stone post with a
brass crown, the tesla ball a dark glass orb on a stand that glows white-blue when lit, the
spark a bright forked star, and the carpet the woven runner that leads out of a coil's tile.

Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from shapes import lit_box, shaded_ellipse as ellipse

OUT = sys.argv[1]
group = Group(OUT, 'The tower: its buttons, cracks, spikes, crawling bolts, candles, mirrors and tesla coils.')

STONE = ('N1', 'N2', 'N3', 'N4')        # outline, shadow, base, light: the cold grey stone
VIOLET = ('P0', 'P1', 'P2', 'P3')       # its violet veins and trims
BRASS = ('Y0', 'Y1', 'Y2', 'Y3')


def box(c, x, y, w, h, ramp=STONE):
    lit_box(c, x, y, w, h, ramp)


def line(c, x0, y0, x1, y1, colour, width=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        c.rect(x - width // 2, y - width // 2, width, width, colour)


def finish(c, outline):
    c.outline(outline, diagonal=False)
    return c


# ---- the button -------------------------------------------------------------------------

def button(down):
    c = Canvas(32, 32)
    box(c, 6, 6, 20, 20, ('N0', 'N1', 'N2', 'N3'))             # the socket sunk in the floor
    c.rect(7, 7, 18, 18, 'N1')
    lift = 0 if down else 2
    ellipse(c, 16, 16 - lift + 1, 8, 7, ('N1', 'N2', 'N2'))    # the slab's side
    ellipse(c, 16, 16 - lift, 8, 7, ('P1', 'P2', 'P3') if not down else ('P0', 'P1', 'P2'))
    # a rune on the slab: a small diamond
    for dx, dy in ((0, -3), (-3, 0), (3, 0), (0, 3)):
        c.set(16 + dx, 16 - lift + dy, 'N5' if not down else 'P3')
    c.set(16, 16 - lift, 'N6' if not down else 'P3')
    return c


# ---- the crack --------------------------------------------------------------------------

# Frame f joins the crack toward these sides (right, up, left, down).
CRACK_SIDES = [
    (0, 0, 1, 0), (0, 0, 0, 1), (0, 1, 0, 0), (0, 1, 0, 1), (1, 0, 1, 0), (1, 1, 0, 0), (0, 1, 1, 0),
    (0, 0, 1, 1), (1, 0, 0, 1), (1, 1, 0, 1), (0, 1, 1, 1), (1, 0, 1, 1), (1, 1, 1, 0),
]


def crack(f):
    """A chasm through the floor: a dark hole in the middle, its arms to the joined sides, with
    broken lighter edges; the stone around is left to the tile under it."""
    c = Canvas(32, 32)
    r = Rand(41 + f)
    right, up, left, down = CRACK_SIDES[f]
    hole = set()
    # the middle: a rough blob
    for y in range(9, 23):
        for x in range(9, 23):
            dx, dy = x + 0.5 - 16, y + 0.5 - 16
            if dx * dx + dy * dy <= 40 + r.int(0, 14):
                hole.add((x, y))
    # the arms reach the edge, a jagged band 10 to 12 pixels wide
    def arm(horizontal, sign):
        for t in range(0, 17):
            w = 5 + (r.int(0, 2) if t % 3 else 0)
            for k in range(-w, w):
                if horizontal:
                    x = 16 + sign * t - (1 if sign < 0 else 0)
                    hole.add((x, 16 + k))
                else:
                    y = 16 + sign * t - (1 if sign < 0 else 0)
                    hole.add((16 + k, y))
    if right:
        arm(True, 1)
    if left:
        arm(True, -1)
    if up:
        arm(False, -1)
    if down:
        arm(False, 1)
    for (x, y) in hole:
        c.set(x, y, 'N0')
    # the deep inside: violet shadow far down, and a few faint stars of the sky below
    for (x, y) in hole:
        inner = all((x + dx, y + dy) in hole for dx in (-2, 0, 2) for dy in (-2, 0, 2))
        if inner:
            c.set(x, y, 'P0')
    for _ in range(3):
        x, y = r.int(10, 21), r.int(10, 21)
        if (x, y) in hole and c.get(x, y) and (x - 1, y) in hole and (x + 1, y) in hole:
            c.set(x, y, 'P1')
    # the broken rim: light stone on the upper-left edges, shadow on the lower-right ones
    rim = []
    for y in range(32):
        for x in range(32):
            if (x, y) in hole:
                continue
            if (x + 1, y) in hole or (x, y + 1) in hole:
                rim.append((x, y, 'N4'))
            elif (x - 1, y) in hole or (x, y - 1) in hole:
                rim.append((x, y, 'N2'))
    for x, y, colour in rim:
        c.set(x, y, colour)
    # a few loose pebbles on the rim
    for _ in range(4):
        x, y = r.int(3, 28), r.int(3, 28)
        if (x, y) not in hole and c.get(x, y) is None:
            c.set(x, y, 'N3')
    return c


# ---- the spikes -------------------------------------------------------------------------

def spikes(f):
    c = Canvas(32, 32)
    box(c, 4, 4, 24, 24, ('N0', 'N1', 'N2', 'N3'))
    for gy in range(3):
        for gx in range(3):
            hx, hy = 8 + gx * 8, 9 + gy * 8
            c.rect(hx - 1, hy - 1, 3, 3, 'N0')                  # the holes
            if f == 0:
                c.set(hx, hy - 1, 'N4')                          # a tip just showing
            else:
                tall = 3 if f == 1 else 6
                for k in range(tall):
                    w = 1 if k < tall - 2 else 2
                    c.rect(hx - w // 2 if w == 1 else hx - 1, hy - k, w if w == 1 else 3, 1,
                           'N6' if k == tall - 1 else 'N5' if k > 0 else 'N4')
                c.set(hx + 1, hy - 1, 'N3')
    return c


# ---- the crawling bolt ------------------------------------------------------------------

def bolt(f):
    """A crawling bolt heading right: a bright head and a forked tail crackling behind it."""
    c = Canvas(32, 32)
    r = Rand(7 + f)
    y = 16
    pts = [(26, 16)]
    x = 26
    while x > 6:
        x -= r.int(3, 5)
        y = max(11, min(21, y + r.int(-3, 3)))
        pts.append((x, y))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        line(c, x0, y0, x1, y1, 'P2', 3)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        line(c, x0, y0, x1, y1, 'P3', 1)
    fx, fy = pts[2]
    line(c, fx, fy, fx - 4, fy + (4 if f % 2 else -4), 'P3')   # a fork
    ellipse(c, 25, 16, 4, 4, ('P3', 'N6', 'N6'))
    c.set(24, 15, 'B4')
    return finish(c, 'P1')


# ---- the candles ------------------------------------------------------------------------

def flame(c, x, y, f, k):
    h = [3, 4, 3, 2][(f + k) % 4]
    c.rect(x, y - h, 1, h, 'Y2')
    c.set(x, y - h - 1, 'Y3')
    c.set(x, y - 1, 'N6')


def candles_top(f):
    """Three candles on a stone ledge along the floor's top edge."""
    c = Canvas(32, 32)
    box(c, 3, 22, 26, 5)
    c.rect(4, 27, 24, 1, 'N1')
    for k, (x, h) in enumerate(((9, 7), (16, 9), (23, 6))):
        box(c, x - 1, 22 - h, 3, h, ('N3', 'N4', 'N5', 'N6'))
        c.set(x, 22 - h - 1, 'N0')                               # the wick
        flame(c, x, 22 - h - 1, f, k)
    return c


def candles_side(f):
    """A sconce on a side wall: a bracket and two candles, the flames flickering."""
    c = Canvas(16, 32)
    box(c, 0, 14, 5, 10)
    box(c, 3, 20, 11, 3)
    for k, (x, h) in enumerate(((6, 6), (11, 8))):
        box(c, x - 1, 20 - h, 3, h, ('N3', 'N4', 'N5', 'N6'))
        c.set(x, 20 - h - 1, 'N0')
        flame(c, x, 20 - h - 1, f, k)
    return c


# ---- the mirror -------------------------------------------------------------------------

def mirror(lit):
    c = Canvas(32, 48)
    box(c, 8, 38, 16, 6)                                          # the foot
    ellipse(c, 16, 22, 10, 17, VIOLET[1:])                        # the frame
    ellipse(c, 16, 22, 7, 14, ('B0', 'B1', 'B2') if not lit else ('T2', 'T3', 'B4'))
    # the glass's streak of light
    line(c, 12, 14, 14, 11, 'B3' if not lit else 'N6')
    line(c, 12, 18, 16, 13, 'B2' if not lit else 'T3')
    c.set(16, 5, 'P3')
    c.set(16, 39, 'P0')
    return finish(c, 'P0')


def mirror_vanish():
    """The shimmer a vanishing mirror self leaves: a pale figure outline of light."""
    c = Canvas(32, 48)
    ellipse(c, 16, 26, 5, 5, ('T2', 'T3', 'N6'))
    ellipse(c, 16, 38, 7, 8, ('T1', 'T2', 'T3'))
    for k in range(4):
        c.set(8 + k * 5, 16 + (k % 2) * 6, 'N6')
    return c


# ---- the tesla coil, ball, spark and carpet ---------------------------------------------

def coil():
    c = Canvas(32, 48)
    box(c, 7, 38, 18, 6)
    box(c, 11, 14, 10, 25)
    for y in range(17, 37, 3):                                   # the copper winding
        c.rect(10, y, 12, 2, 'W2')
        c.rect(10, y, 12, 1, 'W3')
        c.set(21, y + 1, 'W1')
    ellipse(c, 16, 11, 7, 4, BRASS[1:])                          # the crown
    ellipse(c, 16, 9, 4, 2, ('Y2', 'Y3', 'N6'))
    return finish(c, 'N0')


def ball(lit):
    c = Canvas(32, 48)
    box(c, 9, 38, 14, 6)
    c.rect(14, 28, 4, 11, 'N3')
    c.rect(14, 28, 1, 11, 'N4')
    c.rect(17, 28, 1, 11, 'N2')
    if lit:
        ellipse(c, 16, 18, 9, 9, ('B2', 'B3', 'B4'))
        ellipse(c, 15, 17, 4, 4, ('B4', 'N6', 'N6'))
    else:
        ellipse(c, 16, 18, 9, 9, ('B0', 'B1', 'P1'))
        c.set(12, 13, 'B2'); c.set(13, 12, 'B2')
    return finish(c, 'N0')


def spark(f):
    """A bright forked star, its arms turned a little every frame."""
    c = Canvas(32, 32)
    a0 = f * 22.5
    for k in range(4):
        a = math.radians(a0 + k * 90)
        n = 11 if k % 2 == 0 else 8
        x1, y1 = round(16 + math.cos(a) * n), round(16 - math.sin(a) * n)
        line(c, 16, 16, x1, y1, 'B3', 2)
        line(c, 16, 16, x1, y1, 'N6', 1)
    ellipse(c, 16, 16, 4, 4, ('B4', 'N6', 'N6'))
    return c


def carpet():
    """The runner from a coil's centre out through its opening (drawn heading right)."""
    c = Canvas(32, 32)
    c.rect(16, 11, 16, 10, 'P1')
    c.rect(16, 12, 16, 8, 'P2')
    c.rect(16, 15, 16, 2, 'Y1')
    for x in range(18, 32, 4):
        c.set(x, 12, 'Y2'); c.set(x, 19, 'Y2')
    return c


P = group.add
P('spr_tower_button', [button(False), button(True)], (16, 16), 'a pressure button: up, down')
P('spr_tower_crack', [crack(f) for f in range(13)], (16, 16),
  'a crack in the floor joined toward its sides: 0 left, 1 down (also alone), 2 up, 3 up and down, 4 left and '
  'right, 5 right and up, 6 up and left, 7 left and down, 8 right and down, 9 right, up and down, 10 up, left and '
  'down, 11 right, left and down, 12 right, up and left')
P('spr_tower_spikes', [spikes(f) for f in range(3)], (16, 16), 'a spike trap: in, rising, fully out')
P('spr_tower_lightning', [bolt(f) for f in range(4)], (16, 16), 'a crawling bolt heading right, crackling',
  box=(6, 8, 26, 24), glow=True)
P('spr_tower_candles_top', [candles_top(f) for f in range(4)], (16, 28), 'three candles on a ledge, flickering')
P('spr_tower_candles_side', [candles_side(f) for f in range(4)], (2, 24), 'a wall sconce with two candles')
P('spr_tower_mirror', [mirror(False), mirror(True)], (16, 40), 'a standing mirror: dark, lit', box=(6, 4, 26, 44))
P('spr_tower_mirror_vanish', [mirror_vanish()], (16, 44), 'the shimmer of a mirror self vanishing', glow=True)
P('spr_tower_tesla_coil', [coil()], (16, 40), 'a tesla coil: a stone post wound in copper with a brass crown',
  box=(7, 6, 25, 44))
P('spr_tower_tesla_ball', [ball(False), ball(True)], (16, 40), 'a tesla ball on its stand: dark, lit',
  box=(7, 8, 25, 44))
P('spr_tower_tesla_spark', [spark(f) for f in range(4)], (16, 16), 'a tesla spark, a forked star turning',
  box=(8, 8, 24, 24), glow=True)
P('spr_tower_carpet', [carpet()], (16, 16), 'the runner from a coil out through its opening, heading right')
group.write()
