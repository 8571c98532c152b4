"""The three walking figures of the loading scene: parts composed with per-frame offsets."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from pix import *

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)

HEAD_Y, BODY_Y, LEGS_Y = 7, 17, 24
BOB = [0, -1, 0, -1]

short_hair_head = [
    '....kkkkk...',
    '..kkHHhhhk..',
    '.kHHHhhhhhk.',
    'kHHHHHHhhhHk',
    'kHHHHHHHHHFq',
    'kHHHHHHFFFFq',
    'kHHHHHFFFeFq',
    'kHHHHsFFFeFFq',
    '.kHHHsFFFFFq',
    '.kkHHqsFFFq.',
    '...kkqqqqq..',
]
long_hair_head = [
    '....kkkkk...',
    '..kkHHhhhk..',
    '.kHHHhhhhhk.',
    'kHHHHHHhhhHk',
    'kHHHHHHHHHFq',
    'kHHHHHHFFFFq',
    'kHHHHHFFFeFq',
    'kHHHHsFFFeFFq',
    'kHHHHsFFFFFq',
    'kHHHHqsFFFq.',
    'kHHHkkqqqq..',
    'kHHHk.......',
    'kHHk........',
    '.kk.........',
]
tunic = [
    '..bbbbbbb.',
    '.bTTTgTTTb',
    'bTTTTgTTTb',
    'bTtTTgTTTb',
    'bTtTTgTTTb',
    'bGGGGGGGGb',
    '.bTTTTTTb.',
]
dress = [
    '..bbbbbbb..',
    '.bTTTgTTTb.',
    'bTTTTgTTTTb',
    'bTtTTgTTTTb',
    'bGGGGGGGGGb',
    'bTtTTTTTTTb',
    'bTtTTTTTTTTb',
    'bbbbbbbbbbbb',
]
# Legs, four frames: the near leg forward, passing, back, passing. l near leg, m far leg.
legs = [
    ['...bmmllb...',
     '..bmmbbllb..',
     '.bmmb..bllb.',
     'dwwd...dWWWd',
     'dddd...ddddd'],
    ['....bmllb...',
     '....bmllb...',
     '....bmllb...',
     '....dWWWWd..',
     '....dddddd..'],
    ['...bllmmb...',
     '..bllbbmmb..',
     '.bllb..bmmb.',
     'dWWd...dwwwd',
     'dddd...ddddd'],
    ['....bllmb...',
     '....bllmb...',
     '...bllbmb...',
     '...dWWWWdd..',
     '...ddddddd..'],
]
skirt_legs = [
    ['..ll....l..',
     '.dWd....dWd',
     'dWWd...dWWWd',
     'dddd...ddddd'],
    ['....ll.....',
     '....dWWd...',
     '...dWWWWd..',
     '...dddddd..'],
    ['..l....ll..',
     '.dwd...dWWd',
     'dwwd...dWWWd',
     'dddd...ddddd'],
    ['....ll.....',
     '....dWWd...',
     '...dWWWWd..',
     '...dddddd..'],
]
# The near arm: back, down, forward, down (it swings against the near leg).
arms = [
    ['.bb..', 'bttb.', 'bttb.', 'qFFq.', '.qq..'],
    ['.bb.', 'bttb', 'bttb', 'bttb', 'qFFq', '.qq.'],
    ['.bb..', 'bttb.', '.bttb', '.bttb', '.bqFq', '..qq.'],
    ['.bb.', 'bttb', 'bttb', 'bttb', 'qFFq', '.qq.'],
]
ARM_AT = [(13, 18), (14, 18), (14, 18), (14, 18)]


def part(rows, legend, x, y):
    c = Canvas(32, 32)
    c.ascii(rows, legend, x, y)
    return c


def figure(name, head, body, leg_frames, legend, legs_y=LEGS_Y, body_x=11, head_x=10, leg_x=10):
    """Writes the parts of one figure and its compose recipe."""
    write('%s/%s_head.svg' % (OUT, name), part(head, legend, head_x, HEAD_Y), 'spr_loading_%s: the head' % name)
    write('%s/%s_body.svg' % (OUT, name), part(body, legend, body_x, BODY_Y), 'spr_loading_%s: the body' % name)
    write('%s/%s_legs.svg' % (OUT, name), strip([part(f, legend, leg_x, legs_y) for f in leg_frames]),
          'spr_loading_%s: the legs, four steps' % name)
    write('%s/%s_arm.svg' % (OUT, name), strip([part(a, legend, *ARM_AT[i]) for i, a in enumerate(arms)]),
          'spr_loading_%s: the near arm, four steps' % name)
    bob = ' '.join('0,%d' % b for b in BOB)
    with open('%s/%s.compose' % (OUT, name), 'w') as f:
        f.write('# A walking figure of the loading scene: four steps, the body up a pixel while the legs pass.\n')
        f.write('frame_size 32 32\nframes 4\n')
        f.write('layer %s_legs.svg strip 4\n' % name)
        f.write('layer %s_body.svg offsets %s\n' % (name, bob))
        f.write('layer %s_head.svg offsets %s\n' % (name, bob))
        f.write('layer %s_arm.svg strip 4 offsets %s\n' % (name, bob))
    # The same composition here, for previews.
    frames = []
    for i in range(4):
        c = Canvas(32, 32)
        c.blit(part(leg_frames[i], legend, leg_x, legs_y), 0, 0)
        c.blit(part(body, legend, body_x, BODY_Y), 0, BOB[i])
        c.blit(part(head, legend, head_x, HEAD_Y), 0, BOB[i])
        c.blit(part(arms[i], legend, *ARM_AT[i]), 0, BOB[i])
        frames.append(c)
    return frames


skin = {'q': 'S0', 'F': 'S2', 'f': 'S3', 's': 'S1', 'e': 'N0'}
boots = {'d': 'W0', 'W': 'W2', 'w': 'W1'}
noble = dict(skin, **boots, k='Y0', H='Y1', h='Y2', b='B0', T='B1', t='B2', g='Y2', G='Y1', l='N5', m='N4')
rogue = dict(skin, **boots, k='W0', H='W1', h='W2', b='E0', T='E2', t='E3', g='W3', G='W2', l='S2', m='S1')

noble_frames = figure('prince', short_hair_head, tunic, legs, noble)
rogue_frames = figure('princess', long_hair_head, dress, skirt_legs, rogue, legs_y=25, body_x=10)

# The dog trotting: drawn whole, frame by frame, and outlined once.
dog_body = [
    '..............BBB.....',
    '.............SBBB.....',
    '.............BBBBB....',
    '............BBBBeBB...',
    '............BBBBBBBBn.',
    '.L..........BBBBwwww..',
    'LB..........BBBBBww...',
    '.BB.BBBBBBBBBBBBB.....',
    '..BBBBBBBBBBBBBBB.....',
    '...BBBBBBBBBBBBB......',
    '...SSwwwwwwwwSSS......',
]
dog_leg = {'B': 'W2', 'S': 'W1', 'L': 'W3', 'w': 'W4', 'e': 'N0', 'n': 'N0'}
DOG_X, DOG_Y = 5, 14


def dog_frame(f):
    c = Canvas(32, 32)
    lift = -1 if f % 2 else 0
    spread = [2, 1, -2, -1][f]
    # Far legs first (darker), then the near ones; the diagonal pairs move together.
    for x0, dx, colour in [(9, -spread, 'W1'), (18, spread, 'W1'), (5, spread, 'W2'), (14, -spread, 'W2')]:
        top, ground = DOG_Y + 11 + lift, DOG_Y + 14
        for y in range(top, ground + 1):
            x = DOG_X + x0 + round(dx * (y - top) / (ground - top))
            c.set(x, y, colour)
            c.set(x + 1, y, colour)
    body = Canvas(32, 32)
    body.ascii(dog_body, dog_leg, DOG_X, DOG_Y + lift)
    c.blit(body, 0, 0)
    # The tail wags.
    if f in (1, 2):
        c.set(DOG_X, DOG_Y + lift + 6, None)
        c.set(DOG_X + 1, DOG_Y + lift + 4, 'W3')
    c.outline('W0', diagonal=False)
    # Keep the eye and nose dark inside the outline.
    return c


dog_frames = [dog_frame(f) for f in range(4)]
write(OUT + '/dog.svg', strip(dog_frames), 'spr_loading_dog: the dog trotting, four steps')
