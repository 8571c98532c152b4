"""The pictures of the challenges' frame.

The purse. A 36 x 24 leather pouch, its neck tied with a gold cord and a jewel sewn above
its front, sitting on the win window; the front carries a dark plate with a gold rim (art
pixels 5 to 30 across, 12 to 19 down) on which the controller writes the three digits of
the count, 32 view pixels apart from x + 40 at y + 64. The origin is the top left corner.

The small heart. A 10 x 10 red heart with a light on its upper left lobe and a dark outline,
one of the row of hearts left that the banner shows right-aligned beside the clock (40 view
pixels apart, so the hearts stand with a little air between them).
Also writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The challenges: the reward purse of the win window and the hearts of the banner.')
os.makedirs(OUT, exist_ok=True)

PW, PH = 36, 24
# The knot and the cord, over the neck of the pouch.
KNOT = ['............oooo..oooo',
        '...........oyYYyooyYYyo',
        '............oyyooooyyo',
        '.............oooyyooo',
        '..............oyYYyo',
        '............oooyyyyoooo']


def purse():
    """The pouch: an oval body lit from the top left, dark at its lower right, outlined in
    its own darkest brown, with a gold-rimmed dark plate across its front for the count."""
    cx, cy, rx, ry = 17.5, 14.0, 17.0, 8.6
    body = Canvas(PW, PH)
    for y in range(6, PH):
        for x in range(PW):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 > 1.0:
                continue
            shade = 'W3' if x + y < 17 else ('W1' if x - y > 22 or y > 19 else 'W2')
            body.set(x, y, shade)
    # The gathered neck under the cord, widening into the body, with two folds.
    for y in range(3, 9):
        half = 2 + (y - 3)
        for x in range(18 - half, 18 + half):
            body.set(x, y, 'W3' if x < 16 else 'W2')
    for y in (6, 7, 8):
        body.set(15, y, 'W1')
        body.set(20, y, 'W1')
    body.outline('W0', diagonal=False)
    c = Canvas(PW, PH)
    c.blit(body, 0, 0)
    c.ascii(KNOT, {'o': 'W0', 'y': 'Y1', 'Y': 'Y3'})
    for y in range(12, 20):
        for x in range(5, 31):
            c.set(x, y, 'Y1' if y in (12, 19) or x in (5, 30) else 'N1')
    # A jewel sewn on the flap above the plate, and a shine on the cord's knot.
    c.set(17, 9, 'T1')
    c.set(18, 9, 'T2')
    c.set(17, 8, 'T3')
    c.set(15, 4, 'N6')
    return c


HEART = ['.oo..oo...',
         'orrooRRo..',
         'orLrRRRRo.',
         'orrRRRRRo.',
         'orRRRRRdo.',
         '.oRRRRdo..',
         '..oRRdo...',
         '...odo....',
         '....o.....',
         '..........']


def heart():
    c = Canvas(10, 10)
    c.ascii(HEART, {'o': 'R0', 'r': 'R3', 'L': 'N6', 'R': 'R2', 'd': 'R1'})
    return c


group.add('spr_challenge_purse', [purse()], (0, 0), 'the reward purse of the win window, its count plate on its front')
group.add('spr_heart_small', [heart()], (0, 5), 'a heart left in a challenge, in the banner beside the clock')
group.write()
