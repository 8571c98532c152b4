"""The temple's traps, statues, gates and bones, all of green jade stone trimmed with gold, so
that they read as one temple against its teal floor, and each by a shape of its own: the spear
pillar square with spear heads in its slots, the sickle pillar round with a turning blade on a
gold boss, the laser pillars slender with a glowing crystal on top, the bolt statue a crouching
serpent head that opens its jaws, the monkey statue a squatting monkey with a gold belly, the
gate a heavy slab door with a gold sun, the edge walls carved blocks, the lever a gold handle
on a jade base, and the skeleton's bones a pile of pale bones and a skull.

Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from shapes import lit_box, shaded_ellipse as ellipse

OUT = sys.argv[1]
group = Group(OUT, 'The temple: its traps, statues, monkey statues, gates, walls, levers, energy lines and bones.')

STONE = ('E0', 'E1', 'E2', 'E3')   # outline, shadow, base, light
GOLD = ('Y0', 'Y1', 'Y2', 'Y3')


def box(c, x, y, w, h, ramp=STONE):
    lit_box(c, x, y, w, h, ramp)


def line(c, x0, y0, x1, y1, colour, width=1):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / max(1, n)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        c.rect(int(round(x - (width - 1) / 2)), int(round(y - (width - 1) / 2)), width, width, colour)


def finish(c, o='E0'):
    c.outline(o)
    return c


# ---- pillars -----------------------------------------------------------------------------

def pillar_base(c, x, w, top):
    """A pillar's shaft from `top` down to its foot, with a stepped plinth and a gold band."""
    box(c, x - 2, 40, w + 4, 6)                       # plinth
    box(c, x, top, w, 40 - top)                       # shaft
    for y in range(top + 5, 36, 6):                   # the courses of its stone drums, offset
        c.rect(x + 1, y, w - 2, 1, 'E1')
        k = (y // 6) % 2
        c.rect(x + (w // 3 if k else 2 * w // 3), y - 5, 1, 5, 'E1')
    c.rect(x + 1, top + 1, 1, 40 - top - 2, 'E3')     # the lit edge
    for y in range(top + 3, 35, 9):                   # worn pits in the stone
        c.set(x + w // 2 + (y % 3) - 1, y + 2, 'E1')
    c.rect(x, 36, w, 2, 'Y1')
    c.rect(x, 36, w, 1, 'Y2')


def spear_pillar(axis):
    """A square pillar with a slot on each side of its axis, a spear head looking out of each."""
    c = Canvas(32, 48)
    pillar_base(c, 9, 14, 10)
    box(c, 7, 6, 18, 5)                               # its cap
    c.rect(7, 10, 18, 1, 'Y2')
    if axis == 0:   # slots left and right
        for sx, d in ((9, -1), (22, 1)):
            c.rect(sx, 18, 1, 6, 'N0')
            tip = sx + 3 * d
            c.set(tip, 20, 'N5')
            c.set(tip, 21, 'N5')
            c.set(sx + d, 20, 'N4')
            c.set(sx + d, 21, 'N4')
    else:           # a slot in the front face, a spear head pointing down out of it, one up on the cap
        c.rect(14, 16, 4, 8, 'N0')
        c.rect(15, 22, 2, 3, 'N4')
        c.set(15, 25, 'N5')
        c.set(16, 25, 'N5')
        c.rect(15, 2, 2, 4, 'N4')
        c.set(15, 1, 'N5')
        c.set(16, 1, 'N5')
    return finish(c)


def spear():
    c = Canvas(24, 8)
    c.rect(1, 3, 16, 2, 'W2')
    c.rect(1, 3, 16, 1, 'W3')
    c.rect(2, 2, 2, 4, 'Y1')                          # a gold binding at the butt
    for k in range(6):                                # the head, a narrowing blade
        h = max(1, 3 - k // 2)
        c.rect(17 + k, 4 - h, 1, 2 * h, 'N4' if k % 2 else 'N5')
    c.set(23, 3, 'N6')
    c.set(23, 4, 'N6')
    return finish(c, 'N0')


def sickle_pillar(part):
    """Frame 0 the round shaft, frame 1 its gold boss on top (drawn over the blade)."""
    c = Canvas(32, 48)
    if part == 0:
        pillar_base(c, 10, 12, 12)
        ellipse(c, 16, 12, 7, 3, ('E1', 'E2', 'E3'))
    else:
        ellipse(c, 16, 10, 4, 4, ('Y0', 'Y2', 'Y3'))
        c.set(16, 10, 'Y1')
    return finish(c)


def sickle():
    """A long gold arm from the pivot (left) to a curved steel blade at its end."""
    c = Canvas(48, 12)
    c.rect(0, 5, 38, 2, 'Y1')
    c.rect(0, 5, 38, 1, 'Y2')
    for k in range(12):                               # the blade's crescent
        a = math.pi * (0.15 + 0.7 * k / 11)
        x = 36 + int(round(9 * math.sin(a)))
        y = 6 - int(round(5.5 * math.cos(a)))
        c.rect(x, y, 2, 2, 'N5' if k < 6 else 'N4')
    c.rect(44, 5, 2, 2, 'N6')
    return finish(c, 'N0')


def wall_pillar(part):
    """A slender pillar; frame 1 its crystal top, lit, which the game fades in and out."""
    c = Canvas(32, 48)
    if part == 0:
        pillar_base(c, 11, 10, 12)
        box(c, 9, 9, 14, 4)
        c.rect(13, 5, 6, 4, 'T1')
        c.rect(14, 5, 4, 1, 'T2')
    else:
        for y in range(0, 9):
            w = [2, 4, 4, 6, 6, 6, 4, 4, 2][y]
            c.rect(16 - w // 2, y, w, 1, 'T3' if y < 4 else 'T2')
        c.set(15, 2, 'N6')
    return finish(c, 'T0')


def beam(f):
    """A band of light, brightest along its middle, its ripples moving in four frames."""
    c = Canvas(32, 16)
    for x in range(32):
        for y in range(16):
            m = abs(y - 7.5)
            wave = math.sin((x + f * 2) * math.pi / 8) * 1.5
            if m < 2 + wave * 0.3:
                c.set(x, y, 'N6')
            elif m < 4 + wave:
                c.set(x, y, 'T3')
            elif m < 6.5 + wave * 0.5:
                c.set(x, y, 'T2')
    return c


# ---- the bolt statue -------------------------------------------------------------------------

def statue(f):
    """A serpent head of jade on a plinth, facing right: still (0), its eyes lighting (1), jaws
    wide as it fires (2), jaws open with the glow fading (3), closing (4)."""
    c = Canvas(32, 48)
    box(c, 5, 38, 22, 8)
    c.rect(5, 40, 22, 1, 'Y1')
    jaw = [0, 1, 5, 4, 2][f]
    ellipse(c, 14, 28, 9, 9, ('E1', 'E2', 'E3'))      # the coiled neck
    ellipse(c, 17, 20 - jaw // 2, 9, 5, ('E1', 'E2', 'E3'))   # upper head
    ellipse(c, 17, 26 + jaw // 2, 7, 3, ('E1', 'E2', 'E3'))   # lower jaw
    if jaw:
        c.rect(18, 23 - jaw // 2 + 1, 8, jaw, 'N0')   # the open mouth
        if f in (2, 3):
            c.rect(22, 23, 4, 2, 'Y3' if f == 2 else 'Y1')
    eye = ['N0', 'Y2', 'Y3', 'Y2', 'Y1'][f]
    c.rect(19, 17 - jaw // 2, 2, 2, eye)
    for k in range(3):                                 # gold scales on the crown
        c.set(11 + 3 * k, 15 - jaw // 2, 'Y2')
    return finish(c)


def bolt(f):
    c = Canvas(16, 8)
    for k in range(4):                                 # a trail of sparks behind
        x = 2 + 2 * k + (f % 2)
        c.set(x, 3 + (k + f) % 2, 'Y1')
    ellipse(c, 11, 4, 4, 3, ('Y1', 'Y2', 'Y3'))
    c.rect(11, 3, 2, 2, 'N6')
    return c


# ---- the monkey statue -----------------------------------------------------------------------

def monkey(stage):
    """A squatting monkey with a round face, big ears and a gold belly; it cracks in stages."""
    c = Canvas(32, 48)
    box(c, 6, 40, 20, 6)
    ellipse(c, 16, 32, 9, 9, ('E1', 'E2', 'E3'))       # body
    ellipse(c, 16, 33, 5, 5, ('Y0', 'Y1', 'Y2'))       # gold belly
    for side in (-1, 1):
        ellipse(c, 16 + side * 8, 38, 3, 3, ('E1', 'E2', 'E3'))   # knees
        ellipse(c, 16 + side * 9, 17, 3, 3, ('E1', 'E2', 'E3'))   # ears
        c.set(16 + side * 9, 17, 'E0')
    ellipse(c, 16, 18, 7, 7, ('E1', 'E2', 'E3'))       # head
    ellipse(c, 16, 21, 4, 3, ('W2', 'W3', 'W4'))       # muzzle
    for side in (-1, 1):
        c.rect(16 + side * 3 - (1 if side < 0 else 0), 16, 2, 2, 'Y3')   # gold eyes
    c.rect(15, 22, 3, 1, 'W1')
    cracks = [[], [((9, 26), (13, 31), (12, 35))], [((9, 26), (13, 31), (12, 35)), ((22, 13), (19, 18), (21, 24)),
                                                        ((20, 36), (24, 41))]][stage]
    for crack in cracks:
        for (x0, y0), (x1, y1) in zip(crack, crack[1:]):
            line(c, x0, y0, x1, y1, 'E0')
    if stage == 2:
        c.rect(21, 9, 3, 2, None)                       # a chipped ear
    return finish(c)


def jewel_glint():
    c = Canvas(8, 8)
    c.rect(3, 1, 2, 6, 'Y3')
    c.rect(1, 3, 6, 2, 'Y3')
    c.rect(3, 3, 2, 2, 'N6')
    return c


# ---- gates, walls, levers, energy --------------------------------------------------------------

def gate():
    """The left half of a gate, two lanes wide: a slab door with gold studs and half a gold sun at
    its inner edge; its right half is the same picture mirrored."""
    c = Canvas(64, 48)
    box(c, 0, 4, 64, 42)
    for y in range(9, 44, 8):                          # the slab courses
        c.rect(1, y, 62, 1, 'E1')
    for x in (6, 20, 34, 48):
        for y in (7, 23, 39):
            c.set(x, y, 'Y2')
    for y in range(14, 34):                            # the half sun at the inner edge
        for x in range(50, 64):
            r = math.hypot(x + 0.5 - 64, y + 0.5 - 24)
            if r < 6:
                c.set(x, y, 'Y3' if r < 3 else 'Y2')
            elif r < 9 and int(math.degrees(math.atan2(y - 24, x - 64))) % 30 < 12:
                c.set(x, y, 'Y1')
    c.rect(0, 4, 64, 2, 'Y1')
    return finish(c)


def wall(side):
    """An edge lane's wall: carved blocks with a gold frieze; frame 1 for the right edge."""
    c = Canvas(32, 48)
    box(c, 0, 4, 32, 42)
    for y in (14, 24, 34):
        c.rect(1, y, 30, 1, 'E1')
    for y, off in ((4, 0), (14, 8), (24, 0), (34, 8)):
        for x in range(off, 32, 16):
            c.rect(x, y + 1, 1, 9, 'E1')
    c.rect(0, 8, 32, 2, 'Y1')
    c.rect(0, 8, 32, 1, 'Y2')
    for x in range(3, 32, 6):
        c.set(x, 9, 'Y3')
    c = finish(c)
    if side:
        m = Canvas(32, 48)
        m.blit(c, 0, 0, flip=True)
        return m
    return c


def lever(pulled):
    c = Canvas(16, 16)
    box(c, 3, 10, 10, 5)
    c.rect(6, 10, 4, 1, 'E0')
    if pulled:
        line(c, 8, 10, 13, 6, 'Y1', 2)
        ellipse(c, 13, 5, 2, 2, ('R0', 'R2', 'R3'))
    else:
        line(c, 8, 10, 3, 4, 'Y1', 2)
        ellipse(c, 3, 4, 2, 2, ('T1', 'T2', 'T3'))
    return finish(c)


def energy_line():
    c = Canvas(16, 4)
    c.rect(0, 1, 16, 2, 'T3')
    c.rect(0, 0, 16, 1, 'T2')
    c.rect(0, 3, 16, 1, 'T2')
    c.rect(0, 1, 16, 1, 'N6')
    return c


def energy_spark(f):
    c = Canvas(8, 8)
    r = [2, 3, 2][f]
    ellipse(c, 4, 4, r + 1, r + 1, ('T2', 'T3', 'N6'))
    for k in range(4):
        a = math.pi / 2 * k + f * 0.5
        c.set(4 + int(round(math.cos(a) * (r + 2))), 4 + int(round(math.sin(a) * (r + 2))), 'T3')
    return c


# ---- bones -------------------------------------------------------------------------------------

def bones(f, dark=False):
    """A skull on a heap of bones; the rattle shakes them in frames 1 and 2."""
    pale = ('N2', 'N4', 'N5') if dark else ('N3', 'N5', 'N6')
    c = Canvas(32, 16)
    j = [0, 1, -1][f]
    line(c, 6, 12 + j, 22, 10, pale[1], 2)
    line(c, 9, 9, 25, 13 - j, pale[1], 2)
    for x, y in ((5, 12 + j), (22, 10), (9, 9), (25, 13 - j)):
        c.rect(x - 1, y - 1, 3, 3, pale[2])
    ellipse(c, 17 + j, 7, 5, 4, pale)
    c.rect(15 + j, 6, 2, 2, 'N0')
    c.rect(19 + j, 6, 2, 2, 'N0' if not dark else 'R2')
    c.rect(16 + j, 10, 3, 1, 'N1')
    return finish(c, 'N1')


P = group.add
P('spr_pillar_spear', [spear_pillar(0), spear_pillar(1)], (16, 40),
  'a square jade pillar with spear slots: frame 0 throws left and right, frame 1 up and down', box=(7, 6, 25, 46))
P('spr_temple_spear', [spear()], (12, 4), 'a flying spear, pointing right')
P('spr_pillar_sickle', [sickle_pillar(0), sickle_pillar(1)], (16, 40),
  'a round jade pillar: its shaft, and the gold boss over the blade', box=(8, 8, 24, 46))
P('spr_temple_sickle', [sickle()], (0, 6), 'the sickle: a gold arm from the pivot to a curved steel blade')
P('spr_pillar_wall', [wall_pillar(0), wall_pillar(1)], (16, 40),
  'a slender laser pillar and its glowing crystal top', box=(9, 4, 23, 46), glow=True)
P('spr_temple_beam', [beam(f) for f in range(4)], (0, 8), 'the beam between two laser pillars, rippling', glow=True)
P('spr_temple_statue', [statue(f) for f in range(5)], (16, 40),
  'the bolt statue, a jade serpent head: still, eyes lit, jaws wide as it fires, glow fading, closing',
  box=(5, 10, 27, 46))
P('spr_temple_statue_attack', [bolt(f) for f in range(4)], (11, 4), 'a statue bolt, a gold spark with a trail', glow=True)
P('spr_temple_monkey', [monkey(s) for s in range(3)], (16, 40),
  'the monkey statue with its gold belly: whole, cracked, nearly broken', box=(6, 10, 26, 46))
P('spr_temple_jewel_sparkle', [jewel_glint()], (4, 4), 'the glint of a swallowed jewel')
P('spr_temple_gate', [gate()], (16, 40), 'the left half of a temple gate, two lanes wide (mirrored for the right half)',
  box=(0, 4, 64, 46))
P('spr_temple_wall', [wall(0), wall(1)], (16, 40), 'the wall of an edge lane in a gate row: left, right', box=(0, 4, 32, 46))
P('spr_temple_lever', [lever(False), lever(True)], (8, 12), 'a lever: up, pulled', box=(1, 1, 15, 16))
P('spr_temple_energy_line', [energy_line()], (0, 2), 'one piece of the energy line from a lever to its gate', glow=True)
P('spr_temple_energy_spark', [energy_spark(f) for f in range(3)], (4, 4), 'the spark at the energy line\'s end',
  glow=True)
P('spr_temple_bones', [bones(f) for f in range(3)], (16, 10), 'a fallen skeleton\'s bones, still and rattling')
P('spr_temple_bones_dark', [bones(f, True) for f in range(3)], (16, 10), 'the same bones in new game plus')
group.write()
