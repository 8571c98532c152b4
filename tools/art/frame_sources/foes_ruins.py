"""The creatures of the burning ruins, each drawn as its own: the horde imp (a small
winged devil of the Horde, horned and sharp-tailed, that hovers on beating bat wings), the
fire demon (a hunched body of cooling lava split by glowing cracks, crowned with flames,
with white-hot eyes) and the hellhound (a black hound seen from the front, a mane of
embers round its neck). Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up,
strike, recoil). Imported by foes.py, which lists them in the foes' group."""
from pix import Canvas
from foes_early import lit_ellipse, line, finish, W, H

HIDE = ('R0', 'R1', 'R2')
WING = ('N0', 'R0', 'R1')
HORN = 'W4'


# ---- the horde imp ----------------------------------------------------------------------

def imp_wing(c, cx, cy, side, up):
    """A bat wing spreading to one side: three bony fingers and the skin between them."""
    tip_y = cy - 6 - up
    for k, (dx, dy) in enumerate(((9, -6 - up), (10, -1 - up // 2), (8, 3))):
        line(c, cx + side * 2, cy, cx + side * dx, cy + dy, WING[0])
    for y in range(tip_y, cy + 4):
        reach = 2 + int((y - tip_y) * 0.9) if y < cy else 9 - (y - cy) * 2
        for i in range(2, max(2, min(10, reach))):
            if c.get(cx + side * i, y) is None:
                c.set(cx + side * i, y, WING[1] if (i + y) % 3 else WING[2])


def imp(f):
    """It hovers, wings beating; it draws back with its wings high, lunges claws first and
    flutters back."""
    c = Canvas(W, H)
    bob = [0, -1, 1, 0, -1][f]
    lean = [0, 0, -2, 3, 1][f]
    up = [1, 4, 5, 0, 3][f]
    cx, cy = 16 + lean, 17 + bob
    for side in (-1, 1):
        imp_wing(c, cx, cy - 2, side, up)
    # the tail, curling behind with its barbed tip
    line(c, cx + 2, cy + 5, cx + 7, cy + 8, 'R0')
    c.set(cx + 8, cy + 7, 'R2'); c.set(cx + 8, cy + 8, 'R2'); c.set(cx + 9, cy + 8, 'R2')
    lit_ellipse(c, cx, cy + 2, 4, 4, HIDE)           # the pot belly
    lit_ellipse(c, cx, cy - 5, 5, 4, HIDE, 'R3')     # the head
    for side in (-1, 1):                             # the horns
        c.set(cx + side * 3, cy - 9, HORN); c.set(cx + side * 4, cy - 10, HORN); c.set(cx + side * 4, cy - 11, 'W3')
    # eyes of the Horde and a grin
    c.set(cx - 2, cy - 5, 'Y3'); c.set(cx + 2, cy - 5, 'Y3')
    if f == 3:
        c.rect(cx - 2, cy - 3, 5, 2, 'N0'); c.set(cx - 1, cy - 3, 'N6'); c.set(cx + 1, cy - 3, 'N6')
    else:
        c.rect(cx - 1, cy - 2, 3, 1, 'R0')
    # little legs dangling, claws out in the strike
    for side in (-1, 1):
        c.rect(cx + side * 2, cy + 6, 1, 2, 'R1')
    if f == 3:
        for d in (-1, 0, 1):
            c.set(cx - 7, cy + d, 'N6')
        line(c, cx - 3, cy + 1, cx - 6, cy, 'R1')
    # its shadow is the runtime's: it flies
    return finish(c, 'N0')


# ---- the fire demon ---------------------------------------------------------------------

LAVA = ('N0', 'N1', 'R0')
CRACK = ('R2', 'Y2')
FLAME = ('R2', 'Y2', 'Y3')


def flame(c, x, y, h, lean):
    for j in range(h):
        t = j / max(1, h - 1)
        half = max(0, round((1 - t) * 1.6))
        cx = x + round(lean * t * t)
        for i in range(-half, half + 1):
            c.set(cx + i, y - j, FLAME[2] if abs(i) < half and t < 0.5 else FLAME[1] if t < 0.8 else FLAME[0])


def fire_demon(f):
    """It sways as its flames lick upward; it rears back with a fist of fire raised, slams
    it down and settles, smoking."""
    c = Canvas(W, H)
    rise = [0, 1, 2, -1, 0][f]
    lean = [0, 0, -2, 3, 1][f]
    cx, top = 16 + lean, 9 - rise
    # the legs, thick stumps of rock
    for side in (-1, 1):
        lit_ellipse(c, 16 + side * 4, 26, 3, 2, LAVA)
    lit_ellipse(c, cx, top + 11, 7, 7, LAVA)         # the hunched body
    lit_ellipse(c, cx, top + 3, 5, 4, LAVA)          # the head, sunk between its shoulders
    # glowing cracks over the body
    for (dx, dy) in ((-3, 8), (-2, 9), (-2, 10), (2, 12), (3, 13), (3, 14), (0, 15), (-4, 13), (4, 9)):
        c.set(cx + dx, top + dy, CRACK[0] if (dx + f) % 2 else CRACK[1])
    # the crown of flames, flickering
    for k, (dx, h) in enumerate(((-3, 5), (0, 8), (3, 6))):
        flame(c, cx + dx, top, h + ((k + f) % 2), (1 if (k + f) % 2 else -1))
    c.set(cx - 2, top + 3, 'N6'); c.set(cx + 2, top + 3, 'N6')   # white-hot eyes
    c.rect(cx - 1, top + 5, 3, 1, 'Y2')                          # the glowing maw
    # the arms: one raised with a fist of fire in the wind-up, slammed down in the strike
    arm = {0: (-9, 2), 1: (-9, 3), 2: (-7, -6), 3: (-10, 6), 4: (-9, 3)}[f]
    line(c, cx - 5, top + 9, cx + arm[0], top + 9 + arm[1], LAVA[1], 2)
    lit_ellipse(c, cx + arm[0], top + 9 + arm[1], 2, 2, ('R2', 'Y2', 'Y3') if f in (2, 3) else LAVA)
    line(c, cx + 5, top + 9, cx + 9, top + 13, LAVA[1], 2)
    lit_ellipse(c, cx + 9, top + 13, 2, 2, LAVA)
    if f == 4:   # smoke curling off it
        for (dx, dy) in ((5, -2), (6, -4), (5, -6)):
            c.set(cx + dx, top + dy, 'N3')
    return finish(c, 'N0')


# ---- the hellhound ----------------------------------------------------------------------

COAT = ('N0', 'N1', 'N2')


def hellhound(f):
    """A black hound seen from the front, its eyes and the embers of its mane aglow: it pants,
    crouches snarling, snaps forward with its jaws wide and draws back."""
    c = Canvas(W, H)
    crouch = [0, 0, 2, -1, 0][f]
    lunge = [0, 0, 0, 2, 1][f]
    cx, cy = 16, 19 + crouch + lunge
    # the haunches behind and the tail with its burning tip
    for side in (-1, 1):
        lit_ellipse(c, cx + side * 6, cy + 4, 3, 3, COAT)
    line(c, cx + 7, cy + 2, cx + 11, cy - 3, COAT[1], 2)
    flame(c, cx + 11, cy - 3, 4 + (f % 2), 1)
    lit_ellipse(c, cx, cy, 6, 5, COAT)               # the deep chest
    for side in (-1, 1):                             # the forelegs and paws
        c.rect(cx + side * 3 - (1 if side < 0 else 0), cy + 3, 2, 28 - (cy + 3), COAT[1])
        c.rect(cx + side * 3 - (1 if side < 0 else 0) - (1 if side < 0 else 0), 27, 3, 1, COAT[2])
    # the mane of embers round the neck, flickering
    for k, dx in enumerate((-6, -3, 0, 3, 6)):
        flame(c, cx + dx, cy - 3, 3 + (k + f) % 3, (1 if dx > 0 else -1) if dx else 0)
    hy = cy - 7 + (1 if f == 2 else 0)
    lit_ellipse(c, cx, hy, 5, 4, COAT)               # the head
    for side in (-1, 1):                             # the pointed ears, red inside
        for j in range(4):
            c.rect(cx + side * 4 - (1 if j < 2 else 0), hy - 6 + j, 1 + (1 if j >= 2 else 0), 1, COAT[1])
        c.set(cx + side * 4, hy - 4, 'R1')
    lit_ellipse(c, cx, hy + 3, 3, 2, ('N1', 'N2', 'N3'))   # the muzzle
    c.set(cx, hy + 2, 'N0')
    c.set(cx - 2, hy - 1, 'R3'); c.set(cx + 2, hy - 1, 'R3')   # the glowing eyes
    if f == 2:
        c.set(cx - 2, hy - 2, 'R2'); c.set(cx + 2, hy - 2, 'R2')
    if f == 3:   # the jaws wide, fangs bared
        c.rect(cx - 2, hy + 4, 5, 3, 'R0')
        c.set(cx - 2, hy + 4, 'N6'); c.set(cx + 2, hy + 4, 'N6'); c.set(cx, hy + 6, 'R2')
    else:
        c.rect(cx - 1, hy + 5, 3, 1, 'N0')
    return finish(c, 'N0')


CREATURES = {
    'spr_enemy_horde_imp': (imp, 'the horde imp: a small red devil on bat wings, horned, its tail barbed, that lunges '
                            'claws first'),
    'spr_enemy_fire_demon': (fire_demon, 'the fire demon: a hunched body of cooling lava with glowing cracks and a '
                             'crown of flames, that slams down a fist of fire'),
    'spr_enemy_hellhound': (hellhound, 'the hellhound: a black hound with glowing eyes and a mane of embers, that '
                            'snaps with its jaws wide'),
}
