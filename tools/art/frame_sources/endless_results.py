"""The endless run's summary card, on the resume screen and on the shared result card: the
wide window behind the hearts, the figures, the score and the run time (dark stone with the
interface's gold trim and studs in its corners). Also
writes the group's manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The endless run card: its wide window.')


def card_window(w, h):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, 'N0')
    c.rect(1, 1, w - 2, h - 2, 'N1')
    # the gold trim, lit from the top left
    c.rect(2, 2, w - 4, 1, 'Y1')
    c.rect(2, 2, 1, h - 4, 'Y1')
    c.rect(2, h - 3, w - 4, 1, 'Y0')
    c.rect(w - 3, 2, 1, h - 4, 'Y0')
    # the corner studs
    for (x, y) in [(4, 4), (4, h - 6), (w - 6, 4), (w - 6, h - 6)]:
        c.set(x, y, 'Y2')
        c.set(x + 1, y + 1, 'Y0')
    return c


group.add('spr_endless_card_window', [card_window(136, 32)], (0, 0),
          'the window of the endless run card, wide enough for the hearts and the figures beside them', scale=1)
group.write()
