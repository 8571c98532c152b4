"""The swamp's own pictures: the river (murky green-black water between reedy banks, its
ripples in two frames, straight and bent), the mud puddle and the mud round the hero's
feet, a clod of mud, the weeping willow with its hanging curtain of leaves (its frames the
shake), the siren's charm note and the drifting mist. Teal and murky: deep teal water,
olive reeds, brown-black mud. Also writes the group's manifest."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The swamp: its river, mud, willows, the charm note and the mist.')
os.makedirs(OUT, exist_ok=True)


def finish(c, o, diagonal=False):
    c.outline(o, diagonal=diagonal)
    return c


# ---- the river ----------------------------------------------------------------------------

def water(c, x, y, t, f):
    """One pixel of the water: t is the place across the stream (0 bank to 1 bank), the
    ripples run along it and move one step a frame."""
    if t < 0.08 or t > 0.92:
        c.set(x, y, 'E1')           # the muddy bank
        return
    if t < 0.16 or t > 0.84:
        c.set(x, y, 'T0')
        return
    c.set(x, y, 'N1' if 0.38 < t < 0.62 else 'T0')


def ground(c, seed):
    """The swamp's bank: the whole cell in its teal mud with flecks of moss, so that the
    river hides the tile under it."""
    r = Rand(seed)
    for y in range(32):
        for x in range(32):
            v = r.uniform()
            c.set(x, y, 'E2' if v < 0.04 else 'T1' if v < 0.4 else 'T0')


def river_straight(f):
    c = Canvas(32, 32)
    ground(c, 194)
    for y in range(5, 27):
        t = (y - 5) / 21.0
        for x in range(32):
            water(c, x, y, t, f)
    for k, (x, y) in enumerate(((3, 11), (13, 15), (23, 19), (9, 20), (19, 10), (28, 14))):
        xx = (x + 2 * f) % 32
        c.rect(xx, y, 3, 1, 'T1')
        c.set((xx + 1) % 32, y - 1 if k % 2 else y + 1, 'T2')
    for x in (2, 9, 17, 26):          # reeds along both banks
        c.rect(x, 2, 1, 4, 'E3'); c.set(x, 1, 'W2')
        c.rect(x + 3, 26, 1, 4, 'E3'); c.set(x + 3, 30, 'E2')
    return c


def river_corner(f):
    """The bend joining the right edge and the top edge, about the top right corner."""
    c = Canvas(32, 32)
    ground(c, 195)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - 32, y + 0.5 - 0)
            if 5 <= r < 27:
                water(c, x, y, (r - 5) / 21.0, f)
    for k in range(6):                 # the ripples, running round the bend
        a = math.radians(98 + 14 * k + 7 * f)
        r = (10, 14, 20)[k % 3]
        x, y = int(32 + r * math.cos(a)), int(r * math.sin(a))
        if 0 <= x < 31 and 0 <= y < 31:
            c.rect(x, y, 2, 1, 'T1')
            c.set(x + 1, y + 1, 'T2')
    for x, y in ((4, 20), (10, 27), (20, 29), (3, 10)):
        c.rect(x, y, 1, 3, 'E3'); c.set(x, y - 1, 'W2')
    return c


group.add('spr_swamp_river', [river_straight(0), river_straight(1), river_corner(0), river_corner(1)], (16, 16),
          'a river piece at angle 0: frames 0 and 1 straight (left to right), 2 and 3 the bend from the right '
          'edge to the top edge, murky water with moving ripples between reedy banks')


# ---- the mud ------------------------------------------------------------------------------

def puddle(f):
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            dx, dy = (x + 0.5 - 16) / 13.0, (y + 0.5 - 17) / 10.0
            wob = 0.08 * math.sin(3 * math.atan2(dy, dx) + f)
            d = dx * dx + dy * dy
            if d <= 1 + wob:
                c.set(x, y, 'W0' if d > 0.7 else 'W1')
    for k, (x, y) in enumerate(((11, 13), (19, 18), (14, 21))):   # bubbles
        if (k + f) % 2 == 0:
            c.set(x, y, 'W3'); c.set(x + 1, y, 'W2')
        else:
            c.set(x, y, 'W2')
    c.rect(8, 11, 4, 1, 'T1')            # the wet sheen of the sky on it
    c.rect(10, 12, 5, 1, 'T1')
    c.rect(20, 22, 3, 1, 'W2')
    return finish(c, 'N0')


group.add('spr_swamp_puddle', [puddle(f) for f in range(2)], (16, 16),
          'a brown-black mud puddle, its bubbles in two frames', box=(4, 6, 28, 28))


def mud_feet(f):
    c = Canvas(24, 12)
    for x in range(24):
        for y in range(12):
            dx, dy = (x + 0.5 - 12) / 11.0, (y + 0.5 - 7) / 4.5
            if dx * dx + dy * dy <= 1:
                c.set(x, y, 'W1' if y > 6 else 'W2')
    for x in range(2, 22, 4):            # the splashing rim
        h = 2 + ((x // 4 + f) % 2)
        c.rect(x, 5 - h, 1, h, 'W2')
        c.set(x, 4 - h, 'W3')
    return finish(c, 'W0')


group.add('spr_swamp_mud_feet', [mud_feet(f) for f in range(2)], (12, 8),
          'the mud round the wading hero\'s feet, its rim splashing in two frames')


def mud_part():
    c = Canvas(8, 8)
    for x in range(8):
        for y in range(8):
            dx, dy = (x + 0.5 - 4) / 3.0, (y + 0.5 - 4) / 2.5
            if dx * dx + dy * dy <= 1:
                c.set(x, y, 'W2' if dx + dy < -0.6 else 'W1')
    return finish(c, 'W0')


group.add('spr_swamp_mud_part', [mud_part()], (4, 4), 'a clod of mud')


# ---- the weeping willow -------------------------------------------------------------------

def willow(lean):
    """A weeping willow: a gnarled dark trunk, a dome of olive leaves and a curtain of
    hanging strands that swings by lean."""
    c = Canvas(32, 48)
    c.rect(14, 24, 5, 20, 'W1')
    c.rect(14, 24, 1, 20, 'W2')
    c.rect(18, 26, 1, 18, 'W0')
    for x, y in ((12, 43), (20, 43), (11, 44), (21, 44)):
        c.set(x, y, 'W1')
    for y in range(3, 22):                # the crown
        for x in range(32):
            dx, dy = (x + 0.5 - 16 - lean * (22 - y) / 19.0) / 14.0, (y + 0.5 - 14) / 10.0
            d = dx * dx + dy * dy
            if d <= 1:
                c.set(x, y, 'E3' if dx + dy < -0.75 else 'E1' if dx + dy > 0.5 else 'E2')
    for k, x in enumerate(range(3, 30, 3)):  # the hanging strands
        length = 14 + (k * 7) % 9
        for i in range(length):
            sway = round(lean * 2 * i / length)
            c.set(x + sway, 16 + i, 'E2' if i < length - 3 else 'E3')
            if i % 4 == 1:
                c.set(x + sway + 1, 16 + i, 'E1')
    c.set(9, 9, 'T3'); c.set(22, 7, 'T3'); c.set(16, 5, 'E4')
    return finish(c, 'E0')


group.add('spr_swamp_willow', [willow(l) for l in (0, 1, 2, 1, 0)], (16, 42),
          'a weeping willow with a curtain of hanging leaves, its frames the shake', box=(4, 4, 28, 46))


# ---- the charm note and the mist ------------------------------------------------------------

def note(kind):
    """A glowing pink music note: a single note, a double note, a flat sign."""
    c = Canvas(8, 8)
    if kind == 0:
        c.rect(1, 5, 3, 2, 'R3'); c.rect(3, 0, 1, 6, 'R3'); c.rect(4, 1, 2, 1, 'R3')
    elif kind == 1:
        c.rect(0, 5, 2, 2, 'R3'); c.rect(5, 4, 2, 2, 'R3')
        c.rect(1, 1, 1, 5, 'R3'); c.rect(6, 0, 1, 5, 'R3'); c.rect(1, 0, 6, 1, 'R3')
    else:
        c.rect(2, 0, 1, 7, 'R3'); c.rect(3, 4, 2, 1, 'R3'); c.rect(5, 5, 1, 1, 'R3'); c.rect(3, 6, 2, 1, 'R3')
    return finish(c, 'P1')


group.add('spr_siren_note', [note(k) for k in range(3)], (4, 4),
          'the siren\'s charm note: a note, a pair of notes, a flat sign, glowing pink')


def mist(k):
    c = Canvas(24, 12)
    centres = [((8, 7, 7, 4), (16, 6, 7, 4)), ((12, 6, 11, 4),), ((6, 6, 5, 3), (13, 7, 6, 4), (19, 5, 4, 3))][k]
    for y in range(12):
        for x in range(24):
            best = 2
            for cx, cy, rx, ry in centres:
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                best = min(best, dx * dx + dy * dy)
            if best <= 1:
                c.set(x, y, 'T3' if best < 0.4 else 'N5', 0.55 if best < 0.4 else 0.35)
    return c


group.add('spr_swamp_mist', [mist(k) for k in range(3)], (12, 6),
          'a patch of pale teal mist in three shapes', glow=True)

group.write()
