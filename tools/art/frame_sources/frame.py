"""The interface kit: panels, bars, buttons, banner, digits, save symbol, pointers, back icon, backdrop."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)


def profile_panel(w, h, r, rings, inner):
    """A rounded panel whose rings (outline first) are the same on every side."""
    c = Canvas(w, h)
    for (x, y), d in rounded_depth(w, h, r).items():
        c.set(x, y, rings[d] if d < len(rings) else inner)
    return c


def flecks(c, spots, legend):
    for x, y, k in spots:
        c.set(x, y, legend[k])


# --- The message box: frame 0 corner (top left), 1 edge (left side), 2 fill -------------------
box_rings = ['N0', 'Y2', 'Y1', 'Y0', 'W0']
box = profile_panel(48, 48, 3, box_rings, 'W1')
corner, edge, fill = box.crop(0, 0, 16, 16), box.crop(0, 16, 16, 16), box.crop(16, 16, 16, 16)
wood = {'d': 'W0', 'l': 'W2'}
# A gold rivet in the corner, clear of where the text begins.
corner.ascii(['.a.', 'aYa', '.a.'], {'a': 'Y1', 'Y': 'Y3'}, 5, 5)
flecks(corner, [(12, 8, 'd'), (9, 12, 'l')], wood)
flecks(edge, [(9, 4, 'd'), (12, 9, 'l'), (8, 12, 'd')], wood)
# The fill is drawn turned a quarter round: its grain runs up and down here, across in the box.
grain = []
for x, y0, n, k in [(3, 1, 4, 'd'), (7, 5, 5, 'd'), (10, 1, 2, 'l'), (11, 10, 4, 'd'), (5, 11, 3, 'l'), (14, 6, 2, 'd')]:
    grain += [(x, y, k) for y in range(y0, y0 + n)]
flecks(fill, grain, wood)
write(OUT + '/message_box.svg', strip([corner, edge, fill]),
      'spr_message_box: frame 0 the top-left corner, 1 the left edge, 2 the fill (turned by the box)')

# --- The message bar: frame 0 its left end (turned half round for the right end), 1 the middle ---
bar = profile_panel(48, 16, 2, ['N0', 'Y2', 'Y0', 'N2'], 'N1')
bar_end, bar_mid = bar.crop(0, 0, 16, 16), bar.crop(16, 0, 16, 16)
bar_end.ascii(['.a.', 'aYa', 'aya', '.a.'], {'a': 'Y0', 'Y': 'Y3', 'y': 'Y1'}, 5, 6)
stone = {'p': 'N2', 'c': 'N0'}
flecks(bar_end, [(11, 5, 'p'), (13, 10, 'c'), (14, 10, 'c')], stone)
flecks(bar_mid, [(2, 5, 'p'), (6, 9, 'c'), (7, 9, 'c'), (11, 6, 'p'), (12, 6, 'p'), (14, 10, 'p')], stone)
write(OUT + '/message_line.svg', strip([bar_end, bar_mid]),
      'spr_message_line: frame 0 the left end (turned for the right end), 1 the middle')


# --- The text button: 24 x 24 pieces, frame 0 left end, 1 middle, 2 right end; lit from the top left ---
def lit_panel(w, h, r, lit, shade, face):
    c = Canvas(w, h)
    for (x, y), d in rounded_depth(w, h, r).items():
        light = min(x, y) <= min(w - 1 - x, h - 1 - y)
        rings = lit if light else shade
        c.set(x, y, rings[d] if d < len(rings) else face)
    return c


button = lit_panel(72, 24, 4, ['N0', 'Y3', 'Y2', 'Y0', 'N3'], ['N0', 'Y0', 'Y1', 'Y0', 'N1', 'N1'], 'N2')
b_left, b_mid, b_right = button.crop(0, 0, 24, 24), button.crop(24, 0, 24, 24), button.crop(48, 0, 24, 24)
write(OUT + '/text_button.svg', strip([b_left, b_mid, b_right]),
      'spr_text_button: frame 0 the left end, 1 the middle, 2 the right end')

# --- The achievement banner: a ribbon of 16 x 16 pieces, frame 0 left end, 1 middle, 2 right end ---
ribbon_left = [
    '....oooooooooooo',
    '...oggggggggggg',
    '.oooGGGGGGGGGGGG',
    'otttGhhhhhhhhhhh',
    '.ottGbbbbbbbbbbb',
    '..otGbbbbbbbbbbb',
    '...oGbbbbbbbbbbb',
    '...oGbbbbbbbbbbb',
    '...oGbbbbbbbbbbb',
    '...oGbbbbbbbbbbb',
    '..otGbbbbbbbbbbb',
    '.ottGbbbbbbbbbbb',
    'otttGdddddddddddd',
    '.oooyyyyyyyyyyyy',
    '...oGGGGGGGGGGGG',
    '....oooooooooooo',
]
ribbon_left = [r.ljust(16, r[-1])[:16] for r in ribbon_left]
rleg = {'o': 'B0', 'g': 'Y2', 'G': 'Y0', 'y': 'Y1', 'h': 'B2', 'b': 'B1', 'd': 'B0', 't': 'P1'}
a_left = Canvas(16, 16)
a_left.ascii(ribbon_left, rleg)
a_mid = Canvas(16, 16)
for x in range(16):
    for y in range(16):
        v = a_left.get(15, y)
        if v:
            a_mid.set(x, y, v)
a_right = Canvas(16, 16)
a_right.blit(a_left, 0, 0, flip=True)
# Light from the top left: the right end's gold edge is the darker one.
for y in range(16):
    for x in range(16):
        if a_right.get(x, y) == col('Y2') and x >= 11:
            pass
write(OUT + '/achievement.svg', strip([a_left, a_mid, a_right]),
      'spr_achievement: frame 0 the left end, 1 the middle, 2 the right end')


def rings(w, h, cx, cy, steps, rx=1.0, ry=1.0):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            d = math.hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry)
            for limit, colour, alpha in steps:
                if d <= limit:
                    c.set(x, y, colour, alpha)
                    break
    return c


glow = rings(16, 16, 8, 8, [(1.6, 'N6', 0.95), (3.2, 'Y3', 0.75), (4.8, 'Y3', 0.5), (6.4, 'Y2', 0.3), (8.0, 'Y2', 0.14)],
             rx=0.7, ry=1.0)
write(OUT + '/achievement_glow.svg', glow, 'spr_achievement_glow: the glow that sweeps across the title')

shine = Canvas(16, 16)
for y in range(16):
    for x in range(16):
        # A slanted streak, leaning right: it turns over as its horizontal scale passes 0.
        u = (x + 0.5 - 8) - (8 - (y + 0.5)) * 0.45
        v = abs(y + 0.5 - 8)
        if v > 7.5:
            continue
        k = abs(u)
        fade = 1.0 - v / 8.5
        if k < 0.8:
            shine.set(x, y, 'N6', min(1.0, 0.55 + fade))
        elif k < 1.8:
            shine.set(x, y, 'Y3', 0.6 * fade + 0.2)
        elif k < 2.8 and fade > 0.2:
            shine.set(x, y, 'N6', 0.3 * fade)
write(OUT + '/achievement_shine.svg', shine, 'spr_achievement_shine: the shine that sweeps across the title')

# --- The digits: frame n shows digit n ---------------------------------------------------------
small = {
    0: ['.####.', '######', '##..##', '##..##', '##..##', '##..##', '##..##', '##..##', '######', '.####.'],
    1: ['..##..', '.###..', '####..', '..##..', '..##..', '..##..', '..##..', '..##..', '######', '######'],
    2: ['.####.', '######', '##..##', '....##', '...###', '..###.', '.###..', '###...', '######', '######'],
    3: ['.####.', '######', '##..##', '....##', '..###.', '..####', '....##', '##..##', '######', '.####.'],
    4: ['...###', '..####', '.##.##', '##..##', '##..##', '######', '######', '....##', '....##', '....##'],
    5: ['######', '######', '##....', '#####.', '######', '....##', '....##', '##..##', '######', '.####.'],
    6: ['.####.', '######', '##....', '##....', '#####.', '######', '##..##', '##..##', '######', '.####.'],
    7: ['######', '######', '....##', '...###', '...##.', '..###.', '..##..', '..##..', '..##..', '..##..'],
    8: ['.####.', '######', '##..##', '##..##', '.####.', '######', '##..##', '##..##', '######', '.####.'],
    9: ['.####.', '######', '##..##', '##..##', '######', '.#####', '....##', '....##', '######', '.####.'],
}
big = {
    0: ['.#######.', '#########', '#########', '###...###', '###...###', '###...###', '###...###', '###...###',
        '###...###', '###...###', '#########', '#########', '.#######.'],
    1: ['...###...', '..####...', '.#####...', '######...', '...###...', '...###...', '...###...', '...###...',
        '...###...', '...###...', '#########', '#########', '#########'],
    2: ['.#######.', '#########', '#########', '###...###', '......###', '.....####', '...#####.', '..#####..',
        '.####....', '####.....', '#########', '#########', '#########'],
    3: ['.#######.', '#########', '#########', '###...###', '......###', '...######', '...#####.', '...######',
        '......###', '###...###', '#########', '#########', '.#######.'],
    4: ['.....####', '....#####', '...######', '..###.###', '.###..###', '###...###', '#########', '#########',
        '#########', '......###', '......###', '......###', '......###'],
    5: ['#########', '#########', '#########', '###......', '########.', '#########', '#########', '......###',
        '......###', '###...###', '#########', '#########', '.#######.'],
    6: ['.#######.', '#########', '#########', '###......', '###......', '########.', '#########', '#########',
        '###...###', '###...###', '#########', '#########', '.#######.'],
    7: ['#########', '#########', '#########', '......###', '.....####', '....####.', '...####..', '...###...',
        '...###...', '...###...', '...###...', '...###...', '...###...'],
    8: ['.#######.', '#########', '###...###', '###...###', '#########', '.#######.', '#########', '###...###',
        '###...###', '###...###', '#########', '#########', '.#######.'],
    9: ['.#######.', '#########', '#########', '###...###', '###...###', '#########', '#########', '.########',
        '......###', '......###', '#########', '#########', '.#######.'],
}


def digit_strip(glyphs, fw, fh, light_rows):
    frames = []
    for n in range(10):
        rows = glyphs[n]
        gw, gh = len(rows[0]), len(rows)
        c = Canvas(fw, fh)
        ox, oy = (fw - gw) // 2, (fh - gh) // 2
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == '#':
                    c.set(ox + i, oy + j, 'N6' if j < light_rows else 'N5')
        c.outline('N0')
        frames.append(c)
    return strip(frames)


write(OUT + '/damage_digits.svg', digit_strip(small, 8, 12, 5),
      'spr_damage_digits: frame n shows the digit n (white, tinted by the game)')
write(OUT + '/damage_digits_big.svg', digit_strip(big, 11, 15, 7),
      'spr_damage_digits_big: frame n shows the digit n, for a critical hit (white, tinted by the game)')

# --- The save symbol: a memory crystal turning round, 8 frames ---------------------------------
def crystal(theta, w=16, h=16, cx=8.0, top=1, mid=6, bottom=14, radius=6.2):
    c = Canvas(w, h)
    shades = ['B1', 'B2', 'B3', 'B4']
    for y in range(top, bottom + 1):
        t = (y + 0.5 - top) / (mid + 0.5 - top) if y <= mid else (bottom + 0.5 - y) / (bottom + 0.5 - mid)
        r = radius * max(0.0, min(1.0, t))
        verts = [(r * math.cos(theta + k * math.pi / 2), r * math.sin(theta + k * math.pi / 2)) for k in range(4)]
        for x in range(w):
            u = x + 0.5 - cx
            for k in range(4):
                (x0, z0), (x1, z1) = verts[k], verts[(k + 1) % 4]
                n = theta + k * math.pi / 2 + math.pi / 4
                if math.sin(n) <= 0:
                    continue
                lo, hi = min(x0, x1), max(x0, x1)
                if lo - 0.01 <= u <= hi + 0.01 and hi - lo > 0.05:
                    light = -math.cos(n) * 0.55 + math.sin(n) * 0.45 + (0.35 if y <= mid else -0.15)
                    i = 0 if light < 0.05 else 1 if light < 0.4 else 2 if light < 0.75 else 3
                    c.set(x, y, shades[i])
                    break
    c.outline('B0', diagonal=False)
    return c


save_frames = []
for f in range(4):
    c = crystal(f * math.pi / 8)  # a quarter turn brings the square back: 4 frames of 1/16 turn each
    if f in (1, 2):
        sx, sy = (11, 3) if f == 1 else (12, 2)
        for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
            c.set(sx + dx, sy + dy, 'N6')
    save_frames.append(c)
write(OUT + '/save_symbol.svg', strip(save_frames), 'spr_save_symbol: the memory crystal turning, 4 frames')

# --- The desktop pointers: the hot spot is the tip, at the origin ------------------------------
arrow = [
    'X.......',
    'XX......',
    'XhX.....',
    'XhgX....',
    'XhggX...',
    'XhgggX..',
    'XhggggX.',
    'XhgXXXXX',
    'XgXXgX..',
    'XX.XgX..',
    'X...XgX.',
    '....XX..',
]
pointer = Canvas(8, 12)
pointer.ascii(arrow, {'X': 'N0', 'h': 'Y3', 'g': 'Y2'})
pressed = Canvas(8, 12)
pressed.ascii(arrow, {'X': 'N0', 'h': 'Y2', 'g': 'Y1'})
for x, y in [(3, 0), (4, 0), (5, 2), (6, 1)]:
    pressed.set(x, y, 'N6')
write(OUT + '/pointer.svg', strip([pointer, pressed]),
      'spr_pointer: the desktop pointer, frame 0 resting, 1 pressed; its tip the hot spot')

# --- The back icon: a stone square with a gold trim and a turning arrow (drawn at four times) ---
back = Canvas(24, 24)
back.blit(lit_panel(22, 22, 4, ['N0', 'Y3', 'Y2', 'Y0', 'N3'], ['N0', 'Y0', 'Y1', 'Y0', 'N1'], 'N2'), 1, 1)
back_arrow = [
    '....XX.........',
    '...XwX.........',
    '..XwwXXXXXXX...',
    '.XwwwwwwwwwwX..',
    'XwwwwwwwwwwwsX.',
    '.XwwwwwwwwwwwsX',
    '..XwwXXXXXXwwsX',
    '...XwX....XwwsX',
    '....XX....XwwsX',
    '....XXXXXXXwwsX',
    '....XwwwwwwwssX',
    '....XsssssssssX',
    '....XXXXXXXXXX.',
]
back.ascii(back_arrow, {'X': 'N0', 'w': 'N6', 's': 'N4'}, 4, 5)
write(OUT + '/back_icon.svg', back, 'spr_back_icon: the back button of the menu pages (drawn at four times)')

# --- The menu backdrop (opaque, tiled) and its pattern (white, drawn at ten times) ---------------
backdrop = Canvas(32, 32)
for y in range(32):
    for x in range(32):
        row = y // 8
        bx = (x + (8 if row % 2 else 0)) % 16
        by = y % 8
        if by == 7 or bx == 15:
            backdrop.set(x, y, 'N0')
        elif by == 0 or bx == 0:
            backdrop.set(x, y, 'N2')
        else:
            backdrop.set(x, y, 'N1')
rnd = Rand(7)
for _ in range(14):
    x, y = rnd.int(0, 31), rnd.int(0, 31)
    if backdrop.get(x, y) == col('N1'):
        backdrop.set(x, y, 'P0' if rnd.int(0, 2) else 'N2')
write(OUT + '/menu_backdrop.svg', backdrop, 'spr_menu_backdrop: the opaque backdrop of the menu pages, tiled')

pattern = Canvas(16, 16)
for y in range(16):
    for x in range(16):
        if (x + y) % 16 == 7 or (x - y) % 16 == 8:
            pattern.set(x, y, 'N6', 0.22)
for x, y in [(7, 0), (15, 8), (7, 8), (15, 0)]:
    pass
for (x, y) in [(0, 0), (8, 8)]:
    for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
        pattern.set((x + dx) % 16, (y + dy) % 16, 'N6', 0.35 if (dx, dy) == (0, 0) else 0.18)
write(OUT + '/menu_pattern.svg', pattern, 'spr_menu_pattern: the pattern over the menu backdrop, tiled at ten times')

# --- The hint hand: frame 0 the open hand, 1 pressing, 2 tapping; the fingertip at the origin ---
hand = [
    '.XXX..........',
    'XwwwX.........',
    'XwwsX.........',
    'XwwsX.........',
    'XwwsX.........',
    'XwwsXXX.......',
    'XwwsXwsXXX....',
    'XwwsXwsXwsXX..',
    'XwwwXwsXwsXsX.',
    'XwwwwwwwwwwsX.',
    'XwwwwwwwwwwsX.',
    'XwwwwwwwwwsX..',
    'XwwwwwwwwwsX..',
    '.XwwwwwwwsX...',
    '.XXXXXXXXXX...',
    '.XbbbbbbbbX...',
    '.XBBBBBBBBX...',
    '.XXXXXXXXXX...',
]
thumb = ['.XX.', 'XwwX', 'XwwwX', '.XwwX', '..XwX']
hleg = {'X': 'N0', 'w': 'N6', 's': 'N4', 'b': 'B3', 'B': 'B2'}


def hand_frame(lift, marks):
    c = Canvas(20, 24)
    body = Canvas(14, 18)
    body.ascii(hand, hleg)
    rows = hand if lift == 0 else hand[:1] + hand[1 + lift:]
    body = Canvas(14, 18)
    body.ascii(rows, hleg)
    c.blit(body, 8, 3)
    th = Canvas(5, 5)
    th.ascii(['.XX..', 'XwwX.', 'XwwwX', '.XwwX', '..XXX'], hleg)
    c.blit(th, 5, 11 - lift)
    for x, y, k in marks:
        c.set(x, y, k)
    return c


ring = [(x, y, 'Y2') for x, y in [(7, 3), (7, 2), (8, 1), (9, 0), (10, 0), (11, 0), (12, 1), (13, 2), (13, 3)]]
ticks = [(x, y, 'Y3') for x, y in [(6, 0), (7, 1), (10, 0), (10, 1), (14, 0), (13, 1), (5, 3), (6, 3), (14, 3), (15, 3)]]
frames = [hand_frame(0, []), hand_frame(2, ring), hand_frame(2, ticks)]
write(OUT + '/tutorial_finger.svg', strip(frames),
      'spr_tutorial_finger: the hint hand, frame 0 open, 1 pressing, 2 tapping; the fingertip at the origin')

# --- The shine round a character ----------------------------------------------------------------
cshine = Canvas(32, 32)
for y in range(32):
    for x in range(32):
        dx, dy = x + 0.5 - 16, y + 0.5 - 16
        d = math.hypot(dx, dy)
        ang = math.atan2(dy, dx)
        ray = abs(math.cos(4 * ang))
        if d < 3:
            cshine.set(x, y, 'N6', 0.9)
        elif d < 6:
            cshine.set(x, y, 'Y3', 0.6)
        elif d < 15.5 and ray > 0.92 - d * 0.004:
            cshine.set(x, y, 'Y3', max(0.08, 0.55 - d * 0.03))
        elif d < 9:
            cshine.set(x, y, 'Y2', 0.25)
write(OUT + '/character_shine.svg', cshine, 'spr_character_shine: the shine round a character')

# --- The black of the fades (the endless stage change tiles it over the view, enlarged) --------
fade = Canvas(8, 8)
fade.rect(0, 0, 8, 8, 'N0')
write(OUT + '/fade.svg', fade, 'spr_fade: the black of the fades, tiled')
