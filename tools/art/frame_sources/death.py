"""The pictures of the hero's death: the letters of GAME OVER for the endless title, the
epitaph panel behind the story's game over buttons and the tile of the Last Wish overlay.

The letters are the level flow's 5 x 7 face doubled, outlined in the darkest red and lit
from the top. The panel is dark wood with a gold trim, a slate inlay and, at its head, a
small gravestone under a laurel wreath with a candle either side. The overlay tile is a
deep blue night with violet wisps and pale motes; the ghost draws it additively over the
whole scene, so it cools and brightens the frozen world a little. Also writes the group's
manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group
from glyphs import LETTERS

OUT = sys.argv[1]
group = Group(OUT, "The hero's death: the game over screens and the Last Wish overlay.")
os.makedirs(OUT, exist_ok=True)


def letter(ch, ramp):
    outline, dark, base, light = ramp
    c = Canvas(12, 16)
    for gy, row in enumerate(LETTERS[ch]):
        for gx, v in enumerate(row):
            if v != '#':
                continue
            shade = light if gy < 2 else base if gy < 5 else dark
            c.rect(1 + 2 * gx, 1 + 2 * gy, 2, 2, shade)
    c.outline(outline)
    return c


RED = ('R0', 'R1', 'R2', 'R3')
group.add('spr_game_over_letters', [letter(ch, RED) for ch in 'GAMEOVR'], (6, 8),
    'the letters of GAME OVER: G, A, M, E, O, V, R')

# The epitaph panel: 88 x 86 art pixels, its origin at the middle of its top edge.
W, H = 88, 86
panel = Canvas(W, H)
depth = rounded_depth(W, H, 4)
for (x, y), d in depth.items():
    if d == 0:
        c = 'W0'
    elif d == 1:
        c = 'W3' if (x < W // 2 and y < H // 2) else 'W1'
    elif d < 4:
        c = 'W2' if (x + 2 * y) % 7 else 'W1'
    elif d == 4:
        c = 'Y1'
    elif d == 5:
        c = 'Y2' if y < H // 2 else 'Y0'
    else:
        c = 'N1'
    panel.set(x, y, c)
# The slate inlay: a light rim at its top, a shadow at its foot.
for x in range(7, W - 7):
    panel.set(x, 6, 'N2')
for x in range(7, W - 7):
    panel.set(x, H - 7, 'N0')

# The gravestone under its wreath, at the panel's head.
STONE = ['....oooooo....',
         '..oollllllbo..',
         '.ollbbbbbbbdo.',
         '.olbbbxxbbbdo.',
         'olbbbbxxbbbbdo',
         'olbbxxxxxxbbdo',
         'olbbxxxxxxbbdo',
         'olbbbbxxbbbbdo',
         'olbbbbxxbbbbdo',
         'olbbbbxxbbbbdo',
         'olbbbbbbbbbbdo',
         'olbbbbbbbbbddo',
         'oddddddddddddo',
         'oooooooooooooo']
panel.ascii(STONE, {'o': 'N0', 'l': 'N5', 'b': 'N4', 'd': 'N3', 'x': 'N2'}, ox=W // 2 - 7, oy=8)
# The wreath: two laurel arcs meeting under the stone, tied with a red ribbon.
for side in (-1, 1):
    for i, (dx, dy) in enumerate([(9, 10), (10, 12), (10, 14), (10, 16), (9, 18), (8, 20), (6, 21), (4, 22)]):
        x = W // 2 + side * dx - (1 if side < 0 else 0)
        y = 2 + dy
        panel.set(x, y, 'E2' if i % 2 else 'E3')
        panel.set(x + side, y, 'E1')
        panel.set(x - side, y + 1, 'E4' if i % 3 == 0 else 'E2')
for x in range(W // 2 - 3, W // 2 + 3):
    panel.set(x, 25, 'R2')
panel.set(W // 2 - 2, 26, 'R1')
panel.set(W // 2 + 1, 26, 'R1')
panel.set(W // 2 - 1, 24, 'R3')
# The candles, each with its flame.
for cx in (W // 2 - 22, W // 2 + 21):
    panel.rect(cx, 16, 2, 8, 'N5')
    panel.set(cx + 1, 16, 'N4')
    panel.rect(cx - 1, 24, 4, 1, 'Y0')
    panel.set(cx, 15, 'Y2')
    panel.set(cx + 1, 14, 'Y3')
    panel.set(cx, 13, 'Y1')
# A gold rule between the emblem and the buttons.
for x in range(16, W - 16):
    panel.set(x, 29, 'Y1' if x % 4 else 'Y2')
panel.set(15, 29, 'Y0')
panel.set(W - 16, 29, 'Y0')
group.add('spr_game_over_panel', [panel], (W // 2, 0), 'the epitaph panel behind the game over buttons of a story level')

# The overlay tile of the Last Wish: a night-blue ground with violet wisps and motes.
T = 32
tile = Canvas(T, T)
noise = TileNoise(T, [16, 8], 1701)
for y in range(T):
    for x in range(T):
        v = noise(x, y)
        tile.set(x, y, 'P1' if v > 0.72 else 'P0' if v > 0.5 else 'B0')
rnd = Rand(44)
for _ in range(9):
    x, y = rnd.int(0, T - 1), rnd.int(0, T - 1)
    tile.set(x, y, 'B3')
    tile.set((x + 1) % T, y, 'B2')
    tile.set(x, (y + 1) % T, 'B2')
for _ in range(4):
    tile.set(rnd.int(0, T - 1), rnd.int(0, T - 1), 'B4')
group.add('spr_last_wish_overlay', [tile], (0, 0), 'the tile of the Last Wish overlay, drawn additively over the scene')

group.write()
