"""The level flow's pictures: the letters of QUESTS and of CONGRATULATIONS, the quest frame
with its inlay and the quest bar, the level end's panel, the black veil, the goal line and
its flag, the status band's small hearts, armor icons and progress marker with its bar and
goal, the endless result card's status window, digits, heart and icons, and the banners of
a quest solved or failed.

The big letters are a 5 x 7 pixel face doubled, outlined in the darkest shade of their ramp
and lit from the top: QUESTS in blue and white, CONGRATULATIONS in gold. The quest frame is
dark wood with a gold trim; its inlay is a grey panel that the game tints white, green or
red, so the tinted panel stays dark enough for white text. Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from glyphs import LETTERS, SMALL, ink

OUT = sys.argv[1]
group = Group(OUT, 'The level flow: the level start and end screens, the goal line and the status display.')
os.makedirs(OUT, exist_ok=True)


def letter(ch, ramp):
    """A big letter: the glyph doubled, shaded light at the top to dark at the bottom."""
    outline, dark, base, light = ramp
    c = Canvas(12, 16)
    for gy, row in enumerate(LETTERS[ch]):
        for gx, v in enumerate(row):
            if v != '#':
                continue
            shade = light if gy < 2 else base if gy < 5 else dark
            c.rect(1 + 2 * gx, 1 + 2 * gy, 2, 2, shade)
    c.outline(outline)
    return c


BLUE = ('B0', 'B2', 'B3', 'B4')
GOLD = ('Y0', 'Y1', 'Y2', 'Y3')
group.add('spr_quest_letters', [letter(ch, BLUE) for ch in 'QUEST'], (6, 8),
    'the letters of QUESTS: Q, U, E, S, T')
group.add('spr_congrats_letters', [letter(ch, GOLD) for ch in 'CONGRATULIS'], (6, 8),
    'the letters of CONGRATULATIONS: C, O, N, G, R, A, T, U, L, I, S')

# The banners of a decided quest, shown over the hero: a small QUEST over a big COMPLETE in
# gold or FAILED in red, in the face of the level-up caption. The letters come in from the
# left (frames 0 to 2), flash (3), then a gleam runs over the gold or the red word shakes
# (4 to 6); the game holds the last frame, the word at rest. The game draws the banner 96 view
# pixels (24 art pixels) above the hero's feet: its origin is its bottom edge, so the words
# stand clear above his head.
QCW, QCH = 64, 16
QUEST_INK = ('B0', 'B4', 'B3', 'B3')


def banner_line(cells, top, reveal, ramp, flash, sweep, c):
    """Draws one line of inked cells ({(x, y): row}) at top, its first `reveal` columns shown."""
    outline, light, base, dark = ramp
    shown = {(x, y + top): j for (x, y), j in cells.items() if x < reveal}
    for (px, py) in shown:
        c.set(px + 1, py + 1, SHADOW)
    for (px, py) in shown:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (px + dx, py + dy) not in shown:
                    c.set(px + dx, py + dy, outline)
    rows = 1 + max(j for j in cells.values())
    for (px, py), j in shown.items():
        colour = light if j < rows * 2 // 7 + 1 else base if j < rows * 5 // 7 else dark
        if flash:
            colour = 'N6' if j < rows // 2 + 1 else light
        elif sweep is not None and abs((px - sweep) + (py - top) // 2) <= 1:
            colour = 'N6'
        c.set(px, py, colour)


def quest_banner(word, ramp, gleam):
    small, small_w = ink(SMALL, 'QUEST')
    big, big_w = ink(LETTERS, word)
    frames = []
    for f in range(8):
        c = Canvas(QCW, QCH)
        shift = (0, 0, 0, 0, -1, 1, -1, 0)[f] if not gleam else 0
        sweep = {4: 8, 5: 24, 6: 40}.get(f) if gleam else None
        share = min(1.0, (f + 1) / 3)  # whole letters only: the word is spelt out
        shown = lambda text, step: step * math.ceil(len(text) * share) - 1
        bx = (QCW - big_w) // 2 + shift
        sx = (QCW - small_w) // 2 + shift
        banner_line({(x + sx, y): j for (x, y), j in small.items()}, 1, sx + shown('QUEST', 4), QUEST_INK, f == 3,
                    None, c)
        banner_line({(x + bx, y): j for (x, y), j in big.items()}, 7, bx + shown(word, 6), ramp, f == 3,
                    None if sweep is None else bx + sweep, c)
        frames.append(c)
    return frames


group.add('spr_quest_complete_text', quest_banner('COMPLETE', ('Y0', 'Y3', 'Y2', 'Y1'), True), (QCW // 2, QCH),
          'the banner of a quest solved: QUEST over COMPLETE in gold, lettered in from the left, a flash and '
          'a gleam; the last frame stays')
group.add('spr_quest_failed_text', quest_banner('FAILED', ('R0', 'R3', 'R2', 'R1'), False), (QCW // 2, QCH),
          'the banner of a quest failed: QUEST over FAILED in red, lettered in from the left, a flash and '
          'a shake; the last frame stays')

# The small heart of the status band: 0 whole, 1 the left half.
HEART = ['.oo..oo.',
         'orlooblo',
         'orbbbbbo',
         'obbbbbdo',
         '.obbbdo.',
         '..obdo..',
         '...oo...',
         '........']


def heart(half, ramp=('R0', 'R1', 'R2', 'R3')):
    o, d, b, l = ramp
    c = Canvas(8, 8)
    c.ascii(HEART, {'o': o, 'r': l, 'l': l, 'b': b, 'd': d})
    if half:
        for y in range(8):
            for x in range(4, 8):
                if c.get(x, y) is not None:
                    c.set(x, y, 'N1' if c.get(x, y)[0] != PAL[o] else o)
    return c


group.add('spr_small_heart', [heart(False), heart(True)], (4, 4), 'a heart of the status band: 0 whole, 1 half')
group.add('spr_save_heart', [heart(False), heart(True)], (4, 4), 'a heart of the result card: 0 whole, 1 half')

# The armor icons, one a row of the armor table: a breastplate whose metal climbs from
# cloth and leather through iron and steel to gold, sky steel and the purple of the last rows.
ARMOR = ['.oo..oo.',
         'olbooblo',
         'olbbbbdo',
         'olbwbbdo',
         '.obbbdo.',
         '.olbbdo.',
         '.oobddo.',
         '..oooo..']
ARMOR_RAMPS = ([('W0', 'W1', 'W2', 'W3', 'W4')] * 3 + [('W0', 'W2', 'W3', 'W4', 'N6')] * 2 +
               [('N0', 'N2', 'N3', 'N4', 'N6')] * 3 + [('N1', 'N3', 'N4', 'N5', 'N6')] * 3 +
               [('Y0', 'Y1', 'Y2', 'Y3', 'N6')] * 4 + [('B0', 'B1', 'B2', 'B3', 'B4')] * 3 +
               [('P0', 'P1', 'P2', 'P3', 'N6')] * 3)
armor = []
for i, (o, d, b, l, w) in enumerate(ARMOR_RAMPS):
    c = Canvas(8, 8)
    c.ascii(ARMOR, {'o': o, 'd': d, 'b': b, 'l': l, 'w': w})
    if i % 3 == 2:
        c.set(4, 5, 'R2')  # a gem on the better plates of each metal
    armor.append(c)
group.add('spr_armor_icons', armor, (4, 4), 'the worn armor, one frame a row of the armor table')

# The progress bar: a wooden rail with gold studs every 32 art pixels.
bar = Canvas(160, 4)
bar.rect(0, 0, 160, 4, 'N0')
bar.rect(1, 1, 158, 2, 'W2')
bar.rect(1, 1, 158, 1, 'W3')
for x in range(0, 160, 32):
    bar.rect(x + 15, 1, 2, 2, 'Y2')
group.add('spr_progress_bar', [bar], (0, 2), 'the rail the progress marker travels along')

GOAL = ['....oo....',
        '...oyyo...',
        '.oooyyooo.',
        'oyyyyyyyyo',
        '.oyywyyyo.',
        '..oyyyyo..',
        '..oyyoyyo.',
        '.oyyo.oyo.',
        '.ooo...oo.',
        '..........']
g = Canvas(10, 10)
g.ascii(GOAL, {'o': 'Y0', 'y': 'Y2', 'w': 'Y3'})
group.add('spr_progress_goal', [g], (5, 5), 'the star at the end of the progress rail')

FACE = ['..hhhhhh..',
        '.hhhhhhhh.',
        'hhsssssshh',
        'hseesseesh',
        'hsssssssh.',
        'hssmmmssh.',
        '.hssssshh.',
        '..hsssh...',
        '...ooo....',
        '..........']


def face(hair, long_hair):
    c = Canvas(10, 10)
    c.ascii(FACE, {'h': hair, 's': 'S2', 'e': 'N1', 'm': 'R2', 'o': 'S1'})
    if long_hair:
        for y in range(4, 9):
            c.set(0, y, hair)
            c.set(9, y, hair)
    c.outline('N0')
    return c


group.add('spr_progress_marker', [face('W2', False), face('Y2', True)], (5, 5),
    'the progress marker: 0 the prince, 1 the princess')

# The quest frame (scaled 4 times): dark wood with a gold trim; frame 1 its inlay.
QW, QH = 168, 34
qf = Canvas(QW, QH)
qf.rect(0, 0, QW, QH, 'N0')
qf.rect(1, 1, QW - 2, QH - 2, 'W1')
qf.rect(1, 1, QW - 2, 1, 'W2')
qf.rect(2, 2, QW - 4, 1, 'Y1')
qf.rect(2, QH - 3, QW - 4, 1, 'Y0')
qf.rect(2, 2, 1, QH - 4, 'Y1')
qf.rect(QW - 3, 2, 1, QH - 4, 'Y0')
for x, y in [(2, 2), (QW - 3, 2), (2, QH - 3), (QW - 3, QH - 3)]:
    qf.set(x, y, 'Y3')
inlay = Canvas(QW, QH)
inlay.rect(4, 4, QW - 8, QH - 8, 'N4')
inlay.rect(5, 5, QW - 10, QH - 10, 'N2')
group.add('spr_quest_frame', [qf, inlay], (QW // 2, QH // 2), 'a quest row: 0 its frame, 1 its inlay (tinted)', scale=1)

# The quest bar (scaled 4 times): frame 0 a spare plain rail, frame 1 the bar whose
# dark slot (3 to 67 across, 3 to 5 down) the game fills.
qb0 = Canvas(70, 8)
qb0.rect(0, 0, 70, 8, 'N0')
qb0.rect(1, 1, 68, 6, 'W2')
qb1 = Canvas(70, 8)
qb1.rect(0, 0, 70, 8, 'N0')
qb1.rect(1, 1, 68, 6, 'W1')
qb1.rect(1, 1, 68, 1, 'W2')
qb1.rect(2, 2, 66, 4, 'Y0')
qb1.rect(3, 3, 64, 2, 'N1')
group.add('spr_quest_bar', [qb0, qb1], (0, 0), 'the quest progress bar: frame 1 the bar with its slot', scale=1)


def panel(kind):
    """The level end's panel: 0 the top-left corner, 1 the left edge, 2 the inside.

    The corner and the edge carry only the frame (outline and gold trim) and are clear
    within it: the panel lays its inside under every cell first, so that the planks run on
    unbroken under the frame, however the frame's pieces are turned."""
    c = Canvas(16, 16)
    if kind == 2:
        c.rect(0, 0, 16, 16, 'W1')
        for y in range(0, 16, 4):
            c.rect(0, y + 1, 16, 1, 'W0')  # the grain of the planks
    if kind in (0, 1):
        c.rect(0, 0, 2, 16, 'N0')
        c.rect(2, 0, 1, 16, 'Y1')
    if kind == 0:
        c.rect(0, 0, 16, 2, 'N0')
        c.rect(2, 2, 14, 1, 'Y1')
        c.set(2, 2, 'Y3')
    return c


group.add('spr_level_end_panel', [panel(0), panel(1), panel(2)], (8, 8),
    'the level end panel: 0 the top-left corner, 1 the left edge, 2 the inside')

veil = Canvas(4, 4)
veil.rect(0, 0, 4, 4, 'N0')
group.add('spr_black_veil', [veil], (0, 0), 'the black veil stretched over a darkened screen', scale=1)

# The goal line: a chequered band down the middle of a board cell, with gold edges.
goal = Canvas(32, 32)
for y in range(32):
    goal.set(11, y, 'Y1')
    goal.set(20, y, 'Y1')
    for x in range(12, 20):
        goal.set(x, y, 'N6' if ((x - 12) // 4 + y // 4) % 2 == 0 else 'N1')
group.add('spr_goal', [goal], (16, 0), 'one cell of the goal line, stretched along the line')


def flag(f):
    c = Canvas(32, 32)
    c.rect(10, 4, 2, 24, 'W1')
    c.rect(10, 4, 1, 24, 'W3')
    c.rect(8, 27, 6, 2, 'W0')
    c.set(10, 3, 'Y2')
    c.set(11, 3, 'Y2')
    for x in range(12, 26):
        wave = [0, 1, 1, 0][(x // 3 + f) % 4]
        top = 5 + wave
        for y in range(top, top + 9):
            c.set(x, y, 'R3' if y == top else 'R2' if y < top + 7 else 'R1')
    c.outline('R0', diagonal=False)
    return c


group.add('spr_goal_flag', [flag(f) for f in range(4)], (11, 27), 'the flag at each end of the goal line, waving')

# The result card: the status window (scaled 4 times), its digits, its icons.
sw = Canvas(100, 32)
sw.rect(0, 0, 100, 32, 'N0')
sw.rect(1, 1, 98, 30, 'N1')
sw.rect(2, 2, 96, 1, 'Y1')
sw.rect(2, 29, 96, 1, 'Y0')
sw.rect(2, 2, 1, 28, 'Y1')
sw.rect(97, 2, 1, 28, 'Y0')
group.add('spr_status_window', [sw], (0, 0), 'the window of the endless result card', scale=1)

DIGITS = [['###', '#.#', '#.#', '#.#', '###'], ['.#.', '##.', '.#.', '.#.', '###'],
          ['###', '..#', '###', '#..', '###'], ['###', '..#', '.##', '..#', '###'],
          ['#.#', '#.#', '###', '..#', '..#'], ['###', '#..', '###', '..#', '###'],
          ['###', '#..', '###', '#.#', '###'], ['###', '..#', '.#.', '.#.', '.#.'],
          ['###', '#.#', '###', '#.#', '###'], ['###', '#.#', '###', '..#', '###']]
digits = []
for i in range(14):
    c = Canvas(6, 8)
    rows = DIGITS[i] if i < 10 else (['...', '.#.', '...', '.#.', '...'] if i == 13 else None)
    if rows:
        for y, row in enumerate(rows):
            for x, v in enumerate(row):
                if v == '#':
                    c.set(1 + x, 1 + y, 'N6' if y < 3 else 'N5')
        c.outline('N1')
    digits.append(c)
group.add('spr_save_digits', digits, (3, 4), 'the digits of the result card: 0 to 9, 13 the colon')

# The digit strip of the status band and the two screens: numbers are drawn 20 view
# pixels (5 art pixels) apart, so each figure is 3 pixels wide in a 1-pixel outline.
EXTRA = {10: ['#.#', '#.#', '.#.', '#.#', '#.#'], 11: ['##.', '#.#', '##.', '#..', '#..'],
         12: ['...', '.#.', '###', '.#.', '...'], 13: ['..#', '..#', '.#.', '#..', '#..'],
         14: ['...', '.#.', '...', '.#.', '...']}
strip_digits = []
for i in range(15):
    c = Canvas(6, 8)
    rows = DIGITS[i] if i < 10 else EXTRA[i]
    for y, row in enumerate(rows):
        for x, v in enumerate(row):
            if v == '#':
                c.set(1 + x, 1 + y, 'Y3' if y == 0 else 'Y2' if y < 4 else 'Y1')
    c.outline('Y0')
    strip_digits.append(c)
group.add('spr_digit_strip', strip_digits, (3, 4),
    'the digit strip: 0 to 9, then X, P, the plus sign, the slash and the colon')

sword = Canvas(8, 8)
sword.ascii(['......o.', '.....oso', '....osso', '.o.osso.', '.oosso..', '..oso...', '.oyoo...', 'oyo.....'],
            {'o': 'N0', 's': 'N5', 'y': 'Y2'})
health = heart(False)
group.add('spr_save_icons', [sword, health], (4, 4), 'the result card icons: 0 attack, 1 health')

group.write()
