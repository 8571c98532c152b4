"""The pictures of the caravan's money sites: the enchantress, the bank and the jeweler.

Each keeper stands 24 x 32 art pixels, outlined in the darkest shade of her or his own ramp:
the enchantress in purple robes with a teal gem staff, the banker in brown with a gold chain
and green visor, the jeweler in blue with a loupe and a gold brooch. The windows, frames and
buttons are the interface's dark wood with a gold trim; the bank's figures are gold pixel
digits on a slate inlay. The jeweler's flying jewels come in four looks (its own cut gold
jewel and three gems), the safe is riveted steel with a gold dial, and the price pictures
print the packs' jewels and the store's prices in dollars, euros and pounds. Also writes the
group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, "The caravan's money sites: the enchantress, the bank and the jeweler.")
os.makedirs(OUT, exist_ok=True)


# ---- the interface: wood with a gold trim

def panel(w, h, inlay='N1', lit=False):
    """A wooden board with a gold trim and an inlay, light from the top left."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'W0')
    c.rect(1, 1, w - 2, h - 2, 'Y1' if not lit else 'Y2')
    c.rect(1, 1, w - 2, 1, 'Y3' if lit else 'Y2')
    c.rect(1, 1, 1, h - 2, 'Y2')
    c.rect(2, 2, w - 4, h - 4, 'W1')
    c.rect(3, 3, w - 6, h - 6, 'W2')
    c.rect(3, 3, w - 6, 1, 'W3')
    c.rect(5, 5, w - 10, h - 10, 'W0')
    c.rect(6, 6, w - 12, h - 12, inlay)
    for x, y in [(2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)]:
        c.set(x, y, 'Y3')
    return c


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
    '$': ['..#..', '.####', '#.#..', '.###.', '..#.#', '####.', '..#..'],
    'E': ['..###', '.#...', '####.', '.#...', '####.', '.#...', '..###'],
    'L': ['..##.', '.#..#', '.#...', '###..', '.#...', '.#...', '#####'],
    '.': ['.....', '.....', '.....', '.....', '.....', '.##..', '.##..'],
    ',': ['.....', '.....', '.....', '.....', '.##..', '..#..', '.#...'],
}


def glyph(c, ch, ox, oy, colour, shade, double=True):
    s = 2 if double else 1
    for gy, row in enumerate(DIGITS[ch]):
        for gx, v in enumerate(row):
            if v != '#':
                continue
            for dy in range(s):
                for dx in range(s):
                    c.set(ox + gx * s + dx, oy + gy * s + dy, colour if dy == 0 or not double else shade)


def text(c, s, ox, oy, colour='Y3', shade='Y1', double=False, gap=1):
    x = ox
    for ch in s:
        if ch == ' ':
            x += 3
            continue
        glyph(c, ch, x, oy, colour, shade, double)
        x += (10 if double else 5) + gap
    return x


def text_width(s, double=False, gap=1):
    return sum(3 if ch == ' ' else (10 if double else 5) + gap for ch in s) - gap


# ---- the keepers

def keeper(robe, trim, hair, extra):
    """A keeper of 24 x 32: head, robe of three shades, hands on the counter edge."""
    c = Canvas(24, 32)
    dark, base, light = robe
    # robe
    for y in range(14, 31):
        half = 5 + (y - 14) // 3
        c.rect(12 - half, y, 2 * half, 1, base)
        c.set(12 - half, y, dark)
        c.set(12 - half + 1, y, light if y < 24 else base)
        c.set(11 + half, y, dark)
    c.rect(11, 15, 2, 15, trim)
    # head
    c.rect(8, 4, 8, 9, 'S2')
    c.rect(8, 4, 8, 1, 'S3')
    c.rect(15, 5, 1, 7, 'S1')
    c.set(10, 8, 'N0')
    c.set(13, 8, 'N0')
    c.rect(11, 11, 2, 1, 'S1')
    # hair
    h0, h1 = hair
    c.rect(7, 2, 10, 3, h1)
    c.rect(7, 2, 10, 1, h0)
    c.rect(7, 5, 1, 4, h1)
    c.rect(16, 5, 1, 4, h1)
    # hands
    c.rect(6, 22, 3, 2, 'S2')
    c.rect(15, 22, 3, 2, 'S2')
    extra(c)
    c.outline(dark if dark != 'N0' else 'N0')
    return c


def enchantress_extra(c):
    c.ascii(['..PP..', '.PPPP.', 'PPPPPP'], {'P': 'P1'}, 9, 0)  # the hood's peak
    c.rect(20, 6, 1, 24, 'W2')          # staff
    c.rect(19, 3, 3, 3, 'T2')
    c.set(19, 3, 'T3')
    c.set(21, 5, 'T1')
    c.set(12, 16, 'T3')                  # a gem at the collar


def banker_extra(c):
    c.rect(7, 3, 10, 2, 'E2')             # green visor
    c.rect(7, 5, 10, 1, 'E1')
    for x in range(8, 16, 2):
        c.set(x, 15, 'Y2')                # the gold chain
    c.set(12, 17, 'Y3')
    c.rect(9, 7, 2, 2, 'N4')              # spectacles
    c.rect(13, 7, 2, 2, 'N4')


def jeweler_extra(c):
    c.rect(12, 7, 3, 3, 'N5')             # the loupe in one eye
    c.set(13, 8, 'B3')
    c.rect(10, 17, 4, 3, 'Y2')            # brooch
    c.set(11, 18, 'R2')
    c.set(10, 17, 'Y3')


group.add('spr_caravan_enchantress', [keeper(('P0', 'P1', 'P2'), 'T2', ('P2', 'P3'), enchantress_extra)], (12, 31),
    'the enchantress behind her stall')
group.add('spr_caravan_banker', [keeper(('W0', 'W1', 'W2'), 'Y2', ('N1', 'N2'), banker_extra)], (12, 31),
    'the banker behind his counter')
group.add('spr_caravan_jeweler', [keeper(('B0', 'B1', 'B2'), 'Y2', ('W1', 'W2'), jeweler_extra)], (12, 31),
    'the jeweler beside her wares')


# ---- the stalls (drawn under each keeper)

def stall(cloth, trim):
    w = 40
    c = Canvas(w, 20)
    c.rect(0, 4, w, 16, 'W0')
    c.rect(1, 5, w - 2, 14, 'W2')
    c.rect(1, 5, w - 2, 1, 'W3')
    for x in range(4, w - 2, 8):
        c.rect(x, 8, 1, 10, 'W1')
    c.rect(0, 0, w, 5, cloth[0])
    c.rect(1, 1, w - 2, 3, cloth[1])
    c.rect(1, 1, w - 2, 1, cloth[2])
    for x in range(2, w - 2, 6):
        c.rect(x, 4, 3, 2, trim)
    return c


group.add('spr_caravan_money_stalls', [stall(('P0', 'P1', 'P2'), 'T2'), stall(('W0', 'Y1', 'Y2'), 'E2'),
                                 stall(('B0', 'B1', 'B2'), 'Y2')], (20, 0),
    'the counters of the enchantress, the bank and the jeweler')


# ---- the enchantress's pieces

win = panel(64, 40, 'P0')
for x, y in [(9, 9), (54, 12), (12, 30), (50, 31), (32, 8)]:
    win.set(x, y, 'P3')
group.add('spr_caravan_enchantress_window', [win], (32, 0), 'a window that shows the worn weapon or armor')


def choice(lit):
    c = Canvas(70, 20)
    if lit:
        c.rect(0, 0, 70, 20, 'Y3')
        c.rect(1, 1, 68, 18, 'Y2')
    else:
        c.rect(0, 0, 70, 20, 'W0')
        c.rect(1, 1, 68, 18, 'W1')
    c.rect(2, 2, 66, 16, 'N1')
    c.rect(2, 2, 66, 1, 'N2')
    return c


group.add('spr_caravan_enchantress_choice', [choice(False), choice(True)], (0, 10), 'a choice, plain and chosen')
arrow = Canvas(8, 8)
arrow.ascii(['...#....', '...##...', '#####Y..', '######Y.', '#####Y..', '...##...', '...#....'],
            {'#': 'Y2', 'Y': 'Y3'}, 0, 0)
arrow.outline('Y0', diagonal=False)
group.add('spr_caravan_enchantress_arrow', [arrow.crop(0, 0, 8, 8)], (4, 4), 'the arrow to the next strength')


def buy(lit):
    c = panel(64, 20, 'R1' if lit else 'N2', lit)
    return c


group.add('spr_caravan_enchantress_buy', [buy(True), buy(False)], (32, 10), 'the pay button, lit and dimmed')


def attribute(kind):
    c = Canvas(16, 16)
    if kind == 0:  # poison: a green drop
        c.ascii(['.......#........', '......###.......', '.....#####......', '....#######.....', '...#########....',
                 '...####L####....', '...###LL#####...', '...##########...', '....########....', '.....######.....'],
                {'#': 'E2', 'L': 'E4'}, 1, 3)
    elif kind == 1:  # paralysis: a bolt
        c.ascii(['.......####', '......####.', '.....####..', '....#######', '.......###.', '......###..',
                 '.....###...', '....##.....', '...#.......'], {'#': 'Y2'}, 2, 3)
    elif kind == 2:  # confusion: a spiral
        c.ascii(['..#####...', '.#.....#..', '#..###..#.', '#.#...#.#.', '#.#.#.#.#.', '#.#..##.#.', '#..#...#..',
                 '.#..###...', '..#.......'], {'#': 'P3'}, 3, 3)
    elif kind == 3:  # blindness: a closed eye
        c.ascii(['..#########..', '.##.......##.', '#...........#', '.#.#.#.#.#.#.'], {'#': 'B3'}, 1, 6)
    else:  # absorb: a heart
        c.ascii(['.###...###.', '#####.#####', '###L#######', '###########', '.#########.', '..#######..',
                 '...#####...', '....###....', '.....#.....'], {'#': 'R2', 'L': 'R3'}, 2, 3)
    c.outline('N0', diagonal=False)
    return c


group.add('spr_enchantress_attribute', [attribute(i) for i in range(5)], (8, 8),
    'the enchantress\'s large status effect icons: poison, paralysis, confusion, blindness, absorb')


def armor(i):
    """Armor i of 0 to 20: a breastplate whose metal and trim grow richer with its number."""
    metals = [('W0', 'W1', 'W2'), ('W1', 'W2', 'W3'), ('N1', 'N2', 'N3'), ('N2', 'N3', 'N4'), ('N3', 'N4', 'N5'),
              ('B0', 'B1', 'B2'), ('T0', 'T1', 'T2'), ('E0', 'E1', 'E2'), ('R0', 'R1', 'R2'), ('P0', 'P1', 'P2'),
              ('Y0', 'Y1', 'Y2')]
    dark, base, light = metals[min(i // 2, 10)] if i < 20 else ('N4', 'N5', 'N6')
    trim = ['W3', 'Y1', 'Y2', 'Y3'][min(i // 6, 3)] if i < 20 else 'Y3'
    c = Canvas(16, 16)
    c.ascii(['.##......##.', '####....####', '############', '############', '.##########.', '.##########.',
             '.##########.', '..########..', '..########..', '...######...'], {'#': base}, 2, 3)
    c.rect(3, 4, 3, 2, light)
    c.rect(8, 5, 1, 8, dark)
    c.rect(4, 12, 8, 1, trim)
    if i % 2:
        c.set(6, 8, trim)
        c.set(10, 8, trim)
    if i == 20:
        c.set(5, 7, 'Y3')
        c.set(11, 6, 'Y3')
    c.outline(dark if dark != 'N4' else 'N3', diagonal=False)
    return c


group.add('spr_armor', [armor(i) for i in range(21)], (8, 8), 'the twenty-one armors as the caravan shows them')


# ---- the bank's pieces

bank_win = panel(100, 24, 'N1')
bank_win.rect(6, 6, 88, 1, 'N2')
group.add('spr_caravan_bank_window', [bank_win], (50, 12), 'a window of the bank: the deposit or the amount')


def digit(d):
    c = Canvas(12, 16)
    glyph(c, str(d), 1, 1, 'Y3', 'Y2', double=True)
    c.outline('Y0', diagonal=False)
    return c


group.add('spr_caravan_bank_digits', [digit(d) for d in range(10)], (6, 8), 'the bank\'s gold digits 0 to 9')
sel = Canvas(20, 22)
for x in range(20):
    for y in (0, 21):
        sel.set(x, y, 'Y2' if (x // 2) % 2 == 0 else 'Y3')
for y in range(22):
    for x in (0, 19):
        sel.set(x, y, 'Y2' if (y // 2) % 2 == 0 else 'Y3')
group.add('spr_caravan_bank_select', [sel], (10, 11), 'the frame round the selected digit')


def bank_button(role):
    c = Canvas(24, 24)
    c.rect(1, 1, 22, 22, 'W0')
    c.rect(2, 2, 20, 20, 'W2')
    c.rect(2, 2, 20, 1, 'W3')
    c.rect(2, 2, 1, 20, 'W3')
    c.rect(4, 4, 16, 16, 'W1')
    tri = ['.....##.....', '....####....', '...######...', '..########..', '.##########.', '############']
    if role == 1:
        tri = tri[::-1]
    a = Canvas(12, 12)
    a.ascii(tri, {'#': 'Y2'}, 0, 3)
    a.rect(5, 3 if role == 0 else 8, 2, 1, 'Y3')
    if role in (2, 3):
        r = Canvas(12, 12)
        for (x, y), v in a.px.items():
            r.px[(y, 11 - x) if role == 2 else (11 - y, x)] = v
        a = r
    c.blit(a, 6, 6)
    return c


group.add('spr_caravan_bank_buttons', [bank_button(r) for r in range(4)], (12, 12),
    'the bank\'s arrows: up, down, select left, select right')
group.add('spr_caravan_bank_action', [panel(64, 20, 'E1', True)], (32, 10), 'the Deposit and Withdraw buttons')


# ---- the jeweler's pieces

def gem(body, light, dark, cut):
    c = Canvas(8, 8)
    if cut == 0:
        c.ascii(['.####.', '#LL###', '######', '.####.', '..##..'], {'#': body, 'L': light}, 1, 1)
    elif cut == 1:
        c.ascii(['..##..', '.#L##.', '#L####', '.####.', '..##..'], {'#': body, 'L': light}, 1, 1)
    else:
        c.ascii(['.####.', '#L##D#', '#L##D#', '.####.'], {'#': body, 'L': light, 'D': dark}, 1, 2)
    c.outline(dark, diagonal=False)
    return c


group.add('spr_caravan_iap_jewel', [gem('Y2', 'Y3', 'Y0', k % 3) for k in range(4)], (4, 4),
    'the flying jewel of a video and of the smallest pack')
group.add('spr_caravan_iap_gem1', [gem('R2', 'R3', 'R0', k) for k in range(3)], (4, 4), 'a red gem of a pack')
group.add('spr_caravan_iap_gem2', [gem('B2', 'B4', 'B0', k) for k in range(3)], (4, 4), 'a blue gem of a pack')
group.add('spr_caravan_iap_gem3', [gem('E3', 'E4', 'E0', k) for k in range(3)], (4, 4), 'a green gem of the largest pack')
shadow = Canvas(8, 4)
shadow.rect(1, 1, 6, 2, SHADOW)
shadow.rect(2, 0, 4, 4, SHADOW)
group.add('spr_caravan_iap_shadow', [shadow], (4, 2), 'the ground shadow under a flying jewel')

safe = Canvas(32, 32)
safe.rect(1, 2, 30, 29, 'N0')
safe.rect(2, 3, 28, 27, 'N3')
safe.rect(2, 3, 28, 1, 'N5')
safe.rect(2, 3, 1, 27, 'N4')
safe.rect(5, 6, 22, 21, 'N2')
safe.rect(6, 7, 20, 19, 'N3')
for x, y in [(4, 5), (27, 5), (4, 27), (27, 27)]:
    safe.set(x, y, 'N5')
safe.rect(12, 12, 8, 8, 'Y1')
safe.rect(13, 13, 6, 6, 'Y2')
safe.rect(14, 13, 2, 1, 'Y3')
safe.rect(15, 15, 2, 2, 'Y0')
safe.rect(22, 14, 2, 4, 'N5')
safe.rect(1, 0, 30, 2, 'N1')
safe.rect(8, 0, 16, 1, 'N0')
group.add('spr_caravan_jewelry_safe', [safe], (16, 16), 'the safe that swallows the flying jewels')

PRICES = {'': ['$0.99', '$1.99', '$3.49', '$4.99'], '_eu': ['0,99E', '1,99E', '3,49E', '4,99E'],
          '_uk': ['L0.99', 'L1.99', 'L3.49', 'L4.99']}
PACKS = ['1000', '2500', '5000', '9999']
LOOKS = [('Y2', 'Y3', 'Y0'), ('R2', 'R3', 'R0'), ('B2', 'B4', 'B0'), ('E3', 'E4', 'E0')]


def pack_button(i, price):
    c = panel(96, 24, 'N1', True)
    body, light, dark = LOOKS[i]
    for k in range(1 + i):
        c.blit(gem(body, light, dark, k % 3), 7 + 5 * k, 8 - (k % 2) * 2)
    text(c, PACKS[i], 33, 9, 'N6', 'N4')
    text(c, price, 90 - text_width(price), 9, 'Y3', 'Y1')
    return c


for suffix, prices in PRICES.items():
    group.add('spr_caravan_jewelry_buttons' + suffix, [pack_button(i, prices[i]) for i in range(4)], (48, 12),
        'the four jewel packs with their prices' + {'': ' in dollars', '_eu': ' in euros', '_uk': ' in pounds'}[suffix])

video = panel(96, 24, 'T0', True)
video.rect(8, 7, 14, 10, 'N0')
video.rect(9, 8, 12, 8, 'T2')
video.ascii(['#...', '##..', '###.', '##..', '#...'], {'#': 'N6'}, 13, 9)
x = text(video, '50', 60, 9, 'N6', 'N4')
video.blit(gem('Y2', 'Y3', 'Y0', 0), x + 1, 8)
group.add('spr_caravan_jewelry_video', [video], (48, 12), 'the rewarded video button: 50 jewels for a video')

group.write()
