"""Pixel canvases written out as crisp SVG sources on the art-pixel grid."""
import math
import os


def read_palette(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'palette.txt')):
    """The palette by the scripts' names (a ramp's letter and the shade's place, N0 the darkest
    neutral), from the art tools' palette.txt: the one list of the game's colours."""
    pal = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith('#'):
                continue
            _, letter, *colours = words
            for i, c in enumerate(colours):
                assert len(c) == 7 and c.startswith('#'), (path, line)
                pal['%s%d' % (letter, i)] = c
    return pal


PAL = read_palette()
SHADOW = ('#000000', 0.3)


def col(c):
    if c is None:
        return None
    if isinstance(c, tuple):
        return c
    if c in PAL:
        return (PAL[c], 1.0)
    assert c.startswith('#') and len(c) == 7, c
    return (c, 1.0)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = {}

    def set(self, x, y, c, a=None):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        c = col(c)
        if c is None:
            self.px.pop((x, y), None)
            return
        if a is not None:
            c = (c[0], a)
        self.px[(x, y)] = c

    def get(self, x, y):
        return self.px.get((x, y))

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def ascii(self, rows, legend, ox=0, oy=0, flip=False):
        """Draws rows of characters; '.' and ' ' leave the canvas alone."""
        width = max(len(r) for r in rows)
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in '. ':
                    continue
                x = ox + (width - 1 - i if flip else i)
                self.set(x, oy + j, legend[ch])

    def blit(self, other, ox, oy, flip=False):
        for (x, y), c in other.px.items():
            xx = other.w - 1 - x if flip else x
            self.set(ox + xx, oy + y, c)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = dict(self.px)
        return c

    def crop(self, x0, y0, w, h):
        c = Canvas(w, h)
        for (x, y), v in self.px.items():
            if x0 <= x < x0 + w and y0 <= y < y0 + h:
                c.px[(x - x0, y - y0)] = v
        return c

    def outline(self, c, diagonal=True):
        """Paints every empty pixel next to a filled one."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if (x, y) in self.px:
                    continue
                near = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diagonal:
                    near += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
                for dx, dy in near:
                    p = self.px.get((x + dx, y + dy))
                    if p is not None and p[1] >= 1.0:
                        add.append((x, y))
                        break
        for x, y in add:
            self.set(x, y, c)

    def svg(self, title, defs='', extra=''):
        groups = {}
        for (x, y), c in self.px.items():
            groups.setdefault(c, set()).add((x, y))
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
               'shape-rendering="crispEdges">' % (self.w, self.h, self.w, self.h)]
        out.append('  <title>%s</title>' % title)
        if defs:
            out.append('  <defs>%s</defs>' % defs)
        out.append(extra) if extra else None
        def key(c):
            return (-c[1], c[0])
        for c in sorted(groups, key=key):
            pts = groups[c]
            attr = 'fill="%s"' % c[0]
            if c[1] < 1.0:
                attr += ' fill-opacity="%s"' % fmt(c[1])
            out.append('  <g %s>' % attr)
            for (x, y, w, h) in runs(pts):
                out.append('    <rect x="%d" y="%d" width="%d" height="%d"/>' % (x, y, w, h))
            out.append('  </g>')
        out.append('</svg>')
        return '\n'.join(o for o in out if o is not None) + '\n'


def fmt(a):
    s = ('%.3f' % a).rstrip('0').rstrip('.')
    return s if s else '0'


def runs(pts):
    """Covers a pixel set with rectangles: horizontal runs, merged downwards."""
    rows = {}
    for x, y in pts:
        rows.setdefault(y, []).append(x)
    spans = {}
    for y, xs in rows.items():
        xs.sort()
        start = prev = xs[0]
        for x in xs[1:]:
            if x == prev + 1:
                prev = x
                continue
            spans.setdefault(y, []).append((start, prev - start + 1))
            start = prev = x
        spans.setdefault(y, []).append((start, prev - start + 1))
    rects = []
    open_ = {}  # (x, w) -> [x, y, w, h]
    for y in sorted(spans):
        now = set(spans[y])
        nxt = {}
        for s in now:
            r = open_.get(s)
            if r is not None and r[1] + r[3] == y:
                r[3] += 1
                nxt[s] = r
            else:
                r = [s[0], y, s[1], 1]
                rects.append(r)
                nxt[s] = r
        open_ = nxt
    rects.sort(key=lambda r: (r[1], r[0]))
    return [tuple(r) for r in rects]


def strip(frames):
    """Frames side by side."""
    w, h = frames[0].w, frames[0].h
    s = Canvas(w * len(frames), h)
    for i, f in enumerate(frames):
        s.blit(f, i * w, 0)
    return s


def rounded_depth(w, h, r):
    """Depth of each pixel inside a w x h rounded rectangle (0 on the outline), None outside."""
    d = {}
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            qx = abs(px - w / 2) - (w / 2 - r)
            qy = abs(py - h / 2) - (h / 2 - r)
            outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
            if outside < 0:
                d[(x, y)] = int(-outside)
    return d


def write(path, canvas, title, **kw):
    with open(path, 'w') as f:
        f.write(canvas.svg(title, **kw))


class Rand:
    """A small fixed generator, so that the same script writes the same sources."""
    def __init__(self, seed):
        self.s = seed & 0xffffffff or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xffffffff
        x ^= x >> 17
        x ^= (x << 5) & 0xffffffff
        self.s = x
        return x

    def uniform(self):
        return self.next() / 4294967296.0

    def int(self, a, b):
        return a + self.next() % (b - a + 1)


def turned(c, degrees):
    """Turned counterclockwise on screen (y down) by a multiple of 90 degrees."""
    out = c
    for _ in range((degrees // 90) % 4):
        n = Canvas(out.h, out.w)
        for (x, y), v in out.px.items():
            # new(x', y') = old(w - 1 - y', x')  =>  old (x, y) goes to (y, w - 1 - x)
            n.px[(y, out.w - 1 - x)] = v
        out = n
    return out


def preview(path, canvas, zoom=4, bg='#30303a'):
    import subprocess
    svg = path + '.svg'
    c = canvas.copy()
    with open(svg, 'w') as f:
        body = canvas.svg('preview')
        body = body.replace('<title>preview</title>', '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (canvas.w, canvas.h, bg))
        f.write(body)
    subprocess.check_call(['rsvg-convert', '-z', str(zoom), '-o', path, svg])


class TileNoise:
    """Value noise that repeats every `period` pixels both ways (cells divide the period)."""
    def __init__(self, period, cells, seed, weights=None):
        self.period = period
        self.layers = []
        r = Rand(seed)
        weights = weights or [1.0 / (2 ** i) for i in range(len(cells))]
        for cell, wgt in zip(cells, weights):
            n = period // cell
            grid = [[r.uniform() for _ in range(n)] for _ in range(n)]
            self.layers.append((cell, n, grid, wgt))
        self.total = sum(w for _, _, _, w in self.layers)

    def __call__(self, x, y):
        v = 0.0
        for cell, n, grid, wgt in self.layers:
            fx, fy = x / cell, y / cell
            ix, iy = math.floor(fx), math.floor(fy)
            tx, ty = fx - ix, fy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = grid[iy % n][ix % n]
            b = grid[iy % n][(ix + 1) % n]
            c = grid[(iy + 1) % n][ix % n]
            d = grid[(iy + 1) % n][(ix + 1) % n]
            v += wgt * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
        return v / self.total


def radial_svg(w, h, cx, cy, r, stops, title, colour='#ffffff', ry=None):
    """A soft round light: stops of (offset, opacity) from the centre out."""
    ry = ry or r
    st = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), colour, fmt(a)) for o, a in stops)
    transform = '' if ry == r else ' gradientTransform="translate(0 %d) scale(1 %s)"' % (0, fmt(ry / r))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" shape-rendering="crispEdges">\n'
            '  <title>%s</title>\n'
            '  <defs>\n    <radialGradient id="light" cx="%d" cy="%d" r="%d" gradientUnits="userSpaceOnUse">\n      %s\n'
            '    </radialGradient>\n  </defs>\n'
            '  <rect x="0" y="0" width="%d" height="%d" fill="url(#light)"/>\n</svg>\n') % (
        w, h, w, h, title, cx, cy, r, st.replace('/><', '/>\n      <'), w, h)


def soft_stops(plateau, n=12, power=1.6):
    """Full light out to `plateau` (a share of the radius), then a smooth fall to nothing at the rim."""
    out = [(0.0, 1.0), (plateau, 1.0)]
    for i in range(1, n + 1):
        t = i / n
        o = plateau + (1 - plateau) * t
        a = (1 - t) ** power * (1 - t * t * 0.0)
        s = 1 - (3 * t * t - 2 * t * t * t)  # smoothstep down
        out.append((round(o, 3), round(max(0.0, min(1.0, s ** (power / 1.6))), 3)))
    return out


def blobs(w, h, circles, shades, outline=None, light=(-0.5, -0.6, 0.62)):
    """A puff made of round lumps, lit from the top left: each pixel shows the lump in front."""
    c = Canvas(w, h)
    lx, ly, lz = light
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            front = None
            for cx, cy, r in circles:
                d2 = (px - cx) ** 2 + (py - cy) ** 2
                if d2 <= r * r:
                    z = math.sqrt(r * r - d2)
                    if front is None or z > front[0]:
                        front = (z, (px - cx) / r, (py - cy) / r, z / r)
            if front is not None:
                _, nx, ny, nz = front
                lit = nx * lx + ny * ly + nz * lz
                i = 0 if lit < 0.1 else 1 if lit < 0.45 else 2 if lit < 0.75 else 3
                c.set(x, y, shades[min(i, len(shades) - 1)])
    if outline:
        c.outline(outline, diagonal=False)
    return c


