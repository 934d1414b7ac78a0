"""The instrument screens' sprites: the toy piano, its coloured keys, the xylophone's rails and
bars, the drum mat and its eight pads, the popping note, the back and home buttons, the menu's
title and its three cards, in the home screen's style (see home.py, whose helpers are used here).
Key colours are one per note, the same on piano and xylophone: C red, D orange, E yellow, F green,
G sky blue, A blue, B purple. Geometry matches the screen designs in src/instruments.

Run on its own with `/usr/bin/python3 art/gen/instruments.py`, or through art/generate.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import home
from home import SS, WHITE, reduce, shadow, vertical_gradient, emoji, paste_centered

NOTE_COLOURS = [(235, 64, 69), (255, 148, 41), (255, 209, 26), (89, 194, 77), (51, 179, 230), (77, 107, 235),
                (168, 97, 224)]
INK = (68, 56, 115, 255)


def lighter(c, k):
    return tuple(int(v + (255 - v) * k) for v in c[:3]) + (255,)


def darker(c, k):
    return tuple(int(v * (1 - k)) for v in c[:3]) + (255,)


def rounded(w, h, radius, fill, outline=None, width=0, corners=None):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius * SS, fill=fill, outline=outline,
                                          width=width * SS, corners=corners)
    return img


# --- Piano: body 1820 x 960; the key bed is x -840..840, y -440..140 (origin at the centre, y up)

def px(x, y, w, h):
    """Design units (origin centre, y up) to image pixels (origin top left), supersampled."""
    return (x + w / 2) * SS, (h / 2 - y) * SS


def piano_body():
    w, h = 1820, 960
    out = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    red = (226, 58, 84, 255)
    body = vertical_gradient(w * SS, h * SS, lighter(red, 0.15), darker(red, 0.12))
    mask = Image.new("L", body.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, body.width - 1, body.height - 1), 70 * SS, fill=255)
    out.paste(body, (0, 0), mask)
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), 70 * SS, outline=WHITE, width=10 * SS)
    # The top board: a cream music stand with a row of rainbow notes and a gold rim.
    x0, y0 = px(-780, 440, w, h)
    x1, y1 = px(780, 190, w, h)
    d.rounded_rectangle((x0, y0, x1, y1), 50 * SS, fill=(255, 246, 225, 255), outline=(255, 200, 80, 255),
                        width=10 * SS)
    for i in range(7):
        cx, cy = px(-600 + 200 * i, 315 + (18 if i % 2 else -18), w, h)
        note_shape(d, cx, cy, 70 * SS, NOTE_COLOURS[i] + (255,), outline=INK)
    # The key bed: a dark well the keys sit in, and a gold strip above it.
    bx0, by0 = px(-850, 150, w, h)
    bx1, by1 = px(850, -450, w, h)
    d.rounded_rectangle((bx0, by0, bx1, by1), 20 * SS, fill=(90, 30, 50, 255))
    d.rectangle((bx0, by0, bx1, by0 + 14 * SS), fill=(255, 200, 80, 255))
    return with_shadow(reduce(out))


def with_shadow(img, margin=40):
    """The picture on a canvas `margin` wider each side, over a soft shadow of its own shape; the
    picture's centre stays the canvas's centre, so the designs' units hold."""
    out = Image.new("RGBA", (img.width + 2 * margin, img.height + 2 * margin), (0, 0, 0, 0))
    sh = Image.new("RGBA", out.size, (40, 30, 80, 0))
    alpha = Image.new("L", out.size, 0)
    alpha.paste(img.getchannel("A").point(lambda a: a * 0.35), (margin, margin + 10))
    sh.putalpha(alpha.filter(ImageFilter.GaussianBlur(10)))
    out.alpha_composite(sh)
    out.alpha_composite(img, (margin, margin))
    return out


def note_shape(d, cx, cy, size, fill, outline=None):
    """Two beamed eighth notes, `size` tall."""
    s = size
    heads = [(cx - 0.32 * s, cy + 0.32 * s), (cx + 0.32 * s, cy + 0.22 * s)]
    lw = max(2, int(0.09 * s))
    stroke = int(0.05 * s)
    if outline:
        for hx, hy in heads:
            d.ellipse((hx - 0.2 * s - stroke, hy - 0.14 * s - stroke, hx + 0.2 * s + stroke, hy + 0.14 * s + stroke),
                      fill=outline)
            d.line([(hx + 0.16 * s, hy), (hx + 0.16 * s, hy - 0.62 * s)], fill=outline, width=lw + 2 * stroke)
        d.line([(heads[0][0] + 0.16 * s, heads[0][1] - 0.62 * s), (heads[1][0] + 0.16 * s, heads[1][1] - 0.62 * s)],
               fill=outline, width=int(0.16 * s) + 2 * stroke)
    for hx, hy in heads:
        d.ellipse((hx - 0.2 * s, hy - 0.14 * s, hx + 0.2 * s, hy + 0.14 * s), fill=fill)
        d.line([(hx + 0.16 * s, hy), (hx + 0.16 * s, hy - 0.62 * s)], fill=fill, width=lw)
    d.line([(heads[0][0] + 0.16 * s, heads[0][1] - 0.62 * s), (heads[1][0] + 0.16 * s, heads[1][1] - 0.62 * s)],
           fill=fill, width=int(0.16 * s))


def white_key(colour):
    w, h = 140, 580
    out = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    key = vertical_gradient((w - 8) * SS, (h - 6) * SS, lighter(colour, 0.35), colour + (255,))
    mask = Image.new("L", key.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, -40 * SS, key.width - 1, key.height - 1), 26 * SS, fill=255)
    out.paste(key, (4 * SS, 0), mask)
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((4 * SS, -40 * SS, (w - 4) * SS, (h - 6) * SS), 26 * SS, outline=WHITE, width=5 * SS)
    # The front edge a child presses: a lighter lip.
    d.rounded_rectangle((14 * SS, (h - 70) * SS, (w - 14) * SS, (h - 22) * SS), 18 * SS, fill=lighter(colour, 0.5))
    return reduce(out)


def black_key():
    w, h = 88, 350
    out = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    out.alpha_composite(shadow(out.size, (6 * SS, 0, (w - 2) * SS, (h - 2) * SS), 18 * SS, 4 * SS, 110))
    key = vertical_gradient((w - 10) * SS, (h - 10) * SS, (70, 62, 100, 255), (38, 32, 58, 255))
    mask = Image.new("L", key.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, -30 * SS, key.width - 1, key.height - 1), 18 * SS, fill=255)
    out.paste(key, (5 * SS, 0), mask)
    ImageDraw.Draw(out).rounded_rectangle((16 * SS, 20 * SS, 28 * SS, (h - 60) * SS), 6 * SS,
                                          fill=(255, 255, 255, 60))
    return reduce(out)


# --- Xylophone: frame 1820 x 940; bar i at x = 140 (i - 5.5), 760 .. 470 units long

BARS = 12


def bar_length(i):
    return 760 - (760 - 470) * i / (BARS - 1)


def rail_y(x):
    """The rails run under the bars' screws, 70 units in from each end."""
    i = x / 140 + 5.5
    return bar_length(i) / 2 - 70


def xylophone_frame():
    w, h = 1900, 940  # the rails' round ends reach past the bars' 1820
    out = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(out)
    wood, wood_dark = (196, 128, 72, 255), (150, 90, 50, 255)
    for side in (1, -1):
        pts = []
        for x0, x1 in [(-880, 880)]:
            y0, y1 = side * rail_y(x0), side * rail_y(x1)
            thick = 32
            pts = [px(x0, y0 + thick, w, h), px(x1, y1 + thick, w, h), px(x1, y1 - thick, w, h), px(x0, y0 - thick, w, h)]
        sh = Image.new("RGBA", out.size, (0, 0, 0, 0))
        ImageDraw.Draw(sh).polygon([(x, y + 14 * SS) for x, y in pts], fill=(40, 30, 80, 90))
        out.alpha_composite(sh.filter(ImageFilter.GaussianBlur(8 * SS)))
        d.polygon(pts, fill=wood, outline=wood_dark, width=6 * SS)
        # Round end caps.
        for x in (-880, 880):
            cx, cy = px(x, side * rail_y(x), w, h)
            d.ellipse((cx - 40 * SS, cy - 40 * SS, cx + 40 * SS, cy + 40 * SS), fill=wood_dark)
    # Two mallets resting under the short end.
    for k, (bx, by, ang) in enumerate([(420, -360, 18), (640, -330, -10)]):
        mallet(out, *px(bx, by, w, h), ang, [(240, 90, 110, 255), (80, 170, 240, 255)][k])
    return reduce(out)


def mallet(img, cx, cy, angle, colour):
    length, r = 360 * SS, 44 * SS
    layer = Image.new("RGBA", (int(length + 4 * r), int(4 * r)), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    my = layer.height / 2
    d.rounded_rectangle((r, my - 10 * SS, r + length, my + 10 * SS), 10 * SS, fill=(235, 200, 150, 255),
                        outline=(170, 120, 80, 255), width=3 * SS)
    d.ellipse((r + length - r, my - r, r + length + r, my + r), fill=colour, outline=WHITE, width=6 * SS)
    paste_centered(img, layer, cx, cy, angle)


def bar(i):
    length = int(round(bar_length(i)))
    w = 118
    colour = NOTE_COLOURS[i % 7]
    out = Image.new("RGBA", (w * SS, length * SS), (0, 0, 0, 0))
    out.alpha_composite(shadow(out.size, (6 * SS, 10 * SS, (w - 6) * SS, length * SS), 24 * SS, 5 * SS, 90))
    body = vertical_gradient((w - 12) * SS, (length - 14) * SS, lighter(colour, 0.3), darker(colour, 0.05))
    mask = Image.new("L", body.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, body.width - 1, body.height - 1), 28 * SS, fill=255)
    out.paste(body, (6 * SS, 0), mask)
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((6 * SS, 0, (w - 6) * SS, (length - 14) * SS), 28 * SS, outline=WHITE, width=5 * SS)
    d.rounded_rectangle((22 * SS, 20 * SS, 38 * SS, (length - 40) * SS), 8 * SS, fill=(255, 255, 255, 80))
    for y in (70, length - 14 - 70):
        cx, cy = w / 2 * SS, y * SS
        d.ellipse((cx - 13 * SS, cy - 13 * SS, cx + 13 * SS, cy + 13 * SS), fill=(230, 230, 240, 255),
                  outline=(120, 110, 150, 255), width=3 * SS)
    return reduce(out)


# --- Drum: mat 1840 x 960 and eight pads

def drum_mat():
    w, h = 1840, 960
    out = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), 90 * SS, fill=(255, 236, 200, 255),
                        outline=WHITE, width=14 * SS)
    d.rounded_rectangle((40 * SS, 40 * SS, (w - 40) * SS, (h - 40) * SS), 60 * SS, outline=(255, 190, 120, 255),
                        width=8 * SS)
    # Confetti dots and stars scattered over the mat.
    import numpy as np
    rng = np.random.default_rng(11)
    for _ in range(70):
        x, y = rng.uniform(80, w - 80) * SS, rng.uniform(80, h - 80) * SS
        c = NOTE_COLOURS[int(rng.integers(0, 7))]
        r = rng.uniform(6, 13) * SS
        d.ellipse((x - r, y - r, x + r, y + r), fill=lighter(c, 0.45))
    return with_shadow(reduce(out))


def round_base(size):
    """A supersampled square canvas with a round soft shadow; answers its side, margin and image."""
    s = size * SS
    out = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    m = 8 * SS
    sh = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    ImageDraw.Draw(sh).ellipse((m, m + 8 * SS, s - m, s - m + 8 * SS), fill=(40, 30, 80, 90))
    out.alpha_composite(sh.filter(ImageFilter.GaussianBlur(6 * SS)))
    return s, m, out


def drum_head(size, shell, head=None, lugs=8, logo=None):
    s, m, out = round_base(size)
    head = head or lighter(shell, 0.82)  # a head tinted by its shell, so each pad has its colour
    d = ImageDraw.Draw(out)
    d.ellipse((m, m, s - m, s - m), fill=shell + (255,), outline=WHITE, width=8 * SS)
    rim = 0.13 * s
    d.ellipse((rim, rim, s - rim, s - rim), fill=head, outline=(200, 200, 215, 255), width=6 * SS)
    for k in range(lugs):
        a = 2 * math.pi * k / lugs
        cx, cy = s / 2 + (s / 2 - rim / 2 - m / 2) * math.cos(a), s / 2 + (s / 2 - rim / 2 - m / 2) * math.sin(a)
        d.ellipse((cx - 9 * SS, cy - 9 * SS, cx + 9 * SS, cy + 9 * SS), fill=(235, 235, 245, 255))
    if logo:
        logo(out, s)
    return reduce(out)


def cymbal(size, hats=False):
    s, m, out = round_base(size)
    d = ImageDraw.Draw(out)
    gold, gold_dark = (255, 206, 74), (222, 160, 40)
    d.ellipse((m, m, s - m, s - m), fill=gold + (255,), outline=WHITE, width=8 * SS)
    for k in range(1, 7):
        r = (s / 2 - m) * k / 7
        d.ellipse((s / 2 - r, s / 2 - r, s / 2 + r, s / 2 + r), outline=gold_dark + (255,), width=3 * SS)
    if hats:  # a second, smaller plate on top: the hi-hat pair
        r = 0.36 * s
        d.ellipse((s / 2 - r, s / 2 - r, s / 2 + r, s / 2 + r), fill=lighter(gold, 0.2), outline=gold_dark + (255,),
                  width=5 * SS)
    bell = 0.09 * s
    d.ellipse((s / 2 - bell, s / 2 - bell, s / 2 + bell, s / 2 + bell), fill=gold_dark + (255,))
    d.arc((0.22 * s, 0.22 * s, 0.78 * s, 0.78 * s), 200, 250, fill=(255, 250, 210, 255), width=10 * SS)
    return reduce(out)


def emoji_pad(size, colour, code):
    def logo(img, s):
        paste_centered(img, emoji(code, int(s * 0.46)), s / 2, s / 2)
    return drum_head(size, colour, head=lighter(colour, 0.7), lugs=0, logo=logo)


def star(img, s):
    d = ImageDraw.Draw(img)
    pts = []
    for k in range(10):
        r = (0.22 if k % 2 == 0 else 0.09) * s
        a = -math.pi / 2 + math.pi * k / 5
        pts.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    d.polygon(pts, fill=(255, 200, 60, 255), outline=(235, 80, 90, 255))


def pads():
    return {
        "pad_kick": drum_head(400, (235, 77, 89), lugs=10, logo=star),
        "pad_snare": drum_head(330, (77, 153, 242), lugs=8),
        "pad_tom1": drum_head(300, (255, 153, 51), lugs=6),
        "pad_tom2": drum_head(320, (102, 199, 89), lugs=6),
        "pad_hihat": cymbal(320, hats=True),
        "pad_cymbal": cymbal(360),
        "pad_clap": emoji_pad(290, (242, 115, 191), 0x1F44F),
        "pad_shaker": emoji_pad(290, (158, 107, 230), 0x1FA87),
    }


# --- The note that pops out of a played key: white, tinted by the key's colour when drawn

def note_sprite():
    s = 120 * SS
    out = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    note_shape(ImageDraw.Draw(out), s / 2, s / 2 + 4 * SS, s * 0.78, WHITE, outline=INK)
    return reduce(out)


# --- Buttons, title and cards

def back_arrow(img, w):
    d = ImageDraw.Draw(img)
    c = w / 2
    d.line([(c + 0.2 * w, c), (c - 0.14 * w, c)], fill=WHITE, width=int(w * 0.11))
    d.polygon([(c - 0.26 * w, c), (c - 0.06 * w, c - 0.2 * w), (c - 0.06 * w, c + 0.2 * w)], fill=WHITE)


def title():
    word = "Music"
    colours = [(255, 90, 110), (255, 150, 40), (90, 200, 90), (40, 180, 220), (170, 100, 240)]
    font = ImageFont.truetype(home.LOGO_FONT, 170 * SS)
    w, h = 1100 * SS, 260 * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    widths = [d.textlength(ch, font=font) for ch in word]
    gap = 10 * SS
    total = sum(widths) + gap * (len(word) - 1) + 2 * 170 * SS
    x = (w - total) / 2
    note_shape(d, x + 70 * SS, h / 2 + 10 * SS, 150 * SS, (255, 205, 40, 255), outline=WHITE)
    x += 170 * SS
    for i, ch in enumerate(word):
        y = 30 * SS + (10 * SS if i % 2 else -6 * SS)
        d.text((x, y), ch, font=font, fill=colours[i] + (255,), stroke_width=14 * SS, stroke_fill=WHITE)
        x += widths[i] + gap
    note_shape(d, x + 90 * SS, h / 2 + 10 * SS, 150 * SS, (240, 90, 200, 255), outline=WHITE)
    return reduce(img)


def mini_xylophone(cx, cy):
    def draw(img):
        d = ImageDraw.Draw(img)
        for k in range(7):
            x = (cx - 150 + 50 * k) * SS
            half = (95 - 8 * k) * SS
            d.rounded_rectangle((x - 19 * SS, cy * SS - half, x + 19 * SS, cy * SS + half), 10 * SS,
                                fill=NOTE_COLOURS[k] + (255,), outline=WHITE, width=4 * SS)
    return draw


def cards():
    put = home.put_emoji
    return {
        "card_piano": home.card((255, 150, 170, 255), (235, 80, 110, 255), [
            put(0x1F3B9, 190, 300, 165, -8), put(0x1F3B5, 110, 520, 150, 12)]),
        "card_xylophone": home.card((130, 215, 255, 255), (60, 150, 235, 255), [
            mini_xylophone(330, 165), put(0x1F3B6, 100, 580, 150, -10)]),
        "card_drum": home.card((255, 210, 110, 255), (250, 150, 40, 255), [
            put(0x1F941, 190, 300, 165, 6), put(0x1F44F, 110, 520, 170, -12)]),
    }


def build(folder):
    images = {"piano_body": piano_body(), "piano_black": black_key(), "xylophone_frame": xylophone_frame(),
              "drum_mat": drum_mat(), "note": note_sprite(), "menu_title": title(),
              "back": home.round_button((120, 200, 255, 255), back_arrow, size=200),
              "home": home.round_button((255, 160, 90, 255), home.centred_emoji(0x1F3E0, 0.52), size=200)}
    # Upright screens turn the instruments a quarter; their big pictures come turned already.
    for name in ("piano_body", "xylophone_frame", "drum_mat"):
        images[name + "_turned"] = images[name].rotate(90, expand=True)
    for k, c in enumerate(NOTE_COLOURS):
        images[f"piano_white{k}"] = white_key(c)
    for i in range(BARS):
        images[f"bar{i}"] = bar(i)
    images.update(pads())
    images.update(cards())
    home.save_all(folder, images)


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "instruments"))
