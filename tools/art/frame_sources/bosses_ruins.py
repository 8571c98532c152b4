"""The ruins boss, Rovizavi, and the things of its arena. A fire hound of dark red hide
under sandstone-coloured plates of armour, its mane and tail burning gold; seen from the
top, three-quarters, facing down toward the hero. Its ten frames are five groups of two:
idle (the mane flickers), walking (the legs alternate), fire-breathing and jumping (the
jaws open), winding up (crouched low, the mane flared) and weakened and hurt (the fire
gone out, grey ash on the hide; then a flinch). Beside it: the flames of its jets in three
sizes, the trail of its charge, the dazed stars, its embers, the ponds and their water
drops (the ruins' houses and their walls are drawn in objects_ruins.py). Also writes the group's manifest.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The ruins boss and its arena.')
os.makedirs(OUT, exist_ok=True)


def ellipse(c, cx, cy, rx, ry, ramp, light=(-0.6, -0.7)):
    """A lit ellipse: shadow below right, base, light above left."""
    d, b, l = ramp
    for y in range(c.h):
        for x in range(c.w):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1:
                lit = dx * -light[0] + dy * -light[1]
                c.set(x, y, l if lit < -0.75 else d if lit > 0.5 else b)


HIDE = ('R0', 'R1', 'R2')
ASH = ('N1', 'N2', 'N3')
PLATE = ('W2', 'W3', 'W4')
ASH_PLATE = ('N2', 'N3', 'N4')
FIRE = ('R2', 'Y2', 'Y3')


def flame_tongue(c, x, y, h, lean, ramp=FIRE):
    """A tongue of fire rising h pixels from (x, y), leaning by lean pixels at its tip."""
    outer, mid, core = ramp
    for j in range(h):
        t = j / max(1, h - 1)
        half = max(0, int(round((1 - t) * 2.2)))
        cx = x + int(round(lean * t))
        for i in range(-half, half + 1):
            col = core if abs(i) < half - 1 and t < 0.6 else mid if abs(i) < half or t > 0.7 else outer
            c.set(cx + i, y - j, col)


def hound(group, sub):
    c = Canvas(48, 40)
    weak = group == 4
    hide, plate = (ASH, ASH_PLATE) if weak else (HIDE, PLATE)
    crouch = 3 if group == 3 else 0
    hurt = weak and sub == 1
    # Legs: four paws, front pair toward the viewer.
    step = (1 if sub == 0 else -1) if group == 1 else 0
    legs = [(12, 31 - step), (36, 31 + step), (9, 22 + step), (39, 22 - step)]
    for (lx, ly) in legs:
        ly += crouch // 2
        spread = 2 if group == 3 else 0
        lx += -spread if lx < 24 else spread
        c.rect(lx - 2, ly - 4, 4, 6, hide[1])
        c.rect(lx - 2, ly + 1, 4, 2, hide[0])
        c.set(lx - 1, ly + 2, plate[2] if not weak else 'N4')  # claws
        c.set(lx + 1, ly + 2, plate[2] if not weak else 'N4')
    # Tail: a burning plume rising at the back.
    if not weak:
        for k in range(3):
            flame_tongue(c, 24 - 2 + k * 2, 9 - crouch // 2, 7 - abs(k - 1) * 2 + (sub if group in (0, 3) else 0),
                         (k - 1) * 2 + (1 if sub else -1))
    else:
        # The tail hangs, its fire out.
        c.rect(24, 9, 8, 2, 'N2')
        c.rect(30, 10, 3, 2, 'N3')
    # Body and back plates.
    ellipse(c, 24, 20 + crouch, 13, 9 - crouch // 2, hide)
    for px in (18, 24, 30):
        ellipse(c, px, 16 + crouch, 3.5, 2.5, plate)
    # The mane: flames around the neck (out when weakened: ash tufts).
    mane_y = 23 + crouch
    if not weak:
        flare = 2 if group == 3 else 0
        for i, mx in enumerate(range(13, 36, 4)):
            h = 6 + flare + ((i + sub) % 2) * 2
            flame_tongue(c, mx, mane_y, h, (mx - 24) // 5)
    else:
        for mx in range(15, 34, 4):
            c.rect(mx - 1, mane_y - 3, 3, 3, 'N3')
            c.set(mx, mane_y - 4, 'N4')
    # Head, lowered toward the viewer; jaws open when breathing.
    head_y = 29 + crouch + (1 if group == 2 else 0) + (-1 if hurt else 0)
    ellipse(c, 24, head_y, 9, 6.5, hide)
    ellipse(c, 24, head_y + 3, 5, 3, hide)     # the snout
    ellipse(c, 24, head_y - 4, 5.5, 2.5, plate)  # the brow plate
    # Ears / horns of sandstone.
    for hx, d in ((17, -1), (31, 1)):
        c.set(hx, head_y - 6, plate[1])
        c.set(hx + d, head_y - 7, plate[2])
        c.set(hx, head_y - 5, plate[0])
    # Eyes: glowing gold, dim grey when weakened, shut when hurt.
    for ex in (20, 27):
        if hurt:
            c.rect(ex, head_y - 1, 2, 1, 'N0')
        elif weak:
            c.rect(ex, head_y - 1, 2, 1, 'N4')
        else:
            c.rect(ex, head_y - 1, 2, 1, 'Y3')
            c.set(ex + (1 if ex < 24 else 0), head_y, 'Y1')
    # Muzzle and jaws.
    if group == 2:
        c.rect(21, head_y + 3, 6, 3, 'R0')
        c.rect(22, head_y + 4, 4, 2, 'Y2' if sub == 0 else 'R3')
        c.set(21, head_y + 3, 'N6')
        c.set(26, head_y + 3, 'N6')
    else:
        c.rect(22, head_y + 3, 4, 2, hide[0])
        c.set(22, head_y + 3, plate[2] if not weak else 'N4')
        c.set(25, head_y + 3, plate[2] if not weak else 'N4')
    if weak:
        # Ash flecks on the hide.
        for (ax, ay) in ((16, 19), (29, 21), (22, 24), (33, 17)):
            c.set(ax, ay, 'N4')
    c.outline('R0' if not weak else 'N0')
    # The ground shadow is drawn by the game; the picture stays opaque.
    return c


frames = [hound(g, s) for g in range(5) for s in range(2)]
group.add('spr_ruins_boss', frames, (24, 26), 'Rovizavi, the fire hound of the ruins: idle, walking, breathing fire '
    'and jumping, winding up, weakened and hurt (two frames each)')


def flame(size, sub):
    c = Canvas(16, 16)
    h = [7, 10, 13][size]
    w = [2, 3, 4][size]
    for j in range(h):
        t = j / max(1, h - 1)
        half = int(round(w * (1 - t * 0.8) + (0.6 if sub and t < 0.5 else 0)))
        cx = 8 + int(round(math.sin((t + sub * 0.5) * math.pi) * (1 if size else 0.5)))
        for i in range(-half, half + 1):
            edge = abs(i) >= half
            col = 'R1' if edge and t < 0.3 else 'R2' if edge else 'Y3' if t < 0.45 and abs(i) < half - 1 else 'Y2'
            if t > 0.75:
                col = 'R2' if edge else 'R3'
            c.set(cx + i, 14 - j, col)
    # Sparks above the big flames.
    if size == 2:
        c.set(5 + sub * 5, 1, 'Y3')
    return c


group.add('spr_ruins_boss_flame', [flame(s, k) for s in range(3) for k in range(2)], (8, 12),
    'a flame of the fire hound\'s jets: small, middle and large, two flickers each')


def trail(k):
    c = Canvas(16, 16)
    h = [9, 7, 5, 3][k]
    for i, x in enumerate(range(4, 13, 4)):
        flame_tongue(c, x, 13, max(1, h - (i % 2) * 2), (i - 1))
    for x in range(3, 13):
        c.set(x, 14, 'W1' if k < 2 else 'N2')
    return c


group.add('spr_ruins_boss_trail', [trail(k) for k in range(4)], (8, 12), 'the burning trail of the hound\'s charge, '
    'dying down')


def stars(k):
    c = Canvas(24, 8)
    for i in range(3):
        a = (k / 4.0 + i / 3.0) * 2 * math.pi
        sx = 12 + int(round(math.cos(a) * 9))
        sy = 4 + int(round(math.sin(a) * 2))
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(sx + dx, sy + dy, 'Y3' if (dx, dy) == (0, 0) else 'Y2')
    return c


group.add('spr_ruins_boss_stars', [stars(k) for k in range(4)], (12, 4), 'the stars circling the dazed hound')


def ember(k):
    c = Canvas(6, 6)
    r = [2.6, 2.0, 1.3][k]
    for y in range(6):
        for x in range(6):
            d = math.hypot(x + 0.5 - 3, y + 0.5 - 3)
            if d <= r:
                c.set(x, y, 'Y3' if d < r * 0.45 else 'Y1' if d < r * 0.8 else 'R2')
    return c


group.add('spr_ruins_boss_ember', [ember(k) for k in range(3)], (3, 3), 'an ember rising from the weakened hound')


def pond(k):
    c = Canvas(32, 32)
    # A sandstone rim around clear water.
    for y in range(32):
        for x in range(32):
            dx, dy = (x + 0.5 - 16) / 14, (y + 0.5 - 17) / 12
            r = dx * dx + dy * dy
            if r <= 1:
                if r > 0.62:
                    c.set(x, y, 'W4' if dy < -0.2 and dx < 0.3 else 'W2' if dy > 0.3 else 'W3')
                else:
                    c.set(x, y, 'B1' if dy > 0.25 else 'B2')
    # Ripples moving across the water.
    for i in range(3):
        ry = 12 + i * 4
        rx = 9 + ((k + i * 2) % 4) * 2
        c.rect(rx, ry, 4, 1, 'B3')
    c.set(11, 12, 'B4')
    c.set(12, 12, 'B4')
    # Stones of the rim.
    for (sx, sy) in ((4, 16), (27, 14), (15, 28), (9, 7)):
        c.set(sx, sy, 'W1')
    return c


group.add('spr_ruins_pond', [pond(k) for k in range(4)], (16, 16), 'a pond with a sandstone rim, its water rippling')


def drop(k):
    c = Canvas(8, 8)
    if k == 0:
        c.ascii(['...bb...', '..bBBb..', '.bBWBBb.', '.bBBBBb.', '..bbbb..'],
                {'b': 'B1', 'B': 'B2', 'W': 'B4'}, 0, 2)
    else:
        # The splash on landing: a ring spreading and fading to droplets.
        r = k
        for a in range(0, 360, 45 if k < 4 else 90):
            x = 4 + int(round(math.cos(math.radians(a)) * r))
            y = 5 + int(round(math.sin(math.radians(a)) * r * 0.5))
            c.set(x, y, 'B3' if k < 3 else 'B2')
        if k < 3:
            c.set(4, 5 - k, 'B4')
    return c


group.add('spr_ruins_water_splash', [drop(k) for k in range(5)], (4, 6), 'a water drop from the pond, then its splash')


# The walls of the ruined houses, the arena's stubs among them, are the ruins' own
# (objects_ruins.py).


group.write()
