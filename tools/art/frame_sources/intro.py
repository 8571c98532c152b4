"""The intro: the studio's crest, the frame around the pictures, the skip button, the night
behind the strip and the seven layered pictures of the backstory."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas, Rand
from group import Group
from glyphs import LETTERS, ink
from scenery import (WIN_W, WIN_H, V_REF, Layer, gradient, stars, ridge, periodic, disc, cloud, castle, dead_tree,
                     leafy_tree, figure, sword_up, demon, crystal, dither)

OUT = sys.argv[1]
group = Group(OUT, 'The intro: the crest, the picture frame, the skip button, the night behind the strip and '
                   'the seven layered pictures of the backstory.')

GLYPHS = dict(LETTERS)
GLYPHS['K'] = ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#']

P = Layer.parallax


def frames_of(layers):
    return [l.c for l in layers]


# ---------------------------------------------------------------- 1: the Horde sweeps the land
def picture1():
    sky = P(0.13, -128)          # drawn through the purple-to-black ramp: a storm of dark bands
    rnd = Rand(11)
    gradient(sky, 0, 128, sky.top(), sky.bottom(), ['P0', 'P1', 'P2', 'P1', 'P0', 'N1'])
    for i in range(14):
        cloud(sky, rnd.int(0, 127), rnd.int(sky.top() + 8, 50), rnd.int(18, 34), rnd.int(8, 12),
              ['P0', 'P1', 'N2', 'P2'], 100 + i)
    land = P(0.4, -80)
    h = lambda x: 50 + periodic(x, 128, [(3, 1, 0.4), (1.5, 3, 1.0)])
    ridge(land, 0, 128, lambda x: h(x) - 6 + periodic(x, 128, [(2, 2, 2.0)]), land.bottom(), 'N1', edge='N2')
    ridge(land, 0, 128, h, land.bottom(), 'W0', edge='W1', light='W2')
    # withered fields in rows and the blackened river winding through them
    for y in range(56, land.bottom()):
        for x in range(128):
            if land.get(x, y) and (y + x // 16) % 5 == 0:
                land.set(x, y, 'W1')
    for y in range(52, land.bottom()):
        cx = 64 + 14 * math.sin(y / 7.0) + (y - 52) * 0.3
        w = 2 + (y - 52) // 8
        for x in range(int(cx - w), int(cx + w)):
            land.set(x, y, 'N0')
        land.set(int(cx - w), y, 'N2')
    for x, b, hh, s in ((18, 58, 12, 1), (40, 55, 9, 2), (92, 57, 11, 3), (110, 54, 8, 4)):
        dead_tree(land, x, b, hh, 'N1', seed=s)
    trees = P(0.8, -128)
    for x, b, hh, lean, s in ((6, 84, 44, 2, 5), (20, 90, 34, -1, 6), (112, 86, 46, -2, 7), (124, 92, 30, 1, 8)):
        dead_tree(trees, x, b, hh, 'N0', light='N1', seed=s, lean=lean)
        trees.rect(x - 1, b, 5, trees.bottom() - b, 'N0')
    horde = P(0.1, -80)
    for i, (x, y, w) in enumerate(((30, 6, 44), (70, 2, 56), (104, 8, 40), (52, 12, 30))):
        cloud(horde, x, y, w, 14, ['N0', 'P0', 'P1', 'R1'], 30 + i, outline='N0')
    for x, y in ((62, 6), (86, 4), (36, 9)):
        horde.set(x, y, 'R3'), horde.set(x + 1, y, 'R3'), horde.set(x + 4, y, 'R3'), horde.set(x + 5, y, 'R3')
        horde.set(x, y - 1, 'R2'), horde.set(x + 5, y - 1, 'R2')
    return frames_of([sky, land, trees, horde])


# ---------------------------------------------------------------- 2: the young hero seals the Horde
def picture2():
    back = P(0.08, -80)
    gradient(back, 0, 128, back.top(), 60, ['N0', 'P0', 'P1', 'P2'])
    # the crystal's blinding light bursting from the right
    cx, cy = 92, 34
    for y in range(back.top(), back.bottom()):
        for x in range(128):
            d = math.hypot(x - cx, (y - cy) * 1.3)
            ang = math.atan2(y - cy, x - cx)
            ray = (math.sin(ang * 9) + 1) / 2
            glow = max(0, 1 - d / 46) + 0.25 * ray * max(0, 1 - d / 70)
            if glow > 0.85:
                back.set(x, y, 'N6')
            elif glow > 0.6:
                back.set(x, y, 'Y3' if dither(x, y, 0.7) else 'N6')
            elif glow > 0.42:
                back.set(x, y, 'Y3' if dither(x, y, (glow - 0.42) * 5) else 'Y2')
            elif glow > 0.28 and y < 60:
                back.set(x, y, 'Y2' if dither(x, y, (glow - 0.28) * 7) else 'P3')
    ridge(back, 0, 128, lambda x: 62 + periodic(x, 128, [(2, 2, 0.2), (1, 5, 1)]), back.bottom(), 'W0', edge='W1',
          light='W2')
    for y in range(62, back.bottom()):
        for x in range(128):
            if math.hypot(x - cx, (y - 66) * 3) < 26 and back.get(x, y):
                back.set(x, y, 'W3' if dither(x, y, 0.5) else 'W2')
    figure(back, 'prince', 86, 70)
    # arms up, the crystal raised over his head and the sword at his side
    back.set(88, 56, 'S2'), back.set(88, 55, 'S2'), back.set(91, 56, 'S2'), back.set(91, 55, 'S2')
    crystal(back, 90, 50, 3)
    sword_up(back, 84, 69, blade='N5')
    sparks = P(0.06, -64, 128 - 0.25 * V_REF)   # flickers: the streaks of the flash
    rnd = Rand(21)
    for i in range(40):
        ang = rnd.uniform() * 2 * math.pi
        r0 = 10 + rnd.uniform() * 30
        for k in range(rnd.int(3, 7)):
            x = cx + math.cos(ang) * (r0 + k)
            y = cy + math.sin(ang) * (r0 + k) * 0.8
            sparks.set(x, y, 'N6' if k < 2 else 'Y3')
    demons = P(0.06, -64, 128 - 0.25 * V_REF)   # the demons drawn one by one into the crystal
    for i, (x, y, s) in enumerate(((8, 20, 6), (26, 34, 5), (44, 16, 4), (58, 30, 4), (70, 24, 3), (12, 46, 5),
                                    (36, 50, 4))):
        demon(demons, x, y, s, seed=40 + i)
        for k in range(1, 7):
            demons.set(x - s - k, y + (k % 2), 'P1' if k < 4 else 'P0')
    return frames_of([back, sparks, demons])


# ---------------------------------------------------------------- 3: the kingdom in peace
def picture3():
    band = Layer(0, 0)   # the sky drifting left behind the castle; it wraps every 128 art pixels
    gradient(band, 0, 128, 0, 80, ['B2', 'B3', 'B3', 'B4'])
    for i, (x, y, w) in enumerate(((16, 12, 26), (60, 20, 20), (100, 8, 30), (84, 34, 16), (36, 36, 14))):
        for dx in (0, -128, 128):
            cloud(band, x + dx, y, w, 9, ['N5', 'N6', 'N6', 'N6'], 60 + i, outline=None)
    hill = P(0.3, -24)
    ridge(hill, 0, 128, lambda x: 50 - 7 * math.cos((x - 62) / 22), hill.bottom(), 'E2', edge='E3', light='E4')
    castle(hill, 38, 46, ('N3', 'N4', 'N5'), roofs=('B1', 'B2'), seed=4,
           towers=((0, 22, 7), (18, 32, 10), (40, 26, 8)), wall=(4, 46, 12))
    for x in (10, 22, 108, 120):
        leafy_tree(hill, x, int(round(50 - 7 * math.cos((x - 62) / 22))) + 1, 4, ['E0', 'E1', 'E2', 'E3'])
    # the flag over the keep
    for k in range(6):
        hill.set(61, 46 - 34 - k, 'W1')
    hill.rect(62, 46 - 40, 4, 3, 'R2')
    fields = P(0.2, -44)
    ridge(fields, 0, 128, lambda x: 62 + 3 * math.sin(x / 14), fields.bottom(), 'E3', edge='E4')
    for y in range(63, fields.bottom()):
        for x in range(128):
            if fields.get(x, y) and (x * 3 + y * 7) % 23 == 0:
                fields.set(x, y, 'Y3' if (x + y) % 2 else 'N6')
            elif fields.get(x, y) and (x + 2 * y) % 11 == 0:
                fields.set(x, y, 'E2')
    for y in range(64, fields.bottom()):
        cx = 64 + (y - 64) * 0.8
        for x in range(int(cx - 2 - (y - 64) // 6), int(cx + 3 + (y - 64) // 6)):
            fields.set(x, y, 'W3')
    figure(fields, 'king', 96, 72)
    return frames_of([band, hill, fields])


# ---------------------------------------------------------------- 4: the crystal cracks
def picture4():
    vault = P(0.08, -80)
    for y in range(vault.top(), vault.bottom()):
        for x in range(128):
            brick = ((y // 6) % 2 * 8 + x) % 16 == 0 or y % 6 == 0
            vault.set(x, y, 'N1' if brick else 'N2')
    for px in (10, 104):
        for y in range(vault.top(), vault.bottom()):
            for x in range(px, px + 14):
                vault.set(x, y, 'N4' if x == px + 1 else 'N2' if x == px + 13 else 'N3')
        # torches
        vault.rect(px + 5, 24, 4, 6, 'W1')
        disc(vault, px + 7, 21, 3, 'Y1')
        disc(vault, px + 7, 21, 2, 'Y2')
        vault.set(px + 7, 20, 'Y3')
    # the warm torchlight on the floor
    for y in range(66, vault.bottom()):
        for x in range(128):
            vault.set(x, y, 'N3' if (x // 8 + y // 4) % 2 else 'N2')
    stand = P(0.25, -88)
    cx, cy = 64, 38
    # the glow around the stone
    for y in range(cy - 28, cy + 24):
        for x in range(cx - 30, cx + 30):
            d = math.hypot(x - cx, (y - cy) * 1.1)
            if d < 26 and dither(x, y, 1 - d / 26):
                stand.set(x, y, 'T1' if d > 14 else 'T2')
    stand.rect(cx - 12, cy + 14, 24, 5, 'N4')
    stand.rect(cx - 10, cy + 19, 20, 12, 'N3')
    stand.rect(cx - 12, cy + 31, 24, 4, 'N4')
    for x in range(cx - 12, cx + 12):
        stand.set(x, cy + 14, 'N5')
        stand.set(x, cy + 31, 'N5')
    crystal(stand, cx, cy, 7, crack=True)
    # the thin purple cloud slipping out through the crack
    for k in range(40):
        t = k / 40
        x = cx + 2 + 18 * t + 5 * math.sin(t * 9)
        y = cy - 6 - 30 * t
        w = 1 + int(3 * t)
        for dx in range(-w, w + 1):
            stand.set(x + dx, y, 'P2' if abs(dx) < w else 'P1')
    stand.set(cx + 16, cy - 34, 'R3'), stand.set(cx + 19, cy - 34, 'R3')
    return frames_of([vault, stand])


# ---------------------------------------------------------------- 5: the demon before the king
def picture5():
    c = Layer(0, 0)
    gradient(c, 0, 128, 0, 52, ['P0', 'P1', 'R0', 'R1'])
    castle(c, 0, 52, ('N1', 'N2', 'N3'), seed=9, towers=((0, 30, 10), (118, 34, 10)), wall=(0, 128, 18),
           window='Y2')
    gradient(c, 0, 128, 52, 80, ['W2', 'W3', 'W2'])
    for y in range(52, 80):
        for x in range(128):
            if (x + (y // 4) * 5) % 16 == 0 or y % 4 == 0:
                c.set(x, y, 'W1')
    # the training dummy, struck
    c.rect(28, 50, 2, 22, 'W1')
    c.rect(22, 54, 14, 2, 'W1')
    disc(c, 29, 47, 4, 'W3')
    c.rect(25, 56, 9, 10, 'Y1')
    # the demon gathering out of the purple cloud: a horned head over a body of smoke
    hx, hy = 92, 22
    for y in range(hy + 6, 62):
        t = (y - hy - 6) / (62 - hy - 6)
        half = 13 - 9 * t + 2 * math.sin(y / 2.5)
        for x in range(int(hx - half), int(hx + half)):
            if t > 0.6 and dither(x, y, (t - 0.6) * 2.5):
                continue
            c.set(x, y, 'P1' if x < hx - half / 3 else 'P0')
    for y in range(hy - 11, hy + 12):
        for x in range(hx - 14, hx + 15):
            d = ((x + 0.5 - hx) / 13.5) ** 2 + ((y + 0.5 - hy) / 11) ** 2
            if d <= 1:
                lit = (hx - x) * 0.6 + (hy - y) * 0.8
                c.set(x, y, 'P3' if lit > 9 and d < 0.7 else 'P2' if lit > 0 else 'P1')
    for side in (-1, 1):
        for k in range(9):
            for w in range(max(1, 3 - k // 3)):
                c.set(hx + side * (9 + k // 2 + w), hy - 8 - k, 'N0' if k > 5 else 'P0')
        for dx in range(4):
            for dy in range(2):
                c.set(hx + side * (4 + dx) - (1 if side < 0 else 0), hy - 2 + dy, 'R3' if dy == 0 else 'R2')
        c.set(hx + side * 5 - (1 if side < 0 else 0), hy - 2, 'Y3')
    for x in range(hx - 7, hx + 8):
        y = hy + 5 + (abs(x - hx) < 5)
        c.set(x, y, 'N0')
        if (x - hx) % 3 == 0 and abs(x - hx) < 6:
            c.set(x, y - 1, 'N6')
    for y in range(hy - 12, 62):
        for x in range(hx - 16, hx + 17):
            if not c.get(x, y) and any(c.get(x + dx, y + dy) and c.get(x + dx, y + dy)[0] in
                                       ('#57286e', '#8c4aa8', '#c486d9')
                                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(x, y, 'P0')
    # the wisps of smoke he gathers from
    for k in range(3):
        for i in range(60):
            t = i / 60
            x = hx - 30 + 60 * t + (k - 1) * 6
            y = 58 - k * 5 - 10 * math.sin(t * math.pi) + 2 * math.sin(t * 13 + k)
            if not c.get(x, y) or c.get(x, y)[0] != '#57286e':
                c.set(x, y, 'P1' if i % 4 else 'P2')
    # the king, blade raised
    figure(c, 'king', 58, 74)
    sword_up(c, 67, 62)
    return [c.c]


# ---------------------------------------------------------------- 6: the queen's spell
def picture6():
    hall = P(0.08, -80)
    gradient(hall, 0, 128, hall.top(), 64, ['N1', 'N2', 'N2'])
    for x0 in range(0, 128, 32):
        for y in range(hall.top(), 64):
            for x in range(x0 + 4, x0 + 10):
                hall.set(x, y, 'N3' if x == x0 + 4 else 'N2' if x == x0 + 9 else 'N1')
        hall.rect(x0 + 16, 10, 8, 16, 'R1')
        hall.rect(x0 + 17, 11, 6, 14, 'R2')
        hall.set(x0 + 19, 16, 'Y2'), hall.set(x0 + 20, 16, 'Y2')
    # the great door, half shut, with the dark beyond
    hall.rect(96, 18, 28, 46, 'W0')
    hall.rect(98, 20, 24, 44, 'N0')
    hall.rect(98, 20, 11, 44, 'W1')
    for y in range(20, 64, 8):
        hall.rect(98, y, 11, 1, 'W0')
    gradient(hall, 0, 128, 64, hall.bottom(), ['R0', 'R1', 'R0'])
    queen = P(0.1, -92, 244 - 0.125 * V_REF)
    figure(queen, 'queen', 70, 72)
    queen.set(79, 62, 'S2'), queen.set(80, 61, 'S2'), queen.set(81, 60, 'S2')
    spell = P(0.1, -92, 244 - 0.125 * V_REF)   # the sealing sigil, glowing
    sx, sy = 90, 40
    for y in range(sy - 20, sy + 20):
        for x in range(sx - 20, sx + 20):
            d = math.hypot(x - sx, y - sy)
            if 14 <= d < 16.5 or (d < 15 and (abs((x - sx) - (y - sy)) < 1 or abs((x - sx) + (y - sy)) < 1)):
                spell.set(x, y, 'Y3')
            elif 16.5 <= d < 18 or (d < 15 and (x == sx or y == sy)):
                spell.set(x, y, 'Y2')
    for k in range(8):
        a = k * math.pi / 4
        disc(spell, sx + 10 * math.cos(a), sy + 10 * math.sin(a), 1.2, 'N6')
    spawn = P(0.12, -64, 128 + 0.25 * V_REF)   # the Horde's spawn pouring through the halls
    for i, (x, y, s) in enumerate(((8, 58, 5), (20, 68, 6), (34, 60, 4), (6, 72, 4), (46, 70, 5), (24, 50, 3),
                                    (-6, 64, 5), (58, 64, 3))):
        demon(spawn, x, y, s, seed=120 + i)
    return frames_of([hall, queen, spell, spawn])


# ---------------------------------------------------------------- 7: the flight through the back gate
def picture7():
    band = Layer(0, 0)   # the night sky, drifting left
    gradient(band, 0, 128, 0, 80, ['N0', 'B0', 'B0', 'B1'])
    stars(band, Rand(71), 0, 128, 0, 70, 70, ['N4', 'N5', 'B3', 'N6'])
    wall = P(0.1, -64)
    ridge(wall, 0, 128, lambda x: 52 + periodic(x, 128, [(3, 1, 0.5), (1, 4, 0)]), wall.bottom(), 'E0', edge='E1')
    castle(wall, 56, 60, ('N1', 'N2', 'N3'), seed=5, towers=((0, 40, 10), (58, 30, 10)), wall=(4, 68, 24),
           window='Y2')
    # the open back gate and the two children running from it
    wall.rect(86, 46, 10, 14, 'Y1')
    wall.rect(87, 47, 8, 13, 'Y2')
    gradient(wall, 0, 128, 60, wall.bottom(), ['E1', 'E0'])
    for y in range(60, 80):
        for x in range(int(91 - (y - 60) * 1.6), int(95 - (y - 60) * 0.6)):
            wall.set(x, y, 'W1')
    figure(wall, 'princess', 52, 76)
    figure(wall, 'prince', 62, 77)
    wall.set(60, 69, 'S2')
    shards = []
    rnd = Rand(77)
    for i, f in enumerate((0.12, 0.16, 0.18, 0.2, 0.24, 0.28, 0.32, 0.4)):
        s = Layer(0, -round((64 + V_REF * f) / 4))
        x = 8 + i * 15 + rnd.int(-3, 3)
        y = 8 + rnd.int(0, 18)
        for k in range(1, 12):
            s.set(x - k, y - k // 2, 'T3' if k < 4 else 'T2' if k < 8 else 'T1')
        for dx, dy, c in ((0, 0, 'N6'), (1, 0, 'T3'), (0, 1, 'T3'), (-1, 0, 'T3'), (0, -1, 'B4'), (1, 1, 'T2')):
            s.set(x + dx, y + dy, c)
        shards.append(s)
    return frames_of([band, wall] + shards)


# ---------------------------------------------------------------- the pieces around the pictures
def overlay():
    """The frame around a picture's window (128 x 80, from (4, 4)): dark wood with a gold trim."""
    c = Canvas(136, 88)
    for y in range(88):
        for x in range(136):
            if 4 <= x < 132 and 4 <= y < 84:
                continue
            ring = min(x, y, 135 - x, 87 - y)
            c.set(x, y, ['N0', 'W1', 'W2', 'Y2'][ring])
    for x, y in ((0, 0), (128, 0), (0, 80), (128, 80)):
        c.rect(x + 1, y + 1, 6, 6, 'Y1')
        c.rect(x + 2, y + 2, 4, 4, 'Y2')
        c.set(x + 2, y + 2, 'Y3')
    return c


def logo():
    """The studio's crest: a shield with a gold tower over a purple field."""
    c = Canvas(48, 48)
    for y in range(4, 44):
        half = 18 if y < 28 else int(18 * math.sqrt(max(0, 1 - ((y - 28) / 16) ** 2)))
        for x in range(24 - half, 24 + half):
            edge = x in (24 - half, 24 + half - 1) or y == 4
            c.set(x, y, 'Y2' if edge else 'P1' if x < 24 else 'P0')
    c.rect(19, 14, 10, 20, 'Y2')
    c.rect(19, 14, 2, 20, 'Y3')
    for x in range(18, 30, 3):
        c.rect(x, 11, 2, 3, 'Y2')
    c.rect(22, 26, 4, 8, 'N0')
    c.rect(23, 18, 2, 3, 'N0')
    for k in range(5):
        c.set(24, 8 - k, 'Y3' if k % 2 else 'N6')
    c.outline('N0', diagonal=False)
    return c


def skip_button():
    c = Canvas(40, 16)
    for y in range(16):
        for x in range(40):
            ring = min(x, y, 39 - x, 15 - y)
            c.set(x, y, ['N0', 'Y1', 'W1', 'W1'][min(ring, 3)] if ring < 3 else 'W1')
    for x in range(3, 37):
        c.set(x, 3, 'W2')
    cells, w = ink(GLYPHS, 'SKIP')
    for (x, y), _ in cells.items():
        c.set(5 + x + 1, 5 + y, 'N0')
        c.set(5 + x, 4 + y, 'N6')
    for k in range(2):
        for dy in range(-3, 4):
            for dx in range(4 - abs(dy)):
                c.set(30 + k * 3 + dx, 8 + dy, 'Y3')
    return c


def sky_tile():
    c = Canvas(64, 64)
    gradient(c, 0, 64, 0, 64, ['N0'])
    stars(c, Rand(5), 0, 64, 0, 64, 14, ['N2', 'N3', 'B1'])
    stars(c, Rand(6), 0, 64, 0, 64, 3, ['N4', 'B2'])
    return c


def hills_tile():
    c = Canvas(64, 32)
    ridge(c, 0, 64, lambda x: 14 + periodic(x, 64, [(4, 1, 0.3), (2, 3, 1.2)]), 32, 'P0', edge='P1')
    ridge(c, 0, 64, lambda x: 22 + periodic(x, 64, [(3, 2, 2.2), (1, 5, 0.2)]), 32, 'N0', edge='N1')
    return c


group.add('spr_intro_logo', [logo()], (24, 24), 'the studio\'s crest over its name at the start of the strip')
group.add('spr_intro_overlay', [overlay()], (4, 4), 'the frame around every picture of the intro and the ending, '
          'its window of 128 x 80 from (4, 4) drawn at the picture\'s place')
group.add('spr_intro_skip', [skip_button()], (20, 8), 'the skip button, shown while the screen is touched')
group.add('spr_story_sky', [sky_tile()], (0, 0), 'the night behind the story scenes\' strips, tiled')
group.add('spr_story_hills', [hills_tile()], (0, 0), 'the dark hills along the bottom of the story scenes, '
          'tiled across')
group.note('The pictures: one frame per layer, each 128 x 128, lined up in the window as the strip moves them.')
for n, make, what in ((1, picture1, 'the Horde sweeps over the land: its storm sky, the withered fields and the '
                       'black river, the dead trees in front, the demon cloud'),
                      (2, picture2, 'the young hero raises the crystal: the burst of light over the field, the '
                       'flickering streaks, the demons drawn in'),
                      (3, picture3, 'the kingdom in peace: the drifting sky, the castle on its hill, the fields '
                       'and the king'),
                      (4, picture4, 'the crystal in its vault: the torchlit wall, the stone on its pedestal with '
                       'the crack and the purple cloud slipping out'),
                      (5, picture5, 'the demon before the king in the training yard'),
                      (6, picture6, 'the queen\'s spell: the hall and its door, the queen, her glowing sigil, the '
                       'spawn pouring in'),
                      (7, picture7, 'the flight: the drifting night, the back gate with the two children, eight '
                       'falling shards of the crystal')):
    frames = make()
    group.add('spr_intro_image%02d' % n, frames, (0, 0), what)
group.write()
