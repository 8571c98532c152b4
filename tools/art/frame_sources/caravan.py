"""The caravan's pictures: the camp at dusk behind the sites, the merchant's and the
trainer's stalls with their keepers, the merchant's window and selection frame, the
trainer's panel, the arrows, the jewel counter with its pocket and deposit icons, the
leave and help buttons, the buy and pay buttons, the status-effect icons, the side tabs,
the next-level arrow, the cooldown hourglass and the veil of the help pages.

Interface pieces are dark wood with a gold trim, as every panel of the game; the camp is
a row of striped tents under a violet dusk with lanterns. Also writes the group's
manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The caravan: the camp, the merchant and the trainer, and the frame of every site.')
os.makedirs(OUT, exist_ok=True)


def wood_panel(w, h, r=3, inlay='W1', trim=True):
    """Dark wood with a gold trim and a flat inlay, lit from the top left."""
    c = Canvas(w, h)
    for (x, y), d in rounded_depth(w, h, r).items():
        if d == 0:
            col_ = 'W0'
        elif d == 1:
            col_ = 'W3' if (x < w // 2 and y < h // 2) else 'W2'
        elif d == 2:
            col_ = 'Y2' if trim and y < h // 2 else ('Y1' if trim else 'W2')
        elif d == 3:
            col_ = 'Y0' if trim else 'W1'
        else:
            col_ = inlay
        c.set(x, y, col_)
    return c


# --- the camp at dusk: 192 x 256, fixed to the screen behind the sites
W, H = 192, 256
bg = Canvas(W, H)
sky = ['P0', 'P1', 'P2', 'R1', 'R2', 'Y1']
for y in range(H):
    band = min(len(sky) - 1, y * len(sky) // 96) if y < 96 else None
    for x in range(W):
        if band is not None:
            # dithered steps between the dusk colours
            b2 = min(len(sky) - 1, band + 1)
            f = (y * len(sky) / 96.0) - band
            bg.set(x, y, sky[b2] if ((x + y) % 4 == 0 and f > 0.6) else sky[band])
rnd = Rand(12)
for _ in range(40):
    x, y = rnd.int(0, W - 1), rnd.int(0, 40)
    bg.set(x, y, 'N5' if rnd.int(0, 3) else 'Y3')
# far hills
for x in range(W):
    top = 92 + int(6 * math.sin(x / 17.0) + 3 * math.sin(x / 5.3))
    for y in range(top, 112):
        bg.set(x, y, 'P0' if y < top + 2 else 'N1')
# the ground
for y in range(112, H):
    for x in range(W):
        v = (x * 7 + y * 13) % 23
        bg.set(x, y, 'W1' if v > 3 else 'W0')
for _ in range(260):
    x, y = rnd.int(0, W - 1), rnd.int(114, H - 1)
    bg.set(x, y, 'W2')
# tents along the horizon, striped in the caravan's colours
tent_colours = [('R1', 'R2'), ('B1', 'B2'), ('Y1', 'Y2'), ('E1', 'E2'), ('P1', 'P2')]
for i, tx in enumerate(range(6, W, 38)):
    dark, light = tent_colours[i % len(tent_colours)]
    tw, th = 30, 26
    base = 116
    for y in range(th):
        half = (y * tw) // (2 * th) + 1
        for x in range(tx + tw // 2 - half, tx + tw // 2 + half):
            stripe = ((x - tx) // 4) % 2
            bg.set(x, base - th + y, light if stripe else dark)
    for y in range(base - 8, base):
        for x in range(tx + tw // 2 - 3, tx + tw // 2 + 3):
            bg.set(x, y, 'N0')
    bg.set(tx + tw // 2, base - th - 1, 'W3')
    bg.set(tx + tw // 2, base - th - 2, 'Y2')
# strings of lanterns between the tents
for x in range(0, W):
    y = 84 + int(4 * abs(math.sin(x / 12.0)))
    bg.set(x, y, 'N1')
    if x % 12 == 6:
        bg.rect(x - 1, y + 1, 3, 3, 'Y2')
        bg.set(x, y + 2, 'Y3')
# a path of trodden earth running across the camp
for y in range(150, 176):
    for x in range(W):
        if (x + y) % 9:
            bg.set(x, y, 'W2' if y > 152 and y < 174 else 'W1')
group.add('spr_caravan_backdrop', [bg], (0, 128), 'the caravan camp at dusk, fixed behind the sites')


# --- stalls and keepers (the merchant in red and gold, the trainer in blue and steel)
def stall(dark, light):
    c = Canvas(64, 28)
    # awning with scalloped edge
    for y in range(0, 9):
        for x in range(2, 62):
            c.set(x, y, light if ((x - 2) // 6) % 2 else dark)
    for x in range(2, 62):
        if (x - 2) % 6 in (0, 5):
            c.set(x, 9, None)
        else:
            c.set(x, 9, light if ((x - 2) // 6) % 2 else dark)
    # posts
    for y in range(9, 28):
        c.set(4, y, 'W2')
        c.set(5, y, 'W1')
        c.set(58, y, 'W2')
        c.set(59, y, 'W1')
    # the counter
    c.rect(2, 20, 60, 8, 'W2')
    c.rect(2, 20, 60, 1, 'W3')
    c.rect(2, 27, 60, 1, 'W0')
    for x in range(8, 58, 10):
        c.set(x, 23, 'W1')
        c.set(x, 24, 'W1')
    c.outline('N0')
    return c


def keeper(skin, robe, robe_light, hat, hat_light, beard=None):
    k = Canvas(40, 26)
    k.ascii([
        '..............hhhhhh..............',
        '............hhHHHHhhhh............',
        '...........hhHHhhhhhhhh...........',
        '..........hhhhhhhhhhhhhh..........',
        '..........ssssssssssssss..........',
        '..........sSSSSSSSSSSSSs..........',
        '..........sSeSSSSSSSeSSs..........',
        '..........sSSSSSSSSSSSSs..........',
        '..........sSSSSssSSSSSSs..........',
        '...........sSSbbbbbbSSs...........',
        '............sbbbbbbbbs............',
        '.........rrrrrbbbbbbrrrrr.........',
        '.......rrRRRRrrbbbbrrRRRRrr.......',
        '......rrRRRRRRrrrrrrRRRRRRrr......',
        '.....rrRRRRRRRRRRRRRRRRRRRRrr.....',
        '.....rRRRRRRRRRRRRRRRRRRRRRRr.....',
        '....rRRRRRRRggRRRRRRRRRRRRRRRr....',
        '....rRRRRRRRggRRRRRRRRRRRRRRRr....',
        '....rRRRRRRRRRRRRRRRRRRRRRRRRr....',
        '....rRRRRRRRRRRRRRRRRRRRRRRRRr....',
    ], {'h': hat, 'H': hat_light, 's': skin[0], 'S': skin[1], 'e': 'N0', 'b': beard or skin[1],
        'r': robe, 'R': robe_light, 'g': 'Y2'}, 3, 2)
    k.outline('N0')
    return k


group.add('spr_caravan_merchant_stall', [stall('R1', 'Y2')], (32, 28), "the merchant's stall: a red and gold awning over a wooden counter")
group.add('spr_caravan_merchant_keeper', [keeper(('S1', 'S2'), 'R0', 'R1', 'P1', 'P2', 'N4')], (20, 26),
    'the merchant behind his counter: a grey-bearded trader in a red robe and a purple turban')
group.add('spr_caravan_trainer_stall', [stall('B1', 'N4')], (32, 28), "the trainer's stall: a blue and steel awning over a wooden counter")
group.add('spr_caravan_trainer_keeper', [keeper(('S0', 'S1'), 'B0', 'B1', 'N2', 'N3')], (20, 26),
    'the trainer behind her counter: a weathered master in a blue coat and a steel cap')


# --- the merchant's window: 192 x 150, the tab strip on the right, the worn side's tab joined
def merchant_window():
    c = Canvas(192, 150)
    body = wood_panel(166, 150, 4, 'N1')
    c.blit(body, 0, 0)
    # the joined tab in the upper part; the lower tab sits behind, darker
    tab = wood_panel(24, 34, 3, 'N1')
    c.blit(tab, 164, 20)
    for y in range(23, 51):
        c.set(164, y, 'N1')
        c.set(165, y, 'N1')
    back = wood_panel(22, 30, 3, 'N1', trim=False)
    c.blit(back, 166, 98)
    # row separators
    for yy in (44, 80, 116):
        for x in range(6, 160):
            c.set(x, yy, 'N2' if x % 2 else 'N1')
    return c


group.add('spr_caravan_merchant_window', [merchant_window()], (0, 75),
    "the merchant's window with its tab strip (mirrored top to bottom for the armor side)")

sel = Canvas(156, 28)
for (x, y), d in rounded_depth(156, 28, 3).items():
    if d == 0:
        sel.set(x, y, 'Y1')
    elif d == 1:
        sel.set(x, y, 'Y3' if y < 14 else 'Y2')
group.add('spr_caravan_window_select', [sel], (0, 14), 'the frame around the selected offer')

tp = wood_panel(180, 54, 4, 'N1')
for y in range(6, 48):
    tp.set(96, y, 'N2')
group.add('spr_caravan_trainer_panel', [tp], (0, 0), "a panel of the trainer: the text on the left, the values on the right")


# --- buttons
def button(w, h, lit):
    c = Canvas(w, h)
    for (x, y), d in rounded_depth(w, h, 3).items():
        if d == 0:
            c.set(x, y, 'W0')
        elif d == 1:
            c.set(x, y, ('Y3' if y < h // 2 else 'Y1') if lit else ('W3' if y < h // 2 else 'W1'))
        else:
            if lit:
                c.set(x, y, 'E3' if y < h // 3 else 'E2' if y < 2 * h // 3 else 'E1')
            else:
                c.set(x, y, 'N3' if y < h // 3 else 'N2')
    return c


group.add('spr_caravan_buy_button', [button(48, 16, True), button(48, 16, False)], (24, 8),
    "the merchant's buy button: 0 lit, 1 dimmed")
group.add('spr_caravan_pay_button', [button(32, 20, True), button(32, 20, False)], (16, 10),
    "the trainer's pay button: 0 enabled, 1 disabled")


def arrow(pressed):
    c = Canvas(24, 16)
    rows = ['.........gg.........',
            '.........gGg........',
            '.........gYYg.......',
            'ggggggggggYYYg......',
            'gGGGGGGGGGYYYYg.....',
            'gYYYYYYYYYYYYYYg....',
            'gYYYYYYYYYYYYYYYg...',
            'gyyyyyyyyyyyyyyyyg..',
            'gyyyyyyyyyyyyyyyg...',
            'gyyyyyyyyyyyyyyg....',
            'ggggggggggyyyyg.....',
            '.........gyyyg......',
            '.........gyyg.......',
            '.........gyg........',
            '.........gg.........']
    legend = {'g': 'Y0', 'G': 'Y3', 'Y': 'Y2', 'y': 'Y1'}
    if pressed:
        legend = {'g': 'Y0', 'G': 'Y2', 'Y': 'Y1', 'y': 'Y0'}
    c.ascii(rows, legend, 2, 0)
    c.outline('W0', diagonal=False)
    return c


group.add('spr_caravan_arrow', [arrow(False), arrow(True)], (12, 8), 'the arrow to the next site, pointing right: 0 armed, 1 held')


def round_button(symbol, pressed):
    c = Canvas(20, 20)
    for (x, y), d in rounded_depth(20, 20, 9).items():
        if d == 0:
            c.set(x, y, 'W0')
        elif d == 1:
            c.set(x, y, 'Y2' if y < 10 else 'Y0')
        else:
            c.set(x, y, ('W2' if y < 10 else 'W1') if not pressed else 'W1')
    c.ascii(symbol, {'#': 'N6' if not pressed else 'N4', 'o': 'N1'}, 4, 4)
    return c


CROSS = ['##......##', '###....###', '.###..###.', '..######..', '...####...',
         '...####...', '..######..', '.###..###.', '###....###', '##......##']
QUESTION = ['...####...', '..######..', '.###..###.', '.##....##.', '......###.',
            '.....###..', '....###...', '....##....', '..........', '....##....']
group.add('spr_caravan_leave', [round_button(CROSS, False), round_button(CROSS, True)], (10, 10),
    'the leave button back to the world map: 0 armed, 1 pressed')
group.add('spr_caravan_help', [round_button(QUESTION, False), round_button(QUESTION, True)], (10, 10),
    'the help button: 0 closed, 1 a page open')

# --- the counter and its icons
counter = wood_panel(44, 18, 3, 'N1')
group.add('spr_caravan_counter', [counter], (22, 9), 'the panel of the jewel counter')

jewel = Canvas(10, 10)
jewel.ascii(['..bbbbbb..', '.bBBcBBBb.', 'bBccBBBBBb', 'bBBBBBBBBb', '.bBBBBBBb.',
             '..bBBBBb..', '...bBBb...', '....bb....'], {'b': 'T1', 'B': 'T2', 'c': 'T3'}, 0, 1)
jewel.outline('T0', diagonal=False)
group.add('spr_caravan_jewels', [jewel], (5, 5), 'the pocket icon: a cut jewel')

chest = Canvas(10, 10)
chest.ascii(['.wwwwwwww.', 'wWWWWWWWWw', 'wWWWWWWWWw', 'yyyyyyyyyy', 'wwwwYYwwww',
             'wWWWYYWWWw', 'wWWWWWWWWw', 'wwwwwwwwww'], {'w': 'W1', 'W': 'W2', 'y': 'Y1', 'Y': 'Y2'}, 0, 1)
chest.outline('W0', diagonal=False)
group.add('spr_caravan_deposit', [chest], (5, 5), 'the deposit icon: a small bank chest')

# --- the effect icons: poison, paralysis, confusion, blindness, absorb
icons = []
for rows, legend in [
    (['...g....', '..gGg...', '.gGGGg..', 'gGGGGGg.', 'gGGgGGg.', '.gGGGg..', '..ggg...'], {'g': 'E1', 'G': 'E3'}),
    (['....yy..', '...yy...', '..yyyy..', '....yy..', '...yy...', '..yy....', '.yy.....'], {'y': 'Y2'}),
    (['.pppp...', 'p....p..', 'p.pp.p..', 'p.p..p..', 'p.ppp...', 'p.......', '.ppppp..'], {'p': 'P3'}),
    (['........', '.bbbbb..', 'bBBNBBb.', 'bBNNNBb.', '.bbbbb..', 'r.....r.', '.rrrrr..'], {'b': 'B3', 'B': 'B4', 'N': 'N0', 'r': 'R2'}),
    (['.rr.rr..', 'rRRrRRr.', 'rRRRRRr.', '.rRRRr..', '..rRr...', '...r....', '........'], {'r': 'R1', 'R': 'R3'}),
]:
    c = Canvas(8, 8)
    c.ascii(rows, legend, 0, 0)
    c.outline('N0', diagonal=False)
    icons.append(c)
group.add('spr_item_attribute', icons, (4, 4), 'the status-effect icons: poison, paralysis, confusion, blindness, absorb')

# --- the side tabs: crossed swords and a breastplate
swords = Canvas(16, 16)
for i in range(11):
    swords.set(2 + i, 2 + i, 'N5')
    swords.set(3 + i, 2 + i, 'N4')
    swords.set(13 - i, 2 + i, 'N5')
    swords.set(12 - i, 2 + i, 'N4')
swords.rect(3, 11, 3, 1, 'N6')
swords.rect(10, 11, 3, 1, 'N6')
swords.rect(2, 12, 2, 2, 'N3')
swords.rect(12, 12, 2, 2, 'N3')
swords.outline('N0', diagonal=False)
plate = Canvas(16, 16)
plate.ascii(['.aa......aa.', 'aAAa....aAAa', 'aAAAaaaaAAAa', '.aAAAAAAAAa.', '.aAAAaaAAAa.',
             '.aAAAAAAAAa.', '.aAAAaaAAAa.', '..aAAAAAAa..', '..aAAAAAAa..', '...aAAAAa...',
             '....aaaa....'], {'a': 'N4', 'A': 'N6'}, 2, 2)
plate.outline('N0', diagonal=False)
group.add('spr_caravan_tabs', [swords, plate], (8, 8), "the merchant's side tabs: 0 the weapons, 1 the armor (tinted by the code)")

nxt = Canvas(8, 8)
nxt.ascii(['..gg....', '..gg....', '..gg....', 'gggggg..', '.gggg...', '..gg....'], {'g': 'E3'}, 1, 1)
nxt.outline('E0', diagonal=False)
group.add('spr_caravan_next_arrow', [nxt], (4, 4), "the trainer's arrow to the next level's value")

glass = Canvas(8, 8)
glass.ascii(['wwwwww', '.bYYb.', '..bb..', '..bb..', '.bYYb.', 'wwwwww'], {'w': 'W2', 'b': 'B3', 'Y': 'Y2'}, 1, 1)
glass.outline('W0', diagonal=False)
group.add('spr_caravan_cooldown', [glass], (4, 4), "the cooldown picture: an hourglass")

veil = Canvas(8, 8)
for y in range(8):
    for x in range(8):
        veil.set(x, y, 'N0' if (x + y) % 2 else 'N1')
group.add('spr_caravan_veil', [veil], (0, 0), 'the veil tiled behind the help pages and the first-visit box')

group.write()
