"""The puzzle screens' sprites: sky, board card, tray and frame, buttons, mode toggles and titles,
the victory frame and its rays, balloons, bubbles, rockets and their pop effects. Drawn in code at
twice the size and reduced; the pictures on the toggles and titles come from Noto Color Emoji
(SIL OFL 1.1), as on the home screen.

Run through art/generate.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from home import SS, WHITE, centred_emoji, emoji, paste_centered, reduce, round_button, shadow, vertical_gradient

RED, BLUE, PURPLE = (240, 70, 80), (60, 140, 240), (160, 90, 220)


def blank(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def card(w, h, radius, fill, border=None, border_w=0, drop=True):
    out = blank(w, h)
    pad = 10 * SS
    if drop:
        out.alpha_composite(shadow(out.size, (pad, pad + 8 * SS, out.width - pad, out.height - pad), radius * SS,
                                   8 * SS, 70))
    ImageDraw.Draw(out).rounded_rectangle((pad, pad, out.width - pad, out.height - pad - 6 * SS), radius * SS,
                                          fill=fill, outline=border, width=border_w * SS)
    return reduce(out)


def arrow(img, w, flip=False):
    d = ImageDraw.Draw(img)
    pts = [(0.62, 0.28), (0.36, 0.5), (0.62, 0.72)]
    if flip:
        pts = [(1 - x, y) for x, y in pts]
    d.line([(w * x, w * y) for x, y in pts], fill=WHITE, width=int(w * 0.11), joint="curve")


def play(img, w):
    d = ImageDraw.Draw(img)
    d.polygon([(w * 0.4, w * 0.3), (w * 0.72, w * 0.5), (w * 0.4, w * 0.7)], fill=WHITE)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle():
    out = blank(260, 260)
    d = ImageDraw.Draw(out)
    c = 130 * SS
    d.polygon(star_points(c, c, 120 * SS, 40 * SS, 4, -90), fill=(255, 235, 120, 255))
    d.polygon(star_points(c, c, 80 * SS, 24 * SS, 4, -45), fill=(255, 255, 255, 230))
    for a, r in [(20, 100), (140, 92), (250, 104)]:
        x, y = c + r * SS * math.cos(math.radians(a)), c + r * SS * math.sin(math.radians(a))
        d.polygon(star_points(x, y, 22 * SS, 7 * SS, 4), fill=(255, 210, 80, 255))
    return reduce(out)


def mode_tab(code, on):
    fill = (255, 180, 60, 255) if on else (255, 255, 255, 230)
    border = (255, 255, 255, 255) if on else (255, 190, 90, 255)
    base = card(330, 150, 60, fill, border, 8)
    big = base.resize((base.width * SS, base.height * SS), Image.LANCZOS)
    e = emoji(code, int(100 * SS if on else 84 * SS))
    if not on:
        e.putalpha(e.getchannel("A").point(lambda a: int(a * 0.75)))
    paste_centered(big, e, big.width / 2, big.height / 2 - 4 * SS)
    return reduce(big)


def blocks_picture(size):
    """Three coloured blocks: the colour-block puzzles."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = size / 10
    for (x, y, c) in [(1, 4.6, (240, 70, 70)), (5, 4.6, (70, 140, 235)), (3, 0.8, (255, 200, 50))]:
        d.rounded_rectangle((x * s, y * s, (x + 4) * s, (y + 4) * s), int(s * 0.8), fill=c + (255,),
                            outline=(255, 255, 255, 255), width=int(s * 0.35))
    return img


def title(kind):
    w, h = 560, 150
    out = blank(w, h)
    d = ImageDraw.Draw(out)
    colour = (120, 90, 230, 255) if kind == "classic" else (60, 175, 120, 255)
    d.rounded_rectangle((14 * SS, 20 * SS, (w - 14) * SS, (h - 20) * SS), 50 * SS, fill=colour,
                        outline=WHITE, width=8 * SS)
    for i, x in enumerate(np.linspace(120, w - 120, 4)):
        if kind == "classic":
            e = emoji(0x1F9E9, 84 * SS).rotate(-12 + 8 * i, resample=Image.BICUBIC, expand=True)
        else:
            e = blocks_picture(96 * SS)
        paste_centered(out, e, x * SS, h / 2 * SS)
    return reduce(out)


def shine():
    n, side = 16, 900
    out = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    d = ImageDraw.Draw(out)
    c = side / 2
    for i in range(n):
        a0, a1 = math.radians(i * 360 / n), math.radians(i * 360 / n + 360 / n / 2)
        d.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                  fill=(255, 245, 170, 150))
    fade = Image.new("L", (side, side), 0)
    ImageDraw.Draw(fade).ellipse((0, 0, side, side), fill=255)
    fade = fade.filter(ImageFilter.GaussianBlur(120))
    alpha = np.minimum(np.array(out.getchannel("A"), float), np.array(fade, float))
    out.putalpha(Image.fromarray(alpha.astype(np.uint8)))
    return out


def balloon(colour):
    w, h = 230, 330
    out = blank(w, h)
    d = ImageDraw.Draw(out)
    cx = w / 2 * SS
    d.line([(cx, 230 * SS), (cx - 14 * SS, 270 * SS), (cx + 10 * SS, 300 * SS), (cx, 328 * SS)],
           fill=(120, 110, 140, 255), width=4 * SS, joint="curve")
    d.polygon([(cx - 14 * SS, 238 * SS), (cx + 14 * SS, 238 * SS), (cx, 222 * SS)], fill=colour + (255,))
    d.ellipse((15 * SS, 8 * SS, (w - 15) * SS, 230 * SS), fill=colour + (255,))
    d.ellipse((55 * SS, 40 * SS, 95 * SS, 100 * SS), fill=(255, 255, 255, 150))
    return reduce(out)


def bubble(tint):
    side = 250
    out = blank(side, side)
    d = ImageDraw.Draw(out)
    m = 8 * SS
    d.ellipse((m, m, (side * SS) - m, (side * SS) - m), fill=tint + (70,), outline=tint + (220,), width=7 * SS)
    d.ellipse((60 * SS, 50 * SS, 110 * SS, 95 * SS), fill=(255, 255, 255, 210))
    d.ellipse((120 * SS, 55 * SS, 138 * SS, 72 * SS), fill=(255, 255, 255, 180))
    return reduce(out)


def rocket(colour):
    w, h = 190, 360
    out = blank(w, h)
    d = ImageDraw.Draw(out)
    s = SS
    d.polygon([(70 * s, 270 * s), (95 * s, 355 * s), (120 * s, 270 * s)], fill=(255, 170, 40, 255))
    d.polygon([(82 * s, 270 * s), (95 * s, 320 * s), (108 * s, 270 * s)], fill=(255, 235, 120, 255))
    d.polygon([(55 * s, 190 * s), (10 * s, 280 * s), (55 * s, 265 * s)], fill=colour + (255,))
    d.polygon([(135 * s, 190 * s), (180 * s, 280 * s), (135 * s, 265 * s)], fill=colour + (255,))
    d.rounded_rectangle((50 * s, 70 * s, 140 * s, 280 * s), 40 * s, fill=(250, 250, 255, 255),
                        outline=(200, 200, 215, 255), width=4 * s)
    d.polygon([(50 * s, 110 * s), (95 * s, 5 * s), (140 * s, 110 * s)], fill=colour + (255,))
    d.ellipse((68 * s, 130 * s, 122 * s, 184 * s), fill=(120, 200, 250, 255), outline=colour + (255,), width=6 * s)
    return reduce(out)


def burst(colour, rays=12, pieces=True):
    side = 360
    out = blank(side, side)
    d = ImageDraw.Draw(out)
    c = side / 2 * SS
    rng = np.random.default_rng(sum(colour))
    for i in range(rays):
        a = math.radians(i * 360 / rays + rng.uniform(-8, 8))
        r0, r1 = 50 * SS, rng.uniform(130, 170) * SS
        d.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
               fill=colour + (255,), width=14 * SS)
        if pieces:
            x, y = c + (r1 + 14 * SS) * math.cos(a), c + (r1 + 14 * SS) * math.sin(a)
            d.polygon(star_points(x, y, 16 * SS, 6 * SS), fill=(255, 220, 80, 255))
    d.polygon(star_points(c, c, 60 * SS, 26 * SS, 8), fill=(255, 255, 255, 230))
    return reduce(out)


def pop(colour):
    side = 360
    out = blank(side, side)
    d = ImageDraw.Draw(out)
    c = side / 2 * SS
    rng = np.random.default_rng(7 + sum(colour))
    for i in range(9):
        a = math.radians(i * 40 + rng.uniform(-10, 10))
        r = rng.uniform(90, 140) * SS
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        d.polygon([(x, y), (x + 30 * SS * math.cos(a + 0.9), y + 30 * SS * math.sin(a + 0.9)),
                   (x + 24 * SS * math.cos(a - 0.6), y + 24 * SS * math.sin(a - 0.6))], fill=colour + (255,))
    d.polygon(star_points(c, c, 80 * SS, 34 * SS, 7), fill=(255, 240, 140, 240))
    return reduce(out)


def splash():
    side = 360
    out = blank(side, side)
    d = ImageDraw.Draw(out)
    c = side / 2 * SS
    d.ellipse((c - 120 * SS, c - 120 * SS, c + 120 * SS, c + 120 * SS), outline=(150, 220, 255, 200), width=10 * SS)
    for i in range(10):
        a = math.radians(i * 36)
        x, y = c + 150 * SS * math.cos(a), c + 150 * SS * math.sin(a)
        d.ellipse((x - 14 * SS, y - 14 * SS, x + 14 * SS, y + 14 * SS), fill=(170, 230, 255, 230))
    return reduce(out)


def victory_frame():
    w = 900
    out = blank(w, w)
    d = ImageDraw.Draw(out)
    pad = 10 * SS
    out.alpha_composite(shadow(out.size, (pad, pad + 10 * SS, out.width - pad, out.height - pad), 70 * SS, 12 * SS, 90))
    d.rounded_rectangle((pad, pad, out.width - pad, out.height - pad - 8 * SS), 70 * SS, fill=(255, 205, 70, 255))
    d.rounded_rectangle((40 * SS, 40 * SS, out.width - 40 * SS, out.height - 48 * SS), 44 * SS,
                        fill=(255, 255, 255, 255))
    for x, y in [(24, 24), (w - 24, 24), (24, w - 30), (w - 24, w - 30)]:
        d.polygon(star_points(x * SS, y * SS, 30 * SS, 12 * SS), fill=(255, 255, 255, 255))
    return reduce(out)


def images():
    return {
        "sky": vertical_gradient(16, 512, (150, 215, 255, 255), (255, 246, 222, 255)),
        "board-shadow": card(1080, 1080, 70, (255, 255, 255, 120), drop=False),
        "tray": card(1000, 440, 80, (255, 255, 255, 170), (255, 255, 255, 230), 6, drop=False),
        "board-frame": card(600, 600, 36, (255, 255, 255, 255), (255, 200, 90, 255), 10),
        "level-card": card(220, 220, 36, (255, 255, 255, 255), (255, 200, 90, 255), 8),
        "sparkle": sparkle(),
        "btn-back": round_button((90, 170, 240, 255), arrow, size=200),
        "btn-next": round_button((80, 200, 110, 255), play, size=280),
        "btn-round": round_button((255, 150, 70, 255), lambda img, w: None, size=180),
        "mode-classic-on": mode_tab(0x1F9E9, True),
        "mode-classic-off": mode_tab(0x1F9E9, False),
        "mode-colorblock-on": mode_tab(0x1F7E6, True),
        "mode-colorblock-off": mode_tab(0x1F7E6, False),
        "title-classic": title("classic"),
        "title-colorblock": title("colorblock"),
        "shine": shine(),
        "victory-frame": victory_frame(),
        "balloon-red": balloon(RED), "balloon-blue": balloon(BLUE), "balloon-purple": balloon(PURPLE),
        "bubble-1": bubble((120, 200, 255)), "bubble-2": bubble((255, 150, 220)),
        "rocket-red": rocket(RED), "rocket-blue": rocket(BLUE), "rocket-purple": rocket(PURPLE),
        "pop-red": pop(RED), "pop-blue": pop(BLUE), "pop-purple": pop(PURPLE), "pop-bubble": splash(),
        "burst-red": burst(RED), "burst-blue": burst(BLUE), "burst-purple": burst(PURPLE),
    }


def build(res):
    folder = os.path.join(res, "puzzles", "ui")
    os.makedirs(folder, exist_ok=True)
    for name, img in sorted(images().items()):
        img.save(os.path.join(folder, name + ".png"), optimize=True)


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))
