"""The pictures of the sea boss fight: Riruzod the kraken, its shadow under water, the wound
on its head with the stun stars, its tentacles (idle, striking, spiked) and their ripple
under water, the ink blobs with the wiping brush, and the wave of its rows.

The sea's colours: deep blues for its water and waves, foam white for crests and
splashes; the kraken and its tentacles are a deep-sea violet with a teal sheen and gold
eyes, so that they stand out from the blue sea tiles. Light comes from the top left; every
creature part has a one-pixel outline in the darkest colour of its ramp. Also writes the
group's manifest.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The sea boss fight: Riruzod, its wound, tentacles, ink and waves.')
os.makedirs(OUT, exist_ok=True)


def blob(c, cx, cy, rx, ry, ramp, light=(-0.6, -0.7)):
    """A lit ellipse: shadow, base and light by the slope toward the light."""
    dark, base, lit = ramp
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d > 1:
                continue
            s = nx * light[0] + ny * light[1]
            c.set(x, y, lit if s > 0.45 else dark if s < -0.35 or d > 0.86 and s < 0 else base)


def ring(c, cx, cy, rx, ry, width, colour):
    for y in range(int(cy - ry) - 2, int(cy + ry) + 3):
        for x in range(int(cx - rx) - 2, int(cx + rx) + 3):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = math.sqrt(nx * nx + ny * ny)
            if 1 - width / max(rx, 1) <= d <= 1:
                c.set(x, y, colour)


def shadow(c, cx, cy, rx, ry):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if nx * nx + ny * ny <= 1 and c.get(x, y) is None:
                c.set(x, y, SHADOW)


def outlined(c, colour='B0'):
    body = c.copy()
    body.outline(colour)
    return body


# --- the kraken: 64 x 56, its waterline at the origin (32, 40) ---
BODY = ('P1', 'P2', 'P3')
SKIN_SPOTS = 'T2'


def kraken(frame):
    bob = {0: 0, 1: 1, 2: 3, 3: 0}[frame]
    c = Canvas(64, 56)
    # The water it stands in: a foam ring around its base and the dark ripple under it.
    shadow(c, 32, 44, 30, 7)
    body = Canvas(64, 56)
    # Arms coiling out at the waterline, two on each side.
    for side in (-1, 1):
        for k, (ax, ay, rx, ry) in enumerate([(20, 39, 7, 4), (27, 43, 6, 3)]):
            blob(body, 32 + side * ax, ay + bob // 2, rx, ry, BODY)
            for s in range(3):
                body.set(32 + side * (ax - 3 + 3 * s), ay + bob // 2 + 1, 'B4')
    # The mantle, lit from the top left.
    hy = 22 + bob
    if frame == 2:
        blob(body, 32, hy + 1, 21, 17, BODY)
        blob(body, 30, hy - 4, 13, 8, ('P2', 'P3', 'N5'))  # the wound side turned up to the light
    else:
        blob(body, 32, hy, 21, 19, BODY)
    # Teal spots on the mantle.
    for sx, sy in [(20, -8), (42, -10), (25, -14), (38, -2), (17, 2), (46, 3)]:
        if body.get(sx, hy + sy) is not None:
            body.set(sx, hy + sy, SKIN_SPOTS)
            body.set(sx + 1, hy + sy, 'T1')
    # The eyes: gold with slit pupils; shut in pain on the hurt frame, half lidded when the wound is up.
    for ex in (23, 41):
        ey = hy + 8
        if frame == 3:
            for d in range(-2, 3):
                body.set(ex + d, ey + abs(d) // 2, 'P0')
        elif frame == 2:
            body.rect(ex - 2, ey, 5, 2, 'Y2')
            body.rect(ex - 2, ey - 1, 5, 1, 'P1')
            body.set(ex, ey, 'N0')
            body.set(ex, ey + 1, 'N0')
        else:
            body.rect(ex - 2, ey - 2, 5, 4, 'Y2')
            body.rect(ex - 2, ey - 2, 5, 1, 'Y3')
            body.rect(ex, ey - 2, 1, 4, 'N0')
            body.set(ex - 2, ey + 1, 'Y1')
            body.set(ex + 2, ey + 1, 'Y1')
    # The beak-like mouth under the eyes, open on the hurt frame.
    my = hy + 14
    if frame == 3:
        body.rect(30, my - 1, 5, 3, 'R0')
        body.rect(31, my, 3, 1, 'R1')
    else:
        body.rect(30, my, 5, 1, 'P0')
    body = outlined(body, 'P0')
    c.blit(body, 0, 0)
    # Foam where the body meets the sea.
    for x in range(4, 60):
        if c.get(x, 41) is not None and c.get(x, 41) != col(SHADOW):
            if (x + frame) % 3 != 0:
                c.set(x, 42, 'N6' if (x + frame) % 4 else 'B4')
    for x in range(6, 58, 5):
        c.set(x + frame % 2, 45, 'B4')
        c.set(x + 1 + frame % 2, 45, 'N6')
    return c


group.add('spr_sea_boss', [kraken(f) for f in range(4)], (32, 40),
    'Riruzod the kraken: calm (0, 1), wound side up (2), hurt (3)', box=(4, 4, 60, 50))


def underwater(frame):
    c = Canvas(64, 40)
    body = Canvas(64, 40)
    blob(body, 32, 20, 22, 12 - frame, ('B0', 'B1', 'B1'))
    for side in (-1, 1):
        blob(body, 32 + side * 22, 26 + frame, 8, 4, ('B0', 'B1', 'B1'))
    c.blit(body, 0, 0)
    ring(c, 32, 20, 28, 15 - frame, 1.5, 'B3')
    for x in range(10, 56, 6):
        c.set(x + 2 * frame, 6 + frame, 'B4')
        c.set(x + 1 + 2 * frame, 6 + frame, 'N6')
        c.set(x + 3 - 2 * frame, 34 - frame, 'B4')
    return c


group.add('spr_sea_boss_underwater', [underwater(f) for f in range(2)], (32, 20),
    'the kraken\'s shadow travelling under water, with its ripple')


# --- the wound: 24 x 24, closed (0), opening (1), open (2) ---
def wound(frame):
    c = Canvas(24, 24)
    scar = Canvas(24, 24)
    if frame == 0:
        for y in range(5, 19):
            scar.set(12 + (1 if y % 6 < 3 else 0), y, 'R1')
        scar.outline('R0', diagonal=False)
    else:
        w = 2 + 2 * frame
        for y in range(3, 21):
            half = int(w * math.sin(math.pi * (y - 2) / 19))
            for x in range(12 - half, 13 + half):
                edge = x in (12 - half, 12 + half)
                scar.set(x, y, 'R2' if edge else ('R3' if x < 12 and y < 10 else 'P1'))
        for y in range(6, 18, 3):
            scar.set(12, y, 'R3' if frame == 2 else 'R2')
        scar.outline('R0')
    c.blit(scar, 0, 0)
    return c


group.add('spr_sea_boss_wound', [wound(f) for f in range(3)], (12, 12),
    'the wound on the kraken\'s head: closed, opening, open', box=(2, 2, 22, 22))


def stars(frame):
    c = Canvas(32, 12)
    for k in range(3):
        a = 2 * math.pi * (k / 3 + frame / 12)
        x, y = int(round(16 + 12 * math.cos(a))), int(round(6 + 4 * math.sin(a)))
        for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
            c.set(x + dx, y + dy, 'Y2' if (dx or dy) else 'N6')
        c.set(x + 2, y, 'Y0')
        c.set(x, y + 2, 'Y0')
    return c


group.add('spr_sea_boss_stars', [stars(f) for f in range(4)], (16, 6), 'the stars circling the paralysed kraken')


# --- a tentacle: 32 x 32, its foot at (16, 28) ---
def tentacle(frame):
    c = Canvas(32, 32)
    shadow(c, 16, 29, 9, 3)
    t = Canvas(32, 32)
    # The arm's spine from its foot upward: swaying (0, 1), striking (2 to 4), spiked (5, 6).
    sway = {0: 0, 1: 1, 2: -2, 3: 3, 4: 5, 5: 0, 6: 1}[frame]
    top = {0: 6, 1: 7, 2: 4, 3: 8, 4: 12, 5: 6, 6: 7}[frame]
    pts = []
    for y in range(28, top - 1, -1):
        s = (28 - y) / max(1, 28 - top)
        x = 16 + sway * s * s + 2 * math.sin(s * 3.2 + frame)
        r = 4.6 * (1 - s) + 1.2
        pts.append((x, y, r))
    for x0, y0, r in pts:
        for x in range(int(x0 - r) - 1, int(x0 + r) + 2):
            d = (x + 0.5 - x0) / r
            if abs(d) > 1:
                continue
            t.set(x, y0, 'P3' if d < -0.35 else 'P1' if d > 0.5 else 'P2')
    # The curl of its tip.
    tx, ty, _ = pts[-1]
    for k in range(4):
        t.set(int(tx) + 1 + k // 2, ty - 1 + k % 2, 'P2')
    # Pale suckers along its inner side.
    for x0, y0, r in pts[2:-3:3]:
        t.set(int(x0 + r * 0.4), y0, 'T3')
    if frame >= 5:
        # Bone spikes out of both sides.
        for x0, y0, r in pts[3:-2:4]:
            for side in (-1, 1):
                bx = int(round(x0 + side * (r + 1)))
                t.set(bx, y0, 'N5')
                t.set(bx + side, y0 - 1, 'N6')
                t.set(bx + 2 * side, y0 - 2, 'N4' if frame == 5 else 'N6')
    t = outlined(t, 'P0')
    c.blit(t, 0, 0)
    # Foam at its foot.
    for x in range(9, 24, 2):
        c.set(x + frame % 2, 29, 'N6')
        c.set(x + 1 - frame % 2, 30, 'B4')
    return c


group.add('spr_sea_boss_tentacle', [tentacle(f) for f in range(7)], (16, 28),
    'a tentacle: swaying (0, 1), striking (2 to 4), spiked (5, 6)', box=(6, 4, 26, 30))


def tentacle_under(frame):
    c = Canvas(32, 32)
    blob(c, 16, 24, 6, 3, ('P0', 'P1', 'P1'))
    ring(c, 16, 24, 10 + 2 * frame, 5 + frame, 1, 'B3')
    ring(c, 16, 24, 14 - 2 * frame, 7 - frame, 1, 'B4')
    c.set(13 + frame, 22, 'N6')
    c.set(19 - frame, 26, 'N6')
    return c


group.add('spr_sea_boss_tentacle_underwater', [tentacle_under(f) for f in range(2)], (16, 24),
    'a tentacle travelling under water: its dark tip in a ring of ripples')


# --- ink: three blobs of 80 x 80 at full size, the wiping brush ---
def ink_blob(seed):
    c = Canvas(80, 80)
    rnd = Rand(seed)
    lobes = [(40, 40, 22)]
    for _ in range(7):
        a = rnd.uniform() * 2 * math.pi
        d = 14 + rnd.int(0, 10)
        lobes.append((40 + d * math.cos(a), 40 + d * math.sin(a), 8 + rnd.int(0, 7)))
    drops = []
    for _ in range(9):
        a = rnd.uniform() * 2 * math.pi
        d = 30 + rnd.int(0, 7)
        drops.append((40 + d * math.cos(a), 40 + d * math.sin(a), 1.5 + rnd.int(0, 2)))
    for y in range(80):
        for x in range(80):
            for (lx, ly, r) in lobes + drops:
                dx, dy = x + 0.5 - lx, y + 0.5 - ly
                if dx * dx + dy * dy <= r * r:
                    c.set(x, y, 'N0')
                    break
    # A dull violet sheen on the wet ink, toward the light.
    for (lx, ly, r) in lobes:
        for k in range(int(r * 0.5)):
            c.set(int(lx - r * 0.45) + k, int(ly - r * 0.5), 'P0')
        c.set(int(lx - r * 0.45), int(ly - r * 0.5) + 1, 'N1')
    return c


group.add('spr_sea_boss_oil', [ink_blob(s) for s in (11, 23, 37)], (40, 40),
    'the kraken\'s ink blobs, painted once at full size onto the ink layer', scale=1)


def brush():
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - 16, y + 0.5 - 16
            if dx * dx + dy * dy <= 15.5 * 15.5:
                c.set(x, y, 'N6')
    return c


group.add('spr_sea_boss_wipe', [brush()], (16, 16), 'the round brush a finger wipes the ink with (drawn subtracting)')


# --- the wave: two columns wide, its x the centre of the left one ---
def wave(frame):
    c = Canvas(64, 24)
    for x in range(64):
        crest = 6 + 2 * math.sin((x + 4 * frame) * 2 * math.pi / 16)
        for y in range(int(crest), 22):
            c.set(x, y, 'B3' if y < crest + 3 else 'B2' if y < 15 else 'B1')
        # The curling foam along the crest.
        c.set(x, int(crest) - 1, 'N6')
        c.set(x, int(crest), 'N6' if (x + frame) % 5 else 'B4')
        if (x + 2 * frame) % 8 < 3:
            c.set(x, int(crest) - 2, 'B4')
        c.set(x, 22, 'B0')
    for x in range(3, 64, 7):
        c.set((x + 3 * frame) % 64, 13, 'T3')
        c.set((x + 3 * frame + 1) % 64, 13, 'T2')
        c.set((x + 5 + frame) % 64, 18, 'B4')
    return c


group.add('spr_sea_wave', [wave(f) for f in range(2)], (16, 12),
    'a wave of the kraken\'s rows, two columns wide', box=(0, 4, 64, 23))

group.write()
