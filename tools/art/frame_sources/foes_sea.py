"""The creatures of the sea, each drawn as its own and in colours chosen against the blue
water they swim in (warm sand and coral, grey and white, wood and canvas, never the sea's
own blues): the clam (a fan-ribbed shell, peach with coral ribs, that gapes and spits its pearl), the
shark (a grey hunter with a white belly, and the dark spot it shows while it swims under
water), the pirate ship (a brown hull under a patched sail and a black flag) and the squid
(a coral-red squid with gold eyes that squirts ink). Frames 0 and 1 the idle loop, 2 to 4
the blow (wind-up, strike, recoil); the clam strikes on frame 3, the squid on frame 4.
Imported by foes.py, which lists them in the foes' group."""
import math

from pix import Canvas
from foes_early import lit_ellipse, line, eye, finish, W, H


def foam(c, cx, y, half, f):
    """The water's white lip round a floating thing: a broken line that shifts with the frame."""
    for x in range(cx - half, cx + half + 1):
        if (x + f) % 3 != 0:
            c.set(x, y, 'N6')
    c.set(cx - half - 1, y - 1, 'N5')
    c.set(cx + half + 1, y - 1, 'N5')


# ---- the clam ---------------------------------------------------------------------------

def valve(c, cx, lip, height, up, shades, rib):
    """One half of the shell: a fan of ribs from its hinge, its lip scalloped."""
    hinge_y = lip - height if up else lip + height
    for y in range(min(lip, hinge_y), max(lip, hinge_y) + 1):
        t = abs(y - hinge_y) / height            # 0 at the hinge, 1 at the lip
        half = int(round(3 + 8 * math.sqrt(t)))
        for x in range(cx - half, cx + half + 1):
            a = math.atan2(x - cx, max(0.5, abs(y - hinge_y)))
            on_rib = int(round(a * 5)) % 2 == 0 and t > 0.25
            shade = shades[0] if x > cx + half // 2 else shades[2] if x < cx - half // 3 else shades[1]
            c.set(x, y, rib if on_rib and shade != shades[2] else shade)
    for x in range(cx - 10, cx + 11, 3):          # the scallops of the lip
        c.set(x, lip, rib)


def clam(f):
    c = Canvas(W, H)
    gape = [0, 1, 3, 5, 1][f]         # it opens wider as it winds up and spits
    bob = [0, 1, 0, 0, 0][f]
    cx, base = 16, 26 + bob
    lip = base - 5
    # the inside first: coral flesh and, while it gapes, the pearl it holds
    if gape > 0:
        for y in range(lip - gape, lip + 1):
            for x in range(cx - 9, cx + 10):
                c.set(x, y, 'R2' if y > lip - gape // 2 - 1 else 'R1')
        if f in (2, 3):
            lit_ellipse(c, cx, lip - gape // 2, 2, 2, ('N4', 'N5', 'N6'))
        eye(c, cx - 6, lip - 1, 'N6', 'N0')
        eye(c, cx + 5, lip - 1, 'N6', 'N0')
    valve(c, cx, lip + 1, 5, False, ('S1', 'S2', 'S3'), 'R3')        # the lower half
    valve(c, cx, lip - gape, 9, True, ('S1', 'S2', 'S3'), 'R3')      # the upper half, lifted
    if f == 4:   # the recoil: it snaps shut with a puff of spray
        for dx in (-12, 12):
            c.set(cx + dx, lip - 2, 'N6')
            c.set(cx + dx, lip - 4, 'N6')
    finish(c, 'S0')
    foam(c, cx, base + 1, 11, f)
    return c


# ---- the shark --------------------------------------------------------------------------

def shark(f):
    c = Canvas(W, H)
    lunge = [0, 0, -2, 3, 1][f]
    sway = [0, 1, 0, 0, 0][f]
    cx, base = 16 + lunge, 25
    # the body breaking the water, facing the viewer's left
    lit_ellipse(c, cx, base - 5, 11, 5, ('N3', 'N4', 'N5'))
    lit_ellipse(c, cx - 1, base - 2, 8, 2, ('N5', 'N6', 'N6'))   # the white belly
    # the dorsal fin, the tail fin
    for k in range(7):
        line(c, cx + 2 - k // 2, base - 10 - k, cx + 5, base - 10, 'N3' if k < 5 else 'N2')
    c.set(cx + 1, base - 16, 'N5')
    tail = [0, 1, -1, 1, 0][f] + sway
    for k in range(5):
        c.set(cx + 11 + k // 2, base - 6 - k + tail, 'N3')
        c.set(cx + 11 + k // 2, base - 4 + k // 2 + tail, 'N3')
    # the eye and the jaws: shut in the idle, wide with teeth in the strike
    c.set(cx - 6, base - 7, 'N0')
    c.set(cx - 7, base - 7, 'N6')
    jaw = [1, 1, 2, 4, 2][f]
    c.rect(cx - 10, base - 4, 5, jaw, 'R0')
    for x in range(cx - 10, cx - 5, 2):
        c.set(x, base - 4, 'N6')
        if jaw > 2:
            c.set(x + 1, base - 5 + jaw, 'N6')
    # the gills
    for k in range(3):
        c.set(cx - 3 + k, base - 6, 'N3')
    finish(c, 'N1')
    foam(c, cx, base + 1, 10, f)
    return c


def shark_spot(f):
    """The shark under water: a dark long shadow with its fin's tip cutting the surface."""
    c = Canvas(W, H)
    drift = [0, 1, 0, -1, 0][f]
    cx, cy = 16 + drift, 22
    for y in range(cy - 3, cy + 4):
        for x in range(cx - 12, cx + 13):
            dx, dy = (x - cx) / 12.5, (y - cy) / 3.5
            if dx * dx + dy * dy <= 1:
                c.set(x, y, '#000000', 0.35)
    # the fin's tip and the ripples it leaves
    for k in range(4):
        c.rect(cx + 1 - k // 2, cy - 4 - k, 2 + k // 2, 1, 'N3' if k else 'N4')
    c.set(cx + 1, cy - 8, 'N5')
    for x in range(cx - 4, cx + 7):
        if (x + f) % 2 == 0:
            c.set(x, cy - 3, 'N6')
    c.set(cx + 8, cy - 4, 'N6')
    c.set(cx - 6, cy - 4, 'N6')
    return c


# ---- the pirate ship --------------------------------------------------------------------

def pirate_ship(f):
    c = Canvas(W, H)
    roll = [0, 1, -1, 2, 1][f]        # it heels into its broadside
    cx, base = 16, 26
    # the hull: dark wood with a gold-trimmed rail and gun ports
    for y in range(base - 6, base + 1):
        inset = (y - (base - 6)) // 2
        for x in range(cx - 12 + inset, cx + 12 - inset + 1):
            c.set(x, y, 'W1' if y > base - 3 else 'W2')
    c.rect(cx - 12, base - 7, 25, 1, 'Y1')
    c.rect(cx + 9, base - 9, 4, 2, 'W2')     # the raised stern
    for gx in (-7, -2, 3):
        c.set(cx + gx, base - 4, 'N0')
        if f == 3:
            c.set(cx + gx - 1, base - 4, 'Y3')   # the guns fire
            c.set(cx + gx - 2, base - 4, 'N5')
    # the mast and the patched sail
    mx = cx + roll // 2
    c.rect(mx, base - 24, 1, 17, 'W0')
    belly = [1, 2, 0, 3, 2][f]
    for y in range(base - 22, base - 10):
        w = 6 + (belly if base - 19 < y < base - 12 else belly // 2)
        for x in range(mx - w, mx):
            c.set(x + roll, y, 'N5' if (x + y) % 7 else 'N4')
        c.set(mx - w + roll, y, 'N4')
    c.rect(mx - 3 + roll, base - 18, 2, 2, 'W3')   # a patch
    # the black flag with its white skull
    c.rect(mx + 1, base - 24, 5, 3, 'N0')
    c.set(mx + 3, base - 23, 'N6')
    finish(c, 'W0')
    foam(c, cx, base + 1, 12, f)
    return c


# ---- the squid --------------------------------------------------------------------------

def squid(f):
    c = Canvas(W, H)
    squeeze = [0, 1, 2, -1, -2][f]    # it draws in, then squirts with a jerk
    rise = [0, 1, 0, -1, 2][f]
    cx, base = 16, 27
    top = base - 22 + rise + squeeze
    # the mantle: a coral cone with a darker fin at its tip
    for y in range(top, base - 8):
        half = min(6, 2 + (y - top) // 2) - (1 if squeeze > 0 and y > top + 8 else 0)
        for x in range(cx - half, cx + half + 1):
            shade = 'R3' if x < cx - half // 2 else ('R2' if x < cx + half // 2 else 'R1')
            c.set(x, y, shade)
    for dx in (-5, 5):
        line(c, cx, top + 2, cx + dx, top + 5, 'R1')
    # the spots on the mantle
    for dx, dy in ((-2, 6), (2, 9), (-1, 11)):
        c.set(cx + dx, top + dy, 'Y2')
    # the head with its big gold eyes
    hy = base - 8
    lit_ellipse(c, cx, hy, 6, 3, ('R1', 'R2', 'R3'))
    for dx in (-3, 2):
        c.set(cx + dx, hy, 'Y3')
        c.set(cx + dx + 1, hy, 'N0')
    # the arms: waving in the idle, drawn together in the wind-up, flung out in the squirt
    spread = [2, 3, 1, 4, 5][f]
    for k, dx in enumerate((-4, -2, 0, 2, 4)):
        wave = int(round(math.sin((k + f) * 1.3)))
        line(c, cx + dx // 2, hy + 2, cx + dx * spread // 2 + wave, base, 'R2')
        c.set(cx + dx * spread // 2 + wave, base, 'R3')
    if f == 4:   # the ink leaves its funnel
        lit_ellipse(c, cx, base - 2, 2, 1, ('N0', 'N1', 'P1'))
    finish(c, 'R0')
    foam(c, cx, base + 1, 8, f)
    return c


CREATURES = {
    'spr_enemy_clam': (clam, 'the clam: a ribbed shell on the water that gapes and spits a pearl (frame 3)'),
    'spr_enemy_shark': (shark, 'the shark surfaced: grey with a white belly; it lunges with its jaws wide'),
    'spr_enemy_shark_spot': (shark_spot, 'the shark under water: a dark shadow, its fin cutting the surface'),
    'spr_enemy_pirate_ship': (pirate_ship, 'the pirate ship: a brown hull, a patched sail, a black flag; its guns fire'),
    'spr_enemy_squid': (squid, 'the squid: coral red with gold eyes; it draws in and squirts ink (frame 4)'),
}
