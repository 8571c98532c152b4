"""The world map's pictures: the map itself (one land picture over the drifting sea, each
world a region of its own colours from the meadows at the top to the Horde's crater at the
bottom), the sea's tile, the icons in their five states, the challenge icons, the path dots,
the goal flag and shard badge, clouds, birds, the caravan button, the new-game-plus marker,
the tower before and after its rise, its sparks, the hidden jewels' sparkle and found
banner, the secret island with its glow mask, the isle, the code stones, and the map
menu's button, back sign and option pieces. The walking figure is the hero's own picture.

The land is written as a PNG (it is far too large for a pixel-run SVG); everything else as
SVG on the art-pixel grid. Also writes the group's manifest.
"""
import math, os, struct, sys, zlib
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The world map: its land, icons, moving parts, secrets and menu.')


def disc(c, cx, cy, r, colour):
    for y in range(c.h):
        for x in range(c.w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                c.set(x, y, colour)


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


# ---------------------------------------------------------------- the land
W, H = 384, 1344


def noise(x, y, seed):
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    return ((n ^ (n >> 16)) & 0xffff) / 65535.0


def smooth(t, seed, period):
    """Value noise along one axis: a slow wobble from -1 to 1."""
    i = int(t // period)
    f = t / period - i
    a, b = noise(i, 0, seed) * 2 - 1, noise(i + 1, 0, seed) * 2 - 1
    f = f * f * (3 - 2 * f)
    return a + (b - a) * f


# Each world: ground shades (shadow, base, light) and its detail colours.
WORLDS = {
    'meadow': (['E2', 'E3', 'E4'], ['Y2', 'Y3', 'N6']),
    'forest': (['E0', 'E1', 'E2'], ['W1', 'W2']),
    'cave': (['W0', 'W1', 'W2'], ['P2', 'P3']),
    'dark': (['T0', 'N1', 'T1'], ['N3', 'T2']),
    'ruins': (['W2', 'W3', 'W4'], ['R1', 'R2']),
    'grave': (['N1', 'N2', 'N3'], ['P1', 'P2', 'N4']),
    'swamp': (['E0', 'T0', 'T1'], ['E2', 'T2']),
    'lake': (['E1', 'E2', 'E3'], ['B4', 'N6']),
    'desert': (['Y1', 'Y2', 'Y3'], ['Y0', 'E2']),
    'snow': (['N5', 'B4', 'N6'], ['B3', 'N4']),
    'temple': (['T1', 'T2', 'T3'], ['Y2', 'Y1']),
    'crater': (['N0', 'N1', 'N2'], ['R2', 'R3', 'Y2']),
}


def world_at(x, y):
    """Which world an art pixel of the land belongs to (y downward)."""
    band = y + 10 * smooth(x, 7, 40)
    split = 192 + 14 * smooth(y, 11, 50)
    west = x < split
    if band < 225:
        return 'meadow'
    if band < 395:
        return 'forest'
    if band < 560:
        return 'cave' if west else 'dark'
    if band < 640:
        return 'ruins'
    if band < 832:
        return 'grave' if west else 'swamp'
    if band < 1000:
        return 'lake'
    if band < 1140:
        return 'desert' if west else 'snow'
    if band < 1222:
        return 'temple'
    return 'crater'


def coast(y):
    """The land's west and east edges at a row."""
    left = 18 + 10 * smooth(y, 3, 60) + 5 * smooth(y, 5, 17)
    right = W - 18 - 10 * smooth(y, 4, 60) - 5 * smooth(y, 6, 17)
    # A bay on the east for the secret island, one on the west for the isle.
    if 930 < y < 1010:
        right -= 40 * math.sin((y - 930) / 80 * math.pi)
    if 990 < y < 1070:
        left += 26 * math.sin((y - 990) / 80 * math.pi)
    return left, right


def land_pixels():
    px = [[None] * W for _ in range(H)]
    for y in range(H):
        left, right = coast(y)
        for x in range(W):
            if x < left or x >= right:
                continue
            w = world_at(x, y)
            shades, details = WORLDS[w]
            # Soft patches of the shadow and light shades, with a few flecks.
            patch = smooth(x + 0.37 * y, 40 + y // 9, 9) + 0.5 * smooth(y, 50 + x // 13, 7)
            n = noise(x, y, 1)
            c = shades[1]
            if patch < -0.9 or n < 0.03:
                c = shades[0]
            elif patch > 1.05 or n > 0.975:
                c = shades[2]
            px[y][x] = c
    return px


def stamp(px, x0, y0, rows, legend):
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == '.':
                continue
            x, y = x0 + i, y0 + j
            if 0 <= x < W and 0 <= y < H and px[y][x] is not None:
                px[y][x] = legend[ch]


TREE = ['..ooo..', '.ollho.', 'ollllho', 'oddllho', 'oddddlo', '.ooooo.', '...t...', '...t...']
PINE = ['...o...', '..olo..', '..olo..', '.ollho.', '.oddlo.', 'oddddlo', 'ooooooo', '...t...']
ROCK = ['.ooo.', 'ollho', 'oddlo', '.ooo.']
CRYSTAL = ['..o..', '.olo.', '.olo.', 'oddlo', 'ooooo']
HOUSE = ['..rrr..', '.rrrrr.', 'rrrrrrr', '.wwwww.', '.wdwww.', '.wdwww.', '.ooooo.']
STONE = ['.ooo.', 'ollho', 'olddo', 'olddo', 'ooooo']
REED = ['o.o', 'o.o', 'ooo', '.o.']
DUNE = ['..lll..', '.llllll', 'dddddd.']
CACTUS = ['.o.', 'ooo', '.o.', '.o.']
DRIFT = ['.lll.', 'lllll', '.ddd.']
PILLAR = ['ggg', '.l.', '.l.', '.l.', '.d.', 'ggg']
EMBER = ['.r.', 'ryr', '.r.']
FLOWER = ['.f.', 'fcf', '.f.']


def details(px):
    r = Rand(1870)
    for _ in range(5200):
        x, y = r.int(4, W - 12), r.int(2, H - 10)
        if px[y][x] is None:
            continue
        w = world_at(x, y)
        (s0, s1, s2), d = WORLDS[w]
        k = r.int(0, 99)
        if w == 'meadow':
            if k < 35:
                stamp(px, x, y, FLOWER, {'f': d[r.int(0, 2)], 'c': 'Y1'})
            elif k < 45:
                stamp(px, x, y, TREE, {'o': 'E1', 'l': 'E3', 'h': 'E4', 'd': 'E2', 't': 'W1'})
        elif w == 'forest':
            if k < 55:
                stamp(px, x, y, TREE, {'o': 'E0', 'l': 'E2', 'h': 'E3', 'd': 'E1', 't': 'W1'})
        elif w == 'cave':
            if k < 25:
                stamp(px, x, y, ROCK, {'o': 'W0', 'l': 'W2', 'h': 'W3', 'd': 'W1'})
            elif k < 40:
                stamp(px, x, y, CRYSTAL, {'o': 'P0', 'l': 'P3', 'd': 'P2'})
        elif w == 'dark':
            if k < 50:
                stamp(px, x, y, PINE, {'o': 'T0', 'l': 'T1', 'h': 'T2', 'd': 'N1', 't': 'N2'})
        elif w == 'ruins':
            if k < 10:
                stamp(px, x, y, HOUSE, {'r': 'R1', 'w': 'W4', 'd': 'W1', 'o': 'W1'})
            elif k < 30:
                stamp(px, x, y, ROCK, {'o': 'R0', 'l': 'R2', 'h': 'R3', 'd': 'R1'})
        elif w == 'grave':
            if k < 25:
                stamp(px, x, y, STONE, {'o': 'N0', 'l': 'N4', 'h': 'N5', 'd': 'N3'})
            elif k < 40:
                stamp(px, x, y, PINE, {'o': 'P0', 'l': 'P1', 'h': 'P2', 'd': 'N1', 't': 'N1'})
        elif w == 'swamp':
            if k < 30:
                stamp(px, x, y, REED, {'o': 'E2'})
            elif k < 50:
                stamp(px, x, y, ROCK, {'o': 'T0', 'l': 'T2', 'h': 'T3', 'd': 'T1'})
        elif w == 'lake':
            if k < 20:
                stamp(px, x, y, FLOWER, {'f': 'B4', 'c': 'Y2'})
        elif w == 'desert':
            if k < 25:
                stamp(px, x, y, DUNE, {'l': 'Y3', 'd': 'Y1'})
            elif k < 32:
                stamp(px, x, y, CACTUS, {'o': 'E1'})
        elif w == 'snow':
            if k < 30:
                stamp(px, x, y, DRIFT, {'l': 'N6', 'd': 'B3'})
            elif k < 40:
                stamp(px, x, y, PINE, {'o': 'B1', 'l': 'N5', 'h': 'N6', 'd': 'B3', 't': 'W1'})
        elif w == 'temple':
            if k < 18:
                stamp(px, x, y, PILLAR, {'g': 'Y2', 'l': 'T3', 'd': 'T1'})
        elif w == 'crater':
            if k < 30:
                stamp(px, x, y, EMBER, {'r': 'R2', 'y': 'Y2'})
            elif k < 45:
                stamp(px, x, y, ROCK, {'o': 'N0', 'l': 'N2', 'h': 'N3', 'd': 'N1'})


def lake(px):
    """The great lake: open water across the middle with a sandy shore, an island for its boss."""
    for y in range(850, 1000):
        for x in range(W):
            if px[y][x] is None:
                continue
            cx = 192 + 6 * smooth(y, 21, 30)
            ry = 60 + 8 * smooth(x, 22, 30)
            d = ((x - cx) / 104) ** 2 + ((y - 930) / ry) ** 2
            if d < 1:
                px[y][x] = 'B2' if noise(x, y, 9) > 0.04 else 'B1'
                if noise(x, y, 10) > 0.985 or (y % 9 == 0 and noise(x // 4, y, 12) > 0.7):
                    px[y][x] = 'B3'
            elif d < 1.12:
                px[y][x] = 'W4'
    # The boss's rock and the standing stones in the water.
    for (cx, cy, r, c) in [(192, 982, 9, 'N2'), (192, 925, 6, 'W3')]:
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    px[y][x] = c if (x - cx) + (y - cy) > -r // 2 else 'N3'


def crater(px):
    """The tower's crater and the Horde's scorched ground."""
    for (cx, cy, r) in [(265, 1270, 30), (144, 1256, 26)]:
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if 0 <= y < H and 0 <= x < W and px[y][x] is not None:
                    d = math.hypot(x - cx, y - cy)
                    if d <= r:
                        px[y][x] = 'N0' if d < r - 4 else 'R1' if d < r - 2 else 'N2'
                        if d < r - 6 and noise(x, y, 31) > 0.85:
                            px[y][x] = 'R2'


def shore(px):
    """A light beach line and foam along the sea."""
    out = [row[:] for row in px]
    for y in range(H):
        for x in range(W):
            if px[y][x] is None:
                near = any(0 <= x + dx < W and 0 <= y + dy < H and px[y + dy][x + dx] is not None
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if near:
                    out[y][x] = 'N5'
            else:
                near = any(not (0 <= x + dx < W and 0 <= y + dy < H) or px[y + dy][x + dx] is None
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0)))
                if near:
                    out[y][x] = 'W4'
    return out


def write_png(path, px):
    raw = bytearray()
    for row in px:
        raw.append(0)
        for c in row:
            if c is None:
                raw += b'\0\0\0\0'
            else:
                r, g, b = hexrgb(PAL[c])
                raw += bytes((r, g, b, 255))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', len(px[0]), len(px), 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


land = land_pixels()
details(land)
lake(land)
crater(land)
land = shore(land)
write_png(OUT + '/world_map.png', land)
group.entry('spr_world_map', (384, 1344), 1, (0, 0), 'png', ['world_map.png'],
            comment='the map: the land of every world over the sea, from the meadows down to the Horde')

# ---------------------------------------------------------------- the sea
sea = Canvas(32, 32)
sea.rect(0, 0, 32, 32, 'B1')
r = Rand(11)
for _ in range(14):
    x, y = r.int(0, 27), r.int(0, 30)
    sea.rect(x, y, 4, 1, 'B2')
    sea.rect(x + 1, y - 1 if y > 0 else y, 2, 1, 'B3')
group.add('spr_world_map_sea', [sea], (0, 0), 'the open sea around the land, tiled and drifting')


# ---------------------------------------------------------------- icons
def icon(frame):
    c = Canvas(24, 24)
    # A ground shadow, a stone plinth and a banner by the state.
    for y in range(19, 23):
        for x in range(4, 20):
            if ((x - 11.5) / 8) ** 2 + ((y - 20.5) / 2) ** 2 <= 1:
                c.set(x, y, SHADOW)
    fill = {0: ('B1', 'B2', 'B3'), 1: ('Y1', 'Y2', 'Y3'), 2: ('T1', 'T2', 'T3'), 3: ('R0', 'R1', 'R2'),
            4: ('R1', 'R2', 'R3')}[frame]
    disc(c, 12, 12, 9, 'N0')
    disc(c, 12, 12, 8, 'Y1')
    disc(c, 12, 12, 7, 'Y2')
    disc(c, 12, 12, 6, fill[0])
    disc(c, 11.5, 11.5, 5, fill[1])
    c.rect(8, 8, 2, 2, fill[2])
    if frame == 2:  # a shard
        c.ascii(['..o..', '.oNo.', '.oNo.', 'oNNbo', '.ooo.'], {'o': 'T0', 'N': 'N6', 'b': 'T3'}, 10, 9)
    elif frame in (3, 4):  # a skull
        c.ascii(['.ooo.', 'oNNNo', 'oKNKo', 'oNNNo', '.oNo.'], {'o': 'N0', 'N': 'N5', 'K': 'N0'}, 10, 9)
    elif frame == 1:  # a star
        c.ascii(['..N..', '.NNN.', 'NNNNN', '.N.N.'], {'N': 'N6'}, 10, 10)
    else:  # a door
        c.ascii(['.oo.', 'oNNo', 'oNNo', 'oNNo'], {'o': 'B0', 'N': 'B4'}, 10, 10)
    return c


def side_icon(frame):
    c = Canvas(24, 24)
    for y in range(19, 23):
        for x in range(5, 19):
            if ((x - 11.5) / 7) ** 2 + ((y - 20.5) / 2) ** 2 <= 1:
                c.set(x, y, SHADOW)
    ramp = ('P0', 'P1', 'P2', 'P3') if frame != 1 else ('T0', 'T1', 'T2', 'T3')
    for y in range(24):
        for x in range(24):
            d = abs(x - 11.5) + abs(y - 11.5)
            if d <= 10:
                c.set(x, y, ramp[0])
            if d <= 9:
                c.set(x, y, 'Y1')
            if d <= 8:
                c.set(x, y, ramp[1] if x + y > 23 else ramp[2])
            if d <= 3:
                c.set(x, y, ramp[3])
    c.ascii(['.N.', 'NNN', '.N.'], {'N': 'N6'}, 11, 11)
    return c


group.add('spr_world_map_icon', [icon(f) for f in range(5)], (12, 20),
    'a map icon: 0 plain, 1 where the hero stands, 2 shard found, 3 the Horde in new game plus, 4 a boss')
group.add('spr_world_map_side_icon', [side_icon(f) for f in range(5)], (12, 20),
    'a challenge icon (frame 1: the secret challenge)')

dot = Canvas(8, 8)
disc(dot, 4, 4, 3, 'W0')
disc(dot, 4, 4, 2, 'W4')
dot.set(3, 3, 'N6')
group.add('spr_world_map_marker', [dot], (4, 4), 'a dot of a revealed path')
sdot = Canvas(8, 8)
disc(sdot, 4, 4, 3, 'P0')
disc(sdot, 4, 4, 2, 'P3')
sdot.set(3, 3, 'N6')
group.add('spr_world_map_side_marker', [sdot], (4, 4), 'a dot of a path to a challenge')


def flag(f):
    c = Canvas(12, 16)
    c.rect(2, 2, 1, 13, 'W1')
    wave = [0, 1, 1, 0][f]
    for y in range(3, 9):
        for x in range(3, 10):
            if (x + y + wave) % 4 < 2:
                c.set(x, y + (1 if x > 6 and wave else 0), 'R2')
            else:
                c.set(x, y + (1 if x > 6 and wave else 0), 'N6')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_world_map_flag', [flag(f) for f in range(4)], (2, 14), 'the goal flag beside a played level')
badge = Canvas(10, 10)
badge.ascii(['....o.....', '...oNo....', '...oNbo...', '..oNNbo...', '..oNNbbo..', '.oNNNbbo..',
             '.oNNbbbo..', '..oNbbo...', '...obo....', '....o.....'], {'o': 'T0', 'N': 'N6', 'b': 'T3'})
group.add('spr_world_map_shard_badge', [badge], (5, 5), 'the crystal-shard badge beside a label')


# ---------------------------------------------------------------- clouds and birds
def cloud(w, h, seed):
    c = Canvas(w, h)
    r = Rand(seed)
    blobs_ = [(r.int(w // 5, w - w // 5), r.int(h // 2 - 1, h // 2 + 1), r.int(h // 4, h // 2 - 1)) for _ in range(5)]
    for y in range(h):
        for x in range(w):
            for (bx, by, br) in blobs_:
                if (x - bx) ** 2 + ((y - by) * 1.4) ** 2 <= br * br:
                    c.set(x, y, 'N6' if y < by - br // 3 else 'N5')
    c.outline('N4', diagonal=False)
    return c


group.add('spr_world_map_clouds', [cloud(32, 16, s) for s in (1, 2, 3)], (16, 8), 'a small cloud drifting over the map')
group.add('spr_world_map_big_clouds', [cloud(64, 32, s) for s in (4, 5)], (32, 16), 'a big cloud')


def bird(f):
    c = Canvas(12, 8)
    wings = [['o........o', '.o......o.', '..oo..oo..', '....oo....'],
             ['..........', 'oo......oo', '..oooooo..', '....oo....'],
             ['..........', '..........', 'oooooooooo', '....oo....'],
             ['..........', 'oo......oo', '..oooooo..', '....oo....']][f]
    c.ascii(wings, {'o': 'N5'}, 1, 2)
    c.set(6, 5, 'Y2')
    return c


group.add('spr_world_map_birds', [bird(f) for f in range(4)], (6, 4), 'a gull flying over the map')


# ---------------------------------------------------------------- caravan, marker, tower
def caravan(pressed):
    c = Canvas(32, 24)
    oy = 1 if pressed else 0
    for y in range(4 + oy, 16 + oy):
        for x in range(4, 28):
            d = ((x - 15.5) / 12) ** 2 + ((y - 13 - oy) / 9) ** 2
            if y < 13 + oy and d <= 1:
                c.set(x, y, 'W4' if y < 8 + oy else 'N5')
    c.rect(3, 13 + oy, 26, 5, 'W2')
    c.rect(3, 13 + oy, 26, 1, 'W3')
    for wx in (8, 23):
        disc(c, wx + 0.5, 19.5 + oy, 3, 'W0')
        disc(c, wx + 0.5, 19.5 + oy, 1.5, 'W3')
    c.rect(14, 7 + oy, 4, 6, 'R1' if not pressed else 'R2')
    c.outline('W0')
    return c


group.add('spr_world_map_caravan', [caravan(False), caravan(True)], (16, 12), 'the caravan button: 0 armed, 1 tapped')


def ngp_marker(princess):
    c = Canvas(16, 20)
    c.ascii(['....oooooo....', '...oYYYYYYo...', '..oYYYYYYYYo..', '..oSSSSSSSSo..', '..oSKSSSSKSo..',
             '..oSSSSSSSSo..', '...oSSSSSSo...', '....oooooo....'],
            {'o': 'W0', 'Y': 'Y2' if princess else 'W2', 'S': 'S3', 'K': 'N0'}, 1, 1)
    c.ascii(['.oooooooooo.', 'oBBBBBBBBBBo', 'oBBYYYYYYBBo', 'oBBBBBBBBBBo', '.oBBBBBBBBo.', '..oooooooo..'],
            {'o': 'B0', 'B': 'R2' if princess else 'B2', 'Y': 'Y2'}, 2, 9)
    c.ascii(['.Y.Y.Y.', 'YYYYYYY'], {'Y': 'Y2'}, 4, 0)
    c.rect(4, 15, 8, 1, SHADOW)
    return c


group.add('spr_world_map_ngp_marker', [ngp_marker(False), ngp_marker(True)], (8, 16),
    'the hero\'s marker in new game plus: 0 the prince, 1 the princess')


def tower(light):
    c = Canvas(48, 80)
    stone = ('N5', 'N6', 'B4') if light else ('N1', 'N2', 'N3')
    for y in range(6, 76):
        half = 8 + (y - 6) // 12
        for x in range(24 - half, 24 + half):
            c.set(x, y, stone[0] if x < 24 - half + 3 else stone[2] if x > 24 + half - 3 else stone[1])
        if y % 10 == 0:
            for x in range(24 - half, 24 + half):
                c.set(x, y, stone[0])
    for wy in (20, 36, 52):
        c.rect(22, wy, 4, 5, 'Y2' if light else 'R2')
    c.ascii(['...oo...', '..oYYo..', '.oYYYYo.', 'oooooooo'], {'o': 'N0', 'Y': 'Y2'}, 20, 2)
    c.outline('N0')
    for x in range(10, 38):
        c.set(x, 77, SHADOW)
        c.set(x, 78, SHADOW)
    return c


group.add('spr_world_map_tower', [tower(False), tower(True)], (24, 76),
    'the sky tower: 0 the dark stone of the map, 1 lit as it rises')
sparks = []
for f in range(2):
    c = Canvas(8, 8)
    c.ascii(['..oo..', '.oRRo.', 'oRYYRo', 'oRYYRo', '.oRRo.', '..oo..'] if f == 0 else
            ['.oo.', 'oNNo', 'oNNo', '.oo.'], {'o': 'N1', 'R': 'R2', 'Y': 'Y3', 'N': 'N3'}, 1 if f == 0 else 2,
            1 if f == 0 else 2)
    sparks.append(c)
group.add('spr_world_map_tower_particle', sparks, (4, 4), 'a spark or a stone thrown up by the eruption')


# ---------------------------------------------------------------- hidden jewels
def sparkle(f):
    c = Canvas(16, 16)
    size = [1, 3, 5, 7, 4, 2][f]
    for i in range(-size, size + 1):
        c.set(8 + i, 8, 'Y3' if abs(i) > 1 else 'N6')
        c.set(8, 8 + i, 'Y3' if abs(i) > 1 else 'N6')
    if size >= 3:
        for d in (1, 2):
            for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
                c.set(8 + sx * d, 8 + sy * d, 'Y2')
    return c


group.add('spr_secret_jewel_sparkle', [sparkle(f) for f in range(6)], (8, 8), 'the glint of a hidden jewel spot')


def banner(piece):
    c = Canvas(16, 16)
    for y in range(2, 14):
        for x in range(16):
            if piece == 0 and x < 2 and (y < 3 or y > 12):
                continue
            c.set(x, y, 'W1' if 3 < y < 12 else 'Y1')
    if piece == 0:
        c.rect(0, 3, 1, 10, 'Y1')
    c.rect(0 if piece else 1, 2, 16, 1, 'Y2')
    return c


group.add('spr_world_map_found_banner', [banner(0), banner(1)], (8, 8), 'the found banner: 0 its end, 1 its middle')
jewel = Canvas(8, 8)
jewel.ascii(['..oo..', '.oNNo.', 'oNWWNo', 'oNNNNo', '.oNNo.', '..oo..'], {'o': 'N3', 'N': 'N5', 'W': 'N6'}, 1, 1)
group.add('spr_world_map_jewel', [jewel], (4, 4), 'a jewel of a find\'s spray, tinted by the game')


# ---------------------------------------------------------------- secret places
def island(mask):
    c = Canvas(64, 48)
    for y in range(48):
        for x in range(64):
            d = ((x - 31.5) / 28) ** 2 + ((y - 26) / 18) ** 2
            if d > 1:
                continue
            if mask:
                c.set(x, y, 'N6' if (x // 4 + y // 4) % 2 else 'N0')
            else:
                c.set(x, y, 'W4' if d > 0.8 else 'E3' if d > 0.45 else 'E2' if noise(x, y, 4) > 0.2 else 'E4')
    if not mask:
        c.ascii(['...rr...', '..rYYr..', '.rYBBYr.', 'rYBPPBYr', 'oooooooo'],
                {'r': 'R2', 'Y': 'Y2', 'B': 'B3', 'P': 'P3', 'o': 'W1'}, 28, 18)
    return c


group.add('spr_world_map_secret_island', [island(False), island(True)], (32, 26),
    'the secret island: 0 its land, 1 the mask its rainbow glow is drawn through')
isle = Canvas(48, 32)
for y in range(32):
    for x in range(48):
        d = ((x - 23.5) / 20) ** 2 + ((y - 18) / 11) ** 2
        if d <= 1:
            isle.set(x, y, 'W4' if d > 0.7 else 'T2' if noise(x, y, 8) > 0.3 else 'T3')
isle.ascii(['..oo..', '.oNNo.', 'oNKNKo', 'oNNNNo', 'oN.NNo'], {'o': 'N3', 'N': 'N6', 'K': 'N0'}, 21, 8)
group.add('spr_world_map_secret_isle', [isle], (24, 18), 'the secret challenge isle with its ghost')


def code_stone(right):
    c = Canvas(16, 16)
    disc(c, 8, 9, 6, 'N2')
    disc(c, 7.5, 8.5, 5, 'N3')
    arrow = ['..o..', '.oo..', 'ooooo', '.oo..', '..o..']
    c.ascii(arrow, {'o': 'T3'}, 5, 6, flip=right)
    c.outline('N0')
    return c


group.add('spr_world_map_island_button', [code_stone(False), code_stone(True)], (8, 8),
    'a code stone by the shore: 0 the left, 1 the right')


# ---------------------------------------------------------------- the map menu
def pause(open_):
    c = Canvas(16, 16)
    for y in range(1, 15):
        for x in range(1, 15):
            c.set(x, y, 'W1' if 2 < x < 13 and 2 < y < 13 else 'Y1')
    c.rect(5, 4, 2, 8, 'N6' if not open_ else 'Y3')
    c.rect(9, 4, 2, 8, 'N6' if not open_ else 'Y3')
    c.outline('W0', diagonal=False)
    return c


group.add('spr_world_map_pause', [pause(False), pause(True)], (8, 8), 'the map\'s pause button: 0 closed, 1 open')
back = Canvas(16, 16)
for y in range(1, 15):
    for x in range(1, 15):
        back.set(x, y, 'W1' if 2 < x < 13 and 2 < y < 13 else 'Y1')
back.ascii(['...o....', '..oo....', '.oooooo.', '..oo..o.', '...o..o.', '......o.'], {'o': 'N6'}, 4, 4)
back.outline('W0', diagonal=False)
group.add('spr_world_map_back', [back], (8, 8), 'the back sign of the map menu\'s pages')
panel = Canvas(160, 44)
for y in range(44):
    for x in range(160):
        edge = x < 2 or x > 157 or y < 2 or y > 41
        panel.set(x, y, 'Y1' if edge else 'W1' if y < 22 else 'W0')
panel.rect(2, 2, 156, 1, 'Y2')
group.add('spr_world_map_options_panel', [panel], (80, 0), 'a row of the map menu\'s options page')
window = Canvas(64, 16)
window.rect(0, 0, 64, 16, 'Y1')
window.rect(1, 1, 62, 14, 'N1')
window.rect(1, 1, 62, 1, 'N0')
group.add('spr_world_map_options_window', [window], (32, 8), 'the window a difficulty or language shows in')


def volume(i, lit):
    c = Canvas(16, 16)
    h = 4 + 2 * i
    c.rect(3, 14 - h, 10, h, 'Y2' if lit else 'N2')
    c.rect(3, 14 - h, 10, 1, 'Y3' if lit else 'N3')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_world_map_volume_on', [volume(i, True) for i in range(5)], (0, 8), 'a lit volume bar')
group.add('spr_world_map_volume_off', [volume(i, False) for i in range(5)], (0, 8), 'an unlit volume bar')

group.write()
