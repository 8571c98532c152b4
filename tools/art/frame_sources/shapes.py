"""Drawing helpers that the Horde's scripts share: a filled ellipse, a line of a given width
and the soft ground shadow under a body. They draw on a `pix.Canvas` with the palette's
colour names."""
from pix import Canvas, SHADOW


def ellipse(c, cx, cy, rx, ry, colour, cond=None):
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            nx, ny = (x + 0.5 - cx) / max(rx, 0.01), (y + 0.5 - cy) / max(ry, 0.01)
            if nx * nx + ny * ny <= 1 and (cond is None or cond(x, y)):
                c.set(x, y, colour)


def line(c, x0, y0, x1, y1, colour, width=1):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(n + 1):
        t = i / max(n, 1)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dx in range(width):
            for dy in range(width):
                c.set(int(round(x)) + dx - width // 2, int(round(y)) + dy - width // 2, colour)


def shadow(w, h):
    c = Canvas(w, h)
    ellipse(c, w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5, SHADOW)
    return c
