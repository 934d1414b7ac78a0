"""Puzzle levels: classic pictures (512 x 512, an emoji friend in a little scene), the four jigsaw
masks (tabs and blanks in the sixteen mask colours), and colour-block levels (a picture made of 4-8
flat coloured parts, each part its own sprite placed where it belongs). Writes the level list
resources/puzzles/levels.json that the game's level catalogue reads.

Run through art/generate.
"""
import json
import math
import os

import numpy as np
from PIL import Image, ImageDraw

from home import emoji, paste_centered, vertical_gradient

SIDE = 512
H = 128  # the mask colours' half value (0.5019608 x 255)
MASK_COLOURS = [
    (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255), (H, 0, H), (H, H, H),
    (0, H, 0), (H, 0, 0), (H, 255, 0), (255, 255, H), (255, H, 0), (H, 255, H), (H, 0, 255), (H, H, 0),
]
# Mask name -> (columns, rows); the name tells the game how many pieces to cut.
MASKS = {"Mask1": (2, 2), "Mask2": (3, 2), "Mask3": (3, 3), "Mask4": (4, 4)}
PIECES = {"Mask1": 4, "Mask2": 6, "Mask3": 9, "Mask4": 16}
# Easiest first: three of four pieces, three of six, two of nine, two of sixteen.
MASK_OF_LEVEL = ["Mask1"] * 3 + ["Mask2"] * 3 + ["Mask3"] * 2 + ["Mask4"] * 2

# Classic albums: (name, emoji, sky top, sky bottom, ground colour).
CLASSIC = [
    [("puppy", 0x1F436, (140, 205, 255), (225, 245, 255), (130, 210, 110)),
     ("kitty", 0x1F431, (255, 190, 220), (255, 235, 245), (150, 215, 120)),
     ("bunny", 0x1F430, (170, 225, 255), (240, 250, 255), (120, 200, 100)),
     ("bear", 0x1F43B, (255, 215, 140), (255, 245, 215), (140, 205, 110)),
     ("panda", 0x1F43C, (190, 240, 190), (240, 255, 235), (100, 190, 90)),
     ("lion", 0x1F981, (255, 200, 120), (255, 240, 200), (210, 190, 100)),
     ("frog", 0x1F438, (150, 215, 255), (225, 245, 255), (90, 180, 210)),
     ("piggy", 0x1F437, (255, 200, 215), (255, 240, 245), (140, 210, 120)),
     ("monkey", 0x1F435, (170, 235, 200), (235, 255, 240), (110, 190, 90)),
     ("chick", 0x1F425, (160, 215, 255), (245, 250, 255), (150, 215, 110))],
    [("car", 0x1F697, (140, 205, 255), (230, 245, 255), (150, 150, 165)),
     ("apple", 0x1F34E, (255, 235, 160), (255, 250, 225), (140, 205, 110)),
     ("teddy", 0x1F9F8, (230, 200, 255), (248, 240, 255), (255, 200, 150)),
     ("firetruck", 0x1F692, (160, 215, 255), (235, 248, 255), (150, 150, 165)),
     ("strawberry", 0x1F353, (200, 240, 200), (240, 255, 240), (120, 200, 100)),
     ("sailboat", 0x26F5, (130, 200, 255), (220, 240, 255), (70, 150, 230)),
     ("rocket", 0x1F680, (60, 60, 140), (120, 110, 200), (90, 80, 150)),
     ("train", 0x1F682, (160, 215, 255), (235, 248, 255), (150, 200, 110)),
     ("watermelon", 0x1F349, (255, 220, 180), (255, 245, 230), (140, 205, 110)),
     ("balloon", 0x1F388, (140, 205, 255), (235, 248, 255), (140, 210, 120))],
]


def classic_picture(name, code, top, bottom, ground):
    img = vertical_gradient(SIDE, SIDE, top + (255,), bottom + (255,))
    d = ImageDraw.Draw(img)
    # A gentle hill, a sun and two clouds: bright, simple, and every piece shows something.
    d.ellipse((-160, 360, SIDE + 160, 760), fill=ground + (255,))
    d.ellipse((22, 22, 112, 112), fill=(255, 214, 60, 255))
    for cx, cy, s in [(380, 70, 1.0), (200, 110, 0.7)]:
        for dx, dy, r in [(-30, 6, 26), (0, -8, 34), (32, 6, 26)]:
            d.ellipse((cx + (dx - r) * s, cy + (dy - r) * s, cx + (dx + r) * s, cy + (dy + r) * s),
                      fill=(255, 255, 255, 235))
    friend = emoji(code, 330)
    shadow = Image.new("RGBA", (SIDE, SIDE), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse((136, 440, 376, 480), fill=(0, 0, 0, 45))
    img.alpha_composite(shadow)
    paste_centered(img, friend, SIDE / 2, 290)
    return img.convert("RGB")


def jigsaw_mask(cols, rows, seed):
    """Grid cells with a round tab on every inner edge, pointing into one neighbour or the other."""
    rng = np.random.default_rng(seed)
    ys, xs = np.mgrid[0:SIDE, 0:SIDE]
    cw, ch = SIDE / cols, SIDE / rows
    owner = (np.minimum((ys // ch).astype(int), rows - 1) * cols + np.minimum((xs // cw).astype(int), cols - 1))
    r = 0.2 * min(cw, ch)
    neck = 0.11 * min(cw, ch)
    tabs = []
    for j in range(rows):
        for i in range(cols - 1):  # vertical edges between (i, j) and (i + 1, j)
            d = 1 if rng.random() < 0.5 else -1
            src = j * cols + (i if d == 1 else i + 1)
            tabs.append((src, (i + 1) * cw + d * 0.75 * r, (j + 0.5) * ch, (i + 1) * cw, (j + 0.5) * ch, "v"))
    for j in range(rows - 1):
        for i in range(cols):  # horizontal edges between (i, j) and (i, j + 1)
            d = 1 if rng.random() < 0.5 else -1
            src = (j if d == 1 else j + 1) * cols + i
            tabs.append((src, (i + 0.5) * cw, (j + 1) * ch + d * 0.75 * r, (i + 0.5) * cw, (j + 1) * ch, "h"))
    for src, cx, cy, ex, ey, kind in tabs:
        knob = (xs - cx) ** 2 + (ys - cy) ** 2 <= r * r
        if kind == "v":
            stem = (np.abs(ys - ey) <= neck) & (np.abs(xs - ex) <= abs(cx - ex) + 1)
        else:
            stem = (np.abs(xs - ex) <= neck) & (np.abs(ys - ey) <= abs(cy - ey) + 1)
        owner[knob | stem] = src
    palette = np.array(MASK_COLOURS[:cols * rows], np.uint8)
    return Image.fromarray(palette[owner], "RGB")


# --- Colour-block levels. Parts on a 600 x 600 canvas (y down), drawn in order, each one piece.

def darker(c, k=0.72):
    return tuple(int(v * k) for v in c[:3]) + (255,)


R, O, Y, G, B, P, K, W, BR, PK, GR, SKY = (
    (240, 70, 70), (255, 150, 50), (255, 215, 60), (90, 195, 90), (70, 140, 235), (160, 100, 220),
    (60, 60, 70), (250, 250, 250), (160, 105, 60), (255, 150, 190), (150, 150, 160), (120, 200, 250))


def rect(x0, y0, x1, y1, c, radius=18):
    return ("rect", (x0, y0, x1, y1, radius), c)


def ell(cx, cy, rx, ry, c):
    return ("ellipse", (cx - rx, cy - ry, cx + rx, cy + ry), c)


def poly(points, c):
    return ("poly", points, c)


COLOUR_BLOCK = [
    [("house", [rect(130, 280, 470, 540, Y), poly([(90, 290), (300, 100), (510, 290)], R),
                rect(250, 390, 350, 540, BR, 14), rect(370, 320, 440, 390, SKY, 10)]),
     ("car", [rect(70, 300, 530, 440, R, 40), rect(170, 200, 420, 320, SKY, 36),
              ell(180, 450, 62, 62, K), ell(420, 450, 62, 62, K)]),
     ("tree", [rect(260, 340, 340, 560, BR, 14), ell(300, 240, 190, 170, G), ell(220, 220, 34, 34, R),
               ell(380, 280, 34, 34, R)]),
     ("snowman", [ell(300, 450, 150, 120, W), ell(300, 270, 110, 90, W), rect(215, 110, 385, 200, K, 10),
                  poly([(300, 265), (390, 285), (300, 300)], O), rect(190, 330, 410, 360, R, 14)]),
     ("rocket", [rect(230, 160, 370, 470, W, 60), poly([(230, 190), (300, 40), (370, 190)], R),
                 poly([(230, 360), (140, 500), (230, 470)], B), poly([(370, 360), (460, 500), (370, 470)], B),
                 ell(300, 260, 42, 42, SKY), poly([(250, 470), (300, 580), (350, 470)], O)]),
     ("boat", [poly([(70, 380), (530, 380), (440, 500), (160, 500)], BR), rect(285, 90, 315, 380, K, 8),
               poly([(280, 110), (280, 350), (110, 350)], W), poly([(320, 140), (320, 350), (470, 350)], Y),
               poly([(315, 90), (400, 115), (315, 140)], R)]),
     ("train", [rect(340, 170, 520, 440, R, 20), rect(80, 270, 350, 440, B, 30), rect(130, 170, 190, 280, K, 10),
                ell(150, 460, 55, 55, K), ell(290, 460, 55, 55, K), ell(440, 460, 55, 55, K)]),
     ("flower", [rect(285, 330, 315, 570, G, 10), poly([(300, 460), (410, 400), (440, 470), (330, 500)], G),
                 ell(300, 130, 70, 70, PK), ell(400, 230, 70, 70, PK), ell(300, 330, 70, 70, PK),
                 ell(200, 230, 70, 70, PK), ell(300, 230, 62, 62, Y)]),
     ("castle", [rect(140, 280, 460, 540, GR, 6), rect(60, 200, 170, 540, GR, 6), rect(430, 200, 540, 540, GR, 6),
                 poly([(50, 210), (115, 90), (180, 210)], B), poly([(420, 210), (485, 90), (550, 210)], B),
                 rect(250, 400, 350, 540, BR, 40), poly([(300, 150), (380, 180), (300, 210)], R)]),
     ("robot", [rect(190, 260, 410, 470, GR, 24), rect(220, 110, 380, 250, B, 30), rect(100, 280, 180, 430, O, 30),
                rect(420, 280, 500, 430, O, 30), rect(220, 470, 285, 570, K, 16), rect(315, 470, 380, 570, K, 16),
                ell(300, 70, 28, 28, R), rect(240, 310, 360, 400, Y, 20)])],
    [("fish", [ell(280, 300, 190, 120, O), poly([(440, 300), (560, 190), (560, 410)], Y),
               poly([(230, 200), (330, 120), (350, 210)], Y), ell(190, 280, 30, 30, K)]),
     ("cat", [ell(300, 320, 190, 170, O), poly([(130, 250), (150, 80), (270, 170)], O),
              poly([(470, 250), (450, 80), (330, 170)], O), poly([(270, 350), (330, 350), (300, 390)], PK)]),
     ("bird", [ell(300, 320, 170, 140, B), ell(280, 330, 100, 70, SKY), poly([(460, 280), (560, 310), (460, 340)], O),
               poly([(140, 300), (40, 220), (60, 360)], P)]),
     ("turtle", [ell(300, 300, 190, 140, G), ell(520, 300, 60, 55, (140, 210, 120)), ell(170, 430, 50, 40, (140, 210, 120)),
                 ell(420, 430, 50, 40, (140, 210, 120)), ell(300, 280, 90, 70, (60, 150, 70)),
                 poly([(110, 300), (40, 330), (110, 340)], (140, 210, 120))]),
     ("butterfly", [ell(200, 210, 120, 110, P), ell(400, 210, 120, 110, P), ell(210, 400, 95, 90, PK),
                    ell(390, 400, 95, 90, PK), rect(275, 140, 325, 500, K, 25)]),
     ("owl", [ell(300, 330, 180, 210, BR), ell(140, 360, 55, 130, (120, 75, 40)), ell(460, 360, 55, 130, (120, 75, 40)),
              ell(230, 250, 60, 60, W), ell(370, 250, 60, 60, W), poly([(270, 320), (330, 320), (300, 370)], O)]),
     ("pig", [ell(300, 320, 200, 170, PK), poly([(130, 220), (140, 80), (250, 160)], (255, 120, 170)),
              poly([(470, 220), (460, 80), (350, 160)], (255, 120, 170)), ell(300, 370, 80, 55, (255, 120, 170))]),
     ("bee", [ell(310, 320, 170, 120, Y), ell(250, 180, 70, 90, SKY), ell(370, 180, 70, 90, SKY),
              ell(130, 320, 70, 70, K), rect(290, 205, 340, 435, K, 20), poly([(470, 300), (560, 320), (470, 340)], K)]),
     ("duck", [ell(320, 380, 200, 120, Y), ell(180, 220, 90, 90, Y), poly([(90, 210), (10, 240), (90, 260)], O),
               ell(350, 360, 100, 60, (255, 190, 40)), rect(270, 490, 370, 530, O, 14)]),
     ("ladybird", [ell(300, 330, 190, 190, R), ell(300, 150, 90, 70, K), ell(230, 270, 36, 36, K),
                   ell(370, 270, 36, 36, K), ell(220, 400, 36, 36, K), ell(380, 400, 36, 36, K),
                   rect(290, 180, 310, 510, K, 8)])],
]
CANVAS = 600
SS = 2


def draw_part(kind, geom, colour):
    layer = Image.new("RGBA", (CANVAS * SS, CANVAS * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    fill, line, lw = colour + (255,), darker(colour), 7 * SS
    if kind == "rect":
        x0, y0, x1, y1, radius = geom
        d.rounded_rectangle((x0 * SS, y0 * SS, x1 * SS, y1 * SS), radius * SS, fill=fill, outline=line, width=lw)
    elif kind == "ellipse":
        d.ellipse([v * SS for v in geom], fill=fill, outline=line, width=lw)
    else:
        pts = [(x * SS, y * SS) for x, y in geom]
        d.polygon(pts, fill=fill)
        d.line(pts + [pts[0]], fill=line, width=lw, joint="curve")
    return layer.resize((CANVAS, CANVAS), Image.LANCZOS)


def colour_block_level(parts):
    """The part sprites (cropped) with their middles relative to the canvas middle (y up), and the
    finished picture."""
    pic = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    pieces = []
    for kind, geom, colour in parts:
        layer = draw_part(kind, geom, colour)
        pic.alpha_composite(layer)
        x0, y0, x1, y1 = layer.getbbox()
        sprite = layer.crop((x0, y0, x1, y1))
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        pieces.append((sprite, cx - CANVAS / 2, CANVAS / 2 - cy))
    return pieces, pic


def build(res):
    out = os.path.join(res, "puzzles")
    for sub in ("classic", "masks", "colorblock"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    for i, (name, (cols, rows)) in enumerate(MASKS.items()):
        jigsaw_mask(cols, rows, 11 + i).save(os.path.join(out, "masks", name + ".png"), optimize=True)
    levels = {"ColorBlockAlbums": [], "ClassicAlbums": []}
    for album in CLASSIC:
        entries = []
        for k, (name, code, top, bottom, ground) in enumerate(album):
            classic_picture(name, code, top, bottom, ground).save(os.path.join(out, "classic", name + ".png"),
                                                                  optimize=True)
            entries.append({"Name": name, "Pic": "puzzles/classic/" + name,
                            "Mask": "puzzles/masks/" + MASK_OF_LEVEL[k]})
        levels["ClassicAlbums"].append({"Levels": entries})
    for album in COLOUR_BLOCK:
        entries = []
        for name, parts in album:
            pieces, pic = colour_block_level(parts)
            pic.save(os.path.join(out, "colorblock", name + ".png"), optimize=True)
            listed = []
            for n, (sprite, x, y) in enumerate(pieces, 1):
                path = f"puzzles/colorblock/{name}-{n}"
                sprite.save(os.path.join(res, path + ".png"), optimize=True)
                listed.append({"Sprite": path, "X": round(x, 1), "Y": round(y, 1)})
            entries.append({"Name": name, "Pic": "puzzles/colorblock/" + name, "Parts": listed})
        levels["ColorBlockAlbums"].append({"Levels": entries})
    with open(os.path.join(out, "levels.json"), "w", encoding="utf-8") as f:
        json.dump(levels, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))
