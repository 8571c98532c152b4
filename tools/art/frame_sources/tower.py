"""The tower's floors: the stairs down into the floor below and the stairs up to the next, both
cut into the dark slabs of the tower's stone beside a stub of the grey way, the iron cage that
shuts an exit until the floor's mission is met, the floor number's digits, and the floor
select's markers and their bar.

Also writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, "The tower's floors: the two stairs, the exit's cage, the floor digits and the floor select.")

STONE = ('N0', 'N1', 'N2', 'N3')   # outline, shadow, base, light
WAY_EDGE, WAY = 'B0', 'N4'


def way_stub(c, x0, x1):
    """The grey way of the tiles from x0 to x1 (exclusive), with its blue rim, at the cell's middle."""
    c.rect(x0, 10, x1 - x0, 12, WAY)
    c.rect(x0, 9, x1 - x0, 1, WAY_EDGE)
    c.rect(x0, 22, x1 - x0, 1, WAY_EDGE)


def frame_well(c):
    """The stone rim round a stair well that opens to the right."""
    o, d, b, l = STONE
    c.rect(3, 5, 24, 22, o)
    c.rect(3, 5, 24, 2, l)
    c.rect(3, 25, 24, 2, d)
    c.rect(3, 5, 2, 22, b)


def stairs_down():
    """Steps going down to the left into the dark, the top step at the way."""
    c = Canvas(32, 32)
    frame_well(c)
    shades = ['N4', 'N3', 'N2', 'N1', 'B0', 'N0']
    for k, s in enumerate(shades):
        x = 22 - 3 * k
        c.rect(x, 7, 4 if k == 0 else 3, 18, s)
        c.rect(x, 7, 1, 18, 'N5' if k < 2 else 'N2')   # each step's lit nose
    way_stub(c, 26, 32)
    return c


def stairs_up():
    """Steps rising to the left toward a pale landing, lit from the sky above."""
    c = Canvas(32, 32)
    frame_well(c)
    shades = ['N3', 'N4', 'N4', 'N5', 'B4', 'N6']
    for k, s in enumerate(shades):
        x = 22 - 3 * k
        c.rect(x, 7, 4 if k == 0 else 3, 18, s)
        c.rect(x + (3 if k else 3), 7, 1, 18, 'N2')   # the shadow under the next step up
    c.rect(5, 7, 2, 18, 'B3')
    way_stub(c, 26, 32)
    return c


# Frame f of the stairs down opens left, down, right, up; of the stairs up right, up, left, down.
down = stairs_down()
up = stairs_up()
group.add('spr_tower_stairs_down', [turned(down, d) for d in (180, 270, 0, 90)], (16, 16),
          'the stairs down, where the hero arrives: frames 0 to 3 open left, down, right and up')
group.add('spr_tower_stairs_up', [turned(up, d) for d in (0, 90, 180, 270)], (16, 16),
          'the exit stairs: frames 0 to 3 open right, up, left and down')

IRON = ('N0', 'N2', 'N3', 'N5')


def cage_back():
    c = Canvas(32, 32)
    o, d, b, l = IRON
    c.rect(4, 0, 24, 2, d)
    for x in range(6, 27, 4):
        c.rect(x, 2, 1, 14, d)
    c.rect(4, 15, 24, 1, o)
    return c


def cage_bars():
    c = Canvas(32, 32)
    o, d, b, l = IRON
    for x in (3, 27):
        c.rect(x - 1, 0, 3, 30, o)
        c.rect(x, 0, 1, 30, l)
    return c


def cage_front():
    c = Canvas(32, 32)
    o, d, b, l = IRON
    c.rect(2, 4, 28, 3, o)
    c.rect(3, 5, 26, 1, b)
    c.rect(2, 27, 28, 3, o)
    c.rect(3, 28, 26, 1, b)
    for x in range(6, 27, 4):
        c.rect(x - 1, 7, 3, 20, o)
        c.rect(x, 7, 1, 20, l)
        c.set(x, 5, 'Y2')
        c.set(x, 28, 'Y2')
    return c


group.note('The cage over a shut exit, in three layers so that the stairs show between them;',
           'each sinks into the floor as the cage opens.')
group.add('spr_tower_cage_back', [cage_back()], (16, 16), "the cage's back bars, behind the stairs")
group.add('spr_tower_cage_bars', [cage_bars()], (16, 16), "the cage's two side posts")
group.add('spr_tower_cage_front', [cage_front()], (16, 16), "the cage's front bars and rails, over the stairs")

DIGITS = {
    '0': ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['####.', '....#', '....#', '.###.', '....#', '....#', '####.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '5': ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    '6': ['.###.', '#....', '#....', '####.', '#...#', '#...#', '.###.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    '8': ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    '9': ['.###.', '#...#', '#...#', '.####', '....#', '....#', '.###.'],
}


def digit(d):
    c = Canvas(6, 9)
    c.ascii(DIGITS[d], {'#': 'N6'}, 0, 1)
    return c


group.add('spr_tower_digits', [digit(str(d)) for d in range(10)], (3, 4),
          "the floor number's digits 0 to 9, white")


def marker(lit):
    """A small arched door of the tower's stone; gold when highlighted."""
    c = Canvas(16, 16)
    o, d, b, l = STONE
    rim = ('Y0', 'Y1', 'Y2', 'Y3') if lit else ('N1', 'N2', 'N3', 'N4')
    c.ascii(['..####..', '.#....#.', '#......#', '#......#', '#......#', '#......#', '#......#', '########'],
            {'#': rim[2]}, 4, 4)
    c.rect(5, 6, 6, 9, 'B0')
    c.rect(6, 5, 4, 1, 'B0')
    c.rect(6, 11, 4, 4, 'B3' if lit else 'B1')
    c.outline(o)
    return c


def bar(piece):
    """The bar under a marker's label: three middle pieces and an end."""
    c = Canvas(24, 16)
    o, d, b, l = STONE
    end = piece == 3
    w = 20 if end else 24
    c.rect(0, 2, w, 12, b)
    c.rect(0, 2, w, 1, l)
    c.rect(0, 13, w, 1, d)
    c.rect(0, 1, w, 1, o)
    c.rect(0, 14, w, 1, o)
    if end:
        c.rect(w, 2, 1, 12, o)
        c.rect(w - 1, 3, 1, 10, d)
    for x in range(3 + piece * 2, w - 2, 8):
        c.set(x, 7, d)   # the slabs' seams
        c.set(x, 8, d)
    return c


group.note('The floor select.')
group.add('spr_tower_level_marker', [marker(True), marker(False)], (0, 8),
          "a floor's entry: frame 0 highlighted, 1 not", box=(0, 0, 16, 16))
group.add('spr_tower_level_bar', [bar(k) for k in range(4)], (0, 8), "the bar under a floor's label: three middle pieces and the end")


# ---- the tower's closing scene ---------------------------------------------------------------

def stair():
    """One step of the rising flight: its top face and a tall front face that shows as it rises."""
    c = Canvas(24, 44)
    o, d, b, l = STONE
    c.rect(0, 0, 24, 12, 'N3')
    c.rect(0, 0, 24, 1, 'N4')
    c.rect(0, 11, 24, 1, 'N2')
    for x in (7, 16):
        c.rect(x, 1, 1, 10, 'N2')
    c.rect(0, 12, 24, 32, d)
    c.rect(0, 12, 24, 1, 'N0')
    for y in range(20, 44, 8):
        c.rect(0, y, 24, 1, 'N0')
    c.rect(0, 12, 1, 32, o)
    c.rect(23, 12, 1, 32, o)
    return c


def sword():
    """The sword of the tower: a long steel blade, a gold guard and grip, a blue stone."""
    c = Canvas(12, 40)
    c.rect(5, 12, 2, 26, 'N5')      # the blade
    c.rect(4, 12, 1, 25, 'N4')
    c.rect(7, 12, 1, 25, 'N3')
    c.set(5, 38, 'N4')
    c.set(6, 38, 'N3')
    c.rect(5, 13, 1, 20, 'N6')      # its edge catching the light
    c.rect(1, 9, 10, 2, 'Y2')       # the guard
    c.rect(1, 10, 10, 1, 'Y1')
    c.rect(5, 3, 2, 6, 'W2')        # the grip
    c.rect(5, 4, 2, 1, 'Y1')
    c.rect(5, 6, 2, 1, 'Y1')
    c.rect(4, 0, 4, 3, 'Y2')        # the pommel with its stone
    c.set(5, 1, 'B3')
    c.set(6, 1, 'B2')
    c.outline('N0', diagonal=False)
    return c


def shine():
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            r = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if 5.5 <= r < 7.5:
                c.set(x, y, 'Y3', 0.8)
            elif 3.5 <= r < 5.5 and (x + y) % 2 == 0:
                c.set(x, y, 'N6', 0.6)
    c.rect(7, 0, 2, 16, 'N6')
    return c


def sparks(f):
    c = Canvas(8, 8)
    pts = [[(1, 2), (4, 0), (6, 3), (3, 5)], [(0, 4), (3, 1), (7, 2), (5, 6)], [(2, 1), (6, 1), (1, 6), (4, 4)]][f]
    for k, (x, y) in enumerate(pts):
        c.set(x, y, 'Y3' if k % 2 else 'N6')
    return c


def crack(mask):
    """A crack through a floor cell: a broken star in the middle, running to each side in the mask
    (1 right, 2 up, 4 left, 8 down), glowing dark purple in its depths."""
    c = Canvas(32, 32)
    runs = {1: [(16, 16), (20, 14), (25, 17), (31, 15)], 2: [(16, 16), (14, 11), (17, 6), (15, 0)],
            4: [(16, 16), (11, 18), (6, 15), (0, 17)], 8: [(16, 16), (18, 21), (15, 26), (17, 31)]}
    def seg(a, b):
        n = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
        for i in range(n + 1):
            x = round(a[0] + (b[0] - a[0]) * i / n)
            y = round(a[1] + (b[1] - a[1]) * i / n)
            c.set(x, y, 'N0')
            c.set(x + 1, y, 'P1')
    for bit, pts in runs.items():
        if mask & bit:
            for a, b in zip(pts, pts[1:]):
                seg(a, b)
    for a, b in [((16, 16), (13, 14)), ((16, 16), (19, 19)), ((16, 16), (18, 13)), ((16, 16), (13, 19))]:
        seg(a, b)
    return c


def hand(closed):
    """A giant hand of the Horde, dark with a purple sheen: open with its claws spread, or a fist."""
    c = Canvas(40, 40)
    body = ('P0', 'P1', 'P2', 'P3')
    if closed:
        for y in range(8, 34):
            for x in range(6, 34):
                dx, dy = (x - 20) / 14, (y - 21) / 13
                if dx * dx + dy * dy <= 1:
                    c.set(x, y, body[1] if dx + dy > 0.3 else body[2])
        for k in range(4):   # the knuckles
            c.rect(9 + 6 * k, 10, 5, 4, body[3])
            c.rect(9 + 6 * k, 14, 5, 1, body[0])
        c.rect(22, 26, 10, 3, body[0])   # the thumb's fold
    else:
        for y in range(14, 32):
            for x in range(8, 30):
                dx, dy = (x - 19) / 11, (y - 23) / 9
                if dx * dx + dy * dy <= 1:
                    c.set(x, y, body[1] if dx + dy > 0.3 else body[2])
        for k, (x0, y0, x1, y1) in enumerate([(10, 16, 4, 4), (15, 14, 13, 1), (21, 14, 24, 1), (26, 17, 35, 6)]):
            n = max(abs(x1 - x0), abs(y1 - y0))
            for i in range(n + 1):
                x = round(x0 + (x1 - x0) * i / n)
                y = round(y0 + (y1 - y0) * i / n)
                c.rect(x - 1, y - 1, 3, 3, body[2])
            c.set(x1, y1, 'R3')   # a red claw
        c.rect(26, 28, 10, 3, body[1])   # the thumb
        c.set(36, 29, 'R3')
    c.outline('N0')
    return c


def cloud():
    c = Canvas(24, 24)
    for cx, cy, r in [(12, 12, 8), (7, 14, 5), (17, 10, 5), (13, 17, 5)]:
        for y in range(24):
            for x in range(24):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    c.set(x, y, 'P1' if (x + y) % 3 else 'P0')
    c.outline('N0')
    return c


def mask():
    """The Horde's mask: a pale horned face of bone with burning eyes."""
    c = Canvas(40, 28)
    for y in range(4, 27):
        for x in range(6, 34):
            dx, dy = (x - 20) / 14, (y - 14) / 12
            if dx * dx + dy * dy <= 1:
                c.set(x, y, 'N5' if dx < 0.2 else 'N4')
    c.ascii(['##......................##', '.##....................##.', '..##..................##..'], {'#': 'N4'}, 7, 0)
    c.rect(12, 11, 6, 3, 'N0')
    c.rect(22, 11, 6, 3, 'N0')
    c.rect(14, 12, 2, 1, 'R2')
    c.rect(24, 12, 2, 1, 'R2')
    c.rect(16, 20, 8, 2, 'N1')
    for x in range(17, 24, 2):
        c.set(x, 20, 'N5')
    c.outline('N0')
    return c


group.note("The tower's closing scene.")
group.add('spr_tower_stair', [stair()], (12, 6), 'a step of the flight that rises out of the floor')
group.add('spr_tower_sword', [sword()], (6, 20), 'the sword stuck at the top of the stairs')
group.add('spr_tower_sword_shine', [shine()], (8, 8), 'a ring of light off the hovering sword', glow=True)
group.add('spr_tower_sword_sparks', [sparks(f) for f in range(3)], (4, 4), 'sparks where the blade leaves the floor')
group.add('spr_tower_end_crack', [crack(m) for m in range(16)], (16, 16),
          'a crack in a floor cell, joined to its shown neighbours: right 1, up 2, left 4, down 8')
group.add('spr_tower_horde_hand', [hand(False)], (20, 20), "the Horde's giant hand reaching in")
group.add('spr_tower_horde_fist', [hand(True)], (20, 20), "the Horde's giant hand closed into a fist")
group.add('spr_tower_horde_cloud', [cloud()], (12, 12), 'a puff of the dark cloud the hands trail')
group.add('spr_tower_last_boss_mask', [mask()], (20, 14), "the Horde's mask over the tower")
group.write()
