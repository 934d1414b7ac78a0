"""Cake page content: three cakes (a 3/4 view with a broad top to decorate), three cream bags and
their blobs, the dish, the table, the hand pointer, and the cake levels' decorations (written into
resources/puzzles/levels.json as colour-block album 7, after the two picture albums).

Run through art/generate, after puzzle_levels.
"""
import json
import math
import os

from PIL import Image, ImageDraw, ImageFilter

from home import vertical_gradient

SS = 3
CANVAS = 600  # the decorations' picture, centred on the middle of the cake's top
CAKE_ALBUM = 7

# (sponge, sponge shade, icing, icing shade, drip)
CAKES = [((150, 90, 50), (110, 62, 34), (105, 60, 35), (80, 42, 24), (70, 38, 20)),        # chocolate
         ((255, 214, 160), (232, 180, 120), (255, 170, 200), (240, 130, 170), (255, 140, 180)),  # strawberry
         ((255, 226, 150), (236, 196, 110), (255, 248, 225), (240, 225, 190), (255, 236, 140))]  # vanilla
CREAMS = [(255, 252, 245), (255, 160, 196), (125, 72, 40)]


def big(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def small(img):
    return img.resize((img.width // SS, img.height // SS), Image.LANCZOS)


def s(v):
    return [tuple(c * SS for c in x) if isinstance(x, tuple) else x * SS for x in v]


def cake(colours):
    sponge, shade, icing, ishade, drip = colours
    w, h = 800, 620
    img = big(w, h)
    d = ImageDraw.Draw(img)
    cx, top, rx, ry, bottom = 400, 220, 370, 200, 500
    # Body: a cylinder, darker at the sides, with a cream line between two layers.
    d.rectangle(s((cx - rx, top, cx + rx, bottom)), fill=sponge + (255,))
    d.ellipse(s((cx - rx, bottom - ry, cx + rx, bottom + ry // 2 + 10)), fill=shade + (255,))
    d.rectangle(s((cx - rx, top, cx + rx, bottom)), fill=sponge + (255,))
    d.chord(s((cx - rx, bottom - 110, cx + rx, bottom + 110)), 0, 180, fill=sponge + (255,))
    d.rectangle(s((cx - rx, 345, cx + rx, 372)), fill=icing + (255,))
    d.chord(s((cx - rx, 280, cx + rx, 372 + 60)), 0, 180, fill=icing + (255,))
    d.chord(s((cx - rx, 300, cx + rx, 345 + 50)), 0, 180, fill=sponge + (255,))
    # Top icing with drips over the edge.
    d.ellipse(s((cx - rx - 6, top - ry - 6, cx + rx + 6, top + ry + 6)), fill=ishade + (255,))
    for k in range(13):
        a = math.pi * (0.06 + 0.88 * k / 12)
        x = cx - math.cos(a) * (rx - 10)
        y = top + math.sin(a) * (ry - 10)
        ln = 40 + 35 * ((k * 37) % 5) / 4
        d.rounded_rectangle(s((x - 20, y - 10, x + 20, y + ln)), 20 * SS, fill=drip + (255,))
    d.ellipse(s((cx - rx, top - ry, cx + rx, top + ry)), fill=icing + (255,))
    # A soft shine on the top.
    shine = big(w, h)
    ImageDraw.Draw(shine).ellipse(s((cx - 250, top - 150, cx + 40, top - 60)), fill=(255, 255, 255, 70))
    img.alpha_composite(shine.filter(ImageFilter.GaussianBlur(12 * SS)))
    return small(img)


def dish():
    img = big(900, 260)
    d = ImageDraw.Draw(img)
    d.ellipse(s((10, 40, 890, 250)), fill=(200, 205, 220, 255))
    d.ellipse(s((30, 20, 870, 220)), fill=(250, 250, 255, 255))
    d.ellipse(s((120, 50, 780, 190)), fill=(232, 236, 246, 255))
    return small(img)


def table(w, h):
    img = vertical_gradient(w, h, (255, 222, 236, 255), (255, 244, 226, 255))
    d = ImageDraw.Draw(img)
    d.rectangle((0, int(h * 0.62), w, h), fill=(236, 180, 130, 255))
    for y in range(int(h * 0.62), h, 60):
        d.line((0, y, w, y), fill=(222, 162, 112, 255), width=4)
    for x in range(0, w, 90):  # polka dots on the wall
        for y in range(40, int(h * 0.6), 90):
            d.ellipse((x + (y // 90 % 2) * 45 - 8, y - 8, x + (y // 90 % 2) * 45 + 8, y + 8), fill=(255, 255, 255, 140))
    return img


def blob(colour):
    img = big(120, 120)
    d = ImageDraw.Draw(img)
    dark = tuple(int(c * 0.82) for c in colour)
    for r, y in ((54, 84), (42, 60), (28, 38), (12, 20)):
        d.ellipse(s((60 - r, y - r * 0.55, 60 + r, y + r * 0.55)), fill=dark + (255,))
        d.ellipse(s((60 - r + 3, y - r * 0.55 - 3, 60 + r - 3, y + r * 0.55 - 4)), fill=colour + (255,))
    d.ellipse(s((38, 46, 52, 54)), fill=(255, 255, 255, 150))
    return small(img)


def bag(colour):
    """A piping bag: a cone whose nozzle points down, to the left of the bag's middle."""
    img = big(300, 300)
    d = ImageDraw.Draw(img)
    dark = tuple(int(c * 0.8) for c in colour)
    d.polygon(s([(150, 10), (290, 110), (120, 250), (100, 230)]), fill=(235, 240, 250, 255))
    d.polygon(s([(150, 40), (270, 115), (125, 235), (110, 222)]), fill=colour + (255,))
    d.line(s([(150, 10), (290, 110)]), fill=dark + (255,), width=8 * SS)
    d.polygon(s([(98, 228), (122, 252), (92, 292), (78, 282)]), fill=(190, 196, 210, 255))
    d.ellipse(s((180, 20, 230, 60)), fill=dark + (255,))
    return small(img)


def hand():
    img = big(200, 240)
    d = ImageDraw.Draw(img)
    skin, line = (255, 214, 180, 255), (190, 130, 100, 255)
    d.rounded_rectangle(s((70, 10, 110, 140)), 20 * SS, fill=skin, outline=line, width=5 * SS)
    d.rounded_rectangle(s((40, 100, 170, 230)), 45 * SS, fill=skin, outline=line, width=5 * SS)
    d.rounded_rectangle(s((75, 15, 105, 120)), 15 * SS, fill=skin)
    return small(img)


# Decorations: kind -> drawing (bounding box about 110 px). Names end in a two-letter kind, so
# two pieces of a kind are interchangeable, and a four-character code unique in the level.
def deco(kind):
    img = big(130, 150)
    d = ImageDraw.Draw(img)
    if kind == "ch":  # cherry
        d.line(s([(65, 70), (80, 10)]), fill=(70, 130, 50, 255), width=7 * SS)
        d.ellipse(s((78, 6, 110, 24)), fill=(90, 170, 70, 255))
        d.ellipse(s((25, 60, 105, 140)), fill=(200, 20, 40, 255))
        d.ellipse(s((45, 76, 65, 92)), fill=(255, 255, 255, 170))
    elif kind == "sb":  # strawberry
        d.polygon(s([(15, 45), (115, 45), (65, 145)]), fill=(230, 40, 60, 255))
        d.ellipse(s((12, 25, 118, 85)), fill=(230, 40, 60, 255))
        for x, y in ((40, 60), (65, 55), (90, 60), (52, 85), (78, 85), (65, 110)):
            d.ellipse(s((x - 4, y - 5, x + 4, y + 5)), fill=(255, 230, 120, 255))
        d.polygon(s([(30, 30), (65, 10), (100, 30), (65, 42)]), fill=(70, 160, 60, 255))
    elif kind == "cd":  # candle
        d.rounded_rectangle(s((48, 50, 82, 148)), 6 * SS, fill=(120, 190, 255, 255))
        for y in range(58, 145, 22):
            d.polygon(s([(48, y), (82, y + 12), (82, y + 20), (48, y + 8)]), fill=(255, 255, 255, 255))
        d.ellipse(s((50, 6, 80, 48)), fill=(255, 190, 40, 255))
        d.ellipse(s((58, 22, 72, 46)), fill=(255, 245, 170, 255))
    elif kind == "st":  # star
        pts = []
        for k in range(10):
            r = 62 if k % 2 == 0 else 27
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((65 + r * math.cos(a), 80 + r * math.sin(a)))
        d.polygon(s(pts), fill=(255, 205, 40, 255))
        d.polygon(s([(x * 0.7 + 65 * 0.3, y * 0.7 + 80 * 0.3) for x, y in pts]), fill=(255, 230, 110, 255))
    elif kind == "ht":  # heart
        d.ellipse(s((10, 30, 70, 90)), fill=(255, 80, 130, 255))
        d.ellipse(s((60, 30, 120, 90)), fill=(255, 80, 130, 255))
        d.polygon(s([(14, 72), (116, 72), (65, 140)]), fill=(255, 80, 130, 255))
        d.ellipse(s((30, 44, 48, 60)), fill=(255, 255, 255, 160))
    elif kind == "mc":  # macaron
        d.ellipse(s((10, 50, 120, 110)), fill=(170, 220, 140, 255))
        d.rectangle(s((16, 72, 114, 88)), fill=(255, 250, 235, 255))
        d.ellipse(s((10, 40, 120, 90)), fill=(190, 235, 160, 255))
    return small(img)


# Levels: (name, [(kind, x, y)]) with x, y from the middle of the cake's top (y up). Pairs of a
# kind come in the same block, so either piece fits either home.
LEVELS = [
    ("cake1", [("ch", -150, 40), ("ch", 150, 40), ("sb", -60, -90), ("sb", 60, -90), ("cd", 0, 90), ("st", 0, -10)]),
    ("cake2", [("ht", -200, 0), ("ht", 200, 0), ("cd", -80, 90), ("cd", 80, 90), ("mc", -90, -100), ("mc", 90, -100),
               ("ch", 0, -20), ("st", 0, 120)]),
]


def build(res):
    out = os.path.join(res, "puzzles")
    for sub in ("picture", "cake"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    for i, c in enumerate(CAKES, 1):
        cake(c).save(os.path.join(out, "picture", f"Select{i}.png"), optimize=True)
    for i, c in enumerate(CREAMS, 1):
        blob(c).save(os.path.join(out, "cake", f"cream{i}.png"), optimize=True)
        bag(c).save(os.path.join(out, "cake", f"bag{i}.png"), optimize=True)
    dish().save(os.path.join(out, "cake", "dish.png"), optimize=True)
    table(540, 960).save(os.path.join(out, "cake", "table.png"), optimize=True)
    hand().save(os.path.join(out, "cake", "hand.png"), optimize=True)
    drawn = {k: deco(k) for k in ("ch", "sb", "cd", "st", "ht", "mc")}
    for k, img in drawn.items():
        img.save(os.path.join(out, "cake", f"deco-{k}.png"), optimize=True)
    path = os.path.join(out, "levels.json")
    with open(path, encoding="utf-8") as f:
        levels = json.load(f)
    albums = levels["ColorBlockAlbums"][:2]
    while len(albums) < CAKE_ALBUM:
        albums.append({"Levels": []})
    entries = []
    for name, parts in LEVELS:
        pic = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
        listed = []
        for n, (kind, x, y) in enumerate(parts, 1):
            sprite = drawn[kind]
            pic.alpha_composite(sprite, (round(CANVAS / 2 + x - sprite.width / 2), round(CANVAS / 2 - y - sprite.height / 2)))
            listed.append({"Sprite": f"puzzles/cake/deco-{kind}", "X": x, "Y": y, "Name": f"deco{n:02d}{kind}"})
        pic.save(os.path.join(out, "cake", name + ".png"), optimize=True)
        entries.append({"Name": name, "Pic": f"puzzles/cake/{name}", "Parts": listed})
    albums.append({"Board": "SceneBlocks", "Levels": entries})
    levels["ColorBlockAlbums"] = albums
    with open(path, "w", encoding="utf-8") as f:
        json.dump(levels, f, indent=1)
        f.write("\n")
