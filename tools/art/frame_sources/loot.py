"""The pickups: the three jewels, the boss's show jewel, the heart, the crystal shards, the
jewels' sparkle, the small shadow under a pickup and the ripple of a pickup sinking at sea.

A jewel's frame is its colour: the game draws one at random when the jewel appears and
keeps it, so every frame of a jewel picture is the same cut in another stone. The three
worths read apart by size and cut: the small jewel is a round stone, the middle one a
tall step-cut octagon, the big one a wide brilliant seen from the side. The boss jewel is
a bright star-cut stone in a soft glow. The heart's frame 0 is the whole heart, frame 1
the half heart. The crystal shard has one frame per outdoor world, in that world's colours.
Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

F = 16  # frame size of the pickups, in art pixels

# The stones of the jewels, one a frame: outline, shadow, base, light, glint.
STONES = [
    ('ruby', ('R0', 'R1', 'R2', 'R3', 'N6')),
    ('topaz', ('Y0', 'Y1', 'Y2', 'Y3', 'N6')),
    ('emerald', ('E0', 'E1', 'E2', 'E3', 'E4')),
    ('aquamarine', ('T0', 'T1', 'T2', 'T3', 'N6')),
    ('sapphire', ('B0', 'B1', 'B2', 'B3', 'B4')),
    ('amethyst', ('P0', 'P1', 'P2', 'P3', 'N6')),
    ('diamond', ('N2', 'N4', 'N5', 'N6', 'B4')),
    ('onyx', ('N0', 'N1', 'N2', 'N3', 'N5')),
]


def painted(rows, stone, ox=0, oy=0):
    """A frame from rows of o (outline), d (shadow), b (base), l (light), w (glint)."""
    o, d, b, l, w = stone
    c = Canvas(F, F)
    c.ascii(rows, {'o': o, 'd': d, 'b': b, 'l': l, 'w': w}, ox, oy)
    return c


# The small jewel: a round stone, 8 x 8, lit from the top left.
SMALL = ['..oooo..',
         '.owlbbo.',
         'owllbbdo',
         'olbbbbdo',
         'obbbbddo',
         'obbbdddo',
         '.odddoo.',
         '..oooo..']

# The middle jewel: a tall step-cut octagon, 8 x 12, its table framed by bevels.
MIDDLE = ['..oooo..',
          '.owllbo.',
          'owllllbo',
          'olwbbbdo',
          'olwbbbdo',
          'olbbbbdo',
          'olbbbbdo',
          'olbbbddo',
          'obdddddo',
          'obdddddo',
          '.oddddo.',
          '..oooo..']

# The big jewel: a wide brilliant seen from the side, 14 x 12: table and crown above the
# girdle, the pavilion narrowing to its point below.
BIG = ['...oooooooo...',
       '..owwlllbbbo..',
       '.owllllbbbbdo.',
       'olllllbbbbbddo',
       'oddddddddddddo',
       'obllllbbbbddoo',
       '.obllllbbbddo.',
       '..obllbbbddo..',
       '...oblbbbdo...',
       '....oblbdo....',
       '.....obdo.....',
       '......oo......']


def jewel_strip(rows, ox, oy):
    return strip([painted(rows, stone, ox, oy) for _, stone in STONES])


def star_cut(stone):
    """The boss jewel: a round stone cut in a star of facets, with a white heart and a glow."""
    o, d, b, l, w = stone
    c = Canvas(F, F)
    cx = cy = 8.0
    r = 5.6
    for y in range(F):
        for x in range(F):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            dist = math.hypot(px, py)
            if dist > r:
                continue
            # eight facets round a small table; lit from the top left
            ang = math.atan2(py, px)
            sector = int(math.floor((ang + math.pi) / (math.pi / 4))) % 8
            lit = (-px - py) / max(dist, 0.01)
            if dist < 1.6:
                col_ = w
            elif dist < 3.2:
                col_ = l if lit > -0.2 else b
            elif sector % 2 == 0:
                col_ = l if lit > 0.3 else b if lit > -0.5 else d
            else:
                col_ = b if lit > 0.3 else d
            c.set(x, y, col_)
    c.set(6, 5, 'N6')
    c.set(5, 6, 'N6')
    c.outline(o, diagonal=False)
    # the glow: a ring of the stone's light colour, half seen through
    glow = Canvas(F, F)
    for y in range(F):
        for x in range(F):
            if (x, y) in c.px:
                continue
            dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if dist <= 7.6:
                glow.set(x, y, l, 0.5 if dist <= 7.0 else 0.25)
    # four rays of glint across the glow
    for k in (7, 8):
        for y in (0, 1, 14, 15):
            glow.set(k, y, w, 0.6)
        for x in (0, 1, 14, 15):
            glow.set(x, k, w, 0.6)
    glow.blit(c, 0, 0)
    return glow


# The heart (frame 0; frame 1, the half heart, is its left half).
HEART = ['.ooo...ooo.',
         'owllo.olbdo',
         'owlllolbbdo',
         'ollllbbbbdo',
         'olllbbbbbdo',
         '.olbbbbbdo.',
         '..obbbbdo..',
         '...obbdo...',
         '....odo....',
         '.....o.....']
def heart_frames():
    stone = ('R0', 'R1', 'R2', 'R3', 'N6')
    whole = painted(HEART, stone, 2, 3)
    # the half heart: the left half cut down the middle, the cut outlined
    half = Canvas(F, F)
    for (x, y), v in whole.px.items():
        if x < 7:
            half.px[(x, y)] = v
        elif x == 7:
            half.px[(x, y)] = col(stone[0])
    return [whole, half]


# The crystal shards, in the order of the outdoor worlds: the main crystal's outline,
# shadow, base and light, then the small side crystal's shadow, base and light.
WORLDS = [
    ('meadows', ('E0', 'E2', 'E3', 'E4'), ('Y1', 'Y2', 'Y3')),
    ('forest', ('E0', 'E1', 'E2', 'E3'), ('W1', 'W2', 'W3')),
    ('cave', ('P0', 'P1', 'P2', 'P3'), ('W1', 'W2', 'W3')),
    ('dark forest', ('B0', 'T1', 'B2', 'T3'), ('N2', 'N3', 'N4')),
    ('ruins', ('R0', 'R1', 'R2', 'R3'), ('W2', 'W3', 'W4')),
    ('graveyard', ('N1', 'N3', 'N4', 'N5'), ('P1', 'P2', 'P3')),
    ('swamp', ('E0', 'E1', 'E2', 'E4'), ('T1', 'T2', 'T3')),
    ('sea', ('B0', 'B1', 'B2', 'B3'), ('B3', 'B4', 'N6')),
    ('desert', ('Y0', 'Y1', 'Y2', 'Y3'), ('W2', 'W3', 'W4')),
    ('snowfield', ('B1', 'B3', 'B4', 'N6'), ('N4', 'N5', 'N6')),
    ('temple', ('T0', 'T1', 'T2', 'T3'), ('Y1', 'Y2', 'Y3')),
]

# A tall crystal with a small one leaning at its foot on each side: m main (l, b, d by
# face), s side crystals (x, y, z by face), w the glint.
SHARD = ['.......m........',
         '......mmm.......',
         '......mmm.......',
         '.....mmmmm......',
         '.....mmmmm......',
         '.....mmmmm......',
         '.....mmmmm......',
         '.....mmmmm..s...',
         '..s..mmmmm.sss..',
         '.sss.mmmmm.sss..',
         '.ssssmmmmmssss..',
         '..sssmmmmmsss...',
         '..sssmmmmmsss...',
         '...ssmmmmmss....',
         '................',
         '................']


def shard_frame(main, side):
    mo, md, mb, ml = main
    sd, sb, sl = side
    c = Canvas(F, F)
    for y, row in enumerate(SHARD):
        for x, ch in enumerate(row):
            if ch == 'm':
                # faces: left light, middle base, right shadow; the tip's right half in shadow
                if x <= 6:
                    colour = ml
                elif x <= 8:
                    colour = mb if y > 2 or x == 7 else md
                else:
                    colour = md
                if y < 3 and x == 7:
                    colour = ml
                c.set(x, y + 1, colour)
            elif ch == 's':
                left_side = x < 6
                near = (x % 5) in (1, 2) if left_side else x <= 11
                colour = sl if near else sb
                if y >= 12:
                    colour = sd
                c.set(x, y + 1, colour)
    # the glint on the main crystal's light face
    c.set(6, 4, 'N6')
    c.set(6, 5, 'N6')
    c.outline(mo, diagonal=False)
    return c


def sparkle_frames():
    """The jewels' sparkle: it opens, shines and closes (three frames)."""
    frames = []
    for arms, diag in ((['Y3'], 0), (['N6', 'Y3', 'Y2'], 1), (['Y3', 'Y2'], 0)):
        c = Canvas(7, 7)
        m = 3
        for i, colour in enumerate(arms):
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(m + dx * (i + 1), m + dy * (i + 1), colour)
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            if diag:
                c.set(m + dx, m + dy, 'Y2')
        c.set(m, m, 'N6')
        frames.append(c)
    return frames


def shadow_tiny():
    """A small soft oval of black at 30 percent under a pickup."""
    c = Canvas(12, 6)
    for y in range(6):
        for x in range(12):
            if ((x + 0.5 - 6) / 6) ** 2 + ((y + 0.5 - 3) / 3) ** 2 <= 1.0:
                c.set(x, y, SHADOW)
    return c


SEA_SINK = [['...oooooooooo...',
             '.oo..........oo.',
             'o..............o',
             '.bb..........bb.',
             '...bbbbbbbbbb...'],
            ['.....ooo.ooo....',
             '..ooo.......oo..',
             '.o............o.',
             '..bb........bbb.',
             '....bbbb.bbbb...']]


def sea_sink_frames():
    """The ripple round a pickup sinking at sea: a ring of foam, swelling and settling."""
    frames = []
    for rows in SEA_SINK:
        c = Canvas(16, 5)
        c.ascii(rows, {'o': 'N6', 'b': 'B4'})
        frames.append(c)
    return frames


# ---- debris -----------------------------------------------------------------------------
# The broken bits that fly, bounce and fade: one picture a material, drawn as faceted
# chunks lit from the top left.

def point_in(poly, x, y):
    inside = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def chunk(shades, outline, seed, rx=4.6, ry=4.0, corners=7, jag=0.3, cx=8.0, cy=8.0, turn=0.0):
    """A faceted lump: corners round an oval, each facet from the middle shaded by where it faces."""
    r = Rand(seed)
    pts = []
    for i in range(corners):
        a = turn + 2 * math.pi * (i + 0.35 * (r.uniform() - 0.5)) / corners
        k = 1 - jag * r.uniform()
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    c = Canvas(F, F)
    dark, base, light = shades[0], shades[1], shades[2]
    top = shades[3] if len(shades) > 3 else light
    for y in range(F):
        for x in range(F):
            px, py = x + 0.5, y + 0.5
            if not point_in(pts, px, py):
                continue
            ang = math.atan2(py - cy, px - cx)
            # the facet the pixel lies in: the middle angle of its corner pair
            best = None
            for i in range(corners):
                a1 = math.atan2(pts[i][1] - cy, pts[i][0] - cx)
                a2 = math.atan2(pts[(i + 1) % corners][1] - cy, pts[(i + 1) % corners][0] - cx)
                span = (a2 - a1) % (2 * math.pi)
                if (ang - a1) % (2 * math.pi) <= span:
                    best = a1 + span / 2
                    break
            if best is None:
                best = ang
            near_middle = math.hypot(px - cx, py - cy) < 1.6
            lit = -(math.cos(best) + math.sin(best)) / math.sqrt(2)
            colour = top if near_middle else light if lit > 0.45 else base if lit > -0.35 else dark
            c.set(x, y, colour)
    c.outline(outline, diagonal=False)
    return c


def wood_splinter():
    c = Canvas(F, F)
    c.ascii(['..........oo',
             '........oolo',
             '......oollbo',
             '....oollbbdo',
             '..oolbbbddo.',
             'oolbbbddoo..',
             'obbddoo.....',
             'oddoo.......',
             'ooo.........'], {'o': 'W0', 'l': 'W3', 'b': 'W2', 'd': 'W1'}, 2, 4)
    return c


def ice_shard():
    c = Canvas(F, F)
    c.ascii(['......o.....',
             '.....olo....',
             '....olwbo...',
             '...ollbbbo..',
             '..ollbbbbdo.',
             '.ollbbbbddo.',
             '.olbbbbdddo.',
             '..obbbddoo..',
             '...oddoo....',
             '....oo......'], {'o': 'B1', 'w': 'N6', 'l': 'B4', 'b': 'B3', 'd': 'B2'}, 2, 3)
    return c


def mask_shard():
    c = chunk(('N1', 'N2', 'N3'), 'N0', 41, rx=5.0, ry=4.2, corners=6, jag=0.2)
    for x in range(5, 10):
        c.set(x, 8, 'R2')
    c.set(7, 8, 'R3')
    return c


def horde_crystal():
    c = Canvas(F, F)
    c.ascii(['.....o....',
             '....olo...',
             '...olbbo..',
             '...olbdo..',
             '..olwbddo.',
             '..olbbddo.',
             '.olbbbdddo',
             '.olbbbddo.',
             '..obddoo..',
             '...ooo....'], {'o': 'R0', 'w': 'R3', 'l': 'R2', 'b': 'R1', 'd': 'P0'}, 3, 3)
    return c


def carved(c, points, colour):
    for x, y in points:
        if (x, y) in c.px:
            c.set(x, y, colour)
    return c


DEBRIS = [
    ('spr_stone_part', 'a broken bit of grey stone',
     lambda: chunk(('N2', 'N3', 'N4', 'N5'), 'N1', 7)),
    ('spr_cave_stone_part', 'a bit of cave stone, pale so that the stone\'s tint colours it',
     lambda: chunk(('N4', 'N5', 'N6'), 'N3', 13, corners=6, jag=0.35)),
    ('spr_wall_part', 'a bit of sandstone wall: a corner of a block',
     lambda: chunk(('W2', 'W3', 'W4'), 'W1', 19, rx=5.0, ry=3.8, corners=5, jag=0.1, turn=0.4)),
    ('spr_wood_part', 'a splinter of wood', wood_splinter),
    ('spr_graveyard_stone_part', 'a bit of gravestone, grey touched with purple',
     lambda: carved(chunk(('P1', 'N3', 'N4', 'N5'), 'N1', 23, rx=4.8, ry=4.4, corners=6), [(7, 7), (8, 7), (9, 7)], 'P1')),
    ('spr_desert_sand_part', 'a clump of sandstone',
     lambda: blobs(F, F, [(8, 8.5, 3.6), (6, 7.5, 2.4), (10.3, 8, 2.5)], ['W2', 'W3', 'W4', 'W4'], outline='W1')),
    ('spr_snowfield_block_part', 'a lump of packed snow',
     lambda: chunk(('B3', 'B4', 'N6'), 'B1', 29, rx=4.8, ry=4.2, corners=6, jag=0.2)),
    ('spr_snowfield_ice_part', 'a shard of ice', ice_shard),
    ('spr_temple_monkey_part', 'a bit of the jade monkey statue',
     lambda: carved(chunk(('T1', 'T2', 'T3'), 'T0', 31, rx=4.6, ry=4.6, corners=7), [(6, 9), (7, 10), (8, 10), (9, 9)], 'T1')),
    ('spr_chest_dark_part', 'a plank of the dark chest with its gold band',
     lambda: carved(chunk(('P0', 'P1', 'P2'), 'P0', 37, rx=5.2, ry=3.4, corners=5, jag=0.15),
                    [(x, 8) for x in range(2, 14)], 'Y2')),
    ('spr_horde_boss_mask_part', "a bit of the Horde lord's mask, a red eye slit across it", mask_shard),
    ('spr_horde_crystal_part', "a splinter of the Horde's crystal, ember red", horde_crystal),
    ('spr_forest_skull_sign_part', 'a bit of the dark forest\'s skull sign, bone with a dark crack',
     lambda: carved(chunk(('N4', 'N5', 'N6'), 'N2', 43, rx=4.4, ry=3.6, corners=6, jag=0.25),
                    [(6, 7), (7, 8), (8, 8), (9, 9)], 'N2')),
]


def box_of(frames):
    xs = [x for f in frames for (x, _), v in f.px.items() if v[1] >= 1.0]
    ys = [y for f in frames for (_, y), v in f.px.items() if v[1] >= 1.0]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


group = Group(OUT, 'The pickups: jewels, hearts, crystal shards and what is drawn with them.', box=box_of)

stones = ', '.join(n for n, _ in STONES)
group.add('spr_jewel', [painted(SMALL, s, 4, 4) for _, s in STONES], (8, 8),
    'the jewel worth 1, a small round stone; one frame a stone (%s)' % stones)
group.add('spr_middle_jewel', [painted(MIDDLE, s, 4, 2) for _, s in STONES], (8, 8),
    'the jewel worth 5, a tall step-cut octagon; one frame a stone (%s)' % stones)
group.add('spr_big_jewel', [painted(BIG, s, 1, 2) for _, s in STONES], (8, 8),
    'the jewel worth 20, a wide brilliant; one frame a stone (%s)' % stones)
group.add('spr_boss_jewel', [star_cut(s) for _, s in STONES], (8, 8),
    'the show jewel a defeated boss sprays, a star-cut stone in a glow; one frame a stone (%s)' % stones,
    glow=True)
group.add('spr_heart', heart_frames(), (8, 8), 'the heart: frame 0 whole (heals 2), frame 1 half (heals 1)')
group.add('spr_crystal_shard', [shard_frame(m, s) for _, m, s in WORLDS], (8, 8),
    "the level's crystal shard, one frame a world (%s)" % ', '.join(n for n, _, _ in WORLDS))
group.add('spr_sparkle', sparkle_frames(), (3, 3), "a jewel's sparkle: opening, shining, closing")
group.add('spr_shadow_tiny', [shadow_tiny()], (6, 3), 'the shadow under a pickup, black at 30 percent',
          box=lambda frames: (0, 0, frames[0].w, frames[0].h))
group.add('spr_sea_sink', sea_sink_frames(), (8, 2), 'the ripple round a pickup sinking at sea, 2 frames')

for name, comment, make in DEBRIS:
    group.add(name, [make()], (8, 8), comment)

group.write()

if len(sys.argv) > 2:
    # A look at the pictures at four times on meadow grass, for the artist.
    main = [p for p in group.drawn if not p[0].endswith('_part')]
    debris = [p for p in group.drawn if p[0].endswith('_part')]
    sheet = Canvas(12 * 18 + 2, (len(main) + 1) * 18 + 2)
    for i, (name, frames) in enumerate(main):
        for j, fr in enumerate(frames):
            sheet.blit(fr, 2 + j * 18, 2 + i * 18)
    for j, (name, frames) in enumerate(debris):
        sheet.blit(frames[0], 2 + j * 18, 2 + len(main) * 18)
    preview(sys.argv[2], sheet, zoom=4, bg='#3a8f33')
