#!/usr/bin/env python3
"""Draws the bosses' pixel art into content/sprites/game/enemies/bosses/*.sprite.

Same building blocks as draw_enemies.py (shapes on a character grid of the palette's
letters, then a black outline). Pictures face right; the game mirrors them. Each canvas
puts the body's origin on the row the game's anchor expects: origin row = h/2 + anchor."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draw_enemies import Grid, sprite_text  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), '..', 'content', 'sprites', 'game', 'enemies', 'bosses')


# ---- The spider boss ---------------------------------------------------------------------
# Body: a bulbous abdomen behind (left, since it faces right) and a thorax in front, dark
# plum with a red hourglass; eight jointed legs arching up and out, feet well below.

def spider_body(g, ox, oy, lift=0):
    # abdomen (back) and thorax (front)
    g.ellipse(ox - 8, oy - 1 - lift, 14, 9, 'V')
    g.ellipse(ox - 9, oy - 3 - lift, 9, 5, 'L')
    g.ellipse(ox - 9, oy - 2 - lift, 7, 4, 'V')
    g.ellipse(ox + 9, oy + 1 - lift, 9, 7, 'p')
    g.ellipse(ox + 8, oy - 1 - lift, 6, 3, 'V')
    # red hourglass and bristles on the abdomen
    g.rect(ox - 10, oy - 7 - lift, ox - 7, oy - 6 - lift, 'R')
    g.rect(ox - 9, oy - 5 - lift, ox - 8, oy - 4 - lift, 'R')
    g.rect(ox - 10, oy - 3 - lift, ox - 7, oy - 2 - lift, 'R')
    for bx in (-20, -15, -2, 3):
        g.set(ox + bx, oy - 9 - lift + abs(bx) // 8, 'x')
    # a row of small eyes on the thorax's top
    for ex in (6, 9, 12):
        g.set(ox + ex, oy - 3 - lift, 'R')
        g.set(ox + ex, oy - 4 - lift, 'y')


def spider_legs(g, ox, oy, phase, lift=0):
    """Eight legs: knee above the body, foot below. phase shifts feet for the walk."""
    roots = [(-12, -1), (-6, 1), (4, 2), (10, 1)]
    for i, (rx, ry) in enumerate(roots):
        for side in (-1, 1):
            # far legs (side -1) a shade darker and shorter
            col = 'p' if side < 0 else 'V'
            swing = math.sin(phase + i * 1.6 + (0 if side > 0 else math.pi)) * 3
            reach = (i - 1.5) * 6.5 + (3 if side > 0 else -2)
            kx = ox + rx + reach * 1.15
            ky = oy - 11 - lift + abs(i - 1.5) * 2 - (1 if side > 0 else 0)
            fx = ox + rx + reach * 1.7 + swing
            fy = oy + 24 - abs(swing) * 0.6 - (0 if side > 0 else 2)
            g.line(ox + rx, oy + ry - lift, kx, ky, col, 2)
            g.line(kx, ky, fx, fy, col, 2)
            g.set(kx, ky, 'L' if side > 0 else 'V')
            g.set(fx, fy, 'R')


def spider_stand():
    g = Grid(64, 48)
    ox, oy = 32, 12
    spider_legs(g, ox, oy, 0.0)
    spider_body(g, ox, oy)
    return g.outline()


def spider_walk(frame, frames=6):
    g = Grid(64, 44)
    ox, oy = 32, 14
    phase = frame * 2 * math.pi / frames
    lift = 1 if frame % 3 == 1 else 0
    spider_legs(g, ox, oy - 2, phase, lift)
    spider_body(g, ox, oy, lift)
    return g.outline()


def spider_death():
    # On its back at the bottom of the canvas, legs curled up in the air.
    g = Grid(64, 48)
    ox, oy = 32, 38
    for i in range(4):
        for side in (-1, 1):
            bx = ox - 10 + i * 7
            kx = bx + side * 5 + (i - 1.5) * 3
            g.line(bx, oy - 4, kx, oy - 14 - (i % 2) * 3, 'd' if side < 0 else 'p', 2)
            g.line(kx, oy - 14 - (i % 2) * 3, kx + (i - 1.5) * 2, oy - 9, 'd' if side < 0 else 'p', 2)
    g.ellipse(ox - 6, oy + 2, 14, 7, 'V')
    g.ellipse(ox - 6, oy + 4, 10, 4, 'p')
    g.ellipse(ox + 10, oy + 3, 8, 5, 'p')
    g.rect(ox - 8, oy + 2, ox - 5, oy + 3, 'R')
    for ex in (8, 11, 14):
        g.set(ox + ex, oy + 5, 'x')  # the eyes gone dark
    return g.outline()


def spider_head():
    # Hangs straight down from its pivot (row 6 of a 24 x 36 canvas): a neck, a head with
    # red eyes and two curved fangs around a green-lit mouth at the bottom.
    g = Grid(24, 36)
    cx = 12
    g.rect(cx - 2, 2, cx + 2, 14, 'p')
    g.ellipse(cx, 20, 8, 7, 'V')
    g.ellipse(cx, 18, 5, 3, 'L')
    for ex, ey in ((-4, 19), (4, 19), (-2, 16), (2, 16)):
        g.set(cx + ex, ey, 'R')
        g.set(cx + ex, ey - 1, 'K')
    g.line(cx - 5, 25, cx - 4, 31, 'h', 1)
    g.line(cx - 4, 31, cx - 2, 33, 'w', 1)
    g.line(cx + 5, 25, cx + 4, 31, 'h', 1)
    g.line(cx + 4, 31, cx + 2, 33, 'w', 1)
    g.rect(cx - 1, 27, cx + 1, 29, 'l')
    g.set(cx, 30, 'g')
    return g.outline()


# ---- The black knight --------------------------------------------------------------------
# Black plate with yellow trim and plume, a red eye slit, a plum cape, a long sword.
# Canvas 44 x 38: the body's centre on column 18 (half width - 4) and row 21 (half height
# + 2), the soles on row 37.

KW, KH, KX = 44, 38, 18


def knight(leg=0.0, sword='low', lean=0, tuck=False, hurt=False):
    g = Grid(KW, KH)
    cx = KX + lean
    # cape behind
    g.line(cx - 3, 15, cx - 8 - lean, 31, 'p', 3)
    g.line(cx - 4, 16, cx - 6 - lean, 29, 'V', 1)
    # legs
    if tuck:
        for dx in (-2, 3):
            g.line(cx + dx - 1, 27, cx + dx + 3, 31, 'q', 3)
            g.line(cx + dx + 3, 31, cx + dx, 35, 'q', 3)
            g.rect(cx + dx - 1, 34, cx + dx + 2, 35, 'x')
    else:
        for side, col in ((-1, 'x'), (1, 'q')):
            swing = math.sin(leg) * 4 * side
            g.line(cx + side * 2, 27, cx + side * 2 + swing * 0.5, 32, col, 3)
            g.line(cx + side * 2 + swing * 0.5, 32, cx + side * 2 + swing, 36, col, 3)
            g.rect(cx + side * 2 + swing - 1, 36, cx + side * 2 + swing + 3, 37, 'k')
            g.set(cx + side * 2 + swing * 0.5 + 1, 32, 'r')  # knee plate
    # torso and belt
    g.rect(cx - 5, 16, cx + 5, 27, 'q')
    g.rect(cx - 4, 17, cx + 2, 20, 'r')
    g.rect(cx - 5, 25, cx + 5, 26, 'y')
    g.set(cx, 25, 'O')
    # shoulders
    g.ellipse(cx - 5, 17, 3, 2.5, 'x')
    g.ellipse(cx + 5, 17, 3, 2.5, 'q')
    g.set(cx + 5, 16, 'y')
    # helmet with a red slit
    g.rect(cx - 4, 7, cx + 4, 15, 'q')
    g.rect(cx - 3, 6, cx + 3, 7, 'q')
    g.rect(cx - 3, 8, cx - 1, 10, 'r')
    g.rect(cx + 1, 10, cx + 4, 10, 'R' if not hurt else 'K')
    g.rect(cx - 4, 14, cx + 4, 14, 'y')
    # plume
    g.line(cx - 1, 5, cx - 6, 1, 'y', 2)
    g.line(cx - 3, 4, cx - 8, 3, 'O', 1)
    # sword arm and blade
    hand = {'low': (cx + 7, 22), 'raised': (cx - 2, 12), 'thrust': (cx + 10, 18),
            'jump': (cx + 4, 10), 'down': (cx + 6, 22), 'hurt': (cx + 6, 26)}[sword]
    g.line(cx + 4, 18, hand[0], hand[1], 'x', 2)
    tip = {'low': (hand[0] + 13, hand[1] - 6), 'raised': (hand[0] - 9, hand[1] - 8),
           'thrust': (KW - 1, hand[1]), 'jump': (hand[0] + 8, 0), 'down': (hand[0] + 1, KH - 1),
           'hurt': (hand[0] + 12, hand[1] + 8)}[sword]
    g.line(hand[0], hand[1], tip[0], tip[1], 'h', 2)
    g.line(hand[0], hand[1], tip[0], tip[1], 'w', 1)
    # hilt
    hx, hy = hand
    if sword in ('down',):
        g.rect(hx - 2, hy, hx + 3, hy, 'O')
    else:
        g.line(hx - 1, hy - 2, hx + 1, hy + 2, 'O', 1)
    g.set(hx, hy, 'y')
    return g.outline()


def knight_death():
    # Fallen on its back, the sword beside it, the plume drooping.
    g = Grid(KW, KH)
    y = 33
    g.rect(6, y - 3, 30, y + 1, 'q')
    g.rect(8, y - 3, 20, y - 2, 'r')
    g.rect(18, y - 3, 19, y + 1, 'y')
    g.rect(30, y - 5, 37, y + 1, 'q')  # helmet
    g.rect(34, y - 4, 34, y - 1, 'j')  # the slit gone dark
    g.line(37, y - 5, 42, y - 8, 'y', 2)
    g.line(2, y - 1, 6, y - 1, 'x', 3)  # boots
    g.line(4, y + 3, 30, y + 3, 'h', 1)
    g.line(4, y + 4, 30, y + 4, 'w', 1)
    g.rect(30, y + 2, 31, y + 4, 'O')
    g.line(10, y - 4, 26, y - 5, 'p', 2)  # cape
    return g.outline()


# ---- The dragon ------------------------------------------------------------------------
# A heavy red dragon facing right, all 120 x 96 with the body's origin on column 74, row 57
# (row 54 for the attack, which the game anchors 3 rows higher): the belly box hangs from
# there down to the feet on row 94 and the head sits 30 right of and 30 above it.
DW, DH, DOX, DOY = 120, 96, 74, 57


def dragon(leg=0.0, wing=0.0, oy=DOY, mouth=False, hurt=False, tuck=False):
    g = Grid(DW, DH)
    ox = DOX
    body, shade, belly = ('o', 'R', 't') if hurt else ('R', 'p', 't')
    # tail sweeping back to the left
    g.line(ox - 26, oy + 20, ox - 50, oy + 26, shade, 7)
    g.line(ox - 50, oy + 26, ox - 66, oy + 18, shade, 4)
    g.set(ox - 67, oy + 16, 'y')
    # far wing (behind), then legs, body, near wing
    wy = -math.sin(wing) * 14
    g.line(ox - 6, oy - 6, ox - 30, oy - 34 + wy, 'p', 4)
    g.line(ox - 30, oy - 34 + wy, ox - 52, oy - 20 + wy * 0.5, 'p', 3)
    for i in range(6):
        g.line(ox - 6, oy - 4, ox - 30 - i * 4, oy - 30 + wy + i * 2, 'b', 2)
    for side, col in ((-1, shade), (1, body)):
        swing = math.sin(leg + (0 if side > 0 else math.pi)) * 5
        hx = ox - 14 + side * 4
        if tuck:
            g.line(hx, oy + 20, hx + 10, oy + 30, col, 6)
            g.rect(hx + 10, oy + 28, hx + 16, oy + 31, 'j')
        else:
            g.line(hx, oy + 20, hx + swing, oy + 34, col, 7)
            g.rect(hx + swing - 1, oy + 34, hx + swing + 9, oy + 37, 'j')
        fx = ox + 14 + side * 3
        if tuck:
            g.line(fx, oy + 18, fx + 8, oy + 28, col, 5)
        else:
            g.line(fx, oy + 18, fx - swing, oy + 34, col, 6)
            g.rect(fx - swing - 1, oy + 34, fx - swing + 8, oy + 37, 'j')
    g.ellipse(ox - 4, oy + 12, 32, 18, body)
    g.ellipse(ox + 2, oy + 20, 22, 9, belly)
    for bx in range(-22, 22, 6):
        g.line(ox + bx, oy + 14, ox + bx + 3, oy + 26, 'n', 1)
    # spines along the back
    for sx in range(-28, 14, 7):
        g.line(ox + sx, oy - 5 + abs(sx) // 6, ox + sx - 2, oy - 11 + abs(sx) // 6, 'y', 2)
    # neck up to the head
    g.line(ox + 10, oy + 4, ox + 26, oy - 24, body, 11)
    g.line(ox + 18, oy + 4, ox + 32, oy - 20, belly, 4)
    hx, hy = ox + 30, oy - 30
    if hurt:
        hx -= 3
        hy -= 2
    g.ellipse(hx, hy, 12, 9, body)
    g.rect(hx + 4, hy - 2, hx + 17, hy + 5, body)        # snout
    if mouth:
        g.rect(hx + 6, hy + 3, hx + 18, hy + 8, 'p')
        g.rect(hx + 6, hy + 9, hx + 16, hy + 11, body)   # lower jaw, dropped
        g.rect(hx + 10, hy + 5, hx + 19, hy + 7, 'o')    # fire in the throat
        g.rect(hx + 14, hy + 5, hx + 19, hy + 6, 'y')
    else:
        g.rect(hx + 6, hy + 5, hx + 17, hy + 7, shade)
    g.line(hx - 6, hy - 7, hx - 14, hy - 15, 'w', 2)     # horns
    g.line(hx - 1, hy - 8, hx - 5, hy - 16, 'w', 2)
    g.rect(hx + 2, hy - 4, hx + 4, hy - 2, 'w' if hurt else 'y')   # eye
    if not hurt:
        g.set(hx + 4, hy - 3, 'k')
    g.set(hx + 15, hy - 1, 'k')                          # nostril
    # near wing over the body
    g.line(ox - 2, oy - 2, ox - 20, oy - 40 + wy, body, 4)
    g.line(ox - 20, oy - 40 + wy, ox - 44, oy - 28 + wy * 0.6, body, 3)
    for i in range(7):
        g.line(ox - 2, oy, ox - 20 - i * 4, oy - 36 + wy + i * 2, 'n', 2)
    return g.outline()


GENERATED = '# Made by scripts/draw_bosses.py: change the script and run it again, not this file.\n'


def write(fname, header, blocks):
    with open(os.path.join(OUT, fname), 'w') as f:
        f.write(GENERATED)
        f.write(header)
        for b in blocks:
            f.write(b)


def write_dragon(hdr):
    write('dragon.sprite', hdr('''
The dragon, facing right (the game never turns it), all 120 x 96 with the body's origin on
column 74, row 57 and the feet on row 94: a four-frame walk numbered 1..4 (frame 1 is also
its stance), a four-frame wing beat in the air, the fire-breathing attack (origin on row 54)
and the hurt recoil. Drawn by scripts/draw_bosses.py.'''), [
        sprite_text('dragonWalk', [dragon(leg=i * math.pi / 2) for i in range(4)],
                    ['dragonWalk%d' % (i + 1) for i in range(4)]),
        sprite_text('dragonBossFly', [dragon(wing=i * math.pi / 2, tuck=True) for i in range(4)],
                    ['dragonBossFly%d' % (i + 1) for i in range(4)]),
        sprite_text('dragonAttack', [dragon(oy=DOY - 3, mouth=True)]),
        sprite_text('dragonHurt', [dragon(hurt=True, leg=0.6)]),
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    hdr = lambda text: ''.join('# ' + line + '\n' for line in text.strip().split('\n')) + '\n'
    write('spider.sprite', hdr('''
The spider boss, facing right: standing (64 x 48, body origin on row 12), its six-frame
walk (64 x 44, origin on row 14), its death on its back (64 x 48, origin on row 32, so it
lies on the last row over its death box), and the head that turns on the body (24 x 36,
pivot on row 6, hanging straight down). Drawn by scripts/draw_bosses.py.'''), [
        sprite_text('spiderBossStanding', [spider_stand()]),
        sprite_text('spiderBossFrame', [spider_walk(i) for i in range(6)]),
        sprite_text('spiderBossDeath', [spider_death()]),
        sprite_text('spiderBossHead', [spider_head()]),
    ])
    write('blackKnight.sprite', hdr('''
The black knight, facing right, all 44 x 38 with the body's centre on column 18, row 21 and
the soles on row 37: the six-frame walk numbered 1..6 (frame 1 is also its stance), the
wind-up and the sword thrust, the jump, the downward thrust, the hurt recoil and the death.
Drawn by scripts/draw_bosses.py.'''), [
        sprite_text('yellowWalk', [knight(leg=i * 2 * math.pi / 6) for i in range(6)],
                    ['yellowWalk%d' % (i + 1) for i in range(6)]),
        sprite_text('yellowAttack1', [knight(sword='raised', lean=-1)]),
        sprite_text('yellowAttack2', [knight(leg=0.8, sword='thrust', lean=2)]),
        sprite_text('yellowJump', [knight(sword='jump', tuck=True)]),
        sprite_text('yellowDownThrust', [knight(sword='down', tuck=True)]),
        sprite_text('yellowHurt', [knight(leg=-0.6, sword='hurt', lean=-2, hurt=True)]),
        sprite_text('yellowDeath', [knight_death()]),
    ])
    write_dragon(hdr)
    # The green and the fire shots are drawn with the other shots (draw_enemies.py).


if __name__ == '__main__':
    if sys.argv[1:] == ['dragon']:  # only the dragon's sheet
        write_dragon(lambda text: ''.join('# ' + line + '\n' for line in text.strip().split('\n')) + '\n')
        sys.exit(0)
    sys.exit(main())
