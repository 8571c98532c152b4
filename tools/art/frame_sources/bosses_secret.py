"""The pictures of the secret boss fight on the secret lake: the giant slime (drawn in greys,
so that its colour ramp and tint give it the hue it runs through), its shadow, the black
slimes it rains, the impact ring of its big jump, the purple trick chest, the bomb, its
blast, the water splash, the electro ball, the boat and the lake's three water frames.

Light comes from the top left; every body has a one-pixel outline in the darkest colour
of its ramp. Also writes the group's manifest.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The secret boss fight: the giant slime, its slimes, impact, chests, bombs, balls and lake.')
os.makedirs(OUT, exist_ok=True)


def blob(c, cx, cy, rx, ry, ramp, light=(-0.6, -0.7), top_only=False):
    """A lit ellipse: shadow, base and light by the slope toward the light."""
    dark, base, lit = ramp
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d > 1 or (top_only and ny > 0.75):
                continue
            s = nx * light[0] + ny * light[1]
            c.set(x, y, lit if s > 0.45 else dark if s < -0.35 or d > 0.86 and s < 0 else base)


def slime_body(w, h, cx, foot, rx, ry, ramp, shine, outline, eyes, eye_y, mouth=False, pupils=None):
    c = Canvas(w, h)
    body = Canvas(w, h)
    cy = foot - ry
    blob(body, cx, cy, rx, ry, ramp)
    # A flat foot where it rests on the ground.
    for x in range(int(cx - rx + 2), int(cx + rx - 1)):
        body.set(x, foot - 1, ramp[0])
    # The shine on its top left.
    for dx, dy in ((-rx * 0.45, -ry * 0.55), (-rx * 0.35, -ry * 0.62), (-rx * 0.55, -ry * 0.4)):
        body.set(int(cx + dx), int(cy + dy), shine)
    ex = max(2, int(rx * 0.35))
    for side in (-1, 1):
        x = int(cx + side * ex)
        body.rect(x - 1, eye_y, 2, 3, eyes)
        if pupils:
            body.set(x - (1 if side < 0 else 0), eye_y, pupils)
    if mouth:
        body.rect(int(cx - 3), eye_y + 5, 6, 3, eyes)
        body.rect(int(cx - 2), eye_y + 6, 4, 1, ramp[0])
    body.outline(outline)
    c.blit(body, 0, 0)
    return c


# --- the giant slime: 40 x 36, its foot at the origin (20, 34) ---
GREY = ('N3', 'N4', 'N5')


GIANT_SHAPES = {0: (15, 13), 1: (17, 11), 2: (13, 16), 3: (12, 17), 4: (16, 14)}
GIANT_FOOT = 30


def giant_eye_y(frame):
    rx, ry = GIANT_SHAPES[frame]
    return GIANT_FOOT - ry - 3 if frame != 2 else GIANT_FOOT - ry - 5


def giant(frame):
    # 0 and 1 idle (1 squashed), 2 its blow (stretched, mouth open), 3 rising, 4 falling.
    rx, ry = GIANT_SHAPES[frame]
    c = slime_body(40, 36, 20, GIANT_FOOT, rx, ry, GREY, 'N6', 'N0', 'N2', giant_eye_y(frame), mouth=frame == 2)
    # Drips along its lower rim, lower where it sags.
    for k, dx in enumerate((-rx + 4, -2, rx - 5)):
        if frame in (0, 1, 4):
            c.set(20 + dx, GIANT_FOOT - 1 - (k % 2), 'N2')
    return c


def giant_face(frame):
    """Its eyes and mouth alone, drawn over the coloured body so that they stay dark."""
    rx, ry = GIANT_SHAPES[frame]
    c = Canvas(40, 36)
    ey = giant_eye_y(frame)
    ex = max(2, int(rx * 0.35))
    for side in (-1, 1):
        x = 20 + side * ex
        c.rect(x - 1, ey, 2, 3, 'N0')
        c.set(x - (1 if side < 0 else 0), ey, 'N6')
    if frame == 2:
        c.rect(17, ey + 5, 6, 3, 'N0')
        c.rect(18, ey + 6, 4, 1, 'R1')
    return c


group.add('spr_secret_boss', [giant(f) for f in range(5)], (20, 28),
          'the giant slime: 0 and 1 idle, 2 its blow, 3 rising, 4 falling; greys, coloured by its hue',
          box=(4, 4, 36, 32))
group.add('spr_secret_boss_face', [giant_face(f) for f in range(5)], (20, 28),
          'the giant slime\'s eyes and mouth for each of its frames, drawn untinted over the body')


def shadow_ellipse(w, h):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            if nx * nx + ny * ny <= 1:
                c.set(x, y, SHADOW)
    return c


group.add('spr_secret_boss_shadow', [shadow_ellipse(32, 10)], (16, 5), 'the giant slime\'s shadow on the ground')


# --- the black slime: 20 x 18, its foot at (10, 17) ---
BLACK = ('N0', 'N1', 'N2')


def small(frame):
    rx, ry = {0: (7, 6), 1: (8, 5), 2: (6, 8), 3: (5, 8), 4: (8, 6)}[frame]
    foot = 17
    eye_y = foot - ry - 1 if frame != 2 else foot - ry - 2
    return slime_body(20, 18, 10, foot, rx, ry, BLACK, 'N4', 'N0', 'R2', eye_y, mouth=frame == 2)


group.add('spr_secret_boss_slime', [small(f) for f in range(5)], (10, 17),
          'the black slime: 0 and 1 idle, 2 its blow, 3 rising, 4 falling', box=(2, 4, 18, 18))


# --- the impact ring: 64 x 32, six frames growing and thinning ---
def impact(frame):
    c = Canvas(64, 32)
    r = 8 + frame * 4.5
    width = max(1.0, 4 - frame * 0.6)
    for y in range(32):
        for x in range(64):
            nx, ny = (x + 0.5 - 32) / r, (y + 0.5 - 16) / (r * 0.5)
            d = math.sqrt(nx * nx + ny * ny)
            if 1 - width / r <= d <= 1:
                upper = ny < 0
                c.set(x, y, 'N6' if upper and frame < 3 else 'W4' if upper else 'W3')
    # Dust flecks thrown off the ring.
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        x = int(32 + math.cos(a) * (r + 2 + frame))
        y = int(16 + math.sin(a) * (r + 2 + frame) * 0.5)
        c.set(x, y, 'W2')
    return c


group.add('spr_secret_boss_impact', [impact(f) for f in range(6)], (32, 16),
          'the impact ring of the big jump, played once')


# --- the trick chest: 20 x 18, closed in frame 0, its lid rising to open in frame 4 ---
def trick_chest(frame):
    c = Canvas(20, 18)
    body = Canvas(20, 18)
    lift = [0, 1, 3, 5, 6][frame]
    # The box.
    body.rect(2, 9, 16, 8, 'P1')
    body.rect(3, 10, 14, 6, 'P2')
    body.rect(3, 10, 14, 1, 'P3')
    body.rect(2, 12, 16, 1, 'Y1')
    body.rect(8, 11, 4, 4, 'Y2')
    body.set(9, 12, 'N0')
    body.set(10, 12, 'N0')
    body.set(9, 13, 'N0')
    if frame >= 2:
        # The light of what waits inside.
        body.rect(4, 8 - lift + 2, 12, lift, 'Y3')
    # The lid.
    ly = 5 - lift + (1 if frame == 0 else 0)
    body.rect(2, ly, 16, 4, 'P2')
    body.rect(3, ly, 14, 1, 'P3')
    body.rect(2, ly + 3, 16, 1, 'Y1')
    body.rect(9, ly + 1, 2, 2, 'Y3')
    body.outline('P0')
    c.blit(body, 0, 0)
    return c


group.add('spr_trick_chest', [trick_chest(f) for f in range(5)], (10, 14),
          'the trick chest: shut in frame 0, its lid rising over frames 1 to 4')


# --- the bomb: 12 x 12, its fuse sparking ---
def bomb(frame):
    c = Canvas(12, 12)
    body = Canvas(12, 12)
    blob(body, 6, 7.5, 4, 4, ('N1', 'N2', 'N3'))
    body.set(4, 5, 'N5')
    body.rect(6, 2, 1, 2, 'W3')
    body.set(7, 2, 'W3')
    body.outline('N0')
    c.blit(body, 0, 0)
    spark = [('Y3', 8, 1), ('R2', 8, 0), ('Y2', 9, 1), ('N6', 8, 1)][frame]
    c.set(spark[1], spark[2], spark[0])
    if frame % 2 == 0:
        c.set(9, 0, 'Y3')
    return c


group.add('spr_secret_boss_bomb', [bomb(f) for f in range(4)], (6, 11), 'the bomb of a trick chest, its fuse sparking')


# --- the blast: 32 x 32 at full size, drawn four times larger ---
def blast(frame):
    c = Canvas(32, 32)
    r = [5, 9, 12, 14, 15, 15, 14][frame]
    inner = [0, 3, 6, 9, 11, 13, 13][frame]
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if inner <= d <= r:
                t = (d - inner) / max(1, r - inner)
                if frame >= 5:
                    colour = 'N3' if t > 0.5 else 'N4'
                else:
                    colour = 'N6' if t < 0.25 and frame < 3 else 'Y3' if t < 0.5 else 'Y2' if t < 0.75 else 'R2'
                if (x * 7 + y * 13 + frame) % 11 == 0 and frame >= 4:
                    continue
                c.set(x, y, colour)
    return c


group.add('spr_secret_boss_explosion', [blast(f) for f in range(7)], (16, 16),
          'the bomb\'s blast, drawn at four times its size: its frame is the reach of the blast', scale=1)


# --- the water splash: 12 x 12 ---
def splash(frame):
    c = Canvas(12, 12)
    if frame < 2:
        # A drop in the air, turning.
        c.rect(5, 4 + frame, 2, 3, 'B3')
        c.set(5, 4 + frame, 'B4')
        c.set(6, 7 + frame, 'B2')
        c.set(7, 3, 'N6')
    else:
        # A ring on the water, widening.
        r = 3 + (frame - 2) * 2
        for x in range(12):
            for y in range(12):
                nx, ny = (x + 0.5 - 6) / r, (y + 0.5 - 8) / (r * 0.5)
                d = math.sqrt(nx * nx + ny * ny)
                if 0.7 <= d <= 1:
                    c.set(x, y, 'B4' if ny < 0 else 'B3')
    return c


group.add('spr_secret_boss_water_splash', [splash(f) for f in range(4)], (6, 8),
          'the splash of a sinking thing: two frames in the air, two rings on the water')


# --- the electro ball: 14 x 14, crackling ---
def electro(frame):
    c = Canvas(14, 14)
    body = Canvas(14, 14)
    blob(body, 7, 7, 4, 4, ('B2', 'B3', 'B4'))
    body.set(6, 5, 'N6')
    body.outline('B1')
    c.blit(body, 0, 0)
    # Bolts crackling out of it, a different set each frame.
    for k in range(3):
        a = (frame * 47 + k * 120) * math.pi / 180
        for s in range(5, 7):
            c.set(int(7 + math.cos(a) * s), int(7 + math.sin(a) * s), 'Y3' if s == 5 else 'N6')
    return c


group.add('spr_secret_boss_electro_ball', [electro(f) for f in range(4)], (7, 7),
          'the electro ball, its bolts crackling in four frames', box=(3, 3, 11, 11))


# --- the boat: 32 x 20, rocking ---
def boat(frame):
    c = Canvas(32, 20)
    body = Canvas(32, 20)
    bob = frame
    # The hull.
    for y in range(10, 16):
        inset = max(0, y - 12)
        body.rect(3 + inset, y + bob, 26 - 2 * inset, 1, 'W2' if y > 11 else 'W3')
    body.rect(4, 10 + bob, 24, 1, 'W4')
    # The mast and its furled sail.
    body.rect(15, 1 + bob, 2, 9, 'W1')
    body.rect(11, 3 + bob, 10, 2, 'N5')
    body.rect(12, 5 + bob, 8, 1, 'N4')
    body.outline('W0')
    c.blit(body, 0, 0)
    # Its wake on the water.
    for x in (2, 5, 26, 29):
        c.set(x, 17, 'B4')
    return c


group.add('spr_secret_boat', [boat(f) for f in range(2)], (16, 16), 'the boat moored on the lake, rocking')


# --- the lake: 32 x 32 water, three frames of ripples ---
def lake(frame):
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, 'B1')
    rnd = Rand(33)
    for k in range(10):
        x, y = rnd.int(0, 31), rnd.int(0, 31)
        length = rnd.int(3, 6)
        dx = (frame * 2 + k) % 3 - 1
        for i in range(length):
            c.set((x + i + dx) % 32, y, 'B2')
        if k % 3 == frame:
            c.set((x + 1 + dx) % 32, (y - 1) % 32, 'B3')
    return c


group.add('spr_secret_lake', [lake(f) for f in range(3)], (0, 0), 'the secret lake\'s water in three frames, tiled')
group.write()
