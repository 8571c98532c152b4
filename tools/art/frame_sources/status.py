"""The marks of the status conditions, drawn on the hero and on every foe over the body.

All three stand on the figure's feet (the origin is the point the figure stands on, as in the
hero's and the creatures' pictures, whose heads reach about 22 art pixels above it), so the
same mark sits right on a hero and on a slime.

Paralysis. Four frames of 24 x 24 about the body: yellow bolts crackle at its sides, one
pair of sides and heights after the other, with sparks between (shown while the stun runs).

Confusion. Four frames of 16 x 10 just above the head: three little gold stars circling
round it, the far ones dimmer and smaller; four frames turn them a third of the way round,
so the loop closes.

Blindness. Four frames of 14 x 10 above the confusion's ring: a grey eye struck through,
blinking slowly shut and open again, a wisp of mist drifting past.
Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The marks of the status conditions on the hero and on foes.')
os.makedirs(OUT, exist_ok=True)


# ---- paralysis ---------------------------------------------------------------------------------

PW, PH = 24, 24
POX, POY = 12, 24

BOLT = ['...##',
        '..##.',
        '.##..',
        '#####',
        '..##.',
        '.##..',
        '##...']


def bolt(c, ox, oy, flip):
    """A zigzag bolt, two pixels thick: a white-hot middle in a gold body, a brown outline."""
    b = Canvas(7, 9)
    b.ascii(BOLT, {'#': 'Y2'}, 1, 1, flip)
    b.outline('Y0', diagonal=False)
    for (x, y), v in list(b.px.items()):
        if v == col('Y2') and 3 <= y <= 5:
            b.set(x, y, 'N6' if y == 4 else 'Y3')
    c.blit(b, ox, oy)


def spark(c, x, y, bright=True):
    c.set(x, y, 'N6' if bright else 'Y3')
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(x + dx, y + dy, 'Y2' if bright else 'Y1')


def paralysis_frames():
    frames = []
    # (left bolt top, right bolt top) per frame; None leaves that side dark; then the sparks
    plan = [((3, None), [(20, 9)]),
            ((None, 10), [(3, 17), (20, 4)]),
            ((None, 2), [(3, 8)]),
            ((11, None), [(20, 16), (4, 4)])]
    for (left, right), sparks in plan:
        c = Canvas(PW, PH)
        if left is not None:
            bolt(c, 0, left, False)
        if right is not None:
            bolt(c, PW - 7, right, True)
        for i, (x, y) in enumerate(sparks):
            spark(c, x, y, i == 0)
        frames.append(c)
    return frames


write(OUT + '/paralysis.svg', strip(paralysis_frames()),
      'spr_paralysis: yellow bolts crackling at the sides of a stunned figure, 4 frames')


# ---- confusion ---------------------------------------------------------------------------------

CW, CH = 16, 10
COX, COY = 8, 31


def star(c, x, y, near):
    """A four-pointed star: a bright heart and gold points near, a dim dot far."""
    if near:
        c.set(x, y, 'Y3')
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(x + dx, y + dy, 'Y2')
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            if c.get(x + dx, y + dy) is None:
                c.set(x + dx, y + dy, 'Y0')
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            if c.get(x + dx, y + dy) is None:
                c.set(x + dx, y + dy, 'Y0')
    else:
        c.set(x, y, 'Y1')
        for dx, dy in ((1, 0), (-1, 0)):
            if c.get(x + dx, y + dy) is None:
                c.set(x + dx, y + dy, 'Y0')


def confusion_frames():
    frames = []
    for f in range(4):
        c = Canvas(CW, CH)
        stars = []
        for s in range(3):
            a = math.radians(90 + s * 120 + f * 30)
            x = int(round(7.5 + 5.5 * math.cos(a)))
            y = int(round(5 + 2.5 * math.sin(a)))
            stars.append((math.sin(a), x, y))
        # the far side first, so the near stars lie over it
        for depth, x, y in sorted(stars):
            star(c, x, y, depth > -0.3)
        frames.append(c)
    return frames


write(OUT + '/confusion.svg', strip(confusion_frames()),
      'spr_confusion: three gold stars circling above the head, 4 frames')


# ---- blindness ---------------------------------------------------------------------------------

BW, BH = 14, 10
BOX, BOY = 7, 40

# The eye by its opening: open, half shut, shut, half shut again (a slow blink).
EYES = [['...######...',
         '.##oooooo##.',
         '#ooo@@@@ooo#',
         '.##oo@@oo##.',
         '...######...'],
        ['............',
         '.##########.',
         '#ooo@@@@ooo#',
         '.##oooooo##.',
         '...######...'],
        ['............',
         '............',
         '############',
         '.#.#....#.#.',
         '............'],
        ['............',
         '.##########.',
         '#ooo@@@@ooo#',
         '.##oooooo##.',
         '...######...']]


def blindness_frames():
    frames = []
    for f, eye in enumerate(EYES):
        c = Canvas(BW, BH)
        c.ascii(eye, {'#': 'N1', 'o': 'N5', '@': 'N3'}, 1, 2)
        # the lid's light edge
        for x in range(4, 10):
            if c.get(x, 3) == col('N5'):
                c.set(x, 3, 'N6')
        # the slash across it: no sight
        for i in range(8):
            c.set(3 + i, 8 - i, 'N0')
        # a grey mist puff drifting past, wrapping round
        cx = (f * 3 + 1) % BW
        for dx, dy, shade in ((0, 0, 'N4'), (1, 0, 'N5'), (-1, 0, 'N3'), (0, -1, 'N5'), (1, 1, 'N3')):
            c.set((cx + dx) % BW, 1 + dy, shade)
        frames.append(c)
    return frames


write(OUT + '/blindness.svg', strip(blindness_frames()),
      'spr_blindness: a struck-through eye blinking under a wisp of mist, 4 frames')


# ---- the manifest ------------------------------------------------------------------------------

group.note("Each stands on the figure's feet (its origin), like the figures themselves: the bolts",
           'round the body, the stars just above the head, the blind eye above the stars.')
group.entry('spr_paralysis', (PW, PH), 4, (POX, POY), 'svg', ['paralysis.svg'])
group.entry('spr_confusion', (CW, CH), 4, (COX, COY), 'svg', ['confusion.svg'])
group.entry('spr_blindness', (BW, BH), 4, (BOX, BOY), 'svg', ['blindness.svg'])
group.write()
