"""Light masks and overlay textures of the worlds."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)


def light(name, size, plateau, title):
    m = size // 2
    with open('%s/%s.svg' % (OUT, name), 'w') as f:
        f.write(radial_svg(size, size, m, m, m, soft_stops(plateau), title))


light('cave_light', 128, 0.3, 'spr_cave_light: the light round the hero and the glowing things of the cave')
light('swamp_sight', 64, 0.35, 'spr_swamp_sight: the clear window round the hero in the swamp fog')
light('snowfield_fire_light', 96, 0.25, 'spr_snowfield_fire_light: the light round a campfire of the snowfield')

# The ruins' red glow, stretched over the view: strongest along the fire walls at the top and
# bottom, weaker at the sides, clear in the middle.
glow = '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="128" viewBox="0 0 96 128" shape-rendering="crispEdges">
  <title>spr_ruins_glow: the glow of the ruins' fire, stretched over the view and tinted red</title>
  <defs>
    <linearGradient id="top" x1="0" y1="0" x2="0" y2="48" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="1"/>
      <stop offset="0.4" stop-color="#ffffff" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="bottom" x1="0" y1="128" x2="0" y2="80" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="1"/>
      <stop offset="0.4" stop-color="#ffffff" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="left" x1="0" y1="0" x2="24" y2="0" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="right" x1="96" y1="0" x2="72" y2="0" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect x="0" y="0" width="96" height="48" fill="url(#top)"/>
  <rect x="0" y="80" width="96" height="48" fill="url(#bottom)"/>
  <rect x="0" y="0" width="24" height="128" fill="url(#left)"/>
  <rect x="72" y="0" width="24" height="128" fill="url(#right)"/>
</svg>
'''
open(OUT + '/ruins_glow.svg', 'w').write(glow)

# The ruins' wall of fire: its base along the top, tongues licking down; grey shades that the
# colour-ramp shader turns into moving fire. Two frames; it tiles sideways every 48 pixels.
fire_frames = []
for f in range(2):
    c = Canvas(48, 24)
    for x in range(48):
        a = 2 * math.pi * x / 48
        n = (0.5 + 0.5 * math.sin(4 * a + f * 2.1)) * 7 + (0.5 + 0.5 * math.sin(7 * a + 1.3 + f * 3.7)) * 5 \
            + (0.5 + 0.5 * math.sin(11 * a + f * 1.1)) * 3
        length = 6 + n
        for y in range(24):
            if y < length:
                t = y / length
                shade = 'N6' if t < 0.3 else 'N5' if t < 0.55 else 'N4' if t < 0.78 else 'N3'
                c.set(x, y, shade)
    # Loose embers under the tongues.
    r = Rand(31 + f)
    for _ in range(9):
        x, y = r.int(0, 47), r.int(12, 23)
        if c.get(x, y) is None and c.get(x, y - 1) is None:
            c.set(x, y, 'N4')
    fire_frames.append(c)
write(OUT + '/ruins_fire_wall.svg', strip(fire_frames), 'spr_ruins_fire_wall: the wall of fire of the ruins, 2 frames')

# The swamp's fog texture, tiled over the white fog at a low opacity.
noise = TileNoise(64, [16, 8, 4], 5)
fog = Canvas(64, 64)
for y in range(64):
    for x in range(64):
        v = noise(x, y)
        fog.set(x, y, 'N6' if v < 0.46 else 'N5' if v < 0.6 else 'N4' if v < 0.68 else 'T3')
write(OUT + '/swamp_fog.svg', fog, 'spr_swamp_fog: the texture of the swamp fog, tiled')

# The desert's heat shimmer: wavering light lines on nothing, drawn additively.
shimmer = Canvas(64, 64)
for k, y0 in enumerate(range(4, 64, 10)):
    phase = k * 1.7
    for x in range(64):
        on = math.sin(2 * math.pi * x / 64 * 2 + k) > -0.2
        if not on:
            continue
        y = y0 + round(1.6 * math.sin(2 * math.pi * x / 32 + phase))
        top = math.sin(2 * math.pi * x / 32 + phase) > 0.3
        shimmer.set(x, y % 64, 'Y3' if top else 'Y2', 0.7 if top else 0.45)
write(OUT + '/desert_shimmer.svg', shimmer, 'spr_desert_shimmer: the heat shimmer of the desert, tiled, drawn additively')

# The sea's shimmer: glints on the water, tiled every 32 pixels, drawn additively.
sea = Canvas(32, 32)
for x, y, n in [(3, 4, 3), (19, 2, 2), (11, 11, 4), (26, 13, 2), (5, 20, 2), (17, 23, 3), (27, 28, 3), (9, 29, 2)]:
    for i in range(n):
        sea.set((x + i) % 32, y, 'B4' if 0 < i < n - 1 or n == 2 else 'B3', 0.55 if 0 < i < n - 1 else 0.35)
    sea.set((x + n // 2) % 32, (y - 1) % 32, 'N6', 0.3)
write(OUT + '/sea_shimmer.svg', sea, 'spr_sea_shimmer: glints on the sea, tiled, drawn additively')


# The side strips that scroll with the board: the meadows' hedges (24 px wide) and the
# temple's carved jade (48 px wide), left and right; each tiles downwards every 32 pixels.
def hedge(seed, flowers):
    c = Canvas(6, 32)
    r = Rand(seed)
    edge = [3 + round(1.2 * math.sin(2 * math.pi * y / 32 * 3 + seed) + 0.8 * math.sin(2 * math.pi * y / 16 + 1)) for y in range(32)]
    for y in range(32):
        for x in range(6):
            if x == 0:
                c.set(x, y, 'E0')
            elif x < edge[y]:
                c.set(x, y, 'E1' if (x + y) % 5 else 'E0')
            elif x == edge[y]:
                c.set(x, y, 'E2')
    for y in range(32):
        if edge[y] >= 2 and (y * 7 + seed) % 6 == 0:
            c.set(edge[y] - 1, y, 'E3')
    for x, y, colour in flowers:
        c.set(x, y, colour)
        c.set(x, (y + 1) % 32, 'Y1' if colour == 'Y2' else 'N5')
    return c


meadow_left = hedge(1, [(2, 5, 'Y2'), (3, 14, 'N6'), (2, 22, 'R3'), (3, 28, 'Y2')])
meadow_right = Canvas(6, 32)
meadow_right.blit(hedge(4, [(2, 3, 'N6'), (3, 11, 'Y2'), (2, 19, 'Y2'), (3, 26, 'R3')]), 0, 0, flip=True)
write(OUT + '/meadow_strip_left.svg', meadow_left, 'spr_meadow_strip_left: the hedge along the left edge of the meadows')
write(OUT + '/meadow_strip_right.svg', meadow_right, 'spr_meadow_strip_right: the hedge along the right edge of the meadows')


def temple_strip():
    c = Canvas(12, 32)
    for y in range(32):
        for x in range(12):
            by = y % 16
            if x == 11:
                c.set(x, y, 'Y1')          # the gold trim toward the board
            elif x == 10:
                c.set(x, y, 'Y0')
            elif by == 15:
                c.set(x, y, 'T0')          # the seam between two blocks
            elif by == 0 or x == 0:
                c.set(x, y, 'T2' if x else 'T0')
            elif by == 14 or x == 9:
                c.set(x, y, 'T1')
            else:
                c.set(x, y, 'T1' if (x + by) % 7 == 0 else 'T2' if x < 3 else 'T1')
    # A carved gold diamond in each block.
    for oy in (0, 16):
        for dx, dy, colour in [(5, 5, 'Y2'), (4, 6, 'Y1'), (6, 6, 'Y2'), (3, 7, 'Y1'), (7, 7, 'Y3'), (4, 8, 'Y0'),
                               (6, 8, 'Y1'), (5, 9, 'Y0'), (5, 7, 'T0'), (5, 6, 'T0'), (5, 8, 'T0'), (4, 7, 'T0'), (6, 7, 'T0')]:
            c.set(dx, oy + dy, colour)
    return c


temple_left = temple_strip()
temple_right = Canvas(12, 32)
temple_right.blit(temple_left, 0, 0, flip=True)
write(OUT + '/temple_strip_left.svg', temple_left, 'spr_temple_strip_left: the carved jade along the left edge of the temple')
write(OUT + '/temple_strip_right.svg', temple_right, 'spr_temple_strip_right: the carved jade along the right edge of the temple')
