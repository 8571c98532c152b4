"""The temple's skeleton, drawn as its own: a thin rattling frame of pale bones, a grinning
skull with red pinpoint eyes and a notched bronze sword. Frames 0 and 1 the idle rattle, 2 to
4 the blow (the sword raised, the cut, the recoil). Imported by foes.py, which lists it in the
foes' group."""
from pix import Canvas
from foes_early import lit_ellipse, line, finish, W, H

BONE = ('N4', 'N5', 'N6')


def skeleton(f):
    c = Canvas(W, H)
    bob = [0, 1, 0, -1, 1][f]
    lean = [0, 0, -1, 2, 1][f]
    cx, feet = 15 + lean, 28
    hip = feet - 9 + bob
    # legs: two shins and thighs, knees bent a little
    for side in (-1, 1):
        knee = (cx + side * 3, hip + 5)
        line(c, cx + side * 2, hip, knee[0], knee[1], 'N5')
        line(c, knee[0], knee[1], cx + side * 3, feet - 1, 'N5')
        c.rect(cx + side * 3 - (2 if side < 0 else 0), feet - 1, 3, 1, 'N4')   # the foot bones
    c.rect(cx - 3, hip - 1, 7, 2, 'N4')                                       # pelvis
    # spine and ribs
    top = hip - 9
    line(c, cx, hip - 1, cx, top, 'N4')
    for k in range(3):
        y = top + 2 + 2 * k
        c.rect(cx - 3 + k // 2, y, 7 - k, 1, 'N5')
    c.rect(cx - 4, top, 9, 1, 'N5')                                           # collar bones
    # the skull, grinning, with red eyes
    lit_ellipse(c, cx, top - 4, 4, 4, BONE)
    c.rect(cx - 2, top - 5, 2, 2, 'N0')
    c.rect(cx + 1, top - 5, 2, 2, 'N0')
    c.set(cx - 1, top - 4, 'R2')
    c.set(cx + 2, top - 4, 'R2')
    c.rect(cx - 2, top - 1, 5, 1, 'N1')
    for k in range(3):
        c.set(cx - 1 + 2 * k, top - 1, 'N5')                                  # teeth
    # the back arm hangs; the sword arm moves with the blow
    line(c, cx - 4, top + 1, cx - 6, top + 7 + bob, 'N5')
    hand = [(cx + 6, top + 7), (cx + 6, top + 6), (cx + 5, top - 3), (cx + 9, top + 5), (cx + 7, top + 7)][f]
    line(c, cx + 4, top + 1, hand[0], hand[1], 'N5')
    tip = [(hand[0] + 1, hand[1] - 8), (hand[0] + 1, hand[1] - 8), (hand[0] - 4, hand[1] - 7),
           (hand[0] + 7, hand[1] + 1), (hand[0] + 3, hand[1] - 7)][f]
    line(c, hand[0], hand[1], tip[0], tip[1], 'Y1')
    line(c, hand[0] + 1, hand[1], tip[0] + 1, tip[1], 'Y2')
    c.rect(hand[0] - 1, hand[1], 3, 1, 'W1')                                  # the guard
    if f == 3:
        c.set(tip[0] + 1, tip[1] - 1, 'N6')                                   # the cut's glint
    return finish(c, 'N1')


CREATURES = {
    'spr_enemy_skeleton': (skeleton, 'the skeleton: pale rattling bones, a grinning red-eyed skull and a notched '
                                     'bronze sword it raises and cuts with'),
}
