"""The new game's and the level pause's pictures: the pause button, the menu backdrop and
its pattern, the back sign, the options page's panel, value window and volume bars, the
accept and back buttons of the selection screens, the hero marker, the ring's rating
dot, the four difficulty buttons, and the character sheet's ability panel, icons
and cooldown sign.

Everything is dark wood and stone with a gold trim, as the interface kit is; the
difficulty buttons carry their level's colour (green, blue, red, purple) on that frame.
Writes the pictures into the newgame group with the prefixes of their screens, and the
lines of the group's manifest that name them.
"""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *
from group import Group

OUT = sys.argv[1]
group = Group(OUT, 'The character select, the difficulty select, the level pause and the character sheet.')


def wood_panel(w, h, base='W1', light='W2', dark='W0', trim='Y1', trim_light='Y2'):
    """A framed panel: dark outline, gold trim, wood inside with a lit top edge."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, dark)
    c.rect(1, 1, w - 2, h - 2, trim)
    c.rect(1, 1, w - 2, 1, trim_light)
    c.rect(1, 1, 1, h - 2, trim_light)
    c.rect(2, 2, w - 4, h - 4, base)
    c.rect(2, 2, w - 4, 1, light)
    for x in range(4, w - 4, 7):
        c.rect(x, 4, 1, max(1, h - 8), dark if (x // 7) % 2 else light)
    # rounded corners
    for (x, y) in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
        c.set(x, y, None)
    return c


def button(w, h, fill, fill_light, fill_dark, pressed):
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, h, 'N0')
    c.rect(0, 1, w, h - 2, 'N0')
    top = 2 if pressed else 1
    c.rect(1, top, w - 2, h - 1 - top, 'Y1')
    c.rect(2, top + 1, w - 4, h - 3 - top, fill_dark if pressed else fill)
    if not pressed:
        c.rect(2, top + 1, w - 4, 1, fill_light)
        c.rect(2, h - 3, w - 4, 1, fill_dark)
    return c


# The pause button: 0 the two bars (running), 1 the play sign (paused).
def pause_frame(paused):
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, 'N0')
    c.rect(2, 2, 12, 12, 'Y1')
    c.rect(3, 3, 10, 10, 'W1')
    c.rect(3, 3, 10, 1, 'W2')
    if paused:
        for i in range(6):
            c.rect(6, 4 + i, 1 + i, 1, 'N6')
            c.rect(6, 13 - i - 1, 1 + i, 1, 'N6')
        c.rect(6, 4, 1, 8, 'N5')
    else:
        c.rect(5, 4, 2, 8, 'N6')
        c.rect(9, 4, 2, 8, 'N6')
        c.rect(6, 4, 1, 8, 'N5')
        c.rect(10, 4, 1, 8, 'N5')
    return c


group.add('spr_level_pause_button', [pause_frame(False), pause_frame(True)], (8, 8),
    'the level pause button: 0 running, 1 paused')

# The backdrop: dark stone slabs, opaque.
stone = Canvas(16, 16)
stone.rect(0, 0, 16, 16, 'N1')
for (x, y, w, h) in [(0, 0, 8, 7), (8, 0, 8, 7), (4, 8, 8, 7), (12, 8, 4, 7), (0, 8, 4, 7)]:
    stone.rect(x, y, w - 1, h, 'N2')
    stone.rect(x, y, w - 1, 1, 'N3')
group.add('spr_level_pause_backdrop', [stone], (0, 0), 'the opaque menu backdrop, tiled')

# The pattern over it: small white diamonds, the rest clear.
pat = Canvas(16, 16)
for (cx, cy) in [(4, 4), (12, 12)]:
    pat.set(cx, cy - 1, 'N6'); pat.set(cx - 1, cy, 'N6'); pat.set(cx + 1, cy, 'N6'); pat.set(cx, cy + 1, 'N6')
group.add('spr_level_pause_pattern', [pat], (0, 0), 'the menu pattern, white, tiled large')

# The back sign: a gold arrow turning back.
back = Canvas(16, 16)
back.ascii(['................',
            '................',
            '.....o..........',
            '....oyo.........',
            '...oyyooooooo...',
            '..oyyyyyyyyyyo..',
            '...oyyoooooyyo..',
            '....oyo....oyo..',
            '.....o.....oyo..',
            '...........oyo..',
            '......ooooooyo..',
            '.....oyyyyyyyo..',
            '......ooooooo...',
            '................',
            '................',
            '................'], {'o': 'Y0', 'y': 'Y2'})
group.add('spr_level_pause_back', [back], (8, 8), 'the back sign of the options page')

group.add('spr_level_pause_option_panel', [wood_panel(160, 48)], (80, 0),
    'the panel of one options row')
window = Canvas(96, 16)
window.rect(0, 0, 96, 16, 'N0')
window.rect(1, 1, 94, 14, 'N2')
window.rect(2, 2, 92, 12, 'N1')
window.rect(2, 2, 92, 1, 'N0')
group.add('spr_level_pause_option_window', [window], (48, 8),
    'the window that shows an option\'s value')


def volume_bar(i, lit):
    c = Canvas(12, 16)
    h = 4 + 2 * i
    top = 15 - h
    c.rect(2, top, 8, h, 'N0')
    c.rect(3, top + 1, 6, h - 2, 'E3' if lit else 'N2')
    c.rect(3, top + 1, 6, 1, 'E4' if lit else 'N3')
    return c


group.add('spr_level_pause_volume_on', [volume_bar(i, True) for i in range(5)], (6, 8),
    'the volume bars, lit, one frame each from the quietest')
group.add('spr_level_pause_volume_off', [volume_bar(i, False) for i in range(5)], (6, 8),
    'the volume bars, unlit')


def sign_button(pressed, sign, colours):
    c = button(24, 16, *colours, pressed)
    dy = 1 if pressed else 0
    c.ascii(sign, {'#': 'N6', 's': 'N0'}, 0, dy)
    return c


CHECK = ['', '', '', '', '................##', '...............##s', '.......##.....##s',
         '........##...##s', '.........##.##s', '..........###s', '...........#s']
ARROW = ['', '', '', '', '.........#', '........##', '.......########', '......#########',
         '.......########', '........##', '.........#']
CHECK = [r.ljust(24, '.') for r in CHECK]
ARROW = [r.ljust(24, '.') for r in ARROW]
GREEN = ('E2', 'E3', 'E1')
RED = ('R1', 'R2', 'R0')
group.add('spr_character_accept', [sign_button(False, CHECK, GREEN), sign_button(True, CHECK, GREEN)],
    (12, 8), 'the accept button of the selection screens: 0 armed, 1 pressed')
group.add('spr_character_back', [sign_button(False, ARROW, RED), sign_button(True, ARROW, RED)],
    (12, 8), 'the back button of the selection screens: 0 armed, 1 pressed')

marker = Canvas(12, 10)
marker.ascii(['oooooooooooo', 'oyyyyyyyyyyo', '.oyyyyyyyyo.', '..oyYYYYyo..', '...oyYYyo...',
              '....oyyo....', '.....oo.....', '............', '............', '............'],
             {'o': 'Y0', 'y': 'Y2', 'Y': 'Y3'})
group.add('spr_select_character', [marker], (6, 10), 'the marker over the chosen hero',
          source='character_select_marker.svg')

dot = Canvas(2, 2)
dot.set(0, 0, 'Y3'); dot.set(1, 0, 'Y2'); dot.set(0, 1, 'Y2'); dot.set(1, 1, 'Y0')
group.add('spr_ability_point', [dot], (0, 1), 'one rating dot of the stat box', source='character_select_dot.svg')

LEVELS = [('E2', 'E3', 'E1'), ('B2', 'B3', 'B1'), ('R2', 'R3', 'R1'), ('P2', 'P3', 'P1')]


def difficulty_frame(colours, selected):
    fill, light, dark = colours
    c = Canvas(48, 16)
    c.rect(1, 0, 46, 16, 'N0')
    c.rect(0, 1, 48, 14, 'N0')
    c.rect(1, 1, 46, 14, 'Y2' if selected else 'W2')
    c.rect(2, 2, 44, 12, dark)
    c.rect(3, 3, 42, 10, fill)
    c.rect(3, 3, 42, 1, light)
    c.rect(3, 12, 42, 1, dark)
    if selected:
        c.rect(1, 1, 46, 1, 'Y3')
    return c


for i, colours in enumerate(LEVELS):
    group.add('spr_difficulty_button%02d' % (i + 1),
              [difficulty_frame(colours, False), difficulty_frame(colours, True)], (24, 8),
              'the button of difficulty %d: 0 not chosen, 1 chosen' % (i + 1),
              source='difficulty_select_button%02d.svg' % (i + 1))

group.add('spr_status_ability_window', [wood_panel(192, 40)], (0, 0),
          'the character sheet\'s panel of one ability slot', source='character_sheet_ability_window.svg')

sword = Canvas(8, 8)
sword.ascii(['......o.', '.....oso', '....osso', '.o.osso.', '.oosso..', '..oso...', '.oyoo...', 'oyo.....'],
            {'o': 'N0', 's': 'N5', 'y': 'Y2'})
heart = Canvas(8, 8)
heart.ascii(['.oo..oo.', 'orlooblo', 'orbbbbbo', 'obbbbbdo', '.obbbdo.', '..obdo..', '...oo...', '........'],
            {'o': 'R0', 'r': 'R3', 'l': 'R3', 'b': 'R2', 'd': 'R1'})
jewel = Canvas(8, 8)
jewel.ascii(['..oooo..', '.oYyyyo.', 'oYyyyyyo', 'oyyyyydo', '.oyyydo.', '..oydo..', '...oo...', '........'],
            {'o': 'Y0', 'Y': 'Y3', 'y': 'Y2', 'd': 'Y1'})
shard = Canvas(8, 8)
shard.ascii(['...oo...', '..oBbo..', '..oBbo..', '.oBbbdo.', '.oBbbdo.', '..obdo..', '..obdo..', '...oo...'],
            {'o': 'B0', 'B': 'B4', 'b': 'B3', 'd': 'B2'})
group.add('spr_character_sheet_icons', [sword, heart, jewel, shard], (4, 4),
    'the character sheet\'s icons: 0 attack, 1 health, 2 money, 3 shards')

glass = Canvas(8, 8)
glass.ascii(['oooooooo', '.oYYYYo.', '..oYYo..', '...oo...', '...oo...', '..oyyo..', '.oyyyyo.', 'oooooooo'],
            {'o': 'W0', 'Y': 'N5', 'y': 'Y2'})
group.add('spr_character_sheet_cooldown', [glass], (4, 4),
    'the cooldown sign of a slot-two ability')

group.write()
