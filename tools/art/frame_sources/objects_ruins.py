"""The objects of the burning ruins: the walls of the burnt-out houses (eight shapes, one
for each place a piece of wall takes in a house, seen three-quarters from above: warm
sandstone blocks with soot on their tops), the breakable top and bottom walls (whole,
cracked, nearly broken), the charred chair and table, the spreading fire in its three
stages (a flicker, a fire, a blaze; two flickers each), the small flame that wraps the fire
demons, and the cloud of Horde smoke in which an imp flies in. Also writes the group's
manifest.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The ruins: house walls, furniture, the spreading fire and the imp\'s cloud.')
os.makedirs(OUT, exist_ok=True)

TOP = ('W3', 'W4')     # the sunlit top of a wall
FRONT = ('W1', 'W2')   # its face toward the viewer
SOOT = 'N1'

# Which sides a wall piece runs to (left, right, up, down), by its frame: right side, top
# right corner, top edge, top left corner, left side, bottom left corner, bottom edge,
# bottom right corner.
ARMS = [(0, 0, 1, 1), (1, 0, 0, 1), (1, 1, 0, 0), (0, 1, 0, 1),
        (0, 0, 1, 1), (0, 1, 1, 0), (1, 1, 0, 0), (1, 0, 1, 0)]
RISE = 8  # how high a wall stands above its tile, in art pixels


def footprint(arms):
    """The cells of the wall on its tile (tile from y 8 to 40), as a set of pixels."""
    left, right, up, down = arms
    cells = set()
    def box(x0, y0, x1, y1):
        for y in range(y0, y1):
            for x in range(x0, x1):
                cells.add((x, y))
    box(10, 18, 22, 30)
    if left: box(0, 18, 10, 30)
    if right: box(22, 18, 32, 30)
    if up: box(10, 8 + RISE, 22, 18)
    if down: box(10, 30, 22, 40)
    return cells


def wall(frame, cracks=0, seed=0):
    c = Canvas(32, 40)
    foot = footprint(ARMS[frame])
    rnd = Rand(31 + frame * 7 + seed)
    # The ground shadow just below the wall's foot.
    for (x, y) in foot:
        if (x, y + 1) not in foot and y + 1 < 40:
            c.set(x, y + 1, SHADOW)
    # The face: each foot pixel rises RISE pixels; what the top does not cover is face.
    top = {(x, y - RISE) for (x, y) in foot}
    for (x, y) in foot:
        for k in range(RISE + 1):
            p = (x, y - k)
            if p in top:
                continue
            brick = (y - k) % 4 == 0 or (x + (2 if ((y - k) // 4) % 2 else 0)) % 8 == 0
            c.set(p[0], p[1], FRONT[0] if brick else FRONT[1])
    for (x, y) in top:
        mortar = (x + 3 * (y // 5)) % 7 == 0 or y % 5 == 0
        c.set(x, y, TOP[0] if mortar else TOP[1])
    # The top's outline toward the front, so that the wall reads against the floor.
    for (x, y) in top:
        if (x, y + 1) not in top and (x, y + 1) not in foot:
            c.set(x, y, 'W2')
    # Soot and missing stones along the broken top.
    tops = sorted(top)
    for i in range(4):
        x, y = tops[rnd.int(0, len(tops) - 1)]
        c.set(x, y, SOOT)
        c.set(x + 1, y, SOOT)
    for i in range(2):
        x, y = tops[rnd.int(0, len(tops) - 1)]
        c.rect(x, y, 2, 2, 'W2')
    if cracks >= 1:
        for i in range(6):
            c.set(13 + (i % 2), 12 + i * 2, 'W0')
        c.set(18, 16, 'W0')
    if cracks >= 2:
        for i in range(7):
            c.set(21 - (i % 3), 11 + i * 2, 'W0')
        for i in range(6):
            c.set(6 + i, 24 + (i // 2), 'W0')
        c.rect(16, 12, 3, 2, SOOT)
    return c


group.add('spr_ruins_walls', [wall(k) for k in range(8)], (16, 24),
          'the sandstone walls of a burnt-out house, one shape for each place in it: right side, top right, '
          'top edge, top left, left side, bottom left, bottom edge, bottom right')


def rubble(frame):
    """A free-standing piece of a fallen ruin on its tile (tile from y 8 to 40): each stands
    clear of its tile's edges, so that it reads the same beside any neighbour, and pieces in a
    row read as a broken wall with gaps where it fell."""
    c = Canvas(32, 40)
    rnd = Rand(71 + frame * 13)
    # (x0, y0, x1, y1, rise[, lift]): boxes of the foot, y down, each rising `rise` pixels from
    # the ground, or from `lift` pixels above it.
    blocks = []

    def jag(x0, x1, y0, y1, low, high, step=3):
        # A wall run whose broken top steps between two heights.
        x = x0
        while x < x1:
            w = min(step + rnd.int(0, 2), x1 - x)
            blocks.append((x, y0, x + w, y1, rnd.int(low, high)))
            x += w

    if frame == 0:    # a broken column and its fallen drum
        blocks.append((12, 20, 20, 28, 14))
        blocks.append((21, 28, 29, 33, 4))
        blocks.append((5, 30, 9, 33, 2))
    elif frame == 1:  # a low heap of fallen blocks
        blocks += [(6, 24, 14, 31, 4), (14, 26, 22, 32, 3), (11, 20, 19, 26, 6), (21, 22, 26, 27, 2),
                   (23, 30, 27, 34, 2)]
    elif frame == 2:  # a wall stub, highest on the left, fallen stones on the right
        jag(3, 19, 19, 27, 7, 11)
        blocks += [(20, 23, 25, 27, 3), (23, 29, 28, 33, 2)]
    elif frame == 3:  # the same, falling to the left
        jag(13, 29, 19, 27, 7, 11)
        blocks += [(7, 23, 12, 27, 3), (4, 29, 9, 33, 2)]
    elif frame == 4:  # a stretch of broken wall across the tile
        jag(3, 29, 19, 28, 5, 10)
        blocks += [(8, 31, 12, 34, 2)]
    elif frame == 5:  # what is left of a corner: a short return toward the back
        blocks.append((18, 13, 26, 22, 9))
        jag(4, 26, 22, 29, 5, 9)
    elif frame == 6:  # a standing pillar with its capital
        blocks.append((11, 21, 21, 29, 3))
        blocks.append((12, 22, 20, 28, 16))
        blocks.append((11, 21, 21, 29, 3, 15))  # the capital on its top
        blocks += [(23, 29, 27, 33, 2)]
    else:             # a fallen column lying along the floor
        blocks += [(4, 24, 28, 31, 5), (27, 21, 30, 24, 2), (3, 32, 7, 35, 2)]

    # The ground shadow under each foot, then the blocks from the back forward.
    for (x0, y0, x1, y1, rise, *lift) in blocks:
        if lift:
            continue
        c.rect(x0 + 1, y1, x1 - x0, 1, SHADOW)
        c.rect(x1, y0 + 1, 1, y1 - y0, SHADOW)
    # The blocks are listed from the back forward; what stands on another comes after it.
    top = set()
    for (x0, y0, x1, y1, rise, *lift) in blocks:
        up = lift[0] if lift else 0
        y0, y1 = y0 - up, y1 - up
        for y in range(y0, y1):
            for x in range(x0, x1):
                for k in range(rise):
                    fy = y - k
                    brick = fy % 4 == 0 or (x + (2 if (fy // 4) % 2 else 0)) % 6 == 0
                    c.set(x, fy, FRONT[0] if brick else FRONT[1])
                    top.discard((x, fy))
                t = y - rise
                mortar = (x + 3 * (t // 5)) % 7 == 0
                c.set(x, t, 'W2' if mortar else 'W3')
                top.add((x, t))
        # The top's front edge and its right edge in shade.
        for x in range(x0, x1):
            c.set(x, y1 - 1 - rise, 'W2')
        for y in range(y0, y1 - 1):
            c.set(x1 - 1, y - rise, 'W2')
    # Light from the top left: the tops' back and left edges.
    for (x, y) in top:
        if c.get(x, y) == col('W3') and ((x - 1, y) not in top or (x, y - 1) not in top):
            c.set(x, y, 'W4')
    # Soot on the broken tops.
    tops = [(x, y) for (x, y), v in c.px.items() if v == col('W3')]
    for i in range(3 if tops else 0):
        x, y = tops[rnd.int(0, len(tops) - 1)]
        c.set(x, y, SOOT)
    return c


group.add('spr_ruins_rubble', [rubble(k) for k in range(8)], (16, 24),
          'the broken pieces of a ruin\'s walls, each standing on its own: a broken column, a heap of blocks, a '
          'stub falling right, one falling left, a stretch of wall, a corner\'s remains, a pillar, a fallen column')
group.add('spr_ruins_wall_destructible_north', [wall(2, s, 5) for s in range(3)], (16, 24),
          'a cracked top wall of a house that breaks: whole, cracked, nearly broken')
group.add('spr_ruins_wall_destructible_south', [wall(6, s, 9) for s in range(3)], (16, 24),
          'a cracked bottom wall of a house that breaks: whole, cracked, nearly broken')


def chair(damage):
    c = Canvas(32, 32)
    c.rect(9, 27, 14, 2, SHADOW)
    # The back rest, the seat and the legs, dark charred oak with a burnt corner.
    for x in (10, 20):
        c.rect(x, 8, 2, 12, 'W1')
    c.rect(10, 8, 12, 2, 'W2')
    c.rect(12, 12, 8, 1, 'W2')
    c.rect(9, 19, 14, 4, 'W3')
    c.rect(9, 19, 14, 1, 'W4')
    c.rect(9, 22, 14, 1, 'W1')
    for x in (9, 21):
        c.rect(x, 23, 2, 5, 'W1')
    c.set(10, 8, SOOT)
    c.set(11, 9, SOOT)
    if damage >= 1:
        c.rect(14, 19, 1, 4, 'W0')
        c.set(20, 11, None)
        c.set(21, 11, None)
    if damage >= 2:
        c.rect(18, 8, 4, 3, None)
        c.rect(17, 20, 1, 3, 'W0')
        c.rect(21, 25, 2, 3, None)
    return c


def table(damage):
    c = Canvas(32, 32)
    c.rect(4, 26, 24, 3, SHADOW)
    c.rect(4, 12, 24, 10, 'W3')
    c.rect(4, 12, 24, 1, 'W4')
    for y in (15, 18):
        c.rect(5, y, 22, 1, 'W2')
    c.rect(4, 21, 24, 2, 'W1')
    for x in (5, 25):
        c.rect(x, 23, 2, 5, 'W1')
    # A scorched patch and a cup left behind.
    c.rect(18, 13, 4, 2, SOOT)
    c.rect(8, 13, 3, 3, 'N4')
    c.rect(8, 13, 3, 1, 'N5')
    if damage >= 1:
        for i in range(5):
            c.set(12 + i, 13 + i * 2 // 2, 'W0')
    if damage >= 2:
        c.rect(22, 12, 6, 4, None)
        for i in range(6):
            c.set(20 - i, 16 + i // 2, 'W0')
        c.rect(25, 23, 2, 5, None)
    return c


group.add('spr_block_chair', [chair(d) for d in range(3)], (16, 20), 'a charred chair: whole, cracked, nearly broken',
          box=(8, 6, 24, 30))
group.add('spr_block_table', [table(d) for d in range(3)], (16, 20), 'a charred table: whole, cracked, nearly broken',
          box=(3, 10, 29, 30))


def tongue(c, x, y, h, lean, ramp):
    outer, mid, core = ramp
    for j in range(h):
        t = j / max(1, h - 1)
        half = max(0, int(round((1 - t) * (1.2 + h / 8.0))))
        cx = x + int(round(lean * t * t))
        for i in range(-half, half + 1):
            colr = core if abs(i) < half - 1 and t < 0.55 else mid if abs(i) < half or t > 0.75 else outer
            c.set(cx + i, y - j, colr)


FIRE = ('R1', 'R2', 'Y2')
HOT = ('R2', 'Y2', 'Y3')


def fire(stage, flick):
    c = Canvas(32, 32)
    # A charred patch on the ground under it, wider as it grows.
    rx = 5 + 3 * stage
    for x in range(16 - rx, 16 + rx + 1):
        for y in range(22, 27):
            if ((x - 16) / (rx + 0.5)) ** 2 + ((y - 24) / 2.6) ** 2 <= 1:
                c.set(x, y, SOOT if (x + y) % 3 else 'N2')
    tongues = [[(13, 7, -1), (18, 9, 1)], [(11, 11, -1), (21, 12, 1), (16, 16, 0)],
               [(8, 13, -2), (24, 14, 2), (12, 19, -1), (20, 20, 1), (16, 23, 0)]][stage]
    for i, (x, h, lean) in enumerate(tongues):
        sway = (1 if (i + flick) % 2 else -1)
        tongue(c, x, 24, h + (1 if (i + flick) % 2 == 0 else 0), lean + sway, HOT if h > 12 else FIRE)
    # Sparks over a blaze.
    if stage == 2:
        for (x, y) in [(8, 6), (24, 4), (15, 2)] if flick == 0 else [(10, 3), (21, 7), (18, 1)]:
            c.set(x, y, 'Y3')
    return c


group.add('spr_ruins_fire', [fire(s, f) for s in range(3) for f in range(2)], (16, 20),
          'a spreading fire: a flicker, a fire and a blaze, two flickers each', box=(6, 6, 26, 26))


def flame_particle(k):
    c = Canvas(8, 8)
    tongue(c, 4, 7, 7 - k, (-1, 0, 1, 0)[k], FIRE if k < 2 else ('R0', 'R1', 'R2'))
    return c


group.add('spr_ruins_flame_particle', [flame_particle(k) for k in range(4)], (4, 4),
          'a flame around a fire demon, dying down')


def cloud(k):
    c = Canvas(32, 32)
    rnd = Rand(77 + k)
    puffs = [(16, 17, 10), (9, 19, 6), (23, 18, 7), (13, 11, 6), (20, 12, 6)]
    for i, (px, py, r) in enumerate(puffs):
        px += (1 if (i + k) % 2 else -1) * (k % 2)
        py += ((i + k) % 3) - 1
        for y in range(32):
            for x in range(32):
                d = ((x - px) ** 2 + (y - py) ** 2) ** 0.5
                if d <= r:
                    lit = (x - px) + (y - py)
                    c.set(x, y, 'P2' if lit < -r * 0.6 else 'P0' if lit > r * 0.5 else 'P1')
    # Embers of the Horde glowing inside the smoke.
    for i in range(3):
        c.set(rnd.int(9, 22), rnd.int(10, 22), 'R3' if i else 'Y2')
    c.outline('N0')
    return c


group.add('spr_horde_imp_spawn', [cloud(k) for k in range(4)], (16, 16),
          'the swirling cloud of Horde smoke an imp flies in inside')

group.write()
