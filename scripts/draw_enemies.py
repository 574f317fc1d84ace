#!/usr/bin/env python3
"""Draws the enemy pixel art into content/sprites/game/enemies/*.sprite.

Each figure is built from a few shapes on a character grid (the letters of
content/palette.txt) and gets a black outline around everything it covers. The pictures
face right; the game mirrors them. Canvas heights put the feet on the last row for the
anchor the game uses (see content/sprites/README-enemies.md)."""
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), '..', 'content', 'sprites', 'game', 'enemies')


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return '.'

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dx in range(width):
                self.set(x + dx, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def outline(self):
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != '.':
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
                    if n not in '.k':
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px[y][x] = 'k'
        return self

    def shifted(self, dy, clip_row=None):
        """A copy moved down by dy rows, cut off below clip_row."""
        g = Grid(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                ny = y + dy
                if 0 <= ny < self.h and (clip_row is None or ny <= clip_row):
                    g.px[ny][x] = self.px[y][x]
        return g

    def rows(self):
        return [''.join(r) for r in self.px]


def sprite_text(name, frames, explicit=None):
    w, h = frames[0].w, frames[0].h
    out = ['sprite ' + name, 'size %d %d' % (w, h)]
    for i, f in enumerate(frames):
        out.append('frame' if not explicit else 'frame name=%s' % explicit[i])
        out.extend(f.rows())
    out.append('end')
    return '\n'.join(out) + '\n'


# ---- Skeletons (risers) ----------------------------------------------------------------

LEGS = [(4, -3), (1, 0), (-3, 4), (0, 1)]      # (front foot dx, back foot dx) per walk frame
ARMS = [(-3, 3), (0, 0), (3, -3), (0, 0)]      # (front hand dx, back hand dx)


def skeleton(w, h, frame=0, armour=False, ninja=False, lean=0, hurt=False, throw=False):
    """A skeleton facing right with its soles on the last row; about 31 rows tall."""
    g = Grid(w, h)
    feet = h - 1
    cx = w // 2
    hip = feet - 11
    top = feet - 30 + (1 if frame % 2 else 0)       # the head bobs on the passing frames
    fdx, bdx = LEGS[frame % 4]
    fa, ba = ARMS[frame % 4]
    bone, shade, dark = 'z', 'h', 'j'
    if ninja:
        bone, shade, dark = 'u', 'i', 'd'
    # back leg and back arm first (darker), then the body, then the front limbs
    g.line(cx - 1, hip + 1, cx - 1 + bdx // 2, hip + 6, shade, 2)
    g.line(cx - 1 + bdx // 2, hip + 6, cx - 1 + bdx, feet - 1, shade, 2)
    g.rect(cx - 1 + bdx, feet - 1, cx + 2 + bdx, feet, dark)
    sh = top + 11 + lean // 2
    if not throw:
        g.line(cx - 4 + lean, sh, cx - 5 + ba + lean, sh + 9, shade, 2)
    # pelvis and spine
    g.rect(cx - 3, hip - 1, cx + 2, hip + 1, bone)
    g.line(cx, hip - 1, cx + lean, top + 9, shade, 2)
    # ribs
    for i, y in enumerate(range(top + 11, top + 17)):
        c = bone if i % 2 == 0 else (dark if not ninja else shade)
        g.line(cx - 3 + lean, y, cx + 3 + lean, y, c)
    if armour:
        g.rect(cx - 4 + lean, top + 10, cx + 4 + lean, top + 18, 'j')
        g.rect(cx - 3 + lean, top + 11, cx + 1 + lean, top + 12, 'h')
        g.line(cx - 4 + lean, top + 18, cx + 4 + lean, top + 18, 'u')
        g.rect(cx - 3, hip - 1, cx + 2, hip + 1, 'r')
    if ninja:
        g.rect(cx - 4 + lean, top + 10, cx + 4 + lean, top + 18, 'i')
        g.line(cx - 3 + lean, top + 11, cx - 3 + lean, top + 15, 'u')
        g.line(cx - 4 + lean, top + 16, cx + 4 + lean, top + 16, 'R')
        g.set(cx - 5 + lean, top + 17, 'R')
        g.set(cx - 6 + lean, top + 18, 'R')
    # skull
    hx = cx + lean
    g.ellipse(hx + 0.5, top + 4, 4.2, 4.2, bone if not ninja else 'i')
    g.rect(hx - 1, top + 7, hx + 3, top + 9, bone if not ninja else 'i')
    if ninja:
        g.line(hx - 2, top + 1, hx + 1, top, 'u')
    if ninja:
        g.rect(hx, top + 3, hx + 4, top + 5, 'z')               # the face under the hood
        g.set(hx + 2, top + 4, 'R')
        g.set(hx + 4, top + 4, 'R')
        g.line(hx - 4, top + 2, hx - 6, top + 6, 'R')           # the hood's tail
    else:
        g.rect(hx + 1, top + 3, hx + 2, top + 5, 'd')           # eye socket
        g.set(hx + 4, top + 5, 'd')                              # nose
        for x in range(hx, hx + 4, 2):
            g.set(x, top + 8, 'j')                                # teeth
        if hurt:
            g.rect(hx + 1, top + 8, hx + 3, top + 9, 'd')       # jaw open
    if armour:
        g.ellipse(hx + 0.5, top + 3, 4.6, 3.6, 'j')              # helmet
        g.rect(hx - 4, top + 3, hx + 4, top + 4, 'r')
        g.rect(hx + 1, top + 3, hx + 4, top + 3, 'd')           # visor slit
        g.set(hx - 1, top - 1, 'h')
        g.set(hx, top - 1, 'h')
        g.line(hx - 4, top + 6, hx - 4, top + 8, 'j')
    # front leg
    g.line(cx + 1, hip + 1, cx + 1 + fdx // 2, hip + 6, bone, 2)
    g.line(cx + 1 + fdx // 2, hip + 6, cx + 1 + fdx, feet - 1, bone, 2)
    g.rect(cx + 1 + fdx, feet - 1, cx + 4 + fdx, feet, shade)
    if armour:
        g.rect(cx + 1 + fdx // 2, hip + 5, cx + 3 + fdx // 2, hip + 8, 'j')
    # front arm
    if throw:
        g.line(cx + 2 + lean, sh, cx + 9 + lean, sh + 1, bone, 2)    # thrown forward
        g.line(cx + 9 + lean, sh - 2, cx + 12 + lean, sh - 1, 'h')   # the dagger leaving
        g.line(cx - 2 + lean, sh, cx - 6 + lean, sh - 3, shade, 2)
    elif hurt:
        g.line(cx + 2 + lean, sh, cx + 6 + lean, sh - 5, bone, 2)
    else:
        g.line(cx + 4 + lean, sh, cx + 5 + fa + lean, sh + 9, bone, 2)
    return g.outline()


def rise(full, steps=(26, 21, 16, 11, 6, 2, 0)):
    frames = []
    floor = full.h - 1
    for s in steps:
        f = full.shifted(s, floor)
        if s:
            for x in range(full.w // 2 - 7, full.w // 2 + 8):       # a mound of earth
                d = abs(x - full.w // 2)
                top = floor - max(0, 3 - d // 3)
                for y in range(top, floor + 1):
                    f.px[y][x] = 'n' if (x + y) % 3 else 'b'
        frames.append(f)
    return frames


# ---- Goblins (walkers) -----------------------------------------------------------------

def goblin(w, h, frame=0, armour=False, hurt=False, throw=False, big=False):
    g = Grid(w, h)
    feet = h - 1
    cx = w // 2
    s = 1.45 if big else 1.0
    tall = int(27 * s)
    top = feet - tall + (1 if frame % 2 else 0)
    hip = feet - int(9 * s)
    fdx, bdx = LEGS[frame % 4]
    fa, ba = ARMS[frame % 4]
    skin, sshade, light = ('G', 'v', 't') if big else ('g', 'f', 'l')
    cloth, cdark = ('n', 'b')
    lw = 3 if big else 2
    # back leg, back arm
    g.line(cx - 2, hip, cx - 2 + bdx, feet - 1, sshade, lw)
    g.rect(cx - 2 + bdx, feet - 1, cx + 1 + bdx + (1 if big else 0), feet, cdark)
    sh = top + int(11 * s)
    if throw:
        # the axe raised behind the head
        g.line(cx - 2, sh, cx - 6, sh - 8, sshade, 2)
        g.line(cx - 6, sh - 8, cx - 9, sh - 13, 'n', 1)
        g.rect(cx - 12, sh - 15, cx - 8, sh - 12, 'j')
        g.line(cx - 12, sh - 15, cx - 12, sh - 12, 'h')
    else:
        g.line(cx - 3, sh, cx - 3 + ba, sh + int(8 * s), sshade, lw)
    # body
    body_w = int(5 * s)
    g.rect(cx - body_w, sh - 1, cx + body_w - 1, hip, cloth)
    g.rect(cx - body_w, hip - 1, cx + body_w - 1, hip, cdark)
    g.rect(cx - body_w + 1, sh, cx - body_w + 2, hip - 2, 'O')
    if armour:
        g.rect(cx - body_w, sh - 1, cx + body_w - 1, hip - 2, 'j')
        g.rect(cx - body_w + 1, sh, cx, sh + 2, 'h')
        g.line(cx - body_w, hip - 2, cx + body_w - 1, hip - 2, 'r')
        g.set(cx + body_w - 2, sh + 3, 'r')
    # head: wide with long ears
    hr = 5 * s
    hy = top + hr
    g.ellipse(cx + 1, hy, hr, hr * 0.9, skin)
    ear = 4 if not big else 3
    g.line(cx - hr, hy - 1, cx - hr - ear, hy - ear, skin, 2)             # ear
    g.ellipse(cx - 1, hy + hr * 0.4, hr * 0.5, hr * 0.35, sshade)
    g.rect(cx + 2, hy - 1, cx + 3, hy, 'y' if not big else 'R')          # eye
    g.set(cx + 3, hy - 1, 'd')
    g.line(cx + int(hr) + 1, hy + 1, cx + int(hr) + 2, hy + 2, skin, 1)  # nose
    g.line(cx + 1, hy + int(hr * 0.6), cx + 4, hy + int(hr * 0.6), 'd')  # mouth
    g.set(cx + 3, hy + int(hr * 0.6) - 1, 'w')                           # tusk
    g.rect(cx - 2, hy - hr + 1, cx + 2, hy - hr + 2, light)
    if hurt:
        g.rect(cx + 1, hy - 2, cx + 4, hy, 'w')
        g.set(cx + 3, hy - 1, 'k')
        g.line(cx + 1, hy + int(hr * 0.6), cx + 4, hy + int(hr * 0.6) + 1, 'R')
    if armour:
        g.ellipse(cx + 1, hy - hr * 0.35, hr + 0.6, hr * 0.65, 'j')      # helmet
        g.line(cx - hr, hy - 1, cx + hr + 1, hy - 1, 'r')
        g.set(cx + 1, hy - hr - 1, 'h')
        g.rect(cx - 1, hy - hr - 3, cx, hy - hr - 1, 'R')                # plume
    # front leg
    g.line(cx + 1, hip, cx + 1 + fdx, feet - 1, skin, lw)
    g.rect(cx + 1 + fdx, feet - 1, cx + 4 + fdx + (1 if big else 0), feet, cdark)
    # front arm
    if big:
        # a club
        g.line(cx + 2, sh, cx + 3 + fa, sh + int(8 * s), skin, lw)
        g.line(cx + 4 + fa, sh + int(8 * s), cx + 9 + fa, sh + int(2 * s), 'n', 2)
        g.ellipse(cx + 10 + fa, sh + 1, 2.2, 3, 'b')
    elif throw:
        g.line(cx + 2, sh, cx + 6, sh + 4, skin, 2)
    elif hurt:
        g.line(cx + 2, sh, cx + 6, sh - 5, skin, 2)
    else:
        g.line(cx + 2, sh, cx + 3 + fa, sh + 8, skin, 2)
    return g.outline()


def beast(w, h, frame=0, hurt=False, wolf=False):
    """A lizard man or a wolf man on two legs, leaning forward, facing right."""
    g = Grid(w, h)
    feet = h - 1
    cx = w // 2
    s = 1.5 if wolf else 1.0
    fdx, bdx = LEGS[frame % 4]
    fa, ba = ARMS[frame % 4]
    skin, shade, belly = ('x', 'q', 'j') if wolf else ('e', 'f', 'l')
    bob = 1 if frame % 2 else 0
    hip = feet - int(10 * s)
    top = feet - int(30 * s) + bob
    lw = 3 if wolf else 2
    # tail (the lizard's is long, the wolf's bushy)
    if wolf:
        g.ellipse(cx - 8, hip - 4 + bob, 4, 2.5, shade)
    else:
        g.line(cx - 3, hip - 1, cx - 11, hip + 4 + bob, shade, 2)
        g.line(cx - 11, hip + 4 + bob, cx - 13, hip + 7, shade, 1)
    # back leg and arm
    g.line(cx - 1, hip, cx - 2 + bdx // 2, hip + int(5 * s), shade, lw)
    g.line(cx - 2 + bdx // 2, hip + int(5 * s), cx - 1 + bdx, feet, shade, lw)
    sh = top + int(10 * s)
    g.line(cx, sh, cx - 1 + ba, sh + int(9 * s), shade, lw)
    # body, leaning forward
    g.ellipse(cx + 1, (sh + hip) / 2, (3.6 if wolf else 4.5) * s, (hip - sh) / 2 + 1, skin)
    g.ellipse(cx + 3 * s, (sh + hip) / 2 + 1, 1.6 * s, (hip - sh) / 2 - 1, belly)
    # head and snout
    hy = top + 4 * s
    g.ellipse(cx + 3, hy, 3.6 * s, 3.4 * s, skin)
    g.rect(cx + 3, hy, cx + 3 + int(6 * s), hy + int(2 * s), skin)       # snout
    g.line(cx + 4, hy + int(2 * s) + 1, cx + 2 + int(6 * s), hy + int(2 * s) + 1, 'd')
    if wolf:
        g.line(cx, hy - 3 * s, cx - 1, hy - 5 * s, skin, 2)                # ears
        g.set(cx - 1, hy - 5 * s - 1, skin)
        g.line(cx + 3, hy - 3 * s, cx + 4, hy - 5 * s, shade, 1)
        g.set(cx + 3 + int(6 * s), hy, 'd')                               # nose
        for x in range(cx + 5, cx + 3 + int(6 * s), 2):
            g.set(x, hy + int(2 * s), 'w')                                # fangs
    else:
        g.line(cx - 1, hy - 3, cx + 4, hy - 4, belly)                     # crest
    ey = int(hy - 1)
    if hurt:
        g.line(cx + 3, ey - 1, cx + 5, ey + 1, 'w')
        g.line(cx + 5, ey - 1, cx + 3, ey + 1, 'w')
    else:
        g.rect(cx + 3, ey, cx + 4, ey, 'y' if not wolf else 'R')
    # front leg and arm with claws
    g.line(cx + 2, hip, cx + 1 + fdx // 2, hip + int(5 * s), skin, lw)
    g.line(cx + 1 + fdx // 2, hip + int(5 * s), cx + 2 + fdx, feet, skin, lw)
    g.rect(cx + 2 + fdx, feet, cx + 4 + fdx + (1 if wolf else 0), feet, shade)
    if hurt:
        g.line(cx + 3, sh, cx + 7, sh - 4, skin, lw)
    else:
        ax = cx + (7 if wolf else 3)
        g.line(ax, sh, ax + 3 + fa, sh + int(7 * s), skin if not wolf else 'r', lw)
        g.set(ax + 4 + fa, sh + int(7 * s) + 1, 'w')
    return g.outline()


def bat(frame):
    g = Grid(24, 16)
    # wing tips per frame: up, level, down, level
    tips = [-6, -1, 4, -1]
    t = tips[frame]
    cx, cy = 12, 8
    for side in (-1, 1):
        g.line(cx + side * 2, cy, cx + side * 10, cy + t, 'L', 2)
        g.line(cx + side * 4, cy + 1, cx + side * 9, cy + t + 2, 'V', 2)
        g.line(cx + side * 10, cy + t, cx + side * 8, cy + t + 3, 'V')
    g.ellipse(cx, cy + 1, 3, 3.2, 'V')
    g.set(cx - 2, cy - 3, 'V')
    g.set(cx + 2, cy - 3, 'V')
    g.set(cx + 1, cy, 'R' if frame != 0 else 'y')
    g.set(cx + 3, cy, 'R' if frame != 0 else 'y')
    g.set(cx + 2, cy + 3, 'w')
    return g.outline()


def slime(frame):
    g = Grid(24, 16)
    # squish cycle: (rx, ry, dx of the hump)
    shapes = [(9, 6, 0), (8, 7.4, 1), (9.5, 5.5, 2), (10.5, 4.6, 1), (11, 3.6, 0)]
    rx, ry, dx = shapes[frame]
    cy = 15 - ry
    g.ellipse(12 + dx * 0.5, cy, rx, ry, 'g')
    g.rect(12 - rx + 1 + dx * 0.5, 14, 12 + rx - 1 + dx * 0.5, 14, 'e')
    g.ellipse(12 + dx * 0.5 - rx * 0.35, cy - ry * 0.45, rx * 0.25, ry * 0.22, 'l')
    g.set(12 + dx * 0.5 - rx * 0.4, cy - ry * 0.5, 'w')
    ex = 12 + dx * 0.5 + rx * 0.35
    if frame == 4:
        g.line(ex - 2, cy, ex - 1, cy, 'd')
        g.line(ex + 1, cy, ex + 2, cy, 'd')
    else:
        g.rect(ex - 2, cy - 1, ex - 1, cy, 'd')
        g.rect(ex + 1, cy - 1, ex + 2, cy, 'd')
        g.set(ex - 1, cy - 1, 'w')
        g.set(ex + 2, cy - 1, 'w')
    return g.outline()


def dagger():
    g = Grid(12, 5)
    g.line(1, 2, 3, 2, 'n')
    g.rect(4, 1, 4, 3, 'O')
    g.line(5, 2, 10, 2, 'h')
    g.line(5, 1, 9, 1, 'w')
    return g.outline()


def axe():
    g = Grid(12, 12)
    g.line(2, 10, 8, 3, 'n', 2)
    g.rect(6, 1, 10, 5, 'j')
    g.line(10, 0, 10, 6, 'h')
    g.line(11, 1, 11, 5, 'w')
    g.set(6, 1, 'r')
    return g.outline()


def write(fname, header, blocks):
    with open(os.path.join(OUT, fname), 'w') as f:
        f.write(header)
        for b in blocks:
            f.write(b)


def main():
    os.makedirs(OUT, exist_ok=True)
    hdr = lambda text: ''.join('# ' + line + '\n' for line in text.strip().split('\n')) + '\n'
    # Risers: canvas 28 x 44, soles on row 43 (anchor 5 over a 16 x 32 box).
    walk = [skeleton(28, 44, i) for i in range(4)]
    armour = [skeleton(28, 44, i, armour=True) for i in range(4)]
    ninja44 = skeleton(28, 44, 0, ninja=True)
    ninja = [skeleton(28, 40, i, ninja=True) for i in range(4)]
    write('skeletons.sprite', hdr('''
The risers: the bare skeleton, the armoured skeleton and the ninja skeleton. They face
right. The rise clips show the figure coming up out of a mound of earth.
Canvas 28 x 44 with the soles on row 43; the ninja's walk and throw use 28 x 40.'''), [
        sprite_text('walkerWalk', walk),
        sprite_text('walkerRaise', rise(walk[1])),
        sprite_text('walkerDeath', [skeleton(28, 44, 1, lean=-2, hurt=True)]),
        sprite_text('armorWalk', armour),
        sprite_text('armorRaise', rise(armour[1])),
        sprite_text('evilKnightWalk', ninja),
        sprite_text('evilKnightRaise', rise(ninja44)),
        sprite_text('evilKnightAttack', [skeleton(28, 40, 0, ninja=True, throw=True)]),
    ])
    # Armoured goblin: 28 x 40 (anchor 3), its armour-hurt picture 28 x 42 (anchor 4).
    write('goblins.sprite', hdr('''
The goblins. The armoured goblin walks with and without its armour and raises its axe to
throw; the big goblin swings a club. They face right.
Canvases: goblin 28 x 40 (armour-hurt 28 x 42), big goblin 40 x 50, soles on the last row.
The big goblin's walk frames are numbered 1..4: frame 3 is also its hurt picture.'''), [
        sprite_text('goblinArmorWalk', [goblin(28, 40, i, armour=True) for i in range(4)]),
        sprite_text('goblinWalk', [goblin(28, 40, i) for i in range(4)]),
        sprite_text('goblinArmorHurt', [goblin(28, 42, 1, armour=True, hurt=True)]),
        sprite_text('goblinDeath', [goblin(28, 40, 1, hurt=True)]),
        sprite_text('goblinArmorThrow', [goblin(28, 40, 1, armour=True, throw=True)]),
        sprite_text('goblinThrow', [goblin(28, 40, 1, throw=True)]),
        sprite_text('bigGoblinWalk', [goblin(40, 50, i, big=True) for i in range(4)],
                    ['bigGoblinWalk%d' % (i + 1) for i in range(4)]),
    ])
    write('runners.sprite', hdr('''
The runners: the lizard (28 x 32) and the worgen (36 x 48), walking on two legs and leaning
forward, and the bat (24 x 16), whose flap frames are numbered 1..4 (frame 1, wings up, is
also its hurt picture). Their pictures are drawn 1 unit lower than centred.'''), [
        sprite_text('lizardWalk', [beast(28, 32, i) for i in range(4)]),
        sprite_text('lizardHurt', [beast(28, 32, 1, hurt=True)]),
        sprite_text('worgenWalk', [beast(36, 48, i, wolf=True) for i in range(4)]),
        sprite_text('worgenHurt', [beast(36, 48, 1, hurt=True, wolf=True)]),
        sprite_text('batFlying', [bat(i) for i in range(4)], ['batFlying%d' % (i + 1) for i in range(4)]),
    ])
    write('slime.sprite', hdr('''
The slime: a squish cycle numbered 1..5; frame 5, flattened with its eyes shut, is also
its hurt picture. 24 x 16, resting on the last row.'''), [
        sprite_text('slime', [slime(i) for i in range(5)], ['slime%d' % (i + 1) for i in range(5)]),
    ])
    write('shots.sprite', hdr('''
The thrown weapons: the ninja's dagger and the goblin's axe, pointing right.'''), [
        sprite_text('evilKnightDagger', [dagger()]),
        sprite_text('axeGoblin', [axe()]),
    ])


if __name__ == '__main__':
    sys.exit(main())
