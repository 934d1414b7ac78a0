"""Small pieces shared by the pictures: cute faces, sky and ground details."""
import math

from palette import PINK, YELLOW, GREEN
from shapes import circle, ellipse, smooth


def eyes(p, cx, cy, gap, rx=16, ry=22):
    """Two solid black eyes, gap apart; black shapes make no region of their own."""
    for side in (-1, 1):
        p.black(ellipse(cx + side * gap / 2, cy, rx, ry))


def smile(p, cx, cy, w, depth=None, width=9):
    depth = w * 0.45 if depth is None else depth
    p.line(smooth([(cx - w / 2, cy), (cx, cy + depth), (cx + w / 2, cy)]), width)


def cheeks(p, cx, cy, gap, rx=30, ry=19, colour=PINK):
    for side in (-1, 1):
        p.loop(ellipse(cx + side * gap / 2, cy, rx, ry), 8)
        p.seed(cx + side * gap / 2, cy, colour)


def sun(p, x, y, r, colour=YELLOW):
    p.loop(circle(x, y, r), 12)
    p.seed(x, y, colour)
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        p.line([(x + (r + 22) * math.cos(a), y + (r + 22) * math.sin(a)),
                (x + (r + 50) * math.cos(a), y + (r + 50) * math.sin(a))], 10)


def cloud(p, x, y, s, colour):
    """A puffy cloud centred on (x, y), about 2.6 s wide."""
    pts = [(x - 1.3 * s, y + 0.35 * s), (x - 1.15 * s, y - 0.2 * s), (x - 0.6 * s, y - 0.45 * s),
           (x - 0.1 * s, y - 0.85 * s), (x + 0.55 * s, y - 0.6 * s), (x + 1.05 * s, y - 0.35 * s),
           (x + 1.3 * s, y + 0.2 * s), (x + 0.9 * s, y + 0.5 * s), (x - 0.9 * s, y + 0.5 * s)]
    p.loop(smooth(pts, closed=True), 11)
    p.seed(x, y, colour)


def ground(p, y, colour=GREEN, wave=12, width=12):
    """A gently waving line right across the picture, the area below it one region."""
    line = smooth([(-20, y), (250, y - wave), (512, y + wave // 2), (774, y - wave), (1044, y)])
    p.line(line, width)
    p.seed(512, min(y + 80, 1010), colour)
    return line


def bubble(p, x, y, r, colour):
    p.loop(circle(x, y, r), 9)
    p.seed(x, y, colour)
