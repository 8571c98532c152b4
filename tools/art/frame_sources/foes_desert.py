"""The creatures of the desert, each drawn as its own: the mirage (a wavering spirit of heat
in a veil of sand-gold light), the scorpion (claws up, its sting curled over its back), the
armadillo (a banded shell on short legs that curls into a ball in its last frame, the frame
the game shows while it is curled) and the sandworm (a ringed worm rearing out of a sand
mound with a round toothed maw). Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up,
strike, recoil). Imported by foes.py, which lists them in the foes' group."""
import math

from pix import Canvas
from foes_early import lit_ellipse, line, finish, W, H


# ---- the mirage -------------------------------------------------------------------------

def mirage(f):
    """A tall flickering heat spirit: a veil of gold light rippling into a tail of haze, two
    pale eyes; it flares up, lunges and wavers back."""
    c = Canvas(W, H)
    rise = [0, 1, 2, -1, 0][f]
    lean = [0, 0, -1, 3, 1][f]
    cx, top = 16 + lean, 5 - rise
    for y in range(top + 4, 27):
        wave = round(1.5 * math.sin((y + f * 2) * 0.7))
        half = 2 + (y - top) // 4
        for x in range(cx - half + wave, cx + half + wave + 1):
            dx = x - cx - wave
            c.set(x, y, 'Y1' if dx > half // 2 else 'Y2' if dx > -half // 2 else 'Y3')
    for k, x in enumerate(range(cx - 6, cx + 7, 3)):   # the hem breaking into haze
        c.rect(x + (k + f) % 2, 27, 1, 1 + (k + f) % 2, 'Y1')
    lit_ellipse(c, cx, top + 5, 4, 5, ('Y1', 'Y2', 'Y3'))   # the hooded head
    c.rect(cx - 2, top + 5, 1, 2, 'B4'); c.rect(cx + 2, top + 5, 1, 2, 'B4')
    if f == 3:   # arms of haze flung out
        line(c, cx + 4, top + 11, cx + 11, top + 8, 'Y2', 2)
        line(c, cx - 4, top + 11, cx - 9, top + 9, 'Y2', 1)
    return finish(c, 'Y0')


# ---- the scorpion -----------------------------------------------------------------------

def scorpion(f):
    """A sand-red scorpion seen from the front: two raised claws, eight legs, its segmented
    tail arching over its back with a dark sting; the tail draws back and stabs."""
    c = Canvas(W, H)
    crouch = [0, 1, 1, -1, 0][f]
    lean = [0, 0, -1, 2, 1][f]
    cx, by = 16 + lean, 23 + crouch
    for side in (-1, 1):   # legs
        for k in range(4):
            line(c, cx + side * (3 + k), by + 1, cx + side * (7 + k), by + 4, 'W1')
    lit_ellipse(c, cx, by, 6, 3, ('R1', 'R2', 'R3'))   # the body
    # the tail: segments arching up and over, the sting forward
    back = [0, 0, 2, -3, -1][f]
    pts = [(cx, by - 3), (cx + 2, by - 7), (cx + 3, by - 11), (cx + 2, by - 15 - back // 2),
           (cx - 1 + back, by - 17 - back // 2)]
    for (x, y) in pts:
        lit_ellipse(c, x, y, 2, 2, ('R1', 'R2', 'R3'))
    sx, sy = pts[-1]
    line(c, sx - 1, sy + 1, sx - 3, sy + 3 + (1 if f == 3 else 0), 'N1', 1)
    # the claws, raised to either side
    open_ = [1, 2, 3, 0, 1][f]
    for side in (-1, 1):
        ax, ay = cx + side * 8, by - 4
        line(c, cx + side * 4, by - 1, ax, ay, 'R1', 2)
        lit_ellipse(c, ax + side, ay - 2, 2, 2, ('R1', 'R2', 'R3'))
        c.set(ax + side * 2, ay - 4 - open_ // 2, 'R2'); c.set(ax, ay - 4 - open_ // 2, 'R2')
    c.set(cx - 2, by - 1, 'N0'); c.set(cx + 2, by - 1, 'N0')
    return finish(c, 'R0')


# ---- the armadillo ----------------------------------------------------------------------

BANDS = ('W1', 'W2', 'W3')


def armadillo(f):
    """A banded armadillo on short legs, its long ears and snout to the left; it hunches,
    butts forward, and in the last frame it is curled into an armoured ball."""
    c = Canvas(W, H)
    if f == 4:   # curled up: a ball of bands
        lit_ellipse(c, 16, 20, 9, 8, BANDS)
        for k in range(-6, 7, 3):
            for y in range(13, 28):
                if (16 + k, y) in c.px:
                    c.set(16 + k, y, 'W0')
        c.set(11, 16, 'W4'); c.set(12, 15, 'W4')
        return finish(c, 'W0')
    hunch = [0, 1, 2, -1][f]
    lean = [0, 0, 1, -3][f]
    cx, by = 17 + lean, 22 - hunch // 2
    for dx in (-6, -2, 3, 7):   # legs
        c.rect(cx + dx, by + 3, 2, 3, 'S1')
    lit_ellipse(c, cx, by, 9, 5 + hunch // 2, BANDS)   # the shell
    for k in range(-6, 7, 3):
        for y in range(by - 6, by + 5):
            if (cx + k, y) in c.px:
                c.set(cx + k, y, 'W1')
    lit_ellipse(c, cx - 10, by + 1, 3, 2, ('S1', 'S2', 'S3'))   # the head
    line(c, cx - 12, by + 2, cx - 15, by + 3, 'S2', 1)          # the snout
    c.set(cx - 10, by - 2, 'S2'); c.set(cx - 9, by - 3, 'S2')   # an ear
    c.set(cx - 11, by, 'N0')
    line(c, cx + 9, by + 2, cx + 13, by + 4, 'W2', 1)           # the tail
    return finish(c, 'W0')


# ---- the sandworm -----------------------------------------------------------------------

def sandworm(f):
    """A ringed worm rearing out of a mound of sand, a round maw ringed with teeth at its
    top; it rears, lunges down at its foe and sinks back."""
    c = Canvas(W, H)
    rear = [0, 1, 3, -2, 0][f]
    lean = [0, 0, -1, 4, 1][f]
    lit_ellipse(c, 16, 27, 11, 3, ('Y0', 'Y1', 'Y2'))   # the mound
    segs = 5
    for i in range(segs):
        t = i / (segs - 1)
        x = 16 + round(lean * t) + round(math.sin(t * 3 + f) * 1)
        y = 26 - round(t * (16 + rear))
        lit_ellipse(c, x, y, 4 - t, 3, ('R1', 'S1', 'S2'))
        c.rect(x - 3, y + 2, 6, 1, 'R0')   # the rings
    hx, hy = 16 + lean, 26 - (16 + rear)
    lit_ellipse(c, hx, hy - 1, 4, 3, ('R1', 'S1', 'S2'))
    mouth = 2 if f in (2, 3) else 1
    lit_ellipse(c, hx, hy - 2, mouth + 1, mouth, ('R0', 'R0', 'R1'))
    for dx in (-2, 0, 2):
        c.set(hx + dx, hy - 2 - mouth, 'N6')
    return finish(c, 'R0')


CREATURES = {
    'spr_enemy_mirage': (mirage, 'the mirage: a wavering spirit of gold heat with pale eyes that flares and lunges'),
    'spr_enemy_scorpion': (scorpion, 'the scorpion: claws raised and its sting curled over its back; it stabs'),
    'spr_enemy_armadillo': (armadillo, 'the armadillo: a banded shell on short legs; it butts, and its last frame is '
                            'the armoured ball it curls into'),
    'spr_enemy_sandworm': (sandworm, 'the sandworm: a ringed worm rearing from a sand mound, its round maw toothed'),
}
