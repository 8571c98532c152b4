"""The pictures of the abilities in play: Shout's blast, the fireball and its burst, the ice
lance with its burst, spikes and shards, Salvation's light, the absorb orb, the small
effects of the fights (hit spark, miss label, status arrow, poison bubbles, smoke cloud,
Prayer's halo, the orb's kill, Purification's sparkle, the walled-in marker), the skill
button with its five layers and the 25 ability icons. Also writes the group's manifest.

Fire is red and gold, ice blue and white, holy light gold and white, poison green; the
arrow and the sparkle are white so that the game tints them. Icons sit on a 20 x 20 frame
in the colours of their class line, outlined in the darkest shade of their own ramp.
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The pictures of the abilities in play and the skill button.')


# --- drawing helpers on the art grid ---

def disc(c, cx, cy, r, colour):
    for y in range(c.h):
        for x in range(c.w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                c.set(x, y, colour)


def ring(c, cx, cy, r0, r1, colour):
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r0 <= d <= r1:
                c.set(x, y, colour)


def poly(c, pts, colour):
    n = len(pts)
    for y in range(c.h):
        for x in range(c.w):
            px, py = x + 0.5, y + 0.5
            inside = False
            for i in range(n):
                x1, y1 = pts[i]
                x2, y2 = pts[(i + 1) % n]
                if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                    inside = not inside
            if inside:
                c.set(x, y, colour)


def line(c, x0, y0, x1, y1, colour, width=1.0):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        h = width / 2
        for yy in range(int(math.floor(y - h + 0.5)), int(math.floor(y + h + 0.5))):
            for xx in range(int(math.floor(x - h + 0.5)), int(math.floor(x + h + 0.5))):
                c.set(xx, yy, colour)
        if width <= 1:
            c.set(int(math.floor(x)), int(math.floor(y)), colour)


def lit_disc(c, cx, cy, r, shades):
    """A ball lit from the top left in three or four shades."""
    for y in range(c.h):
        for x in range(c.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if dx * dx + dy * dy <= r * r:
                lit = (-dx - dy) / (r * 1.6) + 0.35
                i = 0 if lit < -0.15 else 1 if lit < 0.35 else 2 if lit < 0.75 else 3
                c.set(x, y, shades[min(i, len(shades) - 1)])


def star(c, cx, cy, arms, colours, diag=0, diag_colour=None, core=None):
    for i, colour in enumerate(colours[:arms]):
        for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
            c.set(cx + dx * (i + 1), cy + dy * (i + 1), colour)
    for i in range(diag):
        for dx, dy in [(1, 1), (-1, 1), (1, -1), (-1, -1)]:
            c.set(cx + dx * (i + 1), cy + dy * (i + 1), diag_colour)
    if core:
        c.set(cx, cy, core)


# --- hit spark: a white star that bursts and breaks into sparks ---
frames = []
for f in range(6):
    c = Canvas(16, 16)
    if f < 3:
        disc(c, 8, 8, 1.5 + f * 1.2, 'Y3' if f else 'N6')
        disc(c, 8, 8, 0.8 + f * 0.7, 'N6')
        star(c, 7, 7, 3 + f * 2, ['N6', 'N6', 'Y3', 'Y3', 'Y2', 'Y2', 'Y1'])
    else:
        k = f - 2
        for a in range(0, 360, 45):
            r = 3 + k * 1.6
            x, y = 8 + r * math.cos(math.radians(a)), 8 - r * math.sin(math.radians(a))
            c.set(int(x), int(y), 'N6' if k < 3 else 'Y2')
            if k < 3:
                c.set(int(8 + (r - 1) * math.cos(math.radians(a))), int(8 - (r - 1) * math.sin(math.radians(a))), 'Y3')
    frames.append(c)
group.add('spr_hit_effect', frames, (8, 8), 'the plain hit spark: a white star that bursts into sparks')

# --- miss label ---
GL = {'M': ['#...#', '##.##', '#.#.#', '#...#', '#...#'],
      'I': ['###', '.#.', '.#.', '.#.', '###'],
      'S': ['.###', '#...', '.##.', '...#', '###.']}
c = Canvas(24, 10)
x = 2
for ch in 'MISS':
    g = GL[ch]
    for j, row in enumerate(g):
        for i, p in enumerate(row):
            if p == '#':
                c.set(x + i, 2 + j, 'N6' if j < 3 else 'N5')
    x += len(g[0]) + 1
c.outline('N1')
group.add('spr_miss_text', [c], (12, 5), 'the miss label, white letters outlined dark')

# --- status arrow (white: its creator tints it) ---
frames = []
for f in range(4):
    c = Canvas(8, 10)
    oy = [0, 1, 2, 1][f]
    c.rect(3, 0 + oy, 2, 4, 'N6')
    poly(c, [(0.5, 4 + oy), (7.5, 4 + oy), (4, 8 + oy)], 'N6')
    c.set(3, 0 + oy, 'N5'); c.set(3, 1 + oy, 'N5')
    c.outline('N3', diagonal=False)
    frames.append(c)
group.add('spr_status_down', frames, (4, 5), 'the status arrow pointing down, white for its tint, 4 frames bobbing')

# --- poison bubbles ---
for name, size in [('spr_poison_bubble', 6), ('spr_poison_bubble_small', 5)]:
    frames = []
    for f in range(2):
        c = Canvas(size, size)
        r = size / 2 - 0.5 - 0.3 * f
        ring(c, size / 2, size / 2, r - 1, r + 0.4, 'E1')
        disc(c, size / 2, size / 2, r - 1, 'E3')
        c.set(1 if size > 5 else 1, 1 + f, 'E4')
        frames.append(c)
    group.add(name, frames, (size // 2, size // 2), 'a poison bubble, green with a glint, 2 frames')

# --- smoke cloud ---
smoke = blobs(24, 24, [(12, 13, 7), (7, 10, 5), (17, 9, 5.2), (7, 17, 4.5), (17, 17, 5), (12, 6, 4)],
              ['N2', 'N3', 'N4', 'N5'], outline='N1')
group.add('spr_smoke_grenade', [smoke], (12, 12), "the Smoke Bomb's grey cloud")

# --- Prayer's halo: a gold ring that opens over the hero ---
frames = []
for f in range(6):
    c = Canvas(24, 24)
    r = 3 + f * 1.4
    ring(c, 12, 12, r - 1.2, r, 'Y2')
    ring(c, 12, 12, r - 0.4, r, 'Y3')
    for a in range(f * 15, 360, 90):
        x, y = 12 + (r + 1.5) * math.cos(math.radians(a)), 12 - (r + 1.5) * math.sin(math.radians(a))
        c.set(int(x), int(y), 'N6')
    c.outline('Y0', diagonal=False)
    frames.append(c)
group.add('spr_prayer_effect', frames, (12, 12), "Prayer's halo: a gold ring opening, 6 frames (the last stays)")

# --- the orb's kill: a purple skull in a ring of teal sparks ---
frames = []
for f in range(4):
    c = Canvas(24, 24)
    lit_disc(c, 12, 11, 5.5, ['P1', 'P2', 'P3', 'N6'])
    c.rect(9, 10, 2, 2, 'P0'); c.rect(13, 10, 2, 2, 'P0')
    c.rect(11, 14, 2, 1, 'P0')
    c.rect(10, 16, 4, 1, 'P2')
    for a in range(f * 20, 360, 60):
        r = 8 + f
        c.set(int(12 + r * math.cos(math.radians(a))), int(12 - r * math.sin(math.radians(a))), 'T3')
    c.outline('P0', diagonal=False)
    frames.append(c)
group.add('spr_orb_death_effect', frames, (12, 12), "the trickster orb's kill: a grinning purple skull in teal sparks, 4 frames")

# --- Purification's sparkle (white: tinted with a random hue) ---
frames = []
for f, arms in enumerate([1, 2, 3, 2, 1]):
    c = Canvas(9, 9)
    star(c, 4, 4, arms, ['N6', 'N5', 'N4'], 1 if arms > 1 else 0, 'N5', 'N6')
    frames.append(c)
group.add('spr_purification_sparkle', frames, (4, 4), "a sparkle of Purification, white for its tint, 5 frames")

# --- walled in: a red no-way sign ---
c = Canvas(16, 16)
disc(c, 8, 8, 6.5, 'R1')
disc(c, 8, 8, 5.5, 'R2')
disc(c, 8, 8, 4, 'N6')
line(c, 5, 5, 11, 11, 'R2', 2)
c.outline('R0')
group.add('spr_impossible_situation', [c], (8, 8), 'the marker of a hero walled in: a red no-way sign')

# --- Shout's blast: a ring of air rushing out ---
frames = []
for f in range(5):
    c = Canvas(16, 16)
    r = 4 + f
    ring(c, 8, 8, r - 1.6, min(r, 8), 'N4' if f > 2 else 'N5')
    ring(c, 8, 8, r - 0.8, min(r, 8), 'N6' if f < 3 else 'N5')
    if f < 2:
        ring(c, 8, 8, r - 3, r - 1.6, 'Y3')
    frames.append(c)
group.add('spr_shockwave', frames, (8, 8), "Shout's blast: a ring of air rushing out, 5 frames over its 30")

# --- fireball: a flame ball heading right ---
frames = []
for f in range(4):
    c = Canvas(16, 16)
    sway = [0, 1, 0, -1][f]
    poly(c, [(1, 8 + sway), (7, 4), (11, 5), (11, 11), (7, 12)], 'R2')
    poly(c, [(3, 8 + sway), (8, 6), (11, 7), (11, 9), (8, 10)], 'Y1')
    lit_disc(c, 10.5, 8, 3.6, ['R2', 'Y1', 'Y2', 'Y3'])
    c.set(11, 7, 'N6')
    c.outline('R0', diagonal=False)
    frames.append(c)
group.add('spr_fireball', frames, (8, 8), 'a fireball heading right (the game turns it), its tail flickering, 4 frames')

frames = []
for f in range(6):
    c = Canvas(24, 24)
    r = 3 + f * 1.6
    if f < 5:
        disc(c, 12, 12, r, 'R2' if f > 1 else 'Y2')
        disc(c, 12, 12, r * 0.7, 'Y1' if f > 2 else 'Y3')
        disc(c, 12, 12, r * 0.4, 'Y3' if f < 4 else 'R2')
        if f > 2:
            for a in range(15, 360, 72):
                disc(c, 12 + r * 0.8 * math.cos(math.radians(a)), 12 - r * 0.8 * math.sin(math.radians(a)), 1.2, 'N3')
        c.outline('R0', diagonal=False)
    else:
        for a in range(0, 360, 45):
            x, y = 12 + 9 * math.cos(math.radians(a)), 12 - 9 * math.sin(math.radians(a))
            c.set(int(x), int(y), 'Y1')
    frames.append(c)
group.add('spr_fireball_explosion', frames, (12, 12), 'the burst of a fireball: fire swelling into smoke and embers, 6 frames')

# --- ice lance ---
frames = []
for f in range(2):
    c = Canvas(24, 8)
    poly(c, [(1, 4), (5, 2), (17, 2.5), (23, 4), (17, 5.5), (5, 6)], 'B3')
    poly(c, [(5, 3), (17, 3), (22, 4), (5, 4)], 'B4')
    line(c, 6, 5, 16, 5, 'B2')
    c.set(8 + f * 6, 3, 'N6'); c.set(9 + f * 6, 3, 'N6')
    c.outline('B1', diagonal=False)
    frames.append(c)
group.add('spr_icelance', frames, (12, 4), 'the ice lance heading right (the game turns it), a glint running along it, 2 frames')

frames = []
for f in range(5):
    c = Canvas(24, 24)
    n = 6
    r = 10 - f * 1.5 if f > 0 else 10
    for i in range(n):
        a = math.radians(i * 360 / n + 15)
        tip = (12 + r * math.cos(a), 12 - r * math.sin(a))
        side1 = (12 + 2.5 * math.cos(a + 1.2), 12 - 2.5 * math.sin(a + 1.2))
        side2 = (12 + 2.5 * math.cos(a - 1.2), 12 - 2.5 * math.sin(a - 1.2))
        poly(c, [side1, tip, side2], 'B3' if i % 2 else 'B4')
    disc(c, 12, 12, 3, 'B4')
    c.set(11, 11, 'N6')
    c.outline('B1', diagonal=False)
    frames.append(c)
group.add('spr_icelance_explosion', frames, (12, 12), 'the ice burst on the target: a star of ice that turns, then shrinks away, 5 frames')

c = Canvas(12, 6)
poly(c, [(0, 3), (4, 1), (12, 3), (4, 5)], 'B3')
line(c, 3, 2, 9, 2, 'B4')
c.set(4, 2, 'N6')
c.outline('B1', diagonal=False)
group.add('spr_icelance_spike', [c], (6, 3), 'an ice spike heading right (the game turns it)', box=(1, 1, 11, 5))

c = Canvas(5, 5)
poly(c, [(2.5, 0), (5, 2.5), (2.5, 5), (0, 2.5)], 'B3')
c.set(2, 1, 'B4'); c.set(2, 2, 'N6')
c.set(2, 4, 'B1'); c.set(4, 2, 'B2')
group.add('spr_icelance_shard', [c], (2, 2), 'an ice shard')

# --- Salvation's light: a column of gold light with motes (glows) ---
frames = []
for f in range(4):
    c = Canvas(16, 32)
    for y in range(32):
        k = y / 31
        half = 3 + 3 * k
        for x in range(16):
            d = abs(x + 0.5 - 8)
            if d <= half:
                inner = d <= half * 0.45
                c.set(x, y, 'N6' if inner and y > 4 else 'Y3', 0.45 + 0.35 * k if not inner else 0.6 + 0.3 * k)
    for i in range(3):
        my = (f * 8 + i * 11) % 28 + 2
        mx = [5, 10, 7][i]
        c.set(mx, my, 'Y2')
    frames.append(c)
group.add('spr_salvation_shine', frames, (8, 28), "Salvation's light: a column of gold light with rising motes, 4 frames",
          glow=True)

# --- absorb orb: a red orb that pulses, then sinks in ---
frames = []
for f in range(4):
    c = Canvas(8, 8)
    r = [3.2, 3.6, 2.6, 1.6][f]
    lit_disc(c, 4, 4, r, ['R1', 'R2', 'R3', 'N6'])
    if f == 1:
        c.set(4, 0, 'R3'); c.set(4, 7, 'R3'); c.set(0, 4, 'R3'); c.set(7, 4, 'R3')
    c.outline('R0', diagonal=False)
    frames.append(c)
group.add('spr_absorb_effect', frames, (4, 4), 'the absorb orb: pulsing in flight (frames 0 and 1), sinking into its goal (2 and 3)')

# --- Holy Shield: a bubble of gold light round the hero (glows; it fades in and out) ---
c = Canvas(40, 40)
for y in range(40):
    for x in range(40):
        d = math.hypot(x + 0.5 - 20, y + 0.5 - 20)
        if d > 17.5:
            continue
        lit = (x + 0.5 - 20) * -0.6 + (y + 0.5 - 20) * -0.8  # from the top left
        if d > 16.5:
            c.set(x, y, 'Y3' if lit > 4 else 'Y2', 0.85)
        elif d > 15.5:
            c.set(x, y, 'N6' if lit > 8 else 'Y3', 0.5)
        else:
            c.set(x, y, 'Y3', 0.12)
for x, y in ((12, 8), (11, 9), (13, 9), (12, 10), (9, 12)):
    c.set(x, y, 'N6', 0.9)
group.add('spr_holy_shield', [c], (20, 32),
          "Holy Shield's bubble of gold light round the hero, its middle a hand above his feet", glow=True)

# --- the skill button: socket, ring, armed ring, cooldown shade, ready flash ---
S = 28
frames = []
base = Canvas(S, S)
disc(base, 14, 14, 13.5, 'N0')
disc(base, 14, 14, 12.5, 'W1')
disc(base, 14, 14, 11, 'N1')
for (x, y) in [(8, 8), (19, 9), (10, 19), (18, 18)]:
    base.set(x, y, 'N2')
frames.append(base)
for armed in (False, True):
    c = Canvas(S, S)
    outer = ['Y1', 'Y2'] if not armed else ['Y2', 'Y3']
    ring(c, 14, 14, 11, 13.5, outer[0])
    ring(c, 14, 14, 12.2, 13.5, outer[1])
    for x, y in [(14, 1), (14, 26), (1, 14), (26, 14)]:
        c.set(x, y, 'N6' if armed else 'Y3')
    ring(c, 14, 14, 13.5, 14.2, 'Y0')
    if armed:
        for a in range(0, 360, 30):
            c.set(int(14 + 12.7 * math.cos(math.radians(a))), int(14 - 12.7 * math.sin(math.radians(a))), 'N6')
    frames.append(c)
shade = Canvas(S, S)
for y in range(2, 26):
    for x in range(S):
        if (x + 0.5 - 14) ** 2 + (y + 0.5 - 14) ** 2 <= 12.2 ** 2:
            shade.set(x, y, 'N0', 0.65)
frames.append(shade)
fl = Canvas(S, S)
disc(fl, 14, 14, 13.5, 'Y3', )
for (x, y), v in list(fl.px.items()):
    fl.set(x, y, 'Y3', 0.7)
disc(fl, 14, 14, 9, 'N6')
for (x, y), v in list(fl.px.items()):
    if v[0] == PAL['N6']:
        fl.set(x, y, 'N6', 0.8)
frames.append(fl)
group.add('spr_skill_button', frames, (0, 0),
          'the skill button: its socket, its gold ring, the ring lit while armed, the cooldown shade and the ready flash',
          glow=True)

# --- the 25 ability icons ---
LINE_RAMPS = {  # (dark, base, light, highlight) of each class line
    'noble': ('B0', 'B2', 'Y2', 'Y3'), 'rogue': ('E0', 'E2', 'W3', 'E4'), 'fighter': ('N1', 'N4', 'R2', 'N6'),
    'acolyte': ('Y0', 'Y2', 'N6', 'Y3'), 'trickster': ('P0', 'P2', 'T2', 'T3')}


def icon_expel(c):  # an hourglass: the Horde stands still
    poly(c, [(5, 3), (15, 3), (10, 10), (15, 17), (5, 17), (10, 10)], 'Y2')
    poly(c, [(7, 12), (13, 12), (14.5, 16), (5.5, 16)], 'Y3')
    c.rect(4, 2, 12, 1, 'W2'); c.rect(4, 17, 12, 1, 'W2')
    c.outline('W0')


def icon_persuasion(c):  # a chest
    c.rect(4, 8, 12, 8, 'W2'); c.rect(4, 5, 12, 4, 'W3')
    c.rect(4, 9, 12, 1, 'Y1'); c.rect(9, 8, 2, 4, 'Y2')
    c.rect(5, 6, 10, 1, 'W4')
    c.outline('W0')


def icon_jump(c):  # a boot under a rising arc
    for i in range(9):
        a = math.radians(180 - i * 22.5)
        c.set(int(10 + 7 * math.cos(a)), int(10 - 7 * math.sin(a)), 'E4')
    poly(c, [(7, 11), (11, 11), (11, 15), (15, 15), (15, 18), (7, 18)], 'W2')
    c.rect(7, 11, 4, 2, 'W3')
    c.outline('W0')


def icon_lockpick(c):  # a key
    ring(c, 6, 7, 1.5, 3.6, 'Y2')
    line(c, 8.5, 9, 16, 16, 'Y2', 2)
    c.rect(13, 15, 2, 3, 'Y1'); c.rect(15, 13, 3, 2, 'Y1')
    c.set(5, 5, 'Y3')
    c.outline('Y0')


def icon_shout(c):  # a shouting face with sound rings
    lit_disc(c, 8, 10, 5, ['S1', 'S2', 'S3'])
    c.rect(8, 11, 3, 3, 'R1')
    c.rect(6, 8, 1, 1, 'N0')
    for r in (8, 10.5):
        for a in range(-40, 50, 10):
            c.set(int(8 + r * math.cos(math.radians(a))), int(10 - r * math.sin(math.radians(a))), 'N5')
    c.outline('S0')


def icon_charge(c):  # a sword point rushing right with speed lines
    line(c, 6, 10, 17, 10, 'N5', 2)
    poly(c, [(15, 8), (19, 10), (15, 12)], 'N6')
    c.rect(4, 8, 2, 5, 'R2')
    for y in (5, 15):
        line(c, 1, y, 8, y, 'R3')
    c.outline('N1')


def icon_holy_shield(c):  # a shield with a cross
    poly(c, [(4, 3), (16, 3), (16, 10), (10, 17), (4, 10)], 'N5')
    poly(c, [(5, 4), (10, 4), (10, 15), (5, 10)], 'N6')
    c.rect(9, 5, 2, 9, 'Y2'); c.rect(6, 8, 8, 2, 'Y2')
    c.outline('Y0')


def icon_salvation(c):  # a soul rising between wings
    poly(c, [(10, 9), (2, 5), (4, 12)], 'N6')
    poly(c, [(10, 9), (18, 5), (16, 12)], 'N6')
    lit_disc(c, 10, 9, 3, ['Y1', 'Y2', 'Y3'])
    ring(c, 10, 3, 1.4, 2.4, 'Y2')
    line(c, 10, 13, 10, 18, 'Y3')
    c.outline('Y0')


def icon_fireball(c):
    poly(c, [(10, 1), (15, 8), (16, 13), (10, 18), (4, 13), (5, 8), (8, 10)], 'R2')
    poly(c, [(10, 7), (13, 12), (10, 16), (7, 12)], 'Y2')
    c.rect(9, 12, 2, 3, 'Y3')
    c.outline('R0')


def icon_ice_lance(c):
    poly(c, [(3, 17), (14, 6), (17, 3), (16, 7), (5, 18)], 'B3')
    line(c, 6, 15, 15, 5, 'B4')
    c.set(15, 4, 'N6')
    poly(c, [(3, 13), (7, 17), (2, 18)], 'B2')
    c.outline('B1')


def icon_royal_boost(c):  # a crown
    poly(c, [(3, 15), (3, 6), (7, 10), (10, 4), (13, 10), (17, 6), (17, 15)], 'Y2')
    c.rect(3, 13, 15, 2, 'Y1')
    c.set(10, 8, 'R2'); c.set(6, 12, 'B3'); c.set(14, 12, 'B3')
    c.rect(4, 7, 1, 5, 'Y3')
    c.outline('Y0')


def icon_royal_discount(c):  # a coin with a percent sign
    lit_disc(c, 10, 10, 7, ['Y1', 'Y2', 'Y3'])
    ring(c, 7, 7, 0, 1.3, 'Y0'); ring(c, 13, 13, 0, 1.3, 'Y0')
    line(c, 13.5, 6, 6.5, 14, 'Y0')
    c.outline('Y0')


def icon_last_wish(c):  # a ghost
    poly(c, [(4, 18), (4, 8), (6, 4), (10, 2), (14, 4), (16, 8), (16, 18), (13, 15), (10, 18), (7, 15)], 'N5')
    poly(c, [(5, 8), (7, 4), (10, 3), (10, 16), (7, 14), (5, 16)], 'N6')
    c.rect(7, 8, 2, 2, 'B1'); c.rect(11, 8, 2, 2, 'B1')
    c.outline('N2')


def icon_shadow(c):  # a dog's head
    poly(c, [(4, 4), (7, 6), (13, 6), (16, 4), (16, 10), (14, 15), (6, 15), (4, 10)], 'N2')
    poly(c, [(7, 11), (13, 11), (12, 15), (8, 15)], 'N3')
    c.rect(9, 12, 2, 1, 'N0')
    c.set(7, 9, 'Y2'); c.set(12, 9, 'Y2')
    c.outline('N0')


def icon_speed_boost(c):  # three chevrons
    for i, colour in enumerate(['E2', 'E3', 'E4']):
        x = 3 + i * 5
        poly(c, [(x, 4), (x + 3, 4), (x + 8, 10), (x + 3, 16), (x, 16), (x + 5, 10)], colour)
    c.outline('E0')


def icon_smoke_bomb(c):  # a bomb with a burning fuse
    lit_disc(c, 9, 12, 6, ['N1', 'N2', 'N3', 'N4'])
    c.rect(11, 5, 3, 2, 'N2')
    line(c, 13, 5, 16, 2, 'W3')
    c.set(16, 1, 'Y3'); c.set(17, 2, 'Y2'); c.set(15, 1, 'R2')
    c.outline('N0')


def icon_adrenaline(c):  # a heart struck by a bolt
    disc(c, 7, 7, 3.6, 'R2'); disc(c, 13, 7, 3.6, 'R2')
    poly(c, [(3.5, 8), (16.5, 8), (10, 17)], 'R2')
    c.rect(5, 5, 2, 2, 'R3')
    poly(c, [(11, 3), (8, 10), (11, 10), (9, 16), (13, 8), (10, 8)], 'Y3')
    c.outline('R0')


def icon_battle_cry(c):  # two crossed swords
    line(c, 4, 16, 15, 4, 'N5', 2)
    line(c, 16, 16, 5, 4, 'N5', 2)
    c.rect(3, 13, 4, 2, 'R2'); c.rect(13, 13, 4, 2, 'R2')
    c.set(15, 3, 'N6'); c.set(4, 3, 'N6')
    c.outline('N1')


def icon_counter_attack(c):  # a sword under a turning arrow
    for i in range(12):
        a = math.radians(200 - i * 20)
        c.set(int(10 + 6 * math.cos(a)), int(9 - 6 * math.sin(a)), 'R2')
    poly(c, [(3, 10), (6, 13), (7, 8)], 'R2')
    line(c, 10, 6, 10, 17, 'N5', 2)
    c.rect(7, 14, 6, 1, 'W2')
    c.outline('N1')


def icon_regeneration(c):  # a green cross in a ring of leaves
    ring(c, 10, 10, 6.5, 8, 'E3')
    c.rect(8, 4, 4, 12, 'E2'); c.rect(4, 8, 12, 4, 'E2')
    c.rect(9, 5, 1, 5, 'E4')
    c.outline('E0')


def icon_purification(c):  # a drop of holy water
    poly(c, [(10, 2), (15, 11), (10, 17), (5, 11)], 'B3')
    disc(c, 10, 12, 4.8, 'B3')
    disc(c, 10, 12, 3, 'B4')
    c.set(8, 10, 'N6'); c.set(8, 11, 'N6')
    c.outline('B1')


def icon_prayer(c):  # praying hands under a halo
    ring(c, 10, 4, 1.6, 2.8, 'Y2')
    poly(c, [(10, 7), (13, 12), (13, 18), (7, 18), (7, 12)], 'S2')
    line(c, 10, 8, 10, 17, 'S1')
    c.rect(8, 11, 1, 5, 'S3')
    c.outline('S0')


def icon_jewel_rain(c):  # falling jewels
    for (x, y, colour) in [(5, 4, 'R2'), (14, 7, 'B3'), (8, 13, 'E3')]:
        poly(c, [(x, y - 3), (x + 3, y), (x, y + 3), (x - 3, y)], colour)
        c.set(x - 1, y - 1, 'N6')
    c.outline('N1')


def icon_lucky_devil(c):  # a grinning devil's face with horns
    lit_disc(c, 10, 11, 6, ['R1', 'R2', 'R3'])
    poly(c, [(4, 8), (3, 2), (7, 6)], 'N4'); poly(c, [(16, 8), (17, 2), (13, 6)], 'N4')
    c.rect(7, 9, 2, 2, 'Y3'); c.rect(11, 9, 2, 2, 'Y3')
    c.rect(7, 13, 6, 1, 'R0'); c.set(7, 12, 'R0'); c.set(12, 12, 'R0')
    c.outline('R0')


def icon_summon(c):  # a demon's eye in a teal circle
    ring(c, 10, 10, 7, 8.3, 'T2')
    poly(c, [(3, 10), (10, 5), (17, 10), (10, 15)], 'R2')
    disc(c, 10, 10, 2.6, 'Y2')
    c.rect(10, 8, 1, 5, 'N0')
    c.outline('P0')


ICONS = {3: icon_expel, 5: icon_persuasion, 7: icon_jump, 8: icon_lockpick, 11: icon_shout, 12: icon_charge,
         17: icon_holy_shield, 19: icon_salvation, 22: icon_fireball, 23: icon_ice_lance,
         1: icon_royal_boost, 2: icon_royal_discount, 4: icon_last_wish, 6: icon_shadow, 9: icon_speed_boost,
         10: icon_smoke_bomb, 13: icon_adrenaline, 14: icon_battle_cry, 15: icon_counter_attack,
         16: icon_regeneration, 18: icon_purification, 20: icon_prayer, 21: icon_jewel_rain, 24: icon_lucky_devil,
         25: icon_summon}
SLOT_TWO = [3, 5, 7, 8, 11, 12, 17, 19, 22, 23]
ORDER = SLOT_TWO + [n for n in range(1, 26) if n not in SLOT_TWO]
icons = []
for n in ORDER:
    c = Canvas(20, 20)
    ICONS[n](c)
    icons.append(c)
group.add('spr_ability_images', icons, (10, 10),
          'the ability icons: frames 0 to 9 the slot-two abilities 3, 5, 7, 8, 11, 12, 17, 19, 22, 23, '
          'frames 10 to 24 the others in number order')

group.write()
