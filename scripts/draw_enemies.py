#!/usr/bin/env python3
"""Draws the enemy pixel art into content/sprites/game/enemies/*.sprite.

Each figure is built from a few shapes on a character grid (the letters of
content/palette.txt) and gets a black outline around everything it covers. The pictures
face right; the game mirrors them. Canvas heights put the feet on the last row for the
anchor the game uses (see content/sprites/game/enemies/README-enemies.md)."""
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


# ---- Stationary shooters, jumpers and crawlers ------------------------------------------

def pod(frame):
    """The pod: a bulb on a stalk among leaves; the bulb opens over the attack frames.
    36 x 58, resting on the last row (anchor 7 over a 32 x 42 box)."""
    g = Grid(36, 58)
    feet = 57
    cx = 18
    opening = [0, 2, 4, 2][frame]
    # leaves at the foot
    for side in (-1, 1):
        g.line(cx, feet - 2, cx + side * 14, feet - 8, 'f', 2)
        g.line(cx, feet - 1, cx + side * 11, feet - 4, 'g', 2)
    # stalk
    g.line(cx - 1, feet - 2, cx - 1, feet - 22, 'e', 3)
    g.line(cx, feet - 4, cx, feet - 20, 'g')
    # bulb
    top = feet - 40
    g.ellipse(cx, top + 11, 11, 11, 'V')
    g.ellipse(cx - 3, top + 8, 5, 5, 'L')
    for i in range(-2, 3):
        g.line(cx + i * 4, top + 2, cx + i * 4, top + 20, 'p')
    if opening:
        g.rect(cx - opening - 1, top - 1, cx + opening + 1, top + 1 + opening, '.')
        g.ellipse(cx, top + 3, opening + 1, 2, 'y')
    g.set(cx - 5, top + 12, 'w')
    g.set(cx + 4, top + 12, 'w')
    return g.outline()


def daddy_legs():
    """The hanging spider's body and eight long legs, 44 x 30, the body at the centre."""
    g = Grid(44, 30)
    cx, cy = 22, 15
    for side in (-1, 1):
        for i, (kx, ky, fx, fy) in enumerate(((8, -9, 14, 4), (11, -6, 18, 8), (12, -2, 20, 12), (10, 2, 16, 14))):
            c = 'b' if i % 2 else 'n'
            g.line(cx + side * 3, cy, cx + side * kx, cy + ky, c)
            g.line(cx + side * kx, cy + ky, cx + side * fx, cy + fy, c)
    g.ellipse(cx, cy + 2, 6, 5, 'b')
    g.ellipse(cx - 2, cy + 1, 2, 2, 'n')
    g.line(cx, cy - 15, cx, cy - 4, 'h')   # the thread it hangs from
    return g.outline()


def daddy_head():
    """The head that turns toward the archer: 14 x 14, looking down (the eyes low)."""
    g = Grid(14, 14)
    g.ellipse(7, 6.5, 5, 5, 'n')
    g.ellipse(5.5, 5, 2, 1.5, 't')
    for x in (4, 9):
        g.rect(x, 8, x + 1, 9, 'R')
        g.set(x, 8, 'y')
    g.line(5, 12, 6, 11, 'w')
    g.line(8, 11, 9, 12, 'w')
    return g.outline()


def jumper(pose):
    """The jumping spider, 28 x 20 with its feet on the last row while it stands.
    pose: 'stand', 'rise' (legs trailing), 'fall' (legs reaching forward), 'hurt'."""
    g = Grid(28, 20)
    cx, cy = 14, 11
    if pose == 'rise':
        cy = 9
    legs = {
        'stand': [(6, 19), (9, 19), (12, 19), (14, 18)],
        'rise': [(2, 17), (5, 19), (8, 19), (11, 18)],
        'fall': [(9, 18), (12, 19), (15, 19), (17, 17)],
        'hurt': [(4, 12), (8, 18), (11, 19), (15, 12)],
    }[pose]
    for side in (-1, 1):
        for i, (fx, fy) in enumerate(legs):
            kx = (fx + 2) * 0.6
            c = 'V' if i % 2 else 'p'
            g.line(cx + side * 3, cy, cx + side * kx, cy - 4 + i, c)
            g.line(cx + side * kx, cy - 4 + i, cx + side * fx * 0.9, fy, c)
    g.ellipse(cx - 3, cy, 5, 4, 'p')
    g.ellipse(cx - 4, cy - 1, 2.5, 1.5, 'V')
    g.ellipse(cx + 4, cy - 1, 4, 3.5, 'V')
    g.line(cx - 6, cy + 1, cx - 1, cy + 1, 'o')
    if pose == 'hurt':
        g.set(cx + 5, cy - 2, 'w')
        g.set(cx + 7, cy - 2, 'w')
    else:
        g.set(cx + 5, cy - 2, 'R')
        g.set(cx + 7, cy - 2, 'R')
        g.set(cx + 6, cy - 3, 'R')
    return g.outline()


def gargoyle(frame, flying=False):
    """The crawling gargoyle, 48 x 58, on all fours with its feet on the last row (anchor 6
    over a 32 x 42 box); in flight it rears up and beats its wings."""
    g = Grid(48, 58)
    feet = 57
    stone, shade, dark = 'h', 'j', 'x'
    if not flying:
        body_y = feet - 12
        steps = [(3, -3), (0, 0), (-3, 3), (0, 0)][frame % 4]
        for i, (hx, off) in enumerate(((-12, steps[0]), (10, steps[1]))):
            c = shade if i else dark
            g.line(24 + hx, body_y + 2, 24 + hx + off, feet, c, 3)
        g.ellipse(22, body_y, 15, 7, stone)
        g.ellipse(20, body_y - 3, 9, 3, 'z')
        wing = ['..', '..'][0]
        g.line(14, body_y - 6, 26, body_y - 12, shade, 2)
        g.line(26, body_y - 12, 30, body_y - 6, shade, 2)
        for i in range(3):
            g.line(24 + steps[0] - 2 + i * 2, body_y + 3, 24 + steps[0] + i * 3, feet, dark)
        head_x, head_y = 38, body_y - 2
        g.line(8, body_y, 1, body_y - 4 + steps[1], dark, 2)  # tail
    else:
        beat = [-10, -3, 6, -3][frame % 4]
        body_y = feet - 22
        g.ellipse(24, body_y, 9, 11, stone)
        g.ellipse(22, body_y - 4, 4, 5, 'z')
        for side in (-1, 1):
            g.line(24 + side * 5, body_y - 6, 24 + side * 22, body_y - 6 + beat, shade, 3)
            g.line(24 + side * 22, body_y - 6 + beat, 24 + side * 14, body_y + 6, shade, 2)
            g.line(24 + side * 8, body_y - 4, 24 + side * 16, body_y + 4, dark)
        g.line(21, body_y + 10, 19, feet - 6, dark, 3)
        g.line(27, body_y + 10, 29, feet - 6, dark, 3)
        g.line(20, body_y + 10, 12, body_y + 18, dark, 2)  # tail
        head_x, head_y = 30, body_y - 12
    g.ellipse(head_x, head_y, 6, 5, stone)
    g.line(head_x - 4, head_y - 5, head_x - 6, head_y - 9, dark, 2)  # horn
    g.line(head_x + 1, head_y - 5, head_x, head_y - 9, dark, 2)
    g.rect(head_x + 2, head_y - 1, head_x + 3, head_y, 'o')
    g.set(head_x + 3, head_y - 1, 'y')
    g.line(head_x + 2, head_y + 3, head_x + 6, head_y + 3, dark)  # jaw
    return g.outline()


def fire_ball():
    """The fire shot, drawn large (40 x 40) and shown at a quarter of its size: a hot core
    with a flame trailing to the left, pointing right."""
    g = Grid(40, 40)
    g.ellipse(16, 20, 16, 11, 'R')
    g.ellipse(20, 20, 14, 12, 'R')
    g.ellipse(22, 20, 11, 9, 'o')
    g.ellipse(25, 20, 7, 6, 'y')
    g.ellipse(27, 20, 3, 3, 'w')
    for y, l in ((12, 6), (28, 8), (20, 2)):
        g.line(l, y, 14, y, 'o', 2)
    return g.outline()


def orb(core, rim, glow):
    """A round shot, 10 x 10."""
    g = Grid(10, 10)
    g.ellipse(4.5, 4.5, 3.6, 3.6, rim)
    g.ellipse(4.5, 4.5, 2.4, 2.4, core)
    g.set(3, 3, glow)
    return g.outline()


def seed():
    """The pod's seed, 10 x 10, pointing right."""
    g = Grid(10, 10)
    g.ellipse(4.5, 4.5, 3.8, 2.8, 'V')
    g.ellipse(5.5, 4.5, 2, 1.6, 'L')
    g.set(7, 4, 'y')
    return g.outline()


# ---- The scorpion mini-boss -------------------------------------------------------------

def scorpion(frame=0, tail=0.0, lunge=0, dead=False):
    """The scorpion, drawn facing LEFT (the game never mirrors it). 120 x 64 with its legs
    on the last row; the body's centre is at (20, 52) of the canvas, the pictures sitting
    40 units right of it and 20 above. tail: 0 curled low behind it, 1 raised over its back
    with the sting above its head (where the shots leave, 5 left of and 40 above the
    centre). The death picture is 120 x 50 (centre at (24, 38)), lying on its back."""
    import math
    h = 50 if dead else 64
    g = Grid(120, h)
    cx, cy = (24, 38) if dead else (20, 52)
    shell, shade, dark, eye = 'n', 'b', 'p', 'R'
    feet = h - 1
    # legs: four pairs under the body
    for i in range(4):
        lx = cx + 14 + i * 9
        step = [(-2, 2), (0, 0), (2, -2), (0, 0)][(frame + i) % 4]
        if dead:
            g.line(lx, cy - 6, lx - 3 + step[0], cy - 14, dark, 2)
        else:
            g.line(lx, cy + 2, lx - 4 + step[0], cy + 7, shade, 2)
            g.line(lx - 4 + step[0], cy + 7, lx - 6 + step[0], feet, dark, 2)
    # body segments, head at the left
    for i in range(5):
        g.ellipse(cx + 16 + i * 9, cy - 3, 6, 5, shell if i % 2 == 0 else 'o')
    g.ellipse(cx + 6, cy - 2, 8, 6, shell)
    g.ellipse(cx + 4, cy - 4, 3, 2, 't')
    if not dead:
        g.set(cx + 2, cy - 5, eye)
        g.set(cx + 5, cy - 6, eye)
    # claws reaching forward (left)
    reach = lunge
    for dy in (-6, 2):
        ax, ay = cx - 2 - reach, cy + dy
        g.line(cx + 2, cy + dy // 2, ax, ay, shade, 2)
        g.ellipse(ax - 5, ay, 5, 3, shell)
        g.line(ax - 11, ay - 2, ax - 6, ay - 1, dark, 2)
        g.line(ax - 11, ay + 2, ax - 6, ay + 1, dark, 2)
    # the tail: a thick curve from the back end. Low, it curls up behind the body; raised,
    # it arches forward over the back and the sting hangs above the head.
    bx, by = cx + 58, cy - 4
    if dead:
        ctrl, end = (bx + 20, by + 4), (bx + 44, by - 2)
    else:
        lo_c, lo_e = (bx + 22, by - 2), (bx + 20, by - 22)
        hi_c, hi_e = (bx + 22, by - 70), (cx - 3, cy - 38)
        ctrl = (lo_c[0] + (hi_c[0] - lo_c[0]) * tail, lo_c[1] + (hi_c[1] - lo_c[1]) * tail)
        end = (lo_e[0] + (hi_e[0] - lo_e[0]) * tail, lo_e[1] + (hi_e[1] - lo_e[1]) * tail)
    pts = []
    steps = 28
    for i in range(steps + 1):
        t = i / steps
        x = (1 - t) ** 2 * bx + 2 * (1 - t) * t * ctrl[0] + t * t * end[0]
        y = (1 - t) ** 2 * by + 2 * (1 - t) * t * ctrl[1] + t * t * end[1]
        pts.append((x, y))
    for i, (x, y) in enumerate(pts):
        r = 4.2 - 2.2 * i / steps
        g.ellipse(x, y, r, r * 0.9, 'o' if (i // 4) % 2 else shell)
    sx, sy = pts[-1]
    dx = -1 if (dead or tail > 0.5) else 1
    g.line(sx, sy, sx + 4 * dx, sy + 4, 'y', 2)   # the sting
    g.set(sx + 5 * dx, sy + 5, 'w')
    return g.outline()


# ---- The plant and the wall turret ------------------------------------------------------

def plant(head_dx=0, head_dy=0, jaw=1, frame=0):
    """The plant, 40 x 42 with its roots on the last row (anchor 4 over a 16 x 32 box): a
    leafy stem that curves forward to a snapping head; the mouth sits 18 right of the body's
    centre (20, 25) and 4 above it, where the seed leaves. jaw: how far the mouth gapes."""
    g = Grid(40, 42)
    feet = 41
    sway = [0, 1, 0, -1][frame % 4]
    hx, hy = 30 + head_dx, 21 + head_dy
    # roots and leaves at the foot
    for side, reach in ((-1, 10), (1, 9)):
        g.line(20, feet - 1, 20 + side * reach, feet - 6 - (sway if side > 0 else 0), 'f', 2)
        g.line(20, feet, 20 + side * (reach - 3), feet - 3, 'g', 2)
    g.rect(16, feet - 1, 24, feet, 'b')
    g.rect(17, feet - 2, 23, feet - 2, 'n')
    # the stem: up from the roots, then forward to the head
    pts = []
    for i in range(13):
        t = i / 12
        x = (1 - t) ** 2 * 20 + 2 * (1 - t) * t * (16 + sway) + t * t * (hx - 7)
        y = (1 - t) ** 2 * (feet - 2) + 2 * (1 - t) * t * (hy + 4) + t * t * hy
        pts.append((x, y))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        g.line(x0, y0, x1, y1, 'e', 3)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        g.line(x0 + 1, y0, x1 + 1, y1, 'f')
    # a leaf halfway up the stem
    lx, ly = pts[5]
    g.ellipse(lx - 5, ly - 2 + sway, 4, 2, 'g')
    g.line(lx - 8, ly - 2 + sway, lx - 1, ly - 1, 'f')
    # the head: a round bulb with a mouth opening to the right
    g.ellipse(hx - 2, hy, 8, 7, 'g')
    g.ellipse(hx - 4, hy - 3, 3.5, 2.5, 'l')
    g.rect(hx - 9, hy + 4, hx + 1, hy + 6, 'f')
    half = 1 + jaw
    g.rect(hx + 1, hy - half, hx + 8, hy + half, '.')
    if jaw > 0:
        g.rect(hx + 1, hy - half + 1, hx + 6, hy + half - 1, 'R')
    if jaw > 1:
        g.rect(hx + 1, hy - 1, hx + 3, hy + 1, 'K')
    # lips and teeth
    g.line(hx + 1, hy - half - 1, hx + 7, hy - half - 1 + (1 if jaw else 0), 'e', 1)
    g.line(hx + 1, hy + half + 1, hx + 7, hy + half + 1 - (1 if jaw else 0), 'e', 1)
    for x in range(hx + 2, hx + 8, 2):
        g.set(x, hy - half, 'w')
        g.set(x + 1, hy + half, 'w')
    # the eye
    g.rect(hx - 3, hy - 4, hx - 1, hy - 2, 'y')
    g.set(hx - 1, hy - 3, 'd')
    # leaves like a collar behind the head
    g.line(hx - 9, hy - 1, hx - 13, hy - 6, 'f', 2)
    g.line(hx - 9, hy + 2, hx - 14, hy + 1, 'g', 2)
    return g.outline()


def plant_dead():
    """The plant wilted and thrown back, 40 x 36, roots on the last row (anchor 1)."""
    g = Grid(40, 36)
    feet = 35
    for side, reach in ((-1, 10), (1, 9)):
        g.line(20, feet - 1, 20 + side * reach, feet - 3, 'v', 2)
    g.rect(16, feet - 1, 24, feet, 'b')
    # the stem bent over backwards, the head hanging low behind
    g.line(20, feet - 2, 18, feet - 14, 'G', 3)
    g.line(18, feet - 14, 12, feet - 18, 'G', 3)
    g.line(12, feet - 18, 7, feet - 12, 'G', 2)
    g.ellipse(8, feet - 8, 6.5, 5.5, 'G')
    g.ellipse(6, feet - 10, 2.5, 2, 'l')
    g.rect(12, feet - 9, 15, feet - 6, 'R')
    g.line(11, feet - 6, 16, feet - 4, 'v')
    g.line(4, feet - 12, 6, feet - 10, 'd')   # a crossed-out eye
    g.line(6, feet - 12, 4, feet - 10, 'd')
    g.line(18, feet - 14, 24, feet - 20, 'v', 2)  # a drooping leaf
    return g.outline()


def plant_seed():
    """The plant's seed, 10 x 8, pointing right: a green pip with a bright tip."""
    g = Grid(10, 8)
    g.ellipse(4.5, 3.5, 3.8, 2.6, 'f')
    g.ellipse(5.5, 3.2, 2.2, 1.5, 'g')
    g.set(7, 3, 'l')
    g.set(8, 3, 'y')
    g.line(0, 3, 1, 3, 'G')
    return g.outline()


def turret(gape=0, glow=0):
    """The wall turret, drawn facing LEFT (the game shows it as drawn): a horned stone head
    bolted to a plate on the wall at its right. 32 x 60; the body's centre is at (20, 34) of
    the canvas (the pictures sit 4 left and 4 up) and the mouth at (11, 41), where the
    fireballs leave. gape: how far the jaw is down; glow 0..2: the fire inside."""
    g = Grid(32, 60)
    stone, light, shade = 'j', 'h', 'x'
    # the mounting plate against the wall
    g.rect(25, 6, 31, 59, 'r')
    g.line(25, 6, 25, 59, shade)
    for y in (10, 30, 55):
        g.set(28, y, light)
        g.set(28, y + 1, shade)
    # the horns, curling up and back
    g.line(21, 16, 16, 6, 'z', 3)
    g.line(16, 6, 19, 1, 'z', 2)
    g.line(22, 18, 18, 9, 'h')
    # the skull
    g.ellipse(17, 30, 10, 15, stone)
    g.ellipse(15, 24, 5, 7, light)
    g.rect(20, 18, 25, 50, stone)
    g.line(24, 18, 24, 50, shade)
    # the brow and the eye
    g.line(6, 23, 15, 21, shade, 2)
    if glow:
        g.rect(8, 25, 12, 27, 'R')
        g.rect(9, 26, 10, 26, 'y')
    else:
        g.line(8, 26, 12, 26, 'd')
    # the upper jaw, reaching forward
    g.rect(3, 34, 18, 38, stone)
    g.line(3, 34, 14, 34, light)
    g.set(4, 35, 'd')  # the nostril
    # the mouth: the lower jaw swings down by `gape`
    low = 39 + gape
    if gape:
        g.rect(4, 39, 18, low + 1, 'd')
        fire = ['R', 'o', 'y'][min(glow, 2)]
        g.ellipse(11, 39 + gape / 2, 5, max(1, gape / 2), 'R')
        g.ellipse(11, 39 + gape / 2, 3, max(1, gape / 2 - 1), fire)
        if glow > 1:
            g.set(11, 39 + gape // 2, 'w')
    g.rect(4, low, 18, low + 4, stone)
    g.line(4, low + 4, 18, low + 4, shade)
    g.rect(16, 38, 22, low + 4, stone)
    # teeth
    for x in range(5, 16, 3):
        g.set(x, 39, 'w')
        g.set(x + 1, low - 1 if gape else 39, 'w')
    # the chin and neck down to the plate
    g.ellipse(19, low + 8, 6, 5, stone)
    g.line(14, low + 12, 24, low + 12, shade)
    return g.outline()


GENERATED = '# Made by scripts/draw_enemies.py: change the script and run it again, not this file.\n'


def write(fname, header, blocks):
    with open(os.path.join(OUT, fname), 'w') as f:
        f.write(GENERATED)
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
The thrown weapons and shots, pointing right: the ninja's dagger, the goblin's axe, the fire
shot (drawn 40 x 40, shown at a quarter), the hanging spider's green shot and the pod's seed.'''), [
        sprite_text('evilKnightDagger', [dagger()]),
        sprite_text('axeGoblin', [axe()]),
        sprite_text('fireParticle', [fire_ball()]),
        sprite_text('daddyShot', [orb('l', 'g', 'w')]),
        sprite_text('podShot', [seed()]),
    ])
    write('shooters.sprite', hdr('''
The stationary shooters: the pod (36 x 58, frames numbered 1..4, the bulb opening to throw;
frame 1 is also its rest picture) and the hanging spider's legs (44 x 30, the body at the
centre, hanging from its thread) and its head (14 x 14, looking down). Not mirrored.'''), [
        sprite_text('podAnimation', [pod(i) for i in range(4)], ['podAnimation%d' % (i + 1) for i in range(4)]),
        sprite_text('daddyLegs', [daddy_legs()]),
        sprite_text('daddyHead', [daddy_head()]),
    ])
    write('crawlers.sprite', hdr('''
The jumping spider (28 x 20: standing, rising, falling, hurt) and the crawling gargoyle
(48 x 58: its crawl and its flight, four frames each). They face right.'''), [
        sprite_text('jumpingSpiderStand', [jumper('stand')]),
        sprite_text('jumpingSpiderJump1', [jumper('rise')]),
        sprite_text('jumpingSpiderJump2', [jumper('fall')]),
        sprite_text('jumpingSpiderJump3', [jumper('hurt')]),
        sprite_text('gargoyleCrawling', [gargoyle(i) for i in range(4)]),
        sprite_text('gargoyleFly', [gargoyle(i, flying=True) for i in range(4)]),
    ])
    up = [scorpion(0, tail=i / 15) for i in range(16)]
    write('scorpion.sprite', hdr('''
The scorpion mini-boss, facing LEFT (it is never mirrored). 120 x 64, legs on the last row;
its body's centre is at (20, 52) and the sting, raised, above its head. Walk and tail
frames are numbered (tail frames two digits so that they sort): scorpionWalk1..4 (4 is
also its stand picture), scorpionAttackUp01..16 (16 is also its attack picture),
scorpionAttackDown01..12, the charge clip, and scorpionDeath (120 x 50, on its back).'''), [
        sprite_text('scorpionWalk', [scorpion(i) for i in range(4)], ['scorpionWalk%d' % (i + 1) for i in range(4)]),
        sprite_text('scorpionAttackUp', up, ['scorpionAttackUp%02d' % (i + 1) for i in range(16)]),
        sprite_text('scorpionAttackDown', [scorpion(0, tail=1 - i / 11) for i in range(12)],
                    ['scorpionAttackDown%02d' % (i + 1) for i in range(12)]),
        sprite_text('scorpionCharge', [scorpion(i, lunge=4) for i in range(4)]),
        sprite_text('scorpionDeath', [scorpion(0, dead=True)]),
    ])

    write('plants.sprite', hdr("""
The plant (40 x 42, roots on the last row, facing right): its idle sway (6 fps), its spit
(8 frames at 10 fps: it rears back, lunges with the mouth wide on the 4th frame, when the
seed leaves, and settles), its wilted picture (40 x 36) and its seed (10 x 8)."""), [
        sprite_text('enemyPlant', [plant(dx, dy, j, i) for i, (dx, dy, j) in
                                   enumerate([(0, 0, 1), (1, -1, 0), (1, 0, 1), (0, 1, 0)])]),
        sprite_text('plantAttack', [plant(dx, dy, j, 0) for dx, dy, j in
                                    [(-2, 0, 0), (-4, 1, 0), (-5, 1, 1), (1, -1, 4), (1, -1, 4),
                                     (0, 0, 3), (-1, 0, 2), (0, 0, 1)]]),
        sprite_text('plantDead', [plant_dead()]),
        sprite_text('plantShot', [plant_seed()]),
    ])
    write('turret.sprite', hdr("""
The wall turret, facing LEFT (it is not mirrored): a horned stone head on a plate bolted to
the wall at its right, 32 x 60. wallBossClosed is its shut picture; the open clip (6 fps)
drops the jaw and shows the fire inside."""), [
        sprite_text('wallBossClosed', [turret()]),
        sprite_text('wallBossOpen', [turret(g, l) for g, l in
                                     [(3, 1), (6, 1), (7, 2), (7, 2), (7, 1), (6, 2)]]),
    ])


if __name__ == '__main__':
    sys.exit(main())
