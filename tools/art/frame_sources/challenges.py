"""The pictures of the challenges' frame.

The purse. A 32 x 24 leather pouch, its neck tied with a gold cord and its flap sewn with a
jewel, sitting on the win window; its front carries a dark plate on which the controller
writes the three digits of the count (from x + 40 to x + 80 and at y + 64 in view pixels,
that is art pixels 6 to 24 across and 12 to 20 down). The origin is the top left corner.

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

PURSE = ['..........oooo..oooo...........',
         '.........oyYYyooyYYyo..........',
         '..........oyyooooyyo...........',
         '...........oooyyooo............',
         '............oyYYyo.............',
         '..........oooyyyyooo...........',
         '........ooWWWooooWWWoo.........',
         '......ooWWWWWWWWWWWWWWoo.......',
         '.....oWWWWWWWWWWWWWWWWWWo......',
         '....oWWWLWWWWWWWWWWWWWWWWo.....',
         '...oWWWLLWWWWWWWWWWWWWWWWWo....',
         '..oWWWLLddddddddddddddddWWWo...',
         '..oWWLLdkkkkkkkkkkkkkkkkdWWo...',
         '.oWWWLWdkkkkkkkkkkkkkkkkdWWWo..',
         '.oWWWLWdkkkkkkkkkkkkkkkkdWWWo..',
         '.oWWWWWdkkkkkkkkkkkkkkkkdWWWo..',
         '.oWWWWWdkkkkkkkkkkkkkkkkdWWDo..',
         '.oWWWWWdkkkkkkkkkkkkkkkkdWWDo..',
         '.oWWWWWdkkkkkkkkkkkkkkkkdWDDo..',
         '..oWWWWdkkkkkkkkkkkkkkkkdWDo...',
         '..oWWWWWddddddddddddddddDDDo...',
         '...ooWWWWWWWWWWWWWWWWDDDoo.....',
         '.....ooooDDDDDDDDDDDDooo.......',
         '.........oooooooooooo..........']


def purse():
    c = Canvas(32, 24)
    c.ascii(PURSE, {'o': 'W0', 'W': 'W2', 'L': 'W3', 'D': 'W1', 'd': 'Y1', 'k': 'N1', 'y': 'Y1', 'Y': 'Y3'})
    # A jewel sewn on the flap above the plate, and a shine on the cord's knot.
    c.set(14, 8, 'T1')
    c.set(15, 8, 'T2')
    c.set(16, 8, 'T2')
    c.set(15, 7, 'T3')
    c.set(14, 4, 'N6')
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
