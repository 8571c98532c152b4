"""The endless scene's chest drops: the effect tokens (yellow for the weapon, purple for the armor) and their shine."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, "The endless scene's chest drops: the effect tokens and their shine. The weapon and armor "
              "drops show the weapon and armor pictures of the caravan's groups.")

# The five status marks, 8 x 8: poison, paralysis, confusion, blindness, absorb.
MARKS = [
    (['...g....', '..gGg...', '.gGGGg..', 'gGGGGGg.', 'gGGgGGg.', '.gGGGg..', '..ggg...'], {'g': 'E2', 'G': 'E4'}),
    (['....yy..', '...yy...', '..yyyy..', '....yy..', '...yy...', '..yy....', '.yy.....'], {'y': 'Y3'}),
    (['.pppp...', 'p....p..', 'p.pp.p..', 'p.p..p..', 'p.ppp...', 'p.......', '.ppppp..'], {'p': 'P3'}),
    (['........', '.bbbbb..', 'bBBNBBb.', 'bBNNNBb.', '.bbbbb..', 'r.....r.', '.rrrrr..'],
     {'b': 'B3', 'B': 'B4', 'N': 'N0', 'r': 'R2'}),
    (['.rr.rr..', 'rRRrRRr.', 'rRRRRRr.', '.rRRRr..', '..rRr...', '...r....', '........'], {'r': 'R2', 'R': 'R3'}),
]


def token(ramp, effect):
    """A round token of the ramp (dark, mid, light, highlight) with a dark window holding the effect's mark."""
    dark, mid, light, high = ramp
    c = Canvas(16, 16)
    for (x, y), d in rounded_depth(14, 14, 7).items():
        px, py = x + 1, y + 1
        if d == 0:
            c.set(px, py, 'N0')
        elif d == 1:
            c.set(px, py, light if px + py < 16 else dark)
        elif d == 2:
            c.set(px, py, mid)
        else:
            c.set(px, py, 'N1')
    c.set(4, 5, high)
    c.set(5, 4, high)
    c.set(4, 4, high)
    rows, legend = MARKS[effect]
    mark = Canvas(8, 8)
    mark.ascii(rows, legend, 0, 0)
    c.blit(mark, 4, 5)
    return c


WEAPON = ('Y0', 'Y1', 'Y2', 'Y3')
ARMOR = ('P1', 'P2', 'P3', 'N6')
group.add('spr_arcade_weapon_effect', [token(WEAPON, e) for e in range(5)], (8, 8),
          'a weapon-effect drop, a gold token: poison, paralysis, confusion, blindness, absorb', box=(1, 1, 15, 15))
group.add('spr_arcade_armor_effect', [token(ARMOR, e) for e in range(5)], (8, 8),
          'an armor-effect drop, a purple token: poison, paralysis, confusion, blindness, absorb', box=(1, 1, 15, 15))


def shine(reach):
    """A four-pointed glint whose rays reach `reach` pixels from the centre, centred at (8, 8)."""
    c = Canvas(16, 16)
    for k in range(-reach, reach + 1):
        shade = 'N6' if abs(k) <= reach // 2 else 'Y3'
        c.set(8 + k, 8, shade)
        c.set(8, 8 + k, shade)
    if reach >= 3:
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            c.set(8 + dx, 8 + dy, 'Y3')
    return c


group.add('spr_item_effect_shine', [shine(r) for r in (1, 3, 5, 6, 5, 3, 1)], (8, 8),
          "the glint over an effect drop: it opens, shines and closes in seven frames")
group.write()
