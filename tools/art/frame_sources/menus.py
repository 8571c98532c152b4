"""The menus' pictures: the title and its animation (the memory crystal, the sword, the
splinters and the shine), the options page (arrows, haptics toggle, row panel, volume bar,
language window), the save-slot screen (card, slot buttons, delete button, page arrows,
portraits, hearts, icons, digits), the corner buttons of the main menu and the farewell's
talking figure. Interface pieces are dark wood and stone with a gold trim. Also writes the
group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, ["The menus: the title and its animation, the options page, the save-slot screen, the main menu's",
               'corner buttons and the beta farewell.'], scale=1)
os.makedirs(OUT, exist_ok=True)


GLYPHS = {
    'P': ['####.', '#...#', '#...#', '####.', '#....', '#....', '#....'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'G': ['.###.', '#...#', '#....', '#.###', '#...#', '#...#', '.####'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'U': ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'N': ['#...#', '##..#', '#.#.#', '#.#.#', '#..##', '#...#', '#...#'],
}


def plate(w, h, fill='W1', grain='W0', trim='Y1', trim_dark='Y0'):
    """A dark wooden plate with a gold trim, lit from the top left."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'N0')
    c.rect(1, 1, w - 2, h - 2, fill)
    for y in range(3, h - 2, 4):
        c.rect(2, y, w - 4, 1, grain)
    c.rect(1, 1, w - 2, 1, trim)
    c.rect(1, 1, 1, h - 2, trim)
    c.rect(1, h - 2, w - 2, 1, trim_dark)
    c.rect(w - 2, 1, 1, h - 2, trim_dark)
    c.set(1, 1, 'Y3')
    return c


def stone(w, h):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'N0')
    c.rect(1, 1, w - 2, h - 2, 'N2')
    c.rect(2, 2, w - 4, h - 4, 'N1')
    c.rect(1, 1, w - 2, 1, 'N3')
    return c


# ---- the title: PELGARUNE in gold letters over a blue band, outlined dark.
title = Canvas(160, 40)
band = Canvas(160, 40)
for x in range(4, 156):
    band.set(x, 30, 'B1')
    band.set(x, 31, 'B2')
    band.set(x, 32, 'B1')
title.blit(band, 0, 0)
x0 = 8
for i, ch in enumerate('PELGARUNE'):
    for gy, row in enumerate(GLYPHS[ch]):
        for gx, v in enumerate(row):
            if v == '#':
                shade = 'Y3' if gy < 2 else 'Y2' if gy < 5 else 'Y1'
                title.rect(x0 + 16 * i + 2 * gx, 8 + 2 * gy, 2, 2, shade)
title.outline('Y0')
title.outline('N0', diagonal=False)
group.add('spr_title', [title], (80, 20), 'the title picture: PELGARUNE in gold over a blue band', scale=4)


def crystal(cracks):
    c = Canvas(32, 40)
    for y in range(40):
        half = int(14 * (1 - abs(y - 16) / (16 if y < 16 else 23)))
        for x in range(16 - half, 16 + half):
            if y < 16:
                col_ = 'B4' if x < 16 - half // 2 else 'B3'
            else:
                col_ = 'B3' if x < 12 else 'B2' if x < 20 else 'B1'
            c.set(x, y, col_)
    for x in range(4, 28):
        if c.get(x, 16):
            c.set(x, 16, 'B4')
    c.set(10, 8, 'N6')
    c.set(11, 9, 'N6')
    if cracks >= 1:
        for (x, y) in [(16, 4), (16, 5), (15, 6), (15, 7), (16, 8), (17, 9), (17, 10), (16, 11), (15, 12), (15, 13)]:
            c.set(x, y, 'B0')
    if cracks >= 2:
        for (x, y) in [(14, 13), (13, 14), (12, 15), (11, 17), (10, 18), (17, 13), (18, 15), (19, 16), (20, 18),
                       (21, 19), (16, 14), (16, 16), (17, 18), (17, 20), (16, 22), (15, 24)]:
            c.set(x, y, 'B0')
    c.outline('B0', diagonal=False)
    return c


group.add('spr_title_crystal', [crystal(0), crystal(1), crystal(2)], (16, 20),
    'the memory crystal of the title: 0 whole, 1 cracked, 2 more cracked', scale=4)

sword = Canvas(40, 12)
sword.ascii(['.........................................',
             '..ww..........................................',
             '.wyyw.........................................',
             '.wyyw.ww......................................',
             'wyyyyyywssssssssssssssssssssssssssssss....',
             'wrrrryyywhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhw.',
             'wrrrryyywssssssssssssssssssssssssssssss....',
             '.wyyw.ww......................................',
             '.wyyw.........................................',
             '..ww..........................................'],
            {'w': 'Y0', 'y': 'Y2', 'r': 'R2', 's': 'N4', 'h': 'N6'}, 0, 1)
sword.outline('N0', diagonal=False)
group.add('spr_title_sword', [sword], (20, 6), 'the sword Sturmwind, pointing right: gold hilt, red grip', scale=4)

rnd = Rand(7) if 'Rand' in globals() else None
splinters = []
for i in range(10):
    c = Canvas(12, 12)
    pts = [(6 + int(4 * math.cos(a + i)), 6 + int(4 * math.sin(a * 1.3 + i))) for a in
           [k * 2 * math.pi / (3 + i % 3) for k in range(3 + i % 3)]]
    for y in range(12):
        for x in range(12):
            inside = sum(1 for (px, py) in pts if abs(px - x) + abs(py - y) <= 2 + i % 2)
            if inside:
                c.set(x, y, 'B4' if y < 5 else 'B3' if y < 8 else 'B2')
    c.outline('B0', diagonal=False)
    splinters.append(c)
group.add('spr_title_splinters', splinters, (6, 6), 'the crystal\'s splinters, ten pieces', scale=4)

shine = Canvas(32, 32)
for y in range(32):
    for x in range(32):
        d = math.hypot(x - 15.5, y - 15.5)
        ray = abs(x - 15.5) < 1.5 or abs(y - 15.5) < 1.5
        if d < 5:
            shine.set(x, y, 'N6', 0.9)
        elif d < 10:
            shine.set(x, y, 'Y3', 0.6)
        elif ray and d < 16:
            shine.set(x, y, 'Y3', 0.5)
group.add('spr_title_shine', [shine], (16, 16), 'the shine where the crystal breaks', scale=4, glow=True)


# ---- the options page
def arrow(right):
    c = Canvas(24, 24)
    for y in range(4, 20):
        w = 8 - abs(y - 12)
        for x in range(0, max(0, w * 2) // 1):
            xx = 7 + x
            c.set(xx, y, 'Y3' if y < 9 else 'Y2' if y < 15 else 'Y1')
    c.outline('Y0', diagonal=False)
    c.outline('N0', diagonal=False)
    if not right:
        f = Canvas(24, 24)
        f.blit(c, 0, 0, flip=True)
        return f
    return c


group.add('spr_options_arrow', [arrow(False), arrow(True)], (12, 12), 'the options arrows: 0 left, 1 right')


def haptic(on):
    c = plate(24, 24)
    c.rect(8, 5, 8, 14, 'N0')
    c.rect(9, 6, 6, 12, 'N4' if on else 'N2')
    c.rect(10, 7, 4, 8, 'B3' if on else 'N1')
    if on:
        for y in (7, 10, 13, 16):
            c.set(5, y, 'Y3')
            c.set(18, y, 'Y3')
    else:
        for k in range(16):
            c.set(4 + k, 4 + k, 'R2')
            c.set(5 + k, 4 + k, 'R1')
    return c


group.add('spr_haptics_button', [haptic(True), haptic(False)], (12, 12), 'the haptics toggle: 0 on, 1 off', scale=4)
group.add('spr_options_bg', [plate(176, 48)], (88, 16), 'the panel of an options row')


def segment(i, on):
    c = Canvas(16, 16)
    h = 4 + 2 * i
    c.rect(3, 14 - h, 10, h, 'N0')
    c.rect(4, 15 - h, 8, h - 2, ('E3' if i < 3 else 'Y2' if i < 4 else 'R2') if on else 'N2')
    c.rect(4, 15 - h, 8, 1, ('E4' if i < 3 else 'Y3' if i < 4 else 'R3') if on else 'N3')
    return c


group.add('spr_options_sound_on', [segment(i, True) for i in range(5)], (8, 8), 'the lit segments of a volume bar')
group.add('spr_options_sound_off', [segment(i, False) for i in range(5)], (8, 8), 'the dark segments of a volume bar')
group.add('spr_options_window', [stone(104, 20)], (52, 10), 'the window that shows the language')

# ---- the save-slot screen
group.add('spr_savefile_card', [plate(192, 56)], (0, 0), 'a save slot\'s card')


def slot_button(kind):
    if kind == 3:
        c = Canvas(24, 24)
        for x in range(24):
            for y in (0, 1, 22, 23):
                c.set(x, y, 'R3' if y in (0, 23) else 'R2')
        for y in range(24):
            for x in (0, 1, 22, 23):
                c.set(x, y, 'R3' if x in (0, 23) else 'R2')
        return c
    fills = {0: ('E1', 'E2'), 1: ('B1', 'B2'), 2: ('R1', 'R2')}[kind]
    c = Canvas(24, 24)
    c.rect(0, 0, 24, 24, 'N0')
    c.rect(1, 1, 22, 22, fills[0])
    c.rect(2, 2, 20, 9, fills[1])
    c.rect(1, 1, 22, 1, 'Y2')
    c.rect(1, 22, 22, 1, 'Y0')
    return c


group.add('spr_savefile_button', [slot_button(k) for k in range(4)], (12, 12),
    'a slot button: 0 load, 1 new game, 2 delete, 3 the highlight of a picked slot')


def del_button(kind):
    c = plate(48, 16, fill='R1' if kind == 2 else 'W1', grain='R0' if kind == 2 else 'W0')
    return c


group.add('spr_savefile_delete', [del_button(0), del_button(1), del_button(2)], (24, 8),
    'the delete button: 0 idle, 1 delete mode, 2 confirm')
group.add('spr_savefile_arrow', [arrow(False).crop(4, 4, 16, 16), arrow(True).crop(4, 4, 16, 16)], (8, 8),
    'the page arrows: 0 previous, 1 next')

LINES = [('B2', 'Y2'), ('E2', 'W2'), ('N4', 'R2'), ('N6', 'Y2'), ('P2', 'T2')]  # noble, rogue, fighter, acolyte, trickster


def portrait(line, gender, rank):
    cloth, trim = LINES[line]
    c = Canvas(24, 24)
    c.rect(0, 0, 24, 24, 'N1')
    c.rect(1, 1, 22, 22, 'N2')
    c.rect(5, 16, 14, 7, cloth)
    c.rect(5, 16, 14, 1, trim)
    c.rect(7, 6, 10, 10, 'S2')
    c.rect(7, 6, 10, 1, 'S3')
    c.set(9, 10, 'N0')
    c.set(14, 10, 'N0')
    c.rect(10, 13, 4, 1, 'S1')
    hair = 'W2' if gender == 0 else 'Y2'
    c.rect(6, 4, 12, 3, hair)
    if gender == 1:
        c.rect(5, 6, 2, 10, hair)
        c.rect(17, 6, 2, 10, hair)
    if rank >= 1:
        c.rect(3, 17, 2, 6, trim)
        c.rect(19, 17, 2, 6, trim)
    if rank >= 2:
        for x in (7, 10, 13, 16):
            c.set(x, 2, 'Y3')
        c.rect(7, 3, 10, 1, 'Y2')
    return c


portraits = [portrait(line, g, r) for g in range(2) for line in range(5) for r in range(3)]
group.add('spr_savefile_player', portraits, (0, 0),
    'the portraits: 15 x gender + 3 x class line + rank (noble, rogue, fighter, acolyte, trickster)')


def heart(half):
    c = Canvas(8, 8)
    c.ascii(['.##.##..', '#######.', '#######.', '.#####..', '..###...', '...#....'],
            {'#': 'R2'}, 0, 1)
    c.set(1, 2, 'R3')
    if half:
        for (x, y), v in list(c.px.items()):
            if x >= 4:
                c.set(x, y, 'N2')
    c.outline('R0', diagonal=False)
    return c


group.add('spr_savefile_heart', [heart(False), heart(True)], (4, 4), 'a heart of a card: 0 whole, 1 half', scale=4)

ic_attack = Canvas(8, 8)
ic_attack.ascii(['......o.', '.....oso', '....osso', '.o.osso.', '.oosso..', '..oso...', '.oyoo...', 'oyo.....'],
                {'o': 'N0', 's': 'N5', 'y': 'Y2'})
ic_health = heart(False)
ic_money = Canvas(8, 8)
ic_money.ascii(['..oooo..', '.oyyyyo.', 'oyYyyyyo', 'oyyyyyyo', 'oyyyyyyo', '.oyyyyo.', '..oooo..'],
               {'o': 'Y0', 'y': 'Y2', 'Y': 'Y3'}, 0, 0)
ic_shard = Canvas(8, 8)
ic_shard.ascii(['...o....', '..obo...', '.obbbo..', 'obBbbbo.', '.obbbo..', '..obo...', '...o....'],
               {'o': 'B0', 'b': 'B3', 'B': 'B4'})
group.add('spr_savefile_icons', [ic_attack, ic_health, ic_money, ic_shard], (4, 4),
    'the card icons: 0 attack, 1 health, 2 money, 3 crystal shards', scale=4)

# The card's digits are the result card's (spr_save_digits, levelflow.py).


# ---- the corner buttons
def corner(kind):
    c = plate(16, 16)
    if kind in (0, 1):  # the game services: a trophy
        c.ascii(['.yyyyy.', 'yyyyyyy', '.yyyyy.', '..yyy..', '...y...', '..yyy..'],
                {'y': 'Y2' if kind == 0 else 'E3'}, 4, 4)
    elif kind == 2:  # the short-message network: a bird
        c.ascii(['.bb....', 'bbbb.bb', '.bbbbb.', '..bbb..', '...b...'], {'b': 'B3'}, 4, 5)
    elif kind == 3:  # the social network: an f
        c.ascii(['..bb', '.b..', 'bbbb', '.b..', '.b..', '.b..'], {'b': 'B4'}, 6, 5)
    else:  # the privacy page: a shield
        c.ascii(['sssssss', 'sSSSSSs', 'sSSSSSs', '.sSSSs.', '..sSs..', '...s...'], {'s': 'N4', 'S': 'N6'}, 4, 5)
    return c


group.add('spr_menu_corner_buttons', [corner(k) for k in range(5)], (8, 8),
    'the main menu\'s corner buttons: 0 and 1 the game services (iOS, Android), 2 short messages, '
    '3 social network, 4 privacy')


# ---- the farewell's talking figure: the king
def king(frame):
    c = Canvas(32, 32)
    c.rect(10, 16, 12, 12, 'R1')
    c.rect(10, 16, 12, 1, 'Y2')
    c.rect(11, 7 + (frame % 2), 10, 9, 'S2')
    c.rect(11, 7 + (frame % 2), 10, 1, 'S3')
    c.rect(11, 4 + (frame % 2), 10, 3, 'Y2')
    for x in (11, 15, 20):
        c.set(x, 3 + (frame % 2), 'Y3')
    c.set(13, 10 + (frame % 2), 'N0')
    c.set(18, 10 + (frame % 2), 'N0')
    c.rect(12, 13 + (frame % 2), 8, 3, 'N5')
    if frame >= 2:
        c.rect(15, 13 + (frame % 2), 2, 1 + (frame - 1), 'R0')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_demo_end', [king(f) for f in range(4)], (16, 28), 'the farewell\'s king: 0 and 1 idle, 2 and 3 talking',
    scale=4)

group.write()
