"""Particle pictures: spark, death puff, sparkle, shard sparkle, ice, demon smoke, dark wisp."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

# The spark of a blow: white, so that the particle's colour tints it.
spark = Canvas(7, 7)
spark.ascii(['...c...',
             '...b...',
             '..bab..',
             'cbaaabc',
             '..bab..',
             '...b...',
             '...c...'], {'a': 'N6', 'b': 'N5', 'c': 'N4'})
write(OUT + '/spark.svg', spark, 'spr_particle_spark: the spark of a blow (white; the particle tints it)')


puff = blobs(16, 16, [(8, 9, 5.2), (5, 7, 3.4), (11, 6, 3.6), (6, 11.5, 3), (11.5, 11, 3.2)],
             ['N3', 'N4', 'N5', 'N6'])
write(OUT + '/death_puff.svg', puff, 'spr_particle_death_puff: the puff of a defeated enemy')


def star(size, arms, core, diag=0, diag_colour=None):
    c = Canvas(size, size)
    m = size // 2
    for i, colour in enumerate(arms):
        for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
            c.set(m + dx * (i + 1), m + dy * (i + 1), colour)
    for i in range(diag):
        for dx, dy in [(1, 1), (-1, 1), (1, -1), (-1, -1)]:
            c.set(m + dx * (i + 1), m + dy * (i + 1), diag_colour)
    c.set(m, m, core)
    return c


sparkle = star(9, ['Y3', 'Y3', 'Y2', 'Y1'], 'N6', 1, 'Y2')
write(OUT + '/sparkle.svg', sparkle, 'spr_particle_sparkle: the sparkle of the goal line (drawn additive)')

# The crystal shard's twinkle: it opens, shines and closes over the particle's life.
shard_frames = [
    star(9, [], 'B4'),
    star(9, ['B3'], 'N6'),
    star(9, ['B4', 'B3'], 'N6', 1, 'B2'),
    star(9, ['N6', 'B4', 'B3', 'T2'], 'N6', 2, 'B3'),
    star(9, ['B4', 'B3', 'T2'], 'N6', 1, 'B3'),
    star(9, ['B3'], 'B4'),
]
write(OUT + '/shard_sparkle.svg', strip(shard_frames), 'spr_particle_shard_sparkle: the twinkle of a crystal shard, 6 frames')

# Ice: a small crystal that glints as it turns.
ice_base = ['..a.a..',
            '.abba..',
            'abbcba.',
            '.bcccb.',
            '.abcbba',
            '..abba.',
            '..a.a..']
ice_frames = []
for f in range(4):
    c = Canvas(7, 7)
    c.ascii(ice_base, {'a': 'B2', 'b': 'B3', 'c': 'B4'})
    glint = [(2, 2), (3, 3), (4, 4), (3, 3)][f]
    if f != 3:
        c.set(glint[0], glint[1], 'N6')
    if f == 1:
        c.set(3, 2, 'N6'); c.set(2, 3, 'N6')
    ice_frames.append(turned(c, 90 * (f % 2)) if f % 2 else c)
write(OUT + '/ice.svg', strip(ice_frames), 'spr_particle_ice: an ice crystal glinting, 4 frames')

# The smoke out of which the demons rise: dark red and purple with embers.
demon = blobs(32, 32, [(16, 18, 9), (10, 13, 6), (21, 11, 6.5), (9, 21, 5.5), (23, 21, 6), (16, 8, 5)],
              ['P0', 'R0', 'P1', 'R1'], outline=None)
for x, y in [(12, 12), (20, 9), (18, 17), (9, 19), (24, 20), (15, 23), (21, 14)]:
    demon.set(x, y, 'R2')
for x, y in [(19, 17), (13, 11)]:
    demon.set(x, y, 'R3')
write(OUT + '/demon_smoke.svg', demon, 'spr_particle_demon_smoke: the smoke out of which the demons rise')

# A dark wisp: a small purple flame flickering, 4 frames.
wisp_frames = []
for f in range(4):
    c = Canvas(12, 16)
    r, base = 4.4, 10.5
    for y in range(16):
        py = y + 0.5
        if py > base:
            half = math.sqrt(max(0.0, r * r - (py - base) ** 2))
        else:
            half = r * (py / base) ** 1.1
        t = min(1.0, py / base)
        sway = 1.7 * math.sin(f * math.pi / 2 + t * 3.6) * (1 - t) ** 1.2
        cx = 6 + sway
        for x in range(12):
            d = abs(x + 0.5 - cx)
            if d <= half:
                k = d / max(half, 0.01)
                inner = py > base - 3 and k < 0.45
                c.set(x, y, 'P3' if inner else 'P2' if k < 0.7 and py > 3 else 'P1')
    c.outline('P0', diagonal=False)
    wisp_frames.append(c)
write(OUT + '/dark_wisp.svg', strip(wisp_frames), 'spr_particle_dark_wisp: a dark wisp flickering, 4 frames')
