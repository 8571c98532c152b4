"""The creatures of the snowfield, each drawn as its own: the snowman (three packed snowballs
with a scarf, stick arms and a carrot nose), the frozen flame (a flame of jagged ice shards
on a frozen base, blue-white at the heart), the snow cloud (a puffy white cloud with a frosty
belly and a face that blows), and the yeti (a shaggy white ape with a blue face and horns).
Frames 0 and 1 the idle loop, 2 to 4 the blow (wind-up, strike, recoil); the frozen flame
and the cloud show frames 2 and 3 as their telegraph too, and the cloud's frame 4 is its
breath. Imported by foes.py, which lists them in the foes' group."""
from pix import Canvas
from foes_early import lit_ellipse, line, eye, finish, W, H

SNOW = ('N4', 'N5', 'N6')
ICE = ('B3', 'B4', 'N6')


# ---- the snowman ------------------------------------------------------------------------

def snowman(f):
    c = Canvas(W, H)
    bob = [0, 1, 0, 0, 0][f]
    lean = [0, 0, -2, 3, 1][f]
    cx = 16
    # the bottom ball stays put; the middle and the head lean with the blow
    lit_ellipse(c, cx, 23, 8, 6, SNOW)
    mid_x = cx + lean // 2
    lit_ellipse(c, mid_x, 15 + bob, 6, 5, SNOW)
    head_x = cx + lean
    hy = 8 + bob
    lit_ellipse(c, head_x, hy, 4, 4, SNOW)
    # coal eyes, a carrot nose pointing the way it strikes, coal buttons
    c.set(head_x - 2, hy - 1, 'N0')
    c.set(head_x + 1, hy - 1, 'N0')
    for k in range(3 if f == 3 else 2):
        c.set(head_x + k, hy + 1, 'Y1' if k == 0 else 'R3')
    for by in (13, 16):
        c.set(mid_x, by + bob, 'N1')
    c.set(cx, 21, 'N1')
    # the red scarf between head and body, its end flapping
    c.rect(head_x - 4, hy + 3, 9, 2, 'R2')
    c.rect(head_x - 4, hy + 4, 9, 1, 'R1')
    flap = [0, 1, -1, 2, 1][f]
    c.rect(head_x + 3, hy + 5, 2, 3 + max(0, flap), 'R2')
    # stick arms: down in the idle, raised in the wind-up, swung forward in the strike
    arms = {0: ((-6, 1), (6, 1)), 1: ((-6, 2), (6, 2)), 2: ((-6, -6), (5, -6)), 3: ((-3, 3), (9, 4)),
            4: ((-6, 0), (7, 0))}[f]
    for side, (dx, dy) in zip((-1, 1), arms):
        sx = mid_x + side * 5
        sy = 14 + bob
        line(c, sx, sy, sx + dx, sy + dy, 'W1')
        c.set(sx + dx, sy + dy - 1, 'W2')
    # a little cap of snow-crust on the head
    c.rect(head_x - 2, hy - 4, 5, 1, 'N6')
    return finish(c, 'N2')


# ---- the frozen flame -------------------------------------------------------------------

def frozen_flame(f):
    c = Canvas(W, H)
    flare = [0, 1, 2, 4, 1][f]
    lean = [0, 0, -1, 2, 1][f]
    cx = 16 + lean
    # the frozen base: a ring of ice shards on the ground
    for dx, h in ((-7, 3), (-4, 4), (0, 3), (4, 4), (7, 3)):
        c.rect(16 + dx - 1, 27 - h, 3, h, 'T2')
        c.set(16 + dx, 27 - h, 'T3')
    c.rect(9, 26, 15, 2, 'T1')
    # the flame: jagged shard tongues, taller as it winds up
    tongues = ((-5, 9), (-2, 14), (2, 17), (5, 11))
    for k, (dx, h) in enumerate(tongues):
        hh = h + flare + ((k + f) % 2)
        x0 = cx + dx
        for i in range(hh):
            w = max(1, 3 - i * 3 // max(hh, 1))
            y = 25 - i
            c.rect(x0 - w // 2 - (1 if i % 4 == 1 else 0), y, w + 1, 1, 'B3' if i < hh - 3 else 'B4')
    # the white-hot cold heart
    lit_ellipse(c, cx, 19, 4, 4, ICE)
    c.rect(cx - 1, 17, 2, 4, 'N6')
    # two narrow eyes, wide in the strike
    ey = 17
    c.rect(cx - 3, ey, 2, 1 if f not in (2, 3) else 2, 'B0')
    c.rect(cx + 2, ey, 2, 1 if f not in (2, 3) else 2, 'B0')
    # sparks of frost about it in the telegraph
    if f in (2, 3):
        for sx, sy in ((cx - 9, 10), (cx + 9, 8), (cx - 7, 4), (cx + 6, 2)):
            c.set(sx, sy, 'N6')
            c.set(sx + 1, sy, 'B4')
    return finish(c, 'B0')


# ---- the snow cloud ---------------------------------------------------------------------

def cloud(f):
    c = Canvas(W, H)
    bob = [0, 1, 0, 0, 0][f]
    puff = [0, 0, 1, 2, 0][f]     # it swells before it breathes
    top = 10 + bob
    for dx, dy, r in ((-7, 4, 5), (7, 4, 5), (-3, 0, 6), (4, -1, 6), (0, 5, 7)):
        lit_ellipse(c, 16 + dx, top + dy, r + puff, r + puff - 1, SNOW)
    # the frosty belly
    c.rect(7 - puff, top + 9 + puff, 19 + 2 * puff, 2, 'B3')
    c.rect(9 - puff, top + 11 + puff, 15 + 2 * puff, 1, 'B2')
    # the face: eyes shut tight when it blows, cheeks puffed before
    ey = top + 3
    if f == 4:
        c.rect(11, ey, 3, 1, 'N1')
        c.rect(19, ey, 3, 1, 'N1')
        lit_ellipse(c, 16, ey + 5, 2, 2, ('B1', 'B1', 'B2'))   # the round blowing mouth
    else:
        eye(c, 11, ey, 'N6', 'B0', big=f == 3)
        eye(c, 19, ey, 'N6', 'B0', big=f == 3)
        c.rect(14, ey + 4, 4, 1, 'B1')
    if f in (2, 3):
        c.set(9, ey + 3, 'R3')
        c.set(23, ey + 3, 'R3')
    # the falling breath under it
    if f == 4:
        for k, (sx, sy) in enumerate(((13, 26), (16, 28), (19, 26), (15, 30), (18, 30))):
            c.set(sx, sy, 'B4' if k % 2 else 'N6')
    return finish(c, 'B1')


# ---- the yeti ---------------------------------------------------------------------------

def yeti(f):
    c = Canvas(W, H)
    bob = [0, 1, 0, 0, 0][f]
    crouch = [0, 0, 1, -1, 0][f]
    lean = [0, 0, -1, 2, 1][f]
    cx = 16 + lean
    # legs, short and shaggy
    for side in (-1, 1):
        lit_ellipse(c, 16 + side * 4, 26, 3, 3, SNOW)
        c.rect(16 + side * 4 - 2, 28, 4, 1, 'B2')   # blue soles
    # a broad furry body
    by = 17 + bob + crouch
    lit_ellipse(c, cx, by, 9, 8, SNOW)
    for dx, dy in ((-5, 2), (4, 3), (-2, 5), (6, -1)):
        c.set(cx + dx, by + dy, 'N4')   # tufts
    # long arms: down in the idle, up over its head in the wind-up, slammed down in the strike
    arm = {0: (9, 5), 1: (9, 6), 2: (8, -9), 3: (10, 9), 4: (9, 3)}[f]
    for side in (-1, 1):
        sx, sy = cx + side * 7, by - 3
        ex, ey = cx + side * arm[0], by + arm[1]
        line(c, sx, sy, ex, ey, 'N5', 3)
        c.rect(ex - 1, ey - 1, 3, 3, 'B2')   # blue hands
    # the head with its blue face and two small horns
    hy = by - 8
    lit_ellipse(c, cx, hy, 5, 4, SNOW)
    lit_ellipse(c, cx, hy + 1, 3, 2, ('B1', 'B2', 'B3'))
    for side in (-1, 1):
        c.set(cx + side * 4, hy - 4, 'W3')
        c.set(cx + side * 5, hy - 5, 'W4')
    eye(c, cx - 2, hy, 'N6', 'N0')
    eye(c, cx + 1, hy, 'N6', 'N0')
    if f in (3, 4):
        c.rect(cx - 1, hy + 2, 3, 1, 'R0')   # a roaring mouth
        c.set(cx - 1, hy + 2, 'N6')
        c.set(cx + 1, hy + 2, 'N6')
    return finish(c, 'B0')


CREATURES = {
    'spr_enemy_snowman': (snowman, 'the snowman: three snowballs, a red scarf and a carrot nose; it swings its stick arms'),
    'spr_enemy_frozen_flame': (frozen_flame, 'the frozen flame: jagged ice tongues on a frozen base; it flares white '
                               'before it shoots'),
    'spr_enemy_cloud': (cloud, 'the snow cloud: a puffy cloud with a frosty belly; it swells, then blows frost '
                        'downward (frame 4)'),
    'spr_enemy_yeti': (yeti, 'the yeti: a shaggy white ape with a blue face and horns; it raises both arms and slams'),
}
