"""The true ending: its three layered pictures, the mended crystal with its glow and the
arrows of the secret code under the credits."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pix import Canvas, Rand
from group import Group
from scenery import (V_REF, Layer, gradient, stars, ridge, periodic, disc, cloud, castle, leafy_tree, figure, demon,
                     crystal, dither)

OUT = sys.argv[1]
group = Group(OUT, 'The true ending: its three layered pictures, the mended crystal and the arrows of the '
                   'secret code.')

P = Layer.parallax


def frames_of(layers):
    return [l.c for l in layers]


# ---------------------------------------------------------------- 1: the Horde drawn into the crystal
def ending1():
    cx, cy = 64, 40
    sky = P(0.13, -128)
    gradient(sky, 0, 128, sky.top(), sky.bottom(), ['N0', 'P0', 'P0', 'P1', 'P0'])
    rnd = Rand(301)
    for i in range(10):
        cloud(sky, rnd.int(0, 127), rnd.int(sky.top() + 6, 44), rnd.int(20, 36), rnd.int(8, 12),
              ['N0', 'P0', 'P1', 'P1'], 310 + i)
    ground = P(0.2, -44)
    ridge(ground, 0, 128, lambda x: 66 + periodic(x, 128, [(2, 2, 0.3), (1, 5, 1.1)]), ground.bottom(), 'N1',
          edge='N2')
    # the rock the two stand on
    for y in range(60, 80):
        half = 18 + (y - 60)
        for x in range(cx - half, cx + half):
            ground.set(x, y, 'N3' if x < cx - half + 3 else 'N2')
        ground.set(cx - half, y, 'N4')
    figure(ground, 'princess', cx - 10, 60)
    figure(ground, 'prince', cx + 2, 60)
    for x, y in ((cx - 3, 48), (cx - 3, 47), (cx + 3, 48), (cx + 3, 47)):
        ground.set(x, y, 'S2')
    crystal(ground, cx, cy, 4)
    streaks = P(0.18, -180)   # blinks: the bright lines of the storm
    arms = P(0.18, -180)      # the vortex of purple light turning round the stone
    for k in range(3):
        for i in range(220):
            t = i / 220
            a = t * 5.0 + k * 2 * math.pi / 3
            r = 4 + t * 70
            x = cx + r * math.cos(a)
            y = cy + r * math.sin(a) * 0.55
            arms.set(x, y, 'P3' if t < 0.3 else 'P2' if t < 0.7 else 'P1')
            arms.set(x, y + 1, 'P1' if t < 0.7 else 'P0')
            if i % 9 == 0 and t > 0.1:
                streaks.set(x + 1, y - 1, 'N6')
                streaks.set(x + 2, y - 1, 'P3')
    rays = P(0.2, -64)        # blinks: the light breaking out of the crystal
    demons = P(0.2, -64)      # the demons pulled howling back into the stone
    for i in range(12):
        a = i * math.pi / 6 + 0.2
        for r in range(8, 30):
            if r % 3:
                rays.set(cx + r * math.cos(a), cy + r * math.sin(a) * 0.7, 'N6' if r < 16 else 'T3')
    for i, (x, y, s) in enumerate(((14, 14, 6), (110, 18, 7), (28, 40, 4), (100, 46, 4), (46, 8, 4), (86, 6, 5))):
        demon(demons, x, y, s, seed=330 + i)
        dx, dy = cx - x, cy - y
        d = math.hypot(dx, dy)
        for k in range(s + 2, s + 10):
            demons.set(x + dx / d * k, y + dy / d * k, 'P1' if k < s + 6 else 'P2')
    return frames_of([sky, ground, streaks, arms, rays, demons])


# ---------------------------------------------------------------- 2: the light returns
def ending2():
    band = Layer(0, 0)   # the morning sky drifting left
    gradient(band, 0, 128, 0, 80, ['B2', 'B3', 'B4', 'Y3', 'R3'])
    for i, (x, y, w) in enumerate(((20, 10, 28), (70, 18, 22), (108, 8, 26))):
        for dx in (0, -128, 128):
            cloud(band, x + dx, y, w, 8, ['R3', 'Y3', 'N6', 'N6'], 410 + i)
    hills = P(0.3, -24)
    disc(hills, 96, 44, 9, 'Y3')
    disc(hills, 96, 44, 7, 'N6')
    ridge(hills, 0, 128, lambda x: 50 + periodic(x, 128, [(4, 1, 1.2), (2, 3, 0.3)]), hills.bottom(), 'E1',
          edge='E2')
    towers = P(0.25, -24)
    castle(towers, 30, 56, ('N3', 'N5', 'N6'), roofs=('B2', 'B3'), window='Y3', seed=12,
           towers=((0, 26, 8), (20, 36, 10), (44, 28, 8)), wall=(4, 50, 14))
    meadow = P(0.2, -44)
    ridge(meadow, 0, 128, lambda x: 60 + 2 * math.sin(x / 12), meadow.bottom(), 'E3', edge='E4')
    for y in range(61, meadow.bottom()):
        for x in range(128):
            if meadow.get(x, y) and (x * 5 + y * 3) % 19 == 0:
                meadow.set(x, y, 'Y3' if x % 2 else 'N6')
    for y in range(60, 80):
        c = 55 + (y - 60) * 0.2
        for x in range(int(c - 2 - (y - 60) * 0.4), int(c + 3 + (y - 60) * 0.4)):
            meadow.set(x, y, 'W3')
    figure(meadow, 'king', 44, 64)
    figure(meadow, 'queen', 60, 64, flip=True)
    for x in (8, 116):
        leafy_tree(meadow, x, 64, 5, ['E0', 'E1', 'E2', 'E3'])
    dawn = Layer(0, 0)   # the edge of the rising light, under the dark that still lies above it
    for y in range(0, 10):
        for x in range(128):
            if y < 3:
                dawn.set(x, y, 'Y3')
            elif dither(x, y, 1 - (y - 3) / 7):
                dawn.set(x, y, 'Y2' if y < 6 else 'Y1')
    watchers = P(0.1, -44)   # the two children, seen from behind, waking in the dark
    figure(watchers, 'princess', 20, 82)
    figure(watchers, 'prince', 30, 83)
    for x in range(14, 44):
        watchers.set(x, 82, 'N1')
    return frames_of([band, hills, towers, meadow, dawn, watchers])


# ---------------------------------------------------------------- 3: together again
def ending3():
    court = P(0.1, -80)
    gradient(court, 0, 128, court.top(), 40, ['B3', 'B4', 'Y3'])
    castle(court, 4, 60, ('W2', 'W3', 'W4'), roofs=('R1', 'R2'), window='Y3', seed=21,
           towers=((0, 40, 12), (108, 40, 12)), wall=(0, 120, 34))
    gradient(court, 0, 128, 60, court.bottom(), ['W3', 'W2'])
    for y in range(60, court.bottom()):
        for x in range(128):
            if (x + (y // 5) * 6) % 12 == 0 or y % 5 == 0:
                court.set(x, y, 'W1' if court.get(x, y) else None)
    # the open gate, the light of the hall behind it, where the parents wait
    for y in range(34, 60):
        for x in range(50, 80):
            d = math.hypot((x + 0.5 - 65) / 15, (y + 0.5 - 46) / 12) if y < 46 else abs(x + 0.5 - 65) / 15
            if d <= 1:
                court.set(x, y, 'W1' if d > 0.85 else 'Y2' if y < 50 else 'Y1')
    # banners of the kingdom on the wall
    for bx in (30, 90):
        court.rect(bx, 32, 8, 14, 'B1')
        court.rect(bx + 1, 33, 6, 12, 'B2')
        court.set(bx + 3, 38, 'Y2'), court.set(bx + 4, 38, 'Y2'), court.set(bx + 3, 39, 'Y3')
    parents = P(0.15, -88)
    figure(parents, 'king', 60, 70, flip=True)
    figure(parents, 'queen', 74, 70, flip=True)
    for x, y in ((58, 62), (57, 61), (83, 62), (84, 61)):
        parents.set(x, y, 'S2')
    front = P(0.2, -44)
    figure(front, 'princess', 44, 74)
    figure(front, 'prince', 34, 75)
    for x in range(128):
        for y in range(76, 80):
            if (x * 7 + y) % 5:
                front.set(x, y, 'E3' if (x + y) % 3 else 'E2')
        if x % 9 == 0:
            front.set(x, 75, 'Y3'), front.set(x + 4, 76, 'R3')
    return frames_of([court, parents, front])


def crystal_frames():
    body = Canvas(32, 48)
    c = Layer(0, 0)
    crystal(c, 16, 24, 9)
    body = c.c.crop(0, 0, 32, 48)
    glows = []
    for phase in range(2):
        g = Canvas(32, 48)
        for y in range(48):
            for x in range(32):
                d = math.hypot((x + 0.5 - 16) * 1.4, (y + 0.5 - 24) * 0.7)
                if body.get(x, y):
                    if (x + y + phase) % 5 == 0:
                        g.set(x, y, 'N6', 0.8)
                    elif x < 14:
                        g.set(x, y, 'T3', 0.5)
                elif d < 15:
                    share = 1 - d / 15
                    g.set(x, y, 'T3', 0.6 if share > 0.66 else 0.45 if share > 0.33 else 0.3)
        for sx, sy in ((8, 8), (24, 14), (6, 34), (26, 38)) if phase == 0 else ((12, 4), (27, 26), (5, 20), (20, 44)):
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                g.set(sx + dx, sy + dy, 'N6', 1.0 if (dx, dy) == (0, 0) else 0.7)
        glows.append(g)
    return [body] + glows


def arrow(right):
    c = Canvas(12, 12)
    disc(c, 6, 6.5, 5, 'N2')
    disc(c, 5.5, 6, 4, 'N3')
    c.ascii(['..o..', '.oo..', 'ooooo', '.oo..', '..o..'], {'o': 'T3'}, 3, 4, flip=right)
    c.outline('N0', diagonal=False)
    return c


group.note('The pictures: one frame per sub-picture, each 128 x 128, lined up in the window as the column '
           'moves them.')
group.add('spr_ending_image01', ending1(), (0, 0), 'the Horde drawn into the crystal: the storm sky, the two '
          'children holding up the stone on their rock, the vortex (its bright lines blink), the light breaking '
          'out (it blinks) and the demons pulled in')
group.add('spr_ending_image02', ending2(), (0, 0), 'the light returns: the morning sky drifting, the hills and '
          'the sun, the castle\'s towers, the meadow with the parents at the gate, the edge of the rising light '
          'and the two children waking in the dark')
group.add('spr_ending_image03', ending3(), (0, 0), 'together again: the courtyard, the king and the queen, the '
          'children running into their arms')
group.add('spr_ending_crystal', crystal_frames(), (16, 24), 'the mended crystal: frame 0 the stone, frames 1 and '
          '2 its glow, drawn over it in turn', glow=True)
group.add('spr_secret_arrows', [arrow(False), arrow(True)], (6, 6), 'an arrow of the secret code under the '
          'credits: 0 the left, 1 the right, as the code stones by the shore enter them')
group.write()
