"""The pictures of the hero's fights: his weapons, the hit sparks of blows, and the burst and
caption of a level-up.

Weapons. Each class line has a set of eleven frames, one per row of its weapon table (the
frame number is the weapon number). A weapon lies pointing right, its grip on the origin, so
that the swing's angle turns it about the hand: 0 points forward for a hero facing right.
The frames are 16 x 16 (64 view pixels at four times); the grip sits at (3, 8), between the
handle's two rows. The caravan sets are the same weapons freshly polished for the merchant's
cloth (a glint on the blade or head), in the same place about the same grip, so the pose and
every screen that draws them treat them alike.

Hits. Six frames of 16 x 16 about the centre: blade (a slash), blunt (a burst), claw (three
rakes), bite (closing jaws), orb (a burst of chaos) and legendary (a golden star).

Level-up. The burst, 24 x 24 and eight frames, rises round the hero from his feet (the origin
sits where his feet are); the caption "LEVEL UP", 48 x 16 and six frames, is drawn 48 view
pixels above his feet, so its origin lies below the frame and the letters clear his head.
Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from glyphs import LETTERS

OUT = sys.argv[1]
group = Group(OUT, "The pictures of the hero's fights: his weapons in hand, the hit sparks of blows and the level-up's burst and caption.")
os.makedirs(OUT, exist_ok=True)

F = 16           # weapon and hit frame size
GX, GY = 3, 8    # the grip: the hand holds the weapon here

# Materials: (shadow, base, light); the outline is the darkest colour of the ramp.
M = {
    'wood': ('W1', 'W2', 'W3'),
    'pale_wood': ('W2', 'W3', 'W4'),
    'leather': ('W0', 'W1', 'W2'),
    'steel': ('N3', 'N4', 'N5'),
    'iron': ('N2', 'N3', 'N4'),
    'silver': ('N4', 'N5', 'N6'),
    'brass': ('Y0', 'Y1', 'Y2'),
    'gold': ('Y1', 'Y2', 'Y3'),
    'ruby': ('R1', 'R2', 'R3'),
    'blood': ('R0', 'R1', 'R2'),
    'emerald': ('E1', 'E2', 'E3'),
    'venom': ('E2', 'E3', 'E4'),
    'crystal': ('B2', 'B3', 'B4'),
    'sapphire': ('B1', 'B2', 'B3'),
    'opal': ('T2', 'T3', 'N6'),
    'teal': ('T1', 'T2', 'T3'),
    'purple': ('P1', 'P2', 'P3'),
    'dark': ('P0', 'P1', 'P2'),
    'white': ('N5', 'N6', 'N6'),
    'bone': ('N4', 'N5', 'N6'),
}
OUTLINE = {'N': 'N0', 'S': 'S0', 'R': 'R0', 'Y': 'Y0', 'E': 'E0', 'T': 'T0', 'B': 'B0', 'P': 'P0', 'W': 'W0'}


class Item:
    """A weapon on a grid of palette codes; outlined per material at the end."""

    def __init__(self, w=F, h=F):
        self.w, self.h = w, h
        self.px = {}

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[(x, y)] = c

    def bar(self, x0, x1, rows, mat):
        """A horizontal bar over rows (top to bottom), lit from above: light, base..., shadow."""
        d, b, l = M[mat]
        for i, y in enumerate(rows):
            c = l if i == 0 else (d if i == len(rows) - 1 and len(rows) > 1 else b)
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def blade(self, x0, x1, top, bottom, mat, tip=True, edge=None):
        """A blade from x0 to x1 between rows top and bottom; the tip narrows to the middle."""
        d, b, l = M[mat]
        for x in range(x0, x1 + 1):
            t, bt = top, bottom
            if tip:
                left = x1 - x
                if left < (bottom - top + 1) // 2:
                    t = top + ((bottom - top + 1) // 2 - left)
                    bt = max(t, bottom - ((bottom - top + 1) // 2 - left) + (1 if (bottom - top) % 2 == 0 else 0))
                    bt = max(t, bt)
            for y in range(t, bt + 1):
                c = l if y == t else (d if y == bt else b)
                self.put(x, y, c)
        if edge:
            for x in range(x0, x1):
                if (x, top) in self.px:
                    self.put(x, top, edge)

    def blob(self, cx, cy, r, mat):
        """A round head lit from the top left."""
        d, b, l = M[mat]
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                if dx * dx + dy * dy <= r * r:
                    lit = (-dx - dy) / max(r, 0.5)
                    c = l if lit > 0.6 else (d if lit < -0.5 else b)
                    self.put(x, y, c)

    def canvas(self, glint=None):
        # Keep a pixel clear at the frame's edge for the outline.
        assert all(0 < x < self.w - 1 and 0 < y < self.h - 1 for x, y in self.px), sorted(self.px)[-1]
        c = Canvas(self.w, self.h)
        for (x, y), v in self.px.items():
            c.set(x, y, v)
        for y in range(self.h):
            for x in range(self.w):
                if (x, y) in self.px:
                    continue
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    v = self.px.get((x + dx, y + dy))
                    if v:
                        c.set(x, y, OUTLINE[v[0]])
                        break
        if glint:
            gx, gy = glint
            c.set(gx, gy, 'N6')
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                c.set(gx + dx, gy + dy, 'Y3')
        return c


# ---- the parts of a weapon -------------------------------------------------------------------

def handle(it, x0, x1, mat='leather'):
    it.bar(x0, x1, [7, 8], mat)


def guard(it, x, mat='brass', reach=2):
    it.bar(x, x, list(range(7 - reach, 9 + reach)), mat)


def pommel(it, x, mat='brass'):
    it.bar(x, x, [7, 8], mat)


def sword(blade_len, mat='steel', width=4, guard_mat='brass', grip='leather', pommel_mat='brass',
          gem=None, reach=2, fuller=None, edge=None):
    it = Item()
    pommel(it, 1, pommel_mat)
    handle(it, 2, 4, grip)
    guard(it, 5, guard_mat, reach)
    top = 8 - width // 2
    it.blade(6, 5 + blade_len, top, top + width - 1, mat, edge=edge)
    if fuller:
        for x in range(7, 3 + blade_len):
            it.put(x, 8 if width >= 4 else 7, fuller)
    if gem:
        it.put(5, 7, gem[0])
        it.put(5, 8, gem[1])
    return it


def knife(blade_len, mat='steel', grip='wood', width=3, bolster='iron', guard_reach=0, serrated=False):
    it = Item()
    handle(it, 1, 4, grip)
    if guard_reach:
        guard(it, 5, bolster, guard_reach)
    else:
        it.bar(5, 5, [7, 8], bolster)
    top = 9 - width
    it.blade(6, 5 + blade_len, top, 8, mat)
    if serrated:
        for x in range(6, 5 + blade_len, 2):
            it.put(x, 9, M[mat][0])
    return it


def shaft(it, x0, x1, mat='wood'):
    it.bar(x0, x1, [7, 8], mat)


# ---- the five tables ---------------------------------------------------------------------------

def noble():
    out = []
    # 0 the wooden stick: a rough branch with a knot.
    it = Item(); shaft(it, 1, 13, 'wood'); it.put(9, 6, 'W2'); it.put(5, 9, 'W1'); out.append(it)
    # 1 the scepter: a plain rod with a small brass knob.
    it = Item(); shaft(it, 1, 10, 'wood'); it.bar(1, 1, [7, 8], 'brass'); it.blob(12.5, 8, 2.1, 'brass'); out.append(it)
    # 2 the iron scepter: an iron rod and a square head.
    it = Item(); shaft(it, 1, 10, 'iron'); it.bar(11, 13, [6, 7, 8, 9], 'iron'); it.put(14, 7, 'N4'); it.put(14, 8, 'N3'); out.append(it)
    # 3 the noble scepter: gold, a blue stone in a gold cup.
    it = Item(); shaft(it, 1, 9, 'gold'); it.bar(10, 10, [6, 7, 8, 9], 'gold'); it.blob(12.5, 8, 2.1, 'sapphire'); out.append(it)
    # 4 the battle scepter: a flanged iron head.
    it = Item(); shaft(it, 1, 9, 'wood'); it.bar(10, 13, [7, 8], 'steel')
    for x in (10, 12):
        it.bar(x, x, [5, 6], 'steel'); it.bar(x, x, [9, 10], 'steel')
    it.put(14, 7, 'N4'); it.put(14, 8, 'N3'); out.append(it)
    # 5 the pike: a long shaft and a narrow spearhead.
    it = Item(); shaft(it, 1, 9, 'wood'); it.blade(10, 14, 6, 9, 'steel'); it.bar(9, 9, [6, 7, 8, 9], 'iron'); out.append(it)
    # 6 the ruby scepter: gold, a ruby set in prongs.
    it = Item(); shaft(it, 1, 9, 'gold'); it.put(10, 5, 'Y2'); it.put(10, 10, 'Y1'); it.bar(10, 10, [6, 7, 8, 9], 'gold')
    it.blob(12.5, 8, 2.3, 'ruby'); out.append(it)
    # 7 the halberd: an axe blade and a spike at the top of a long shaft.
    it = Item(); shaft(it, 1, 12, 'wood')
    for y, (a, b) in zip(range(2, 7), [(10, 11), (9, 12), (9, 12), (9, 12), (10, 12)]):
        it.bar(a, b, [y], 'steel')
    it.bar(10, 12, [9], 'steel'); it.bar(11, 12, [10], 'steel')
    it.blade(13, 14, 7, 8, 'steel'); it.put(10, 2, 'N5'); out.append(it)
    # 8 the venom scepter: a dark rod, a green stone dripping.
    it = Item(); shaft(it, 1, 9, 'dark'); it.bar(10, 10, [6, 7, 8, 9], 'purple'); it.blob(12.5, 8, 2.2, 'venom')
    it.put(12, 11, 'E3'); out.append(it)
    # 9 the crown scepter: a gold rod under a little crown with a red stone.
    it = Item(); shaft(it, 1, 9, 'gold')
    it.bar(10, 14, [7, 8, 9], 'gold')
    for x in (10, 12, 14):
        it.put(x, 6, 'Y3'); it.put(x, 5, 'Y2')
    it.put(12, 8, 'R2'); out.append(it)
    return out


def rogue():
    return [
        knife(5, 'pale_wood', 'wood', 2, 'wood'),                        # 0 wooden knife
        knife(8, 'steel', 'wood', 2, 'wood', serrated=True),             # 1 bread knife
        knife(6, 'iron', 'leather', 3, 'iron'),                          # 2 iron knife
        knife(6, 'brass', 'leather', 3, 'brass'),                        # 3 brass knife
        knife(7, 'steel', 'wood', 4, 'iron'),                            # 4 broad knife
        little_club(),                                                   # 5 little club
        knife(8, 'steel', 'leather', 3, 'brass', guard_reach=2),         # 6 dagger
        snake_knife(),                                                   # 7 snake knife
        knife(8, 'crystal', 'silver', 3, 'silver', guard_reach=1),       # 8 crystal knife
        royal_knife(),                                                   # 9 royal knife
    ]


def little_club():
    it = Item(); handle(it, 1, 5, 'leather')
    for x, r in zip(range(6, 14), [1, 1, 1, 2, 2, 2, 2, 1]):
        it.bar(x, x, list(range(8 - r, 8 + r)), 'wood')
    it.put(10, 9, 'W1'); it.put(12, 6, 'W3'); return it


def snake_knife():
    it = Item(); handle(it, 1, 4, 'emerald'); it.bar(5, 5, [6, 7, 8, 9], 'brass')
    # A wavy blade.
    for i, x in enumerate(range(6, 14)):
        y = 7 + (0 if i % 4 in (0, 1) else -1)
        it.put(x, y, 'N5'); it.put(x, y + 1, 'N3')
    it.put(14, 7, 'N4')
    it.put(2, 7, 'E3'); it.put(3, 8, 'E1'); return it


def royal_knife():
    it = knife(8, 'silver', 'sapphire', 3, 'gold', guard_reach=2)
    it.put(5, 7, 'R3'); it.put(5, 8, 'R2'); return it


def fighter():
    return [
        sword(6, 'pale_wood', 3, 'wood', 'wood', 'wood', reach=1),                  # 0 wooden sword
        sword(7, 'steel', 3, 'iron', 'leather', 'iron', reach=1),                   # 1 steel sword
        sword(7, 'iron', 3, 'iron', 'leather', 'iron', reach=2),                    # 2 iron sword
        sword(7, 'brass', 3, 'brass', 'leather', 'brass', reach=2),                 # 3 brass sword
        sword(8, 'steel', 4, 'iron', 'leather', 'iron', reach=2, fuller='N3'),      # 4 broadsword
        florett(),                                                                  # 5 florett
        sword(8, 'emerald', 3, 'gold', 'leather', 'gold', reach=2, edge='E4'),      # 6 emerald blade
        sword(9, 'steel', 3, 'brass', 'leather', 'brass', reach=3, fuller='N4'),   # 7 longsword
        sword(8, 'blood', 3, 'dark', 'dark', 'dark', reach=2, edge='R3'),           # 8 blood sword
        sword(9, 'silver', 4, 'gold', 'white', 'gold', gem=('B3', 'B2'), reach=3),  # 9 sacred sword
    ]


def florett():
    it = Item(); pommel(it, 1, 'silver'); handle(it, 2, 4, 'leather')
    it.bar(5, 5, [5, 6, 7, 8, 9, 10], 'silver'); it.put(4, 5, 'N5'); it.put(4, 10, 'N4')  # the bell guard
    for x in range(6, 15):
        it.put(x, 7, 'N5' if x < 14 else 'N4')
    return it


def acolyte():
    out = []
    # 0 the paddle: a flat wooden blade on a short handle.
    it = Item(); handle(it, 1, 5, 'wood'); it.bar(6, 13, [5, 6, 7, 8, 9, 10], 'pale_wood'); it.put(14, 7, 'W3'); it.put(14, 8, 'W2'); out.append(it)
    # 1 to 3 the clubs: thickening to the end; iron and brass bands on the later ones.
    for band in (None, 'iron', 'brass'):
        it = Item(); handle(it, 1, 4, 'leather')
        for x, r in zip(range(5, 15), [1, 1, 1, 2, 2, 2, 2, 3, 3, 2]):
            it.bar(x, x, list(range(8 - r, 8 + r)), 'wood')
        if band:
            for x in (10, 13):
                it.bar(x, x, list(range(5 if x == 13 else 6, 11 if x == 13 else 10)), band)
            it.put(14, 5 if band == 'iron' else 6, M[band][2])
        out.append(it)
    # 4 the hammer: a block head across the haft.
    for mat in ('iron', 'silver'):
        it = Item(); shaft(it, 1, 10, 'wood')
        it.bar(11, 14, [4, 5, 6, 7, 8, 9, 10, 11], mat)
        out.append(it)
    # 6 the light mace: a flanged head with a pale glow.
    it = Item(); shaft(it, 1, 9, 'white'); it.blob(12.5, 8, 2.6, 'silver')
    it.put(12, 4, 'Y3'); it.put(12, 11, 'Y2'); it.put(14, 5, 'Y3'); it.put(14, 10, 'Y2'); it.put(10, 5, 'Y3'); it.put(10, 10, 'Y2'); out.append(it)
    # 7 the morning star: a spiked iron ball.
    it = Item(); shaft(it, 1, 9, 'wood'); it.blob(12, 8, 2.6, 'iron')
    for x, y in ((12, 4), (12, 11), (9, 5), (9, 10), (14, 5), (14, 10), (14, 8)):
        it.put(x, y, 'N5')
    out.append(it)
    # 8 the blessed mace: white and gold, a gold cross on the head.
    it = Item(); shaft(it, 1, 10, 'white'); it.bar(11, 14, [5, 6, 7, 8, 9, 10], 'silver')
    it.bar(12, 12, [6, 7, 8, 9], 'gold'); it.bar(11, 14, [7], 'gold'); out.append(it)
    # 9 the gold mace: all gold, flanged.
    it = Item(); shaft(it, 1, 10, 'gold'); it.bar(11, 14, [6, 7, 8, 9], 'gold')
    for x in (11, 13):
        it.bar(x, x, [4, 5], 'gold'); it.bar(x, x, [10, 11], 'brass')
    out.append(it)
    return out


def staff(mat, cap=None, bands=None):
    it = Item(); shaft(it, 1, 14, mat)
    if cap:
        it.bar(1, 1, [7, 8], cap); it.bar(14, 14, [7, 8], cap)
    if bands:
        for x in (5, 10):
            it.bar(x, x, [6, 7, 8, 9], bands)
    return it


def trickster():
    out = [
        staff('wood'),                      # 0 wooden staff
        staff('steel', 'iron'),             # 1 steel staff
        staff('wood', 'iron', 'iron'),      # 2 iron staff: shod and banded with iron
        staff('brass', 'gold'),             # 3 brass staff
    ]
    # 4 the long staff: the whole frame and bound with cord.
    it = Item(); shaft(it, 1, 14, 'pale_wood')
    it.bar(14, 14, [6, 7, 8, 9], 'pale_wood')
    for x in (6, 11):
        it.bar(x, x, [7, 8], 'teal')
    out.append(it)
    # 5 the opal staff: a milky stone in a curl of wood.
    it = Item(); shaft(it, 1, 9, 'wood'); it.put(10, 5, 'W2'); it.put(10, 6, 'W2'); it.put(10, 9, 'W1'); it.put(10, 10, 'W1'); it.blob(12.5, 8, 2.3, 'opal')
    it.put(12, 8, 'P3'); out.append(it)
    # 6 the naginata: a curved blade on a pole.
    it = Item(); shaft(it, 1, 8, 'wood'); it.bar(9, 9, [6, 7, 8, 9], 'brass')
    for x, (a, b) in zip(range(10, 15), [(7, 8), (6, 8), (6, 8), (5, 7), (4, 6)]):
        it.bar(x, x, list(range(a, b + 1)), 'steel')
    out.append(it)
    # 7 the demon staff: a horned purple skull with a red eye.
    it = Item(); shaft(it, 1, 9, 'dark'); it.blob(12, 8, 2.6, 'bone')
    it.put(11, 7, 'R2'); it.put(13, 7, 'P1'); it.put(13, 9, 'N3'); it.put(11, 4, 'P2'); it.put(10, 3, 'P2'); it.put(11, 12, 'P1'); it.put(10, 13, 'P1')
    out.append(it)
    # 8 the chaos orb: a swirling orb on a short holder.
    it = Item(); handle(it, 1, 5, 'dark'); it.bar(6, 6, [6, 7, 8, 9], 'gold'); it.blob(10.5, 8, 4.1, 'purple')
    for x, y in ((9, 6), (10, 7), (11, 9), (12, 8)):
        it.put(x, y, 'T3')
    it.put(9, 7, 'T2'); it.put(11, 10, 'T2'); out.append(it)
    # 9 the wing staff: white wings at the head of a gold staff.
    it = Item(); shaft(it, 1, 11, 'gold'); it.blob(13, 8, 1.6, 'sapphire')
    for x, (a, b) in zip(range(8, 13), [(5, 6), (4, 6), (3, 6), (2, 5), (3, 5)]):
        it.bar(x, x, list(range(a, b + 1)), 'white')
        it.bar(x, x, list(range(15 - b, 16 - a)), 'bone')
    out.append(it)
    return out


def legendary():
    """The legendary sword, the same in every line: a bright blue-white blade, a winged gold
    guard and a ruby in the hilt."""
    it = sword(9, 'crystal', 4, 'gold', 'sapphire', 'gold', gem=('R3', 'R2'), reach=3, edge='N6')
    it.put(4, 4, 'Y3'); it.put(4, 11, 'Y1')
    for x in range(7, 14, 3):
        it.put(x, 8, 'N6')
    return it


LINES = [('noble', noble), ('rogue', rogue), ('fighter', fighter), ('acolyte', acolyte), ('trickster', trickster)]


def glint_spot(it):
    """The brightest far point of a weapon: the rightmost light pixel."""
    best = None
    for (x, y), v in it.px.items():
        if v in ('N5', 'N6', 'Y3', 'B4', 'W4', 'E4', 'T3', 'R3', 'P3', 'E3', 'Y2', 'N4', 'W3', 'B3'):
            if best is None or (x, -y) > best:
                best = (x, -y)
    if best is None:
        return None
    x, y = best[0], -best[1]
    return (min(x, F - 2), max(y, 1))


for name, table in LINES:
    items = table() + [legendary()]
    assert len(items) == 11, name
    write('%s/weapon_%s.svg' % (OUT, name), strip([i.canvas() for i in items]),
          'spr_weapon_%s: the %s line\'s weapons as held, one frame per weapon row, grip at (3, 8)' % (name, name))
    write('%s/weapon_%s_caravan.svg' % (OUT, name), strip([i.canvas(glint_spot(i)) for i in items]),
          'spr_weapon_%s_caravan: the %s line\'s weapons polished for sale, grip at (3, 8)' % (name, name))


# ---- the hit pictures --------------------------------------------------------------------------

def pts(c, points, colour):
    for x, y in points:
        c.set(x, y, colour)


def line_pts(x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0))
    return [(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)) for i in range(n + 1)] if n else [(x0, y0)]


def slash_frames():
    frames = []
    # A diagonal cut from top right to bottom left: drawn, flares, breaks and fades.
    spans = [(0.0, 0.35), (0.0, 0.75), (0.0, 1.0), (0.15, 1.0), (0.5, 1.0), (0.8, 1.0)]
    for f, (a, b) in enumerate(spans):
        c = Canvas(F, F)
        path = line_pts(13, 2, 2, 13)
        n = len(path)
        seg = path[int(a * (n - 1)):int(b * (n - 1)) + 1]
        for i, (x, y) in enumerate(seg):
            core = 'N6' if f < 4 else 'N5'
            c.set(x, y, core)
            if f in (1, 2, 3):
                c.set(x + 1, y + 1, 'B3')
                c.set(x - 1, y, 'B4')
        if f in (2, 3, 4):
            for x, y in [(12, 6), (9, 11), (5, 7), (3, 4)][:f]:
                c.set(x, y, 'N6' if f == 2 else 'B4')
        frames.append(c)
    return frames


def burst_frames(core, ring, spark, radii=(2, 3, 5, 6, 7, 7)):
    frames = []
    for f, r in enumerate(radii):
        c = Canvas(F, F)
        if f < 3:
            # The star: a bright core, its arms growing.
            for i in range(r + 1):
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c.set(8 + dx * i - (1 if dx < 0 else 0) * 0, 8 + dy * i, core if i < r else ring)
            for i in range(max(0, r - 2)):
                for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                    c.set(8 + dx * (i + 1), 8 + dy * (i + 1), ring)
            c.rect(7, 7, 2, 2, core)
        else:
            # The ring of the blow spreading and breaking into sparks.
            step = 1 if f == 3 else 2 if f == 4 else 3
            for k in range(0, 360, 15 * step):
                a = math.radians(k)
                x, y = 8 + r * math.cos(a), 8 + r * math.sin(a)
                c.set(int(math.floor(x)), int(math.floor(y)), ring if f == 3 else spark)
            if f == 3:
                c.rect(7, 7, 2, 2, spark)
        frames.append(c)
    return frames


def claw_frames():
    frames = []
    rakes = [((11, 1), (3, 10)), ((13, 3), (5, 12)), ((14, 6), (7, 14))]
    for f in range(6):
        c = Canvas(F, F)
        for k, (p0, p1) in enumerate(rakes):
            start = k  # each rake follows the one before by a frame
            if f < start:
                continue
            age = f - start
            path = line_pts(p0[0], p0[1], p1[0], p1[1])
            n = len(path)
            shown = path[:max(2, int(n * min(1.0, (age + 1) / 2)))]
            if age >= 3:
                shown = shown[int(n * (age - 2) / 3):]
            for x, y in shown:
                c.set(x, y, 'N6' if age < 2 else 'R3')
                if age < 3:
                    c.set(x + 1, y, 'R2')
        frames.append(c)
    return frames


def bite_frames():
    frames = []
    # Two rows of teeth close on the middle, clamp, flash red and open away.
    gaps = [5, 3, 1, 0, 1, 4]
    for f, g in enumerate(gaps):
        c = Canvas(F, F)
        top = 5 - g      # the upper teeth's roots; their tips two rows lower
        bot = 7 + g      # one row above the lower teeth's tips
        for x0 in range(2, 14, 3):
            # an upper tooth pointing down, a lower tooth pointing up
            tooth_up = [(x0, top), (x0 + 1, top), (x0 + 2, top), (x0 + 1, top + 1), (x0 + 1, top + 2)]
            tooth_dn = [(x0 + 1, bot + 1), (x0 + 1, bot + 2), (x0, bot + 3), (x0 + 1, bot + 3), (x0 + 2, bot + 3)]
            colour = 'N6' if f < 4 else 'N5'
            pts(c, tooth_up, colour)
            pts(c, tooth_dn, colour)
            c.set(x0 + 2, top + 1, 'N4'); c.set(x0, bot + 2, 'N4')
        if f in (3, 4):
            for x in range(3, 14, 2):
                c.set(x, 12 if f == 3 else 13, 'R2')
            if f == 3:
                c.set(8, 14, 'R3')
        frames.append(c)
    return frames


def orb_frames():
    frames = []
    for f in range(6):
        c = Canvas(F, F)
        r = [1.5, 3, 4.5, 6, 7, 7.5][f]
        for k in range(0, 360, 20):
            a = math.radians(k + f * 40)
            rr = r * (0.6 + 0.4 * ((k // 20) % 2))
            x, y = 8 + rr * math.cos(a), 8 + rr * math.sin(a)
            c.set(int(math.floor(x)), int(math.floor(y)), 'P3' if (k // 20) % 2 else 'T3')
        if f < 4:
            c.rect(7, 7, 2, 2, 'N6' if f < 2 else 'P3')
            if f < 3:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    c.set(7 + (dx > 0) + dx, 7 + (dy > 0) + dy, 'P2')
        frames.append(c)
    return frames


def legendary_hit_frames():
    frames = []
    for f in range(6):
        c = Canvas(F, F)
        arm = [3, 6, 7, 7, 5, 3][f]
        diag = [1, 3, 4, 3, 2, 0][f]
        core = 'N6' if f < 4 else 'Y3'
        for i in range(1, arm + 1):
            colour = 'N6' if i <= arm // 2 and f < 3 else ('Y3' if i < arm else 'Y2')
            pts(c, [(8 + i - 1 + 0, 8), (7 - i + 1 - 1, 8), (8, 8 + i - 1 + 0), (8, 7 - i)], colour)
            pts(c, [(8 + i - 1, 7), (7 - i, 7), (7, 8 + i - 1), (7, 7 - i)], colour)
        for i in range(1, diag + 1):
            pts(c, [(8 + i, 8 + i), (7 - i, 7 - i), (8 + i, 7 - i), (7 - i, 8 + i)], 'Y2' if i == diag else 'Y3')
        c.rect(7, 7, 2, 2, core)
        if f >= 3:
            for k, (x, y) in enumerate([(2, 3), (13, 2), (14, 12), (3, 13), (11, 5), (5, 10)]):
                if k < f:
                    c.set(x, y, 'Y3' if f < 5 else 'Y2')
        frames.append(c)
    return frames


write(OUT + '/hit_blade.svg', strip(slash_frames()), 'spr_hit_blade: the slash of a blade, 6 frames')
write(OUT + '/hit_blunt.svg', strip(burst_frames('N6', 'Y3', 'Y2')), 'spr_hit_blunt: the burst of a blunt blow, 6 frames')
write(OUT + '/hit_claw.svg', strip(claw_frames()), 'spr_hit_claw: three rakes of a claw, 6 frames')
write(OUT + '/hit_bite.svg', strip(bite_frames()), 'spr_hit_bite: jaws snapping shut, 6 frames')
write(OUT + '/hit_orb.svg', strip(orb_frames()), 'spr_hit_orb: a burst of chaos, 6 frames')
write(OUT + '/hit_legendary.svg', strip(legendary_hit_frames()), 'spr_hit_legendary: the golden star of the legendary sword, 6 frames')


# ---- the level-up ------------------------------------------------------------------------------

LW, LH, LOX, LOY = 24, 24, 12, 20   # the burst; its origin at the hero's feet


def level_burst():
    frames = []
    rays = [(3, 0.0), (6, 0.3), (9, 0.6), (12, 0.2), (15, 0.8), (18, 0.5), (21, 0.1)]
    for f in range(8):
        c = Canvas(LW, LH)
        # The ring at his feet: it widens and thins.
        rx = [3, 6, 8, 10, 11, 11, 10, 9][f]
        ry = max(1, rx // 3)
        ring_col = 'Y3' if f < 3 else ('Y2' if f < 6 else 'Y1')
        for k in range(0, 360, 8):
            a = math.radians(k)
            x, y = LOX + rx * math.cos(a), LOY + ry * math.sin(a)
            if f < 7 or k % 32 == 0:
                c.set(int(math.floor(x)), int(math.floor(y)), ring_col, 0.85)
        # Rays of light rising round him, soft at their heads.
        for i, (x, phase) in enumerate(rays):
            if abs(x - LOX) < 3:
                continue  # leave his middle clear
            h = int(max(0, min(20, (f + 1 - phase * 3) * 4)))
            if f >= 6:
                h = max(0, h - (f - 5) * 8)
            lift = max(0, (f - 3) * 3)
            for y in range(LOY - lift, LOY - lift - h, -1):
                if y < 0:
                    break
                head = (LOY - lift - y) > h - 3
                c.set(x, y, 'N6' if not head else 'Y3', 0.75 if not head else 0.55)
        # Sparkles drifting up.
        for k, (sx, sy) in enumerate([(4, 14), (19, 11), (7, 6), (17, 4), (2, 8), (21, 17)]):
            y = sy - f
            if 0 <= y and (k + f) % 3 != 0:
                c.set(sx, y, 'N6' if f % 2 else 'Y3')
                if f in (2, 3, 4):
                    c.set(sx - 1, y, 'Y2', 0.6); c.set(sx + 1, y, 'Y2', 0.6)
        frames.append(c)
    return frames


write(OUT + '/level_up_effect.svg', strip(level_burst()), 'spr_level_up_effect: the burst of light round the hero at a level-up, 8 frames')

CW, CH, COX, COY = 48, 16, 24, 26


def caption(text, rise, reveal, sweep, flash):
    """The caption lifted by rise pixels (0 at rest), reveal letters shown, a gleam at column sweep."""
    c = Canvas(CW, CH)
    widths = [len(LETTERS[ch][0]) for ch in text]
    total = sum(widths) + len(text) - 1
    x = (CW - total) // 2
    top = 4 + rise
    cells = {}
    for i, ch in enumerate(text):
        if i < reveal:
            for j, row in enumerate(LETTERS[ch]):
                for k, v in enumerate(row):
                    if v == '#':
                        cells[(x + k, top + j)] = j
        x += widths[i] + 1
    # the drop shadow, the outline, then the gold letters lit from above
    for (px, py) in cells:
        c.set(px + 1, py + 1, SHADOW)
    for (px, py) in cells:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (px + dx, py + dy) not in cells:
                    c.set(px + dx, py + dy, 'Y0')
    for (px, py), j in cells.items():
        colour = 'Y3' if j < 2 else ('Y2' if j < 5 else 'Y1')
        if flash:
            colour = 'N6' if j < 4 else 'Y3'
        elif sweep is not None and abs((px - sweep) + (py - top) // 2) <= 1:
            colour = 'N6'
        c.set(px, py, colour)
    return c


text = 'LEVEL UP'
cap = [caption(text, 2, 3, None, False), caption(text, 1, 6, None, False), caption(text, 0, 8, None, True),
       caption(text, 0, 8, 10, False), caption(text, 0, 8, 30, False), caption(text, 0, 8, None, False)]
write(OUT + '/level_up_text.svg', strip(cap), 'spr_level_up_text: the caption "LEVEL UP" rising in and gleaming, 6 frames; the last one stays')


# ---- the manifest ------------------------------------------------------------------------------

group.note("A weapon set is one frame per row of its class line's weapon table (the frame is the",
           'weapon number; 10 is the legendary sword, the same in every line). The weapon points',
           'right with its grip on the origin, so the swing turns it about the hand. The caravan',
           'sets are the same weapons polished for sale, about the same grip.')
for name, _ in LINES:
    group.entry('spr_weapon_' + name, (16, 16), 11, (GX, GY), 'svg', ['weapon_%s.svg' % name])
for name, _ in LINES:
    group.entry('spr_weapon_%s_caravan' % name, (16, 16), 11, (GX, GY), 'svg', ['weapon_%s_caravan.svg' % name])
group.note('The hit pictures, by number: 528 blade, 529 blunt, 530 claw, 531 bite, 532 orb, 534',
           'legendary. Each plays six frames about its centre.')
for name in ('blade', 'blunt', 'claw', 'bite', 'orb', 'legendary'):
    group.entry('spr_hit_' + name, (16, 16), 6, (8, 8), 'svg', ['hit_%s.svg' % name])
group.entry('spr_level_up_effect', (LW, LH), 8, (LOX, LOY), 'svg', ['level_up_effect.svg'], glow=True,
            comment='the level-up burst rises round the hero from his feet (its origin)')
group.entry('spr_level_up_text', (CW, CH), 6, (COX, COY), 'svg', ['level_up_text.svg'],
            comment='the caption is drawn 48 view pixels (12 art pixels) above his feet; its origin lies '
            'below the frame so that the letters stand clear above his head. The last frame stays')
group.write()
