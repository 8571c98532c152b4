"""The pictures of the boss fights' frame and of the forest boss, Varoviz.

Varoviz is a giant stag beetle of the deep forest, seen from the front and above as every
creature is: a domed green carapace split down the middle and flecked with gold, a brown
pronotum, a dark head with red eyes and curved amber mandibles, six brown legs planted
round it. Its five frames: 0 standing, 1 spitting (mandibles wide, the green throat
showing, raised by a pixel), 2 in the air (legs drawn in, the membrane wings out from
under the wing cases), 3 stunned (eyes crossed out, mandibles slack, legs splayed) and 4
hurt (eyes squeezed shut, the body squashed by a pixel).

Beside it: its ground shadow, the stun stars, the goo glob (two flying frames and the
splat), the bomb with its burning fuse, the small burst of a bomb and the big explosion
of a defeat (both drawn at four times their size), the grey smoke of a landing and the
white flash tile of a defeat. Also writes the group's whole manifest, keeping the two
energy bars that were drawn by hand.
"""
import math
import os
import sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, ["The bosses and the obstacles: their energy bars, the boss fights' frame and the forest boss.",
                    'The two bars are drawn by hand.'])

group.entry('spr_boss_energy_bar', (192, 8), 1, (0, 0), 'svg', ['boss_energy_bar.svg'],
            comment="a boss's energy bar across the screen under the status band, drawn at its top left: a trough "
            'of dark stone in a gold-trimmed frame with wooden end caps; the game fills the trough (art '
            'pixels 4 to 187, rows 2 to 5) with the red energy and the yellow trail')
group.entry('spr_attackable_block_bar', (32, 8), 3, (2, 4), 'svg', ['attackable_block_bar.svg'],
            comment="an obstacle's bar while it is fought: frame 0 the gold-trimmed frame round a dark trough, "
            'frame 1 the red energy and frame 2 the gold trail that fill the trough; the origin sits '
            '2 by 4 pixels in, so the frame drawn at its point meets the fills drawn from the top left')


def line(c, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        c.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def ellipse(c, cx, cy, rx, ry, colour):
    for y in range(c.h):
        for x in range(c.w):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                c.set(x, y, colour)


def shaded_ellipse(w, h, cx, cy, rx, ry, shades):
    """An ellipse lit from the top left: shadow, base, light, shine."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = nx * nx + ny * ny
            if d > 1:
                continue
            nz = math.sqrt(max(0.0, 1 - d))
            lit = -0.5 * nx - 0.6 * ny + 0.62 * nz
            i = 0 if lit < 0.15 else 1 if lit < 0.5 else 2 if lit < 0.8 else 3
            c.set(x, y, shades[min(i, len(shades) - 1)])
    return c


# --- Varoviz ---

W = H = 48
CARAPACE = ('E0', 'E1', 'E2', 'E3')
PRONOTUM = ('W0', 'W1', 'W2', 'W3')
HEAD = ('N1', 'W0', 'W1', 'W2')


def legs(c, pose):
    """Three legs a side from the body's flanks to feet near the ground line."""
    spread = {'stand': 0, 'air': -4, 'splay': 3}[pose]
    lift = {'stand': 0, 'air': -3, 'splay': 1}[pose]
    for side in (-1, 1):
        for hip_y, knee, foot in ((22, (13, 16), (17, 26)), (28, (15, 30), (17, 38)), (33, (13, 38), (10, 44))):
            hx = 24 + side * 9
            kx = 24 + side * (knee[0] + spread)
            fx = 24 + side * (foot[0] + spread)
            line(c, hx, hip_y, kx, knee[1] + lift, 'W1')
            line(c, kx, knee[1] + lift, fx, foot[1] + lift, 'W2')
            c.set(fx, foot[1] + lift, 'W3')


def beetle(pose='stand', mouth='shut', eyes='open', dy=0, squash=0, wings=False):
    c = Canvas(W, H)
    if wings:
        # The membrane wings, fanned out from under the wing cases, with dark veins.
        for side in (-1, 1):
            wing = Canvas(W, H)
            for i in range(16):
                x0 = 24 + side * (8 + i)
                top = 6 + abs(i - 9) // 2
                bottom = 24 - i // 2
                line(wing, x0, top, x0, bottom, 'B4' if i < 13 else 'B3')
            for v in range(3):
                line(wing, 24 + side * 9, 18, 24 + side * (22 - v * 3), 8 + v * 5, 'N4')
            wing.outline('B1', diagonal=False)
            c.blit(wing, 0, 0)
    legs(c, pose)
    body = Canvas(W, H)
    # The carapace: two wing cases, a dark seam between them, gold flecks.
    shell = shaded_ellipse(W, H, 24, 20 + dy + squash, 14, 13 - squash, CARAPACE)
    body.blit(shell, 0, 0)
    for y in range(8 + dy, 33 + dy):
        if body.get(24, y):
            body.set(24, y, 'E0')
    for fx, fy in ((18, 14), (30, 16), (16, 22), (31, 24), (20, 28), (28, 10)):
        if body.get(fx, fy + dy):
            body.set(fx, fy + dy, 'Y1')
            if body.get(fx, fy + dy - 1):
                body.set(fx, fy + dy - 1, 'Y2')
    # The pronotum and the head.
    body.blit(shaded_ellipse(W, H, 24, 31 + dy, 10, 5, PRONOTUM), 0, 0)
    body.blit(shaded_ellipse(W, H, 24, 37 + dy - squash, 8, 5, HEAD), 0, 0)
    # The mandibles, amber and curved.
    open_by = {'shut': 0, 'wide': 3, 'slack': 1}[mouth]
    droop = 2 if mouth == 'slack' else 0
    for side in (-1, 1):
        bx = 24 + side * 4
        pts = [(bx, 40), (bx + side * (1 + open_by), 42 + droop), (bx + side * (1 + open_by), 44 + droop),
               (bx + side * (open_by - 1), 46 + droop)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            line(body, x0, y0 + dy, x1, y1 + dy, 'Y1')
        body.set(pts[1][0], pts[1][1] + dy, 'Y2')
    if mouth == 'wide':
        body.rect(22, 40 + dy, 5, 2, 'E4')
        body.rect(23, 42 + dy, 3, 1, 'E3')
    # The eyes.
    for ex in (20, 27):
        ey = 35 + dy - squash
        if eyes == 'open':
            body.rect(ex, ey, 2, 2, 'R2')
            body.set(ex, ey, 'R3')
            body.set(ex + 1, ey + 1, 'R1')
        elif eyes == 'crossed':
            body.set(ex, ey, 'N5')
            body.set(ex + 1, ey + 1, 'N5')
            body.set(ex + 1, ey, 'N5')
            body.set(ex, ey + 1, 'N5')
            body.set(ex - 1, ey - 1, 'N5')
            body.set(ex + 2, ey + 2, 'N5')
        else:  # shut
            body.rect(ex, ey + 1, 2, 1, 'R1')
    # Antennae above the mandibles.
    for side in (-1, 1):
        line(body, 24 + side * 3, 34 + dy, 24 + side * 8, 31 + dy, 'W1')
        body.set(24 + side * 9, 30 + dy, 'W3')
    body.outline('E0', diagonal=False)
    c.blit(body, 0, 0)
    c.outline('W0', diagonal=False)
    return c


boss = [beetle(),
        beetle(mouth='wide', dy=-1),
        beetle(pose='air', wings=True, dy=-1),
        beetle(pose='splay', mouth='slack', eyes='crossed', dy=1),
        beetle(eyes='shut', squash=1, mouth='wide')]
group.add('spr_forest_boss', boss, (24, 44),
    'Varoviz, the forest boss: 0 standing, 1 spitting, 2 in the air, 3 stunned, 4 hurt; feet on the origin')

shadow = Canvas(48, 16)
ellipse(shadow, 24, 8, 22, 7, SHADOW)
group.add('spr_forest_boss_shadow', [shadow], (24, 8), 'the forest boss\'s ground shadow')


def star(c, x, y, light):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(x + dx, y + dy, 'Y2')
    c.set(x, y, 'Y3' if light else 'Y2')
    c.set(x, y - 2, 'Y1')
    c.set(x, y + 2, 'Y1')
    c.set(x - 2, y, 'Y1')
    c.set(x + 2, y, 'Y1')


stars = []
for f in range(4):
    c = Canvas(48, 16)
    for i in range(3):
        a = (f / 4.0 + i / 3.0) * 2 * math.pi
        star(c, round(24 + 17 * math.cos(a)), round(8 + 4 * math.sin(a)), i == f % 3)
    c.outline('Y0', diagonal=False)
    stars.append(c)
group.add('spr_forest_boss_stars', stars, (24, 8), 'the stun stars circling the forest boss\'s head, four frames')

# --- the goo ---


def goo_frame(circles):
    return blobs(10, 10, circles, ('E1', 'E2', 'E3', 'E4'), outline='E0')


# Small, so that a glob reads as spit and not as a bush: 10 x 10 art pixels.
goo = [goo_frame([(5, 5, 3.2), (3, 6.5, 2), (7, 3.5, 1.6)]),
       goo_frame([(5, 5, 3.2), (7, 6.5, 2), (3, 3.5, 1.6)])]
for g in goo:
    g.set(4, 3, 'N6')  # the wet shine
splat = blobs(10, 10, [(5, 7, 3), (2.5, 7.5, 1.6), (7.5, 7.5, 1.6)], ('E1', 'E2', 'E3', 'E4'))
for y in range(4):
    for x in range(10):
        splat.set(x, y, None)
for x, y in ((1, 5), (9, 6), (4, 9)):
    splat.set(x, y, 'E3')
splat.outline('E0', diagonal=False)
goo.append(splat)
group.add('spr_forest_boss_goo', goo, (5, 5), 'the forest boss\'s goo: 0 and 1 in flight, 2 the splat on the ground')

# --- the bomb ---

bombs = []
for f in range(4):
    c = shaded_ellipse(16, 16, 8, 10, 5.5, 5.5, ('N0', 'N1', 'N2', 'N4'))
    c.rect(7, 3, 3, 2, 'N3')
    line(c, 9, 3, 11, 1, 'W2')
    spark = [(12, 0), (12, 1), (11, 0), (13, 1)][f]
    c.set(spark[0], spark[1], 'Y3')
    c.set(spark[0] + (1 if f % 2 else -1), spark[1] + (1 if f < 2 else 0), 'Y1')
    c.outline('N0', diagonal=False)
    bombs.append(c)
group.add('spr_forest_boss_bomb', bombs, (8, 12), 'the forest boss\'s bomb, its fuse burning, four frames')

# --- the bursts (drawn at four times their size) ---


def burst(f, count, hot, seed):
    """One frame of a fireball: lumpy, white-hot at the heart while young, then hollowing
    out and cooling into grey smoke."""
    t = f / (count - 1)
    c = Canvas(32, 32)
    outer = 5 + 10 * math.sqrt(t)
    inner = 0 if t < 0.35 else (t - 0.35) / 0.65 * (outer - 2)
    smoke = ('N2', 'N3', 'N4')
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - 16, y + 0.5 - 16
            a = math.atan2(dy, dx)
            lump = 1 + 0.08 * math.sin(5 * a + seed) + 0.06 * math.sin(7 * a - 2 * seed + f) + 0.05 * math.sin(3 * a + f)
            d = math.hypot(dx, dy)
            ro, ri = outer * lump, inner * (2 - lump)
            if d > ro or (ri > 1.5 and d < ri):
                continue
            k = (d - ri) / max(ro - ri, 0.01)  # 0 at the inner edge, 1 at the outer
            heat = (1 - k) * (1 - t) * 1.6 + (0.3 if t < 0.5 else 0)
            if t > 0.7:
                shade = smoke[min(2, int((1 - k) * 3))] if k > 0.25 or t > 0.85 else hot[-2]
            else:
                shade = hot[max(0, min(len(hot) - 1, len(hot) - 1 - int(heat * len(hot))))]
            c.set(x, y, shade)
    c.outline(hot[-1] if t <= 0.7 else 'N1', diagonal=False)
    return c


group.add('spr_forest_bomb_explosion', [burst(f, 6, ('Y3', 'Y2', 'Y1', 'R2', 'R1'), 1) for f in range(6)],
    (16, 16), 'the burst of a forest boss bomb, six frames, drawn at four times its size', scale=1)
group.add('spr_forest_boss_explosion', [burst(f, 8, ('N6', 'Y3', 'Y2', 'R3', 'R2', 'R1'), 4) for f in range(8)],
    (16, 16), 'the big explosion of a boss\'s defeat, eight frames, drawn at four times its size', scale=1)

# --- the smoke and the flash ---

smoke = blobs(16, 16, [(8, 8, 4.5), (5, 10, 3), (11, 10, 3), (8, 5, 3)], ('N3', 'N4', 'N5', 'N5'), outline='N2')
group.add('spr_forest_boss_smoke', [smoke], (8, 8), 'a puff of dust where the forest boss lands')

flash = Canvas(32, 32)
flash.rect(0, 0, 32, 32, 'N6')
for x, y in ((5, 6), (21, 3), (13, 18), (27, 24), (4, 27)):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
        flash.set(x + dx, y + dy, 'Y3' if (dx, dy) == (0, 0) else 'N5')
group.add('spr_frame_boss_flash', [flash], (0, 0), 'the white flash of a boss\'s defeat, tiled over the screen')

group.write()
