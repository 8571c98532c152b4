"""Drawing helpers that several scripts share: a filled ellipse, a line of a given width and
the soft ground shadow under a body (the Horde's two scripts), and a block and an ellipse
lit from the top left (the temple's and the tower's things). They draw on a `pix.Canvas`
with the palette's colour names."""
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


def lit_box(c, x, y, w, h, ramp):
    """A lit block: light top and left edge, shadow right and bottom (ramp: outline, shadow,
    base, light)."""
    o, d, b, l = ramp
    c.rect(x, y, w, h, b)
    c.rect(x, y, w, 1, l)
    c.rect(x, y, 1, h, l)
    c.rect(x + w - 1, y, 1, h, d)
    c.rect(x, y + h - 1, w, 1, d)


def shaded_ellipse(c, cx, cy, rx, ry, ramp):
    """A filled ellipse lit from the top left (ramp: shadow, base, light)."""
    d, b, l = ramp
    for y in range(c.h):
        for x in range(c.w):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1:
                lit = dx + dy
                c.set(x, y, l if lit < -0.6 else d if lit > 0.6 else b)
