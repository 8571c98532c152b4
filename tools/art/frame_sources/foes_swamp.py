"""The creatures of the swamp, each drawn as its own: the siren (a teal sea-maiden on a
mossy rock, her long hair streaming, who draws breath and sings), the mud creature (a
dripping heap of swamp mud with glowing eyes that rears up and lunges with its maw) and
the siren midboss (a greater siren crowned with shells, drawn pale so that her colour ramp
recolours her), the lizard (long, low and spotted, snapping with its tongue) and the mimic
(a mossy chest that gapes on its teeth). Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up, strike, recoil).
Imported by foes.py, which lists them in the foes' group."""
from pix import Canvas
from foes_early import lit_ellipse, line, eye, finish, W, H, MW, MH


# ---- the siren ----------------------------------------------------------------------------

def siren_body(c, cx, base, s, f, skin, hair, tail, rock, note):
    """A siren sitting on a rock at scale s: a fish tail curled round it, a slim body, long
    hair that sways; she breathes in (2), sings with her arms spread (3) and falls back (4)."""
    sway = [0, 1, 0, 2, 1][f]
    lean = [0, 0, -1, 1, 0][f]
    lift = [0, 0, 1, 0, 0][f]
    lit_ellipse(c, cx, base - 3 * s, 8 * s, 3 * s, rock)                 # the mossy rock
    c.rect(cx - 6 * s, base - 6 * s, 3 * s, s, 'E3')
    # the tail, curled over the rock's side with its fin
    lit_ellipse(c, cx + 3 * s, base - 6 * s, 5 * s, 2 * s, tail)
    fx = cx + 8 * s
    for k in range(3 * s):
        c.set(fx + k // 2, base - 8 * s - k + sway, tail[2])
        c.set(fx + k // 2 + 1, base - 5 * s + k // 2, tail[1])
    # the body and the head
    bx = cx - s + lean * s
    top = base - 17 * s - lift * s
    lit_ellipse(c, bx, top + 9 * s, 3 * s, 4 * s, skin)
    lit_ellipse(c, bx, top + 3 * s, 3 * s, 3 * s, skin)
    # the hair falling down her back, swaying
    for k in range(5 * s):
        c.set(bx + 3 * s + (sway * k) // (5 * s), top + 2 * s + k, hair[1])
        c.set(bx + 3 * s + 1 + (sway * k) // (5 * s), top + 3 * s + k, hair[0])
    lit_ellipse(c, bx + s, top + s, 3 * s, 2 * s, hair)
    eye(c, bx - 2 * s, top + 3 * s, 'N6', 'T0')
    # the arms: down at rest, back in the breath, spread in the song
    if f == 3:
        line(c, bx - 2 * s, top + 7 * s, bx - 7 * s, top + 4 * s, skin[1], s)
        line(c, bx + 2 * s, top + 7 * s, bx + 6 * s, top + 5 * s, skin[1], s)
        c.rect(bx - 2 * s, top + 4 * s, 2 * s, s, 'R1')              # the open mouth
        for k, (dx, dy) in enumerate(((-6, -2), (-9, 1), (-4, -5))):   # the song's sparks
            c.set(bx + dx * s, top + dy * s, note)
    elif f == 2:
        line(c, bx - 2 * s, top + 7 * s, bx + s, top + 11 * s, skin[1], s)
    else:
        line(c, bx - 2 * s, top + 7 * s, bx - 3 * s, top + 11 * s, skin[1], s)
        c.rect(bx - 2 * s, top + 4 * s, s, 1, skin[0])


def siren(f):
    c = Canvas(W, H)
    siren_body(c, 16, 29, 1, f, ('T1', 'T2', 'T3'), ('E1', 'E2', 'E3'), ('T0', 'B2', 'T3'),
               ('N2', 'N3', 'N4'), 'R3')
    return finish(c, 'T0')


def siren_queen(f):
    """The siren queen: twice the siren's size, pale so her colour ramp paints her, a crown
    of shells on her head."""
    c = Canvas(MW, MH)
    siren_body(c, 24, 46, 2, f, ('N4', 'N5', 'N6'), ('N3', 'N4', 'N5'), ('N2', 'N4', 'N6'),
               ('N1', 'N2', 'N3'), 'N6')
    lift = [0, 0, 1, 0, 0][f]
    lean = [0, 0, -1, 1, 0][f]
    top = 46 - 34 - 2 * lift
    for dx in (-4, 0, 4):
        x = 22 + 2 * lean + dx
        c.rect(x - 1, top - 3, 3, 2, 'N6')
        c.set(x, top - 4, 'N5')
    return finish(c, 'N0')


# ---- the mud creature ---------------------------------------------------------------------

def mud_creature(f):
    """A heap of dripping mud with two glowing eyes; it heaves, rears up, lunges with its
    maw open and slumps back."""
    c = Canvas(W, H)
    rear = [0, 1, 4, 1, -1][f]
    lean = [0, 0, -1, 3, 1][f]
    cx, base = 16 + lean, 29
    lit_ellipse(c, 16, base - 3, 11, 3, ('W0', 'W1', 'W2'))              # the spreading heap
    lit_ellipse(c, cx, base - 9 - rear // 2, 8, 7 + rear // 2, ('W0', 'W1', 'W2'))
    lit_ellipse(c, cx - 1, base - 16 - rear, 5, 4, ('W1', 'W2', 'W3'))   # the head
    for k, x in enumerate((cx - 7, cx - 2, cx + 5)):                     # the drips
        n = 2 + (k + f) % 3
        c.rect(x, base - 8 + k, 1, n, 'W1')
        c.set(x, base - 8 + k + n, 'W2')
    ey = base - 17 - rear
    c.set(cx - 3, ey, 'Y3'); c.set(cx - 2, ey, 'Y2')
    c.set(cx + 1, ey, 'Y3'); c.set(cx + 2, ey, 'Y2')
    if f == 3:   # the maw wide
        c.rect(cx - 3, ey + 2, 6, 3, 'N0')
        c.set(cx - 2, ey + 2, 'N5'); c.set(cx + 1, ey + 2, 'N5')
    else:
        c.rect(cx - 2, ey + 3, 4, 1, 'W0')
    c.set(cx + 4, base - 12, 'E3'); c.set(cx - 5, base - 6, 'E2')        # weed in the mud
    return finish(c, 'N0')


# ---- the lizard ---------------------------------------------------------------------------

def lizard(f):
    """A long, low swamp lizard seen from the side: a spotted olive back, a curling tail,
    splayed legs; it lifts its head, snaps forward with its tongue out and recoils."""
    c = Canvas(W, H)
    lift = [0, 1, 2, 0, -1][f]
    lean = [0, 0, -1, 3, 1][f]
    curl = [0, 1, 0, -1, 1][f]
    base = 28
    # the tail, curling up behind
    for i in range(9):
        x = 6 - i // 2 + lean // 2
        y = base - 5 - (i * i) // 12 + (curl if i > 5 else 0)
        c.rect(x, y, 2, 2, 'E2' if i < 6 else 'E3')
    lit_ellipse(c, 15 + lean // 2, base - 5, 8, 3, ('E1', 'E2', 'E3'))       # the body
    for dx in (-5, 5):                                                         # the legs
        c.rect(15 + dx + lean // 2, base - 3, 2, 3, 'E1')
        c.set(15 + dx + lean // 2 - 1, base - 1, 'E1')
    hx, hy = 23 + lean, base - 7 - lift
    lit_ellipse(c, hx, hy, 4, 2, ('E1', 'E2', 'E3'))                          # the head
    c.set(hx + 1, hy - 1, 'Y3'); c.set(hx + 2, hy - 1, 'N0')                  # a golden eye
    for x in (11, 15, 19):                                                     # spots on the back
        c.set(x + lean // 2, base - 7, 'W3')
    if f == 3:
        line(c, hx + 4, hy + 1, hx + 8, hy + 2, 'R2', 1)
        c.set(hx + 8, hy + 1, 'R3'); c.set(hx + 8, hy + 3, 'R3')
    else:
        c.set(hx + 4, hy + 1, 'E0')
    return finish(c, 'E0')


# ---- the mimic ----------------------------------------------------------------------------

def mimic(f):
    """A mossy, waterlogged chest that is no chest: its lid lifts on a row of teeth and a
    red tongue; it gapes, snaps down on the hero and rattles shut."""
    c = Canvas(W, H)
    gape = [0, 1, 3, 6, 1][f]
    lean = [0, 0, -1, 2, 1][f]
    x0, base = 7 + lean, 29
    c.rect(x0, base - 9, 18, 9, 'W2')                       # the box
    c.rect(x0, base - 9, 18, 1, 'W3')
    c.rect(x0, base - 5, 18, 1, 'W1')
    c.rect(x0 + 8, base - 8, 2, 3, 'Y2')                    # the lock
    c.set(x0 + 8, base - 7, 'Y1')
    top = base - 9 - gape
    if gape > 0:                                            # the open mouth with teeth and tongue
        c.rect(x0 + 1, top + 2, 16, gape, 'N0')
        for x in range(x0 + 1, x0 + 17, 3):
            c.set(x, base - 10, 'N6'); c.set(x + 1, top + 3, 'N6')
        if gape > 2:
            c.rect(x0 + 6, base - 11, 6, 2, 'R2')
            c.set(x0 + 11, base - 12, 'R3')
    c.rect(x0 - 1, top - 3, 20, 4, 'W2')                    # the lid
    c.rect(x0 - 1, top - 3, 20, 1, 'W3')
    for x in (x0 + 1, x0 + 7, x0 + 14):                     # moss and weed hanging from it
        c.rect(x, top + 1, 2, 1, 'E2')
        c.set(x + (f % 2), top + 2, 'E3')
    if gape > 2:                                            # its eyes glint inside the lid
        c.set(x0 + 4, top + 2, 'Y3'); c.set(x0 + 13, top + 2, 'Y3')
    return finish(c, 'W0')


CREATURES = {
    'spr_enemy_siren': (siren, 'the siren: a teal sea-maiden on a mossy rock who breathes in and sings'),
    'spr_enemy_swamp_creature': (mud_creature, 'the mud creature: a dripping heap of mud with glowing eyes that '
                                 'rears up and lunges with its maw'),
    'spr_enemy_lizard': (lizard, 'the lizard: long and low, olive and spotted, it lifts its head and snaps with its '
                         'tongue'),
    'spr_enemy_mimic': (mimic, 'the mimic: a mossy chest whose lid lifts on teeth and a red tongue and snaps shut'),
    'spr_midboss_siren': (siren_queen, 'the siren queen: a pale greater siren crowned with shells, her colour ramp '
                          'paints her'),
}
