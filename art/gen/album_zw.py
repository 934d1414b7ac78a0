"""The first album: a cat, a fish, a flower, a house, a car, a rocket and a butterfly."""
import math

from picture import Picture
from shapes import between, circle, ellipse, mirror, rounded_poly, rounded_rect, smooth, snap, star
from palette import (BLUE, BROWN, CREAM, DKGREEN, GREEN, GREY, LILAC, ORANGE, PINK, PURPLE, RED,
                     SAND, SKY, TEAL, WHITEISH, YELLOW, LIME, CORAL, GOLD)


def cat():
    p = Picture("zw01")
    head = ellipse(512, 360, 215, 178)
    p.loop(head, 14)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        base0, base1 = snap(head, sx(352), 250), snap(head, sx(462), 190)
        ear = [base0, (sx(338), 150), (sx(332), 112), (sx(350), 104), (sx(400), 132), base1]
        p.line(smooth(ear), 14)
        inner = [(sx(378), 205), (sx(368), 160), (sx(408), 178), (sx(425), 200)]
        p.loop(smooth(inner, closed=True), 10)
        p.seed(sx(395), 190, PINK)
        p.seed(sx(348), 135, ORANGE)
        eye = ellipse(sx(435), 335, 42, 50)
        p.loop(eye, 10)
        p.black(ellipse(sx(442), 345, 20, 28))
        p.seed(sx(418), 310, WHITEISH)
        cheek = ellipse(sx(385), 430, 34, 22)
        p.loop(cheek, 8)
        p.seed(sx(385), 430, PINK)
        for dy, ang in ((-8, -6), (18, 8)):
            p.line([(sx(332), 400 + dy), (sx(232), 395 + dy + ang * 4)], 8)
    p.black(rounded_poly([(488, 395), (536, 395), (512, 425)], 8))
    p.line(smooth([(512, 420), (512, 440), (490, 458), (470, 450)]), 9)
    p.line(smooth([(512, 440), (534, 458), (554, 450)]), 9)
    body = smooth([snap(head, 405, 515), (350, 600), (325, 760), (365, 875), (512, 900), (659, 875),
                   (699, 760), (674, 600), snap(head, 619, 515)])
    p.line(body, 14)
    belly = ellipse(512, 690, 105, 110)
    p.loop(belly, 10)
    p.seed(512, 690, CREAM)
    for side in (1, -1):
        foot = ellipse(512 + side * 62, 845, 50, 28)
        p.loop(foot, 10)
        p.seed(512 + side * 62 - 25, 850, CREAM)
        for dx in (-12, 12):
            p.line([(512 + side * 62 + dx, 825), (512 + side * 62 + dx, 840)], 7)
    tail = smooth([snap(body, 690, 830), (790, 835), (860, 760), (875, 650), (845, 585), (815, 600),
                   (825, 690), (795, 765), snap(body, 700, 770)])
    p.line(tail, 14)
    p.seed(845, 650, ORANGE)
    p.seed(512, 250, ORANGE)
    p.seed(400, 600, ORANGE)
    return p


def fish():
    p = Picture("zw02")
    top = smooth([(175, 512), (250, 410), (400, 345), (560, 355), (690, 430), (750, 512)], step=3)
    body = top + mirror_y(top, 512)[1:-1][::1]
    p.loop(body, 14)
    tail = smooth([snap(body, 735, 480), (820, 400), (890, 345), (915, 375), (880, 512), (915, 650),
                   (890, 680), (820, 625), snap(body, 735, 545)])
    p.line(tail, 14)
    p.seed(860, 512, CORAL)
    for x, c in ((445, YELLOW), (580, TEAL)):
        p.line(smooth([snap(top, x, 350), (x + 22, 512), snap(body[len(top):], x, 675)]), 12)
    p.seed(380, 440, ORANGE)
    p.seed(520, 512, YELLOW)
    p.seed(660, 512, TEAL)
    eye = circle(300, 470, 36)
    p.loop(eye, 10)
    p.black(circle(292, 474, 17))
    p.seed(315, 452, WHITEISH)
    p.line(smooth([(205, 555), (230, 575), (258, 568)]), 9)
    fin = smooth([snap(top, 400, 345), (455, 250), (560, 245), (620, 300), snap(top, 640, 395)])
    p.line(fin, 12)
    p.seed(520, 300, CORAL)
    fin2 = smooth([snap(body[len(top):], 470, 672), (520, 760), (600, 770), snap(body[len(top):], 610, 640)])
    p.line(fin2, 12)
    p.seed(560, 705, CORAL)
    for (x, y, r) in ((150, 300, 42), (235, 200, 30), (160, 120, 26), (850, 180, 34), (905, 95, 24)):
        p.loop(circle(x, y, r), 9)
        p.seed(x, y, SKY)
    sand = smooth([(-20, 905), (200, 880), (420, 915), (640, 885), (860, 915), (1044, 890)])
    p.line(sand, 12)
    p.seed(512, 990, SAND)
    for x0, h, c in ((95, 330, GREEN), (945, 280, DKGREEN)):
        p.line(seaweed(sand, x0, h), 12)
        p.seed(x0 + 30 * math.sin(0.4 * 2 * math.pi * 1.2), 895 - 0.4 * h, c)
    for x, y in ((300, 960), (760, 975)):
        p.loop(ellipse(x, y, 40, 22), 9)
        p.seed(x, y, PINK)
    return p


def seaweed(sand, x0, h, n=14):
    """A wavy leaf standing on the sand line: two waves that meet in a round tip."""
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        cx = x0 + 30 * math.sin(t * 2 * math.pi * 1.2)
        w = 32 - 18 * t
        y = 895 - t * h
        left.append((cx - w, y))
        right.append((cx + w, y))
    tip = (x0 + 30 * math.sin(2 * math.pi * 1.2), 895 - h - 16)
    pts = [snap(sand, *left[0])] + left[1:] + [tip] + right[::-1][:-1] + [snap(sand, *right[0])]
    return smooth(pts)


def mirror_y(points, axis_y):
    return [(x, 2 * axis_y - y) for x, y in reversed(points)]


def flower():
    p = Picture("zw03")
    cx, cy, rc = 512, 330, 82
    centre = circle(cx, cy, rc)
    p.loop(centre, 14)
    p.seed(cx, cy, GOLD)
    petal_colours = [PINK, LILAC, CORAL, SKY, YELLOW]
    for k in range(5):
        th = -90 + 72 * k
        def pol(r, a):
            return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
        pet = smooth([snap(centre, *pol(rc, th - 22)), pol(170, th - 24), pol(232, th - 12), pol(248, th),
                      pol(232, th + 12), pol(170, th + 24), snap(centre, *pol(rc, th + 22))])
        p.line(pet, 14)
        p.seed(*[int(v) for v in pol(170, th)], petal_colours[k])
    # The stem leaves the centre between the two lower petals.
    s0, s1 = snap(centre, 494, 420), snap(centre, 530, 420)
    rim = rounded_rect(352, 760, 320, 62, 16)
    stem_l = [s0, (s0[0], 760)]
    stem_r = [s1, (s1[0], 760)]
    p.line(stem_l, 12)
    p.line(stem_r, 12)
    p.seed(512, 600, GREEN)
    for side, y0, y1 in ((-1, 655, 705), (1, 615, 668)):
        x = s0[0] if side < 0 else s1[0]
        leaf = smooth([(x, y0), (x + side * 60, y0 - 42), (x + side * 165, y0 - 45), (x + side * 120, y1),
                       (x, y1)])
        p.line(leaf, 12)
        p.line(smooth([(x + side * 14, (y0 + y1) / 2), (x + side * 70, y0 - 4), (x + side * 125, y0 - 26)]), 7)
        p.seed(x + side * 60, y0 + 15, LIME)
    p.loop(rim, 14)
    p.seed(512, 790, RED)
    pot = [between((372, 822), (652, 822), 0.0), (410, 965), (614, 965), between((372, 822), (652, 822), 1.0)]
    pot = rounded_poly(pot, 22, closed=False)
    p.line(pot, 14)
    t = 58 / 143
    p.line(smooth([between((372, 822), (410, 965), t), (450, 860), (512, 890), (574, 860),
                   between((652, 822), (614, 965), t)]), 10)
    p.seed(512, 845, CORAL)
    p.seed(512, 930, ORANGE)
    sun = circle(130, 130, 70)
    p.loop(sun, 12)
    p.seed(130, 130, YELLOW)
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        p.line([(130 + 92 * math.cos(a), 130 + 92 * math.sin(a)), (130 + 122 * math.cos(a), 130 + 122 * math.sin(a))], 10)
    grass = smooth([(-20, 985), (250, 972), (512, 990), (774, 972), (1044, 985)])
    p.line(grass, 12)
    p.seed(100, 1015, GREEN)
    for x, y, c in ((820, 130, BLUE), (900, 260, PURPLE)):
        p.loop(smooth(heart(x, y, 42), closed=True), 10)
        p.seed(x, y, c)
    return p


def heart(x, y, s):
    return [(x, y - s * 0.45), (x + s * 0.55, y - s * 0.95), (x + s * 1.1, y - s * 0.45), (x + s * 0.75, y + s * 0.35),
            (x, y + s * 1.0), (x - s * 0.75, y + s * 0.35), (x - s * 1.1, y - s * 0.45), (x - s * 0.55, y - s * 0.95)]


def house():
    p = Picture("zw04")
    roof = rounded_poly([(240, 490), (512, 235), (784, 490)], 18)
    p.loop(roof, 14)
    p.seed(400, 450, RED)
    ground = [(x, 860.0) for x in range(-20, 1045, 8)]
    p.line(ground, 14)
    p.line([(300, 490), (300, 860)], 14)
    p.line([(724, 490), (724, 860)], 14)
    p.seed(330, 700, YELLOW)
    door = rounded_poly([(455, 860), (455, 700), (569, 700), (569, 860)], 45, closed=False)
    p.line(door, 14)
    p.seed(512, 780, BROWN)
    p.black(circle(545, 785, 9))
    for x0 in (335, 594):
        win = rounded_rect(x0, 560, 95, 95, 10)
        p.loop(win, 12)
        p.line([(x0 + 47.5, 560), (x0 + 47.5, 655)], 9)
        p.line([(x0, 607.5), (x0 + 95, 607.5)], 9)
        for dx in (20, 72):
            for dy in (20, 72):
                p.seed(x0 + dx, 560 + dy, SKY)
    p.loop(circle(512, 400, 40), 12)
    p.seed(512, 400, SKY)
    a, b = (512, 235), (784, 490)
    c0 = between(a, b, (640 - 512) / 272)
    c1 = between(a, b, (700 - 512) / 272)
    p.line([c0, (c0[0], 250), (c1[0], 250), c1], 12)
    p.seed(670, 300, BROWN)
    for x, y, r in ((690, 200, 24), (742, 150, 30), (815, 100, 36)):
        p.loop(circle(x, y, r), 9)
        p.seed(x, y, GREY)
    p.loop(circle(140, 140, 68), 12)
    p.seed(140, 140, YELLOW)
    for k in range(8):
        a_ = math.radians(45 * k)
        p.line([(140 + 90 * math.cos(a_), 140 + 90 * math.sin(a_)), (140 + 120 * math.cos(a_), 140 + 120 * math.sin(a_))], 10)
    path = [(455, 860), (400, 1040)]
    p.line(path, 12)
    p.line([(569, 860), (624, 1040)], 12)
    p.seed(512, 950, SAND)
    p.seed(150, 950, GREEN)
    p.seed(850, 950, LIME)
    crown = smooth([(800, 470), (790, 390), (840, 330), (910, 320), (965, 370), (975, 450), (935, 500),
                    (865, 505)], closed=True)
    p.loop(crown, 14)
    p.seed(890, 410, GREEN)
    t0, t1 = snap(crown, 865, 505), snap(crown, 915, 505)
    p.line([t0, (865, 860)], 12)
    p.line([t1, (915, 860)], 12)
    p.seed(890, 700, BROWN)
    for x, y in ((860, 400), (930, 440), (900, 360)):
        p.loop(circle(x, y, 22), 8)
        p.seed(x, y, RED)
    return p


def car():
    p = Picture("zw05")
    wheels = [(300, 730), (724, 730)]
    arch = 108
    outline = [(895, 700), (724 + arch, 700)]
    outline += ellipse(724, 700, arch, arch, start=0, end=-180)[1:-1]
    outline += [(724 - arch, 700), (300 + arch, 700)]
    outline += ellipse(300, 700, arch, arch, start=0, end=-180)[1:-1]
    outline += [(300 - arch, 700), (125, 700)]
    upper = rounded_poly([(125, 700), (130, 585), (320, 560), (400, 425), (650, 425), (760, 560), (890, 585),
                          (895, 700)], 30, closed=False)
    body = outline + upper[1:-1]
    p.loop(body, 14)
    p.seed(520, 640, RED)
    w1 = rounded_poly([(410, 450), (510, 450), (510, 545), (345, 545)], 14)
    w2 = rounded_poly([(540, 450), (640, 450), (725, 545), (540, 545)], 14)
    p.loop(w1, 11)
    p.loop(w2, 11)
    p.seed(470, 510, SKY)
    p.seed(590, 510, SKY)
    p.loop(ellipse(170, 620, 26, 20), 10)
    p.seed(170, 620, YELLOW)
    p.loop(rounded_rect(836, 598, 34, 56, 10), 9)
    p.seed(854, 625, ORANGE)
    p.black(rounded_rect(555, 585, 44, 14, 7))
    road = [(x, 812.0) for x in range(-20, 1045, 8)]
    p.line(road, 14)
    p.seed(512, 930, GREY)
    for cx, cy in wheels:
        p.loop(circle(cx, cy, 82), 14)
        p.loop(circle(cx, cy, 34), 12)
        p.seed(cx, cy - 60, (84, 110, 122))
        p.seed(cx, cy, (207, 216, 220))
    p.loop(smooth([(650, 180), (700, 130), (780, 125), (830, 160), (890, 165), (915, 215), (860, 245),
                   (680, 245), (630, 220)], closed=True), 11)
    p.seed(770, 195, SKY)
    p.loop(circle(150, 150, 62), 12)
    p.seed(150, 150, YELLOW)
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        p.line([(150 + 84 * math.cos(a), 150 + 84 * math.sin(a)), (150 + 110 * math.cos(a), 150 + 110 * math.sin(a))], 10)
    return p


def rocket():
    p = Picture("zw06")
    right = smooth([(512, 120), (572, 200), (612, 330), (622, 500), (612, 700)], step=3)
    body = right + [(x, 700.0) for x in range(600, 420, -12)] + mirror(right)[:-1]
    p.loop(body, 14)
    band1 = [snap(right, 600, 280), snap(mirror(right), 424, 280)]
    p.line(band1, 12)
    p.seed(512, 200, RED)
    band2 = [snap(right, 620, 590), snap(mirror(right), 404, 590)]
    p.line(band2, 12)
    p.seed(512, 645, BLUE)
    p.seed(450, 500, WHITEISH)
    p.loop(circle(512, 430, 70), 14)
    p.loop(circle(512, 430, 40), 10)
    p.seed(512, 370, GREY)
    p.seed(512, 430, SKY)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        side_pts = right if side > 0 else mirror(right)
        fin = smooth([snap(side_pts, sx(620), 540), (sx(700), 610), (sx(730), 720), (sx(720), 800),
                      (sx(665), 760), (sx(612), 700)])
        p.line(fin, 14)
        p.seed(sx(670), 680, ORANGE)
    nozzle = [(456.0, 700.0), (440, 770), (584, 770), (568.0, 700.0)]
    p.line(rounded_poly(nozzle, 8, closed=False), 12)
    p.seed(512, 735, GREY)
    flame = smooth([(455, 772), (425, 850), (470, 920), (512, 985), (554, 920), (599, 850), (569, 772)])
    flame[0], flame[-1] = (455.6, 770.0), (568.4, 770.0)
    p.line(flame, 12)
    p.loop(smooth([(512, 805), (545, 860), (530, 915), (512, 935), (494, 915), (479, 860)], closed=True), 10)
    p.seed(470, 830, ORANGE)
    p.seed(512, 870, YELLOW)
    for x, y, r in ((150, 160, 60), (860, 420, 50), (170, 600, 48), (880, 840, 56), (300, 900, 40)):
        p.loop(star(x, y, r, r * 0.48), 10)
        p.seed(x, y, YELLOW)
    p.loop(crescent(830, 170, 95, 875, 135, 80), 12)
    p.seed(770, 200, GOLD)
    p.loop(circle(300, 300, 38), 10)
    p.seed(300, 300, LILAC)
    return p


def crescent(x1, y1, r1, x2, y2, r2):
    """The part of circle 1 outside circle 2, as one closed outline."""
    d = math.dist((x1, y1), (x2, y2))
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    ux, uy = (x2 - x1) / d, (y2 - y1) / d
    mx, my = x1 + a * ux, y1 + a * uy
    pa, pb = (mx - h * uy, my + h * ux), (mx + h * uy, my - h * ux)
    ang = lambda cx, cy, pt: math.degrees(math.atan2(pt[1] - cy, pt[0] - cx))

    def arc(cx, cy, r, p0, p1, far):
        a0, a1 = ang(cx, cy, p0), ang(cx, cy, p1)
        best = None
        for end in (a1, a1 + 360, a1 - 360):
            if abs(end - a0) >= 360 or end == a0:
                continue
            mid = math.radians((a0 + end) / 2)
            m = (cx + r * math.cos(mid), cy + r * math.sin(mid))
            dist = math.dist(m, (x2, y2) if far else (x1, y1))
            key = -dist if far else dist
            if best is None or key < best[0]:
                best = (key, end)
        return ellipse(cx, cy, r, r, start=a0, end=best[1])
    outer = arc(x1, y1, r1, pa, pb, True)
    inner = arc(x2, y2, r2, pb, pa, False)
    return outer + inner[1:-1]


def butterfly():
    p = Picture("zw07")
    body = ellipse(512, 560, 34, 210)
    p.loop(body, 14)
    head = circle(512, 300, 50)
    p.loop(head, 14)
    p.seed(512, 300, PURPLE)
    p.black(circle(494, 292, 9))
    p.black(circle(530, 292, 9))
    p.line(smooth([(492, 318), (512, 330), (532, 318)]), 7)
    for y in (430, 520, 610, 700):
        p.line([snap(body, 478, y), snap(body, 546, y)], 10)
    for y, c in ((395, BLUE), (475, TEAL), (565, BLUE), (655, TEAL), (740, BLUE)):
        p.seed(512, y, c)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        upper = smooth([snap(body, sx(480), 410), (sx(420), 300), (sx(300), 180), (sx(160), 170), (sx(110), 260),
                        (sx(150), 420), (sx(290), 510), snap(body, sx(480), 520)])
        p.line(upper, 14)
        lower = smooth([snap(body, sx(482), 570), (sx(330), 580), (sx(210), 660), (sx(200), 790), (sx(290), 850),
                        (sx(420), 790), snap(body, sx(490), 690)])
        p.line(lower, 14)
        p.loop(circle(sx(265), 310, 58), 11)
        p.loop(circle(sx(265), 310, 26), 9)
        p.loop(circle(sx(380), 430, 28), 9)
        p.loop(ellipse(sx(300), 730, 48, 40), 11)
        p.seed(sx(265), 310, YELLOW)
        p.seed(sx(265), 260, PINK)
        p.seed(sx(380), 430, YELLOW)
        p.seed(sx(200), 350, ORANGE)
        p.seed(sx(300), 730, PINK)
        p.seed(sx(400), 640, LILAC)
        ant = smooth([snap(head, sx(495), 255), (sx(470), 180), (sx(430), 130)])
        p.line(ant, 9)
        p.black(circle(sx(430), 130, 16))
    for x, y, c in ((140, 900, RED), (884, 900, PINK)):
        p.loop(smooth(heart(x, y, 48), closed=True), 11)
        p.seed(x, y, c)
    return p


def pictures():
    return [cat(), fish(), flower(), house(), car(), rocket(), butterfly()]
