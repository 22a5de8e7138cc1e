#!/usr/bin/env python3
"""Draws the dictionary manager's pictures and writes them as BMP files beside this script:
menubmp.bmp (the strip of 38 menu pictures, 16 x 16 each, on the transparent colour $FF00FF),
lngdown.bmp and lngup.bmp (the language panel's fold button, 10 x 10) and about.bmp (the about
box's picture, 100 x 200). Run it again after changing a picture; the build compiles the files in."""
import os
import struct

MASK = (255, 0, 255)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
GRAY, DARK, LIGHT = (128, 128, 128), (64, 64, 64), (192, 192, 192)
RED, GREEN, BLUE = (200, 30, 30), (20, 150, 40), (30, 70, 200)
YELLOW, BROWN, NAVY = (240, 200, 40), (150, 100, 40), (20, 30, 120)
SKY, PAPER = (120, 170, 240), (250, 250, 235)


class Picture:
    def __init__(self, width, height, fill=MASK):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c); self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c); self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, inside, edge=BLACK):
        self.fill(x0, y0, x1, y1, inside); self.frame(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy; x0 += sx
            if e2 <= dx:
                err += dx; y0 += sy

    def circle(self, cx, cy, r, c, filled=False):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (filled and d <= r * r + r) or (not filled and r * r - r <= d <= r * r + r):
                    self.dot(x, y, c)


def page(p, x0=3, y0=1, x1=12, y1=14):
    p.box(x0, y0, x1, y1, WHITE)
    p.fill(x1 - 2, y0, x1, y0 + 2, MASK)
    p.line(x1 - 3, y0, x1, y0 + 3, BLACK); p.line(x1 - 3, y0, x1 - 3, y0 + 3, BLACK)
    p.line(x1 - 3, y0 + 3, x1, y0 + 3, BLACK)


def text_lines(p, x0, x1, ys, c=GRAY):
    for y in ys:
        p.line(x0, y, x1, y, c)


def plus(p, cx, cy, c=GREEN):
    p.fill(cx - 3, cy - 1, cx + 3, cy + 1, c); p.fill(cx - 1, cy - 3, cx + 1, cy + 3, c)


def minus(p, cx, cy, c=RED):
    p.fill(cx - 3, cy - 1, cx + 3, cy + 1, c)


def cross(p, x0, y0, x1, y1, c=RED):
    for d in (0, 1):
        p.line(x0 + d, y0, x1, y1 - d, c); p.line(x0, y0 + d, x1 - d, y1, c)
        p.line(x1 - d, y0, x0, y1 - d, c); p.line(x1, y0 + d, x0 + d, y1, c)


def floppy(p):
    p.box(1, 1, 14, 14, BLUE, NAVY)
    p.box(4, 1, 11, 6, WHITE, NAVY)
    p.fill(9, 2, 10, 5, NAVY)
    p.box(3, 9, 12, 14, LIGHT, NAVY)


def folder(p, opened=True):
    p.box(1, 4, 13, 13, YELLOW, BROWN)
    p.fill(2, 3, 6, 3, BROWN)
    if opened:
        for y in range(8, 14):
            p.line(3 + (13 - y) // 2, y, 15 - (13 - y) // 2, y, (250, 225, 110))
        p.line(3, 13, 15, 8, BROWN); p.line(6, 8, 15, 8, BROWN)


def magnifier(p, cx=6, cy=6):
    p.circle(cx, cy, 4, NAVY)
    p.circle(cx, cy, 3, SKY, True)
    for d in range(4):
        p.fill(cx + 3 + d, cy + 3 + d, cx + 4 + d, cy + 4 + d, BROWN)


def arrow_right(p, x0, y, x1, c=GREEN):
    p.fill(x0, y - 1, x1 - 2, y + 1, c)
    for d in range(4):
        p.line(x1 - 3 + d, y - 3 + d, x1 - 3 + d, y + 3 - d, c)


def arrow_left(p, x0, y, x1, c=GREEN):
    p.fill(x0 + 2, y - 1, x1, y + 1, c)
    for d in range(4):
        p.line(x0 + 3 - d, y - 3 + d, x0 + 3 - d, y + 3 - d, c)


def grid(p, cols, rows, x0=1, y0=2, cw=4, rh=3, head=True):
    x1, y1 = x0 + cols * cw, y0 + rows * rh
    p.fill(x0, y0, x1, y1, WHITE)
    if head:
        p.fill(x0, y0, x1, y0 + rh, LIGHT)
    for c in range(cols + 1):
        p.line(x0 + c * cw, y0, x0 + c * cw, y1, GRAY)
    for r in range(rows + 1):
        p.line(x0, y0 + r * rh, x1, y0 + r * rh, GRAY)


def new(p): page(p)
def open_(p): folder(p)
def save(p): floppy(p)


def save_as(p):
    floppy(p)
    for d in range(5):
        p.fill(9 + d, 10 - d, 10 + d, 11 - d, YELLOW)
    p.dot(8, 12, BLACK); p.dot(9, 12, BLACK)


def export(p):
    page(p, 1, 1, 9, 14); text_lines(p, 3, 7, (6, 8, 10))
    arrow_right(p, 7, 9, 15)


def import_(p):
    page(p, 6, 1, 14, 14); text_lines(p, 8, 12, (6, 8, 10))
    arrow_left(p, 0, 9, 8, BLUE)


def exit_(p):
    p.box(6, 1, 14, 14, BROWN, DARK); p.fill(8, 3, 12, 12, (190, 140, 80)); p.dot(11, 8, YELLOW)
    arrow_left(p, 0, 8, 7, RED)


def cut(p):
    p.circle(4, 11, 2, BLACK); p.circle(11, 11, 2, BLACK)
    p.line(5, 9, 10, 1, GRAY); p.line(10, 9, 5, 1, GRAY)
    p.line(6, 9, 10, 2, DARK); p.line(9, 9, 5, 2, DARK)


def copy(p):
    page(p, 1, 1, 9, 10); text_lines(p, 3, 6, (5, 7))
    page(p, 6, 5, 14, 14); text_lines(p, 8, 12, (9, 11))


def paste(p):
    p.box(2, 2, 12, 14, BROWN, DARK); p.box(5, 1, 9, 3, LIGHT, DARK)
    page(p, 7, 6, 14, 15); text_lines(p, 9, 12, (10, 12))


def delete(p): cross(p, 3, 3, 12, 12)


def find(p): magnifier(p)


def find_next(p):
    magnifier(p, 5, 5)
    arrow_right(p, 9, 13, 15, GREEN)


def incremental(p):
    magnifier(p, 6, 6)
    p.fill(0, 14, 8, 14, NAVY); p.line(10, 11, 10, 15, BLACK)


def font(p):
    p.line(2, 14, 7, 1, NAVY); p.line(3, 14, 8, 1, NAVY)
    p.line(8, 1, 13, 14, NAVY); p.line(9, 1, 14, 14, NAVY)
    p.fill(5, 9, 11, 10, NAVY)


def multiline(p):
    page(p, 2, 1, 13, 14); text_lines(p, 4, 11, (5, 7, 9, 11), NAVY)


def lang_names(p):
    p.box(1, 4, 14, 11, YELLOW, BROWN); p.circle(4, 7, 1, BROWN)
    text_lines(p, 7, 12, (6, 8), BROWN)


def add_lang(p):
    grid(p, 2, 4, 1, 1, 4, 3); plus(p, 12, 11)


def remove_lang(p):
    grid(p, 2, 4, 1, 1, 4, 3); minus(p, 12, 11)


def remove_empty(p):
    grid(p, 2, 4, 1, 1, 4, 3); cross(p, 9, 8, 15, 14)


def add_item(p):
    grid(p, 3, 2, 1, 1, 4, 3); plus(p, 11, 11)


def remove_item(p):
    grid(p, 3, 2, 1, 1, 4, 3); minus(p, 11, 11)


def clear_all(p):
    grid(p, 3, 3, 1, 1, 4, 3)
    for d in range(6):
        p.fill(7 + d, 14 - d, 9 + d, 15 - d, RED)
    p.fill(5, 13, 7, 15, WHITE); p.frame(4, 12, 8, 15, DARK)


def options(p):
    for i, y in enumerate((2, 7, 12)):
        p.box(1, y, 4, y + 3, WHITE, DARK)
        text_lines(p, 7, 14, (y + 1, y + 2), GRAY)
        if i != 1:
            p.line(2, y + 2, 3, y + 1, GREEN)


def book(p, colour):
    p.box(3, 1, 13, 14, colour, DARK); p.fill(3, 1, 4, 14, DARK)
    p.fill(6, 4, 11, 5, WHITE)


def contents(p): book(p, BLUE)


def index(p):
    book(p, GREEN)
    for y in (3, 7, 11):
        p.fill(14, y, 15, y + 1, RED)


def globe(p):
    p.circle(7, 7, 6, BLUE, True); p.circle(7, 7, 6, NAVY)
    p.fill(4, 4, 6, 6, GREEN); p.fill(8, 8, 10, 10, GREEN); p.fill(9, 3, 10, 4, GREEN)
    p.line(1, 7, 13, 7, SKY)


def home(p):
    for d in range(7):
        p.line(7 - d, 1 + d, 8 + d, 1 + d, RED)
    p.box(3, 8, 12, 14, PAPER, DARK); p.fill(6, 10, 8, 14, BROWN)


def about(p):
    p.circle(7, 7, 6, BLUE, True); p.fill(7, 3, 8, 4, WHITE); p.fill(7, 6, 8, 11, WHITE); p.fill(6, 11, 9, 11, WHITE)


def help_(p):
    p.circle(7, 7, 6, NAVY, True)
    p.line(5, 4, 6, 3, WHITE); p.line(6, 3, 9, 3, WHITE); p.line(10, 4, 10, 6, WHITE)
    p.line(9, 7, 8, 8, WHITE); p.line(8, 8, 8, 9, WHITE); p.fill(8, 11, 8, 12, WHITE)


# The order of the strip: the main menu's pictures, the grid's pop-up menu, the Help tool button.
STRIP = [new, open_, save, save_as, export, import_, exit_,
         cut, copy, paste, delete, find, find_next, incremental, font, multiline,
         lang_names, add_lang, remove_lang, remove_empty, add_item, remove_item, clear_all, options,
         contents, index, globe, home, about,
         cut, copy, paste, delete, find, find_next, font, multiline,
         help_]
assert len(STRIP) == 38


def write_bmp(path, pic):
    row = (pic.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(pic.h - 1, -1, -1):
        line = bytearray()
        for r, g, b in pic.px[y]:
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, pic.w, pic.h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def strip():
    pic = Picture(16 * len(STRIP), 16)
    for i, draw in enumerate(STRIP):
        one = Picture(16, 16)
        draw(one)
        for y in range(16):
            for x in range(16):
                pic.px[y][16 * i + x] = one.px[y][x]
    return pic


def fold_glyph(pointing_up):
    pic = Picture(10, 10)
    for d in range(4):
        y = 3 + d if pointing_up else 6 - d
        pic.line(4 - d, y, 5 + d, y, BLACK)
    return pic


def about_picture():
    pic = Picture(100, 200, NAVY)
    for y in range(200):
        shade = 60 + y * 150 // 200
        pic.line(0, y, 99, y, (shade // 3, shade // 2, shade))
    # A book standing open, its two pages of lines in two writings.
    pic.box(14, 60, 49, 140, PAPER, DARK); pic.box(50, 60, 85, 140, PAPER, DARK)
    for y in range(72, 132, 8):
        pic.line(20, y, 44, y, GRAY); pic.line(55, y, 80, y, GRAY)
    pic.fill(20, 64, 44, 66, RED); pic.fill(55, 64, 80, 66, BLUE)
    pic.fill(48, 56, 51, 144, BROWN)
    for i, colour in enumerate((RED, YELLOW, GREEN)):
        pic.fill(20 + 22 * i, 160, 36 + 22 * i, 170, colour)
        pic.frame(20 + 22 * i, 160, 36 + 22 * i, 170, WHITE)
    return pic


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, 'menubmp.bmp'), strip())
    write_bmp(os.path.join(here, 'lngdown.bmp'), fold_glyph(False))
    write_bmp(os.path.join(here, 'lngup.bmp'), fold_glyph(True))
    write_bmp(os.path.join(here, 'about.bmp'), about_picture())
