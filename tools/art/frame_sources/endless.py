"""The background layers of the endless stages: strips, borders, rain, snow and the Horde ground."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)


def wave(x, period, seed, amp):
    a = 2 * math.pi * x / period
    return amp * (0.5 * math.sin(a * 2 + seed) + 0.3 * math.sin(a * 3 + seed * 2.3) + 0.2 * math.sin(a * 5 + seed * 0.7))


def leafy(c, shades, seed):
    """Breaks the lit lumps into leaves: here and there a pixel one shade darker."""
    order = [col(s) for s in shades]
    for (x, y), v in list(c.px.items()):
        i = order.index(v) if v in order else 0
        if i > 0 and (x * 7 + y * 13 + seed * 5 + (x * y) % 3) % 5 == 0:
            c.px[(x, y)] = order[i - 1]
    return c


# The forest: leaves hanging from the top edge, and undergrowth rising at the bottom; both tile across.
def clumps(w, h, seed, shades, hang=True, count=9, rmin=3.5, rmax=5.5, band=4):
    """Round clumps of leaves growing out of a solid band along one edge (top or bottom); tiles across."""
    r = Rand(seed)
    circles = []
    for k in range(count):
        cx = (k + 0.5) * w / count + r.int(-2, 2)
        cy = band + r.int(-1, 3)
        rad = rmin + (rmax - rmin) * r.uniform()
        for off in (-w, 0, w):
            circles.append((cx + off, cy if hang else h - cy, rad))
    c = Canvas(w, h)
    for x in range(w):
        for i in range(band + 1):
            c.set(x, i if hang else h - 1 - i, shades[0] if (x * 5 + i * 3) % 8 == 0 else shades[1])
    c.blit(leafy(blobs(w, h, circles, shades, light=(-0.45, -0.5 if hang else -0.8, 0.7)), shades, seed), 0, 0)
    return c


forest_top = clumps(64, 16, 1, ['E0', 'E1', 'E2', 'E3'])
forest_bottom = clumps(64, 16, 3, ['E0', 'E1', 'E2', 'E3'], hang=False, count=7)
for x in (6, 23, 41, 55):
    y = min(y for y in range(16) if forest_bottom.get(x, y)) + 1
    forest_bottom.set(x, y, 'Y2'); forest_bottom.set(x + 1, y, 'Y1')
for x in (12, 33, 50):
    y = max(y for y in range(16) if forest_top.get(x, y)) - 2
    forest_top.set(x, y, 'E4')
write(OUT + '/forest_strip_top.svg', forest_top, 'spr_forest_strip_top: leaves hanging along the top of the forest, tiled across')
write(OUT + '/forest_strip_bottom.svg', forest_bottom, 'spr_forest_strip_bottom: undergrowth along the bottom of the forest, tiled across')


def foliage_border(w, h, seed, shades, count=9, band=7):
    """Clumps of leaves down one side, out of a solid band along the outer edge; tiles downwards."""
    r = Rand(seed)
    circles = []
    for k in range(count):
        cy = (k + 0.5) * h / count + r.int(-2, 2)
        cx = band + r.int(0, 4)
        rad = 4.0 + 3.0 * r.uniform()
        for off in (-h, 0, h):
            circles.append((cx, cy + off, rad))
    c = Canvas(w, h)
    for y in range(h):
        for x in range(band + 1):
            c.set(x, y, 'N1' if (x * 3 + y * 7) % 8 == 0 else 'T0')
    c.blit(leafy(blobs(w, h, circles, shades, light=(-0.3, -0.75, 0.6)), shades, seed), 0, 0)
    return c


dark_left = foliage_border(20, 64, 2, ['N1', 'T0', 'T1', 'T2'])
dark_right = Canvas(20, 64)
dark_right.blit(foliage_border(20, 64, 5, ['N1', 'T0', 'T1', 'T2']), 0, 0, flip=True)
write(OUT + '/dark_forest_border_left.svg', dark_left, 'spr_dark_forest_border_left: trees along the left of the dark forest, tiled downwards')
write(OUT + '/dark_forest_border_right.svg', dark_right, 'spr_dark_forest_border_right: trees along the right of the dark forest, tiled downwards')


def wall(w, h, seed):
    """The graveyard's stone wall with purple ivy creeping over it; tiles downwards."""
    c = Canvas(w, h)
    for y in range(h):
        row = y // 8
        for x in range(w - 2):
            bx = (x + (4 if row % 2 else 0)) % 8
            if y % 8 == 7 or bx == 7:
                c.set(x, y, 'N1')
            elif y % 8 == 0 or bx == 0:
                c.set(x, y, 'N4')
            else:
                c.set(x, y, 'N3')
        c.set(w - 2, y, 'N2')
        c.set(w - 1, y, 'N1')
    for y in range(h):
        a = 2 * math.pi * y / h
        x = 4 + round(2.2 * math.sin(2 * a + seed) + 1.2 * math.sin(5 * a + seed * 0.3))
        c.set(x, y, 'P1')
        if (y + seed) % 4 == 0:
            c.set(x + 1, y, 'P2')
        if (y + seed) % 7 == 0:
            c.set(x - 1, y, 'P3')
    return c


grave_left = wall(11, 64, 9)
grave_right = Canvas(11, 64)
grave_right.blit(wall(11, 64, 12), 0, 0, flip=True)
write(OUT + '/graveyard_border_left.svg', grave_left, 'spr_graveyard_border_left: the wall along the left of the graveyard, tiled downwards')
write(OUT + '/graveyard_border_right.svg', grave_right, 'spr_graveyard_border_right: the wall along the right of the graveyard, tiled downwards')

# The graveyard's rain: slanted streaks, tiled both ways.
rain = Canvas(64, 64)
r = Rand(21)
for _ in range(40):
    x, y, n = r.int(0, 63), r.int(0, 63), r.int(3, 6)
    for i in range(n):
        rain.set((x - i // 2) % 64, (y + i) % 64, 'B4' if i < n - 1 else 'N5', 0.45 if i < n - 1 else 0.3)
write(OUT + '/graveyard_rain.svg', rain, 'spr_graveyard_rain: the rain over the graveyard, tiled')


def reeds(w, h, seed):
    """The swamp's edge: dark water at the outer side, a muddy bank, reeds leaning toward the board."""
    c = Canvas(w, h)
    for y in range(h):
        a = 2 * math.pi * y / h
        bank = 5 + round(1.2 * math.sin(3 * a + seed) + 0.8 * math.sin(7 * a + seed * 0.5))
        for x in range(bank + 1):
            if x < 3:
                c.set(x, y, 'T1' if (x + y // 4 + seed) % 5 == 0 else 'T0')
            elif x < bank:
                c.set(x, y, 'E0' if (x * 3 + y) % 6 else 'E1')
            else:
                c.set(x, y, 'E1')
    r = Rand(seed)
    for k in range(16):
        y0 = (k * h // 16 + r.int(0, 2)) % h
        x0 = r.int(3, 5)
        tall = r.int(w - 4, w - 1)
        for x in range(x0, tall + 1):
            y = (y0 - (x - x0) // 3) % h
            c.set(x, y, 'E3' if x > tall - 2 else 'E2')
            if x < tall - 1:
                c.set(x, (y + 1) % h, 'E1')
        if k % 4 == 1:
            y = (y0 - (tall - x0) // 3) % h
            c.set(tall, y, 'W1'); c.set(tall - 1, y, 'W2'); c.set(tall - 1, (y + 1) % h, 'W1')
    return c


swamp_left = reeds(11, 64, 4)
swamp_right = Canvas(11, 64)
swamp_right.blit(reeds(11, 64, 8), 0, 0, flip=True)
write(OUT + '/swamp_border_left.svg', swamp_left, 'spr_swamp_border_left: reeds along the left of the swamp, tiled downwards')
write(OUT + '/swamp_border_right.svg', swamp_right, 'spr_swamp_border_right: reeds along the right of the swamp, tiled downwards')


# Falling snow, light, medium and heavy: flakes on nothing, tiled both ways.
def snow(count, big, seed):
    c = Canvas(64, 64)
    r = Rand(seed)
    for i in range(count):
        x, y = r.int(0, 63), r.int(0, 63)
        if i < big:
            for dx, dy in [(0, 0), (1, 0), (0, 1), (1, 1)]:
                c.set((x + dx) % 64, (y + dy) % 64, 'N6' if (dx, dy) == (0, 0) else 'N5')
        else:
            c.set(x, y, 'N6' if i % 3 else 'N5')
    return c


snow_light, snow_medium, snow_heavy = snow(14, 2, 41), snow(34, 7, 42), snow(70, 18, 43)
write(OUT + '/snow_light.svg', snow_light, 'spr_snow_light: light snowfall, tiled')
write(OUT + '/snow_medium.svg', snow_medium, 'spr_snow_medium: medium snowfall, tiled')
write(OUT + '/snow_heavy.svg', snow_heavy, 'spr_snow_heavy: heavy snowfall, tiled')

# The Horde's ground under the board: dark, with ember veins that drift; four frames that the
# game cross-fades, each tiling with itself.
base = TileNoise(32, [16, 8], 61)
veins = TileNoise(32, [8, 4], 62)
horde_frames = []
for f in range(4):
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            b = base(x, y)
            v = veins((x + 8 * f) % 32, (y + 8 * f) % 32)
            ridge = 1 - abs(v - 0.5) * 2
            if ridge > 0.94:
                colour = 'R2' if b > 0.62 else 'R1'
            elif ridge > 0.86:
                colour = 'R1' if b > 0.55 else 'R0'
            else:
                colour = 'P0' if b > 0.62 else 'R0' if b > 0.54 else 'N0'
            c.set(x, y, colour)
    horde_frames.append(c)
write(OUT + '/horde_ground.svg', strip(horde_frames), 'spr_horde_ground: the Horde\'s ground under the board, 4 frames, tiled')
