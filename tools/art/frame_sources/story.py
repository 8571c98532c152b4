"""The story scenes' pictures: the castle's walls, rubble and gate in the escape, the king and
the queen (their rest and their speech), the hall's floor of the parents' talks, the ring's
twelve crystal shards, and the two recolours of the escape and the tutorial level: the heart
chest and the castle slime.

The king and the queen face the viewer, feet on the origin near the bottom of a board cell,
lit from the top left. Frames: 0 and 1 rest (1 breathes a pixel lower), 2 to 5 speech (the
mouth open, closed, open wide, half open; the free hand rises on 4), frame 3 the rest of the
talks.
Also writes the group's manifest and its colour maps.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)
group = Group(OUT, 'The story scenes: the castle of the escape, the king and the queen, the hall of their talks '
              'and its ring of crystal shards.')


# ---- the castle's walls along the sides of the escape: 6 x 32, two courses of ashlar
def wall(right):
    c = Canvas(6, 32)
    for y in range(32):
        for x in range(6):
            course = (y // 8) % 2
            joint = (y % 8 == 7) or (x == (1 if course else 4))
            shade = 'N3'
            if joint:
                shade = 'N1'
            elif y % 8 == 0 or x == (2 if course else 0):
                shade = 'N4'
            elif (x + y) % 5 == 0:
                shade = 'N2'
            c.set(x, y, shade)
    # The wall's face toward the courtyard catches the light on the left strip and lies in
    # shadow on the right one; a gold trim runs along it.
    edge = 5 if not right else 0
    for y in range(32):
        c.set(edge, y, 'Y1' if y % 16 else 'Y2')
    return c


group.add('spr_tutorial_wall_left', [wall(False)], (0, 0), 'the castle wall along the left side of the courtyard')
group.add('spr_tutorial_wall_right', [wall(True)], (0, 0), 'the castle wall along the right side, its trim on the left')


# ---- the rubble on the exit: fallen blocks of the castle's masonry
def rubble():
    c = Canvas(32, 32)
    for yy, (x0, x1) in zip(range(25, 29), ((7, 24), (4, 27), (4, 27), (7, 24))):
        for x in range(x0, x1 + 1):
            c.set(x, yy, SHADOW)
    def block(x, y, w, h):
        for j in range(h):
            for i in range(w):
                shade = 'N4'
                if j == 0 or i == 0:
                    shade = 'N5'
                if j == h - 1 or i == w - 1:
                    shade = 'N2'
                if j >= h - 3 and j < h - 1 and 0 < i < w - 1:
                    shade = 'N3'  # the block's front
                c.set(x + i, y + j, shade)
    block(5, 14, 11, 12)
    block(15, 12, 12, 14)
    block(10, 5, 12, 11)
    # Cracks and moss.
    for x, y in ((8, 18), (9, 19), (20, 16), (21, 17), (21, 18), (14, 9), (15, 10)):
        c.set(x, y, 'N1')
    for x, y in ((6, 24), (7, 24), (25, 24), (26, 23), (11, 15), (12, 15)):
        c.set(x, y, 'E2')
    c.outline('N0', diagonal=False)
    return c


group.add('spr_tutorial_stone', [rubble()], (16, 22), 'fallen masonry barring the castle exit', box=(4, 5, 28, 28))


# ---- the castle gate over the exit column: two towers and the raised portcullis
def gate():
    c = Canvas(32, 32)
    for x in range(0, 32):
        for y in range(0, 32):
            if x < 8 or x > 23:
                shade = 'N3' if (y // 6 + (x > 23)) % 2 else 'N4'
                if y % 6 == 5 or x in (0, 31):
                    shade = 'N2'
                if x in (7, 24):
                    shade = 'N1'
                c.set(x, y, shade)
    # Battlements on the towers.
    for x in (1, 2, 5, 6, 25, 26, 29, 30):
        c.set(x, 0, 'N5')
        c.set(x, 1, 'N5')
    # The arch over the passage and the portcullis drawn up into it.
    for x in range(8, 24):
        for y in range(0, 6):
            c.set(x, y, 'N4' if y else 'N5')
        c.set(x, 6, 'N1')
    for x in range(9, 23, 3):
        for y in range(1, 6):
            c.set(x, y, 'W1')
        c.set(x, 6, 'N6')
    for y in (2, 4):
        for x in range(9, 23):
            c.set(x, y, 'W1')
    # Torches on the towers.
    for x in (4, 27):
        c.set(x, 10, 'W1')
        c.set(x, 9, 'Y2')
        c.set(x, 8, 'Y3')
    return c


group.add('spr_tutorial_gate', [gate()], (16, 16), 'the castle gate over the exit column, its portcullis raised')


# ---- the king and the queen
def person(queen, frame):
    c = Canvas(32, 32)
    bob = 1 if frame == 1 else 0
    robe = ('P1', 'P2', 'P3') if queen else ('R1', 'R2', 'R3')
    dark, base, light = robe
    # The robe: wider toward the hem, an ermine collar, a gold hem and seam.
    for y in range(15, 28):
        half = 5 + (y - 15) // 3 + (1 if queen and y > 20 else 0)
        for x in range(16 - half, 16 + half):
            shade = base
            if x <= 16 - half + 1:
                shade = light
            elif x >= 16 + half - 2:
                shade = dark
            if y == 27:
                shade = 'Y1'
            c.set(x, y, shade)
        c.set(15, y, 'Y2' if y < 27 else 'Y1')
        c.set(16, y, 'Y1')
    for x in range(10, 22):
        c.set(x, 15, 'N6' if x % 3 else 'N0')
        c.set(x, 16, 'N5' if x % 3 != 1 else 'N6')
    # Sleeves and hands.
    hand_up = frame == 4
    for y in range(16, 22):
        for x in (8, 9):
            c.set(x, y, light if x == 8 else base)
        if not hand_up:
            for x in (22, 23):
                c.set(x, y, dark)
    c.set(8, 22, 'S2'); c.set(9, 22, 'S2')
    if hand_up:
        for y in range(12, 17):
            c.set(22, y, dark); c.set(23, y, dark)
        c.set(22, 11, 'S2'); c.set(23, 11, 'S2'); c.set(23, 10, 'S3')
    else:
        c.set(22, 22, 'S1'); c.set(23, 22, 'S1')
    # The head.
    top = 6 + bob
    for y in range(top, top + 8):
        for x in range(11, 21):
            if (y in (top, top + 7)) and x in (11, 20):
                continue
            shade = 'S2'
            if x <= 12:
                shade = 'S3'
            if x == 20 or y == top + 7:
                shade = 'S1'
            c.set(x, y, shade)
    # Hair: the king's grey at the temples, the queen's golden down to her shoulders.
    hair = ('Y2', 'Y1') if queen else ('N5', 'N4')
    for y in range(top, top + (10 if queen else 5)):
        for x in (10, 11) if y > top else range(11, 21):
            c.set(x, y, hair[0])
        for x in (20, 21) if y > top else ():
            c.set(x, y, hair[1])
    if queen:
        for x in range(11, 21):
            c.set(x, top, hair[0])
        for y in range(top + 10, top + 12):
            c.set(10, y, hair[1]); c.set(21, y, hair[1])
    # Eyes.
    c.set(13, top + 3, 'N0'); c.set(18, top + 3, 'N0')
    c.set(13, top + 2, 'N4' if not queen else 'S1'); c.set(18, top + 2, 'N4' if not queen else 'S1')
    # The king's white beard.
    mouth_y = top + 5
    if not queen:
        for y in range(top + 4, top + 11):
            w = 5 - max(0, y - (top + 8))
            for x in range(16 - w, 16 + w):
                c.set(x, y, 'N6' if x < 16 else 'N5')
        mouth_y = top + 5
    # The mouth by frame: closed, open, wide open, half open.
    opening = {0: 0, 1: 0, 2: 2, 3: 0, 4: 3, 5: 1}[frame]
    if opening == 0:
        c.set(15, mouth_y, 'R1'); c.set(16, mouth_y, 'R1')
    else:
        for y in range(mouth_y, mouth_y + opening):
            c.set(15, y, 'R0'); c.set(16, y, 'R0')
        if opening > 1:
            c.set(14, mouth_y, 'R1'); c.set(17, mouth_y, 'R1')
    # The crown.
    ctop = top - 3
    for x in range(11, 21):
        c.set(x, ctop + 2, 'Y2'); c.set(x, ctop + 3, 'Y1')
    tips = (11, 14, 17, 20) if not queen else (12, 15, 16, 19)
    for x in tips:
        c.set(x, ctop + 1, 'Y2'); c.set(x, ctop, 'Y3')
    c.set(15, ctop + 2, 'R2'); c.set(16, ctop + 2, 'R3' if queen else 'R2')
    c.outline('N0', diagonal=False)
    return c


for queen, name, who in ((False, 'spr_father_king', 'the king, white-bearded in his red robe and crown'),
                         (True, 'spr_mother_queen', 'the queen, golden-haired in her violet gown and crown')):
    group.add(name, [person(queen, f) for f in range(6)], (16, 28),
              who + ': frames 0 and 1 at rest, 2 to 5 speaking (3 the rest of the talks)', box=(8, 3, 24, 28))


# ---- the hall's floor: slabs of dark stone, the torchlight wandering over them
def floor(f):
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            slab = (x // 16 + y // 16) % 2
            shade = 'N1'
            if x % 16 == 15 or y % 16 == 15:
                shade = 'N0'
            elif x % 16 == 0 or y % 16 == 0:
                shade = 'N2'
            elif slab and (x * 7 + y * 3) % 23 == 0:
                shade = 'P0'  # a vein in the stone
            c.set(x, y, shade)
    # The light of the torches lies on one slab after the other.
    ox, oy = [(0, 0), (16, 0), (16, 16), (0, 16)][f]
    for y in range(3, 13):
        for x in range(3, 13):
            if abs(x - 7.5) + abs(y - 7.5) < 5 and c.get(ox + x, oy + y) == col('N1'):
                c.set(ox + x, oy + y, 'P0')
    return c


group.add('spr_ending_floor', [floor(f) for f in range(4)], (0, 0),
          'the floor of the royal hall, the torchlight wandering from slab to slab in four frames')


# ---- the twelve crystal shards of the ring
SHARD_RAMPS = [('B1', 'B2', 'B3', 'B4'), ('T1', 'T2', 'T3', 'T3'), ('E1', 'E2', 'E3', 'E4'),
               ('P1', 'P2', 'P3', 'N6'), ('R1', 'R2', 'R3', 'Y3'), ('Y0', 'Y1', 'Y2', 'Y3'),
               ('B0', 'B1', 'B2', 'B3'), ('T0', 'T1', 'T2', 'T3'), ('E0', 'E1', 'E2', 'E3'),
               ('P0', 'P1', 'P2', 'P3'), ('R0', 'R1', 'R2', 'R3'), ('N3', 'N4', 'N5', 'N6')]
SHAPES = [
    ['.....a....', '....aba...', '...abbca..', '...abbcca.', '..abbbcca.', '..abbbccca', '.abbbcccca',
     '.abbbccca.', '..abbcca..', '...abca...', '....aa....'],
    ['...aa.....', '..abca....', '..abbcaa..', '.abbbccca.', '.abbbcccca', 'abbbbccca.', '.abbbcca..',
     '..abbca...', '...aca....', '....a.....'],
    ['......a...', '.....aba..', '....abbca.', '...abbbca.', '..abbbcca.', '.abbbccca.', 'abbbcccca.',
     '.abbccca..', '..abcca...', '...aaa....'],
]


def shard(i):
    c = Canvas(16, 16)
    ramp = SHARD_RAMPS[i]
    rows = SHAPES[i % 3]
    legend = {'a': ramp[0], 'b': ramp[2], 'c': ramp[1]}
    c.ascii(rows, legend, 3, 2, flip=(i // 3) % 2 == 1)
    # The glint of its facet.
    for (x, y) in ((7, 5), (6, 6), (7, 7)):
        if c.get(x, y) is not None:
            c.set(x, y, ramp[3])
    return c


group.add('spr_ending_shards', [shard(i) for i in range(12)], (8, 8),
          'the twelve crystal shards of the ring, one facet colour each')


# ---- recolours
def write_map(name, pairs, comment):
    """A colour map of a remap: one source colour and its replacement a line (`comment` says what for)."""
    with open(os.path.join(OUT, name), 'w') as f:
        for a, b in pairs:
            f.write('%s %s\n' % (PAL[a], PAL[b]))


write_map('heart.map', [('W0', 'R0'), ('W1', 'R1'), ('W2', 'R2'), ('W3', 'R3'), ('W4', 'R3')],
          'the wooden chest repainted red: the heart chest of the tutorial level')
write_map('castle.map', [('E0', 'B0'), ('E1', 'B1'), ('E2', 'B2'), ('E3', 'B3'), ('E4', 'B4')],
          'the meadow slime repainted blue: the slime driven out of the castle')
group.entry('spr_heart_chest', (32, 32), 6, (16, 16), 'remap', ['spr_chest', 'heart.map'],
            comment='the heart chest: the wooden chest in red wood with its gold bands', box=(5, 3, 27, 27))
group.entry('spr_enemy_tutorial_slime', (32, 32), 5, (16, 28), 'remap', ['spr_enemy_slime', 'castle.map'],
            comment='the castle slime of the tutorial level: the slime in blue', box=(4, 6, 28, 30))
group.write()
