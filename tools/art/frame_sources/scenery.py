"""The story pictures' shared brushes: skies, hills, castles, trees, figures, clouds and the
crystal, painted on the layers of a layered illustration.

A story picture shows itself in a window of 128 x 80 art pixels; each of its layers is a
128 x 128 frame that the game moves over the window at its own speed. A `Layer` takes
window coordinates and paints them where that layer's frame must hold them for the
picture to come together when it stands at the strip place `V_REF` on the screen.
"""
import math

from pix import Canvas, Rand, blobs

WIN_W, WIN_H = 128, 80
SHEET = 128
V_REF = 250  # the picture's screen y (view px) at which the layers line up as painted

# Ordered dither: a share of 0..1 becomes a pattern of whole pixels.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, share):
    return share * 16 > BAYER[y % 4][x % 4] + 0.5


class Layer:
    """A 128 x 128 frame painted in window coordinates.

    dx, dy: where the frame's top left stands in the window at V_REF, in art pixels."""

    def __init__(self, dx=0, dy=0):
        self.c = Canvas(SHEET, SHEET)
        self.dx, self.dy = dx, dy

    @staticmethod
    def parallax(factor, shift, x_view=128):
        """The layer the game draws at y + shift + y * factor (and at x_view for V_REF)."""
        return Layer(round((x_view - 128) / 4), round((shift + V_REF * factor) / 4))

    def set(self, x, y, c):
        self.c.set(int(x) - self.dx, int(y) - self.dy, c)

    def get(self, x, y):
        return self.c.get(int(x) - self.dx, int(y) - self.dy)

    def rect(self, x, y, w, h, c):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.set(xx, yy, c)

    def ascii(self, rows, legend, ox, oy, flip=False):
        width = max(len(r) for r in rows)
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in '. ':
                    continue
                self.set(ox + (width - 1 - i if flip else i), oy + j, legend[ch])

    def blit(self, canvas, ox, oy):
        for (x, y), v in canvas.px.items():
            self.set(ox + x, oy + y, v)

    # The window rows the frame covers, for fills that must reach its edges.
    def top(self):
        return self.dy

    def bottom(self):
        return self.dy + SHEET

    def left(self):
        return self.dx

    def right(self):
        return self.dx + SHEET


def gradient(p, x0, x1, y0, y1, colours):
    """Vertical bands from colours[0] at y0 to colours[-1] at y1, dithered where they meet."""
    n = len(colours)
    for y in range(int(y0), int(y1)):
        t = (y - y0) / max(1, (y1 - y0)) * (n - 1)
        i = min(int(t), n - 2) if n > 1 else 0
        f = t - i
        for x in range(int(x0), int(x1)):
            c = colours[i + 1] if n > 1 and dither(x, y, f) else colours[i]
            p.set(x, y, c)


def stars(p, rnd, x0, x1, y0, y1, count, colours, wrap=None):
    for _ in range(count):
        x = rnd.int(x0, x1 - 1)
        y = rnd.int(y0, y1 - 1)
        c = colours[rnd.int(0, len(colours) - 1)]
        p.set(x if wrap is None else x % wrap, y, c)


def ridge(p, x0, x1, height, bottom, colour, edge=None, light=None):
    """A land mass whose top at column x is height(x), filled down to `bottom`; `edge` lines its
    top, `light` its sunlit left slopes."""
    for x in range(int(x0), int(x1)):
        top = int(round(height(x)))
        for y in range(top, int(bottom)):
            p.set(x, y, colour)
        if edge:
            p.set(x, top, edge)
        if light and height(x + 1) > height(x) + 0.3:
            p.set(x, top + 1, light)


def periodic(x, width, waves):
    """A sum of sines that repeats every `width` columns: waves are (amplitude, count, phase)."""
    return sum(a * math.sin(2 * math.pi * (k * x / width) + ph) for a, k, ph in waves)


def disc(p, cx, cy, r, c):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                p.set(x, y, c)


def cloud(p, cx, cy, w, h, shades, seed, outline=None):
    """A soft puff of round lumps, lit from the top left."""
    rnd = Rand(seed)
    circles = []
    for i in range(max(3, w // 5)):
        r = h * (0.35 + 0.3 * rnd.uniform())
        x = r + (w - 2 * r) * i / max(1, w // 5 - 1)
        y = h - r - rnd.uniform() * h * 0.25
        circles.append((x, y, r))
    c = blobs(w, h, circles, shades, outline=outline)
    p.blit(c, int(cx - w / 2), int(cy - h / 2))


def castle(p, x, ground, colours, window='Y3', seed=1, towers=((0, 26, 7), (30, 34, 9), (64, 24, 7)),
           wall=(6, 62, 14), roofs=None):
    """A castle standing on `ground`: walls and towers with battlements and lit windows.
    colours: (shadow, base, light). towers: (x, height, width); wall: (x0, x1, height)."""
    shadow, base, light = colours
    rnd = Rand(seed)
    wx0, wx1, wh = wall
    for yy in range(ground - wh, ground):
        for xx in range(x + wx0, x + wx1):
            p.set(xx, yy, base if (xx - x) % 9 else shadow)
    for xx in range(x + wx0, x + wx1, 3):
        p.set(xx, ground - wh - 1, base)
        p.set(xx + 1, ground - wh - 1, base)
    gate = (wx0 + wx1) // 2
    for yy in range(ground - 8, ground):
        for xx in range(x + gate - 3, x + gate + 3):
            p.set(xx, yy, 'N0' if yy > ground - 7 or abs(xx - x - gate + 0.5) < 2.5 else shadow)
    for i, (tx, th, tw) in enumerate(towers):
        for yy in range(ground - th, ground):
            for xx in range(x + tx, x + tx + tw):
                side = xx - x - tx
                p.set(xx, yy, light if side == 0 else shadow if side == tw - 1 else base)
        for xx in range(x + tx - 1, x + tx + tw + 1, 2):
            p.set(xx, ground - th - 1, base)
            p.set(xx, ground - th - 2, base)
        if roofs:
            r0, r1 = roofs
            for k in range(tw // 2 + 2):
                for xx in range(x + tx - 1 + k, x + tx + tw + 1 - k):
                    p.set(xx, ground - th - 2 - k, r1 if xx - x - tx < tw // 2 else r0)
        for wy in range(ground - th + 4, ground - 6, 6):
            if rnd.uniform() < 0.8:
                p.set(x + tx + tw // 2, wy, window)
                p.set(x + tx + tw // 2, wy + 1, window)


def dead_tree(p, x, base, height, colour, light=None, seed=3, lean=0):
    """A bare tree: a trunk and forked branches."""
    rnd = Rand(seed)
    for yy in range(base - height, base):
        w = 2 if yy > base - height * 0.6 else 1
        off = int(lean * (base - yy) / height)
        for k in range(w + 1):
            p.set(x + off + k, yy, colour)
        if light:
            p.set(x + off, yy, light)

    def branch(bx, by, dx, length):
        for i in range(length):
            p.set(bx + int(dx * i), by - i // 2, colour)
        if length > 3:
            branch(bx + int(dx * length), by - length // 2, -dx * 0.7 if rnd.uniform() < 0.5 else dx, length // 2)

    for k in range(3):
        by = base - height + 4 + k * height // 5
        branch(x + int(lean * (base - by) / height), by, 1 if k % 2 else -1, 6 - k)


def leafy_tree(p, x, base, r, shades, trunk='W1'):
    for yy in range(base - r, base):
        p.set(x, yy, trunk)
        p.set(x + 1, yy, trunk)
    c = blobs(2 * r + 2, 2 * r, [(r * 0.7, r * 1.1, r * 0.75), (r * 1.3, r * 1.0, r * 0.8), (r + 1, r * 0.8, r * 0.9)],
              shades, outline=shades[0])
    p.blit(c, x - r, base - r * 3)


# ---- figures: about 14 art pixels tall, outlined in their own darkest shade ----

FIGURES = {
    # the hero siblings and their parents, facing right; '.' is empty
    'prince': [
        '..hhhh..',
        '.hhhhhh.',
        '.hsssss.',
        '.sseses.',
        '..ssss..',
        '.bbyybb.',
        'sbbbbbbs',
        'sbbbbbbs',
        '.bbyybb.',
        '..tttt..',
        '..tt.tt.',
        '..tt.tt.',
        '..kk.kk.',
    ],
    'princess': [
        '..hhhh..',
        '.hhhhhh.',
        'hhsssssh',
        'hhseseh.',
        'hh.ssss.',
        'h.ppyyp.',
        '.sppppps',
        '.sppppps',
        '.pppppp.',
        'pppppppp',
        'pppppppp',
        '..ss.ss.',
        '..kk.kk.',
    ],
    'king': [
        '.y.y.y..',
        '.yyyyy..',
        '.ssssss.',
        '.sesess.',
        '.gggggs.',
        'rrbbybbr',
        'rsbbbbbs',
        'rsbbbbbs',
        'rrbbybbr',
        'rrbbbbbr',
        'rrttttrr',
        '..tt.tt.',
        '..kk.kk.',
    ],
    'queen': [
        '..y.y.y.',
        '..yyyyy.',
        '.hssssss',
        '.hsesess',
        'hh.ssss.',
        'h.qqyqq.',
        '.sqqqqqs',
        '.sqqqqqs',
        '.qqqqqq.',
        'qqqqqqqq',
        'qqqqqqqq',
        'qqqqqqqq',
        '.kkkkkk.',
    ],
}

PALETTES = {
    'prince': {'h': 'W2', 's': 'S2', 'e': 'N0', 'b': 'B2', 'y': 'Y2', 't': 'B1', 'k': 'W1', 'o': 'B0'},
    'princess': {'h': 'Y2', 's': 'S2', 'e': 'N0', 'p': 'R2', 'y': 'Y3', 'k': 'W1', 'o': 'R0'},
    'king': {'y': 'Y2', 's': 'S2', 'e': 'N0', 'g': 'N4', 'r': 'R1', 'b': 'B2', 't': 'B1', 'k': 'W1', 'o': 'R0'},
    'queen': {'y': 'Y2', 'h': 'W3', 's': 'S2', 'e': 'N0', 'q': 'P2', 'k': 'P1', 'o': 'P0'},
}


def figure(p, name, x, y, flip=False):
    """A figure with its feet on (x + 4, y): outlined in the darkest shade of its clothes."""
    rows = FIGURES[name]
    pal = PALETTES[name]
    c = Canvas(10, len(rows) + 2)
    c.ascii(rows, pal, 1, 1, flip=flip)
    c.outline(pal['o'], diagonal=False)
    p.blit(c, x - 1, y - len(rows) - 1)


def sword_up(p, x, y, blade='N5', hilt='Y2'):
    """A sword held straight up from (x, y)."""
    for k in range(9):
        p.set(x, y - k, blade if k > 1 else hilt)
    p.set(x - 1, y - 2, hilt)
    p.set(x + 1, y - 2, hilt)


def demon(p, x, y, size, shades=('P0', 'P1', 'P2', 'P3'), eyes='R3', seed=7):
    """One of the Horde: a dark purple puff with glowing eyes and horns."""
    w = size * 2
    h = int(size * 1.6)
    cloud(p, x, y, w, h, list(shades), seed, outline='N0')
    ex = x - size // 3
    ey = y - h // 6
    for k in (0, size // 2 + 1):
        p.set(ex + k, ey, eyes)
        p.set(ex + k + 1, ey, eyes)
    p.set(x - size + 1, y - h // 2, shades[1])
    p.set(x - size + 2, y - h // 2 - 1, shades[1])
    p.set(x + size - 2, y - h // 2, shades[1])
    p.set(x + size - 3, y - h // 2 - 1, shades[1])


def crystal(p, cx, cy, size, crack=False):
    """The crystal: a tall faceted stone, teal and blue, lit from the top left."""
    for yy in range(-size * 2, size * 2 + 1):
        half = size - abs(yy) / 2
        if half <= 0:
            continue
        for xx in range(-int(half), int(half) + 1):
            if xx < -half / 3:
                c = 'T3' if yy < 0 else 'T2'
            elif xx < half / 3:
                c = 'B4' if yy < -size else 'T2' if yy < 0 else 'T1'
            else:
                c = 'T1' if yy < 0 else 'T0'
            p.set(cx + xx, cy + yy, c)
    p.set(cx - 1, cy - size, 'N6')
    p.set(cx - 2, cy - size + 1, 'N6')
    for yy in range(-size * 2, size * 2 + 1):
        half = size - abs(yy) / 2
        if half > 0:
            p.set(cx - int(half) - 1, cy + yy, 'T0')
            p.set(cx + int(half) + 1, cy + yy, 'T0')
    if crack:
        x = cx
        for k, yy in enumerate(range(-size, size + 2)):
            x += (1 if k % 3 == 0 else -1 if k % 3 == 1 else 0)
            p.set(x, cy + yy, 'N0')
