"""The tower's foes, each drawn as its own: the winged knight (a knight in steel plate and a
violet tabard on great pale wings, his sword raised and brought down), the angel eye (a floating
eyeball with a blue iris, white feathered wings and a gold halo), the demon eye (a bloodshot
eyeball with a red iris, leathery bat wings and two small horns) and the Horde's hand (a black
clawed hand with ember-red veins, reaching up out of the floor). Frames 0 and 1 the idle loop,
2 to 4 the blow (wind-up, strike, recoil). Imported by foes.py, which lists it in the foes'
group."""
from pix import Canvas
from foes_early import lit_ellipse, line, finish, W, H

STEEL = ('N3', 'N4', 'N5')
FEATHER = ('N4', 'N5', 'N6')
TABARD = ('P1', 'P2', 'P3')


def wing(c, root_x, root_y, side, spread, ramp, feathered=True):
    """A wing from its root, `side` -1 left or 1 right, `spread` 0 folded to 2 wide open."""
    s, b, l = ramp
    span = 7 + 2 * spread
    tip = (root_x + side * span, root_y - 5 - spread)
    line(c, root_x, root_y, tip[0], tip[1], l, 2)
    for k in range(4 if feathered else 3):
        fx = root_x + side * (2 + k * span // 4)
        fy = root_y - 2 - k * (5 + spread) // 4
        line(c, fx, fy, fx + side * (1 if feathered else 0), fy + 6 - k, b if k % 2 else s, 2)
    if not feathered:
        line(c, root_x, root_y + 1, tip[0], tip[1] + 6, s)


def winged_knight(f):
    c = Canvas(W, H)
    bob = [0, -1, 0, 1, 0][f]
    spread = [1, 2, 2, 0, 1][f]
    cx, feet = 16, 28
    hip = feet - 7 + bob
    # the wings behind him
    for side in (-1, 1):
        wing(c, cx + side * 3, hip - 7, side, spread, FEATHER)
    # legs in greaves
    for dx in (-3, 1):
        c.rect(cx + dx, hip, 3, feet - hip, 'N3')
        c.rect(cx + dx, hip, 1, feet - hip, 'N5')
        c.rect(cx + dx, feet - 1, 3, 1, 'N2')
    # the tabard over the breastplate
    top = hip - 9
    lit_ellipse(c, cx, top + 4, 5, 5, STEEL)
    c.rect(cx - 3, top + 4, 6, 6, 'P2')
    c.rect(cx - 3, top + 4, 1, 6, 'P3')
    c.rect(cx - 1, top + 5, 2, 3, 'Y2')                       # a gold mark
    # the helm with its violet plume and the visor slit
    lit_ellipse(c, cx, top - 2, 4, 4, STEEL)
    c.rect(cx - 3, top - 2, 7, 1, 'N0')
    c.set(cx + 1, top - 2, 'B3')
    line(c, cx, top - 6, cx - 3, top - 8, 'P3', 2)
    # the shield arm and the sword arm that moves with the blow
    c.rect(cx - 7, top + 3, 3, 5, 'N4')
    c.rect(cx - 7, top + 3, 1, 5, 'N5')
    hand = [(cx + 6, top + 6), (cx + 6, top + 5), (cx + 4, top - 4), (cx + 8, top + 7), (cx + 7, top + 5)][f]
    line(c, cx + 4, top + 2, hand[0], hand[1], 'N4')
    tip = [(hand[0] + 1, hand[1] - 9), (hand[0] + 1, hand[1] - 9), (hand[0] - 5, hand[1] - 7),
           (hand[0] + 6, hand[1] + 2), (hand[0] + 3, hand[1] - 8)][f]
    line(c, hand[0], hand[1], tip[0], tip[1], 'N6')
    c.rect(hand[0] - 1, hand[1], 3, 1, 'Y2')                  # the guard
    if f == 3:
        c.set(tip[0] + 1, tip[1], 'B4')                       # the cut's glint
    return finish(c, 'N1')


def eye_body(c, cx, cy, look, iris, veins):
    lit_ellipse(c, cx, cy, 7, 7, ('N4', 'N5', 'N6'))
    lit_ellipse(c, cx + look, cy, 3, 3, iris)
    c.rect(cx + look, cy - 1, 1, 2, 'N0')                      # the pupil
    c.set(cx + look - 1, cy - 2, 'N6')                        # its glint
    for x, y in veins:
        c.set(cx + x, cy + y, 'R2')


def angel_eye(f):
    c = Canvas(W, H)
    bob = [0, -1, -2, 1, 0][f]
    spread = [1, 2, 2, 0, 1][f]
    cx, cy = 16, 15 + bob
    for side in (-1, 1):
        wing(c, cx + side * 5, cy + 1, side, spread, FEATHER)
    look = [0, 0, -1, 2, 1][f]
    eye_body(c, cx, cy, look, ('B1', 'B2', 'B3'), ())
    # the halo floating over it
    for x in range(cx - 4, cx + 5):
        c.set(x, cy - 10, 'Y2')
    c.set(cx - 5, cy - 9, 'Y1'); c.set(cx + 5, cy - 9, 'Y1')
    c.set(cx - 1, cy - 10, 'Y3')
    if f == 3:
        for k in range(3):
            c.set(cx + 9 + k, cy, 'B4')                       # its stare's flash
    return finish(c, 'Y0')


def demon_eye(f):
    c = Canvas(W, H)
    bob = [0, 1, -1, 1, 0][f]
    spread = [1, 2, 2, 0, 1][f]
    cx, cy = 16, 15 + bob
    for side in (-1, 1):
        wing(c, cx + side * 5, cy + 1, side, spread, ('R0', 'R1', 'P1'), feathered=False)
    look = [0, 0, -1, 2, 1][f]
    eye_body(c, cx, cy, look, ('R0', 'R1', 'R2'), ((-5, -2), (-4, 3), (5, 3), (4, -4)))
    # two small horns
    line(c, cx - 4, cy - 6, cx - 6, cy - 9, 'N1')
    line(c, cx + 4, cy - 6, cx + 6, cy - 9, 'N1')
    if f == 3:
        for k in range(3):
            c.set(cx + 9 + k, cy, 'R3')
    return finish(c, 'R0')


def horde_hand(f):
    c = Canvas(W, H)
    lift = [0, 1, -2, 2, 0][f]
    curl = [0, 1, 2, -1, 0][f]
    cx, ground = 16, 28
    # the hole it comes out of
    lit_ellipse(c, cx, ground - 1, 9, 2, ('N0', 'N0', 'N1'))
    wrist = ground - 2
    palm = ground - 12 + lift
    c.rect(cx - 3, palm + 4, 7, wrist - palm - 3, 'N1')
    c.rect(cx - 3, palm + 4, 1, wrist - palm - 3, 'N2')
    lit_ellipse(c, cx, palm + 2, 5, 4, ('N0', 'N1', 'N2'))
    # ember veins
    line(c, cx, wrist - 1, cx, palm + 4, 'R2')
    line(c, cx, palm + 4, cx - 2, palm, 'R1')
    # four clawed fingers and a thumb, curling with the grab
    for k, dx in enumerate((-4, -1, 2, 5)):
        tip_x = dx + cx + (curl if dx > 0 else -curl) // 2
        tip_y = palm - 7 + abs(dx) // 2 + curl
        line(c, cx + dx, palm, tip_x, tip_y, 'N1', 2)
        c.set(tip_x, tip_y - 1, 'R3')
    line(c, cx - 5, palm + 4, cx - 9, palm + 1 + curl, 'N1', 2)
    c.set(cx - 9, palm + curl, 'R3')
    return finish(c, 'N0')


CREATURES = {
    'spr_enemy_winged_knight': (winged_knight, 'the winged knight: steel plate and a violet tabard on great pale '
                                               'wings, his sword raised and brought down'),
    'spr_enemy_angel_eye': (angel_eye, 'the angel eye: a floating eyeball with a blue iris, white feathered wings '
                                       'and a gold halo'),
    'spr_enemy_demon_eye': (demon_eye, 'the demon eye: a bloodshot eyeball with a red iris, leathery bat wings '
                                       'and two small horns'),
    'spr_enemy_horde_hand': (horde_hand, 'the Horde\'s hand: a black clawed hand with ember veins reaching up out '
                                         'of the floor'),
}
