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
group.write()
