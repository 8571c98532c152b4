"""The pictures of In the Light, the graveyard's challenge.

The vampire's heart. A 10 x 10 heart of the banner's row, one for each heart the vampire has
left: the night's purple, lit on its upper left lobe, darker to its lower right, with a
dark outline and two small bat wings folded into its top dip, so that the row reads as the
foe's hearts and not the hero's red ones. It stands where the hero's hearts stand (40 view
pixels apart, right-aligned beside the clock).
Also writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, "In the Light: the vampire's hearts of the banner.")
os.makedirs(OUT, exist_ok=True)

HEART = ['.oo.w.oo..',
         'oppowoPPo.',
         'opLpoPPPPo',
         'oppPPPPPPo',
         'opPPPPPPdo',
         '.oPPPPPdo.',
         '..oPPPdo..',
         '...oPdo...',
         '....oo....',
         '..........']


def heart():
    c = Canvas(10, 10)
    c.ascii(HEART, {'o': 'P0', 'p': 'P3', 'L': 'N6', 'P': 'P2', 'd': 'P1', 'w': 'N1'})
    return c


group.add('spr_challenge_enemy_heart', [heart()], (0, 5),
          "a heart the vampire has left, in the banner beside the clock")
group.write()
