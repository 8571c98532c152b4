"""The desert's things in hot ochre and sun-bleached tones: the mirage's three disguises (a
palm oasis, a princess and a prince beckoning from the haze), the diving sandworm's
segments (head, ringed body, tail) and their dark twins of new game plus, the hole it sits
in, the whirling sandstorm, the rippling moving sand, the tumbleweed, the oasis with its
ripples, the water drop and its splash, four cacti and the vulture that perches on them.

Also writes the group's manifest."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from foes_early import lit_ellipse, line, finish

OUT = sys.argv[1]
group = Group(OUT, 'The desert: the mirage\'s disguises, the sandworm\'s segments and hole, the sandstorm, '
                   'moving sand, tumbleweed, oasis and water, cacti and the vulture.')


# ---- the mirage's disguises (32 x 32, feet on (16, 28)) -----------------------------------

def palm_oasis():
    c = Canvas(32, 32)
    lit_ellipse(c, 16, 26, 12, 3, ('T1', 'T2', 'T3'))          # the pool
    c.rect(10, 26, 4, 1, 'B4')
    for i in range(14):                                       # the leaning trunk
        x = 19 - i // 4
        c.rect(x, 24 - i, 2, 1, 'W2' if i % 3 else 'W1')
    tx, ty = 16, 10
    for a in (200, 240, 290, 330, 20):                        # the fronds
        r = math.radians(a)
        line(c, tx, ty, tx + round(math.cos(r) * 8), ty - round(math.sin(r) * 5), 'E2', 2)
        c.set(tx + round(math.cos(r) * 8), ty - round(math.sin(r) * 5) + 1, 'E1')
    lit_ellipse(c, tx, ty + 1, 2, 1, ('W1', 'W2', 'W3'))
    return finish(c, 'N1')


def royal(dress, hair, crown_h):
    """A small figure in a robe waving from the haze."""
    c = Canvas(32, 32)
    for y in range(15, 28):                                   # the robe widening down
        half = 2 + (y - 15) // 3
        for x in range(16 - half, 17 + half):
            c.set(x, y, dress[0] if x > 16 + half // 2 else dress[1] if x > 16 - half // 2 else dress[2])
    lit_ellipse(c, 16, 11, 3, 3, ('S1', 'S2', 'S3'))          # the head
    c.rect(13, 8, 7, 2, hair)
    c.set(15, 11, 'N0'); c.set(17, 11, 'N0')
    for k in (-2, 0, 2):                                      # the crown
        c.rect(16 + k, 8 - crown_h, 1, crown_h, 'Y2')
    c.rect(14, 7, 5, 1, 'Y2')
    line(c, 19, 17, 23, 12, dress[1], 1)                      # the waving arm
    c.set(23, 11, 'S2')
    return finish(c, 'N1')


group.add('spr_desert_mirage_oasis', [palm_oasis()], (16, 28),
          'the mirage\'s disguise that both heroes see: a palm over a cool pool')
group.add('spr_desert_mirage_princess', [royal(('R1', 'R2', 'R3'), 'Y3', 2)], (16, 28),
          'the mirage\'s disguise in the prince\'s game: a princess in red waving from the haze')
group.add('spr_desert_mirage_prince', [royal(('B1', 'B2', 'B3'), 'W1', 1)], (16, 28),
          'the mirage\'s disguise in the princess\'s game: a prince in blue waving from the haze')


# ---- the sandworm's segments (16 x 16, centred) --------------------------------------------

def segment(role, ramp, rings, teeth):
    c = Canvas(16, 16)
    if role == 0:   # the head, drawn facing up: a round maw ringed with teeth
        lit_ellipse(c, 8, 8.5, 5, 5.5, ramp)
        lit_ellipse(c, 8, 6, 3, 2.5, (rings, rings, ramp[0]))
        for a in range(0, 360, 60):
            r = math.radians(a)
            c.set(8 + round(math.cos(r) * 2.5), 6 - round(math.sin(r) * 2), teeth)
        c.set(5, 10, 'N0'); c.set(11, 10, 'N0')
    elif role == 1:   # a body ring
        lit_ellipse(c, 8, 8, 5, 4.5, ramp)
        for y in (6, 9):
            for x in range(3, 14):
                if (x, y) in c.px:
                    c.set(x, y, rings)
    else:   # the tail, tapering to a point
        lit_ellipse(c, 8, 6, 4, 3.5, ramp)
        for i in range(5):
            c.rect(8 - (2 - i // 2), 9 + i, 2 * (2 - i // 2) + 1, 1, ramp[1])
        c.rect(5, 6, 7, 1, rings)
    return finish(c, 'N0')


plain = [segment(r, ('R1', 'S1', 'S2'), 'R0', 'N6') for r in range(3)]
dark = [segment(r, ('P0', 'P1', 'P2'), 'N0', 'R3') for r in range(3)]
group.add('spr_desert_sandworm', plain, (8, 8), 'a diving sandworm\'s segment: frame 0 the head with its toothed '
          'maw, 1 a ringed body piece, 2 the pointed tail', box=(2, 2, 14, 14))
group.add('spr_dark_desert_sandworm', dark, (8, 8), 'the dark sandworm\'s segments of new game plus, red-toothed',
          box=(2, 2, 14, 14))


def hole(f):
    c = Canvas(32, 32)
    lit_ellipse(c, 16, 17, 13, 9, ('Y0', 'Y1', 'Y2'))        # the sand rim
    lit_ellipse(c, 16, 17, 10, 6, ('W0', 'W1', 'W1'))
    lit_ellipse(c, 16, 18, 7, 4, ('N0', 'N0', 'N1'))
    for k in range(4):                                        # grains trickling in
        a = math.radians(f * 22 + k * 90)
        c.set(16 + round(math.cos(a) * 8), 17 + round(math.sin(a) * 5), 'Y3')
    return c


group.add('spr_desert_hole', [hole(f) for f in range(4)], (16, 17),
          'the hole a sandworm sits in, sand trickling round its rim')


# ---- the sandstorm (40 x 40, centred) -------------------------------------------------------

def storm(f):
    """A funnel of whirling dust: pale rings turning over a darker core, grit flying off."""
    c = Canvas(40, 40)
    for ring in range(6):
        r = 18 - ring * 3
        n = 30 - ring * 4
        for k in range(n):
            if (k + ring + f) % 5 == 0:
                continue   # gaps, so the rings read as whirling
            a = math.radians(k * 360 / n + f * 22 * (1 if ring % 2 else -1) + ring * 40)
            x = 20 + round(math.cos(a) * r)
            y = 20 + round(math.sin(a) * r * 0.75)
            shade = ('W3', 'N5', 'W4', 'W3', 'N5', 'W2')[ring]
            c.rect(x, y, 2, 2, shade)
    lit_ellipse(c, 20, 20, 3, 2, ('W1', 'W2', 'W3'))
    for k in range(6):   # flying grit
        a = math.radians(k * 60 + f * 40)
        c.set(20 + round(math.cos(a) * 19), 20 + round(math.sin(a) * 15), 'W1')
    return c


group.add('spr_desert_sandstorm', [storm(f) for f in range(4)], (20, 20),
          'a whirling sandstorm, its rings of dust turning over four frames', box=(6, 6, 34, 34))


# ---- the moving sand (32 x 32, centred, its current to the right) ---------------------------

def moving_sand(f):
    c = Canvas(32, 32)
    for row in range(4):
        y = 5 + row * 7
        for k in range(3):
            x0 = (k * 11 + f * 3 + row * 4) % 32
            for i in range(6):   # a ripple bending with the current
                x = (x0 + i) % 32
                c.set(x, y + (1 if i in (2, 3) else 0), 'Y3')
            c.set((x0 + 6) % 32, y - 1, 'N6')
            c.set((x0 + 6) % 32, y + 2, 'N6')
    return c


group.add('spr_desert_moving_sand', [moving_sand(f) for f in range(4)], (16, 16),
          'moving sand: ripples and chevrons running right, drawn additively and turned to its current')


def tumbleweed():
    c = Canvas(24, 24)
    for k in range(9):
        a0 = math.radians(k * 40)
        for t in range(20):
            a = a0 + t * 0.35
            r = 3 + t * 0.45
            c.set(12 + round(math.cos(a) * r), 12 + round(math.sin(a) * r), 'W2' if k % 2 else 'W3')
    for k in range(6):
        a = math.radians(k * 60 + 15)
        c.set(12 + round(math.cos(a) * 10), 12 + round(math.sin(a) * 10), 'W4')
    return finish(c, 'W0')


group.add('spr_desert_bush', [tumbleweed()], (12, 12), 'a tumbleweed, a ball of dry twigs that rolls',
          box=(2, 2, 22, 22))


# ---- the oasis and its water -----------------------------------------------------------------

def oasis(f):
    c = Canvas(32, 32)
    lit_ellipse(c, 16, 17, 14, 11, ('W2', 'Y1', 'Y2'))       # the damp sand round it
    lit_ellipse(c, 16, 17, 11, 8, ('T0', 'T1', 'T2'))
    lit_ellipse(c, 16, 17, 8, 5, ('T1', 'T2', 'T3'))
    r = 2 + f * 2                                             # a ripple spreading out
    for a in range(0, 360, 20):
        x = 16 + round(math.cos(math.radians(a)) * r)
        y = 17 + round(math.sin(math.radians(a)) * r * 0.6)
        if (x, y) in c.px:
            c.set(x, y, 'B4')
    for x, y in ((5, 12), (27, 20), (8, 24)):                 # reeds at its edge
        c.rect(x, y - 4, 1, 5, 'E2'); c.set(x, y - 5, 'E3')
    return c


group.add('spr_desert_oasis', [oasis(f) for f in range(4)], (16, 17),
          'an oasis: clear water in a ring of damp sand and reeds, a ripple spreading over four frames')


def drop(f):
    c = Canvas(16, 16)
    if f < 2:   # in flight: a drop, turning its gleam
        lit_ellipse(c, 8, 8, 3, 4 - f, ('B2', 'B3', 'B4'))
        c.set(7, 6, 'N6')
        return finish(c, 'B1')
    r = 3 + (f - 2) * 3   # the splash spreading
    for a in range(0, 360, 30):
        x = 8 + round(math.cos(math.radians(a)) * r)
        y = 9 + round(math.sin(math.radians(a)) * r * 0.5)
        c.set(x, y, 'B3' if f == 2 else 'B2')
    c.set(8, 9 - r // 2, 'B4')
    return c


group.add('spr_desert_water', [drop(f) for f in range(4)], (8, 8),
          'a water drop: frames 0 and 1 in flight, 2 and 3 its splash', box=(4, 4, 12, 12))


# ---- the cacti (32 x 40, the foot on (16, 30)) and the vulture (24 x 24, feet on (12, 20)) ----

CACTUS = ('E1', 'E2', 'E3')


def stem(c, x, top, bottom, w=3):
    for y in range(top, bottom):
        c.rect(x - w // 2, y, w, 1, CACTUS[1])
        c.set(x - w // 2, y, CACTUS[2])
        c.set(x + w // 2, y, CACTUS[0])
    lit_ellipse(c, x, top, w / 2, 1, CACTUS)
    for y in range(top + 2, bottom, 3):   # spines
        c.set(x - w // 2 - 1, y, 'N5'); c.set(x + w // 2 + 1, y + 1, 'N5')


def arm(c, x0, y0, x1, top):
    """A side arm from the trunk at (x0, y0) out to x1 and up to `top`."""
    step = 1 if x1 > x0 else -1
    for x in range(x0, x1 + step, step):
        c.rect(x, y0, 1, 3, CACTUS[1])
        c.set(x, y0 + 2, CACTUS[0])
    stem(c, x1, top, y0 + 3)


def cactus(f):
    c = Canvas(32, 40)
    lit_ellipse(c, 16, 33, 7, 2, ('Y0', 'Y1', 'Y1'))   # its mound of sand
    if f == 0:    # an arm out right, perch at (23, 12)
        stem(c, 16, 8, 33, 5)
        arm(c, 17, 20, 23, 13)
    elif f == 1:  # a short barrel, perch at (12, 19)
        lit_ellipse(c, 15, 26, 6, 7, CACTUS)
        for x in (11, 15, 19):
            c.rect(x, 20, 1, 13, CACTUS[0])
        stem(c, 12, 20, 24, 3)
    elif f == 2:  # a wide arm out left, perch at (7, 13)
        stem(c, 18, 10, 33, 5)
        arm(c, 16, 22, 7, 14)
        arm(c, 19, 17, 23, 12)
    else:         # one tall column, perch at (16, 4)
        stem(c, 16, 5, 33, 5)
        arm(c, 15, 24, 11, 18)
    if f in (0, 2):   # a flower on a crown
        c.set(16 if f == 0 else 18, 7 if f == 0 else 9, 'R3')
    return finish(c, 'E0')


group.add('spr_desert_cactus', [cactus(f) for f in range(4)], (16, 30),
          'four cacti: a trunk with an arm to the right, a barrel, a trunk with arms both ways, a tall column; '
          'a vulture can perch on each', box=(8, 6, 24, 34))


def vulture(f):
    c = Canvas(24, 24)
    if f == 0:   # perched, wings folded
        lit_ellipse(c, 12, 14, 5, 6, ('N1', 'N2', 'W1'))
        lit_ellipse(c, 12, 6, 2, 2, ('S1', 'S2', 'S3'))   # the bald head
        c.rect(10, 9, 5, 1, 'N5')                         # the ruff
        c.set(14, 6, 'Y2'); c.set(15, 7, 'Y2')            # the hooked beak
        c.set(11, 5, 'N0')
        c.rect(10, 20, 1, 1, 'Y1'); c.rect(13, 20, 1, 1, 'Y1')
        return finish(c, 'N0')
    spread = [0, 2, 0, -2][f]   # the wing beat
    lit_ellipse(c, 12, 12, 3, 4, ('N1', 'N2', 'W1'))
    for side in (-1, 1):
        for i in range(10):
            y = 11 - spread * i // 6 + (i * i) // 30
            c.rect(12 + side * (2 + i), y, 1, 3 - i // 4, 'N2' if i < 7 else 'N1')
        c.set(12 + side * 11, 11 - spread + 2, 'N4')
    lit_ellipse(c, 12, 7, 2, 2, ('S1', 'S2', 'S3'))
    c.set(12, 4, 'Y2')
    return finish(c, 'N0')


group.add('spr_desert_vulture', [vulture(f) for f in range(4)], (12, 20),
          'the vulture: frame 0 perched with folded wings, 1 to 3 its wing beat in flight', box=(4, 4, 20, 22))

group.write()
