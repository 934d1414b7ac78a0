"""Sticker sprites drawn from Noto Color Emoji (SIL Open Font License 1.1), 256 px with alpha."""
import json
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SIZE = 256
PAD = 10

# Wheel order: name, emoji code point.
STICKERS = [
    ("star", 0x2B50), ("heart", 0x1F496), ("sun", 0x1F31E), ("rainbow", 0x1F308),
    ("balloon", 0x1F388), ("cupcake", 0x1F9C1), ("butterfly", 0x1F98B), ("flower", 0x1F33C),
    ("ladybird", 0x1F41E), ("crown", 0x1F451), ("cloud", 0x2601), ("fish", 0x1F420),
    ("cat", 0x1F431), ("puppy", 0x1F436), ("bunny", 0x1F430), ("unicorn", 0x1F984),
    ("icecream", 0x1F366), ("strawberry", 0x1F353), ("lollipop", 0x1F36D), ("dinosaur", 0x1F995),
]


def render(code):
    font = ImageFont.truetype(FONT, 109)  # the one size the colour bitmaps come in
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((8, 8), chr(code), font=font, embedded_color=True)
    img = img.crop(img.getbbox())
    side = SIZE - 2 * PAD
    k = side / max(img.size)
    img = img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    out.alpha_composite(img, ((SIZE - img.width) // 2, (SIZE - img.height) // 2))
    return out


def build(folder):
    os.makedirs(folder, exist_ok=True)
    for name, code in STICKERS:
        render(code).save(os.path.join(folder, name + ".png"), optimize=True)
    with open(os.path.join(folder, "stickers.json"), "w", encoding="utf-8") as f:
        json.dump({"stickers": [name for name, _ in STICKERS]}, f, indent=2)
        f.write("\n")
