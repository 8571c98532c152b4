"""The endless set-up menu's pictures: the row panels, the frame around the start biome's
name, the five difficulty buttons (green, teal, blue, red and purple from easy to hardest),
the two mode buttons and the help button. Interface pieces are dark wood with a gold trim,
as on the other menus. Also writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The endless set-up menu: row panels, the biome frame, difficulty, mode and help buttons.')


def rounded(c):
    for (x, y) in [(0, 0), (c.w - 1, 0), (0, c.h - 1), (c.w - 1, c.h - 1)]:
        c.set(x, y, None)
    return c


def row_panel(w, h):
    """A long wooden board under one row of choices, a darker band where its heading sits."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'N0')
    c.rect(1, 1, w - 2, h - 2, 'Y1')
    c.rect(1, 1, w - 2, 1, 'Y2')
    c.rect(1, 1, 1, h - 2, 'Y2')
    c.rect(1, h - 2, w - 2, 1, 'Y0')
    c.rect(w - 2, 1, 1, h - 2, 'Y0')
    c.rect(2, 2, w - 4, h - 4, 'W1')
    # the planks, their seams and grain
    for y in range(2, h - 2):
        if (y - 2) % 9 == 8:
            c.rect(2, y, w - 4, 1, 'W0')
        elif (y - 2) % 9 == 0:
            c.rect(2, y, w - 4, 1, 'W2')
    r = Rand(7)
    for _ in range(w // 3):
        x = r.int(4, w - 10)
        y = r.int(4, h - 5)
        if c.get(x, y) == col('W1'):
            c.rect(x, y, r.int(2, 6), 1, 'W0')
    # the heading band
    c.rect(2, 3, w - 4, 11, 'W0')
    c.rect(2, 14, w - 4, 1, 'Y0')
    # nails in the corners
    for (x, y) in [(4, 17), (w - 5, 17), (4, h - 5), (w - 5, h - 5)]:
        c.set(x, y, 'N4')
        c.set(x + 1, y + 1, 'N1')
    return rounded(c)


group.add('spr_arcade_menu_bg', [row_panel(176, 48)], (88, 0),
          'the board under one row of the set-up: its heading band at the top')


def name_frame(w, h):
    """A recessed dark window with a gold rim, where the start biome's name shows."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'N0')
    c.rect(1, 1, w - 2, h - 2, 'Y2')
    c.rect(1, h - 2, w - 2, 1, 'Y0')
    c.rect(w - 2, 1, 1, h - 2, 'Y0')
    c.rect(1, 1, w - 2, 1, 'Y3')
    c.rect(2, 2, w - 4, h - 4, 'N0')
    c.rect(3, 3, w - 6, h - 6, 'B0')
    c.rect(3, 3, w - 6, 1, 'N1')
    for x in (6, w - 7):
        c.set(x, h // 2, 'Y2')
    return rounded(c)


group.add('spr_arcade_menu_level_select', [name_frame(112, 22)], (56, 11),
          'the window that frames the start biome\'s name')

LEVELS = [('E2', 'E3', 'E1'), ('T2', 'T3', 'T1'), ('B2', 'B3', 'B1'), ('R2', 'R3', 'R1'), ('P2', 'P3', 'P1')]


def badge(w, h, colours, chosen):
    """A rounded button in a difficulty's colour; chosen, its rim turns gold and it sinks a pixel."""
    fill, light, dark = colours
    c = Canvas(w, h)
    sink = 1 if chosen else 0
    c.rect(1, 0, w - 2, h, 'N0')
    c.rect(0, 1, w, h - 2, 'N0')
    rim = 'Y2' if chosen else 'W2'
    c.rect(1, 1, w - 2, h - 2, rim)
    if chosen:
        c.rect(1, 1, w - 2, 1, 'Y3')
    c.rect(2, 2, w - 4, h - 4, dark)
    c.rect(3, 3 + sink, w - 6, h - 7, fill)
    c.rect(3, 3 + sink, w - 6, 1, light)
    if not chosen:
        c.rect(2, h - 3, w - 4, 1, 'N1')
    return c


for i, colours in enumerate(LEVELS):
    group.add('spr_arcade_menu_difficulty%02d' % (i + 1),
              [badge(24, 20, colours, False), badge(24, 20, colours, True)], (12, 10),
              'the button of endless difficulty %d: 0 not chosen, 1 chosen' % (i + 1))

group.add('spr_arcade_menu_mode', [badge(64, 20, ('W2', 'W3', 'W1'), False), badge(64, 20, ('Y1', 'Y2', 'Y0'), True)],
          (32, 10), 'a game mode button: 0 not chosen, 1 chosen')


def help_button(open_):
    """A round gold-rimmed button with a question mark; open, it is pressed in."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if d < 7.6 ** 2:
                c.set(x, y, 'N0')
            if d < 6.6 ** 2:
                c.set(x, y, 'Y1' if (x + y) > 15 else 'Y2')
            if d < 5.4 ** 2:
                c.set(x, y, 'B1' if open_ else 'B2')
    mark = ['.###.', '#...#', '....#', '...#.', '..#..', '.....', '..#..']
    for gy, row in enumerate(mark):
        for gx, v in enumerate(row):
            if v == '#':
                c.set(5 + gx + (1 if open_ else 0), 4 + gy + (1 if open_ else 0), 'N6')
    return c


group.add('spr_arcade_menu_help', [help_button(False), help_button(True)], (8, 8),
          'the help button: 0 closed, 1 while its pages are open')

group.write()
