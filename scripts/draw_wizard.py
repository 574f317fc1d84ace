#!/usr/bin/env python3
"""Draws the blue wizard, the final boss, into content/sprites/game/enemies/bosses/blueWizard.sprite.

The wizard is the archer turned: each picture is one of the archer's body pictures laid over
its legs (content/sprites/game/archer/archer.sprite), the greens of the hood and tunic turned
to blues and violets. The canvas is 36 x 44 with the figure 7 rows lower than the archer's, so
with the game's pivot (width / 2 - 2, height / 2 + 3) = (16, 25) at the body's centre the soles
rest on row 43, 18 units below it (the bottom of its 16 x 36 box)."""
import os
import sys

HERE = os.path.dirname(__file__)
ARCHER = os.path.join(HERE, '..', 'content', 'sprites', 'game', 'archer', 'archer.sprite')
OUT = os.path.join(HERE, '..', 'content', 'sprites', 'game', 'enemies', 'bosses', 'blueWizard.sprite')
W, H, DROP = 36, 44, 7
RECOLOUR = {'g': 'm', 'l': 'c', 'f': 'i', 'e': 'V', 'G': 'a', 'v': 'd', 'n': 'p', 'b': 'q', 't': 'h'}

# texture: (archer body picture, archer legs picture or None)
PICTURES = [
    ('blueWizardStand', 'archerWalk1', 'archerLegs4'),
    ('blueWizardWindUp', 'archerAttackForward1', 'archerLegs4'),
    ('blueWizardAttack', 'archerAttackForward2', 'archerLegs4'),
    ('blueWizardJump', 'archerJump', 'archerLegs2'),
    ('blueWizardFloatAttack', 'archerAttack2Frame2', 'archerLegs2'),
    ('blueWizardFall', 'archerFall', 'archerLegs3'),
    ('blueWizardDownThrust', 'archerAttack3Frame2', 'archerLegs3'),
    ('blueWizardHurt', 'archerHurt', None),
    ('blueWizardDeath', 'archerDeath', None),
]


def read_sprites(path):
    sprites, name, rows = {}, None, None
    for line in open(path):
        line = line.rstrip('\n')
        if line.startswith('sprite '):
            name, rows = line.split()[1], []
        elif line == 'end' and name:
            sprites[name] = rows
            name = None
        elif name and line and line[0] in '.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ' \
                and not line.startswith(('size', 'frame')):
            rows.append(line)
    return sprites


def compose(sprites, body, legs):
    grid = [['.'] * W for _ in range(H)]
    for layer in ([sprites[legs]] if legs else []) + [sprites[body]]:
        for y, row in enumerate(layer):
            for x, c in enumerate(row[:W]):
                if c != '.' and 0 <= y + DROP < H:
                    grid[y + DROP][x] = RECOLOUR.get(c, c)
    return [''.join(r) for r in grid]


def main():
    sprites = read_sprites(ARCHER)
    with open(OUT, 'w') as f:
        f.write('# Made by scripts/draw_wizard.py: change the script and run it again, not this file.\n')
        f.write('# The blue wizard, the final boss: the archer turned, in blue, facing right, all 36 x 44\n'
                '# with the body centre on column 16, row 25 and the soles on row 43. Drawn by\n'
                '# scripts/draw_wizard.py from the archer\'s pictures.\n\n')
        for name, body, legs in PICTURES:
            f.write('sprite %s\nsize %d %d\nframe\n' % (name, W, H))
            f.write('\n'.join(compose(sprites, body, legs)) + '\nend\n')


if __name__ == '__main__':
    sys.exit(main())
