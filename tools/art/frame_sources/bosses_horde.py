"""The pictures of the Horde's first form: its face (black smoke and ember red, many eyes,
two deep eye holes through which its glow and pupils show), the bone mask and its pieces,
the claws with the king and the queen, the chain segments, the legendary sword, the
pulsar fireball and its pulse, the poison clouds, the summoning flare, the shockwave
sparks, the cloud and crystal walls and the shadows under them.

The Horde is the menace of the whole game: its forms are the darkest neutrals and deep
purple, lit from within by ember reds and gold, never by daylight; the captives, the mask
and the sword are the only light, clean colours in the fight, so that they read at once on
the smoke. Light comes from the top left; every body has a one-pixel outline in N0. Also
writes the group's manifest.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from shapes import ellipse, line, shadow

OUT = sys.argv[1]
group = Group(OUT, 'The Horde\'s first form: face, mask, claws, captives, sword, pulsar, poison, demons\' flare, walls.')
os.makedirs(OUT, exist_ok=True)


def lit_ellipse(c, cx, cy, rx, ry, ramp, light=(-0.6, -0.7)):
    dark, base, lit = ramp
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d > 1:
                continue
            s = nx * light[0] + ny * light[1]
            c.set(x, y, lit if s > 0.5 else dark if s < -0.3 or (d > 0.8 and s < 0) else base)


def outlined(c, colour='N0'):
    o = c.copy()
    o.outline(colour)
    return o


# --- the face: 64 x 48, origin (32, 24) ---
# The eyes' centres in art pixels from the origin for its four pictures (the code draws the
# glow and the pupils there, under the picture).
EYES = {0: (12.5, -3), 1: (12.5, -2), 2: (13, 3), 3: (12, -4)}


def face(frame):
    r = Rand(31 + frame)
    c = Canvas(64, 48)
    ox, oy = 32, 24
    mouth_open = {0: 1, 1: 4, 2: 6, 3: 3}[frame]
    # The smoky skull mass: lumps of soot around a broad head, ragged at the rim.
    lumps = [(32, 22, 21), (18, 14, 10), (46, 14, 10), (14, 28, 9), (50, 28, 9), (32, 34, 14), (24, 8, 7), (40, 8, 7)]
    body = blobs(64, 48, lumps, ['N0', 'N0', 'N1', 'P0'])
    body.outline('R0', diagonal=False)
    c.blit(body, 0, 0)
    # Horns: two curved spikes, ember tipped.
    for side in (-1, 1):
        pts = [(32 + side * (14 + i * 0.9), 9 - i * 0.9 + (i * i) * 0.03) for i in range(12)]
        for i, (x, y) in enumerate(pts):
            w = 3 if i < 5 else 2 if i < 9 else 1
            for k in range(w):
                c.set(int(x) + side * k, int(y), 'N1' if k == 0 else 'N2')
        c.set(int(pts[-1][0]), int(pts[-1][1]), 'R2')
        c.set(int(pts[-2][0]), int(pts[-2][1]), 'R1')
    # Ember cracks running over the face.
    for k in range(7):
        x, y = r.int(10, 54), r.int(6, 40)
        for s in range(r.int(3, 6)):
            if c.get(x, y) is not None:
                c.set(x, y, 'R1' if s else 'R2')
            x += r.int(-1, 1)
            y += 1
    # Many small eyes: ember slits scattered over the brow and the cheeks, some half shut.
    small = [(22, 10), (42, 10), (28, 7), (36, 7), (14, 20), (50, 20), (11, 30), (53, 30), (19, 33), (45, 33),
             (32, 12)]
    for i, (x, y) in enumerate(small):
        blink = (i + frame) % 5 == 0
        c.set(x, y, 'R0')
        c.set(x + 1, y, 'R0')
        if not blink:
            c.set(x, y, 'Y3' if frame == 3 else 'R3')
            c.set(x + 1, y, 'R3' if frame == 2 else 'R2')
            c.set(x, y - 1, 'R1')
            c.set(x + 1, y + 1, 'R1')
        c.set(x - 1, y, 'N0')
        c.set(x + 2, y, 'N0')
    # The maw: a jagged mouth of fangs, its throat glowing.
    mw = 11 + mouth_open // 2
    my = 33 + (1 if frame == 2 else 0)
    for x in range(32 - mw, 32 + mw + 1):
        depth = int(mouth_open * (1 - ((x - 32) / (mw + 0.5)) ** 2)) + 1
        for y in range(my, my + depth):
            inner = y > my and abs(x - 32) < mw - 2
            c.set(x, y, 'R2' if inner and y >= my + depth - 2 else 'R1' if inner else 'N0')
        if (x - 32) % 3 == 0:
            c.set(x, my, 'N5')
            if mouth_open > 2:
                c.set(x, my + depth - 1, 'N4')
    c.set(32, my + mouth_open, 'Y3' if mouth_open > 3 else 'R3')
    # The eye holes: a dark rim around empty holes, brows knit when fierce, lids down when hurt.
    ex, ey = EYES[frame]
    for side in (-1, 1):
        cx, cy = ox + side * ex, oy + ey
        ellipse(c, cx, cy, 6.5, 4.5, 'N0')
        ellipse(c, cx, cy, 5, 3, None)
        if frame == 2:
            line(c, cx - 6 * side, cy - 6, cx + 6 * side, cy - 3, 'N0', 2)
            line(c, cx - 5 * side, cy - 7, cx + 5 * side, cy - 5, 'R1')
        if frame == 3:
            for x in range(int(cx - 5), int(cx + 6)):
                c.set(x, int(cy - 3), 'N1')
                c.set(x, int(cy - 2), 'N1')
    # The glow behind the holes must never show elsewhere: its rectangle (art 12..52 by 12..36)
    # is covered by the face everywhere but the holes.
    for y in range(12, 36):
        for x in range(12, 52):
            inside = any(((x + 0.5 - (ox + s * ex)) / 5) ** 2 + ((y + 0.5 - (oy + ey)) / 3) ** 2 <= 1 for s in (-1, 1))
            if not inside and c.get(x, y) is None:
                c.set(x, y, 'N0')
    return c


group.add('spr_horde_boss_face', [face(f) for f in range(4)], (32, 24),
          'the face: calm (0, 1), breath (1), fierce (2) and hurt (3); its eye holes show the glow behind',
          box=(4, 2, 60, 44))


def pupil():
    c = Canvas(8, 8)
    ellipse(c, 4, 4, 3.5, 3.5, 'Y2')
    ellipse(c, 4, 4, 2.2, 2.2, 'Y3')
    c.set(4, 4, 'N6')
    c.set(3, 3, 'N6')
    return c


group.add('spr_horde_boss_pupil', [pupil()], (4, 4), 'a pupil, molten gold, seen through an eye hole')


# --- the mask: 64 x 48 over the face, three states as its pieces break off ---
def mask(frame):
    c = Canvas(64, 48)
    ox, oy = 32, 24
    # A bone mask over the brow, the eyes and the nose, a ridge down the middle.
    for y in range(6, 31):
        half = 19 - max(0, y - 27) * 2.5 - max(0, 10 - y) * 1.2
        for x in range(int(ox - half), int(ox + half) + 1):
            s = (x - ox) / max(half, 1) * -0.6 + (y - 18) / 13 * -0.7
            c.set(x, y, 'N6' if s > 0.45 else 'N4' if s < -0.35 else 'N5')
    for y in range(6, 31):
        c.set(ox, y, 'N4')
    # Its eye slits, tall enough for every place the eyes take.
    for side in (-1, 1):
        ellipse(c, ox + side * 12.5, oy - 0.5, 6, 5.5, None)
    # Cracks and runes in ember red.
    for x, y in [(20, 12), (21, 13), (22, 13), (43, 11), (42, 12), (41, 13), (30, 27), (31, 28), (34, 27)]:
        if c.get(x, y) is not None:
            c.set(x, y, 'R1')
    body = outlined(c)
    # The broken-off parts: the upper left brow first, then the upper right.
    gone = [lambda x, y: x < 26 and y < 17, lambda x, y: x > 38 and y < 17]
    for k in range(frame):
        for (x, y) in list(body.px):
            if gone[k](x, y):
                body.set(x, y, None)
    return body


group.add('spr_horde_boss_mask', [mask(f) for f in range(3)], (32, 24),
          'the bone mask over the face, whole (0) and with one (1) and two (2) parts broken off')


def mask_piece(i):
    r = Rand(70 + i)
    c = Canvas(24, 24)
    pts = [(12 + math.cos(a) * r.int(5, 9), 12 + math.sin(a) * r.int(5, 9))
           for a in [k * math.pi * 2 / 6 + r.uniform() * 0.6 for k in range(6)]]
    for y in range(24):
        for x in range(24):
            inside = True
            for k in range(6):
                (x0, y0), (x1, y1) = pts[k], pts[(k + 1) % 6]
                if (x1 - x0) * (y + 0.5 - y0) - (y1 - y0) * (x + 0.5 - x0) < 0:
                    inside = False
                    break
            if inside:
                c.set(x, y, 'N6' if x + y < 20 else 'N5' if x + y < 28 else 'N4')
    c.set(12, 12, 'R1')
    c.set(13, 13, 'R1')
    return outlined(c)


group.add('spr_horde_boss_mask_piece', [mask_piece(i) for i in range(8)], (12, 12),
          'the mask\'s eight broken-off parts')


# --- the claws: 40 x 40, origin (20, 30); the right claw is the left one mirrored ---
def claw(frame):
    c = Canvas(40, 40)
    flex = frame
    # The wrist coming down from the chain, a bony hand of soot.
    lit_ellipse(c, 20, 14, 11, 9, ('N0', 'N1', 'N2'))
    lit_ellipse(c, 20, 8, 6, 6, ('N0', 'P0', 'P1'))
    # Four talons curling round the captive's place below.
    for k, (bx, by, ex, ey) in enumerate([(11, 18, 6 - flex, 30), (16, 21, 13, 34), (24, 21, 27, 34),
                                         (29, 18, 34 + flex, 30)]):
        line(c, bx, by, ex, ey, 'N1', 3)
        line(c, ex, ey, ex + (1 if k < 2 else -1), ey + 3, 'R2', 1)
        c.set(ex + (1 if k < 2 else -1), ey + 3, 'R3')
    # Ember veins on the back of the hand.
    for x, y in [(16, 11), (17, 12), (18, 13), (24, 10), (23, 12), (22, 13), (20, 16)]:
        c.set(x, y, 'R1')
    c.set(20, 8, 'R3')
    c.set(21, 8, 'R2')
    return outlined(c)


group.add('spr_horde_boss_claw', [claw(f) for f in range(2)], (20, 30),
          'a claw of the Horde, its talons round the captive it carries', box=(4, 2, 36, 38))


def captive(queen, frame):
    c = Canvas(16, 24)
    robe = ('P1', 'P2', 'P3') if queen else ('B1', 'B2', 'B3')
    held = frame < 2
    bob = frame % 2
    # Robe and body.
    for y in range(11, 22):
        half = 3 + (y - 11) * 0.35
        for x in range(int(8 - half), int(8 + half) + 1):
            c.set(x, y, robe[2] if x < 7 else robe[0] if x > 9 else robe[1])
    c.rect(5, 21, 7, 1, robe[0])
    # Head and crown.
    lit_ellipse(c, 8, 8 - bob * 0, 3, 3, ('S1', 'S2', 'S3'))
    c.set(7, 8, 'N0')
    c.set(9, 8, 'N0')
    for x in range(5, 12):
        c.set(x, 4, 'Y2')
    for x in (5, 8, 11):
        c.set(x, 3, 'Y3')
    c.set(8, 4, 'R2' if queen else 'B3')
    if queen:
        for y in range(6, 14):
            c.set(4, y, 'Y1')
            c.set(12, y, 'Y1')
    else:
        for y in range(10, 14):
            c.set(7, y, 'N5')
            c.set(8, y, 'N6')
            c.set(9, y, 'N5')
    # Arms: raised for help while held, waving once free.
    if held:
        line(c, 5, 12, 3, 7 - bob, 'S2')
        line(c, 11, 12, 13, 7 - bob, 'S2')
    else:
        line(c, 5, 13, 3, 16, 'S2')
        line(c, 11, 12, 13, 8 + bob * 2, 'S2')
    return outlined(c)


for queen, name in [(False, 'spr_horde_king'), (True, 'spr_horde_queen')]:
    group.add(name, [captive(queen, f) for f in range(4)], (8, 20),
              ('the queen' if queen else 'the king') + ': held in the claw (0, 1), freed (2, 3)')


def arm():
    c = Canvas(16, 16)
    # A vertebra of the Horde's chain: a dark bone ring round an ember core.
    lit_ellipse(c, 8, 8, 6, 6, ('N0', 'N2', 'N3'))
    ellipse(c, 8, 8, 3, 3, 'N0')
    ellipse(c, 8, 8, 1.6, 1.6, 'R2')
    c.set(8, 8, 'R3')
    for x, y in [(8, 1), (15, 8), (8, 15), (1, 8)]:
        c.set(x, y, 'N2')
    return outlined(c)


group.add('spr_horde_boss_arm', [arm()], (8, 8), 'a segment of a claw\'s chain, an ember in a ring of bone',
          box=(2, 2, 14, 14))


def sword():
    c = Canvas(16, 40)
    # The legendary sword, point up: a white-blue blade, a golden guard, a ruby pommel.
    for y in range(2, 27):
        half = 2 if y > 4 else 1 if y > 2 else 0
        for x in range(8 - half, 8 + half + 1):
            c.set(x, y, 'B4' if x < 8 else 'N6' if x == 8 else 'B3')
    c.set(8, 1, 'N6')
    for x in range(2, 15):
        c.set(x, 27, 'Y2')
        c.set(x, 28, 'Y1')
    c.set(2, 26, 'Y2')
    c.set(14, 26, 'Y2')
    for y in range(29, 35):
        c.set(7, y, 'W1')
        c.set(8, y, 'W2')
        c.set(9, y, 'W1')
    lit_ellipse(c, 8, 36, 2.5, 2.5, ('R1', 'R2', 'R3'))
    for y in range(8, 24, 5):
        c.set(8, y, 'B3')
    return outlined(c)


group.add('spr_horde_boss_mask_sword', [sword()], (8, 20), 'the legendary sword freed from the mask, point up',
          box=(2, 1, 14, 39))


def fireball(frame):
    c = Canvas(16, 16)
    # Pointing right, its tail streaming left.
    for k in range(7):
        ellipse(c, 6 - k, 8 + (k % 2) * (1 if frame % 2 else -1) * 0.5, 3 - k * 0.35, 2.5 - k * 0.3,
                'P2' if k < 3 else 'P1')
    lit_ellipse(c, 10, 8, 4.5, 4.5, ('R1', 'R2', 'R3'))
    ellipse(c, 10.5, 7.5, 2, 2, 'Y3')
    c.set(10 + (frame % 2), 7, 'N6')
    return outlined(c, 'P0')


group.add('spr_horde_pulsar_fireball', [fireball(f) for f in range(4)], (8, 8),
          'the pulsar fireball, pointing along its flight', box=(3, 3, 13, 13))


def impact(frame):
    c = Canvas(32, 32)
    r0 = 3 + frame * 2.4
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if r0 - 2 <= d <= r0:
                c.set(x, y, 'R3' if frame < 2 else 'R2' if frame < 4 else 'P2')
            elif r0 - 3.5 <= d < r0 - 2 and frame < 5:
                c.set(x, y, 'P1')
    if frame < 2:
        ellipse(c, 16, 16, 3 - frame, 3 - frame, 'Y3')
    return c


group.add('spr_horde_pulsar_impact', [impact(f) for f in range(6)], (16, 16),
          'the pulse of a landed fireball, a ring running outward')


def cloud(frame):
    r = Rand(90 + frame)
    lumps = [(16 + r.int(-3, 3), 16 + r.int(-3, 3), r.int(8, 10))]
    for k in range(5):
        a = k * math.pi * 2 / 5 + r.uniform()
        lumps.append((16 + math.cos(a) * 7, 16 + math.sin(a) * 6, r.int(5, 7)))
    c = blobs(32, 32, lumps, ['E0', 'E0', 'E1', 'E2'], outline='P0')
    for k in range(4):
        c.set(r.int(9, 22), r.int(9, 22), 'P2')
    return c


group.add('spr_horde_poison_cloud', [cloud(f) for f in range(3)], (16, 16),
          'a poison cloud, sickly green with purple motes, in three shapes')


def flare(frame, core):
    c = Canvas(32, 32)
    grow = [0.4, 0.7, 1.0, 0.9, 0.6, 0.3][frame]
    if core:
        ellipse(c, 16, 16, 5 * grow + 1, 5 * grow + 1, 'N6')
        ellipse(c, 16, 16, 2.5 * grow + 0.5, 2.5 * grow + 0.5, 'Y3')
        return c
    for k in range(8):
        a = k * math.pi / 4 + frame * 0.2
        length = (14 if k % 2 == 0 else 9) * grow
        line(c, 16, 16, 16 + math.cos(a) * length, 16 + math.sin(a) * length, 'N5' if k % 2 else 'N6', 2)
    ellipse(c, 16, 16, 7 * grow + 1, 7 * grow + 1, 'N5')
    return c


group.add('spr_horde_enemy_spawn_flare', [flare(f, False) for f in range(6)], (16, 16),
          'the summoning flare over the face, pale so that the code tints it through every hue')
group.add('spr_horde_enemy_spawn_core', [flare(f, True) for f in range(6)], (16, 16),
          'the flare\'s white-hot core, drawn untinted over it')


def spark(frame):
    c = Canvas(8, 8)
    s = [3, 3, 2, 1][frame]
    line(c, 4 - s, 4, 4 + s, 4, 'N6' if frame < 2 else 'P3')
    line(c, 4, 4 - s, 4, 4 + s, 'N6' if frame < 2 else 'P3')
    c.set(4, 4, 'N6')
    return c


group.add('spr_horde_boss_shockwave_spark', [spark(f) for f in range(4)], (4, 4),
          'a spark flying off a shockwave\'s rim')


# --- the walls: 32 x 40, standing on their tile, origin at the foot (16, 40) ---
def cloud_wall(piece, frame):
    r = Rand(200 + frame)
    # The pieces: 0 single, 1 left end, 2 middle, 3 right end; a joined side runs to the edge.
    open_left = piece in (2, 3)
    open_right = piece in (1, 2)
    lumps = []
    for k in range(9):
        x = 4 + k * 3 + r.int(-1, 1)
        y = 22 + r.int(-2, 2) + int(3 * math.sin(k + frame * 1.4))
        lumps.append((x, y, r.int(7, 9)))
    for k in range(5):
        lumps.append((6 + k * 5 + r.int(-1, 1), 33 + r.int(-1, 1), 6))
    if open_left:
        lumps += [(-2, 24, 9), (-2, 33, 7)]
    if open_right:
        lumps += [(34, 24, 9), (34, 33, 7)]
    c = blobs(32, 40, lumps, ['N0', 'N1', 'P0', 'P1'])
    if not open_left and not open_right:
        c.outline('N0', diagonal=False)
    # Embers smouldering in the smoke.
    for k in range(6):
        x, y = r.int(3, 28), r.int(14, 36)
        if c.get(x, y) is not None:
            c.set(x, y, 'R2' if (k + frame) % 3 else 'R3')
    for y in range(38, 40):
        for x in range(32):
            if c.get(x, y) is None and (open_left or x > 2) and (open_right or x < 29):
                c.set(x, y, 'N0')
    return c


frames = [cloud_wall(p, f) for p in range(4) for f in range(4)]
group.add('spr_horde_wall', frames, (16, 40),
          'the cloud wall: single (0-3), left end (4-7), middle (8-11), right end (12-15), four frames each')


def crystal_wall(frame):
    r = Rand(300)
    c = Canvas(32, 40)
    spikes = [(9, 14, 4), (16, 4, 5), (23, 12, 4), (5, 24, 3), (27, 22, 3), (13, 20, 3), (20, 18, 3)]
    for (x, top, w) in spikes:
        for y in range(top, 38):
            half = min(w, (y - top) * 0.6 + 0.5)
            for xx in range(int(x - half), int(x + half) + 1):
                s = (xx - x) / max(half, 1)
                c.set(xx, y, 'P3' if s < -0.4 else 'P1' if s > 0.4 else 'P2')
        c.set(x, top, 'N6')
    for y in range(34, 39):
        for x in range(3, 29):
            c.set(x, y, 'P0' if y > 36 else c.get(x, y) and 'P1' or 'P0')
    c = outlined(c, 'P0')
    # Its cracks grow with each tap.
    for k in range(frame * 5):
        x, y = r.int(6, 26), r.int(10, 34)
        for s in range(4):
            if c.get(x, y) is not None:
                c.set(x, y, 'N6' if s == 0 else 'R2')
            x += r.int(-1, 1)
            y += 1
    return c


group.add('spr_horde_crystal_wall', [crystal_wall(f) for f in range(3)], (16, 40),
          'the crystal wall, whole (0), cracked once (1) and twice (2)')

group.add('spr_horde_wall_shadow', [shadow(32, 8)], (16, 4), 'the ground shadow of a wall')
group.add('spr_horde_boss_shadow', [shadow(64, 16)], (32, 8), 'the face\'s ground shadow')
group.add('spr_horde_boss_shadow_medium', [shadow(32, 8)], (16, 4), 'the shadow of a claw or a corpse')
group.add('spr_horde_boss_shadow_small', [shadow(16, 8)], (8, 4), 'the shadow of a segment or a fireball')

group.write()
