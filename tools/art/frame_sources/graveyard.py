"""The graveyard, grey-green under the rain: its creatures, each drawn as its own (the
shambling zombie and its bloated sick twin, the caped vampire, its black bat, the sheet
ghost, the Vampire Lord), their flights and swirls, and its fixtures and weather
(tombstones, the iron fence, the lamppost and its glow, the gnarled tree and its raven,
the lightning and its scorch mark). Creatures: frames 0 and 1 the idle loop, 2 to 4 the
blow (wind-up, strike, recoil). The dark twins of new game plus are the same pictures
repainted through the foes' dark map."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas
from group import Group
from foes_early import lit_ellipse, line, finish, W, H, MW, MH, FOE_BOX, MIDBOSS_BOX

OUT = sys.argv[1]


# ---- the zombie -------------------------------------------------------------------------

def zombie_body(c, f, skin, cloth, rags, eyes, boils=None, bloat=0):
    """A shambling corpse facing the viewer, arms held out before it, head lolling; it
    sways, hunches back, lurches forward with its hands and staggers."""
    sway = [0, 1, -1, 3, 1][f]
    hunch = [0, 0, 1, -1, 0][f]
    reach = [0, 1, -2, 4, 1][f]
    cx, base = 16, 28
    # legs, one dragging
    c.rect(cx - 4, base - 7, 3, 7, cloth[0])
    c.rect(cx + 1 + (1 if f % 2 else 0), base - 7, 3, 7, cloth[0])
    c.rect(cx - 5, base - 1, 4, 1, rags)
    c.rect(cx + 1, base - 1, 4, 1, rags)
    # torso in a torn shirt
    tx = cx + sway // 2
    lit_ellipse(c, tx, base - 12 + hunch, 6 + bloat, 6, cloth)
    for k, x in enumerate(range(tx - 5, tx + 6, 3)):    # the torn hem
        c.set(x, base - 6 + hunch + (k % 2), rags)
    c.set(tx + 2, base - 14 + hunch, skin[0]); c.set(tx + 3, base - 13 + hunch, skin[0])  # a tear
    # arms held out, hands hanging
    ay = base - 15 + hunch
    for side in (-1, 1):
        x0 = tx + side * 5
        x1 = x0 + side * 2
        line(c, x0, ay, x1, ay + 1 - reach // 2, skin[1], 2)
        c.rect(x1 - 1, ay + 1 - reach // 2, 3, 2, skin[2])
        c.set(x1 + side, ay + 3 - reach // 2, skin[1])
    # the head, lolling to one side
    hx, hy = tx + sway, base - 21 + hunch
    lit_ellipse(c, hx, hy, 4, 4, skin)
    c.rect(hx - 3, hy - 4, 4, 1, rags)                  # lank hair
    c.set(hx - 2, hy - 1, eyes); c.set(hx + 1, hy - 1, eyes)
    c.set(hx - 2, hy, 'N0'); c.set(hx + 1, hy, 'N0')
    if f == 3:
        c.rect(hx - 1, hy + 2, 3, 2, 'N0')              # the mouth gaping
    else:
        c.rect(hx - 1, hy + 2, 3, 1, skin[0])
    if boils:
        for dx, dy in ((-3, -12), (2, -10), (-1, -15), (4, -13)):
            c.set(tx + dx, base + dy + hunch, boils)


def zombie(f):
    c = Canvas(W, H)
    zombie_body(c, f, ('E1', 'E2', 'E3'), ('N1', 'N2', 'N3'), 'W1', 'Y3')
    return finish(c, 'E0')


def zombie_sick(f):
    c = Canvas(W, H)
    zombie_body(c, f, ('P1', 'T1', 'T2'), ('W1', 'W2', 'W3'), 'N1', 'R3', boils='Y2', bloat=2)
    return finish(c, 'P0')


# ---- the vampire ------------------------------------------------------------------------

def cape(c, cx, top, base, spread, outer, inner, s=1):
    """A high-collared cape widening to the ground, its red lining showing at the front."""
    for y in range(top, base + 1):
        half = 3 * s + (y - top) * (5 * s + spread) // max(1, base - top)
        for x in range(cx - half, cx + half + 1):
            c.set(x, y, outer[0] if x > cx + half // 2 else outer[1])
        if y > top + 2:
            c.set(cx - half + 1, y, inner)
            c.set(cx + half - 1, y, inner)


def vampire_body(c, cx, base, f, s, outer, inner, face, crown=False):
    lean = [0, 0, -1, 3, 1][f] * s
    spread = [0, 1, 3, -1, 0][f]
    rise = [0, 1, 1, 0, 0][f]
    cx += lean
    top = base - 18 * s - rise
    cape(c, cx, top + 5 * s, base, spread * s, outer, inner, s)
    # the body in its dark coat and white cravat
    c.rect(cx - 2 * s, top + 6 * s, 4 * s + 1, 8 * s, 'N1')
    c.rect(cx - 1, top + 6 * s, 2 + (s - 1), 2 * s, 'N6')
    # the collar, standing high behind the head
    for side in (-1, 1):
        line(c, cx + side * 2 * s, top + 6 * s, cx + side * (3 * s + 2), top + 2 * s + 1, outer[1], s + 1)
        line(c, cx + side * 2 * s, top + 6 * s, cx + side * (3 * s + 1), top + 3 * s, inner, 1)
    # the pale face and slicked hair
    lit_ellipse(c, cx, top + 4 * s, 2 * s + 1, 2 * s + 2, face)
    c.rect(cx - 2 * s - 1, top + s, 4 * s + 3, s + 1, 'N0')
    c.set(cx, top + 2 * s, 'N0')                         # the widow's peak
    c.set(cx - s - 1, top + 4 * s, 'R2'); c.set(cx + s, top + 4 * s, 'R2')
    if f == 3:   # fangs bared as he strikes, a clawed hand out
        c.rect(cx - s, top + 6 * s, 2 * s + 1, 1, 'R0')
        c.set(cx - s, top + 6 * s + 1, 'N6'); c.set(cx + s, top + 6 * s + 1, 'N6')
        line(c, cx + 3 * s, top + 9 * s, cx + 8 * s, top + 7 * s, face[1], s)
        c.set(cx + 9 * s, top + 7 * s, 'N6')
    else:
        c.rect(cx - s + 1, top + 6 * s, max(1, 2 * s - 1), 1, face[0])
    if crown:
        for dx in (-3, 0, 3):
            c.rect(cx + dx * s // 2 - 1, top - s - (2 if dx == 0 else 0), 2, 2 + (2 if dx == 0 else 0), 'Y2')
        c.rect(cx - 2 * s, top, 4 * s + 1, 1, 'Y1')


def vampire(f):
    c = Canvas(W, H)
    vampire_body(c, 16, 28, f, 1, ('N0', 'N1'), 'R1', ('N4', 'N5', 'N6'))
    return finish(c, 'N0')


def vampire_lord(f):
    """The Vampire Lord: twice the vampire's size, purple-caped, a gold circlet on his brow."""
    c = Canvas(MW, MH)
    vampire_body(c, 24, 44, f, 2, ('P0', 'P1'), 'R2', ('N4', 'N5', 'N6'), crown=True)
    return finish(c, 'N0')


# ---- the bats ---------------------------------------------------------------------------

def bat_wing(c, cx, cy, side, lift, skin, bone):
    """A pointed, ragged wing: a straight arm bone to the tip and the skin in three
    scallops below it."""
    tip = (cx + side * 12, cy - 4 - lift)
    elbow = (cx + side * 6, cy - 2 - lift // 2)
    for i in range(1, 13):
        x = cx + side * i
        top = cy - 2 - (lift * i) // 12 - (i // 4)
        bottom = cy + 3 - (i * 5) // 12 - (2 if i % 4 == 0 else 0)
        for y in range(top, max(top, bottom) + 1):
            c.set(x, y, skin[0] if y > (top + bottom) // 2 else skin[1])
    line(c, cx, cy - 1, elbow[0], elbow[1], bone)
    line(c, elbow[0], elbow[1], tip[0], tip[1], bone)
    c.set(tip[0] + side, tip[1] - 1, bone)


def vampire_bat(f):
    """A black bat with red-lined ragged wings and a pig snout: it beats its wings, draws
    them up, dives with fangs out and flutters back."""
    c = Canvas(W, H)
    lift = [2, -3, 5, -1, 1][f]
    cy = 14 + [0, 1, -1, 2, 0][f]
    cx = 16
    for side in (-1, 1):
        bat_wing(c, cx + side * 2, cy, side, lift, ('R0', 'N1'), 'R1')
    lit_ellipse(c, cx, cy + 1, 3, 4, ('N0', 'N1', 'N2'))
    for side in (-1, 1):   # the pointed ears
        c.set(cx + side * 2, cy - 4, 'N1'); c.set(cx + side * 2, cy - 5, 'N1'); c.set(cx + side * 3, cy - 6, 'N1')
    c.set(cx - 2, cy - 1, 'R3'); c.set(cx + 1, cy - 1, 'R3')
    c.set(cx, cy + 1, 'R1')                                # the snout
    if f == 3:
        c.set(cx - 1, cy + 3, 'N6'); c.set(cx + 1, cy + 3, 'N6')
    c.set(cx - 1, cy + 5, 'N2'); c.set(cx + 1, cy + 5, 'N2')
    return finish(c, 'N0')


def graveyard_bat(f):
    """The vampire in flight: a bigger bat with the vampire's pale face, wings in four beats."""
    c = Canvas(W, H)
    lift = [4, 0, -4, 0][f]
    cx, cy = 16, 15 + [0, 1, 2, 1][f]
    for side in (-1, 1):
        bat_wing(c, cx + side * 2, cy, side, lift, ('P0', 'N1'), 'R2')
    lit_ellipse(c, cx, cy + 1, 4, 5, ('N0', 'N1', 'P1'))
    lit_ellipse(c, cx, cy - 3, 2, 2, ('N4', 'N5', 'N6'))   # the pale face
    c.set(cx - 1, cy - 3, 'R2'); c.set(cx + 1, cy - 3, 'R2')
    for side in (-1, 1):
        c.set(cx + side * 3, cy - 6, 'N1'); c.set(cx + side * 3, cy - 7, 'N1')
    return finish(c, 'N0')


# ---- the ghost --------------------------------------------------------------------------

def ghost_body(c, f, stretch=0, arms_up=False):
    """A floating sheet with a wavy tail, hollow eyes and a wailing mouth; stretch draws it
    out in flight."""
    bob = [0, 1, -1, 2, 0][f] if f < 5 else 0
    lean = [0, 0, -1, 3, 1][f] if f < 5 else 0
    cx, top = 16 + lean, 6 + bob
    bottom = 25 + stretch
    for y in range(top + 4, bottom):
        half = 7 - max(0, (y - bottom + 6) // 3) + (1 if y > top + 10 else 0)
        wave = round(math.sin((y + f * 2) / 2.5) * (1 + stretch // 3))
        for x in range(cx - half + wave, cx + half + 1 + wave):
            dx = x - cx - wave
            c.set(x, y, 'N4' if dx > half // 2 else 'N6' if dx < -half // 2 else 'N5')
    for k, x in enumerate(range(cx - 6, cx + 7, 3)):     # the ragged tail
        c.rect(x + (f % 2), bottom, 2, 1 + (k % 2), 'N4')
    lit_ellipse(c, cx, top + 5, 6, 5, ('N4', 'N5', 'N6'))
    c.rect(cx - 4, top + 4, 2, 3, 'B0'); c.rect(cx + 2, top + 4, 2, 3, 'B0')
    c.rect(cx - 1, top + 8, 2, 2 if f != 3 else 3, 'B0')
    if arms_up:
        for side in (-1, 1):
            line(c, cx + side * 6, top + 11, cx + side * 10, top + 3, 'N5', 2)
            c.set(cx + side * 10, top + 2, 'B3')
    else:
        for side in (-1, 1):   # sleeve-like arms
            line(c, cx + side * 6, top + 11, cx + side * (9 + (1 if f == 3 else 0)), top + 14, 'N5', 2)


def ghost(f):
    c = Canvas(W, H)
    ghost_body(c, f)
    return finish(c, 'B1')


def ghost_move(f):
    """A ghost in flight: frames 0 and 1 drifting, 2 streaking along, 3 arms raised to call
    down the lightning."""
    c = Canvas(W, H)
    ghost_body(c, [0, 1, 4, 3][f], stretch=3 if f == 2 else 0, arms_up=f == 3)
    if f == 3:
        for x, y in ((5, 4), (26, 4), (16, 1)):
            c.set(x, y, 'Y3')
    return finish(c, 'B1')


# ---- the swirls -------------------------------------------------------------------------

def swirl(colours):
    """Three arms of smoke curling out from a bright heart."""
    c = Canvas(32, 32)
    for arm in range(3):
        for i in range(40):
            t = i / 40.0
            a = arm * 2 * math.pi / 3 + t * 3.6
            r = 2 + t * 12
            x, y = 16 + math.cos(a) * r, 16 + math.sin(a) * r
            w = 2 if t < 0.7 else 1
            c.rect(int(x), int(y), w, w, colours[min(2, int(t * 3))])
    c.rect(15, 15, 2, 2, colours[0])
    return c


# ---- the fixtures -----------------------------------------------------------------------

def tombstone(stage):
    """A rounded headstone of grey stone with a cross cut in it and moss at its foot:
    whole, cracked, nearly broken."""
    c = Canvas(32, 32)
    for y in range(8, 28):
        for x in range(9, 23):
            dx, dy = (x + 0.5 - 16) / 7, (y + 0.5 - 14) / 6
            if y < 14 and dx * dx + dy * dy > 1:
                continue
            c.set(x, y, 'N3' if x > 19 else 'N5' if x < 12 else 'N4')
    c.rect(15, 12, 2, 9, 'N2'); c.rect(13, 14, 6, 2, 'N2')   # the cross
    for x in range(8, 24):                                   # moss and grass at its foot
        c.set(x, 27, 'E1' if x % 3 else 'E2')
    c.set(10, 26, 'E2'); c.set(21, 25, 'E1'); c.set(20, 26, 'E2')
    if stage >= 1:
        for i in range(6):
            c.set(11 + i, 18 + (i % 2), 'N1')
    if stage >= 2:
        for i in range(7):
            c.set(19 - (i % 2), 9 + i, 'N1')
        c.px.pop((21, 10), None); c.px.pop((22, 11), None); c.px.pop((21, 11), None)
        c.rect(9, 22, 3, 1, 'N1')
    return finish(c, 'N0')


def fence(piece):
    """An iron railing across a tile with spear-tipped bars: 0 the left end with its stone
    pillar, 1 a middle piece, 2 the right end."""
    c = Canvas(32, 32)
    for y in (12, 20):
        c.rect(0, y, 32, 2, 'N2')
        c.rect(0, y, 32, 1, 'N3')
    for x in range(2, 32, 5):
        c.rect(x, 8, 2, 18, 'N1')
        c.set(x, 8, 'N3')
        c.set(x, 7, 'N2'); c.set(x + 1, 7, 'N2'); c.set(x, 6, 'N3')
    posts = {0: [0], 1: [], 2: [26]}[piece]
    for px in posts:
        c.rect(px, 4, 6, 24, 'N3')
        c.rect(px, 4, 2, 24, 'N4')
        c.rect(px - 1 if px else 0, 3, 8 if px else 7, 2, 'N4')
        c.set(px + 3, 10, 'E2'); c.set(px + 2, 18, 'E1'); c.set(px + 4, 22, 'E2')   # moss
    if piece == 0:
        c.px = {k: v for k, v in c.px.items() if k[0] >= 0}
    return finish(c, 'N0')


def lamppost(lit):
    """An iron lamppost with a glass lantern at its head: off (the glass dark) or lit."""
    c = Canvas(32, 48)
    c.rect(14, 18, 4, 25, 'N1')
    c.rect(14, 18, 1, 25, 'N3')
    c.rect(11, 41, 10, 3, 'N2'); c.rect(11, 41, 10, 1, 'N3')   # the foot
    c.rect(12, 16, 8, 2, 'N2')                                   # the cup under the lantern
    glass = ('Y1', 'Y2', 'Y3') if lit else ('N1', 'B0', 'B1')
    c.rect(11, 7, 10, 9, 'N1')
    c.rect(12, 8, 8, 7, glass[0])
    c.rect(13, 8, 6, 6, glass[1])
    c.rect(14, 9, 3, 3, glass[2])
    c.rect(15, 7, 1, 9, 'N1'); c.rect(11, 11, 10, 1, 'N1')       # the lantern's bars
    c.rect(10, 5, 12, 2, 'N2'); c.rect(13, 3, 6, 2, 'N2'); c.set(15, 2, 'N3'); c.set(16, 2, 'N3')
    c.set(16, 30, 'E1'); c.set(17, 35, 'E2')
    return finish(c, 'N0')


def shine():
    """The lamppost's warm light on the ground, fading toward its rim."""
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot((x + 0.5 - 32) / 32, (y + 0.5 - 32) / 26)
            if d >= 1:
                continue
            colour = 'Y3' if d < 0.3 else 'Y2' if d < 0.65 else 'Y1'
            c.set(x, y, colour, 0.7 if d < 0.3 else 0.5 if d < 0.65 else 0.3)
    return c


def tree():
    """A gnarled old graveyard tree: a twisted dark trunk, a few clawed branches with tufts
    of grey-green leaves."""
    c = Canvas(32, 48)
    for y in range(20, 45):
        wob = round(math.sin(y / 4.0) * 1.5)
        c.rect(13 + wob, y, 6, 1, 'W1')
        c.set(13 + wob, y, 'W2')
        c.set(18 + wob, y, 'W0')
    c.rect(10, 43, 12, 2, 'W1'); c.set(9, 44, 'W1'); c.set(22, 44, 'W1')
    for (x0, y0), (x1, y1) in (((15, 24), (5, 14)), ((17, 22), (27, 12)), ((16, 21), (15, 8)), ((5, 14), (3, 9)),
                               ((27, 12), (29, 7))):
        line(c, x0, y0, x1, y1, 'W1', 2)
    for cx, cy, rx, ry in ((5, 11, 3, 2), (27, 10, 3, 2), (15, 8, 4, 3), (21, 15, 3, 2), (9, 17, 3, 2)):
        lit_ellipse(c, cx, cy, rx, ry, ('E0', 'E1', 'N3'))
    c.set(15, 32, 'N0'); c.set(16, 32, 'N0'); c.set(15, 33, 'N0')   # a knot hole
    return finish(c, 'N0')


def raven(f):
    """A black raven: frame 0 perched with folded wings, 1 to 3 its wing beat in flight."""
    c = Canvas(16, 16)
    if f == 0:
        lit_ellipse(c, 7, 9, 4, 3, ('N0', 'N1', 'N2'))
        lit_ellipse(c, 11, 6, 2, 2, ('N0', 'N1', 'N2'))
        c.rect(2, 10, 3, 1, 'N1')                                     # the tail
        c.set(14, 6, 'Y1'); c.set(13, 6, 'Y1')                        # the beak
        c.set(11, 5, 'R3')
        c.set(7, 12, 'Y0'); c.set(9, 12, 'Y0')                        # the feet
    else:
        lift = [0, 5, 1, -4][f]
        lit_ellipse(c, 8, 9, 4, 2, ('N0', 'N1', 'N2'))
        lit_ellipse(c, 12, 8, 2, 2, ('N0', 'N1', 'N2'))
        c.set(15, 8, 'Y1'); c.set(14, 8, 'Y1')
        c.set(12, 7, 'R3')
        c.rect(1, 9, 3, 1, 'N1'); c.set(2, 10, 'N1')
        # the near wing: a fan from the shoulder, raised, level or lowered
        for i in range(6):
            x = 9 - i
            tip = 8 - lift - (i // 2 if lift > 0 else 0)
            y0, y1 = sorted((8, tip))
            for y in range(y0, y1 + 1):
                c.set(x, y, 'N2' if y == tip else 'N1')
            c.set(x, 8, 'N1')
    return finish(c, 'N0')


def lightning(f):
    """The lightning: 0 a bolt segment from top to bottom, 1 the bolt's end striking its
    spot with sparks, 2 the white flash round the spot."""
    c = Canvas(32, 32)
    if f in (0, 1):
        pts = [(16, 0), (12, 7), (18, 13), (13, 21), (19, 27), (16, 32)] if f == 0 else \
              [(16, 0), (13, 6), (18, 11), (16, 16)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            line(c, x0, y0, x1, y1, 'B3', 3)
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            line(c, x0, y0, x1, y1, 'N6', 1)
        if f == 0:
            line(c, 18, 13, 23, 17, 'B3', 1)
        else:
            for dx, dy in ((-6, -2), (5, -3), (-4, 4), (6, 3), (0, 6), (-7, 1)):
                line(c, 16, 16, 16 + dx, 16 + dy, 'B4', 1)
            c.rect(14, 14, 4, 4, 'N6')
        return finish(c, 'B1')
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16) / 16
            if d < 1:
                c.set(x, y, 'N6' if d < 0.35 else 'B4', 0.9 if d < 0.35 else 0.6 if d < 0.7 else 0.3)
    return c


def bolt_burn():
    """A scorch mark on the ground: charred rays round a burnt hollow."""
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = math.hypot((x + 0.5 - 16) / 11, (y + 0.5 - 16) / 8)
            if d < 0.55:
                c.set(x, y, 'N0' if d < 0.3 else 'N1')
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        r = 9 + (k % 3) * 2
        line(c, 16, 16, 16 + round(math.cos(a) * r), 16 + round(math.sin(a) * r * 0.7), 'N1', 1)
    c.set(14, 15, 'R1'); c.set(18, 17, 'R1'); c.set(16, 14, 'Y0')   # embers
    return c


# ---- the group --------------------------------------------------------------------------

group = Group(OUT, 'The graveyard: its creatures, their flights and swirls, its fixtures and weather.')
group.note('Creatures: frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up, strike, recoil); feet on the '
           'origin. The midboss is 48 pixels square, its collision box the foes\' about the feet.')
CREATURES = [
    ('spr_enemy_zombie', zombie, 'the zombie: a shambling green corpse, arms out, that lurches at its foe'),
    ('spr_enemy_zombie_sick', zombie_sick, 'the sick zombie: bloated and boil-spotted, it lurches the same'),
    ('spr_enemy_vampire', vampire, 'the vampire: pale, caped and collared, he bares his fangs and claws'),
    ('spr_enemy_vampire_bat', vampire_bat, 'the vampire bat: black with red-lined ragged wings, it dives'),
    ('spr_enemy_ghost', ghost, 'the ghost: a wailing sheet with hollow eyes, it drifts and reaches'),
]
for name, draw, comment in CREATURES:
    group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=FOE_BOX)
group.add('spr_midboss_vampire', [vampire_lord(f) for f in range(5)], (24, 44),
          'the Vampire Lord: a great purple-caped vampire with a gold circlet', box=MIDBOSS_BOX)
group.add('spr_graveyard_bat', [graveyard_bat(f) for f in range(4)], (16, 16),
          'a vampire in flight as a bat, its pale face on a purple body, four wing beats')
group.add('spr_graveyard_ghost_move', [ghost_move(f) for f in range(4)], (16, 28),
          'a ghost in flight: drifting, streaking along, arms raised to call the lightning')
group.add('spr_vampire_transformation', [swirl(('R3', 'R2', 'P1'))], (16, 16),
          'the swirl of a vampire turning into a bat or back')
group.add('spr_summon_enemy', [swirl(('P3', 'P2', 'P1'))], (16, 16), 'the swirl over a bat a vampire calls')
group.note('The fixtures.')
group.add('spr_block_tombstone', [tombstone(s) for s in range(3)], (16, 24),
          'a rounded grey headstone with a cross, in three damage stages', box=(8, 6, 24, 28))
group.add('spr_graveyard_fence', [fence(p) for p in range(3)], (16, 20),
          'an iron railing across a tile: the left end, a middle piece, the right end', box=(0, 4, 32, 28))
group.add('spr_graveyard_lamppost', [lamppost(False), lamppost(True)], (16, 36),
          'an iron lamppost, off and lit', box=(8, 2, 24, 44))
group.add('spr_graveyard_shine', [shine()], (32, 32), "the lamppost's warm light on the ground", glow=True)
group.add('spr_graveyard_tree', [tree()], (16, 38), 'a gnarled old tree with tufts of grey-green leaves',
          box=(6, 6, 26, 46))
group.add('spr_graveyard_raven', [raven(f) for f in range(4)], (8, 12),
          'the raven: perched, then three wing beats in flight')
group.note('The weather.')
group.add('spr_graveyard_lightning', [lightning(f) for f in range(3)], (16, 16),
          'the lightning: a bolt segment, the bolt striking its spot, the flash', box=(12, 12, 20, 20), glow=True)
group.add('spr_graveyard_bolt_burn', [bolt_burn()], (16, 16), 'the scorch mark a strike leaves')
group.note('The dark twins of new game plus, repainted through the foes\' dark map.')
for name, _, _ in CREATURES:
    group.entry('spr_dark_' + name[4:], (W, H), 5, (16, 28), 'remap', [name, '../foes/dark.map'], box=FOE_BOX)
group.entry('spr_dark_midboss_vampire', (MW, MH), 5, (24, 44), 'remap', ['spr_midboss_vampire', '../foes/dark.map'],
            box=MIDBOSS_BOX)
group.entry('spr_dark_graveyard_bat', (32, 32), 4, (16, 16), 'remap', ['spr_graveyard_bat', '../foes/dark.map'])
group.entry('spr_dark_graveyard_ghost_move', (32, 32), 4, (16, 28), 'remap',
            ['spr_graveyard_ghost_move', '../foes/dark.map'])
group.write()
