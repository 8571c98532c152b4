"""The world objects of the meadows, the forest and the cave. Each world reads apart by its
shapes as much as by its colours: the meadows round and soft (a flowering bush, a grey
boulder, a clear pond), the forest tall and ragged (a tree with a heavy crown, leaf piles,
spike traps, hives), the cave pointed and glowing (stalagmites, violet crystals), the dark
forest grey and dead with glowing things in it (skull signs, dead trees, red eyes, holes
breathing violet fog).

Shake blocks have four frames (the shake's lean), three-tap breakables three (whole,
cracked, nearly broken). Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The world objects of the meadows, the forest, the cave and the dark forest.')
os.makedirs(OUT, exist_ok=True)


def blob(c, cx, cy, rx, ry, ramp, lean=0):
    """A lit ellipse: shadow below right, base, light above left."""
    d, b, l = ramp
    for y in range(c.h):
        for x in range(c.w):
            dx = (x + 0.5 - cx - lean * (cy - y) / max(1, ry)) / rx
            dy = (y + 0.5 - cy) / ry
            r = dx * dx + dy * dy
            if r <= 1:
                lit = dx + dy
                c.set(x, y, l if lit < -0.7 else d if lit > 0.55 else b)


def frame(w, h):
    return Canvas(w, h)


def finish(c, o):
    c.outline(o)
    return c


def cracks(c, stage, colour, cx, cy):
    if stage >= 1:
        for i in range(5):
            c.set(cx - 2 + i, cy - 4 + (i % 2), colour)
    if stage >= 2:
        for i in range(6):
            c.set(cx + 3 - (i % 2), cy - 2 + i, colour)
        for i in range(4):
            c.set(cx - 6 + i, cy + 2 + (i // 2), colour)


# --- meadows ---
def bush(lean):
    c = frame(32, 32)
    blob(c, 16, 17, 11, 9, ('E1', 'E2', 'E3'), lean)
    blob(c, 10, 14, 6, 5, ('E2', 'E3', 'E4'), lean)
    blob(c, 21, 13, 6, 5, ('E2', 'E3', 'E4'), lean)
    for (x, y) in [(9, 17), (15, 12), (21, 18), (18, 22), (12, 21)]:
        c.set(x + lean, y, 'Y2')
        c.set(x + lean, y - 1, 'Y3')
    return finish(c, 'E0')


group.add('spr_block_bush', [bush(l) for l in (0, 1, 2, 1)], (16, 22), 'a round flowering bush, its four frames the shake')


def stone(stage, gems=False):
    c = frame(32, 32)
    blob(c, 16, 18, 11, 9, ('N2', 'N3', 'N4'))
    blob(c, 13, 14, 5, 3, ('N3', 'N4', 'N5'))
    if gems:
        for (x, y, g) in [(11, 19, 'R2'), (19, 16, 'B3'), (16, 22, 'Y2'), (21, 21, 'E3')]:
            c.set(x, y, g)
            c.set(x + 1, y, 'N6')
    cracks(c, stage, 'N1', 16, 18)
    return finish(c, 'N0')


group.add('spr_block_stone', [stone(s) for s in range(3)], (16, 22), 'a grey boulder: whole, cracked, nearly broken')
group.add('spr_block_jewel_stone', [stone(s, True) for s in range(3)], (16, 22), 'a boulder set with jewels')


def pond(f):
    c = frame(32, 32)
    blob(c, 16, 17, 13, 9, ('B1', 'B2', 'B3'))
    for i in range(4):
        x = 8 + (i * 5 + f * 2) % 16
        c.set(x, 15 + (i % 2) * 4, 'B4')
        c.set(x + 1, 15 + (i % 2) * 4, 'B4')
    for (x, y) in [(4, 20), (27, 14), (6, 12)]:
        c.set(x, y, 'E3')
        c.set(x, y - 1, 'E4')
    return finish(c, 'B0')


group.add('spr_block_water', [pond(f) for f in range(4)], (16, 18), 'the magic pond, its ripples in four frames')

# --- forest ---
def tree(lean):
    c = frame(32, 48)
    c.rect(13, 30, 6, 14, 'W2')
    c.rect(13, 30, 2, 14, 'W3')
    c.rect(17, 30, 2, 14, 'W1')
    blob(c, 16, 18, 14, 13, ('E0', 'E1', 'E2'), lean)
    blob(c, 11, 13, 6, 5, ('E1', 'E2', 'E3'), lean)
    for (x, y) in [(6, 22), (25, 20), (16, 6), (9, 27), (23, 27)]:
        c.set(x + lean, y, 'E0')
    return finish(c, 'W0')


group.add('spr_block_tree', [tree(l) for l in (0, 1, 2, 1)], (16, 42), 'a forest tree with a heavy crown, its frames the shake')


def leaf_pile():
    c = frame(32, 32)
    blob(c, 16, 19, 12, 7, ('W1', 'W2', 'W3'))
    for (x, y, k) in [(9, 17, 'Y1'), (14, 15, 'R1'), (20, 17, 'Y1'), (23, 20, 'W4'), (12, 21, 'R2'), (18, 22, 'Y2')]:
        c.set(x, y, k)
        c.set(x + 1, y, k)
    return finish(c, 'W0')


group.add('spr_forest_leaf_pile', [leaf_pile()], (16, 20), 'a pile of fallen leaves')


def trap(closed):
    c = frame(32, 32)
    blob(c, 16, 18, 11, 7, ('N1', 'N2', 'N3'))
    for i in range(5):
        x = 8 + i * 4
        if closed:
            c.rect(x, 15, 2, 5, 'N4')
        else:
            c.set(x, 13, 'N5')
            c.rect(x, 14, 2, 3, 'N4')
            c.set(x + 1, 20, 'N4')
    return finish(c, 'N0')


group.add('spr_trap', [trap(False), trap(True)], (16, 18), 'a spike trap: armed, then snapped shut')


def leaf(k):
    c = frame(8, 8)
    ramp = [('W1', 'W2', 'W3'), ('Y0', 'Y1', 'Y2'), ('R0', 'R1', 'R2')][k]
    blob(c, 4, 4, 3, 2, ramp)
    return finish(c, ramp[0])


group.add('spr_forest_leaves', [leaf(k) for k in range(3)], (4, 1), 'a falling leaf in three autumn colours')


def hive():
    c = frame(16, 16)
    blob(c, 8, 9, 5, 6, ('Y0', 'Y1', 'Y2'))
    for y in (6, 9, 12):
        for x in range(4, 13):
            if c.get(x, y):
                c.set(x, y, 'Y0')
    c.set(8, 12, 'W0')
    return finish(c, 'W0')


group.add('spr_bee_hive', [hive()], (8, 14), 'a bee hive')


def bee(f):
    c = frame(8, 8)
    c.rect(2, 4, 4, 3, 'Y2')
    c.rect(3, 4, 1, 3, 'N0')
    c.set(6, 5, 'N0')
    c.rect(2, 2 + f, 2, 2 - f, 'B4')
    return finish(c, 'N0')


group.add('spr_bee', [bee(0), bee(1)], (4, 6), 'one bee of a swarm, its wings in two frames')


def critter(body, light, o, tail, f, wing=False):
    c = frame(16, 16)
    blob(c, 8, 10 - f, 5, 3, (o, body, light))
    blob(c, 12, 8 - f, 2, 2, (o, body, light))
    c.set(13, 7 - f, 'N0')
    if tail == 'bushy':
        blob(c, 3, 6 - f, 2, 4, (o, body, light))
    elif tail == 'long':
        c.rect(0, 10 - f, 4, 1, body)
    if wing:
        c.rect(5, 6 - 2 * f, 4, 2, light)
    if not wing:
        c.set(6, 13 - f, o)
        c.set(10, 13 - f, o)
    return finish(c, o)


group.add('spr_forest_squirrel', [critter('W2', 'W3', 'W0', 'bushy', f) for f in (0, 1)], (8, 14), 'a squirrel: landed, hopping')
group.add('spr_forest_bird', [critter('B1', 'B3', 'B0', 'none', f, True) for f in (0, 1)], (8, 14), 'a small forest bird')
group.add('spr_forest_ferret', [critter('W3', 'W4', 'W1', 'long', f) for f in (0, 1)], (8, 14), 'a ferret')
group.add('spr_forest_sparrow', [critter('W2', 'W4', 'W0', 'none', f, True) for f in (0, 1)], (8, 12), 'a sparrow flying off')

# --- cave ---
def stalagmite(stage):
    c = frame(32, 32)
    for y in range(4, 28):
        half = 2 + (y - 4) * 9 // 24
        for x in range(16 - half, 16 + half + 1):
            k = 'W3' if x < 16 - half + 2 else 'P1' if x > 16 + half - 3 else 'W2'
            c.set(x, y, k)
    for y in (12, 19, 24):
        for x in range(8, 25):
            if c.get(x, y):
                c.set(x, y, 'W1')
    cracks(c, stage, 'P0', 16, 20)
    return finish(c, 'W0')


group.add('spr_cave_stone', [stalagmite(s) for s in range(3)], (16, 26), 'a stalagmite of brown and violet rock, in three damage stages')


def big_crystal(stage):
    c = frame(32, 48)
    for (cx, top, half) in [(16, 6, 5), (9, 18, 3), (23, 14, 4)]:
        for y in range(top, 42):
            h = min(half, (y - top) // 2 + 1)
            for x in range(cx - h, cx + h + 1):
                c.set(x, y, 'P3' if x < cx else 'P1' if x > cx + h - 2 else 'P2')
    cracks(c, stage, 'P0', 16, 28)
    return finish(c, 'P0')


group.add('spr_cave_big_crystal', [big_crystal(s) for s in range(3)], (16, 40), 'a cluster of big violet crystals, in three damage stages', glow=True)


def small_crystal(k):
    c = frame(8, 8)
    ramp = [('P1', 'P2', 'P3'), ('T1', 'T2', 'T3'), ('B1', 'B3', 'B4'), ('P1', 'P3', 'N6')][k]
    for y in range(1, 7):
        h = min(2, y // 2 + 0)
        for x in range(4 - h, 4 + h + 1):
            c.set(x, y, ramp[2] if x < 4 else ramp[1])
    return finish(c, ramp[0])


group.add('spr_cave_crystal', [small_crystal(k) for k in range(4)], (4, 6), 'a glowing light crystal in four tints', glow=True)
group.add('spr_cave_crystal_part', [small_crystal(0).crop(0, 0, 8, 8)], (4, 4), 'a crystal fragment')


def sparkle(f):
    c = frame(8, 8)
    r = [1, 3, 2, 1][f]
    for i in range(-r, r + 1):
        c.set(4 + i, 4, 'Y3' if abs(i) < r else 'N6')
        c.set(4, 4 + i, 'Y3' if abs(i) < r else 'N6')
    c.set(4, 4, 'N6')
    return c


group.add('spr_cave_sparkle', [sparkle(f) for f in range(4)], (4, 4), 'a short glint, growing and fading over four frames', glow=True)


def shadow_medium():
    c = frame(24, 10)
    for y in range(10):
        for x in range(24):
            if ((x + 0.5 - 12) / 12) ** 2 + ((y + 0.5 - 5) / 5) ** 2 <= 1:
                c.set(x, y, SHADOW)
    return c


group.add('spr_shadow_medium', [shadow_medium()], (12, 5), 'the ground shadow under a standing block')


# --- dark forest: grey and blue-black, its life glowing ---
def skull_sign(stage):
    """A skull nailed to a leaning post: whole, cracked, nearly broken."""
    c = frame(32, 32)
    c.rect(15, 12, 3, 17, 'W1')
    c.rect(15, 12, 1, 17, 'W2')
    c.rect(9, 15, 15, 3, 'W2')          # the cross board
    c.rect(9, 15, 15, 1, 'W3')
    blob(c, 16, 10, 6, 5, ('N4', 'N5', 'N6'))
    c.rect(12, 13, 9, 3, 'N5')          # the jaw
    c.rect(13, 9, 2, 2, 'N0'); c.rect(18, 9, 2, 2, 'N0')   # the sockets
    c.set(16, 12, 'N1')
    for x in (13, 15, 17, 19):
        c.set(x, 15, 'N2')
    cracks(c, stage, 'N2', 16, 11)
    if stage == 2:
        c.px.pop((11, 7), None); c.px.pop((12, 6), None); c.rect(21, 12, 1, 2, 'N3')
    return finish(c, 'N0')


group.add('spr_forest_skull_sign', [skull_sign(s) for s in range(3)], (16, 28),
          'a skull on a wooden post, in three damage stages')


def dead_tree():
    """A dead tree: a grey split trunk with bare, clawing branches."""
    c = frame(32, 48)
    c.rect(13, 22, 6, 22, 'N2')
    c.rect(13, 22, 2, 22, 'N3')
    c.rect(17, 22, 2, 22, 'N1')
    for x, y in ((11, 43), (20, 43), (10, 44), (21, 44)):   # the roots
        c.set(x, y, 'N2')
    branches = [((15, 24), (6, 12)), ((6, 12), (3, 6)), ((6, 12), (9, 5)), ((17, 22), (26, 11)),
                ((26, 11), (29, 5)), ((26, 11), (23, 4)), ((16, 22), (16, 6)), ((16, 10), (12, 2)),
                ((16, 12), (20, 3))]
    for (x0, y0), (x1, y1) in branches:
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            c.set(x, y, 'N3' if i < n // 2 else 'N2')
            if i < n // 3:
                c.set(x + 1, y, 'N2')
    c.rect(15, 30, 2, 3, 'N0')        # a knot hole
    c.set(14, 27, 'B1'); c.set(18, 35, 'B1')
    return finish(c, 'N0')


group.add('spr_block_dead_tree', [dead_tree()], (16, 42), 'a dead grey tree with bare clawing branches')


def red_eyes(f):
    """A pair of haunted eyes opening in the dark: frame 0 shut, frame 8 wide open."""
    c = frame(32, 16)
    open_ = f / 8.0
    for cx in (10, 22):
        half_h = max(0.4, 3.5 * open_)
        for y in range(16):
            for x in range(32):
                dx, dy = (x + 0.5 - cx) / 6.0, (y + 0.5 - 8) / half_h
                if dx * dx + dy * dy <= 1:
                    edge = dx * dx + dy * dy > 0.55
                    c.set(x, y, 'R1' if edge else 'R2' if abs(dx) > 0.35 else 'Y3')
        if f >= 3:
            c.rect(cx - 1, 8 - min(3, f // 3), 2, 2 * min(3, f // 3), 'N0')   # the slit pupil
        for x in range(cx - 6, cx + 7):   # the glow round the eye
            for y in (8 - round(half_h) - 2, 8 + round(half_h) + 1):
                if (x, y) not in c.px and 0 <= y < 16:
                    c.set(x, y, 'R1', 0.4)
    return c


group.add('spr_forest_red_eyes', [red_eyes(f) for f in range(9)], (16, 8),
          'haunted red eyes glowing in the dark, opening over nine frames', glow=True)


def hole():
    """A hole in the forest floor, black at its depth, a rim of grey earth and roots."""
    c = frame(32, 32)
    blob(c, 16, 17, 13, 10, ('N2', 'N3', 'N4'))
    blob(c, 16, 17, 10, 7, ('N1', 'N1', 'N2'))
    blob(c, 16, 18, 8, 5, ('N0', 'N0', 'N0'))
    for x, y in ((5, 14), (26, 20), (9, 25), (23, 9)):
        c.set(x, y, 'W1'); c.set(x + 1, y, 'W1')
    c.set(13, 18, 'P1'); c.set(19, 17, 'P1')    # a glint of fog far down
    return c


group.add('spr_forest_hole', [hole()], (16, 17), 'a dark hole in the forest floor that breathes fog')


def fog():
    """A soft cloud of violet fog, densest at its heart."""
    c = frame(32, 24)
    for y in range(24):
        for x in range(32):
            d = ((x + 0.5 - 16) / 15.0) ** 2 + ((y + 0.5 - 12) / 10.0) ** 2
            wob = 0.12 * math.sin(x * 0.9) * math.cos(y * 0.7)
            d += wob
            if d <= 1:
                shade = 'N5' if d < 0.3 else 'P3' if d < 0.65 else 'P2'
                c.set(x, y, shade, 0.7 if d < 0.3 else 0.55 if d < 0.65 else 0.4)
    return c


group.add('spr_forest_fog', [fog()], (16, 12), 'a soft violet cloud of fog, see-through toward its edge', glow=True)

group.write()
