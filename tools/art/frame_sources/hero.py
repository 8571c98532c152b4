"""The hero: the parts of his thirty class pictures and their compose recipes, his jump poses,
the poses of his spell, shout, charge and shield, his tombstone, his shadow, his arrows and
his shine.

The class pictures are composed at build time (pelg_art_gen compose) from the layered parts
written here: legs per walk frame, arms per walk and swing frame, body, head and hair per
facing, the rank marks, all placed with per-frame offsets and painted in the colours of the
class line. The parts are drawn in four template ramps that the line's colour recipe repaints:
  cloth (blue)   the line's main colour        trim (red)   its second colour
  cape (green)   the cape of the third rank    hose (teal)  trousers and stockings
Everything else (skin, hair, boots, metal, gold) keeps its own colours.

Frame layout of a class picture: 28 frames of 32 x 32, seven per facing in the order 0 (right),
90 (away), 180 (left), 270 (toward the viewer); in each block frames 0 to 3 walk (0 stands)
and frames 3 to 6 swing the weapon arm (3 is shared). The feet stand on the origin (16, 28).
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

W = H = 32
RIGHT, UP, LEFT, DOWN = range(4)

# ---- materials ------------------------------------------------------------------------
# Each: (outline, shadow, base, light); None for the outline: never outlined (details that
# sit inside a part).
MAT = {
    'skin': ('S0', 'S1', 'S2', 'S3'),
    'hair_m': ('W0', 'W1', 'W2', 'W3'),
    'hair_f': ('Y0', 'Y1', 'Y2', 'Y3'),
    'cloth': ('B0', 'B1', 'B2', 'B3'),
    'trim': ('R0', 'R1', 'R2', 'R3'),
    'cape': ('E0', 'E1', 'E2', 'E3'),
    'hose': ('T0', 'T1', 'T2', 'T3'),
    'boot': ('W0', 'W0', 'W1', 'W2'),
    'steel': ('N1', 'N3', 'N4', 'N5'),
    'gold': ('Y0', 'Y1', 'Y2', 'Y3'),
    'halo': ('Y1', 'Y2', 'Y3', 'N6'),
    'dark': ('N0', 'N1', 'N2', 'N3'),
    'band': ('R0', 'R1', 'R2', 'R3'),
    'plume': ('R0', 'R1', 'R2', 'R3'),
    'stone': ('N1', 'N3', 'N4', 'N5'),
    'earth': ('W0', 'W1', 'W2', 'W3'),
    'grass': ('E0', 'E1', 'E2', 'E3'),
    'arrow': ('Y0', 'Y1', 'Y2', 'Y3'),
    'flash': ('Y1', 'Y3', 'Y3', 'N6'),
    'glow': ('T0', 'T2', 'T2', 'T3'),
    'sparkle': (None, 'P3', 'P3', 'P3'),
    'ward': ('B0', 'B1', 'B2', 'B3'),
    # flat details (no shading, no outline)
    'eye': (None, 'N0', 'N0', 'N0'),
    'mouth': (None, 'S1', 'S1', 'S1'),
    'gem_r': (None, 'R2', 'R2', 'R3'),
    'gem_b': (None, 'B3', 'B3', 'B4'),
    'spark': (None, 'N6', 'N6', 'N6'),
    'star': (None, 'Y3', 'Y3', 'Y3'),
    'engrave': (None, 'N2', 'N2', 'N2'),
}
SHADE = {'o': 0, 's': 1, 'b': 2, 'l': 3}

# The template ramps and each class line's colours for them (paint lines of the recipes).
TEMPLATE = {'cloth': MAT['cloth'], 'trim': MAT['trim'], 'cape': MAT['cape'], 'hose': MAT['hose']}
LINES = {
    'noble': {'cloth': ('B0', 'B1', 'B2', 'B3'), 'trim': ('Y0', 'Y1', 'Y2', 'Y3'),
              'cape': ('R0', 'R1', 'R2', 'R3'), 'hose': ('N2', 'N4', 'N5', 'N6')},
    'rogue': {'cloth': ('E0', 'E1', 'E2', 'E3'), 'trim': ('W0', 'W1', 'W2', 'W3'),
              'cape': ('N0', 'N1', 'N2', 'N3'), 'hose': ('E0', 'E0', 'E1', 'E2')},
    'fighter': {'cloth': ('N1', 'N2', 'N3', 'N4'), 'trim': ('R0', 'R1', 'R2', 'R3'),
                'cape': ('R0', 'R1', 'R2', 'R3'), 'hose': ('N0', 'N1', 'N2', 'N3')},
    'acolyte': {'cloth': ('N2', 'N4', 'N5', 'N6'), 'trim': ('Y0', 'Y1', 'Y2', 'Y3'),
                'cape': ('Y0', 'Y1', 'Y2', 'Y3'), 'hose': ('N2', 'N3', 'N4', 'N5')},
    'trickster': {'cloth': ('P0', 'P1', 'P2', 'P3'), 'trim': ('T0', 'T1', 'T2', 'T3'),
                  'cape': ('T0', 'T1', 'T2', 'T3'), 'hose': ('P0', 'P0', 'P1', 'P2')},
}
LINE_WORDS = {
    'noble': 'royal blue and gold, a red cape',
    'rogue': 'green and leather brown, a dark cloak',
    'fighter': 'steel grey and red, a red cape',
    'acolyte': 'white and gold, a golden mantle',
    'trickster': 'purple and teal, a teal cloak',
}


# ---- parts: pixels of materials, shaded and outlined -----------------------------------

class Part:
    """Pixels of materials (with an optional forced shade), shaded from the top left and
    outlined in the darkest colour of each material's ramp when rendered."""

    def __init__(self):
        self.px = {}

    def put(self, x, y, mat, shade=None):
        if 0 <= x < W and 0 <= y < H:
            self.px[(x, y)] = (mat, shade)

    def erase(self, x, y):
        self.px.pop((x, y), None)

    def rect(self, x, y, w, h, mat, shade=None):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, mat, shade)

    def ascii(self, rows, legend, ox, oy):
        """legend: char -> (material, shade or None); '.' and ' ' leave pixels alone;
        '_' erases."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in '. ':
                    continue
                if ch == '_':
                    self.erase(ox + i, oy + j)
                    continue
                mat, shade = legend[ch]
                self.put(ox + i, oy + j, mat, shade)

    def line(self, x0, y0, x1, y1, mat, shade=None, brush=2):
        """A thick line of brush x brush squares (their top left on the line)."""
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for t in range(n + 1):
            x = round(x0 + (x1 - x0) * t / n)
            y = round(y0 + (y1 - y0) * t / n)
            self.rect(x, y, brush, brush, mat, shade)

    def add(self, other):
        self.px.update(other.px)
        return self

    def mirrored(self):
        p = Part()
        for (x, y), v in self.px.items():
            p.px[(W - 1 - x, y)] = v
        return p

    def mask(self):
        return set(self.px)

    def render(self, joins=(), canvas=None):
        """Shades every pixel (light where its own material ends above or left of it, shadow
        where it ends below or right, base inside) and outlines the part where it borders on
        nothing (pixels of the join masks count as part of it: no outline toward them)."""
        c = canvas or Canvas(W, H)
        joined = set()
        for j in joins:
            joined |= j
        same = lambda x, y, m: self.px.get((x, y), (None,))[0] == m
        for (x, y), (mat, shade) in self.px.items():
            ramp = MAT[mat]
            if shade is None:
                tl = not same(x, y - 1, mat) or not same(x - 1, y, mat)
                br = not same(x, y + 1, mat) or not same(x + 1, y, mat)
                shade = 'l' if tl and not br else 's' if br and not tl else 'b'
            c.set(x, y, ramp[SHADE[shade]])
        for y in range(H):
            for x in range(W):
                if (x, y) in self.px or (x, y) in joined:
                    continue
                for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                    v = self.px.get((x + dx, y + dy))
                    if v is not None and MAT[v[0]][0] is not None:
                        c.set(x, y, MAT[v[0]][0])
                        break
        return c


def legend(**kw):
    """Legend from char=material or char=(material, shade)."""
    return {k: (v if isinstance(v, tuple) else (v, None)) for k, v in kw.items()}


def by_facing(right, up, down):
    """Four facings from the right, away and toward views: the left is the right mirrored."""
    return [right, up, right.mirrored(), down]


def render_all(parts, joins=None):
    joins = joins or [()] * len(parts)
    return [p.render(j) for p, j in zip(parts, joins)]


def save_strip(name, canvases, title):
    write('%s/%s.svg' % (OUT, name), strip(canvases), title)


# ---- the head ---------------------------------------------------------------------------

HEAD_ROWS = [
    '..FFFFFF..',
    '.FFFFFFFF.',
    'FFFFFFFFFF',
    'FFFFFFFFFF',
    'FFFFFFFFFF',
    'FFFFFFFFFF',
    '.FFFFFFFF.',
    '..FFFFFF..',
]
HEAD_X, HEAD_Y = 11, 7
LG = legend(F='skin', f=('skin', 's'), g=('skin', 'l'), e='eye', m='mouth',
            H='hair', h=('hair', 's'), i=('hair', 'l'),
            C='cloth', c=('cloth', 's'), k=('cloth', 'l'), T='trim', t=('trim', 's'), u=('trim', 'l'),
            P='cape', p=('cape', 's'), L='hose', l=('hose', 's'), K='boot',
            S='steel', s=('steel', 's'), w=('steel', 'l'), G='gold', y=('gold', 's'), Y=('gold', 'l'),
            O='halo', D='dark', d=('dark', 's'), R='band', r='gem_r', b='gem_b', Q='plume', q=('plume', 'l'),
            x='spark', z='star')


def head(facing):
    p = Part()
    p.ascii(HEAD_ROWS, LG, HEAD_X, HEAD_Y)
    if facing == DOWN:
        for x in (13, 18):
            p.put(x, 11, 'eye')
            p.put(x, 12, 'eye')
        p.put(15, 13, 'mouth')
        p.put(16, 13, 'mouth')
    elif facing == RIGHT:
        p.put(18, 11, 'eye')
        p.put(18, 12, 'eye')
        p.put(21, 12, 'skin')       # the nose
        p.put(15, 12, 'skin', 's')  # the ear
    return p


HEAD_MASK = head(DOWN).mask()


def hair(rows_by_facing, mat):
    """Hair from ASCII per facing (columns from 9); 'H' hair, 'h' its shadow, 'i' its light."""
    parts = []
    for rows in rows_by_facing:
        p = Part()
        p.ascii(rows, {k: (mat, v[1]) for k, v in LG.items() if v[0] == 'hair'}, 9, 5)
        parts.append(p)
    return parts


# Rows from y = 5, columns from x = 9.
HAIR_M = [
    [  # right
        '..............',
        '.....HHHHH....',
        '....HHHHHHHH..',
        '...HHHHHHHHHH.',
        '...HHHHHHHHHH.',
        '...HHHHHHhH...',
        '...HHhH.......',
        '...HHhH.......',
        '....HH........',
    ],
    [  # away
        '..............',
        '.....HHHH.....',
        '...HHiiHHHH...',
        '..HHiHHHHHHH..',
        '..HHHHHHHHHH..',
        '..HHHHHHHHHH..',
        '...HHHHHhHH...',
        '...HHhHHHHH...',
        '...HHHHhHHH...',
        '....HHHHHH....',
    ],
    [  # toward
        '..............',
        '.....HHHH.....',
        '...HHHHHHHH...',
        '..HHHHHHHHHH..',
        '..HHHHHHHHHH..',
        '..HHHhHHhHHH..',
        '..HH......HH..',
        '..H........H..',
    ],
]
HAIR_F = [
    [  # right
        '..............',
        '.....HHHHH....',
        '....HHHHHHHH..',
        '...HHHHHHHHHH.',
        '...HHHHHHHHHH.',
        '..HHHHHHHHhH..',
        '..HHHhHH......',
        '..HHhHHH......',
        '..HHhHHH......',
        '..HHhHH.......',
        '..HHhHH.......',
        '..HHhH........',
        '...HhH........',
        '...HH.........',
    ],
    [  # away
        '..............',
        '.....HHHH.....',
        '...HHiiHHHH...',
        '..HHiHHHHHHH..',
        '..HHHHHHHHHH..',
        '.HHHHHHHHHHHH.',
        '.HHHhHHHHhHHH.',
        '.HHHhHHHHhHHH.',
        '.HHhHHHHHHhHH.',
        '..HhHHHHHHhH..',
        '...HhHHHHhH...',
        '...HHhHHhHH...',
        '....HHHHHH....',
    ],
    [  # toward
        '..............',
        '.....HHHH.....',
        '...HHHHHHHH...',
        '..HHHHHHHHHH..',
        '..HHHHHHHHHH..',
        '.HHHHhHHhHHHH.',
        '.HHH......HHH.',
        '.HhH......HhH.',
        '.HhH......HhH.',
        '.HhH......HhH.',
        '.HhH......HhH.',
        '.HH........HH.',
        '.HH........HH.',
    ],
]


def hair_parts(rows, mat):
    r, u, d = hair(rows, mat)
    return by_facing(r, u, d)


# ---- the body -----------------------------------------------------------------------------

def body(facing, female):
    p = Part()
    if facing in (UP, DOWN):
        rows = [
            '.CCCCCC.',
            'CCCTTCCC',
            'CCCTTCCC',
            'CCCTTCCC',
            'TTTTTTTT',
        ]
        if facing == UP:
            rows = [r.replace('CCCTTCCC', 'CCCCCCCC') for r in rows]
        p.ascii(rows, LG, 12, 15)
        if female:
            p.ascii([
                '.CCCCCCCC.',
                '.CCCCCCCC.',
                'CCCCCCCCCC',
                'CCCCCCCCCC',
                'TTTTTTTTTT',
            ], LG, 11, 20)
        else:
            p.ascii(['CCCCCCCC', 'CCCCCCCC'], LG, 12, 20)
    else:
        p.ascii([
            '..CCCC.',
            '.CCCCCC',
            'CCCCCCC',
            'CCCCCCC',
            'TTTTTTT',
        ], LG, 12, 15)
        if female:
            p.ascii([
                '.CCCCCC.',
                '.CCCCCCC',
                'CCCCCCCC',
                'CCCCCCCC',
                'TTTTTTTT',
            ], LG, 12, 20)
        else:
            p.ascii(['CCCCCCC', 'CCCCCCC'], LG, 12, 20)
    return p


def body_parts(female):
    return by_facing(body(RIGHT, female), body(UP, female), body(DOWN, female))


# ---- legs: four walk poses per facing ---------------------------------------------------

def leg_front(x0, lift, outward, shade=None):
    p = Part()
    p.rect(x0, 20, 2, 5 - lift, 'hose', shade)
    bx = x0 - 1 if outward < 0 else x0
    p.rect(bx, 25 - lift, 3, 2, 'boot', shade)
    return p


def leg_side(hip, foot, lift, shade=None):
    p = Part()
    p.line(hip, 20, foot, 23 - lift, 'hose', shade)
    p.rect(foot, 25 - lift, 3, 2, 'boot', shade)
    p.rect(foot, 24 - lift, 2, 1, 'boot', shade)
    return p


def legs(facing, pose):
    if facing in (UP, DOWN):
        lifts = [(0, 0), (1, 0), (0, 0), (0, 1)][pose]
        left, right = leg_front(13, lifts[0], -1), leg_front(17, lifts[1], 1)
        canvas = left.render()
        right.render(canvas=canvas)
        return canvas
    # Side views: the far leg (darker) first, then the near leg over it.
    far_near = [((14, 0), (15, 0)), ((12, 0), (17, 0)), ((14, 1), (15, 0)), ((17, 0), (12, 0))][pose]
    (ff, fl), (nf, nl) = far_near
    far = leg_side(14, ff, fl, 's')
    near = leg_side(15, nf, nl)
    if facing == LEFT:
        far, near = far.mirrored(), near.mirrored()
    canvas = far.render()
    near.render(canvas=canvas)
    return canvas


# ---- arms: seven frames per facing (walk 0-3, swing 3-6) ----------------------------------

def arm(shoulder, hand, shade=None):
    p = Part()
    p.line(shoulder[0], shoulder[1], hand[0], hand[1], 'cloth', shade)
    p.rect(hand[0], hand[1] + 1, 2, 2, 'skin', shade)
    return p


# Hand positions (the top left of the 2 x 2 hand, one pixel below the sleeve's end).
SIDE_NEAR = [(15, 19), (13, 18), (15, 19), (17, 18), (13, 12), (19, 17), (18, 19)]
SIDE_FAR = [(14, 19), (16, 18), (14, 19), (12, 18), (12, 18), (13, 19), (13, 19)]
# Toward and away views: the viewer's left arm and right arm (the weapon arm).
FRONT_LEFT = [(10, 19), (10, 20), (10, 19), (10, 20), (10, 19), (10, 19), (10, 19)]
FRONT_RIGHT = [(20, 19), (20, 18), (20, 19), (21, 18), (17, 17), (20, 19), (22, 17)]
BACK_RIGHT = [(20, 19), (20, 18), (20, 19), (21, 18), (21, 11), (22, 16), (21, 19)]


def arms(facing, frame, near):
    """near: the arm drawn over the body; else the one behind it (only the side views have one)."""
    if facing in (RIGHT, LEFT):
        if near:
            p = arm((15, 16), SIDE_NEAR[frame])
        else:
            p = arm((14, 16), SIDE_FAR[frame], 's')
        return p.mirrored() if facing == LEFT else p
    if not near:
        return Part()
    right = BACK_RIGHT if facing == UP else FRONT_RIGHT
    p = arm((10, 15), FRONT_LEFT[frame])
    p.add(arm((20, 15), right[frame]))
    return p


def arm_strip(near):
    frames = []
    for facing in range(4):
        for f in range(7):
            if facing in (UP, DOWN) and near:
                # Two arms: each outlined on its own so that the one crossing the body shows.
                right = BACK_RIGHT if facing == UP else FRONT_RIGHT
                c = arm((10, 15), FRONT_LEFT[f]).render()
                arm((20, 15), right[f]).render(canvas=c)
                frames.append(c)
            else:
                frames.append(arms(facing, f, near).render())
    return frames


# ---- the cape: behind him, over his back when he walks away -------------------------------

def cape(facing, pose):
    p = Part()
    sway = [0, 1, 0, 1][pose]
    if facing == DOWN:
        p.ascii([
            '...PPPPPPPP...',
            '..PPPPPPPPPP..',
            '..PPPPPPPPPP..',
            '.PPPPPPPPPPPP.',
            '.PPPPPPPPPPPP.',
            '.PPPPPPPPPPPP.',
            'PPPPPPPPPPPPPP',
            'PPPPPPPPPPPPPP',
            'PPPPPPPPPPPPPP',
            'pPPPPPPPPPPPPp',
        ], LG, 9, 15)
    elif facing == UP:
        p.ascii([
            '.PPPPPPPP.',
            'PPPPPPPPPP',
            'PPPPPPPPPP',
            'PPPpPPPPPP',
            'PPPpPPPpPP',
            'PPPpPPPpPP',
            'PPpPPPPpPP',
            'PPpPPPPPpP',
            'PPpPPPPPpP',
        ], LG, 11, 15)
        hem = 24 - sway
        for x in range(11, 21):
            p.put(x, hem, 'cape', 's' if (x + sway) % 3 == 0 else None)
        p.put(10, 22, 'cape')
        p.put(21, 22, 'cape')
        p.put(10, 23, 'cape')
        p.put(21, 23, 'cape')
    else:
        trail = [0, 1, 0, 1][pose]
        rows = [
            '....PPP',
            '...PPPP',
            '...PPPP',
            '..PPPPP',
            '..PPPPP',
            '.PPPPPP',
            '.PPPPPP',
            'PPPPPPP',
            'pPPPPPP',
        ]
        p.ascii(rows, LG, 9 - trail, 15)
        if facing == LEFT:
            p = p.mirrored()
    return p


def mantle():
    """The cape's top over his shoulders, seen from the front, with its golden clasp."""
    p = Part()
    p.ascii([
        '.PPPPPPPPPP.',
        'PPPPPGGPPPPP',
        'PP........PP',
    ], LG, 10, 15)
    return p


# ---- rank marks: the line's mark on his head (and the plate of the paladin) ---------------

def mark(rows_right, rows_up, rows_down, ox, oy):
    r, u, d = Part(), Part(), Part()
    r.ascii(rows_right, LG, ox, oy)
    u.ascii(rows_up, LG, ox, oy)
    d.ascii(rows_down, LG, ox, oy)
    return by_facing(r, u, d)


# Marks: rows from y = 0, columns from x = 9 (14 wide: 9 to 22).
CORONET = mark(
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '....Y..Y..Y...',
     '....GGGGGGG...'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '...Y..YY..Y...',
     '...GGGGGGGG...'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '...Y..YY..Y...',
     '...GGGrrGGG...'],
    9, 0)
CROWN = mark(
    ['..............',
     '..............',
     '....Y..Y..Y...',
     '....GG.G.GG...',
     '....GGGGGGG...',
     '....GGGGGGG...',
     '....GrGGGbG...'],
    ['..............',
     '..............',
     '...Y..YY..Y...',
     '...GG.GG.GG...',
     '...GGGGGGGG...',
     '...GGGGGGGG...',
     '...GGGGGGGG...'],
    ['..............',
     '..............',
     '...Y..YY..Y...',
     '...GG.GG.GG...',
     '...GGGGGGGG...',
     '...GGGGGGGG...',
     '...GbGrrGbG...'],
    9, 0)
HOOD = mark(
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....CCCCC....',
     '....CCCCCCCC..',
     '...CCCCCCCCCC.',
     '...CCCCCCCTTT.',
     '..CCCCCCT.....',
     '..CCCCCT......',
     '..CCCCCT......',
     '..CCCCCT......',
     '..CcCCCT......',
     '...TTTTT......',
     '...TTTT.......'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....CCCC.....',
     '...CCCCCCCC...',
     '..CCCCCCCCCC..',
     '..CCCCCCCCCC..',
     '..CCCCCCCCCC..',
     '..CCCCcCCCCC..',
     '..CCCCcCCCCC..',
     '..CCCCCcCCCC..',
     '..CCCCCCCCCC..',
     '...TTTTTTTT...',
     '....TTTTTT....'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....CCCC.....',
     '...CCCCCCCC...',
     '..CCCCCCCCCC..',
     '..CCCTTTTCCC..',
     '.CCTT....TTCC.',
     '.CCT......TCC.',
     '.CT........TC.',
     '.CT........TC.',
     '.CCT......TCC.',
     '..CTT....TTC..',
     '...TTTTTTTT...'],
    9, 0)
NINJA = mark(
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....DDDDD....',
     '....DDDDDDDD..',
     '...DDDDDDDDDD.',
     '..RRRRRRRRRRR.',
     'RRDDDDDDD.....',
     '.RDDDDDD......',
     '..DDDDDD......',
     '..DDDDDD......',
     '..DDDDDDDDDDD.',
     '...DDDDDDDDD..',
     '...DDDDD......'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....DDDD.....',
     '...DDDDDDDD...',
     '..DDDDDDDDDD..',
     '..RRRRRRRRRR..',
     '..DDDDRRDDDD..',
     '..DDDDDRDDDD..',
     '..DDDDDDRDDD..',
     '..DDDDDDRDDD..',
     '..DDDDDDDDDD..',
     '...DDDDDDDD...',
     '....DDDDDD....'],
    ['..............',
     '..............',
     '..............',
     '..............',
     '..............',
     '.....DDDD.....',
     '...DDDDDDDD...',
     '..DDDDDDDDDD..',
     '..RRRRRRRRRR..',
     '.DDD......DDD.',
     '.DD........DD.',
     '.DD........DD.',
     '.DD........DD.',
     '.DDDDDDDDDDDD.',
     '..DDDDDDDDDD..',
     '...DDDDDDDD...'],
    9, 0)
HELMET = mark(
    ['..............',
     '..............',
     '..............',
     '......SSS.....',
     '....SSSSSSS...',
     '...SSSSSSSSS..',
     '...SSSSSSSSSS.',
     '..SSSSSSSSSSS.',
     '..SSSSSSSSSSSS',
     '..SSSSSS...SS.',
     '..SSSSS.......',
     '..SSSSS.......',
     '...SSS........'],
    ['..............',
     '..............',
     '..............',
     '......SS......',
     '....SSSSSS....',
     '...SSSSSSSS...',
     '..SSSSSSSSSS..',
     '..SSSSSSSSSS..',
     '.SSSSSSSSSSSS.',
     '.SSSSSSSSSSSS.',
     '..SSSSSSSSSS..',
     '..SSSSSSSSSS..',
     '...SSSSSSSS...'],
    ['..............',
     '..............',
     '..............',
     '......SS......',
     '....SSSSSS....',
     '...SSSSSSSS...',
     '..SSSSSSSSSS..',
     '..SSSSSSSSSS..',
     '.SSSSSSSSSSSS.',
     '.SS...SS...SS.',
     '.SS...SS...SS.',
     '.SS........SS.',
     '..S........S..'],
    9, 0)
PLUME = mark(
    ['..............',
     '.....QQQ......',
     '...QQQQQQ.....',
     '..QQQ.........',
     '..............'],
    ['..............',
     '......QQ......',
     '......QQ......',
     '......QQ......',
     '..............'],
    ['..............',
     '......QQ......',
     '.....QQQQ.....',
     '......QQ......',
     '..............'],
    9, 0)
HALO = mark(
    ['..............',
     '.....OOOO.....',
     '...OO....OO...',
     '.....OOOO.....'],
    ['..............',
     '.....OOOO.....',
     '...OO....OO...',
     '.....OOOO.....'],
    ['..............',
     '.....OOOO.....',
     '...OO....OO...',
     '.....OOOO.....'],
    9, 0)
HALO_BIG = mark(
    ['..x........x..',
     '....OOOOOO....',
     '..OO......OO..',
     '.O..........O.',
     '..OO......OO..',
     '....OOOOOO....'],
    ['..x........x..',
     '....OOOOOO....',
     '..OO......OO..',
     '.O..........O.',
     '..OO......OO..',
     '....OOOOOO....'],
    ['..x........x..',
     '....OOOOOO....',
     '..OO......OO..',
     '.O..........O.',
     '..OO......OO..',
     '....OOOOOO....'],
    9, -1)
HAT = mark(
    ['..........C...',
     '.........CC...',
     '........CCC...',
     '.......CCCC...',
     '......CCCCC...',
     '.....TTTTTTT..',
     '..CCCCCCCCCCCC'],
    ['..............',
     '.........CC...',
     '........CCC...',
     '.......CCCC...',
     '......CCCCC...',
     '....TTTTTTTT..',
     '.CCCCCCCCCCCC.'],
    ['..............',
     '.........CC...',
     '........CCC...',
     '.......CCCC...',
     '.....CCCCCC...',
     '....TTTTTTTT..',
     '.CCCCCCCCCCCC.'],
    9, 0)
HAT_TALL = mark(
    ['.............C.',
     '............CC.',
     '...........CCC.',
     '..........CCC..',
     '.........CCCz..',
     '........CCCCC..',
     '.......CCCCCC..',
     '......CCzCCCC..',
     '.....TTTTTTTTT.',
     'CCCCCCCCCCCCCCC'],
    ['..............',
     '.............C',
     '............CC',
     '...........CCC',
     '..........CCC.',
     '.........CCCC.',
     '.......CCCCC..',
     '.....CCCCCCC..',
     '....TTTTTTTT..',
     'CCCCCCCCCCCCCC'],
    ['..............',
     '.............C',
     '............CC',
     '...........CCC',
     '..........CCC.',
     '.........CzCC.',
     '.......CCCCC..',
     '.....CCCzCCC..',
     '....TTTTTTTT..',
     'CCCCCCCCCCCCCC'],
    8, -2)


def breastplate(facing):
    p = Part()
    if facing == DOWN:
        p.ascii(['.SSSSSS.',
                 'SSSwSSSS',
                 'SSSSSSSS',
                 '.SSGGSS.'], LG, 12, 15)
    elif facing == UP:
        p.ascii(['.SSSSSS.',
                 'SSSSSSSS',
                 'SSSSSSSS',
                 '.SSSSSS.'], LG, 12, 15)
    else:
        p.ascii(['..SSSS.',
                 '.SSSwSS',
                 'SSSSSSS',
                 '.SSSSSG'], LG, 12, 15)
    return p


BREASTPLATE = by_facing(breastplate(RIGHT), breastplate(UP), breastplate(DOWN))


# ---- the jump: rising (knees up, arms raised over the head) and falling (legs out, arms
# spread); the arms are laid over the head.

def jump_legs():
    rising = leg_front(13, 3, -1).render()
    leg_front(17, 2, 1).render(canvas=rising)
    falling = Part()
    falling.line(13, 20, 11, 23, 'hose')
    falling.rect(10, 25, 3, 2, 'boot')
    falling.rect(11, 24, 2, 1, 'boot')
    c = falling.render()
    right = Part()
    right.line(17, 20, 19, 23, 'hose')
    right.rect(19, 25, 3, 2, 'boot')
    right.rect(19, 24, 2, 1, 'boot')
    right.render(canvas=c)
    return [rising, c]


def jump_arms():
    out = []
    for left, right in (((8, 7), (22, 7)), ((7, 15), (23, 15))):
        c = arm((10, 15), left).render()
        arm((20, 15), right).render(canvas=c)
        out.append(c)
    return out


# ---- write the parts ------------------------------------------------------------------------

def part(name, canvases, title):
    save_strip(name, canvases, 'hero part: ' + title)


head_parts = by_facing(head(RIGHT), head(UP), head(DOWN))
part('head', render_all(head_parts), 'the head, one frame per facing (0, 90, 180, 270)')
# The hair meets the face without an outline between them.
hair_joins = [[h.mask()] for h in head_parts]
part('hair_short', render_all(hair_parts(HAIR_M, 'hair_m'), hair_joins), "the prince's short hair, per facing")
part('hair_long', render_all(hair_parts(HAIR_F, 'hair_f'), hair_joins), "the princess's long hair, per facing")
part('body_tunic', render_all(body_parts(False)), "the prince's tunic, per facing")
part('body_dress', render_all(body_parts(True)), "the princess's dress, per facing")
part('legs', [legs(f, pose) for f in range(4) for pose in range(4)], 'the legs, four walk poses per facing')
part('arm_far', arm_strip(False), 'the arm behind the body, seven frames per facing (side views only)')
part('arm_near', arm_strip(True), 'the arms over the body, seven frames per facing (walk, then swing)')
part('cape', [cape(f, pose).render() for f in range(4) for pose in range(4)] + [mantle().render()],
     'the cape, four walk poses per facing, then its top over the shoulders seen from the front')
part('coronet', render_all(CORONET), 'the coronet of the second noble rank, per facing')
part('crown', render_all(CROWN), 'the crown of the third noble rank, per facing')
# Hoods and helmets frame the face: no outline toward it.
face_joins = [[h.mask()] for h in head_parts]
part('hood', render_all(HOOD, face_joins), "the thief's hood, per facing")
part('ninja_hood', render_all(NINJA, face_joins), "the ninja's hood, mask and headband, per facing")
part('helmet', render_all(HELMET, face_joins), "the knight's helmet, per facing")
part('plume', render_all(PLUME), "the paladin's plume, per facing")
part('breastplate', render_all(BREASTPLATE), "the paladin's breastplate, per facing")
part('halo', render_all(HALO), "the monk's halo, per facing")
part('halo_big', render_all(HALO_BIG), "the saint's halo, per facing")
part('hat', render_all(HAT), "the mage's hat, per facing")
part('hat_tall', render_all(HAT_TALL), "the wizard's hat, per facing")
part('legs_jump', jump_legs(), 'the legs of the jump: rising, falling')
part('arms_jump', jump_arms(), 'the arms of the jump: rising, falling')


# ---- the recipes ----------------------------------------------------------------------------

def hexes(ramp):
    return [PAL[c] for c in ramp]


def write_text(name, text):
    with open('%s/%s' % (OUT, name), 'w') as f:
        f.write(text)


write_text('frames.compose', '''# The frame layout of a class picture: 28 frames, seven per facing in the order 0 (right),
# 90 (away), 180 (left), 270 (toward the viewer); in each block frames 0 to 3 walk (0 stands)
# and frames 3 to 6 swing the weapon arm, starting from the last walk frame.
frame_size 32 32
frames 28
# A part drawn once per facing.
sequence facing 0*7 1*7 2*7 3*7
# The legs: four walk poses per facing; the swing keeps the stride of the side views and
# plants both feet in the others.
sequence walk 0 1 2 3*4  4 5 6 7 4*3  8 9 10 11*4  12 13 14 15 12*3
# The cape behind him (not when he walks away) and over his back (only then).
sequence cape_under 0 1 2 3*4  -*7  8 9 10 11*4  12 13 14 15 12*3
sequence cape_over -*7  4 5 6 7 4*3  -*7  16*7
# The arms: under the head, except the arm raised for the blow in the side and away views,
# which is drawn over everything (see figure_top.compose).
sequence arm_under 0 1 2 3 - 5 6  7 8 9 10 - 12 13  14 15 16 17 - 19 20  21 22 23 24 25 26 27
sequence arm_over -*4 4 -*2  -*4 11 -*2  -*4 18 -*2  -*7
# The upper body bobs a pixel with each step, draws back for the swing and leans into the blow.
motion upper 0,0 0,-1 0,0 0,-1 -1,-1 1,0 1,0  0,0 0,-1 0,0 0,-1 0,-1 0,0 0,0  0,0 0,-1 0,0 0,-1 1,-1 -1,0 -1,0  0,0 0,-1 0,0 0,-1 0,-1 0,0 0,0
''')

for line, colours in LINES.items():
    text = '# The colours of the %s line: %s.\n' % (line, LINE_WORDS[line])
    for part_name in ('cloth', 'trim', 'cape', 'hose'):
        for a, b in zip(hexes(TEMPLATE[part_name]), hexes(colours[part_name])):
            text += 'paint %s %s\n' % (a, b)
    write_text('colours_%s.compose' % line, text)

FIGURE = {
    'male': ('tunic', 'hair_short', 'the prince: short hair, tunic and trousers'),
    'female': ('dress', 'hair_long', 'the princess: long hair, dress'),
}
for gender, (body_name, hair_name, words) in FIGURE.items():
    write_text('figure_%s_lower.compose' % gender, '''# %s; the parts under his marks' middle layer.
layer arm_far.svg strip 28 offsets upper painted
layer legs.svg strip 16 pick walk painted
layer body_%s.svg strip 4 pick facing offsets upper painted
''' % (words[0].upper() + words[1:], body_name))
    write_text('figure_%s_upper.compose' % gender, '''# %s; the parts over the middle layer.
layer arm_near.svg strip 28 pick arm_under offsets upper painted
layer head.svg strip 4 pick facing offsets upper
layer %s.svg strip 4 pick facing offsets upper
''' % (words[0].upper() + words[1:], hair_name))

CAPE_UNDER = 'layer cape.svg strip 17 pick cape_under offsets upper painted\n'
CAPE_OVER = 'layer cape.svg strip 17 pick cape_over offsets upper painted\n'
write_text('figure_top.compose', '''# The arm raised for the blow in the side and away views: over the head and its marks.
layer arm_near.svg strip 28 pick arm_over offsets upper painted
''')


def head_layer(name, painted=False):
    return 'layer %s.svg strip 4 pick facing offsets upper%s\n' % (name, ' painted' if painted else '')


# The class pictures by hero index: line, rank, and per rank: (middle layers, top layers, words).
RANKS = {
    'noble': [('', '', 'bareheaded'), ('', head_layer('coronet'), 'a golden coronet'),
              ('', head_layer('crown'), 'a tall crown and a red cape')],
    'rogue': [('', '', 'bareheaded'), ('', head_layer('hood', True), 'a hood'),
              ('', head_layer('ninja_hood'), 'a dark hood and mask, a dark cloak')],
    'fighter': [('', '', 'bareheaded'), ('', head_layer('helmet'), 'a steel helmet'),
                (head_layer('breastplate'), head_layer('helmet') + head_layer('plume'),
                 'a plumed helmet, a breastplate and a red cape')],
    'acolyte': [('', '', 'bareheaded'), ('', head_layer('halo'), 'a halo'),
                ('', head_layer('halo_big'), 'a shining halo and a golden mantle')],
    'trickster': [('', '', 'bareheaded'), ('', head_layer('hat', True), 'a pointed hat'),
                  ('', head_layer('hat_tall', True), 'a tall starred hat and a teal cloak')],
}
NAMES = [
    ('noble', 'male', ['spr_noble_male', 'spr_prince', 'spr_king']),
    ('noble', 'female', ['spr_noble_female', 'spr_princess', 'spr_queen']),
    ('rogue', 'male', ['spr_rogue_male', 'spr_thief_male', 'spr_ninja_male']),
    ('rogue', 'female', ['spr_rogue_female', 'spr_thief_female', 'spr_ninja_female']),
    ('fighter', 'male', ['spr_fighter_male', 'spr_knight_male', 'spr_paladin_male']),
    ('fighter', 'female', ['spr_fighter_female', 'spr_knight_female', 'spr_paladin_female']),
    ('acolyte', 'male', ['spr_acolyte_male', 'spr_monk_male', 'spr_saint_male']),
    ('acolyte', 'female', ['spr_acolyte_female', 'spr_monk_female', 'spr_saint_female']),
    ('trickster', 'male', ['spr_trickster_male', 'spr_mage_male', 'spr_wizard_male']),
    ('trickster', 'female', ['spr_trickster_female', 'spr_mage_female', 'spr_wizard_female']),
]
RANK_WORDS = ['first', 'second', 'third']
GENDER_WORDS = {'male': 'prince', 'female': 'princess'}

recipes = []
for line, gender, names in NAMES:
    for rank, name in enumerate(names):
        middle, top, words = RANKS[line][rank]
        cape_under = CAPE_UNDER if rank == 2 else ''
        cape_over = CAPE_OVER if rank == 2 else ''
        file = name[len('spr_'):] + '.compose'
        write_text(file, '''# %s: the %s line's %s rank (%s): %s.
base frames.compose
base colours_%s.compose
%sbase figure_%s_lower.compose
%s%sbase figure_%s_upper.compose
%sbase figure_top.compose
''' % (name, line, RANK_WORDS[rank], GENDER_WORDS[gender], words, line, cape_under, gender, middle, cape_over,
         gender, top))
        recipes.append((name, file))

JUMPS = [('spr_thief_male_jump', 'male', 'hood', True, False), ('spr_thief_female_jump', 'female', 'hood', True, False),
         ('spr_ninja_male_jump', 'male', 'ninja_hood', False, True),
         ('spr_ninja_female_jump', 'female', 'ninja_hood', False, True)]
for name, gender, hood, painted, caped in JUMPS:
    body_name, hair_name, _ = FIGURE[gender]
    file = name[len('spr_'):] + '.compose'
    write_text(file, '''# %s: the leap of the Jump, toward the viewer: frame 0 rising, 1 falling.
frame_size 32 32
frames 2
base colours_rogue.compose
%slayer legs_jump.svg strip 2 painted
layer body_%s.svg strip 4 pick 3 3 painted
%slayer head.svg strip 4 pick 3 3
layer %s.svg strip 4 pick 3 3
layer %s.svg strip 4 pick 3 3%s
layer arms_jump.svg strip 2 painted
''' % (name, 'layer cape.svg strip 17 pick 12 12 painted\n' if caped else '', body_name,
       'layer cape.svg strip 17 pick 16 16 painted\n' if caped else '', hair_name, hood,
       ' painted' if painted else ''))


# ---- the poses of the abilities ----------------------------------------------------------
# Pictures that take the place of the class picture while an ability holds the hero still:
# the spell of the mage and the wizard (arms raised, a light at each hand), the shout of the
# knight and the paladin (mouth open, leaning into it, fists back), their charge (a lunge
# with the sword held out, two strides per facing) and the shield of the monk and the saint
# (a golden shield raised before him). They are composed like the class pictures, from the
# same parts and the line's colours, with the pose's own arms and pieces; the spell, shout and
# shield keep the class picture's 28-frame layout (every frame of a facing's block shows the
# pose, so whichever frame the hero stood at keeps his facing), the charge has two frames
# per facing.

def head_shout(facing):
    p = head(facing)
    if facing == DOWN:
        p.erase(15, 13)
        p.erase(16, 13)
        p.rect(15, 13, 2, 1, 'eye')
        p.rect(15, 14, 2, 1, 'gem_r')
        for x in (13, 18):  # the eyes squeezed to slits under frowning brows
            p.put(x, 11, 'skin')
        p.put(12, 10, 'eye')
        p.put(19, 10, 'eye')
    elif facing == RIGHT:
        p.put(18, 13, 'eye')
        p.put(19, 13, 'eye')
        p.put(19, 14, 'gem_r')
        p.put(18, 11, 'skin')
        p.put(17, 10, 'eye')
    return p


def arms_pair(left_hand, right_hand):
    """The two arms of the away and toward views, each outlined on its own."""
    return [arm((10, 15), left_hand), arm((20, 15), right_hand)]


def render_parts(parts):
    c = Canvas(W, H)
    for part_ in parts:
        part_.render(canvas=c)
    return c


def side_arms(far_hand, near_hand):
    return arm((14, 16), far_hand, 's'), arm((15, 16), near_hand)


# Per pose and facing (right, away, toward): the far arm's hand (side views) and the near
# arms' hands.
POSE_ARMS = {
    'spell': {RIGHT: ((20, 6), (22, 9)), UP: ((8, 7), (22, 7)), DOWN: ((8, 7), (22, 7))},
    'shout': {RIGHT: ((11, 18), (12, 19)), UP: ((7, 19), (23, 19)), DOWN: ((7, 19), (23, 19))},
    'charge': {RIGHT: ((18, 16), (19, 17)), UP: ((18, 12), (20, 11)), DOWN: ((13, 18), (17, 18))},
    'shield': {RIGHT: ((18, 14), (19, 15)), UP: ((9, 10), (21, 10)), DOWN: ((11, 17), (19, 17))},
}


def pose_arms(pose, near):
    """Four frames, one per facing (0, 90, 180, 270)."""
    frames = []
    for facing in range(4):
        base = RIGHT if facing == LEFT else facing
        a, b = POSE_ARMS[pose][base]
        if base == RIGHT:
            far, near_arm = side_arms(a, b)
            part_ = near_arm if near else far
            frames.append((part_.mirrored() if facing == LEFT else part_).render())
        elif near:
            frames.append(render_parts(arms_pair(a, b)))
        else:
            frames.append(Canvas(W, H))
    return frames


def orb(p, cx, cy, big):
    """A light held in the hand: a white core, a teal ring, and in the bright frame an outer
    ring of purple sparks."""
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            d = abs(dx) + abs(dy)
            if d <= 1:
                p.put(cx + dx, cy + dy, 'spark')
            elif d <= 2:
                p.put(cx + dx, cy + dy, 'glow', 'l' if big else 'b')
    if big:
        for dx, dy in ((0, -4), (-3, -2), (3, -2), (-3, 2), (3, 2)):
            p.put(cx + dx, cy + dy, 'sparkle')


def spell_glow(facing, big):
    p = Part()
    base = RIGHT if facing == LEFT else facing
    for hand in POSE_ARMS['spell'][base]:
        orb(p, hand[0] + 1, hand[1] - (1 if base == RIGHT else 0), big)
    return p.mirrored() if facing == LEFT else p


def shout_marks(facing):
    """Short strokes of the voice before his mouth."""
    p = Part()
    base = RIGHT if facing == LEFT else facing
    if base == RIGHT:
        strokes = [((23, 10), (25, 8)), ((24, 13), (27, 13)), ((23, 16), (25, 18))]
    elif base == DOWN:
        strokes = [((9, 10), (7, 8)), ((8, 13), (5, 13)), ((22, 10), (24, 8)), ((23, 13), (26, 13))]
    else:
        strokes = [((12, 4), (10, 2)), ((15, 3), (15, 0)), ((19, 4), (21, 2))]
    for a, b in strokes:
        p.line(a[0], a[1], b[0], b[1], 'flash', brush=1)
    return p.mirrored() if facing == LEFT else p


def sword(facing):
    """The sword held out in the lunge: blade steel, guard gold, pointing the way he runs."""
    p = Part()
    base = RIGHT if facing == LEFT else facing
    if base == RIGHT:
        p.rect(22, 17, 8, 2, 'steel')
        p.put(30, 17, 'steel', 'l')
        p.rect(23, 17, 6, 1, 'steel', 'l')
        p.rect(21, 15, 1, 5, 'gold')
    elif base == DOWN:
        p.rect(15, 22, 2, 7, 'steel')
        p.put(15, 29, 'steel', 'l')
        p.rect(15, 22, 1, 6, 'steel', 'l')
        p.rect(13, 21, 6, 1, 'gold')
    else:
        p.rect(21, 2, 2, 8, 'steel')
        p.put(21, 1, 'steel', 'l')
        p.rect(21, 3, 1, 7, 'steel', 'l')
        p.rect(19, 10, 6, 1, 'gold')
    return p.mirrored() if facing == LEFT else p


SHIELD_LG = legend(G='gold', A='ward', x='spark')


def shield(facing):
    """The shield raised before him: a gold rim, a blue face, a white cross (seen edge-on
    from the side; from behind only its rim shows round his shoulders)."""
    p = Part()
    base = RIGHT if facing == LEFT else facing
    if base == RIGHT:
        p.ascii(['.GG.',
                 'GAAG',
                 'GAAG',
                 'GxAG',
                 'xxxG',
                 'GxAG',
                 'GxAG',
                 'GAAG',
                 'GAAG',
                 '.GG.'], SHIELD_LG, 20, 11)
    elif base == DOWN:
        p.ascii(['...GGGGG...',
                 '.GGAAxAAGG.',
                 '.GAAAxAAAG.',
                 'GAAAAxAAAAG',
                 'GAxxxxxxxAG',
                 'GAAAAxAAAAG',
                 'GAAAAxAAAAG',
                 '.GAAAxAAAG.',
                 '.GGAAxAAGG.',
                 '...GGGGG...'], SHIELD_LG, 10, 14)
    else:
        p.ascii(['....GGGGGGGG....',
                 '..GGGGGGGGGGGG..',
                 '.GGGGGGGGGGGGGG.',
                 'GGGGGGGGGGGGGGGG',
                 'GGGGGGGGGGGGGGGG',
                 'GGGGGGGGGGGGGGGG',
                 'GGGGGGGGGGGGGGGG',
                 'GGGGGGGGGGGGGGGG',
                 'GGGGGGGGGGGGGGGG',
                 '.GGGGGGGGGGGGGG.',
                 '..GGGGGGGGGGGG..',
                 '....GGGGGGGG....'], SHIELD_LG, 8, 5)
    return p.mirrored() if facing == LEFT else p


def per_facing(make):
    return [make(f) for f in range(4)]


part('head_shout', render_all(per_facing(head_shout), [[h.mask()] for h in head_parts]),
     'the head of the shout, mouth open, one frame per facing')
for pose_name in POSE_ARMS:
    part('arm_far_%s' % pose_name, pose_arms(pose_name, False),
         'the arm behind the body in the %s, one frame per facing (side views only)' % pose_name)
    part('arm_near_%s' % pose_name, pose_arms(pose_name, True),
         'the arms over the body in the %s, one frame per facing' % pose_name)
part('spell_glow', [spell_glow(f, big).render() for f in range(4) for big in (False, True)],
     'the lights at the hands of the spell, a dim and a bright frame per facing')
part('shout_marks', [shout_marks(f).render() for f in range(4)], 'the strokes of the shout, one frame per facing')
part('sword_charge', [sword(f).render() for f in range(4)], 'the sword held out in the charge, one frame per facing')
part('shield_raised', [shield(f).render() if f != UP else Canvas(W, H) for f in range(4)],
     'the shield raised before him, one frame per facing (none from behind: see shield_behind)')
part('shield_behind', [shield(UP).render() if f == UP else Canvas(W, H) for f in range(4)],
     'the shield held before him, seen from behind round his shoulders (the away view only)')


def seq(values):
    return ' '.join(str(v) for v in values)


def offsets(values):
    return ' '.join('%d,%d' % v for v in values)


# Per pose: frames per facing, the legs' walk poses per frame of a facing (as offsets into the
# facing's four), the upper body's offset per facing and frame, and the pieces laid over the
# figure (file, strip frames, per-frame pick by facing and frame, under or over the body).
POSES = {
    'spell': (7, [0] * 7, {RIGHT: [(0, 0)] * 7, UP: [(0, 0)] * 7, LEFT: [(0, 0)] * 7, DOWN: [(0, 0)] * 7},
              [('spell_glow', 8, lambda f, i: 2 * f + i % 2, 'over')]),
    'shout': (7, [0] * 7, {RIGHT: [(1, 1)] * 7, UP: [(0, 1)] * 7, LEFT: [(-1, 1)] * 7, DOWN: [(0, 1)] * 7},
              [('shout_marks', 4, lambda f, i: f, 'over')]),
    'charge': (2, [1, 3], {RIGHT: [(2, 0), (2, -1)], UP: [(0, -1), (0, 0)], LEFT: [(-2, 0), (-2, -1)],
                           DOWN: [(0, 1), (0, 0)]},
               [('sword_charge', 4, lambda f, i: f, 'over')]),
    'shield': (7, [0] * 7, {RIGHT: [(0, 0)] * 7, UP: [(0, 0)] * 7, LEFT: [(0, 0)] * 7, DOWN: [(0, 0)] * 7},
               [('shield_behind', 4, lambda f, i: f, 'under'), ('shield_raised', 4, lambda f, i: f, 'over')]),
}
POSE_WORDS = {
    'spell': 'the spell: arms raised, a light at each hand',
    'shout': 'the shout: mouth open, leaning into it, fists drawn back',
    'charge': 'the charge: a lunge with the sword held out, two strides per facing (2 x facing / 90 + stride)',
    'shield': 'the shield: a golden shield raised before him',
}
# The pictures by pose: (name, line, gender, rank).
POSE_PICTURES = {
    'spell': [('spr_mage_male_spell', 'trickster', 'male', 1), ('spr_mage_female_spell', 'trickster', 'female', 1),
              ('spr_wizard_male_spell', 'trickster', 'male', 2),
              ('spr_wizard_female_spell', 'trickster', 'female', 2)],
    'shout': [('spr_knight_male_shout', 'fighter', 'male', 1), ('spr_knight_female_shout', 'fighter', 'female', 1),
              ('spr_paladin_male_shout', 'fighter', 'male', 2),
              ('spr_paladin_female_shout', 'fighter', 'female', 2)],
    'charge': [('spr_knight_male_charge', 'fighter', 'male', 1), ('spr_knight_female_charge', 'fighter', 'female', 1),
               ('spr_paladin_male_charge', 'fighter', 'male', 2),
               ('spr_paladin_female_charge', 'fighter', 'female', 2)],
    'shield': [('spr_monk_male_shield', 'acolyte', 'male', 1), ('spr_monk_female_shield', 'acolyte', 'female', 1),
               ('spr_saint_male_shield', 'acolyte', 'male', 2), ('spr_saint_female_shield', 'acolyte', 'female', 2)],
}
STANDING_CAPE = {'under': [0, None, 8, 12], 'over': [None, 4, None, 16]}


def pose_recipe(name, pose, line, gender, rank):
    per, legs_of, lean, pieces = POSES[pose]
    frames = [(f, i) for f in range(4) for i in range(per)]
    body_name, hair_name, _ = FIGURE[gender]
    middle, top, words = RANKS[line][rank]
    pick = lambda fn: seq('-' if fn(f, i) is None else fn(f, i) for f, i in frames)
    text = '# %s: the %s line\'s %s rank (%s, %s) in %s.\n' % (name, line, RANK_WORDS[rank], GENDER_WORDS[gender],
                                                               words, POSE_WORDS[pose])
    text += 'frame_size 32 32\nframes %d\n' % len(frames)
    text += 'sequence facing %s\n' % pick(lambda f, i: f)
    text += 'sequence stride %s\n' % pick(lambda f, i: 4 * f + legs_of[i])
    text += 'motion upper %s\n' % offsets(lean[f][i] for f, i in frames)
    text += 'base colours_%s.compose\n' % line
    if rank == 2:
        text += 'layer cape.svg strip 17 pick %s offsets upper painted\n' % pick(lambda f, i: STANDING_CAPE['under'][f])
    under = [p for p in pieces if p[3] == 'under']
    over = [p for p in pieces if p[3] == 'over']
    for file, count, fn, _ in under:
        text += 'layer %s.svg strip %d pick %s offsets upper\n' % (file, count, pick(fn))
    text += 'layer arm_far_%s.svg strip 4 pick facing offsets upper painted\n' % pose
    text += 'layer legs.svg strip 16 pick stride painted\n'
    text += 'layer body_%s.svg strip 4 pick facing offsets upper painted\n' % body_name
    text += middle
    if rank == 2:
        text += 'layer cape.svg strip 17 pick %s offsets upper painted\n' % pick(lambda f, i: STANDING_CAPE['over'][f])
    text += 'layer arm_near_%s.svg strip 4 pick facing offsets upper painted\n' % pose
    text += head_layer('head_shout' if pose == 'shout' else 'head')
    text += head_layer(hair_name)
    text += top
    for file, count, fn, _ in over:
        text += 'layer %s.svg strip %d pick %s offsets upper\n' % (file, count, pick(fn))
    write_text(name[len('spr_'):] + '.compose', text)
    return len(frames)


pose_entries = []
for pose, pictures in POSE_PICTURES.items():
    for name, line, gender, rank in pictures:
        pose_entries.append((pose, name, pose_recipe(name, pose, line, gender, rank)))


# ---- the tombstone, the shadow, the arrows and the shine -----------------------------------

def tombstone():
    p = Part()
    p.ascii([
        '....DDDDDD....',
        '..DDDDDDDDDD..',
        '.DDDDDDDDDDDD.',
        '.DDDDDDDDDDDD.',
        '.DDDDDDDDDDDD.',
        '.DDDDDDDDDDDD.',
    ], legend(D='stone'), 9, 8)
    p.rect(10, 14, 12, 11, 'stone')
    for y in range(10, 20):
        p.put(15, y, 'engrave')
        p.put(16, y, 'engrave')
    for x in range(13, 19):
        p.put(x, 12, 'engrave')
        p.put(x, 13, 'engrave')
    p.put(19, 17, 'engrave')
    p.put(20, 18, 'engrave')
    stone = p.render()
    mound = Part()
    mound.ascii([
        '.....EEEEEEEEEEEE.....',
        '...EEEEEEEEEEEEEEEE...',
        '.EEEEEEEEEEEEEEEEEEEE.',
    ], legend(E='earth'), 5, 24)
    mound.render(canvas=stone)
    grass = Part()
    for x, y in ((7, 24), (8, 23), (9, 24), (21, 24), (22, 23), (23, 24), (12, 25), (19, 26)):
        grass.put(x, y, 'grass')
    grass.render(canvas=stone)
    return stone


write(OUT + '/tombstone.svg', tombstone(), 'spr_tombstone: the fallen hero')


def ellipse_shadow(w, h, rx, ry):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - w / 2) / rx, (y + 0.5 - h / 2) / ry
            if dx * dx + dy * dy <= 1.0:
                c.set(x, y, SHADOW)
    return c


write(OUT + '/shadow_small.svg', ellipse_shadow(16, 8, 6.5, 2.6), "spr_shadow_small: the shadow at a walker's feet")


def arrow(scale, mat):
    p = Part()
    for y in range(H):
        for x in range(W):
            u, v = (x + 0.5 - 16) / scale, abs(y + 0.5 - 16) / scale
            shaft = -7 <= u <= 1 and v <= 2.2
            point = 1 <= u <= 8 and v <= 6.5 * (8 - u) / 7
            if shaft or point:
                p.put(x, y, mat)
    return p.render()


ARROW_SCALES = [0.28, 0.38, 0.48, 0.58, 0.68, 0.79, 0.89, 1.0]  # each frame larger than the last
write(OUT + '/arrow.svg', strip([arrow(s, 'arrow') for s in ARROW_SCALES]),
      'spr_arrow: an exit arrow growing in eight frames, pointing right')
write(OUT + '/arrow_effect.svg', arrow(1.0, 'flash'), 'spr_arrow_effect: the arrow that confirms a new way, pointing right')


def shine():
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            dx, dy = (x + 0.5 - 16) / 7.5, (y + 0.5 - 17) / 7.0
            d = dx * dx + dy * dy
            if d <= 1.0:
                c.set(x, y, 'Y3', round(0.32 - 0.14 * d, 2))
    cx, cy = 12, 14
    for i, (colour, alpha) in enumerate([('N6', 1.0), ('Y3', 1.0), ('Y3', 0.6)]):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(cx + dx * (i + 1), cy + dy * (i + 1), colour, alpha)
    for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        c.set(cx + dx, cy + dy, 'Y3', 0.5)
    c.set(cx, cy, 'N6')
    c.set(20, 20, 'N6')
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.set(20 + dx, 20 + dy, 'Y3', 0.7)
    return c


write(OUT + '/player_shine.svg', shine(), 'spr_player_shine: the gleam of the shiny armour (drawn over the hero)')


# ---- the manifest ---------------------------------------------------------------------------

BOX = (10, 6, 22, 28)
group = Group(OUT, ["The hero: his thirty class pictures (one per hero index), the leaps of the Jump, the",
                    "poses his abilities hold him in (the spell, the shout, the charge and the shield), the",
                    "tombstone of the fallen hero, the shadow at a walker's feet, the arrows round the waiting",
                    "hero and the shine of the shiny armour. The class pictures, the leaps and the poses are",
                    "composed from the layered parts here (see ../README.md for the compose format): each class",
                    "picture is 28 frames, seven per facing in the order 0, 90, 180, 270, frames 0 to 3 of a",
                    "block the walk (0 stands) and 3 to 6 the swing; the spell, shout and shield keep that",
                    "layout, the charge has two frames per facing; the feet on the origin. The ranks read apart",
                    "by the head: bare at the first rank, the line's mark at the second (coronet, hood, helmet,",
                    "halo, hat), a greater mark and a cape at the third."])
for line, gender, names in NAMES:
    group.note('The %s line, %s.' % (line, GENDER_WORDS[gender]))
    for name in names:
        group.entry(name, (32, 32), 28, (16, 28), 'compose', [name[4:] + '.compose'], box=BOX)
for pose in POSE_PICTURES:
    group.note('The %s.' % POSE_WORDS[pose][len('the '):])
    for pose_, name, count in pose_entries:
        if pose_ == pose:
            group.entry(name, (32, 32), count, (16, 28), 'compose', [name[4:] + '.compose'], box=BOX)
group.note('The leaps of the Jump (thief and ninja): frame 0 rising, 1 falling.')
for name, *_ in JUMPS:
    group.entry(name, (32, 32), 2, (16, 28), 'compose', [name[4:] + '.compose'], box=BOX)
group.entry('spr_tombstone', (32, 32), 1, (16, 28), 'svg', ['tombstone.svg'], box=(8, 8, 24, 28),
            comment='the fallen hero')
group.entry('spr_shadow_small', (16, 8), 1, (8, 4), 'svg', ['shadow_small.svg'],
            comment="the shadow at a walker's feet (black at 30 percent), centred on them")
group.entry('spr_arrow', (32, 32), 8, (16, 16), 'svg', ['arrow.svg'],
            comment='the exit arrows round a waiting hero, pointing right (turned to their way): they grow '
            'through frames 0 to 7 and hold the last; the flight arrow pulses through 0 to 2')
group.entry('spr_arrow_effect', (32, 32), 1, (16, 16), 'svg', ['arrow_effect.svg'],
            comment='the arrow that confirms a new way: it grows and fades where it is drawn')
group.entry('spr_player_shine', (32, 32), 1, (16, 24), 'svg', ['player_shine.svg'], glow=True,
            comment="the gleam of the shiny armour, drawn 16 pixels above the hero's feet: its origin is "
            'there, so that it lies over his chest')
group.write()
