#!/usr/bin/env python3
"""Draws the toolbar bitmap and the program icon and writes them as 16-colour XPM files.

The pictures are built from a few primitives on a grid of palette indices, so they can be
changed here and regenerated:  python3 res/make_images.py  (from the top of the tree).
The grey 0xC0C0C0 of the toolbar is the button face: the frame shows it transparent.
"""
import math
import os

# The standard 16-colour palette, index -> (character in the XPM, RGB).
PALETTE = [
    (" ", "#000000"), (".", "#800000"), ("X", "#008000"), ("o", "#808000"),
    ("O", "#000080"), ("+", "#800080"), ("@", "#008080"), ("#", "#C0C0C0"),
    ("$", "#808080"), ("%", "#FF0000"), ("&", "#00FF00"), ("*", "#FFFF00"),
    ("=", "#0000FF"), ("-", "#FF00FF"), (";", "#00FFFF"), (":", "#FFFFFF"),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


class Grid:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive corners, filled
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):  # inclusive corners, outline only
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def ring(self, cx, cy, r, c):
        for a in range(0, 360, 10):
            self.set(round(cx + r * math.cos(math.radians(a))),
                     round(cy + r * math.sin(math.radians(a))), c)

    def page(self, x0, y0, x1, y1):  # a white sheet with a black edge and three text lines
        self.rect(x0, y0, x1, y1, WHITE)
        self.frame(x0, y0, x1, y1, BLACK)
        for y in range(y0 + 2, y1 - 1, 2):
            self.line(x0 + 2, y, x1 - 2, y, GREY)


def toolbar():
    g = Grid(96, 15, SILVER)
    # Cut: a pair of scissors, blades up, finger rings below.
    ox = 0
    g.line(ox + 5, 1, ox + 9, 8, BLACK)
    g.line(ox + 10, 1, ox + 6, 8, BLACK)
    g.ring(ox + 5, 11, 2, NAVY)
    g.ring(ox + 10, 11, 2, NAVY)
    # Copy: two overlapping sheets.
    ox = 16
    g.page(ox + 1, 1, ox + 8, 10)
    g.page(ox + 6, 4, ox + 13, 13)
    # Paste: a clipboard with a sheet on it.
    ox = 32
    g.rect(ox + 1, 2, ox + 11, 13, OLIVE)
    g.frame(ox + 1, 2, ox + 11, 13, BLACK)
    g.rect(ox + 4, 1, ox + 8, 3, GREY)
    g.frame(ox + 4, 1, ox + 8, 3, BLACK)
    g.page(ox + 7, 6, ox + 14, 14)
    # Print: a printer with a sheet coming out.
    ox = 48
    g.page(ox + 4, 1, ox + 11, 6)
    g.rect(ox + 1, 6, ox + 14, 11, GREY)
    g.frame(ox + 1, 6, ox + 14, 11, BLACK)
    g.line(ox + 3, 9, ox + 12, 9, BLACK)
    g.set(ox + 12, 7, LIME)
    g.rect(ox + 4, 11, ox + 11, 13, WHITE)
    g.frame(ox + 4, 11, ox + 11, 13, BLACK)
    # About: a question mark in a yellow speech bubble.
    ox = 64
    g.rect(ox + 2, 1, ox + 13, 10, YELLOW)
    g.frame(ox + 2, 1, ox + 13, 10, BLACK)
    g.line(ox + 4, 11, ox + 4, 13, BLACK)
    g.line(ox + 5, 11, ox + 7, 11, BLACK)
    g.line(ox + 4, 13, ox + 7, 11, BLACK)
    for x, y in [(6, 3), (7, 2), (8, 2), (9, 2), (10, 3), (10, 4), (9, 5), (8, 6), (8, 7), (8, 9)]:
        g.set(ox + x, y, NAVY)
    # The sixth image stays empty (button face only).
    return g


def icon(size):
    g = Grid(size, size, TEAL)
    m = size // 8  # margin
    g.rect(m, m, size - 1 - m, size - 1 - m, WHITE)
    g.frame(m, m, size - 1 - m, size - 1 - m, BLACK)
    if size >= 32:
        g.frame(m + 1, m + 1, size - 2 - m, size - 2 - m, BLACK)
    left, right = m + 2, size - 3 - m
    top, bottom = m + 2, size - 3 - m
    axis = bottom - (bottom - top) // 4
    g.line(left, axis, right, axis, GREY)
    prev = None
    for x in range(left, right + 1):
        t = (x - left) / (right - left)
        y = round(axis - (axis - top) * math.sin(math.pi * t) ** 2)
        if prev:
            g.line(prev[0], prev[1], x, y, BLUE)
        prev = (x, y)
    step = max(2, (right - left) // 5)
    for x in range(left + step // 2, right, step):
        t = (x - left) / (right - left)
        y = round(axis - (axis - top) * math.sin(math.pi * t) ** 2)
        g.rect(x - 1, y - 1, x + 1, y + 1, RED) if size >= 32 else g.set(x, y, RED)
    return g


def write_xpm(path, name, g):
    used = sorted({c for row in g.px for c in row})
    lines = [f'"{g.w} {g.h} {len(used)} 1",']
    lines += [f'"{PALETTE[c][0]} c {PALETTE[c][1]}",' for c in used]
    lines += ['"' + "".join(PALETTE[c][0] for c in row) + '",' for row in g.px]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write(f"/* Written by res/make_images.py; edit the script, not this file. */\n")
        f.write(f"static const char* const {name}[] = {{\n")
        f.write("\n".join(lines) + "\n};\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_xpm(os.path.join(here, "toolbar.xpm"), "toolbar_xpm", toolbar())
    write_xpm(os.path.join(here, "icon32.xpm"), "icon32_xpm", icon(32))
    write_xpm(os.path.join(here, "icon16.xpm"), "icon16_xpm", icon(16))
