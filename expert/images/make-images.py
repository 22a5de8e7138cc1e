#!/usr/bin/env python3
"""Draws the pictures of the expert window's tool buttons and writes them as toolbuttons.bmp beside
this script: a strip of 16 x 16 pictures on the transparent colour $FF00FF, in the order of
ORDER (the button each picture belongs to). The drawing helpers are the dictionary manager's
(lexdesk/images/make-images.py). Run it again after changing a picture; the build compiles the
file in."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    'lexdesk_images', os.path.join(HERE, '..', '..', 'lexdesk', 'images', 'make-images.py'))
lx = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(lx)

BLACK, WHITE, GRAY, DARK, LIGHT = lx.BLACK, lx.WHITE, lx.GRAY, lx.DARK, lx.LIGHT
RED, GREEN, BLUE, NAVY, YELLOW = lx.RED, lx.GREEN, lx.BLUE, lx.NAVY, lx.YELLOW


def window(p, title=NAVY):
    p.box(1, 2, 14, 13, WHITE, DARK)
    p.fill(2, 3, 13, 5, title)


def captions(p):
    window(p)
    p.fill(3, 8, 9, 10, LIGHT); p.frame(3, 8, 9, 10, GRAY)
    lx.text_lines(p, 4, 8, (9,), BLACK)


def hints(p):
    p.box(1, 2, 14, 9, (255, 255, 200), BLACK)
    lx.text_lines(p, 3, 11, (4, 6), GRAY)
    for d in range(4):
        p.line(4, 10 + d, 7 - d, 10 + d, BLACK)


def letter_a(p, x0, y0, c=BLACK):
    p.line(x0, y0 + 10, x0 + 4, y0, c); p.line(x0 + 1, y0 + 10, x0 + 5, y0, c)
    p.line(x0 + 5, y0, x0 + 9, y0 + 10, c); p.line(x0 + 6, y0, x0 + 10, y0 + 10, c)
    p.line(x0 + 3, y0 + 7, x0 + 7, y0 + 7, c)


def display_labels(p):
    lx.grid(p, 3, 3, 1, 2, 4, 3)
    p.fill(2, 3, 4, 4, BLUE); p.fill(6, 3, 8, 4, BLUE); p.fill(10, 3, 12, 4, BLUE)


def strings(p):
    lx.page(p)
    for y in (4, 7, 10):
        p.line(5, y, 5, y + 1, RED); p.line(7, y, 7, y + 1, RED)
        p.line(8, y + 1, 10, y + 1, GRAY)


def dialogs(p):
    window(p, BLUE)
    p.box(3, 9, 7, 11, LIGHT, DARK); p.box(9, 9, 13, 11, LIGHT, DARK)


def other(p):
    lx.page(p)
    lx.text_lines(p, 5, 10, (5, 7, 9, 11), BLUE)


def locales(p): lx.globe(p)


def charsets(p):
    letter_a(p, 0, 3, NAVY)
    p.fill(11, 2, 12, 3, RED); p.fill(14, 2, 15, 3, RED)
    p.line(11, 6, 15, 6, RED); p.line(11, 9, 15, 9, RED); p.line(12, 5, 12, 10, RED); p.line(14, 5, 14, 10, RED)


def collections(p):
    for i in range(3):
        p.box(1 + 2 * i, 1 + 3 * i, 10 + 2 * i, 6 + 3 * i, WHITE, DARK)
        p.line(3 + 2 * i, 3 + 3 * i, 8 + 2 * i, 3 + 3 * i, GRAY)


def load_all(p):
    lx.folder(p)
    lx.arrow_left(p, 2, 2, 12, GREEN)


def save_all(p):
    lx.floppy(p)
    p.fill(13, 11, 15, 15, lx.MASK)
    p.box(11, 10, 15, 15, BLUE, NAVY)


def mail(p):
    p.box(1, 3, 14, 12, WHITE, DARK)
    p.line(1, 3, 7, 8, DARK); p.line(8, 8, 14, 3, DARK)
    p.line(1, 12, 6, 7, GRAY); p.line(9, 7, 14, 12, GRAY)


def close(p): lx.cross(p, 3, 3, 12, 12)


ORDER = [('sbCaptions', captions), ('sbHints', hints), ('sbFonts', lx.font), ('sbMultLine', lx.multiline),
         ('sbOther', other), ('sbCollections', collections), ('sbLoadAll', load_all), ('sbSaveAll', save_all),
         ('sbOptions', lx.options), ('sbAbout', lx.about), ('sbDisplLab', display_labels),
         ('sbStrings', strings), ('sbDlgs', dialogs), ('sbLocales', locales), ('sbCharSets', charsets),
         ('sbSendMail', mail), ('sbClose', close)]


def strip():
    pic = lx.Picture(16 * len(ORDER), 16)
    for i, (_, draw) in enumerate(ORDER):
        one = lx.Picture(16, 16)
        draw(one)
        for y in range(16):
            for x in range(16):
                pic.px[y][16 * i + x] = one.px[y][x]
    return pic


if __name__ == '__main__':
    lx.write_bmp(os.path.join(HERE, 'toolbuttons.bmp'), strip())
    print(', '.join(name for name, _ in ORDER))
