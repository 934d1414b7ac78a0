"""Icons of a placed sticker's controls: round, bright, one white sign each, 128 px with alpha.

grow (+), shrink (-), turn_left / turn_right (curved arrows), delete (x), resize (corner arrows).
Drawn at 4x and scaled down, so edges are smooth; the same code always gives the same bytes.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

SIZE = 128
K = 4  # supersampling
WHITE = (255, 255, 255, 255)
RIM = (255, 255, 255, 255)

COLOURS = {
    "grow": (76, 187, 92, 255),
    "shrink": (255, 152, 40, 255),
    "turn_left": (66, 133, 244, 255),
    "turn_right": (156, 90, 230, 255),
    "delete": (235, 64, 64, 255),
    "resize": (250, 196, 20, 255),
}


def disc(draw, colour):
    s = SIZE * K
    draw.ellipse([2 * K, 2 * K, s - 2 * K, s - 2 * K], fill=RIM)
    draw.ellipse([9 * K, 9 * K, s - 9 * K, s - 9 * K], fill=colour)


def bar(draw, x0, y0, x1, y1, w):
    draw.line([x0 * K, y0 * K, x1 * K, y1 * K], fill=WHITE, width=w * K)
    for x, y in ((x0, y0), (x1, y1)):
        r = w / 2
        draw.ellipse([(x - r) * K, (y - r) * K, (x + r) * K, (y + r) * K], fill=WHITE)


def arrow_head(draw, tip, direction, length, half_width):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    pts = [tip, (bx - dy * half_width, by + dx * half_width), (bx + dy * half_width, by - dx * half_width)]
    draw.polygon([(x * K, y * K) for x, y in pts], fill=WHITE)


def turn(draw, clockwise):
    # an arc over the top, the arrow head pointing down at its right end (clockwise) or left end
    c, r, w = SIZE / 2, 29, 13
    start, end = 160, 380
    draw.arc([(c - r) * K, (c - r) * K, (c + r) * K, (c + r) * K], start, end, fill=WHITE, width=w * K)
    a = math.radians(end if clockwise else start)
    px, py = c + r * math.cos(a), c + r * math.sin(a)
    tangent = (-math.sin(a), math.cos(a)) if clockwise else (math.sin(a), -math.cos(a))
    arrow_head(draw, (px + tangent[0] * 20, py + tangent[1] * 20), tangent, 30, 20)


def icon(name):
    img = Image.new("RGBA", (SIZE * K, SIZE * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    disc(d, COLOURS[name])
    c = SIZE / 2
    if name in ("grow", "shrink"):
        bar(d, c - 30, c, c + 30, c, 16)
        if name == "grow":
            bar(d, c, c - 30, c, c + 30, 16)
    elif name == "delete":
        bar(d, c - 24, c - 24, c + 24, c + 24, 16)
        bar(d, c - 24, c + 24, c + 24, c - 24, 16)
    elif name == "turn_left":
        turn(d, clockwise=False)
    elif name == "turn_right":
        turn(d, clockwise=True)
    elif name == "resize":
        bar(d, c - 22, c - 22, c + 22, c + 22, 12)
        arrow_head(d, (c + 34, c + 34), (1, 1), 26, 17)
        arrow_head(d, (c - 34, c - 34), (-1, -1), 26, 17)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


def build(folder):
    os.makedirs(folder, exist_ok=True)
    for name in COLOURS:
        icon(name).save(os.path.join(folder, name + ".png"), optimize=True)


if __name__ == "__main__":
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "sticker_controls"))
