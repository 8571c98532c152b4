"""The foes' pictures: every creature of the story table in its world's colours (frames 0
and 1 the idle bob, 2 to 4 the blow), the life bar and the floating experience digits.
The first three worlds' creatures and midbosses are drawn one by one in foes_early.py,
the dark forest's in foes_dark_forest.py, the ruins' imp, fire demon and hellhound in foes_ruins.py, the swamp's own in foes_swamp.py, the sea's in foes_sea.py, the desert's in foes_desert.py, the graveyard's in its own group (graveyard.py), the snowfield's in foes_snowfield.py, the temple's in foes_temple.py, the tower's in foes_tower.py; the later worlds' still share the body shapes below. The dark new-game-plus twins are the
same pictures repainted through dark.map."""
import os
import sys

from pix import Canvas, PAL
from group import Group
import foes_early
import foes_dark_forest
import foes_ruins
import foes_swamp
import foes_sea
import foes_desert
import foes_snowfield
import foes_temple
import foes_tower

OUT = sys.argv[1]
W, H, FRAMES = 32, 32, 5

# name: (shape, outline, shadow, base, light, accent)
FOES = {
    'clam': ('capped', 'B0', 'B2', 'B3', 'B4', 'R3'),
    'shark': ('beast', 'B0', 'B1', 'B2', 'B4', 'N6'),
    'pirate_ship': ('bulky', 'W0', 'W1', 'W2', 'N5', 'R2'),
    'squid': ('legged', 'P0', 'R1', 'R2', 'R3', 'N6'),
    'sea_boss_tentacle': ('long', 'P0', 'P1', 'P2', 'P3', 'R3'),
    'winged_knight': ('winged', 'N0', 'N3', 'N4', 'N5', 'Y2'),
    'angel_eye': ('eye', 'Y0', 'Y1', 'N5', 'N6', 'B2'),
    'demon_eye': ('eye', 'R0', 'R1', 'N5', 'N6', 'R2'),
    'horde_hand': ('legged', 'N0', 'R0', 'R1', 'R2', 'Y2'),
    'horde_demon': ('eared', 'N0', 'R0', 'R1', 'R2', 'Y2'),
    'horde_devil': ('winged', 'N0', 'R0', 'R1', 'R2', 'Y3'),
}
# The worlds whose creatures are drawn one by one in a module of their own.
FOES = {n: spec for n, spec in FOES.items() if 'spr_enemy_' + n not in foes_sea.CREATURES}
FOES = {n: spec for n, spec in FOES.items() if 'spr_enemy_' + n not in foes_tower.CREATURES}


def ellipse(c, cx, cy, rx, ry, shade, base, light):
    for y in range(cy - ry, cy + ry + 1):
        for x in range(cx - rx, cx + rx + 1):
            dx, dy = (x - cx) / max(rx, 1), (y - cy) / max(ry, 1)
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            colour = base
            if dx + dy > 0.7:
                colour = shade
            elif dx + dy < -0.6 and d > 0.25:
                colour = light
            c.set(x, y, colour)


def creature(shape, o, s, b, l, a, lift, lean, squash):
    c = Canvas(W, H)
    cx, ground = 16 + lean, 29 - lift
    if shape == 'blob':
        ellipse(c, cx, ground - 7 + squash, 10, 7 - squash, s, b, l)
    elif shape == 'eared':
        ellipse(c, cx, ground - 8, 8, 8, s, b, l)
        for ex in (cx - 5, cx + 3):
            c.rect(ex, ground - 22, 3, 7, b)
            c.rect(ex + 1, ground - 21, 1, 5, l)
    elif shape == 'winged':
        for wx in (cx - 13, cx + 6):
            ellipse(c, wx + 4, ground - 15 - squash, 5, 3, l, l, 'N6' if l != 'N6' else l)
        ellipse(c, cx, ground - 12, 7, 6, s, b, l)
        for sx in range(cx - 4, cx + 5, 3):
            c.rect(sx, ground - 10, 1, 4, a)
    elif shape == 'capped':
        c.rect(cx - 4, ground - 9, 9, 9, 'N5' if b not in ('S2',) else b)
        ellipse(c, cx, ground - 12, 11, 6, s, b, l)
        c.set(cx - 5, ground - 14, a); c.set(cx + 4, ground - 13, a); c.set(cx, ground - 16, a)
    elif shape == 'long':
        for i in range(6):
            ellipse(c, cx - 10 + i * 4, ground - 4 - (i % 2) * 2 - i, 3, 3, s, b, l)
        ellipse(c, cx + 12, ground - 14, 4, 4, s, b, l)
    elif shape == 'beast':
        ellipse(c, cx - 2, ground - 8, 10, 6, s, b, l)
        ellipse(c, cx + 8, ground - 13, 5, 5, s, b, l)
        for lx in (cx - 9, cx - 4, cx + 2, cx + 6):
            c.rect(lx, ground - 3, 2, 3, s)
        c.rect(cx + 7, ground - 20, 2, 3, b)
    elif shape == 'bulky':
        ellipse(c, cx, ground - 9, 9, 9, s, b, l)
        ellipse(c, cx, ground - 20, 6, 5, s, b, l)
        c.rect(cx - 12, ground - 12 + squash, 3, 6, s)
        c.rect(cx + 10, ground - 12 - squash, 3, 6, s)
    elif shape == 'legged':
        ellipse(c, cx, ground - 8, 8, 6, s, b, l)
        for k in range(4):
            for side in (-1, 1):
                x0 = cx + side * (7 + k % 2)
                c.rect(min(x0, x0 + side * 5), ground - 9 + k * 3, 6, 1, s)
    elif shape == 'flame':
        ellipse(c, cx, ground - 8, 8, 8, s, b, l)
        for k, (dx, h) in enumerate(((-5, 8), (0, 12), (5, 7))):
            ellipse(c, cx + dx, ground - 14 - h // 2 + squash, 3, h // 2 + 1, b, b, l)
    elif shape == 'eye':
        ellipse(c, cx, ground - 12, 10, 10, s, b, l)
        ellipse(c, cx + 1, ground - 12, 5, 5, a, a, a)
        c.rect(cx, ground - 13, 2, 2, 'N0')
    # Its eyes (the eye's iris is its eye).
    if shape != 'eye':
        ey = {'blob': ground - 9, 'eared': ground - 10, 'winged': ground - 13, 'capped': ground - 6,
              'long': ground - 15, 'beast': ground - 14, 'bulky': ground - 21, 'legged': ground - 9,
              'flame': ground - 9}[shape]
        ex = cx + (10 if shape in ('long', 'beast') else 0)
        for d in (-3, 2):
            c.set(ex + d, ey, 'N6'); c.set(ex + d + 1, ey, 'N0')
    c.outline(o, diagonal=False)
    return c


def strip(name, spec):
    shape, o, s, b, l, a = spec
    out = Canvas(W * FRAMES, H)
    poses = [(0, 0, 0), (1, 0, 1), (1, -2, 1), (2, 3, -1), (0, 1, 0)]  # lift, lean, squash
    for f, (lift, lean, squash) in enumerate(poses):
        out.blit(creature(shape, o, s, b, l, a, lift, lean, squash), f * W, 0)
    with open(os.path.join(OUT, 'enemy_%s.svg' % name), 'w') as fh:
        fh.write(out.svg('spr_enemy_' + name))


def life_bar():
    c = Canvas(32 * 3, 8)
    for f, (edge, fill, light) in enumerate((('W0', 'N1', 'N2'), ('R0', 'R2', 'R3'), ('Y0', 'Y2', 'Y3'))):
        x0 = f * 32
        c.rect(x0, 0, 32, 8, edge)
        c.rect(x0 + 1, 1, 30, 6, fill)
        c.rect(x0 + 1, 1, 30, 2, light)
        if f == 0:
            c.rect(x0, 0, 32, 1, 'Y1')
    with open(os.path.join(OUT, 'life_bar.svg'), 'w') as fh:
        fh.write(c.svg('spr_life_bar'))


GLYPHS = {
    '0': ['.###.', '#..##', '#.#.#', '##..#', '.###.'], '1': ['..#..', '.##..', '..#..', '..#..', '.###.'],
    '2': ['####.', '....#', '.###.', '#....', '#####'], '3': ['####.', '....#', '.###.', '....#', '####.'],
    '4': ['#..#.', '#..#.', '#####', '...#.', '...#.'], '5': ['#####', '#....', '####.', '....#', '####.'],
    '6': ['.###.', '#....', '####.', '#...#', '.###.'], '7': ['#####', '....#', '...#.', '..#..', '..#..'],
    '8': ['.###.', '#...#', '.###.', '#...#', '.###.'], '9': ['.###.', '#...#', '.####', '....#', '.###.'],
    'X': ['#...#', '.#.#.', '..#..', '.#.#.', '#...#'], 'P': ['####.', '#...#', '####.', '#....', '#....'],
    '+': ['.....', '..#..', '.###.', '..#..', '.....'], '/': ['....#', '...#.', '..#..', '.#...', '#....'],
    ':': ['.....', '..#..', '.....', '..#..', '.....'],
}


def digits():
    order = '0123456789XP+/:'
    c = Canvas(8 * len(order), 8)
    for f, ch in enumerate(order):
        g = Canvas(8, 8)
        for y, row in enumerate(GLYPHS[ch]):
            for x, p in enumerate(row):
                if p == '#':
                    g.set(1 + x, 1 + y, 'Y3' if y < 2 else 'Y2')
        g.outline('Y0', diagonal=False)
        c.blit(g, f * 8, 0)
    with open(os.path.join(OUT, 'digits.svg'), 'w') as fh:
        fh.write(c.svg('spr_digits'))


def dark_map():
    # Each colour toward the purple ramp by its lightness; white eyes glow red.
    def lightness(h):
        r, g, b = (int(h[i:i + 2], 16) for i in (1, 3, 5))
        return (r * 3 + g * 6 + b) / 10
    dark = ['#0e0b14', '#2b1640', '#57286e', '#8c4aa8']
    lines = []
    for key, h in PAL.items():
        if h == '#ffffff':
            lines.append('%s %s' % (h, '#f27a5e'))
            continue
        to = dark[min(3, int(lightness(h) / 64))]
        if to != h:
            lines.append('%s %s' % (h, to))
    with open(os.path.join(OUT, 'dark.map'), 'w') as fh:
        fh.write('\n'.join(lines) + '\n')


def manifest():
    group = Group(OUT, 'The foes: every creature of the story table, the life bar and the experience digits.')
    group.note('Creatures: frames 0 and 1 the idle bob, 2 to 4 the blow (wind-up, strike, recoil); feet on the '
               'origin. The midbosses of the meadows, the forest and the cave are 48 pixels square, their '
               'collision box the foes\' about the feet.')
    box = (4, 6, 28, 30)
    for name in foes_early.CREATURES:
        big = foes_early.is_midboss(name)
        group.add(name, foes_early.frames_of(name), (24, 44) if big else (16, 28), foes_early.CREATURES[name][1],
                  box=foes_early.MIDBOSS_BOX if big else foes_early.FOE_BOX)
    for name in foes_dark_forest.CREATURES:
        draw, comment = foes_dark_forest.CREATURES[name]
        big = foes_early.is_midboss(name)
        group.add(name, [draw(f) for f in range(5)], (24, 44) if big else (16, 28), comment,
                  box=foes_early.MIDBOSS_BOX if big else foes_early.FOE_BOX)
    for name in foes_ruins.CREATURES:
        draw, comment = foes_ruins.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    for name in foes_swamp.CREATURES:
        draw, comment = foes_swamp.CREATURES[name]
        big = foes_early.is_midboss(name)
        group.add(name, [draw(f) for f in range(5)], (24, 44) if big else (16, 28), comment,
                  box=foes_early.MIDBOSS_BOX if big else foes_early.FOE_BOX)
    for name in foes_sea.CREATURES:
        draw, comment = foes_sea.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    for name in foes_desert.CREATURES:
        draw, comment = foes_desert.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    for name in foes_temple.CREATURES:
        draw, comment = foes_temple.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    for name in foes_snowfield.CREATURES:
        draw, comment = foes_snowfield.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    for name in foes_tower.CREATURES:
        draw, comment = foes_tower.CREATURES[name]
        group.add(name, [draw(f) for f in range(5)], (16, 28), comment, box=foes_early.FOE_BOX)
    group.add('spr_enemy_thorny_vine', foes_dark_forest.vine_frames(), (16, 16),
              'a piece of thorny vine drawn running right, three swing frames each: the bud, the start under '
              'its flower, a straight run, a corner from the top edge to the right edge, the tip',
              box=(4, 4, 28, 28))
    for name in FOES:
        group.entry('spr_enemy_' + name, (32, 32), 5, (16, 28), 'svg', ['enemy_%s.svg' % name], box=box)
    group.note('The dark twins of new game plus: each creature repainted toward purple, its eyes aglow.')
    for name in foes_early.CREATURES:
        big = foes_early.is_midboss(name)
        group.entry('spr_dark_' + name[4:], (48, 48) if big else (32, 32), 5, (24, 44) if big else (16, 28), 'remap',
                    [name, 'dark.map'], box=foes_early.MIDBOSS_BOX if big else box)
    # The dark table names the wisp's and the moonlight flower's twins by its own short names.
    dark_names = {'spr_enemy_will_o_wisp': 'spr_dark_enemy_willowisp',
                  'spr_enemy_moonlight_flower': 'spr_dark_enemy_moonflower'}
    for name in foes_dark_forest.CREATURES:
        big = foes_early.is_midboss(name)
        group.entry(dark_names.get(name, 'spr_dark_' + name[4:]), (48, 48) if big else (32, 32), 5,
                    (24, 44) if big else (16, 28), 'remap', [name, 'dark.map'],
                    box=foes_early.MIDBOSS_BOX if big else box)
    for name in foes_ruins.CREATURES:
        group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in foes_swamp.CREATURES:
        big = foes_early.is_midboss(name)
        group.entry('spr_dark_' + name[4:], (48, 48) if big else (32, 32), 5, (24, 44) if big else (16, 28),
                    'remap', [name, 'dark.map'], box=foes_early.MIDBOSS_BOX if big else box)
    for name in foes_sea.CREATURES:
        if name != 'spr_enemy_shark_spot':  # under water the dark shark looks as any other
            group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in foes_desert.CREATURES:
        group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in foes_temple.CREATURES:
        group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in foes_snowfield.CREATURES:
        group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in foes_tower.CREATURES:
        group.entry('spr_dark_' + name[4:], (32, 32), 5, (16, 28), 'remap', [name, 'dark.map'], box=box)
    for name in FOES:
        group.entry('spr_dark_enemy_' + name, (32, 32), 5, (16, 28), 'remap', ['spr_enemy_' + name, 'dark.map'], box=box)
    for dark in ('spr_dark_enemy_thorny_vine', 'spr_dark_thorny_vine'):
        group.entry(dark, (32, 32), 15, (16, 16), 'remap', ['spr_enemy_thorny_vine', 'dark.map'], box=(4, 4, 28, 28))
    group.entry('spr_life_bar', (32, 8), 3, (2, 4), 'svg', ['life_bar.svg'],
                comment='the life bar: frame 0 the empty bar, 1 the energy fill, 2 the drain fill')
    group.entry('spr_digits', (8, 8), 15, (4, 4), 'svg', ['digits.svg'],
                comment='the experience digits: 0 to 9, X, P, plus, slash, colon')
    group.write()


os.makedirs(OUT, exist_ok=True)
for n, spec in FOES.items():
    strip(n, spec)
life_bar()
digits()
dark_map()
manifest()
