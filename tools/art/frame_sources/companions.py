"""The companions: the dog and the sea dog (4 facings x resting, falling, rising), the demon, its shot, the shadow."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The companions.')
os.makedirs(OUT, exist_ok=True)


def shaded(rows, dark, base, light, line, ox=0, oy=0, size=(24, 24), flip=False):
    """A mask ('#') filled with a material lit from the top left, outlined in its darkest colour."""
    c = Canvas(*size)
    c.ascii(rows, {'#': base}, ox, oy, flip)
    pts = set(c.px)
    for (x, y) in pts:
        if (x, y - 1) not in pts or (x - 1, y) not in pts and (x, y - 2) not in pts:
            c.set(x, y, light)
        elif (x, y + 1) not in pts or (x + 1, y) not in pts:
            c.set(x, y, dark)
    c.outline(line, diagonal=False)
    return c


# The land dog: a dark grey hound with a green scarf (the rogue's colours).
SIDE_BODY = [
    '..........##.##.',
    '.........#######',
    '.........########',
    '.........#########',
    '#.........#######',
    '##.......######..',
    '.##############..',
    '.##############..',
    '..#############..',
    '..############...',
]
LEGS = {  # resting, falling (stretched), rising (tucked)
    0: ['..##..##...##.##.', '..##..##...##.##.', '..##..##...##.##.'],
    1: ['.##....##.##...##', '##......####....#', '#........##......'],
    2: ['...##.##..##.##..', '...#######.####..', '.................'],
}


def dog_side(kind, body=('N1', 'N2', 'N3', 'N0'), scarf='E2', sea=False):
    rows = SIDE_BODY + ([] if sea else LEGS[kind])
    c = shaded(rows, *body, ox=4, oy=8 if not sea else 10)
    oy = 8 if not sea else 10
    c.set(4 + 14, oy + 2, 'N6')          # eye
    c.set(4 + 14, oy + 3, 'N0')
    c.set(4 + 17, oy + 3, 'N0')          # nose
    for x in range(13, 17):
        c.set(4 + x, oy + 5, scarf)
    c.set(4 + 13, oy + 6, 'E1')
    c.set(4 + 12, oy + 6, 'E1')
    if sea:
        for x in range(2, 23):
            c.set(x, oy + 9 + (x % 3 == 0), 'B3' if x % 4 else 'N6')
            c.set(x, oy + 10 + (x % 3 == 0), 'B2')
    return c


FRONT = [
    '.##....##.',
    '.##....##.',
    '##########',
    '##########',
    '##########',
    '.########.',
    '..######..',
    '.########.',
    '##########',
    '##########',
    '##########',
]
FRONT_LEGS = {0: ['.##....##.', '.##....##.', '.##....##.'],
              1: ['##......##', '##......##', '#........#'],
              2: ['.###..###.', '.###..###.', '..........']}


def dog_front(kind, back=False, body=('N1', 'N2', 'N3', 'N0'), sea=False):
    rows = FRONT + ([] if sea else FRONT_LEGS[kind])
    oy = 6 if not sea else 9
    c = shaded(rows, *body, ox=7, oy=oy)
    if not back:
        c.set(9, oy + 3, 'N6'); c.set(9, oy + 4, 'N0')
        c.set(14, oy + 3, 'N6'); c.set(14, oy + 4, 'N0')
        c.set(11, oy + 5, 'N0'); c.set(12, oy + 5, 'N0')
        for x in range(8, 16):
            c.set(x, oy + 7, 'E2')
        c.set(11, oy + 8, 'E1'); c.set(12, oy + 8, 'E1')
    else:
        for x in range(8, 16):
            c.set(x, oy + 7, 'E1')
        c.set(12, oy + 11, 'N3'); c.set(12, oy + 12, 'N3')   # the tail
    if sea:
        for x in range(4, 20):
            c.set(x, oy + 11 + (x % 3 == 0), 'B3' if x % 4 else 'N6')
            c.set(x, oy + 12 + (x % 3 == 0), 'B2')
    return c


def dog_set(sea):
    frames = []
    body = ('B1', 'N2', 'N3', 'N0') if sea else ('N1', 'N2', 'N3', 'N0')
    for facing in range(4):          # right, up, left, down
        for kind in range(3):        # resting, falling, rising
            if facing == 0:
                f = dog_side(kind, body, sea=sea)
            elif facing == 2:
                f = dog_side(kind, body, sea=sea)
                g = Canvas(24, 24)
                g.blit(f, 0, 0, flip=True)
                f = g
            else:
                f = dog_front(kind, back=facing == 1, body=body, sea=sea)
            frames.append(f)
    return strip(frames)


write(OUT + '/dog_helper.svg', dog_set(False),
      'spr_dog_helper: the dog, 12 frames: right, up, left, down, each resting, falling, rising')
write(OUT + '/sea_dog.svg', dog_set(True),
      'spr_sea_dog: the sea dog swimming, 12 frames: right, up, left, down, each resting, falling, rising')

# The demon: a small purple imp with teal wings; frame 0 gliding, 1 the beat, 2 and 3 the rise.
BODY = [
    '..#....#..',
    '..##..##..',
    '.########.',
    '.########.',
    '.########.',
    '..######..',
    '...####...',
    '..######..',
    '..######..',
    '...####...',
    '...#..#...',
]
WINGS = {
    0: ['#.........', '##........', '###.......', '####......', '.###......'],   # spread level
    1: ['..........', '..........', '#.........', '##........', '###.......', '.##.......', '..#.......'],  # down
    2: ['.....#', '....##', '...###', '..####', '.####.', '####..'],   # up
    3: ['...#', '..##', '.###', '####', '###.'],                       # half up
}


def demon(frame):
    c = Canvas(24, 24)
    wing = [row.rstrip('.') or '.' for row in WINGS[frame]]
    oy = {0: 8, 1: 8, 2: 3, 3: 5}[frame]
    w = shaded(wing, 'T0', 'T1', 'T2', 'T0', ox=8 - max(len(row) for row in wing), oy=oy)
    c.blit(w, 0, 0)
    g = Canvas(24, 24)
    g.blit(w, 0, 0, flip=True)
    c.blit(g, 0, 0)
    b = shaded(BODY, 'P1', 'P2', 'P3', 'P0', ox=7, oy=6)
    c.blit(b, 0, 0)
    c.set(9, 9, 'Y3'); c.set(14, 9, 'Y3')     # glowing eyes
    c.set(10, 9, 'R2'); c.set(13, 9, 'R2')
    c.set(11, 11, 'P0'); c.set(12, 11, 'P0')
    c.set(12, 17, 'R2'); c.set(13, 18, 'R2')  # the tail's tip
    return c


write(OUT + '/summon.svg', strip([demon(f) for f in range(4)]),
      'spr_summon: the demon, 4 frames: gliding, the wing beat, the rise')

# The shot: a teal and purple flame bolt pointing right, flickering.
shots = []
for f in range(4):
    c = Canvas(12, 12)
    for x in range(12):
        half = max(0.0, 3.2 * math.sin(math.pi * (x + 0.5) / 12) ** 0.6 - (0.6 if (x + f) % 3 == 0 else 0))
        for y in range(12):
            d = abs(y + 0.5 - 6)
            if d < half:
                k = d / max(half, 0.01)
                c.set(x, y, 'N6' if k < 0.3 and x > 5 else 'T3' if k < 0.6 else 'T2' if x > 3 else 'P2')
    c.outline('P1', diagonal=False)
    shots.append(c)
write(OUT + '/summon_attack.svg', strip(shots), 'spr_summon_attack: the demon\'s shot flying right, 4 frames')

shadow = Canvas(16, 8)
for y in range(8):
    for x in range(16):
        if ((x + 0.5 - 8) / 7.5) ** 2 + ((y + 0.5 - 4) / 3.5) ** 2 < 1:
            shadow.set(x, y, SHADOW)
write(OUT + '/companion_shadow.svg', shadow, 'spr_companion_shadow: the small shadow under a companion')

group.entry('spr_dog_helper', (24, 24), 12, (12, 22), 'svg', ['dog_helper.svg'], box=(4, 8, 20, 22))
group.entry('spr_sea_dog', (24, 24), 12, (12, 22), 'svg', ['sea_dog.svg'], box=(4, 8, 20, 22))
group.entry('spr_summon', (24, 24), 4, (12, 20), 'svg', ['summon.svg'], box=(5, 4, 19, 20))
group.entry('spr_summon_attack', (12, 12), 4, (6, 6), 'svg', ['summon_attack.svg'], box=(2, 2, 10, 10))
group.entry('spr_companion_shadow', (16, 8), 1, (8, 4), 'svg', ['companion_shadow.svg'])
group.write()
