"""The picture browser's sprites and its button image sets.

Writes resources/mainmenu/ (album cards and album titles made from each album's own coloured
pictures, the two tab buttons in both states, the "no works yet" picture, the loading spinner and a full
loading cover)
and one record per set in resources/btnImagesAssetFolder/: an album card is the album's
`sprite_off`, its title banner its `sprite_on`. Drawn at twice the size and reduced, so edges are
smooth. Run after the catalogue is written: the cards show the pictures as a magic stroke colours
them.
"""
import json
import math
import os
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 2
INK = (40, 40, 48, 255)
WHITE = (255, 255, 255, 255)

# Album key -> (frame colour, cover picture, three title pictures).
ALBUM_LOOK = {
    "zwfolder": ((255, 167, 38), "zw01", ("zw03", "zw05", "zw07")),
    "animals": ((102, 187, 106), "bunny", ("pig", "owl", "duck")),
    "sea": ((66, 165, 245), "octopus", ("whale", "crab", "starfish")),
}
DEFAULT_LOOK = ((171, 71, 188), None, ())

# Natural sizes, in the browser's units (1080 across): an album cell, the title strip above the
# picture grid, a tab, the empty-works picture, a full cover and the spinner turning on it.
CARD = (480, 400)
TITLE = (600, 150)
TAB = (300, 190)
NO_WORK = 640
COVER = (540, 960)
SPINNER = 260


def reduce(img):
    return img.resize((img.width // SS, img.height // SS), Image.LANCZOS)


def lighter(c, k):
    return tuple(int(v + (255 - v) * k) for v in c[:3]) + (255,)


def darker(c, k):
    return tuple(int(v * (1 - k)) for v in c[:3]) + (255,)


def shadow(size, box, radius, blur, alpha=70):
    sh = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(sh).rounded_rectangle(box, radius, fill=(40, 30, 80, alpha))
    return sh.filter(ImageFilter.GaussianBlur(blur))


def coloured(assets, album, pic, size):
    """A picture as a child sees it coloured: its colour map under its smooth line image."""
    base = os.path.join(assets, album, pic)
    cmap = Image.open(base + "_color.png").convert("RGBA").resize((size, size), Image.LANCZOS)
    line = Image.open(base + "_line.png").convert("RGBA").resize((size, size), Image.LANCZOS)
    cmap.alpha_composite(line)
    return cmap


def rounded_mask(size, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), radius, fill=255)
    return m


def circle_mask(d):
    m = Image.new("L", (d, d), 0)
    ImageDraw.Draw(m).ellipse((0, 0, d - 1, d - 1), fill=255)
    return m


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def album_card(assets, album, look):
    colour, cover, _ = look
    sw, sh = CARD[0] * SS, CARD[1] * SS
    img = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
    pad = 22 * SS
    img.alpha_composite(shadow((sw, sh), (pad, pad + 10 * SS, sw - pad, sh - pad + 6 * SS), 48 * SS, 9 * SS))
    d = ImageDraw.Draw(img)
    # A second page peeking out behind reads as "a book of pictures".
    back = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
    ImageDraw.Draw(back).rounded_rectangle((pad + 8 * SS, pad, sw - pad - 8 * SS, sh - pad - 16 * SS), 44 * SS,
                                           fill=lighter(colour, 0.55), outline=darker(colour, 0.35), width=5 * SS)
    img.alpha_composite(back.rotate(4, resample=Image.BICUBIC, center=(sw / 2, sh / 2)))
    box = (pad, pad + 6 * SS, sw - pad, sh - pad)
    d.rounded_rectangle(box, 48 * SS, fill=colour + (255,), outline=darker(colour, 0.35), width=6 * SS)
    inner = 26 * SS
    w = box[2] - box[0] - 2 * inner
    h = box[3] - box[1] - 2 * inner - 34 * SS
    pic_box = (box[0] + inner, box[1] + inner)
    d.rounded_rectangle((pic_box[0] - 4 * SS, pic_box[1] - 4 * SS, pic_box[0] + w + 4 * SS, pic_box[1] + h + 4 * SS),
                        30 * SS, fill=WHITE)
    if cover:
        # The whole picture, centred: its white background runs on into the card's white.
        pic = coloured(assets, album, cover, h)
        page = Image.new("RGBA", (w, h), WHITE)
        page.alpha_composite(pic, ((w - h) // 2, 0))
        img.paste(page, pic_box, rounded_mask((w, h), 26 * SS))
    # Three dots along the bottom edge: the card's "pages", in bright colours.
    cy = box[3] - inner - 6 * SS
    for k, dot in enumerate(((255, 235, 59), (255, 255, 255), (248, 164, 196))):
        cx = sw / 2 + (k - 1) * 46 * SS
        r = 12 * SS
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=dot + (255,), outline=darker(colour, 0.45), width=3 * SS)
    return reduce(img)


def album_title(assets, album, look):
    colour, _, pics = look
    w, h = TITLE[0] * SS, TITLE[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    edge = darker(colour, 0.35)
    # Ribbon ends folded behind the banner.
    for side in (-1, 1):
        x0 = 6 * SS if side < 0 else w - 6 * SS
        x1 = 90 * SS if side < 0 else w - 90 * SS
        tail = [(x0, 42 * SS), (x1, 42 * SS), (x1, h - 16 * SS), (x0, h - 16 * SS), (x0 - side * 32 * SS, h / 2 + 13 * SS)]
        d.polygon(tail, fill=darker(colour, 0.15), outline=edge)
        d.line(tail + [tail[0]], fill=edge, width=5 * SS, joint="curve")
    img.alpha_composite(shadow((w, h), (56 * SS, 18 * SS, w - 56 * SS, h - 20 * SS), 34 * SS, 5 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((56 * SS, 10 * SS, w - 56 * SS, h - 28 * SS), 34 * SS, fill=colour + (255,), outline=edge,
                        width=5 * SS)
    dm = 94 * SS
    cy = 10 * SS + ((h - 38 * SS) - dm) // 2
    xs = [w // 2 + (k - 1) * 124 * SS - dm // 2 for k in range(3)]
    for x, pic in zip(xs, pics):
        d.ellipse((x - 5 * SS, cy - 5 * SS, x + dm + 5 * SS, cy + dm + 5 * SS), fill=WHITE, outline=edge, width=4 * SS)
        img.paste(coloured(assets, album, pic, dm), (x, cy), circle_mask(dm))
    for x in (w // 2 - 188 * SS, w // 2 + 188 * SS):
        d.polygon(star_points(x, cy + dm / 2, 24 * SS, 11 * SS), fill=(255, 235, 59, 255), outline=edge)
    return reduce(img)


def grid_icon(d, cx, cy, s, colours, line):
    """Four little pictures in a square: the albums."""
    g = s * 0.1
    c = (s - g) / 2
    for i, col in enumerate(colours):
        x = cx - s / 2 + (i % 2) * (c + g)
        y = cy - s / 2 + (i // 2) * (c + g)
        d.rounded_rectangle((x, y, x + c, y + c), c * 0.28, fill=col, outline=line, width=max(2, int(s * 0.05)))


def frame_icon(d, cx, cy, s, fill, line, heart):
    """A framed picture with a heart in it: my works."""
    d.rounded_rectangle((cx - s / 2, cy - s * 0.42, cx + s / 2, cy + s * 0.42), s * 0.12, fill=fill, outline=line,
                        width=max(2, int(s * 0.06)))
    r = s * 0.15
    hx, hy = cx, cy - s * 0.04
    d.ellipse((hx - 2 * r, hy - r, hx, hy + r), fill=heart)
    d.ellipse((hx, hy - r, hx + 2 * r, hy + r), fill=heart)
    d.polygon([(hx - 1.95 * r, hy + r * 0.25), (hx + 1.95 * r, hy + r * 0.25), (hx, hy + 2.2 * r)], fill=heart)


def tab(kind, on):
    w, h = TAB[0] * SS, TAB[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    base = (255, 167, 38) if kind == "albums" else (171, 71, 188)
    if on:
        img.alpha_composite(shadow((w, h), (10 * SS, 22 * SS, w - 10 * SS, h - 8 * SS), 60 * SS, 5 * SS))
        fill, edge = base + (255,), darker(base, 0.35)
    else:
        fill, edge = lighter(base, 0.72), lighter(base, 0.3)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((10 * SS, 14 * SS, w - 10 * SS, h - 18 * SS), 60 * SS, fill=fill, outline=edge,
                        width=6 * SS)
    cx, cy, s = w / 2, (h - 4 * SS) / 2, 100 * SS
    if kind == "albums":
        cols = [(255, 235, 59, 255), (144, 202, 249, 255), (165, 214, 167, 255), (248, 164, 196, 255)]
        if not on:
            cols = [lighter(c, 0.5) for c in cols]
        grid_icon(d, cx, cy, s, cols, WHITE if on else edge)
    else:
        frame_icon(d, cx, cy, s * 1.1, WHITE if on else lighter(base, 0.9),
                   darker(base, 0.45) if on else edge, (239, 83, 80, 255) if on else lighter((239, 83, 80), 0.45))
    return reduce(img)


def crayon(size, colour, angle):
    """A fat crayon with a smiling face, pointing up before it is turned by `angle` degrees."""
    w, h = int(size * 0.36), size
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    lw = max(2, size // 40)
    tip = int(h * 0.26)
    d.polygon([(w / 2, lw), (w - lw, tip), (lw, tip)], fill=darker(colour, 0.1), outline=INK)
    d.line([(w / 2, lw), (w - lw, tip), (lw, tip), (w / 2, lw)], fill=INK, width=lw, joint="curve")
    d.rounded_rectangle((lw, tip, w - lw, h - lw), w * 0.18, fill=colour + (255,), outline=INK, width=lw)
    d.rectangle((lw * 2, h * 0.78, w - lw * 2, h * 0.84), fill=darker(colour, 0.3))
    e = w * 0.08
    for ex in (w * 0.34, w * 0.66):
        d.ellipse((ex - e, h * 0.45 - e * 1.3, ex + e, h * 0.45 + e * 1.3), fill=INK)
    d.arc((w * 0.3, h * 0.48, w * 0.7, h * 0.62), 20, 160, fill=INK, width=lw)
    return img.rotate(angle, resample=Image.BICUBIC, expand=True)


def no_work():
    U = SS * NO_WORK / 480  # drawn on a 480 grid
    s = NO_WORK * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    img.alpha_composite(shadow((s, s), (70 * U, 90 * U, s - 70 * U, s - 70 * U), int(40 * U), int(10 * U)))
    d = ImageDraw.Draw(img)
    # An empty frame waiting for a picture.
    d.rounded_rectangle((70 * U, 70 * U, s - 70 * U, s - 90 * U), int(40 * U), fill=(255, 202, 40, 255), outline=INK,
                        width=int(6 * U))
    d.rounded_rectangle((110 * U, 110 * U, s - 110 * U, s - 130 * U), int(24 * U), fill=(255, 253, 240, 255),
                        outline=INK, width=int(5 * U))
    # Dashes inside say "empty"; a sparkle says "make one".
    for k in range(9):
        x = 140 * U + k * 26 * U
        for y in (140 * U, s - 160 * U):
            d.line([(x, y), (x + 12 * U, y)], fill=(200, 200, 210, 255), width=int(5 * U))
    for (x, y, r, c) in ((175, 200, 26, (144, 202, 249)), (270, 245, 20, (248, 164, 196)),
                         (200, 300, 16, (255, 235, 59))):
        d.polygon(star_points(x * U, y * U, r * U * 1.4, r * U * 0.6), fill=c + (255,), outline=INK)
    for c, ang, x, y in (((239, 83, 80), 24, 320, 330), ((66, 165, 245), 4, 365, 318), ((102, 187, 106), -16, 410, 335)):
        cr = crayon(int(150 * U), c, ang)
        img.alpha_composite(cr, (int(x * U - cr.width / 2), int(y * U - cr.height / 2)))
    return reduce(img)


def loading_cover():
    w, h = COVER[0] * SS, COVER[1] * SS
    t = np.linspace(0, 1, h)[:, None, None]
    top, bottom = np.array([144, 202, 249, 255], float), np.array([255, 244, 214, 255], float)
    rows = (top + (bottom - top) * t).repeat(w, axis=1)
    img = Image.fromarray(rows.round().astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(img)
    # Soft confetti of paint dots, placed by a fixed rule so the file never changes.
    dots = [(255, 235, 59), (248, 164, 196), (165, 214, 167), (255, 167, 38), (206, 147, 216), (255, 255, 255)]
    rnd = random.Random(7)
    for k in range(46):
        x, y = rnd.uniform(0, COVER[0]), rnd.uniform(0, COVER[1])
        if abs(x - COVER[0] / 2) < 170 and abs(y - COVER[1] / 2) < 170:
            continue
        r = 9 + (k * 7) % 14
        d.ellipse(((x - r) * SS, (y - r) * SS, (x + r) * SS, (y + r) * SS), fill=dots[k % len(dots)] + (200,))
    cx, cy = w / 2, h / 2
    img.alpha_composite(spinner_big(SS * 300), (int(cx - SS * 150), int(cy - SS * 150)))
    return reduce(img)


def spinner_big(s):
    """A ring of paint drops, bright to pale, that reads as "wait a moment" even standing still."""
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cols = [(239, 83, 80), (255, 167, 38), (255, 235, 59), (102, 187, 106), (38, 198, 218), (66, 165, 245),
            (171, 71, 188), (248, 164, 196)]
    for k, c in enumerate(cols):
        a = math.radians(-90 + 45 * k)
        r = s * (0.05 + 0.008 * k)
        x, y = s / 2 + s * 0.36 * math.cos(a), s / 2 + s * 0.36 * math.sin(a)
        d.ellipse((x - r, y - r, x + r, y + r), fill=c + (255,), outline=INK, width=max(2, s // 90))
    pal = s * 0.22
    d.ellipse((s / 2 - pal, s / 2 - pal * 0.8, s / 2 + pal, s / 2 + pal * 0.8), fill=(255, 236, 179, 255), outline=INK,
              width=max(2, s // 80))
    for k, c in enumerate(cols[:4]):
        a = math.radians(200 + 45 * k)
        x, y = s / 2 + pal * 0.6 * math.cos(a), s / 2 + pal * 0.48 * math.sin(a)
        r = pal * 0.16
        d.ellipse((x - r, y - r, x + r, y + r), fill=c + (255,))
    return img


def spinner():
    return reduce(spinner_big(SPINNER * SS))


def write_set(folder, name, on, off):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"btnName": name, "sprite_on": on, "sprite_off": off}, f, indent=2)
        f.write("\n")


def build(res, assets, albums):
    out = os.path.join(res, "mainmenu")
    sets = os.path.join(res, "btnImagesAssetFolder")
    os.makedirs(out, exist_ok=True)
    os.makedirs(sets, exist_ok=True)

    def save(img, name):
        img.save(os.path.join(out, name + ".png"), optimize=True)
        return "mainmenu/" + name

    for album in albums:
        look = ALBUM_LOOK.get(album, DEFAULT_LOOK)
        off = save(album_card(assets, album, look), "album-" + album)
        on = save(album_title(assets, album, look), "title-" + album)
        write_set(sets, album, on, off)
    for kind, name in (("albums", "AlbumBtn"), ("works", "MyWorkBtn")):
        on = save(tab(kind, True), f"tab-{kind}-on")
        off = save(tab(kind, False), f"tab-{kind}-off")
        write_set(sets, name, on, off)
    save(no_work(), "nowork")
    save(spinner(), "loading")
    save(loading_cover(), "loading-cover")


if __name__ == "__main__":
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    with open(os.path.join(root, "assets", "Album.json"), encoding="utf-8") as f:
        listed = [a["folder"] for a in json.load(f)]
    build(os.path.join(root, "resources"), os.path.join(root, "assets"), listed)
