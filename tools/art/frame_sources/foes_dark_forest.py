"""The creatures of the dark forest, each drawn as its own: the warty toad and its great
Toad King, the will-o-wisp (a cold blue flame with a face), the moonlight flower (a pale
bloom on a thorny stem that bites), the shadow (a hooded wisp of darkness with red eyes),
and the thorny vine's pieces. Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up,
strike, recoil). Imported by foes.py, which lists them in the foes' group."""
import math

from pix import Canvas
from foes_early import lit_ellipse, line, eye, finish, W, H, MW, MH


# ---- the toad ---------------------------------------------------------------------------

def toad_body(c, cx, base, s, f, skin, belly, warts, outline_eye):
    """A squat toad facing the viewer at scale s: wide body, splayed legs, eyes on top."""
    puff = [0, 1, 0, 0, 0][f]       # the throat swells in the idle
    crouch = [0, 0, 2, -2, 0][f]    # it sinks before the lunge and rises in it
    lean = [0, 0, -1, 2, 1][f]
    cx += lean
    by = base - 5 * s + crouch
    # hind legs, splayed
    for side in (-1, 1):
        lit_ellipse(c, cx + side * 7 * s, base - 2 * s, 3 * s, 2 * s, skin)
        for k in range(3):
            c.set(cx + side * (8 * s + k), base - 1, skin[0])
    lit_ellipse(c, cx, by, 9 * s, 5 * s + puff, skin)                  # body
    lit_ellipse(c, cx, by + 2 * s, 5 * s, 2 * s + puff, belly)         # pale throat and belly
    for dx, dy in ((-5, -2), (4, -3), (-2, -4), (6, 0), (-7, 0)):      # warts
        c.set(cx + dx * s, by + dy * s, warts)
    # the eyes, high on the head
    for side in (-1, 1):
        ex = cx + side * 4 * s
        lit_ellipse(c, ex, by - 4 * s, 2 * s, 2 * s, skin)
        c.rect(ex - s // 2 - (1 if s > 1 else 0), by - 4 * s - (s // 2), max(2, s), max(1, s), outline_eye)
        c.set(ex, by - 4 * s, 'N0')
    # the mouth: a long line, open in the strike with the tongue out
    if f == 3:
        c.rect(cx - 4 * s, by + 1, 8 * s, 2, 'R0')
        line(c, cx, by + 2, cx + 6 * s, by + 3 * s, 'R2', 1 + s // 2)
        c.set(cx + 6 * s, by + 3 * s, 'R3')
    else:
        c.rect(cx - 4 * s, by, 8 * s, 1, skin[0])


def toad(f):
    c = Canvas(W, H)
    toad_body(c, 16, 28, 1, f, ('T0', 'T1', 'T2'), ('T2', 'T3', 'T3'), 'E1', 'Y2')
    return finish(c, 'T0')


def toad_king(f):
    """The Toad King: twice the toad's size, purple-backed, a crown of toadstools on his head."""
    c = Canvas(MW, MH)
    toad_body(c, 24, 44, 2, f, ('P0', 'P1', 'T1'), ('T2', 'T3', 'T3'), 'P3', 'Y3')
    crouch = [0, 0, 2, -2, 0][f]
    lean = [0, 0, -1, 2, 1][f]
    top = 44 - 10 - 10 - 6 + crouch
    for dx, h in ((-5, 3), (0, 5), (5, 3)):   # three glowing toadstools as a crown
        x = 24 + lean + dx
        c.rect(x, top - h + 2, 1, h, 'N5')
        c.rect(x - 2, top - h, 5, 2, 'Y2')
        c.set(x - 1, top - h, 'Y3')
    return finish(c, 'P0')


# ---- the will-o-wisp --------------------------------------------------------------------

def wisp(f):
    """A floating flame of cold blue light, white at the heart, with two dark eyes; it flares
    up, darts forward and gutters back."""
    c = Canvas(W, H)
    flare = [0, 1, 2, 0, -1][f]
    lean = [0, 0, -1, 3, 1][f]
    cx, cy = 16 + lean, 17
    # the flickering tongues above
    for k, (dx, h) in enumerate(((-4, 5), (0, 8), (4, 6))):
        hh = h + flare + (1 if (k + f) % 2 else 0)
        lit_ellipse(c, cx + dx - lean // 2, cy - hh // 2 - 2, 2, hh // 2 + 1, ('B1', 'B2', 'B3'))
    lit_ellipse(c, cx, cy, 7, 7, ('B1', 'B2', 'B3'))
    lit_ellipse(c, cx - 1, cy + 1, 4, 4, ('B3', 'B4', 'N6'))
    # its tail trailing below
    for i in range(4):
        c.set(cx - lean + (i % 2) - 1, cy + 7 + i, 'B2' if i < 2 else 'B1')
    ey = cy
    c.rect(cx - 3, ey, 2, 2 if f != 3 else 1, 'B0')
    c.rect(cx + 2, ey, 2, 2 if f != 3 else 1, 'B0')
    if f == 3:
        c.rect(cx - 1, ey + 3, 3, 1, 'B0')
    return finish(c, 'B0')


# ---- the moonlight flower ---------------------------------------------------------------

def moonlight_flower(f):
    """A pale moon-blue bloom on a thorny stem with a toothed mouth at its heart: it sways,
    closes its petals, lunges with its mouth open and springs back."""
    c = Canvas(W, H)
    sway = [0, 1, -1, 3, 1][f]
    shut = [0, 0, 2, 0, 1][f]
    hx, hy = 16 + sway, 11 + (1 if f == 2 else 0)
    # the stem with its thorns and two leaves
    line(c, 16, 28, hx, hy + 4, 'E1', 2)
    for y in (24, 19):
        c.set(15, y, 'N5'); c.set(18, y - 2, 'N5')
    lit_ellipse(c, 12, 24, 3, 1, ('E1', 'E2', 'E3'))
    lit_ellipse(c, 20, 21, 3, 1, ('E1', 'E2', 'E3'))
    # five petals round the heart, closing toward it in the wind-up
    for k in range(5):
        a = math.radians(90 + k * 72)
        r = 6 - shut
        px, py = hx + round(math.cos(a) * r), hy - round(math.sin(a) * r)
        lit_ellipse(c, px, py, 3, 3, ('B3', 'B4', 'N6'))
    lit_ellipse(c, hx, hy, 3, 3, ('P1', 'P2', 'P3'))
    if f == 3:   # the mouth wide, teeth bared
        c.rect(hx - 2, hy - 1, 5, 3, 'P0')
        c.set(hx - 1, hy - 1, 'N6'); c.set(hx + 1, hy - 1, 'N6'); c.set(hx, hy + 1, 'N6')
    else:
        c.rect(hx - 1, hy, 3, 1, 'P0')
    return finish(c, 'B0')


# ---- the shadow -------------------------------------------------------------------------

def shadow(f):
    """A hooded shape of darkness that trails into smoke, two red eyes in the hood; it rises,
    reaches out a clawed arm and sinks back."""
    c = Canvas(W, H)
    rise = [0, 1, 2, 0, -1][f]
    lean = [0, 0, -1, 3, 1][f]
    cx, top = 16 + lean, 6 - rise
    # the body: a cloak widening downward and fraying into wisps
    for y in range(top + 6, 27):
        half = 3 + (y - top) // 3
        for x in range(cx - half, cx + half + 1):
            dx = x - cx
            shade = 'N1' if dx > half // 2 else 'N2' if dx > -half // 2 else 'P1'
            c.set(x, y, shade)
    for k, x in enumerate(range(cx - 7, cx + 8, 3)):     # the frayed hem
        c.rect(x, 27, 2, 1 + (k + f) % 2, 'N1')
    lit_ellipse(c, cx, top + 5, 5, 5, ('N1', 'N2', 'P1'))   # the hood
    lit_ellipse(c, cx + 1, top + 6, 3, 3, ('N0', 'N0', 'N0'))
    c.set(cx - 1, top + 6, 'R3'); c.set(cx + 2, top + 6, 'R3')
    if f == 3:   # the claw reaching out
        line(c, cx + 5, top + 12, cx + 11, top + 9, 'N2', 2)
        for d in (-1, 0, 1):
            c.set(cx + 12, top + 9 + d, 'N4')
    return finish(c, 'N0')


# ---- the thorny vine --------------------------------------------------------------------

VINE = ('E0', 'E1', 'E2', 'E3')


def vine_stem(c, points, sway):
    """A thick stem along the points with thorns on both sides, the thorns nodding by sway."""
    o, s, b, l = VINE
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(c, x0, y0, x1, y1, b, 3)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(c, x0, y0 - 1 if x0 != x1 else y0, x1, y1 - 1 if x0 != x1 else y1, l, 1)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(3, n, 6):
            x = x0 + (x1 - x0) * i // n
            y = y0 + (y1 - y0) * i // n
            if y0 == y1:   # a horizontal run: thorns up and down
                c.set(x + sway, y - 3, 'N5'); c.set(x + 2 - sway, y + 3, 'N5')
            else:
                c.set(x - 3, y + sway, 'N5'); c.set(x + 3, y + 2 - sway, 'N5')


def vine_piece(kind, k):
    """One vine piece at angle 0 (running right): the bud, the start under the flower, a
    straight run, a corner from the top edge to the right edge, the tip; k the swing frame."""
    c = Canvas(32, 32)
    sway = k - 1
    if kind == 'bud':
        vine_stem(c, [(16, 16), (22, 16)], sway)
        lit_ellipse(c, 24, 16 - sway, 2, 2, ('E2', 'E3', 'E4'))
    elif kind == 'start':
        vine_stem(c, [(16, 16), (32, 16)], sway)
        lit_ellipse(c, 16, 16, 4, 3, ('E0', 'E1', 'E2'))   # the root knot
    elif kind == 'straight':
        vine_stem(c, [(0, 16), (32, 16)], sway)
        lit_ellipse(c, 10 + sway, 13, 2, 1, ('E2', 'E3', 'E4'))   # a small leaf
    elif kind == 'corner':
        vine_stem(c, [(16, 0), (16, 16), (32, 16)], sway)
        lit_ellipse(c, 16, 16, 2, 2, ('E1', 'E2', 'E3'))
    else:  # the tip: curling up at its end
        vine_stem(c, [(0, 16), (20, 16)], sway)
        line(c, 20, 16, 24, 13 + sway, VINE[2], 2)
        c.set(25, 12 + sway, 'N5')
    return finish(c, VINE[0])


def vine_frames():
    return [vine_piece(kind, k) for kind in ('bud', 'start', 'straight', 'corner', 'tip') for k in range(3)]


CREATURES = {
    'spr_enemy_toad': (toad, 'the toad: warty and teal, its throat swells; it crouches and lashes its tongue'),
    'spr_enemy_will_o_wisp': (wisp, 'the will-o-wisp: a cold blue flame with eyes that flares and darts'),
    'spr_enemy_moonlight_flower': (moonlight_flower, 'the moonlight flower: a pale bloom with a toothed heart that bites'),
    'spr_enemy_shadow': (shadow, 'the shadow: a hooded wisp of darkness, red-eyed, that reaches out a claw'),
    'spr_midboss_toad': (toad_king, 'the Toad King: a great purple toad crowned with glowing toadstools'),
}
