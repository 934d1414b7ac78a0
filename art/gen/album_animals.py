"""The second album: a turtle and a snail."""
import math

from album_zw import heart
from palette import DKGREEN, GOLD, GREEN, LIME, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from picture import Picture
from shapes import circle, ellipse, smooth, snap


def sun(p, x, y, r):
    p.loop(circle(x, y, r), 12)
    p.seed(x, y, YELLOW)
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        p.line([(x + (r + 22) * math.cos(a), y + (r + 22) * math.sin(a)),
                (x + (r + 50) * math.cos(a), y + (r + 50) * math.sin(a))], 10)


def turtle():
    p = Picture("turtle")
    dome = smooth([(250, 640), (290, 480), (400, 365), (512, 335), (624, 365), (734, 480), (774, 640)])
    p.line(dome, 14)
    base = [(x, 640.0) for x in range(250, 775, 8)] + [(774, 640.0)]
    p.line(base, 14)
    hexa = [(512 + 85 * math.cos(math.radians(60 * k)), 505 + 75 * math.sin(math.radians(60 * k))) for k in range(6)]
    p.loop(hexa, 12)
    p.seed(512, 505, GOLD)
    for vx, vy, tx, ty in ((hexa[4][0], hexa[4][1], 440, 360), (hexa[5][0], hexa[5][1], 610, 360)):
        p.line([(vx, vy), snap(dome, tx, ty)], 12)
    for v, bx in ((hexa[2], 400), (hexa[1], 624)):
        p.line([v, (bx, 640.0)], 12)
    for x, y, c in ((340, 520, GREEN), (512, 390, LIME), (690, 520, GREEN), (512, 605, DKGREEN)):
        p.seed(x, y, c)
    head = ellipse(885, 540, 80, 66)
    p.loop(head, 14)
    p.seed(885, 560, LIME)
    p.line([snap(dome, 736, 495), snap(head, 812, 510)], 12)
    p.line([snap(dome, 768, 615), snap(head, 820, 580)], 12)
    p.seed(780, 555, GREEN)
    p.black(circle(905, 520, 13))
    p.line(smooth([(872, 568), (902, 586), (934, 570)]), 8)
    p.black(circle(935, 548, 6))
    for x0 in (320, 640):
        leg = smooth([(x0, 640.0), (x0 - 8, 700), (x0 + 5, 745), (x0 + 60, 745), (x0 + 72, 700), (x0 + 66, 640.0)])
        p.line(leg, 14)
        p.seed(x0 + 32, 700, GREEN)
    p.line(smooth([(258, 640.0), (215, 655), (190, 640), (252, 600)]), 12)
    p.seed(228, 638, GREEN)
    grass = smooth([(-20, 800), (250, 785), (512, 805), (774, 785), (1044, 800)])
    p.line(grass, 12)
    p.seed(512, 920, GREEN)
    sun(p, 140, 140, 66)
    for x, y, c in ((820, 150, RED), (930, 250, PINK)):
        p.loop(smooth(heart(x, y, 44), closed=True), 10)
        p.seed(x, y, c)
    for x, c in ((95, ORANGE), (890, PURPLE)):
        tulip = smooth([(x - 32, 690), (x - 34, 640), (x - 16, 658), (x, 628), (x + 16, 658), (x + 34, 640),
                        (x + 32, 690), (x, 712)], closed=True)
        p.loop(tulip, 10)
        p.seed(x, 680, c)
        p.line([snap(tulip, x, 712), snap(grass, x, 790)], 10)
    return p


def snail():
    p = Picture("snail")
    cx, cy, R = 430, 450, 200
    shell = circle(cx, cy, R)
    body = smooth([snap(shell, 290, 595), (240, 690), (300, 720), (560, 722), (800, 715), (880, 650),
                   (885, 520), (845, 455), (790, 460), (770, 540), snap(shell, 622, 510)])
    p.line(body, 14)
    p.seed(700, 680, LIME)
    p.loop(shell, 14)
    turns = 2.3
    spiral = []
    steps = 240
    for i in range(steps + 1):
        t = i / steps
        th = 2 * math.pi * turns * t
        r = 18 + (R - 18) * t
        spiral.append((cx + r * math.cos(th), cy + r * math.sin(th)))
    spiral[-1] = snap(shell, *spiral[-1])
    p.line(smooth(spiral[::3] + [spiral[-1]], step=3), 12)
    p.seed(cx, cy, ORANGE)
    for x0, dx in ((820, -40), (860, 30)):
        p.line(smooth([snap(body, x0, 460), (x0 + dx * 0.5, 400), (x0 + dx, 350)]), 10)
        p.black(circle(x0 + dx, 345, 16))
    p.black(circle(838, 520, 12))
    p.line(smooth([(815, 575), (845, 595), (872, 572)]), 8)
    ground = smooth([(-20, 800), (300, 790), (700, 810), (1044, 795)])
    p.line(ground, 12)
    p.seed(512, 920, GREEN)
    sun(p, 880, 140, 62)
    for x, y, c in ((120, 130, SKY), (250, 250, TEAL)):
        p.loop(smooth(heart(x, y, 40), closed=True), 10)
        p.seed(x, y, c)
    for x, y in ((160, 880), (860, 900)):
        p.loop(ellipse(x, y, 80, 34), 11)
        p.seed(x, y, RED)
    return p


def pictures():
    return [turtle(), snail()]
