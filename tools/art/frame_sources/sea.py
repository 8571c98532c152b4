"""The objects of the sea: the hero's boat, the whirlpool, the island, the clam's pearl, the
squid's ink shot and the seagull.

Everything here lies on the blue sea, so its colours are chosen against that water: warm
wood and sand, green palms, pearl white and ink black, never the sea's own blues (the
whirlpool alone is drawn in greys, which the game turns into its ramp from deep blue to
foam white). Light comes from the top left; feet and hulls sit on their origin."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas
from group import Group
from foes_early import lit_ellipse, line

OUT = sys.argv[1]
group = Group(OUT, 'The sea: the boat, the whirlpool, the island, the pearl, the ink shot and the seagull.')


def foam_ring(c, cx, cy, rx, ry, f, colour='N6'):
    """Broken white water round a thing afloat, shifting with the frame."""
    for k in range(48):
        a = 2 * math.pi * k / 48
        if (k + f * 2) % 5 in (0, 1):
            continue
        c.set(int(round(cx + rx * math.cos(a))), int(round(cy + ry * math.sin(a))), colour)


# ---- the boat ---------------------------------------------------------------------------
# Two paddle frames for each heading, 0 right, 1 up, 2 left, 3 down. The hero sits at the
# origin (16, 22), so the hull lies round his feet and the paddles dip at his sides.

def hull_long(c, cx, cy, f, facing_up):
    """The boat seen lying up the screen: bow away (up) or toward the viewer (down)."""
    for y in range(cy - 11, cy + 9):
        t = (y - (cy - 11)) / 19 if facing_up else ((cy + 8) - y) / 19
        half = int(round(2 + 5 * min(1, t * 2.2)))
        for x in range(cx - half, cx + half + 1):
            edge = abs(x - cx) == half
            c.set(x, y, 'W1' if edge else ('W3' if x < cx else 'W2'))
    # the inside, the thwart the hero sits on
    for y in range(cy - 6, cy + 6):
        for x in range(cx - 3, cx + 4):
            c.set(x, y, 'W0' if (y + x) % 5 else 'W1')
    c.rect(cx - 4, cy - 1, 9, 2, 'W4')
    c.set(cx, cy - 11 if facing_up else cy + 8, 'Y2')   # a brass cap on the bow
    # the paddles, dipping in turn
    for side in (-1, 1):
        reach = 4 if (f == 0) == (side < 0) else 1
        x0 = cx + side * 6
        line(c, x0, cy, cx + side * 11, cy - 2 + reach, 'W4')
        c.rect(cx + side * 11 - 1, cy - 3 + reach, 2, 3, 'W3')
        if reach == 4:
            c.set(cx + side * 12, cy + 3, 'N6')
            c.set(cx + side * 10, cy + 4, 'N6')


def hull_across(c, cx, cy, f, facing_right):
    """The boat seen from the side, its bow to the right or to the left."""
    for y in range(cy - 3, cy + 5):
        sink = y - (cy - 3)
        left = cx - 13 + sink // 2
        right = cx + 13 - sink // 2
        for x in range(left, right + 1):
            c.set(x, y, 'W3' if y == cy - 3 else ('W2' if y < cy + 2 else 'W1'))
    bow = cx + 14 if facing_right else cx - 14
    c.rect(min(bow, bow - (1 if facing_right else -1)), cy - 5, 2, 3, 'W3')
    c.set(bow, cy - 6, 'Y2')
    c.rect(cx - 12, cy - 4, 25, 1, 'W4')   # the rail
    # the paddle on the near side, swept back and forth
    sweep = 5 if f == 0 else -5
    line(c, cx, cy - 4, cx + sweep, cy + 6, 'W4')
    c.rect(cx + sweep - 1, cy + 5, 3, 2, 'W3')
    for dx in (-2, 2):
        c.set(cx + sweep + dx, cy + 7, 'N6')


def boat(heading, f):
    c = Canvas(32, 32)
    cx, cy = 16, 22
    if heading in (0, 2):
        hull_across(c, cx, cy, f, heading == 0)
        foam_ring(c, cx, cy + 4, 15, 3, f)
    else:
        hull_long(c, cx, cy - 2, f, heading == 1)
        foam_ring(c, cx, cy - 3, 9, 11, f)
    c.outline('W0', diagonal=False)
    return c


group.add('spr_sea_boat', [boat(h, f) for h in range(4) for f in range(2)], (16, 22),
          'the boat: two paddle frames for each heading (right, up, left, down); the hero sits on its origin')


# ---- the whirlpool ----------------------------------------------------------------------
# Greys only: the game draws it through its ramp (dark to deep blue, light to foam white)
# and once more, white at half opacity and turning, over that. Between its arms lies only
# a shadow, so the water and the path under it show through, darkened.

def vortex():
    """Three foam arms winding in over a shadowed funnel, a dark eye in the middle."""
    c = Canvas(32, 32)
    cx, cy = 15.5, 15.5
    for y in range(32):
        for x in range(32):
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            if r > 15.5:
                continue
            arm = (math.atan2(dy, dx) + r * 0.32) % (math.pi / 1.5)
            if r < 2.5:
                c.set(x, y, 'N0')
            elif arm < 0.55 and r > 3.5:
                c.set(x, y, 'N6' if r > 9 else 'N5')
            elif arm < 0.8 and r > 5:
                c.set(x, y, 'N4')
            else:
                c.set(x, y, '#000000', 0.3 if r < 12 else 0.25)
    return c


group.add('spr_sea_vortex', [vortex()], (16, 16),
          'the whirlpool in greys, which its ramp paints from deep blue to foam white', box=(2, 2, 30, 30))


# ---- the island -------------------------------------------------------------------------

def island(f):
    c = Canvas(32, 32)
    cx, cy = 16, 20
    foam_ring(c, cx, cy + 1, 14, 8, f)
    lit_ellipse(c, cx, cy, 13, 7, ('W3', 'W4', 'W4'))          # the sand
    lit_ellipse(c, cx - 3, cy - 1, 8, 4, ('E2', 'E3', 'E4'))    # the grass
    for dx, dy in ((6, 3), (-9, 2), (9, -1)):                   # pebbles and a shell
        c.set(cx + dx, cy + dy, 'W2')
    c.set(cx + 4, cy + 4, 'R3')
    # the palm: a leaning trunk, its crown swaying in four frames
    sway = [0, 1, 0, -1][f]
    trunk = [(cx + 2, cy - 1), (cx + 3, cy - 4), (cx + 3, cy - 7), (cx + 4, cy - 10), (cx + 4, cy - 13)]
    for i, (x, y) in enumerate(trunk):
        c.rect(x, y - 2, 2, 3, 'W2' if i % 2 else 'W1')
    tx, ty = cx + 5 + sway, cy - 15
    for dx, dy in ((-8, 3), (-5, -2), (0, -4), (6, -2), (8, 3), (-2, 4)):
        line(c, tx, ty, tx + dx, ty + dy, 'E2', 2)
        c.set(tx + dx, ty + dy, 'E1')
    line(c, tx, ty, tx - 4, ty - 1, 'E4')
    for dx in (-1, 1):
        c.set(tx + dx, ty + 2, 'W0')   # coconuts
    c.outline('W0', diagonal=False)
    return c


group.add('spr_sea_island', [island(f) for f in range(4)], (16, 16),
          'the island: sand, grass and a palm whose crown sways in four frames', box=(2, 8, 30, 30))


# ---- the pearl and the ink --------------------------------------------------------------

def pearl(f):
    c = Canvas(8, 8)
    lit_ellipse(c, 3.5, 3.5, 3, 3, ('N4', 'N5', 'N6'))
    c.set(2 if f == 0 else 3, 2, 'Y3')   # its glint wanders
    c.outline('N1', diagonal=False)
    return c


def ink(f):
    c = Canvas(8, 8)
    a0 = f * math.pi / 2
    lit_ellipse(c, 3.5, 3.5, 2.6, 2.6, ('N0', 'N0', 'P0'))
    for k in range(3):    # blobs round it, turning
        a = a0 + k * 2 * math.pi / 3
        c.set(int(round(3.5 + 3 * math.cos(a))), int(round(3.5 + 3 * math.sin(a))), 'N1')
    c.set(2, 2, 'P2')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_sea_pearl', [pearl(f) for f in range(2)], (4, 4), 'the clam\'s pearl, its glint in two frames')
group.add('spr_sea_oil_shot', [ink(f) for f in range(4)], (4, 4), 'the squid\'s ink shot, turning in four frames')


# ---- the seagull ------------------------------------------------------------------------
# Seen from above flying up the screen: frames 0 and 1 the wing beat (up, down), 2 the
# glide with the wings spread.

def gull(f):
    c = Canvas(16, 12)
    cx = 8
    # the body and head, pointing up
    c.rect(cx - 1, 3, 2, 7, 'N5')
    c.rect(cx - 1, 2, 2, 1, 'N6')
    c.set(cx - 1, 1, 'Y2')      # the beak
    c.set(cx, 1, 'Y2')
    c.rect(cx - 1, 10, 2, 1, 'N4')   # the tail
    span = {0: [(1, 6), (2, 5), (3, 4), (4, 3), (5, 3), (6, 2)],
            1: [(1, 6), (2, 6), (3, 7), (4, 7), (5, 8), (6, 9)],
            2: [(1, 5), (2, 5), (3, 5), (4, 5), (5, 6), (6, 6)]}[f]
    for side in (-1, 1):
        for i, (dx, y) in enumerate(span):
            x = cx + (dx if side > 0 else -dx - 1)
            tip = i >= 4
            c.set(x, y, 'N1' if tip else 'N6')
            c.set(x, y + 1, 'N3' if tip else 'N4')
    c.outline('N1', diagonal=False)
    return c


group.add('spr_sea_seagull', [gull(f) for f in range(3)], (8, 6),
          'the seagull from above, flying up: wings up, wings down, then spread in a glide')

group.write()
