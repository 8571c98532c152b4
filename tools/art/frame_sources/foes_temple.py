"""The temple's foes, each drawn as its own: the skeleton (a thin rattling frame of pale bones,
a grinning skull with red pinpoint eyes and a notched bronze sword), the manticore (a gold lion
with jade bat wings and a scorpion tail), the living statue (a guardian of green-gold stone with
glowing eyes) and the minotaur (a bull-headed brute with a great axe). Frames 0 and 1 the idle
loop, 2 to 4 the blow (wind-up, strike, recoil). Imported by foes.py, which lists it in the
foes' group."""
from pix import Canvas
from foes_early import lit_ellipse, line, finish, W, H

BONE = ('N4', 'N5', 'N6')


def skeleton(f):
    c = Canvas(W, H)
    bob = [0, 1, 0, -1, 1][f]
    lean = [0, 0, -1, 2, 1][f]
    cx, feet = 15 + lean, 28
    hip = feet - 9 + bob
    # legs: two shins and thighs, knees bent a little
    for side in (-1, 1):
        knee = (cx + side * 3, hip + 5)
        line(c, cx + side * 2, hip, knee[0], knee[1], 'N5')
        line(c, knee[0], knee[1], cx + side * 3, feet - 1, 'N5')
        c.rect(cx + side * 3 - (2 if side < 0 else 0), feet - 1, 3, 1, 'N4')   # the foot bones
    c.rect(cx - 3, hip - 1, 7, 2, 'N4')                                       # pelvis
    # spine and ribs
    top = hip - 9
    line(c, cx, hip - 1, cx, top, 'N4')
    for k in range(3):
        y = top + 2 + 2 * k
        c.rect(cx - 3 + k // 2, y, 7 - k, 1, 'N5')
    c.rect(cx - 4, top, 9, 1, 'N5')                                           # collar bones
    # the skull, grinning, with red eyes
    lit_ellipse(c, cx, top - 4, 4, 4, BONE)
    c.rect(cx - 2, top - 5, 2, 2, 'N0')
    c.rect(cx + 1, top - 5, 2, 2, 'N0')
    c.set(cx - 1, top - 4, 'R2')
    c.set(cx + 2, top - 4, 'R2')
    c.rect(cx - 2, top - 1, 5, 1, 'N1')
    for k in range(3):
        c.set(cx - 1 + 2 * k, top - 1, 'N5')                                  # teeth
    # the back arm hangs; the sword arm moves with the blow
    line(c, cx - 4, top + 1, cx - 6, top + 7 + bob, 'N5')
    hand = [(cx + 6, top + 7), (cx + 6, top + 6), (cx + 5, top - 3), (cx + 9, top + 5), (cx + 7, top + 7)][f]
    line(c, cx + 4, top + 1, hand[0], hand[1], 'N5')
    tip = [(hand[0] + 1, hand[1] - 8), (hand[0] + 1, hand[1] - 8), (hand[0] - 4, hand[1] - 7),
           (hand[0] + 7, hand[1] + 1), (hand[0] + 3, hand[1] - 7)][f]
    line(c, hand[0], hand[1], tip[0], tip[1], 'Y1')
    line(c, hand[0] + 1, hand[1], tip[0] + 1, tip[1], 'Y2')
    c.rect(hand[0] - 1, hand[1], 3, 1, 'W1')                                  # the guard
    if f == 3:
        c.set(tip[0] + 1, tip[1] - 1, 'N6')                                   # the cut's glint
    return finish(c, 'N1')



def tri(c, a, b, d, colour):
    """Fills the triangle a, b, d (pixel centres inside it or on its edge)."""
    xs, ys = (a[0], b[0], d[0]), (a[1], b[1], d[1])

    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    for y in range(min(ys), max(ys) + 1):
        for x in range(min(xs), max(xs) + 1):
            s = (side(a, b, x, y), side(b, d, x, y), side(d, a, x, y))
            if min(s) >= 0 or max(s) <= 0:
                c.set(x, y, colour)


def lit_rect(c, x, y, w, h, ramp):
    """A block lit from the top left: its left column and top row light, its right column and
    bottom row in shadow."""
    s, b, l = ramp
    c.rect(x, y, w, h, b)
    c.rect(x, y, w, 1, l)
    c.rect(x, y, 1, h, l)
    c.rect(x + w - 1, y + 1, 1, h - 1, s)
    c.rect(x + 1, y + h - 1, w - 1, 1, s)


# ---- the manticore ----------------------------------------------------------------------

LION = ('Y1', 'Y2', 'Y3')
MANE = ('W1', 'W2', 'W3')
STING = ('R1', 'R2', 'R3')


def manticore(f):
    """A gold lion facing left with a dark red mane, jade bat wings spread over its back and a
    segmented scorpion tail arched over them; the tail draws back and stabs past its head."""
    c = Canvas(W, H)
    bob = [0, 1, 1, 0, 0][f]
    lean = [0, 0, 1, -3, -1][f]
    cx, by = 17 + lean, 20 + bob
    # the far legs, a shade darker, then the wings behind the body
    for dx in (-4, 5):
        c.rect(cx + dx + 1, by + 2, 2, 27 - by, 'Y0')
    flap = [0, 1, -2, 2, 0][f]
    root = (cx + 1, by - 3)
    for tipx, tipy, colour in ((cx - 8, by - 16 - flap, 'E1'), (cx + 3, by - 17 - flap, 'E2')):
        tri(c, root, (tipx, tipy), (tipx + 9, by - 5 + flap // 2), colour)
        line(c, root[0], root[1], tipx, tipy, 'W1')                    # the wing's bone
        for k in (2, 4):                                               # the fingers
            line(c, tipx, tipy, tipx + 2 * k + 1, by - 4 - k, 'E3')
    # the body and the near legs with their paws
    lit_ellipse(c, cx + 1, by, 8, 4, LION)
    for dx in (-6, 3):
        c.rect(cx + dx, by + 2, 3, 27 - by, 'Y2')
        c.rect(cx + dx - 1, 27, 4, 1, 'Y1')
    c.rect(cx - 5, by + 3, 9, 1, 'Y1')                                  # the belly's shadow
    # the scorpion tail: five red segments arching from the rump over the back
    back = [0, 0, 3, -5, -2][f]
    pts = [(cx + 9, by - 2), (cx + 11, by - 6), (cx + 11, by - 10), (cx + 9 - back // 2, by - 13 - back // 3),
           (cx + 6 - back, by - 14)]
    for i, (x, y) in enumerate(pts):
        lit_ellipse(c, x, y, 2 - i // 3, 2 - i // 3, STING)
    sx, sy = pts[-1]
    line(c, sx - 1, sy + 1, sx - 3, sy + 3, 'N1')                       # the sting
    c.set(sx - 3, sy + 3, 'N3')
    if f == 3:
        c.set(sx - 4, sy + 4, 'N6')                                     # the stab's glint
    # the head: a shaggy mane about a gold face, a red eye and a snarl
    hx, hy = cx - 8, by - 4 + [0, 0, -1, 1, 0][f]
    lit_ellipse(c, hx + 1, hy, 5, 5, MANE)
    lit_ellipse(c, hx - 1, hy + 1, 3, 3, LION)
    c.rect(hx - 4, hy + 2, 3, 2, 'Y2')                                  # the muzzle
    c.set(hx - 4, hy + 2, 'W0')                                         # the nose
    c.set(hx - 2, hy, 'R2'); c.set(hx - 1, hy, 'N0')                    # the eye
    jaw = 2 if f in (2, 3) else 1
    c.rect(hx - 4, hy + 4, 3, jaw, 'R0')                                # the open maw
    c.set(hx - 3, hy + 4, 'N6')                                         # a fang
    c.set(hx + 1, hy - 4, 'W3'); c.set(hx + 3, hy - 3, 'W3')            # the mane's light
    return finish(c, 'W0')


# ---- the living statue -----------------------------------------------------------------

STONE = ('E1', 'E2', 'E3')
TRIM = ('Y0', 'Y1', 'Y2')


def statue(f):
    """A temple guardian of green stone trimmed with gold, standing on its plinth: a crested
    helm with glowing gold eyes, broad shoulders and heavy fists; it lifts both fists over its
    head, slams them down and settles back, its eyes flaring with the blow."""
    c = Canvas(W, H)
    bob = [0, 1, 0, 0, 1][f]
    lean = [0, 0, 1, -2, -1][f]
    cx = 16 + lean
    lit_rect(c, 16 - 9, 25, 19, 3, TRIM)                                # the plinth
    c.rect(16 - 8, 27, 17, 1, 'Y0')
    # legs and the kilt of stone plates
    top = 7 + bob
    for side in (-1, 1):
        lit_rect(c, cx + (side - 1) * 2 + (1 if side > 0 else -1), 19, 4, 6, STONE)
    lit_rect(c, cx - 6, top + 8, 13, 6, STONE)                          # the torso
    c.rect(cx - 5, top + 13, 11, 1, 'Y2')                               # the gold belt
    c.set(cx, top + 13, 'Y3')
    for k in (-3, 0, 3):                                                # the kilt's plates
        lit_rect(c, cx + k - 1, top + 14, 3, 19 - top - 14 + 1, STONE)
    c.rect(cx - 6, top + 8, 13, 1, 'Y2')                                # the collar's trim
    line(c, cx - 3, top + 10, cx - 1, top + 12, 'E0')                   # a crack in the chest
    # the head: a square crested helm, the eyes aglow
    lit_rect(c, cx - 3, top + 1, 7, 7, STONE)
    c.rect(cx - 1, top - 2, 3, 3, 'Y2'); c.set(cx - 1, top - 2, 'Y3')   # the crest
    c.rect(cx - 3, top + 1, 7, 1, 'Y1')
    rim = 'Y3' if f in (2, 3) else 'Y1'   # the eyes flare with the blow
    for ex in (cx - 2, cx + 1):
        c.rect(ex - 1, top + 3, 3, 3, rim)
        c.set(ex, top + 3, 'Y2'); c.set(ex, top + 5, 'Y2')
        c.set(ex - 1, top + 4, 'Y3'); c.set(ex + 1, top + 4, 'Y3')
        c.set(ex, top + 4, 'N6')
    c.rect(cx - 2, top + 6, 5, 1, 'E0')                                 # the mouth's slit
    # the arms: at its sides when idle, both fists raised in the wind-up, slammed down in the blow
    for side in (-1, 1):
        sx = cx + side * 7 - (1 if side < 0 else 0)
        if f == 2:
            lit_rect(c, sx, top + 2, 2, 7, STONE)
            lit_rect(c, sx - (1 if side < 0 else 0), top - 1, 3, 3, TRIM)
        elif f == 3:
            line(c, sx, top + 9, sx + side * 2, top + 15, 'E2', 2)
            lit_rect(c, sx + side * 2 - 1, top + 15, 4, 4, TRIM)
        else:
            lit_rect(c, sx, top + 8, 2, 7, STONE)
            lit_rect(c, sx - (1 if side < 0 else 0), top + 15, 3, 3, TRIM)
    return finish(c, 'E0')


# ---- the minotaur -----------------------------------------------------------------------

HIDE = ('W1', 'W2', 'W3')
HORN = ('N4', 'N5', 'N6')


def minotaur(f):
    """A brown bull-headed brute facing left in a jade kilt with a gold belt: pale curved horns,
    red eyes and a gold ring in its nose, a great bronze-bladed axe in both hands; it heaves the
    axe up, chops down before it and staggers back with it."""
    c = Canvas(W, H)
    bob = [0, 1, 0, -1, 1][f]
    lean = [0, 0, 1, -2, 0][f]
    cx, feet = 17 + lean, 28
    hip = feet - 8 + bob
    # legs with dark hooves
    for dx in (-4, 1):
        lit_rect(c, cx + dx, hip, 3, feet - hip - 1, HIDE)
        c.rect(cx + dx, feet - 2, 3, 1, 'N1')
    # the torso, broad at the shoulders, and the kilt
    top = hip - 9
    lit_ellipse(c, cx - 1, top + 4, 7, 5, HIDE)
    lit_rect(c, cx - 5, hip - 1, 9, 4, ('E1', 'E2', 'E3'))
    c.rect(cx - 5, hip - 1, 9, 1, 'Y2')
    c.set(cx - 1, hip - 1, 'Y3')
    c.rect(cx - 4, top + 3, 3, 1, 'W3')                                  # the chest's light
    # the bull's head, low between the shoulders, turned left
    hx, hy = cx - 3, top - 2
    lit_ellipse(c, hx, hy, 4, 3, HIDE)
    lit_ellipse(c, hx - 3, hy + 2, 2, 2, ('S0', 'S1', 'S2'))            # the muzzle
    c.set(hx - 4, hy + 2, 'N0')                                         # a nostril
    c.set(hx - 3, hy + 4, 'Y2'); c.set(hx - 2, hy + 4, 'Y3')            # the nose ring
    c.set(hx - 1, hy - 1, 'R2'); c.set(hx, hy - 1, 'N0')                # the eye
    # the horns: sweeping out, then up
    line(c, hx - 3, hy - 2, hx - 6, hy - 3, 'N5'); line(c, hx - 6, hy - 3, hx - 7, hy - 6, 'N6')
    line(c, hx + 2, hy - 3, hx + 5, hy - 4, 'N4'); line(c, hx + 5, hy - 4, hx + 6, hy - 7, 'N5')
    c.set(hx + 1, hy - 3, 'W1')                                         # an ear
    # both arms on the axe haft; the axe moves with the blow
    grip = [(cx - 6, top + 7), (cx - 6, top + 8), (cx + 3, top - 3), (cx - 9, top + 9), (cx - 7, top + 7)][f]
    head = [(grip[0] - 1, grip[1] - 12), (grip[0] - 1, grip[1] - 12), (grip[0] + 6, grip[1] - 8),
            (grip[0] - 6, grip[1] + 1), (grip[0] - 3, grip[1] - 10)][f]
    butt = (grip[0] + (grip[0] - head[0]) // 3, grip[1] + (grip[1] - head[1]) // 3)
    line(c, butt[0], butt[1], head[0], head[1], 'W1')                   # the haft
    for ax in (cx - 5, cx + 4):
        line(c, ax, top + 2, grip[0], grip[1], 'W2', 2)                 # the arms
    lit_ellipse(c, grip[0], grip[1], 1.5, 1.5, HIDE)                    # the fists
    # the blade: a bronze crescent at the haft's head, its edge to the foe
    hxb, hyb = head
    edge = -1 if f != 2 else 1
    lit_ellipse(c, hxb + edge * 2, hyb, 3, 4.5, TRIM)
    line(c, hxb + edge * 5, hyb - 3, hxb + edge * 5, hyb + 3, 'Y3')     # the honed edge
    c.set(hxb, hyb, 'W0')
    if f == 3:
        c.set(hxb + edge * 5, hyb + 4, 'N6')                            # the chop's glint
    return finish(c, 'W0')


CREATURES = {
    'spr_enemy_skeleton': (skeleton, 'the skeleton: pale rattling bones, a grinning red-eyed skull and a notched '
                                     'bronze sword it raises and cuts with'),
    'spr_enemy_manticore': (manticore, 'the manticore: a gold lion with a dark red mane, jade bat wings and a red '
                                       'scorpion tail arched over its back that it stabs with'),
    'spr_enemy_statue': (statue, 'the living statue: a temple guardian of green stone trimmed with gold on its '
                                 'plinth, its eyes aglow; it raises both fists and slams them down'),
    'spr_enemy_minotaur': (minotaur, 'the minotaur: a bull-headed brute with pale horns, a nose ring and a jade '
                                     'kilt, chopping with a great bronze axe'),
}
