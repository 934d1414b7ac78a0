"""The colouring page's mode carousel: one button image set per mode and the band behind them.

Each mode has a round button in its own bright colour with one white sign: a paint bucket (Fill), a
crayon and its scribble (Free), a scribble kept inside a star (Assisted), a magic wand (Magic) and a
sticker with a peeled corner (Sticker). The selected picture ("on") is the full colour in a golden
ring; the normal one ("off") is the same button a little paler, so the sign stays readable.

Writes resources/mode_buttons/<mode>_{on,off}.png (192 px), resources/mode_buttons/band.png and
resources/btnImagesAssetFolder/<mode>.json: {"btnName", "sprite_on", "sprite_off"}.
Drawn at 4x and scaled down, so edges are smooth; the same code always gives the same bytes.
"""
import json
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw

SIZE = 192
K = 4
WHITE = (255, 255, 255, 255)
GOLD = (255, 205, 40, 255)

MODES = {
    "Fill": (52, 130, 246),
    "Free": (60, 182, 90),
    "Assisted": (255, 140, 30),
    "Magic": (150, 84, 228),
    "Sticker": (236, 72, 140),
}


def s(v):
    return v * K


def pale(rgb, amount=0.35):
    return tuple(round(c + (255 - c) * amount) for c in rgb) + (255,)


def disc(d, rgb, selected):
    n = SIZE * K
    if selected:
        d.ellipse([s(1), s(1), n - s(1), n - s(1)], fill=GOLD)
        d.ellipse([s(12), s(12), n - s(12), n - s(12)], fill=WHITE)
        d.ellipse([s(19), s(19), n - s(19), n - s(19)], fill=rgb + (255,))
    else:
        d.ellipse([s(12), s(12), n - s(12), n - s(12)], fill=WHITE)
        d.ellipse([s(19), s(19), n - s(19), n - s(19)], fill=pale(rgb))


def line(d, pts, w, fill=WHITE):
    d.line([(s(x), s(y)) for x, y in pts], fill=fill, width=s(w), joint="curve")
    for x, y in (pts[0], pts[-1]):
        d.ellipse([s(x - w / 2), s(y - w / 2), s(x + w / 2), s(y + w / 2)], fill=fill)


def poly(d, pts, fill=WHITE):
    d.polygon([(s(x), s(y)) for x, y in pts], fill=fill)


def rotated(pts, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def star(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def bucket(d, rgb):
    # tipped to the right, paint running from its lip into drops
    cx, cy, tilt = 80, 86, 32
    poly(d, rotated([(52, 58), (108, 58), (100, 122), (60, 122)], cx, cy, tilt))
    poly(d, rotated([(46, 50), (114, 50), (114, 64), (46, 64)], cx, cy, tilt))
    hx0, hy0 = rotated([(54, 54)], cx, cy, tilt)[0]
    hx1, hy1 = rotated([(106, 54)], cx, cy, tilt)[0]
    arc = [(hx0 + (hx1 - hx0) * t / 10 - 26 * math.sin(math.pi * t / 10) * 0.6,
            hy0 + (hy1 - hy0) * t / 10 - 26 * math.sin(math.pi * t / 10)) for t in range(11)]
    line(d, arc, 7)
    lip = rotated([(114, 58)], cx, cy, tilt)[0]
    line(d, [lip, (lip[0] + 8, lip[1] + 18), (lip[0] + 9, lip[1] + 34)], 12)
    for x, y, r in ((lip[0] + 9, lip[1] + 52, 8), (lip[0] + 1, lip[1] + 70, 6)):
        d.ellipse([s(x - r), s(y - r * 1.2), s(x + r), s(y + r)], fill=WHITE)


def crayon(d, rgb):
    wave = [(36 + t, 136 + 9 * math.sin(t / 10.0)) for t in range(0, 60, 4)]
    line(d, wave, 12)
    tip = (wave[-1][0] + 4, wave[-1][1] - 4)
    a = math.radians(-45)
    ux, uy = math.cos(a), math.sin(a)   # along the crayon, from the tip up and to the right
    vx, vy = -uy, ux
    def at(along, across):
        return (tip[0] + ux * along + vx * across, tip[1] + uy * along + vy * across)
    poly(d, [tip, at(24, -13), at(24, 13)])
    poly(d, [at(28, -14), at(88, -14), at(88, 14), at(28, 14)])
    poly(d, [at(68, -14), at(76, -14), at(76, 14), at(68, 14)], fill=rgb + (255,))


def inside_lines(d, rgb):
    n = SIZE * K
    shape = [(s(x), s(y)) for x, y in star(96, 100, 62, 29)]
    scribble = Image.new("L", (n, n), 0)
    sd = ImageDraw.Draw(scribble)
    pts = []
    for i in range(9):
        y = 52 + i * 12
        pts += [(40, y), (152, y + 6)] if i % 2 == 0 else [(152, y), (40, y + 6)]
    sd.line([(s(x), s(y)) for x, y in pts], fill=255, width=s(10), joint="curve")
    mask = Image.new("L", (n, n), 0)
    ImageDraw.Draw(mask).polygon(shape, fill=255)
    return ImageChops.multiply(scribble, mask), shape


def wand(d, rgb):
    line(d, [(52, 148), (112, 88)], 13)
    poly(d, star(122, 76, 34, 15, turn=-80))
    for cx, cy, r in ((60, 64, 9), (150, 124, 8), (136, 150, 6)):
        poly(d, star(cx, cy, r, r * 0.35, points=4, turn=0))


def sticker(d, rgb):
    x0, y0, x1, y1, fold = 50, 50, 142, 142, 30
    d.rounded_rectangle([s(x0), s(y0), s(x1), s(y1)], radius=s(16), fill=WHITE)
    poly(d, [(x1 - fold, y1 + 1), (x1 + 1, y1 + 1), (x1 + 1, y1 - fold)], fill=(0, 0, 0, 0))
    poly(d, [(x1 - fold, y1), (x1, y1 - fold), (x1 - fold + 4, y1 - fold + 4)], fill=(225, 225, 235, 255))
    # a heart on the sticker, in the button's colour
    hx, hy = 92, 92
    d.ellipse([s(hx - 26), s(hy - 22), s(hx + 2), s(hy + 6)], fill=rgb + (255,))
    d.ellipse([s(hx - 2), s(hy - 22), s(hx + 26), s(hy + 6)], fill=rgb + (255,))
    poly(d, [(hx - 25, hy - 4), (hx + 25, hy - 4), (hx, hy + 28)], fill=rgb + (255,))


SIGNS = {"Fill": bucket, "Free": crayon, "Magic": wand, "Sticker": sticker}


def button(mode, selected):
    rgb = MODES[mode]
    img = Image.new("RGBA", (SIZE * K, SIZE * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    disc(d, rgb, selected)
    if mode == "Assisted":
        ink, shape = inside_lines(d, rgb)
        img.paste(Image.new("RGBA", img.size, WHITE), (0, 0), ink)
        d.line(shape + [shape[0]], fill=WHITE, width=s(7), joint="curve")
    else:
        # the sticker's cut-away corner must show the disc beneath, not the empty canvas
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        SIGNS[mode](ImageDraw.Draw(layer), rgb if selected else pale(rgb)[:3])
        img.alpha_composite(layer)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def band():
    """A soft rounded band the carousel sits on; it stretches sideways on wide screens."""
    w, h = 540, 230
    img = Image.new("RGBA", (w * K, h * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * K - 1, h * K - 1], radius=s(60), fill=(255, 255, 255, 235))
    d.rounded_rectangle([s(8), s(8), w * K - s(8), h * K - s(8)], radius=s(54), fill=(236, 244, 255, 235))
    return img.resize((w, h), Image.LANCZOS)


def build(res):
    pictures = os.path.join(res, "mode_buttons")
    records = os.path.join(res, "btnImagesAssetFolder")
    os.makedirs(pictures, exist_ok=True)
    os.makedirs(records, exist_ok=True)
    for mode in MODES:
        low = mode.lower()
        button(mode, True).save(os.path.join(pictures, low + "_on.png"), optimize=True)
        button(mode, False).save(os.path.join(pictures, low + "_off.png"), optimize=True)
        with open(os.path.join(records, mode + ".json"), "w", encoding="utf-8") as f:
            json.dump({"btnName": mode, "sprite_on": "mode_buttons/" + low + "_on",
                       "sprite_off": "mode_buttons/" + low + "_off"}, f, indent=2)
            f.write("\n")
    band().save(os.path.join(pictures, "band.png"), optimize=True)


if __name__ == "__main__":
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources"))
