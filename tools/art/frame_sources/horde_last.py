"""The pictures of the Horde's last form and of the devil that leads the endless run's Horde
stage: the last form's face (a crowned skull of black smoke and deep violet, larger than the
first form's, with its two eye holes, a ring of small burning eyes, a maw of long fangs and
two great claws raised beside the jaw), its ground shadow, and the midboss devil (a horned,
winged devil drawn in greys for its colour ramp, which makes its darks violet and its lights
black).

The last form is darker than the first: its smoke is the two darkest neutrals and the
darkest purples, its light violet and ember instead of the first form's gold, so that the
walls, devils, goo and flames it throws (all brighter) read against it. Light comes from the
top left; every body has a one-pixel outline. Also writes the group's manifest.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from shapes import ellipse, line, shadow

OUT = sys.argv[1]
group = Group(OUT, 'The Horde\'s last form: its face and shadow; the endless Horde stage\'s midboss devil.')
os.makedirs(OUT, exist_ok=True)


# --- the last form's face: 96 x 72, origin (48, 36) ---
# The eye holes sit where the code draws the glow and the pupils: the same offsets as the
# first form's face (view pixels 50, -12 / 50, -8 / 52, 12 / 48, -16, a quarter of that in
# art pixels), so the glow rectangle (art 28..68 by 24..48) shows only through them.
FW, FH, OX, OY = 96, 72, 48, 36
EYES = {0: (12.5, -3), 1: (12.5, -2), 2: (13, 3), 3: (12, -4)}


def claw(c, side, frame):
    """A great claw raised beside the jaw: a knuckled hand of soot with four long talons,
    spread wide when it attacks, curled in when hurt."""
    spread = {0: 0, 1: 1, 2: 4, 3: -3}[frame]
    wx, wy = OX + side * 36, 54 - spread
    hand = blobs(FW, FH, [(wx, wy, 8), (wx - side * 4, wy + 6, 6), (wx + side * 4, wy - 4, 5)],
                 ['N0', 'N0', 'P0', 'N1'])
    c.blit(hand, 0, 0)
    for k in range(4):
        ang = math.radians(-90 + side * (k * 20 - 25 + spread * 5))
        bx, by = wx + side * (k - 1.5) * 3, wy - 6
        length = 15 - abs(k - 1.5) * 3
        curl = 0.35 if frame != 3 else 0.8
        mx, my = bx + math.cos(ang) * length * 0.55, by + math.sin(ang) * length * 0.55
        tx, ty = mx + side * length * curl * 0.5, my + math.sin(ang) * length * 0.45
        line(c, bx, by, mx, my, 'N1', 3)
        line(c, mx, my, tx, ty, 'N2', 2)
        line(c, bx - side, by, mx - side, my, 'N3')
        c.set(int(round(tx)), int(round(ty)), 'P3' if frame == 2 else 'P2')


def last_face(frame):
    r = Rand(71 + frame)
    c = Canvas(FW, FH)
    mouth_open = {0: 2, 1: 5, 2: 9, 3: 4}[frame]
    # The smoke mass: a broad skull of soot, higher at the crown, ragged at the rim.
    lumps = [(48, 36, 26), (28, 24, 13), (68, 24, 13), (22, 40, 12), (74, 40, 12), (48, 50, 18), (36, 17, 8),
             (60, 17, 8), (48, 15, 7)]
    # The crown: five horns of soot and bone, violet tipped, the middle one the tallest.
    for k, (hx, tall) in enumerate([(28, 9), (38, 11), (48, 13), (58, 11), (68, 9)]):
        lean = (hx - 48) / 4
        for i in range(tall):
            w = 4 if i < tall // 3 else 3 if i < 2 * tall // 3 else 2 if i < tall - 2 else 1
            y = 14 - i
            x = hx + lean * (i / tall) ** 2
            for kk in range(w):
                c.set(int(round(x)) + kk - w // 2, y, 'N2' if kk < w - 1 or w == 1 else 'N4')
        c.set(int(round(hx + lean)), 15 - tall, 'P3')
        c.set(int(round(hx + lean * ((tall - 1) / tall) ** 2)), 16 - tall, 'P2')
    body = blobs(FW, FH, lumps, ['N0', 'N0', 'P0', 'N1'])
    body.outline('P1', diagonal=False)
    c.blit(body, 0, 0)
    # Violet veins over the smoke, brighter as it dies.
    for k in range(10):
        x, y = r.int(14, 82), r.int(12, 58)
        for s in range(r.int(3, 7)):
            if c.get(x, y) is not None:
                c.set(x, y, ('Y3' if s == 0 else 'R2') if frame == 3 else ('P3' if s == 0 else 'P2'))
            x += r.int(-1, 1)
            y += 1
    # The ring of small eyes: ember slits around the brow, half shut in turns.
    small = [(30, 18), (66, 18), (38, 14), (58, 14), (48, 17), (22, 30), (74, 30), (20, 44), (76, 44), (28, 54),
             (68, 54), (44, 22), (52, 22)]
    for i, (x, y) in enumerate(small):
        shut = (i + frame) % 4 == 0 or frame == 3 and i % 2 == 0
        c.set(x - 1, y, 'N0')
        c.set(x + 2, y, 'N0')
        c.set(x, y, 'R0')
        c.set(x + 1, y, 'R0')
        if not shut:
            c.set(x, y, 'R3' if frame == 2 else 'R2')
            c.set(x + 1, y, 'R2' if frame == 2 else 'R1')
    # The maw: a wide jaw of long fangs, the throat burning violet and red.
    mw = 14 + mouth_open // 2
    my = 49 + (1 if frame == 2 else 0)
    for x in range(OX - mw, OX + mw + 1):
        depth = int(mouth_open * (1 - ((x - OX) / (mw + 0.5)) ** 2)) + 1
        for y in range(my, my + depth):
            inner = y > my and abs(x - OX) < mw - 2
            c.set(x, y, 'R1' if inner and y >= my + depth - 2 else 'P1' if inner else 'N0')
        if (x - OX) % 3 == 0:
            c.set(x, my, 'N5')
            c.set(x, my + 1, 'N4')
            if mouth_open > 3:
                c.set(x, my + depth - 1, 'N4')
    if mouth_open > 4:
        c.set(OX, my + mouth_open - 1, 'R3')
    # The claws beside the jaw.
    for side in (-1, 1):
        claw(c, side, frame)
    # Horns and claws take the body's dark outline too.
    c.outline('N0', diagonal=False)
    # The eye holes: a violet-rimmed dark ring around empty holes; brows knit when fierce,
    # lids down when hurt.
    ex, ey = EYES[frame]
    for side in (-1, 1):
        cx, cy = OX + side * ex, OY + ey
        ellipse(c, cx, cy, 7, 5, 'P0')
        ellipse(c, cx, cy, 6, 4, 'N0')
        ellipse(c, cx, cy, 5, 3, None)
        if frame == 2:
            line(c, cx - 7 * side, cy - 7, cx + 6 * side, cy - 3, 'N0', 2)
            line(c, cx - 6 * side, cy - 8, cx + 5 * side, cy - 5, 'P2')
        if frame == 3:
            for x in range(int(cx - 5), int(cx + 6)):
                c.set(x, int(cy - 3), 'N1')
                c.set(x, int(cy - 2), 'N1')
    # The glow behind the holes never shows elsewhere: its rectangle (art 28..68 by 24..48)
    # is covered everywhere but the holes.
    for y in range(24, 48):
        for x in range(28, 68):
            inside = any(((x + 0.5 - (OX + s * ex)) / 5) ** 2 + ((y + 0.5 - (OY + ey)) / 3) ** 2 <= 1 for s in (-1, 1))
            if not inside and c.get(x, y) is None:
                c.set(x, y, 'N0')
    return c


group.add('spr_horde_last_face', [last_face(f) for f in range(4)], (OX, OY),
          'the last form\'s face: calm (0, 1), breath (1), fierce with its claws spread (2) and hurt or dying (3); '
          'its eye holes show the glow behind', box=(6, 2, 90, 70))
group.add('spr_horde_last_shadow', [shadow(84, 20)], (42, 10), 'the last form\'s ground shadow')


# --- the midboss devil: 48 x 48, its feet on (24, 44) ---
# Drawn in greys for its colour ramp: the darkest greys come out violet, the lightest black.

def devil(f):
    """A great devil: bat wings spread wide, curled horns, a barbed tail and long claws; it
    bobs (0, 1), rears back (2), strikes (3) and recovers (4)."""
    c = Canvas(48, 48)
    lift = [0, 1, 3, -1, 0][f]
    lean = [0, 0, -2, 3, 1][f]
    cx, cy = 24 + lean, 26 - lift
    flap = [0, -2, -4, 3, 1][f]
    # The wings: a fan of finger bones and the skin between.
    for side in (-1, 1):
        sx, sy = cx + side * 5, cy - 6
        tips = [(side * 14, -11 + flap), (side * 16, -3 + flap), (side * 12, 6 + flap // 2)]
        for i in range(len(tips) - 1):
            ax, ay = tips[i]
            bx, by = tips[i + 1]
            for t in range(0, 11):
                u = t / 10
                px, py = sx + ax + (bx - ax) * u, sy + ay + (by - ay) * u
                line(c, sx, sy, px, py, 'N2')
        for tx, ty in tips:
            line(c, sx, sy, sx + tx, sy + ty, 'N1')
            c.set(int(sx + tx), int(sy + ty), 'N0')
    # The body and the head.
    body = blobs(48, 48, [(cx, cy + 4, 8), (cx, cy + 11, 6), (cx, cy - 6, 6)], ['N0', 'N1', 'N2', 'N3'])
    c.blit(body, 0, 0)
    # The horns, curled back.
    for side in (-1, 1):
        for i in range(6):
            c.set(cx + side * (3 + i // 2), cy - 11 - i + (i * i) // 8, 'N5' if i > 3 else 'N4')
    # The legs and feet on the ground line.
    for side in (-1, 1):
        line(c, cx + side * 4, cy + 14, cx + side * 6, 44 - 1, 'N1', 2)
        c.set(cx + side * 7, 43, 'N5')
    # The tail with its barb.
    line(c, cx + 6, cy + 14, cx + 14, cy + 10, 'N1')
    c.set(cx + 15, cy + 9, 'N5')
    c.set(cx + 15, cy + 10, 'N5')
    # The claws: held low, raised to strike.
    for side in (-1, 1):
        hx, hy = cx + side * 9, cy + ([4, 4, -2, 0, 3][f] if side > 0 else [4, 5, -2, 6, 4][f])
        line(c, cx + side * 6, cy + 2, hx, hy, 'N2', 2)
        for k in range(3):
            c.set(hx + side * (1 + k // 2), hy + k, 'N6')
    # The eyes and the fangs: its lightest parts, black under the ramp.
    c.set(cx - 3, cy - 7, 'N6')
    c.set(cx + 2, cy - 7, 'N6')
    for x in range(cx - 2, cx + 3, 2):
        c.set(x, cy - 3, 'N5')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_midboss_horde_devil', [devil(f) for f in range(5)], (24, 44),
          'the devil that leads the Horde stage: bobbing (0, 1), rearing (2), striking (3), recovering (4); '
          'drawn in greys for its violet-to-black colour ramp', box=(12, 20, 36, 46))

group.write()
