"""The third album, under the sea: a whale, an octopus, a crab, a jellyfish, a starfish and a submarine."""
import math

from album_zw import seaweed
from motifs import bubble, cheeks, cloud, eyes, smile, sun
from palette import (BLUE, CORAL, DKGREEN, GOLD, GREEN, LILAC, ORANGE, PINK, PURPLE, RED, SAND, SKY, TEAL,
                     WHITEISH, YELLOW)
from picture import Picture
from shapes import circle, ellipse, mirror, rounded_poly, smooth, snap, star


def sand_floor(p, y=905):
    sand = smooth([(-20, y), (200, y - 25), (420, y + 10), (640, y - 20), (860, y + 10), (1044, y - 15)])
    p.line(sand, 12)
    p.seed(512, 1000, SAND)
    return sand


def whale():
    p = Picture("whale")
    body = smooth([(140, 585), (175, 455), (320, 372), (520, 362), (690, 430), (790, 540), (800, 620),
                   (700, 700), (480, 722), (260, 700)], closed=True)
    p.loop(body, 14)
    p.seed(450, 450, BLUE)
    tail = smooth([snap(body, 775, 515), (835, 445), (845, 380), (795, 320), (875, 335), (905, 370),
                   (945, 300), (990, 330), (960, 420), (890, 480), snap(body, 800, 600)])
    p.line(tail, 14)
    p.seed(880, 420, BLUE)
    belly = smooth([snap(body, 168, 640), (300, 650), (500, 660), (700, 640), snap(body, 775, 638)])
    p.line(belly, 12)
    p.seed(480, 690, SKY)
    p.black(ellipse(300, 520, 18, 24))
    p.loop(ellipse(335, 585, 30, 18), 8)
    p.seed(335, 585, PINK)
    p.line(smooth([(175, 595), (220, 618), (265, 605)]), 9)
    for x, y, r in ((355, 265, 30), (425, 205, 36), (495, 265, 30)):
        p.loop(smooth([(x, y - r * 1.5), (x + r, y), (x, y + r), (x - r, y)], closed=True), 10)
        p.seed(x, y, SKY)
    p.line(smooth([(-20, 815), (160, 795), (340, 830), (520, 800), (700, 830), (880, 800), (1044, 820)]), 12)
    p.seed(512, 950, TEAL)
    for x, y in ((160, 900), (420, 960), (680, 900), (900, 960)):
        p.line(smooth([(x - 40, y), (x - 20, y - 14), (x, y), (x + 20, y - 14), (x + 40, y)]), 9)
    sun(p, 140, 140, 62)
    cloud(p, 760, 150, 70, SKY)
    return p


def octopus():
    p = Picture("octopus")
    head = ellipse(512, 390, 220, 215)
    p.loop(head, 14)
    p.seed(512, 250, PURPLE)
    for k in range(6):
        u = k - 2.5
        ax = 512 + u * 74
        spread = u * 62
        centre = []
        n = 10
        for i in range(n + 1):
            t = i / n
            centre.append((ax + spread * t * t + 14 * math.sin(t * math.pi * 2 + k), 560 + t * 290))
        half = [27 - 9 * i / n for i in range(n + 1)]
        left = [(x - h, y) for (x, y), h in zip(centre, half)]
        right = [(x + h, y) for (x, y), h in zip(centre, half)][::-1]
        tip = (centre[-1][0] + (10 if u > 0 else -10), centre[-1][1] + 20)
        top = 400 + 215 * math.sqrt(max(0.0, 1 - ((ax - 512) / 220) ** 2))
        ten = smooth([snap(head, ax - 27, top)] + left[1:] + [tip] + right[:-1] + [snap(head, ax + 27, top)])
        p.line(ten, 13)
        p.seed(*centre[5], LILAC if k % 2 else PURPLE)
    eyes(p, 512, 400, 150, 20, 27)
    cheeks(p, 512, 462, 250, 30, 19)
    smile(p, 512, 470, 80, 30)
    for x, y, r in ((420, 260, 32), (560, 215, 26), (630, 305, 30)):
        p.loop(circle(x, y, r), 10)
        p.seed(x, y, PINK)
    for x, y, r in ((130, 200, 40), (210, 110, 28), (880, 160, 44), (930, 300, 28), (120, 420, 30)):
        bubble(p, x, y, r, SKY)
    sand = sand_floor(p, 935)
    p.line(seaweed(sand, 90, 240), 12)
    p.seed(90 + 30 * math.sin(0.4 * 2 * math.pi * 1.2), 895 - 0.4 * 240, GREEN)
    p.line(seaweed(sand, 945, 220), 12)
    p.seed(945 + 30 * math.sin(0.4 * 2 * math.pi * 1.2), 895 - 0.4 * 220, DKGREEN)
    return p


def crab():
    p = Picture("crab")
    body = ellipse(512, 590, 215, 140)
    p.loop(body, 14)
    p.seed(512, 520, RED)
    eyes(p, 512, 580, 130, 17, 23)
    cheeks(p, 512, 630, 240, 30, 18)
    smile(p, 512, 640, 70, 26)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        eye = circle(sx(455), 360, 42)
        p.loop(eye, 12)
        p.black(circle(sx(462), 366, 18))
        p.seed(sx(445), 340, WHITEISH)
        p.line([snap(body, sx(462), 452), snap(eye, sx(458), 402)], 13)
        pac = ellipse(180, 330, 92, 80, start=-60, end=240)
        pac = pac + [(180, 320)]
        if side < 0:
            pac = mirror(pac)
        p.loop(pac, 14)
        p.seed(sx(180), 370, CORAL)
        p.line(smooth([snap(body, sx(330), 500), (sx(250), 470), snap(pac, sx(215), 405)]), 16)
        for (x0, y0), knee, foot in (((300, 600), (190, 560), (150, 650)), ((315, 650), (215, 655), (195, 750)),
                                     ((360, 700), (270, 745), (265, 835))):
            p.line(smooth([snap(body, sx(x0), y0), (sx(knee[0]), knee[1]), (sx(foot[0]), foot[1])]), 15)
    sand_floor(p, 905)
    for x, y in ((180, 960), (820, 970)):
        shell = smooth([(x - 55, y + 20), (x - 45, y - 25), (x, y - 45), (x + 45, y - 25), (x + 55, y + 20)])
        p.loop(shell + [(x, y + 25)], 11)
        p.seed(x, y, PINK)
    for x, y, r in ((512, 140, 42), (610, 90, 28), (420, 220, 30), (940, 540, 28), (84, 540, 28)):
        bubble(p, x, y, r, SKY)
    return p


def jellyfish():
    p = Picture("jellyfish")
    r = 212 / 5
    dome = ellipse(512, 480, 212, 250, start=180, end=360)
    rim = []
    for k in range(5):
        cx = 724 - r - 2 * r * k
        arc = ellipse(cx, 480, r, r * 0.8, start=0, end=180)
        rim += arc[1:]
    outline = dome + rim[:-1]
    p.loop(outline, 14)
    p.seed(512, 330, LILAC)
    for k in range(5):
        cx = 724 - r - 2 * r * k
        x0, x1 = cx - 20, cx + 20
        wav = []
        n = 8
        length = 300 if k % 2 == 0 else 360
        for i in range(n + 1):
            t = i / n
            wav.append((cx + 22 * math.sin(t * 2 * math.pi * 1.3), 514 + 40 + t * length))
        left = [(x - 20, y) for x, y in wav]
        right = [(x + 20, y) for x, y in wav[::-1]]
        tip = (wav[-1][0], wav[-1][1] + 22)
        ten = smooth([snap(outline, x0, 505)] + left + [tip] + right + [snap(outline, x1, 505)])
        p.line(ten, 12)
        p.seed(wav[4][0], wav[4][1], PINK if k % 2 else PURPLE)
    eyes(p, 512, 400, 150, 19, 26)
    cheeks(p, 512, 455, 250, 30, 18)
    smile(p, 512, 450, 76, 28)
    for x, y, rr in ((420, 300, 28), (600, 300, 24)):
        p.loop(circle(x, y, rr), 10)
        p.seed(x, y, PINK)
    for x, y, rr in ((140, 200, 44), (220, 330, 28), (870, 180, 40), (900, 560, 32), (120, 640, 36), (880, 830, 28)):
        bubble(p, x, y, rr, SKY)
    return p


def starfish():
    p = Picture("starfish")
    pts = star(512, 500, 340, 165)
    body = rounded_poly(pts, 55)
    p.loop(body, 14)
    p.seed(512, 430, ORANGE)
    eyes(p, 512, 470, 110, 18, 25)
    cheeks(p, 512, 530, 200, 28, 17)
    smile(p, 512, 530, 70, 28)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        x, y = 512 + 225 * math.cos(a), 500 + 225 * math.sin(a)
        p.loop(circle(x, y, 30), 10)
        p.seed(x, y, YELLOW)
    sand_floor(p, 905)
    for x, y in ((150, 965), (860, 975)):
        shell = smooth([(x - 55, y + 20), (x - 45, y - 25), (x, y - 45), (x + 45, y - 25), (x + 55, y + 20)])
        p.loop(shell + [(x, y + 25)], 11)
        p.seed(x, y, PINK)
    for x, y, rr in ((130, 160, 42), (220, 70, 26), (890, 170, 44), (120, 720, 30), (905, 720, 34)):
        bubble(p, x, y, rr, SKY)
    return p


def submarine():
    p = Picture("submarine")
    body = ellipse(470, 560, 310, 150)
    p.loop(body, 14)
    p.seed(470, 670, YELLOW)
    tower = smooth([snap(body, 390, 430), (395, 360), (410, 330), (545, 330), (560, 360), snap(body, 565, 428)])
    p.line(tower, 14)
    p.seed(478, 380, ORANGE)
    p.line(smooth([(505, 330), (505, 230), (515, 200), (590, 200)]), 16)
    p.line([(590, 185), (590, 215)], 16)
    for x in (300, 470, 640):
        p.loop(circle(x, 560, 48), 13)
        p.seed(x, 560, SKY)
    p.line([snap(body, 780, 560), (840, 560)], 14)
    p.black(circle(850, 560, 18))
    p.loop(ellipse(850, 490, 24, 42), 11)
    p.seed(850, 490, RED)
    p.loop(ellipse(850, 630, 24, 42), 11)
    p.seed(850, 630, RED)
    for x, y, s, c in ((200, 240, 1.0, CORAL), (820, 300, 0.8, TEAL)):
        fishb = ellipse(x, y, 60 * s, 38 * s)
        p.loop(fishb, 11)
        p.seed(x - 10 * s, y, c)
        tail = [snap(fishb, x + 58 * s, y - 12 * s), (x + 110 * s, y - 38 * s), (x + 110 * s, y + 38 * s),
                snap(fishb, x + 58 * s, y + 12 * s)]
        p.line(rounded_poly(tail, 10, closed=False), 11)
        p.seed(x + 90 * s, y, GOLD)
        p.black(circle(x - 30 * s, y - 6 * s, 9))
    for x, y, rr in ((140, 560, 30), (100, 460, 22), (660, 120, 36), (740, 200, 24)):
        bubble(p, x, y, rr, WHITEISH)
    sand = sand_floor(p, 905)
    p.line(seaweed(sand, 150, 200), 12)
    p.seed(150 + 30 * math.sin(0.4 * 2 * math.pi * 1.2), 895 - 0.4 * 200, GREEN)
    p.line(seaweed(sand, 880, 240), 12)
    p.seed(880 + 30 * math.sin(0.4 * 2 * math.pi * 1.2), 895 - 0.4 * 240, DKGREEN)
    return p


def pictures():
    return [whale(), octopus(), crab(), jellyfish(), starfish(), submarine()]
