"""The creatures of the first three worlds, each drawn as its own animal: the meadows'
slime, rabbit and bee and their Slime King, the forest's fungus, snake, wolf and bear and
their Dire Wolf, the cave's bat, miner, crystal eater and spider and their Spider Queen.
Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up, strike, recoil). Imported by
foes.py, which lists them in the foes' group."""
import math

from pix import Canvas

W, H = 32, 32   # a foe's frame; its feet on (16, 28)
MW, MH = 48, 48  # a midboss's frame; its feet on (24, 44)


def lit_ellipse(c, cx, cy, rx, ry, ramp, spec=None):
    """A solid ellipse in three shades lit from the top left (ramp: shadow, base, light)."""
    s, b, l = ramp
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            dx, dy = (x + 0.5 - cx) / max(rx, 0.5), (y + 0.5 - cy) / max(ry, 0.5)
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            lit = -0.55 * dx - 0.65 * dy + 0.5 * math.sqrt(max(0.0, 1 - d))
            colour = s if lit < 0.05 else b if lit < 0.55 else l
            c.set(x, y, colour)
    if spec:
        c.set(int(cx - rx * 0.45), int(cy - ry * 0.5), spec)


def line(c, x0, y0, x1, y1, colour, width=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        c.rect(x - width // 2, y - width // 2, width, width, colour)


def eye(c, x, y, white='N6', pupil='N0', big=False):
    c.set(x, y, white)
    c.set(x + 1, y, pupil)
    if big:
        c.set(x, y - 1, white); c.set(x + 1, y - 1, white); c.set(x + 1, y + 1, pupil)


def finish(c, outline):
    c.outline(outline, diagonal=False)
    return c


# ---- the meadows ------------------------------------------------------------------------

def slime(f):
    """A jelly drop: breathes in its idle, rears up, slaps forward and wobbles back."""
    c = Canvas(W, H)
    rx, ry, lean = [(10, 7, 0), (11, 6, 0), (8, 10, -1), (13, 5, 3), (10, 7, 1)][f]
    cx, base = 16 + lean, 28
    lit_ellipse(c, cx, base - ry, rx, ry, ('E2', 'E3', 'E4'))
    c.rect(cx - rx + 2, base - 1, 2 * rx - 3, 1, 'E2')  # the flat foot
    c.set(cx - rx // 2, base - ry - ry // 2, 'N6'); c.set(cx - rx // 2 + 1, base - ry - ry // 2, 'N6')
    c.set(cx - rx // 2, base - ry - ry // 2 + 1, 'N6')
    ey = base - ry + (0 if f != 3 else 1)
    eye(c, cx - 3, ey, big=True); eye(c, cx + 2, ey, big=True)
    if f == 3:
        c.rect(cx - 1, ey + 3, 4, 1, 'E0')  # its mouth open in the slap
    return finish(c, 'E0')


def rabbit(f):
    """A hare in profile, facing right: ears twitch, it crouches, kicks and lands."""
    c = Canvas(W, H)
    lift, lean, ears = [(0, 0, 0), (0, 0, 1), (0, -2, 2), (5, 4, 3), (1, 1, 0)][f]
    ramp = ('W2', 'W3', 'W4')
    bx, by = 14 + lean, 22 - lift
    lit_ellipse(c, bx, by, 7, 5 if f != 2 else 4, ramp)          # body
    lit_ellipse(c, bx - 7, by - 1, 2, 2, ('N5', 'N6', 'N6'))     # tail puff
    hx, hy = bx + 6, by - 5 + (1 if f == 2 else 0)
    lit_ellipse(c, hx, hy, 4, 4, ramp)                           # head
    # ears, laid back as it springs
    tilt = [0, 1, 2, 4, 1][f]
    for k, ex in enumerate((hx - 2, hx)):
        for j in range(8 - k):
            c.set(ex - (j * tilt) // 6, hy - 4 - j, 'W3')
            c.set(ex + 1 - (j * tilt) // 6, hy - 4 - j, 'W4' if j > 1 else 'W3')
        c.set(ex + 1 - tilt // 3, hy - 6, 'R3')  # pink inside
    eye(c, hx + 1, hy - 1)
    c.set(hx + 4, hy + 1, 'R3')  # nose
    # legs: the big hind foot and a small fore paw
    if f == 3:
        c.rect(bx - 9, by + 3, 6, 2, 'W3')  # the kick stretched back
        c.rect(bx + 5, by + 3, 3, 2, 'W4')
    else:
        c.rect(bx - 4, by + 4, 7, 2, 'W3')
        c.rect(bx + 4, by + 4, 2, 2 + (lift == 0), 'W4')
    return finish(c, 'W0')


def bee(f):
    """A striped bee on a blur of wings; it hovers, draws back and drives its sting in."""
    c = Canvas(W, H)
    hover = [0, 1, 0, 0, 1][f]
    lean = [0, 0, -3, 4, 1][f]
    cx, cy = 15 + lean, 15 + hover
    # wings first, behind the body: up on even frames, down on odd
    up = f in (0, 2, 4)
    for wx in (cx - 4, cx + 2):
        lit_ellipse(c, wx, cy - (7 if up else 5), 3, 4 if up else 3, ('B4', 'N6', 'N6'))
    lit_ellipse(c, cx, cy, 7, 5, ('Y1', 'Y2', 'Y3'))          # abdomen
    for sx in (cx - 3, cx + 1):                              # black stripes
        for y in range(cy - 5, cy + 6):
            if c.get(sx, y):
                c.set(sx, y, 'N1'); c.set(sx + 1, y, 'N1')
    lit_ellipse(c, cx + 7, cy - 1, 3, 3, ('N1', 'N2', 'N3'))  # head
    eye(c, cx + 8, cy - 2)
    c.set(cx + 8, cy - 5, 'N1'); c.set(cx + 9, cy - 6, 'N1')  # feeler
    sting = 3 if f == 3 else 1
    for i in range(sting + 1):
        c.set(cx - 8 - i, cy + 1 + (i > 1), 'N2')
    c.rect(cx - 2, cy + 5, 1, 2, 'N1'); c.rect(cx + 2, cy + 5, 1, 2, 'N1')  # legs
    return finish(c, 'Y0')


def slime_king(f):
    """The Slime King: a great jelly with a gold crown, a swallowed jewel glinting inside."""
    c = Canvas(MW, MH)
    rx, ry, lean = [(17, 12, 0), (18, 11, 0), (14, 16, -2), (20, 9, 4), (17, 12, 1)][f]
    cx, base = 24 + lean, 44
    lit_ellipse(c, cx, base - ry, rx, ry, ('E1', 'E2', 'E3'))
    lit_ellipse(c, cx - 1, base - ry - 1, rx - 4, ry - 4, ('E2', 'E3', 'E4'))  # the clearer core
    c.rect(cx - rx + 3, base - 1, 2 * rx - 5, 1, 'E1')
    # the swallowed jewel and a few bubbles
    jy = base - ry // 2
    c.rect(cx + 4, jy, 3, 3, 'B3'); c.set(cx + 4, jy, 'B4'); c.set(cx + 6, jy + 2, 'B2')
    for bx, by in ((cx - 8, base - 5), (cx - 5, base - 3), (cx + 10, base - ry)):
        c.set(bx, by, 'E4')
    # the crown on top
    top = base - 2 * ry
    c.rect(cx - 6, top - 2, 13, 4, 'Y2')
    c.rect(cx - 6, top + 1, 13, 1, 'Y1')
    for px in (cx - 6, cx, cx + 6):
        c.rect(px, top - 5, 1, 3, 'Y2'); c.set(px, top - 6, 'Y3')
    c.set(cx - 3, top - 1, 'R2'); c.set(cx + 3, top - 1, 'B3'); c.set(cx, top, 'R2')
    c.rect(cx - 5, top - 2, 11, 1, 'Y3')
    # stern eyes under a frown
    ey = base - ry - 2
    for ex in (cx - 7, cx + 4):
        c.rect(ex, ey, 3, 3, 'N6'); c.rect(ex + 1, ey + 1, 2, 2, 'N0')
        c.rect(ex, ey - 2, 3, 1, 'E0')
    mouth = 3 if f == 3 else 1
    c.rect(cx - 3, ey + 6, 7, mouth, 'E0')
    return finish(c, 'E0')


# ---- the forest -------------------------------------------------------------------------

def fungus(f):
    """A toadstool on stubby legs; its cap swells and bursts a puff of spores."""
    c = Canvas(W, H)
    swell = [0, 1, 2, -1, 0][f]
    hop = [0, 1, 0, 0, 0][f]
    cx, base = 16, 28 - hop
    c.rect(cx - 5, base - 2, 3, 2, 'N4'); c.rect(cx + 3, base - 2, 3, 2, 'N4')   # feet
    lit_ellipse(c, cx, base - 6, 5, 5, ('N4', 'N5', 'N6'))                       # the stalk
    eye(c, cx - 3, base - 7); eye(c, cx + 2, base - 7)
    c.rect(cx - 1, base - 4, 3, 1, 'W1')
    cy = base - 13 - (swell > 1)
    lit_ellipse(c, cx, cy, 11 + swell, 5 + max(swell, 0) // 2, ('R1', 'R2', 'R3'))
    c.rect(cx - 9 - swell, cy + 3, 19 + 2 * swell, 1, 'R1')                      # the cap's rim
    for sx, sy in ((-6, -1), (-1, -3), (4, -2), (7, 1), (-3, 1)):
        c.rect(cx + sx, cy + sy, 2, 1 + (sx == -1), 'N6')
    if f == 3:  # the spore puff
        for sx, sy in ((-13, -6), (-10, -9), (12, -7), (9, -10), (0, -20), (-5, -18), (6, -17)):
            c.set(cx + sx, cy + sy + 6, 'Y3'); c.set(cx + sx + 1, cy + sy + 6, 'Y2')
    elif f == 4:  # the last spores drifting off
        for sx, sy in ((-12, -10), (11, -12), (-2, -22)):
            c.set(cx + sx, cy + sy + 6, 'Y2')
    return finish(c, 'R0')


def snake(f):
    """A coiled green snake, head raised and tongue flicking; it draws back and strikes."""
    c = Canvas(W, H)
    ramp = ('E1', 'E2', 'E3')
    lit_ellipse(c, 13, 24, 9, 4, ramp)   # the lower coil
    lit_ellipse(c, 12, 20, 6, 3, ramp)   # the upper coil
    c.rect(6, 24, 14, 1, 'E1')
    # the neck rising from the coil and the head at its end
    reach = [0, 0, -3, 7, 2][f]
    rise = [0, 1, 3, -3, 0][f]
    hx, hy = 19 + reach, 11 - rise
    for i in range(8):
        t = i / 7
        x = round(15 + (hx - 15) * t)
        y = round(19 + (hy + 2 - 19) * t)
        c.rect(x - 1, y - 1, 3, 3, 'E2')
        c.set(x - 1, y - 1, 'E3')
    lit_ellipse(c, hx + 1, hy, 4, 3, ramp)
    eye(c, hx + 1, hy - 1, white='Y3')
    # yellow belly scales along the coil and a pattern of dark diamonds
    for x in range(6, 21, 3):
        c.set(x, 26, 'Y2')
    for x, y in ((8, 22), (13, 21), (18, 23), (11, 18)):
        c.set(x, y, 'E0')
    tongue = f in (1, 3)
    if tongue:
        c.set(hx + 5, hy + 1, 'R2'); c.set(hx + 6, hy + 1, 'R2'); c.set(hx + 7, hy, 'R2'); c.set(hx + 7, hy + 2, 'R2')
    return finish(c, 'E0')


def wolf_body(c, cx, base, f, scale, ramp, belly, mane=None, eyes='Y2', scar=None):
    """A wolf in profile facing right, scaled; the dire wolf is the same build, bigger, with a mane."""
    s = scale
    crouch = [0, 0, 2, -1, 0][f]
    lunge = [0, 0, -2, 5, 1][f]
    tailup = [0, 1, 0, 2, 0][f]
    bx, by = cx - 2 * s + lunge * s // 2, base - 9 * s // 2 - (0 if f != 3 else 2) + crouch
    # legs: two at the back, two in front; stretched in the leap
    for lx, spread in ((bx - 5 * s // 2 - 1, -1), (bx - 3 * s // 2, 0), (bx + 3 * s // 2, 0), (bx + 5 * s // 2 + 1, 1)):
        dx = spread * (2 if f == 3 else 0)
        c.rect(lx + dx, by + 2 * s, max(2, s), base - (by + 2 * s), ramp[0])
    lit_ellipse(c, bx, by, 5 * s, 3 * s, ramp)
    c.rect(bx - 3 * s, by + 2 * s - 1, 6 * s, 1, belly)
    # the tail
    for i in range(3 * s):
        tx, ty = bx - 5 * s - i // 2, by - 1 - (i * (1 + tailup)) // (2 * s)
        c.rect(tx - 1, ty - 1, 2, 2 + (i > s), ramp[1])
        c.set(tx - 1, ty - 1, ramp[2])
    if mane:
        lit_ellipse(c, bx + 3 * s, by - s, 3 * s, 3 * s, mane)
        for k in range(4):
            c.set(bx + s + k * s, by - 4 * s + (k % 2), mane[1])
    # the head: a long snout, pricked pointed ears
    hx, hy = bx + 5 * s, by - 2 * s - (1 if f == 2 else 0)
    lit_ellipse(c, hx, hy, 2 * s, 2 * s, ramp)
    jaw = 2 if f == 3 else 0
    c.rect(hx + s, hy - s // 2, 3 * s, s + 1, ramp[1])                  # the snout
    c.rect(hx + s, hy + s // 2 + 1 + jaw, 3 * s, max(1, s // 2), ramp[0])  # the lower jaw
    if jaw:
        c.rect(hx + s, hy + s // 2 + 1, 3 * s, jaw, 'R1')
        c.set(hx + 3 * s, hy + s // 2 + 1, 'N6'); c.set(hx + 2 * s, hy + s // 2 + 1, 'N6')
    c.set(hx + 4 * s, hy - s // 2, 'N0')  # nose
    for ex in (hx - s - 1, hx + 1):        # the ears, triangles pointing up
        for j in range(2 * s + 1):
            half = j // 2
            c.rect(ex - half, hy - 4 * s + j, 2 * half + 1, 1, ramp[1] if j > 1 else ramp[2])
    eye(c, hx, hy - s // 2, white=eyes)
    if scar:
        for k in range(-2, 3):
            c.set(hx + k, hy - s // 2 + k, scar)


def wolf(f):
    c = Canvas(W, H)
    wolf_body(c, 15, 28, f, 2, ('N2', 'N3', 'N4'), 'N5')
    return finish(c, 'N0')


def bear(f):
    """A brown bear upright on its hind legs; it rears, swipes its claws and drops back."""
    c = Canvas(W, H)
    ramp = ('W1', 'W2', 'W3')
    rear = [0, 1, 3, 1, 0][f]
    lean = [0, 0, -1, 3, 1][f]
    cx, base = 16 + lean, 28
    c.rect(cx - 7, base - 4, 5, 4, 'W1'); c.rect(cx + 3, base - 4, 5, 4, 'W1')  # hind legs
    lit_ellipse(c, cx, base - 10 - rear, 9, 9, ramp)                             # the body
    lit_ellipse(c, cx + 1, base - 8 - rear, 5, 5, ('W2', 'W3', 'W4'))           # the paler belly
    hy = base - 21 - rear
    lit_ellipse(c, cx, hy, 6, 5, ramp)
    for ex in (cx - 5, cx + 4):
        lit_ellipse(c, ex, hy - 4, 2, 2, ramp)
        c.set(ex, hy - 4, 'W4')
    c.rect(cx - 2, hy + 1, 5, 3, 'W3'); c.set(cx, hy + 1, 'N0')                  # the muzzle and nose
    eye(c, cx - 3, hy - 1); eye(c, cx + 2, hy - 1)
    # the arms: at its sides, raised, then swept across
    arms = [[(-10, -10), (9, -10)], [(-10, -11), (9, -11)], [(-12, -19), (11, -19)],
            [(-6, -9), (12, -6)], [(-10, -10), (9, -10)]][f]
    for ax, ay in arms:
        lit_ellipse(c, cx + ax + 1, base + ay - rear, 2, 4, ramp)
        for k in range(3):
            c.set(cx + ax + k, base + ay - rear + 4, 'N6')
    return finish(c, 'W0')


def dire_wolf(f):
    """The Dire Wolf: a wolf half again as large, black-furred with a shaggy red-brown mane,
    a scar across the eye."""
    c = Canvas(MW, MH)
    wolf_body(c, 22, 44, f, 3, ('N1', 'N2', 'N3'), 'N4', mane=('W1', 'W2', 'W3'), eyes='R3', scar='R3')
    return finish(c, 'N0')


# ---- the cave ---------------------------------------------------------------------------

def wing(c, cx, cy, side, spread, ramp):
    """A bat's wing from its shoulder at (cx, cy): three fingers and the skin between."""
    s, b, l = ramp
    tips = [(side * 9, -6 + spread), (side * 12, -1 + spread), (side * 10, 4 + spread // 2)]
    for x in range(0, 13):
        for y in range(-8, 8):
            px, py = side * x, y
            # inside the fan of fingers, above the scalloped trailing edge
            if x == 0:
                continue
            top = -6 + spread + 0 if x > 9 else (-6 + spread) * x // 9
            bottom = 4 + spread // 2 - (1 if x % 4 == 2 else 0)
            if x > 12 or py < top or py > bottom * x // 10 + (1 if x < 10 else 0):
                continue
            c.set(cx + px, cy + py, b if py < (top + bottom) // 2 else s)
    for tx, ty in tips:
        line(c, cx, cy, cx + tx, cy + ty, l)


def bat(f):
    """A purple cave bat: wings beat up and down, it folds them and dives, fangs bared."""
    c = Canvas(W, H)
    ramp = ('P1', 'P2', 'P3')
    spread = [-3, 3, -5, 4, 0][f]
    cx, cy = 16, 13 + [0, 1, -1, 3, 1][f]
    for side in (-1, 1):
        wing(c, cx + side * 2, cy - 1, side, spread, ramp)
    lit_ellipse(c, cx, cy + 1, 4, 5, ramp)
    for ex in (cx - 3, cx + 2):  # the big ears
        c.rect(ex, cy - 7, 2, 3, 'P2'); c.set(ex + (1 if ex < cx else 0), cy - 8, 'P2')
    c.set(cx - 2, cy - 1, 'R3'); c.set(cx + 1, cy - 1, 'R3')  # red eyes
    c.set(cx - 1, cy + 2, 'N6'); c.set(cx + 1, cy + 2, 'N6')
    if f == 3:
        c.set(cx - 1, cy + 3, 'N6'); c.set(cx + 1, cy + 3, 'N6'); c.set(cx, cy + 2, 'R1')
    c.set(cx - 1, cy + 6, 'P1'); c.set(cx + 1, cy + 6, 'P1')  # the feet
    return finish(c, 'P0')


def dwarf(f):
    """A cave miner: helmet with its lamp, beard, a pick over the shoulder that he swings."""
    c = Canvas(W, H)
    step = [0, 1, 0, 0, 0][f]
    cx, base = 15, 28
    c.rect(cx - 5, base - 4, 4, 4, 'W1'); c.rect(cx + 1, base - 4 + step, 4, 4 - step, 'W1')   # boots
    lit_ellipse(c, cx, base - 9, 7, 6, ('B1', 'B2', 'B3'))                                    # the tunic
    c.rect(cx - 7, base - 8, 14, 2, 'W2'); c.set(cx, base - 8, 'Y2')                          # the belt
    lit_ellipse(c, cx, base - 17, 5, 4, ('S1', 'S2', 'S3'))                                   # the face
    # the beard, big and ginger
    for y in range(base - 16, base - 8):
        w = 5 - abs(y - (base - 13)) // 2
        c.rect(cx - w, y, 2 * w + 1, 1, 'Y1' if y % 2 else 'W3')
    eye(c, cx - 3, base - 18); eye(c, cx + 1, base - 18)
    c.set(cx, base - 16, 'S1')
    # the helmet and its lamp
    c.rect(cx - 6, base - 22, 13, 3, 'N3'); c.rect(cx - 5, base - 24, 11, 2, 'N4'); c.rect(cx - 4, base - 22, 3, 1, 'N5')
    c.rect(cx - 1, base - 25, 3, 2, 'Y3'); c.set(cx, base - 25, 'N6')
    # the pick: resting, raised high, struck down in front, then lifted again
    hand = [(9, -12), (9, -13), (4, -24), (13, -8), (10, -14)][f]
    head = [(11, -24), (11, -25), (-4, -28), (17, -2), (14, -24)][f]
    hx, hy = cx + hand[0], base + hand[1]
    tx, ty = cx + head[0], base + head[1]
    line(c, hx, hy, tx, ty, 'W2')
    perp = (ty - hy, hx - tx)
    n = max(1, math.hypot(*perp))
    ux, uy = perp[0] / n, perp[1] / n
    line(c, round(tx - ux * 4), round(ty - uy * 4), round(tx + ux * 4), round(ty + uy * 4), 'N4')
    c.set(round(tx + ux * 4), round(ty + uy * 4), 'N6')
    lit_ellipse(c, hx, hy, 2, 2, ('S1', 'S2', 'S3'))
    return finish(c, 'N0')


def crystal_eater(f):
    """A stone-shelled grub with violet crystals grown from its back; it opens wide and bites."""
    c = Canvas(W, H)
    crawl = [0, 1, -1, 3, 0][f]
    cx, base = 14 + crawl, 28
    for k, (sx, r) in enumerate(((-8, 4), (-3, 5), (3, 6))):   # the segments, back to front
        lit_ellipse(c, cx + sx, base - r - 1, r + 1, r, ('W1', 'W2', 'W3'))
        c.rect(cx + sx - 1, base - 1, 3, 1, 'W1')
    for sx, h in ((-8, 5), (-3, 7), (2, 9), (5, 6)):             # the crystals on its back
        x0 = cx + sx
        top = base - 10 - h
        for y in range(top, base - 9):
            half = (y - top) // 3
            for x in range(x0 - half, x0 + half + 1):
                c.set(x, y, 'P3' if x < x0 else 'P2' if x == x0 else 'P1')
        c.set(x0, top, 'N6')
    # the head and its jaws: shut, parted, wide, biting
    open_ = [0, 1, 3, 0, 1][f]
    hx, hy = cx + 10, base - 6
    lit_ellipse(c, hx, hy - open_ // 2, 4, 3, ('W1', 'W2', 'W3'))
    lit_ellipse(c, hx, hy + 2 + open_ // 2, 4, 2, ('W1', 'W2', 'W3'))
    if open_:
        c.rect(hx - 1, hy + 1 - open_ // 2, 4, open_ + 1, 'P0')
        c.set(hx + 1, hy + 1 - open_ // 2, 'N6'); c.set(hx + 3, hy + 1 + open_ // 2, 'N6')
    eye(c, hx, hy - 3 - open_ // 2, white='T3')
    if f == 3:
        for x, y in ((hx + 6, hy - 2), (hx + 7, hy + 1), (hx + 5, hy + 4)):
            c.set(x, y, 'P3')
    return finish(c, 'W0')


def spider_body(c, cx, base, f, s, body, abdomen, eyes, mark):
    """A spider seen from above at scale s: eight jointed legs, body, great abdomen, eyes."""
    rear = [0, 0, 2, -1, 0][f]
    step = [0, 1, 0, 0, 1][f]
    by = base - 6 * s - rear
    # the legs: four a side, each a knee up and a foot down
    for k in range(4):
        for side in (-1, 1):
            alt = (k + (side > 0)) % 2
            lift = step if alt else -step
            kx = cx + side * (4 + 2 * k) * s // 2 + side * 3 * s
            ky = by - 3 * s + k * 2 * s - lift
            fx = kx + side * 3 * s
            fy = by + (k * 2 - 1) * s + 3 * s - lift
            if f == 3 and k == 0:
                fx, fy = kx + side * s, ky - 3 * s  # the front legs raised to strike
            line(c, cx + side * s, by + (k - 1) * s, kx, ky, body[0], max(1, s - 1) if s > 1 else 1)
            line(c, kx, ky, fx, min(fy, base), body[1], 1)
    lit_ellipse(c, cx, by + 4 * s, 5 * s, 4 * s, abdomen)               # the abdomen, behind
    mark(c, cx, by + 4 * s)
    lit_ellipse(c, cx, by - s, 3 * s, 3 * s, body)                      # the head and body
    for k, (ex, ey) in enumerate(((-2, -2), (1, -2), (-1, -3), (0, -3))):
        c.set(cx + ex * s, by - s + ey * s // 2 + 1, eyes)
    fang = 2 if f == 3 else 1
    c.rect(cx - s, by + 2 * s - 1, 1, fang, 'N6'); c.rect(cx + s, by + 2 * s - 1, 1, fang, 'N6')


def spider(f):
    c = Canvas(W, H)
    def mark(c, x, y):
        c.rect(x - 1, y - 2, 3, 1, 'R2'); c.rect(x, y - 3, 1, 3, 'R2')
    spider_body(c, 16, 27, f, 2, ('N1', 'N2', 'N3'), ('P0', 'P1', 'P2'), 'R3', mark)
    return finish(c, 'N0')


def spider_queen(f):
    """The Spider Queen: half again the spider's size, her abdomen set with cave crystals in a
    gold ring, a crown of crystal spines and a ring of glowing eyes."""
    c = Canvas(MW, MH)
    def mark(c, x, y):
        for dx, dy in ((-5, 0), (5, 0), (0, -4), (0, 4)):
            c.rect(x + dx - 1, y + dy - 1, 3, 3, 'P3'); c.set(x + dx - 1, y + dy - 1, 'N6')
        for a in range(0, 360, 30):
            c.set(x + round(math.cos(math.radians(a)) * 8), y + round(math.sin(math.radians(a)) * 6), 'Y2')
    spider_body(c, 24, 37, f, 3, ('P0', 'P1', 'P2'), ('N1', 'N2', 'N3'), 'T3', mark)
    rear = [0, 0, 2, -1, 0][f]
    top = 37 - 6 * 3 - rear - 3 - 9
    for dx, h in ((-4, 4), (0, 6), (4, 4)):   # the crown of crystal spines
        for y in range(h):
            c.set(24 + dx, top + 6 - h + y, 'P3' if y < 2 else 'P2')
        c.set(24 + dx, top + 6 - h, 'N6')
    return finish(c, 'P0')


# name: (the drawing, frame size, origin, collision box)
FOE_BOX = (4, 6, 28, 30)
MIDBOSS_BOX = (12, 22, 36, 46)  # the foes' box about the feet, so a midboss meets what a foe meets
CREATURES = {
    'spr_enemy_slime': (slime, 'the slime: a jelly drop that rears and slaps'),
    'spr_enemy_rabbit': (rabbit, 'the rabbit: ears twitch, it crouches and kicks'),
    'spr_enemy_bee': (bee, 'the bee: wings beat, it draws back and stings'),
    'spr_midboss_slime': (slime_king, 'the Slime King: a great crowned jelly'),
    'spr_enemy_fungus': (fungus, 'the fungus: a walking toadstool that puffs spores'),
    'spr_enemy_snake': (snake, 'the snake: coiled, tongue flicking, it strikes'),
    'spr_enemy_wolf': (wolf, 'the wolf: grey, tail swinging, it lunges and bites'),
    'spr_enemy_bear': (bear, 'the bear: upright, it rears and swipes its claws'),
    'spr_midboss_wolf': (dire_wolf, 'the Dire Wolf: black, maned and scarred, it lunges and bites'),
    'spr_enemy_bat': (bat, 'the bat: wings beat, it folds them and dives'),
    'spr_enemy_dwarf': (dwarf, 'the miner: helmet lamp and beard, he swings his pick'),
    'spr_enemy_crystal_eater': (crystal_eater, 'the crystal eater: a crystal-backed grub that bites'),
    'spr_enemy_spider': (spider, 'the spider: legs astir, it rears and bares its fangs'),
    'spr_midboss_spider': (spider_queen, 'the Spider Queen: crystal-crowned, her abdomen set with crystals'),
}


def frames_of(name):
    draw, _ = CREATURES[name]
    return [draw(f) for f in range(5)]


def is_midboss(name):
    return name.startswith('spr_midboss_')
