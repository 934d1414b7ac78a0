"""The home screen's sprites: sky, hills, clouds, the logo, the four big entry cards, the music
switch, the grown-ups' buttons, panels and their buttons. Drawn in code at twice the size and
reduced, so edges are smooth; pictures on the cards come from Noto Color Emoji (SIL OFL 1.1).

Run on its own with `/usr/bin/python3 art/gen/home.py`, or through art/generate.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
LOGO_FONT = "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf"
SS = 2  # supersampling factor

WHITE = (255, 255, 255, 255)


def emoji(code, size):
    """One emoji glyph, cropped and scaled so its longer side is `size` pixels."""
    font = ImageFont.truetype(EMOJI, 109)  # the one size the colour bitmaps come in
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((8, 8), chr(code), font=font, embedded_color=True)
    img = img.crop(img.getbbox())
    k = size / max(img.size)
    return img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)


def paste_centered(dst, src, cx, cy, angle=0):
    if angle:
        src = src.rotate(angle, resample=Image.BICUBIC, expand=True)
    dst.alpha_composite(src, (int(cx - src.width / 2), int(cy - src.height / 2)))


def reduce(img):
    return img.resize((img.width // SS, img.height // SS), Image.LANCZOS)


def shadow(size, box, radius, blur, alpha=70):
    sh = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(sh).rounded_rectangle(box, radius, fill=(40, 30, 80, alpha))
    return sh.filter(ImageFilter.GaussianBlur(blur))


def vertical_gradient(w, h, top, bottom):
    t = np.linspace(0, 1, h)[:, None, None]
    a = np.array(top, float)[None, None, :]
    b = np.array(bottom, float)[None, None, :]
    rows = (a + (b - a) * t).repeat(w, axis=1)
    return Image.fromarray(rows.round().astype(np.uint8), "RGBA")


# --- Background

def sky():
    return vertical_gradient(16, 512, (120, 200, 255, 255), (255, 244, 214, 255))


def hills():
    w, h = 1080 * SS, 420 * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def hill(colour, base, amp, phase, freq):
        pts = [(0, h)]
        for i in range(0, w + 1, 8):
            x = i / w
            pts.append((i, base - amp * (0.6 * math.sin(2 * math.pi * (freq * x + phase)) + 0.4 * math.sin(
                2 * math.pi * (2.3 * freq * x + phase * 1.7)))))
        pts.append((w, h))
        d.polygon(pts, fill=colour)

    hill((150, 222, 120, 255), 170 * SS, 60 * SS, 0.1, 1.0)
    hill((110, 200, 95, 255), 260 * SS, 50 * SS, 0.6, 1.3)
    # Flowers dotted over the front hill.
    rng = np.random.default_rng(7)
    for _ in range(26):
        x = rng.uniform(20, 1060) * SS
        y = rng.uniform(300, 400) * SS
        r = rng.uniform(7, 11) * SS
        colour = [(255, 120, 160, 255), (255, 220, 80, 255), (255, 255, 255, 255), (190, 140, 255, 255)][
            int(rng.integers(0, 4))]
        for k in range(5):
            a = 2 * math.pi * k / 5
            px, py = x + r * math.cos(a), y + r * math.sin(a)
            d.ellipse((px - r * 0.7, py - r * 0.7, px + r * 0.7, py + r * 0.7), fill=colour)
        d.ellipse((x - r * 0.55, y - r * 0.55, x + r * 0.55, y + r * 0.55), fill=(255, 190, 40, 255))
    return reduce(img)


def cloud():
    w, h = 360 * SS, 200 * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for cx, cy, r in [(90, 130, 60), (170, 95, 80), (260, 120, 66), (200, 150, 55), (120, 150, 48)]:
        d.ellipse(((cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS), fill=(255, 255, 255, 235))
    return reduce(img)


def logo():
    word = "Glimmerby"
    colours = [(255, 90, 110), (255, 150, 40), (255, 205, 40), (90, 200, 90), (40, 180, 220),
               (90, 120, 255), (170, 100, 240), (240, 90, 200), (255, 110, 90)]
    size = 170 * SS
    font = ImageFont.truetype(LOGO_FONT, size)
    w, h = 1100 * SS, 260 * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    widths = [d.textlength(ch, font=font) for ch in word]
    total = sum(widths) + 6 * SS * (len(word) - 1)
    x = (w - total) / 2
    for i, ch in enumerate(word):
        y = 30 * SS + (10 * SS if i % 2 else -6 * SS)
        d.text((x, y), ch, font=font, fill=colours[i] + (255,), stroke_width=14 * SS, stroke_fill=WHITE)
        x += widths[i] + 6 * SS
    sh = img.filter(ImageFilter.GaussianBlur(6 * SS))
    tinted = Image.new("RGBA", img.size, (60, 40, 120, 0))
    tinted.putalpha(sh.getchannel("A").point(lambda a: a * 0.35))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(tinted, (0, 8 * SS))
    out.alpha_composite(img)
    return reduce(out)


# --- The three entry cards: one colour each, big pictures, no words

CARD_W, CARD_H = 900, 330


def card(top, bottom, pictures):
    w, h = CARD_W * SS, CARD_H * SS
    pad = 14 * SS
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(shadow((w, h), (pad, pad + 10 * SS, w - pad, h - pad + 4 * SS), 70 * SS, 8 * SS))
    body = vertical_gradient(w, h, top, bottom)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((pad, pad, w - pad, h - pad - 8 * SS), 70 * SS, fill=255)
    out.paste(body, (0, 0), mask)
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((pad, pad, w - pad, h - pad - 8 * SS), 70 * SS, outline=WHITE, width=12 * SS)
    # A soft shine along the top.
    shine = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(shine).rounded_rectangle((60 * SS, 34 * SS, w - 60 * SS, 80 * SS), 24 * SS,
                                            fill=(255, 255, 255, 70))
    out.alpha_composite(shine)
    for draw in pictures:
        draw(out)
    # A round "go" arrow on the right says "tap me" without words.
    cx, cy, r = w - 120 * SS, h / 2 - 4 * SS, 62 * SS
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=WHITE)
    d.polygon([(cx - 20 * SS, cy - 32 * SS), (cx - 20 * SS, cy + 32 * SS), (cx + 34 * SS, cy)],
              fill=bottom[:3] + (255,))
    return reduce(out)


def put_emoji(code, size, cx, cy, angle=0):
    return lambda img: paste_centered(img, emoji(code, size * SS), cx * SS, cy * SS, angle)


def rainbow_squiggle(cx, cy):
    def draw(img):
        d = ImageDraw.Draw(img)
        colours = [(255, 80, 80), (255, 170, 40), (255, 230, 60), (80, 200, 90), (60, 150, 255), (170, 90, 230)]
        for k, c in enumerate(colours):
            pts = []
            for i in range(0, 181):
                t = i / 180
                x = cx - 150 + 300 * t
                y = cy + 40 * math.sin(2 * math.pi * 1.5 * t) + (k - 2.5) * 14
                pts.append((x * SS, y * SS))
            d.line(pts, fill=c + (255,), width=14 * SS, joint="curve")
    return draw


def scribble_flower(cx, cy):
    """A flower whose petals are half coloured in: what the colouring book does."""
    def draw(img):
        d = ImageDraw.Draw(img)
        fills = [(255, 120, 170), (255, 255, 255), (255, 200, 60), (255, 255, 255), (120, 190, 255)]
        for k in range(5):
            a = 2 * math.pi * k / 5 - math.pi / 2
            px, py = cx + 62 * math.cos(a), cy + 62 * math.sin(a)
            box = ((px - 46) * SS, (py - 46) * SS, (px + 46) * SS, (py + 46) * SS)
            d.ellipse(box, fill=fills[k] + (255,), outline=(40, 40, 40, 255), width=7 * SS)
        box = ((cx - 36) * SS, (cy - 36) * SS, (cx + 36) * SS, (cy + 36) * SS)
        d.ellipse(box, fill=(255, 220, 60, 255), outline=(40, 40, 40, 255), width=7 * SS)
    return draw


def cards():
    return {
        "btn_colouring": card((255, 150, 190, 255), (245, 90, 150, 255), [
            scribble_flower(250, 160), put_emoji(0x1F58D, 170, 430, 175, -20), put_emoji(0x1F3A8, 150, 590, 165)]),
        "btn_freedraw": card((255, 205, 110, 255), (255, 150, 50, 255), [
            rainbow_squiggle(330, 165), put_emoji(0x1F58C, 170, 580, 160, 10)]),
        # Blue, so the green pieces stand out and the card does not melt into the hills.
        "btn_puzzles": card((130, 190, 255, 255), (80, 120, 235, 255), [
            put_emoji(0x1F9E9, 170, 260, 165, -12), put_emoji(0x1F9E9, 150, 450, 160, 18),
            put_emoji(0x1F9E9, 120, 610, 170, -4)]),
        # Purple, between the puzzles' blue and the colouring's pink: the music corner.
        "btn_music": card((205, 160, 255, 255), (150, 95, 230, 255), [
            put_emoji(0x1F3B9, 160, 250, 170, -10), put_emoji(0x1F941, 150, 430, 165, 8),
            put_emoji(0x1F3B5, 110, 590, 150, 12)]),
    }


# --- Round buttons

def round_button(fill, content, size=240, ring=WHITE):
    w = size * SS
    out = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    sh = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    m = 12 * SS
    ImageDraw.Draw(sh).ellipse((m, m + 8 * SS, w - m, w - m + 8 * SS), fill=(40, 30, 80, 80))
    out.alpha_composite(sh.filter(ImageFilter.GaussianBlur(6 * SS)))
    d = ImageDraw.Draw(out)
    d.ellipse((m, m, w - m, w - m), fill=fill, outline=ring, width=10 * SS)
    content(out, w)
    return reduce(out)


def centred_emoji(code, frac, dim=False):
    def draw(img, w):
        e = emoji(code, int(w * frac))
        if dim:
            grey = e.convert("LA").convert("RGBA")
            grey.putalpha(e.getchannel("A").point(lambda a: a * 0.8))
            e = grey
        paste_centered(img, e, w / 2, w / 2)
    return draw


def slash(img, w):
    d = ImageDraw.Draw(img)
    a, b = w * 0.24, w * 0.76
    d.line([(a, a), (b, b)], fill=WHITE, width=int(w * 0.11))
    d.line([(a, a), (b, b)], fill=(235, 60, 70, 255), width=int(w * 0.07))


def age_badge(img, w):
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(LOGO_FONT, int(w * 0.36))
    d.text((w / 2, w / 2), "3+", font=font, fill=WHITE, anchor="mm")


def tick(img, w):
    d = ImageDraw.Draw(img)
    d.line([(w * 0.28, w * 0.52), (w * 0.44, w * 0.68), (w * 0.74, w * 0.34)], fill=WHITE, width=int(w * 0.1),
           joint="curve")


def cross(img, w):
    d = ImageDraw.Draw(img)
    for a, b in [((0.33, 0.33), (0.67, 0.67)), ((0.67, 0.33), (0.33, 0.67))]:
        d.line([(w * a[0], w * a[1]), (w * b[0], w * b[1])], fill=WHITE, width=int(w * 0.1))


def both(*fns):
    def draw(img, w):
        for f in fns:
            f(img, w)
    return draw


def buttons():
    return {
        "music_on": round_button((255, 190, 60, 255), centred_emoji(0x1F3B5, 0.5)),
        "music_off": round_button((190, 190, 205, 255), both(centred_emoji(0x1F3B5, 0.5, dim=True), slash)),
        "parents": round_button((215, 205, 250, 255), centred_emoji(0x2699, 0.5), size=200),
        "opinion": round_button((90, 190, 240, 255), centred_emoji(0x1F4AC, 0.5), size=200),
        "privacy": round_button((110, 200, 140, 255), centred_emoji(0x1F512, 0.5), size=200),
        "agetips": round_button((255, 140, 80, 255), age_badge, size=200),
        "moregames": round_button((240, 110, 170, 255), centred_emoji(0x1F3AE, 0.5), size=200),
        "ok": round_button((80, 200, 110, 255), tick, size=200),
        "close": round_button((240, 90, 100, 255), cross, size=160),
    }


def panel():
    w, h = 900 * SS, 1000 * SS
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pad = 16 * SS
    out.alpha_composite(shadow((w, h), (pad, pad + 12 * SS, w - pad, h - pad), 60 * SS, 10 * SS, 90))
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((pad, pad, w - pad, h - pad - 10 * SS), 60 * SS, fill=(255, 252, 240, 255),
                        outline=(255, 200, 90, 255), width=14 * SS)
    return reduce(out)


def gate_key():
    """A key of the grown-ups' number pad: a soft rounded square the digit is written on."""
    w = 200 * SS
    out = Image.new("RGBA", (w, w), (0, 0, 0, 0))
    m = 10 * SS
    out.alpha_composite(shadow((w, w), (m, m + 8 * SS, w - m, w - m), 44 * SS, 6 * SS, 70))
    ImageDraw.Draw(out).rounded_rectangle((m, m, w - m, w - m - 8 * SS), 44 * SS, fill=(236, 230, 255, 255),
                                          outline=(170, 150, 235, 255), width=6 * SS)
    return reduce(out)


def tray():
    """The strip behind the grown-ups' buttons."""
    w, h = 760 * SS, 200 * SS
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(out).rounded_rectangle((0, 0, w - 1, h - 1), h // 2, fill=(255, 255, 255, 215))
    return reduce(out)


def save_all(folder, images):
    """Writes each named image as folder/<name>.png."""
    os.makedirs(folder, exist_ok=True)
    for name, img in sorted(images.items()):
        img.save(os.path.join(folder, name + ".png"), optimize=True)


def build(folder):
    images = {"sky": sky(), "hills": hills(), "cloud": cloud(), "logo": logo(), "panel": panel(), "tray": tray(),
              "gate_key": gate_key()}
    images.update(cards())
    images.update(buttons())
    save_all(folder, images)


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "home"))
