"""The class change's pictures: backdrop, pattern, flash, spark, ring, Learn button, the trainer's window."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The class change.')
os.makedirs(OUT, exist_ok=True)

# The backdrop: deep purple stone, seamless.
bg = Canvas(32, 32)
r = Rand(1730)
for y in range(32):
    for x in range(32):
        bg.set(x, y, 'P0')
for i in range(40):
    bg.set(r.int(0, 31), r.int(0, 31), 'N1')
for i in range(10):
    bg.set(r.int(0, 31), r.int(0, 31), 'P1')
write(OUT + '/class_change_backdrop.svg', bg, 'spr_class_change_backdrop: the ceremony\'s dark backdrop, tiled')

# The pattern: light diamonds in rows, tinted by the hue as it slides down.
pat = Canvas(32, 32)
for y in range(32):
    for x in range(32):
        d = abs((x % 16) - 7.5) + abs((y % 16) - 7.5)
        if 5 < d < 7.5:
            pat.set(x, y, 'N5' if (x + y) % 2 else 'N6')
        elif d < 1.5:
            pat.set(x, y, 'N6')
write(OUT + '/class_change_pattern.svg', pat, 'spr_class_change_pattern: the sliding pattern of diamonds (white; tinted)')

flash = Canvas(16, 16)
flash.rect(0, 0, 16, 16, 'N6')
write(OUT + '/class_change_flash.svg', flash, 'spr_class_change_flash: the white flash layer, tiled')

spark = Canvas(8, 8)
spark.ascii(['...c....',
             '...b....',
             '..bab...',
             'cbaaabc.',
             '..bab...',
             '...b....',
             '...c....',
             '........'], {'a': 'N6', 'b': 'N5', 'c': 'N4'})
write(OUT + '/class_change_effect.svg', spark, 'spr_class_change_effect: a spark of the spiral (white; tinted by its hue)')

ring = Canvas(48, 48)
for y in range(48):
    for x in range(48):
        d = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
        if 19 <= d < 22:
            ring.set(x, y, 'N6' if d < 20.5 else 'Y3')
        elif 17.5 <= d < 19:
            ring.set(x, y, 'Y2')
for a in range(0, 360, 45):
    for k in range(3):
        ring.set(int(24 + (22 + k) * math.cos(math.radians(a))), int(24 + (22 + k) * math.sin(math.radians(a))), 'N6')
write(OUT + '/class_change_shine.svg', ring, 'spr_class_change_shine: the ring that flashes when the sparks arrive')


def panel(w, h, face, trim, edge='W0', wood=('W1', 'W2')):
    c = Canvas(w, h)
    depth = rounded_depth(w, h, 3)
    for (x, y), d in depth.items():
        if d == 0:
            c.set(x, y, edge)
        elif d == 1:
            c.set(x, y, trim[0] if (x + y) % 7 else trim[1])
        elif d == 2:
            c.set(x, y, wood[1] if y < h // 2 else wood[0])
        else:
            c.set(x, y, face)
    return c


# The Learn button: wood with a gold trim; frame 1 (chosen) glows gold.
off = panel(40, 20, 'W1', ('Y1', 'Y2'))
on = panel(40, 20, 'Y0', ('Y3', 'N6'), wood=('Y1', 'Y2'))
write(OUT + '/class_change_button.svg', strip([off, on]),
      'spr_class_change_button: the Learn button, 2 frames: not chosen, chosen')

# The trainer's window: a dark stone panel with a gold trim and a rule over the title, which
# the game writes from 34 px (art row 8.5) down.
win = panel(92, 52, 'N1', ('Y1', 'Y2'), edge='N0', wood=('N2', 'N2'))
for x in range(6, 86):
    win.set(x, 6, 'Y1')
for x in range(8, 84):
    win.set(x, 7, 'N0')
write(OUT + '/trainer_window.svg', win, 'spr_trainer_window: the trainer\'s window that holds an ability\'s name and text')

group.entry('spr_class_change_backdrop', (32, 32), 1, (0, 0), 'svg', ['class_change_backdrop.svg'])
group.entry('spr_class_change_pattern', (32, 32), 1, (0, 0), 'svg', ['class_change_pattern.svg'])
group.entry('spr_class_change_flash', (16, 16), 1, (0, 0), 'svg', ['class_change_flash.svg'])
group.entry('spr_class_change_effect', (8, 8), 1, (3, 3), 'svg', ['class_change_effect.svg'])
group.entry('spr_class_change_shine', (48, 48), 1, (24, 24), 'svg', ['class_change_shine.svg'])
group.entry('spr_class_change_button', (40, 20), 2, (20, 10), 'svg', ['class_change_button.svg'])
group.entry('spr_trainer_window', (92, 52), 1, (0, 0), 'svg', ['trainer_window.svg'])
group.write()
