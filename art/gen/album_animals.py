"""The second album: a turtle, a snail, a bunny, an owl, a pig and a duck."""
import math

from album_zw import crescent, heart
from motifs import cheeks, cloud, eyes, ground, smile, sun
from palette import (BROWN, CORAL, CREAM, DKGREEN, GOLD, GREEN, LIME, ORANGE, PINK, PURPLE, RED, SAND, SKY,
                     TEAL, WHITEISH, YELLOW)
from picture import Picture
from shapes import circle, ellipse, rounded_poly, rounded_rect, smooth, snap, star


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


def bunny():
    p = Picture("bunny")
    head = circle(512, 430, 165)
    p.loop(head, 14)
    p.seed(512, 330, WHITEISH)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        ear = smooth([snap(head, sx(420), 293), (sx(385), 200), (sx(365), 100), (sx(400), 38), (sx(455), 55),
                      (sx(482), 160), (sx(488), 230), snap(head, sx(494), 266)])
        p.line(ear, 14)
        p.seed(sx(382), 110, WHITEISH)
        inner = smooth([(sx(410), 235), (sx(398), 150), (sx(413), 88), (sx(440), 98), (sx(455), 170),
                        (sx(452), 238)], closed=True)
        p.loop(inner, 10)
        p.seed(sx(428), 170, PINK)
    eyes(p, 512, 405, 118, 17, 24)
    p.black(rounded_poly([(490, 458), (534, 458), (512, 482)], 9))
    p.line(smooth([(512, 478), (512, 495), (492, 512), (472, 505)]), 9)
    p.line(smooth([(512, 495), (532, 512), (552, 505)]), 9)
    cheeks(p, 512, 478, 196)
    body = smooth([snap(head, 420, 567), (360, 650), (325, 790), (368, 900), (512, 925), (656, 900),
                   (699, 790), (664, 650), snap(head, 604, 567)])
    p.line(body, 14)
    p.seed(400, 700, WHITEISH)
    p.loop(ellipse(512, 745, 92, 95), 11)
    p.seed(512, 745, CREAM)
    for x in (445, 579):
        p.loop(ellipse(x, 862, 50, 26), 11)
        p.seed(x, 862, PINK)
    tail = smooth([snap(body, 695, 810), (760, 790), (790, 840), (760, 885), snap(body, 680, 870)])
    p.line(tail, 13)
    p.seed(748, 842, WHITEISH)
    top = [(250.0 - 10 * k, 560.0) for k in range(11)]
    carrot = smooth([(150, 560), (156, 650), (184, 760), (200, 825), (216, 760), (244, 650), (250, 560)])
    p.loop(carrot + top[1:-1], 13)
    p.seed(200, 620, ORANGE)
    for x0, x1, tip in ((160.0, 190.0, (140, 440)), (190.0, 210.0, (200, 420)), (210.0, 240.0, (262, 445))):
        leaf = smooth([(x0, 560.0), ((x0 + tip[0]) / 2 - 12, (560 + tip[1]) / 2), tip,
                       ((x1 + tip[0]) / 2 + 12, (560 + tip[1]) / 2), (x1, 560.0)])
        p.line(leaf, 11)
        p.seed((x0 + x1) / 2 + (tip[0] - (x0 + x1) / 2) * 0.5, 500, GREEN)
    for y in (640, 720):
        p.line([(164 if y == 640 else 180, y), (196, y - 8)], 8)
    ground(p, 965, GREEN, 10)
    sun(p, 880, 140, 62)
    cloud(p, 160, 160, 70, SKY)
    for x, c in ((850, PURPLE), (940, RED)):
        tulip = smooth([(x - 32, 800), (x - 34, 750), (x - 16, 768), (x, 738), (x + 16, 768), (x + 34, 750),
                        (x + 32, 800), (x, 822)], closed=True)
        p.loop(tulip, 10)
        p.seed(x, 790, c)
        p.line([snap(tulip, x, 822), (x, 962)], 10)
    return p


def owl():
    p = Picture("owl")
    body = smooth([(512, 255), (600, 240), (675, 150), (705, 260), (735, 400), (740, 560), (705, 700),
                   (625, 790), (512, 812), (399, 790), (319, 700), (284, 560), (289, 400), (319, 260),
                   (349, 150), (424, 240)], closed=True)
    p.loop(body, 14)
    p.seed(330, 560, BROWN)
    mask = smooth([(512, 300), (582, 272), (668, 300), (694, 392), (652, 478), (512, 535), (372, 478),
                   (330, 392), (356, 300), (442, 272)], closed=True)
    p.loop(mask, 12)
    p.seed(512, 330, CREAM)
    for x, px in ((440, 452), (584, 572)):
        p.loop(circle(x, 388, 62), 12)
        p.black(circle(px, 394, 29))
        p.seed(x - 30, 360, WHITEISH)
    p.loop(rounded_poly([(476, 445), (548, 445), (512, 512)], 12), 11)
    p.seed(512, 468, ORANGE)
    belly = ellipse(512, 668, 132, 112)
    p.loop(belly, 12)
    p.seed(512, 640, SAND)
    for row, y in ((3, 615), (2, 675), (1, 732)):
        for k in range(row):
            x = 512 + (k - (row - 1) / 2) * 70
            p.line(smooth([(x - 24, y), (x, y + 18), (x + 24, y)]), 8)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        wing = smooth([snap(body, sx(288), 450), (sx(228), 540), (sx(232), 660), snap(body, sx(330), 715)])
        p.line(wing, 13)
        p.seed(sx(262), 600, ORANGE)
    branch = rounded_rect(40, 832, 944, 62, 30)
    p.loop(branch, 13)
    p.seed(512, 862, BROWN)
    for x, rot in ((115, 25), (905, -25)):
        p.loop(ellipse(x, 772, 58, 27, rot=rot), 11)
        p.seed(x, 772, GREEN)
    p.loop(crescent(830, 150, 85, 872, 118, 72), 12)
    p.seed(775, 180, GOLD)
    for x, y, r in ((120, 140, 46), (245, 85, 40), (150, 330, 36), (905, 360, 36)):
        p.loop(star(x, y, r, r * 0.5), 10)
        p.seed(x, y, YELLOW)
    return p


def pig():
    p = Picture("pig")
    head = circle(512, 400, 190)
    for side in (1, -1):
        def sx(x):
            return 512 + side * (x - 512)
        ear = smooth([snap(head, sx(372), 272), (sx(322), 175), (sx(330), 118), (sx(395), 140), (sx(440), 180),
                      snap(head, sx(455), 218)])
        p.line(ear, 14)
        p.seed(sx(355), 170, PINK)
    p.loop(head, 14)
    p.seed(512, 280, PINK)
    p.loop(ellipse(512, 462, 90, 60), 12)
    p.seed(512, 430, CORAL)
    for x in (482, 542):
        p.black(ellipse(x, 462, 12, 21))
    eyes(p, 512, 352, 150, 16, 23)
    cheeks(p, 512, 458, 272, 26, 17, CORAL)
    smile(p, 512, 545, 70, 22)
    body = smooth([snap(head, 380, 537), (300, 640), (288, 780), (360, 862), (512, 882), (664, 862), (736, 780),
                   (724, 640), snap(head, 644, 537)])
    p.line(body, 14)
    p.seed(400, 700, PINK)
    p.loop(ellipse(640, 720, 44, 32), 10)
    p.seed(640, 720, CORAL)
    for x0, x1 in ((385, 455), (569, 639)):
        leg = smooth([snap(body, x0, 872), (x0, 905), (x0 + 3, 945), (x1 - 3, 945), (x1, 905), snap(body, x1, 872)])
        p.line(leg, 13)
        p.line([snap(leg, x0, 915), snap(leg, x1, 915)], 10)
        p.seed((x0 + x1) / 2, 895, PINK)
        p.seed((x0 + x1) / 2, 932, BROWN)
    p.line(smooth([snap(body, 735, 760), (780, 745), (805, 705), (785, 672), (758, 682), (762, 712)]), 10)
    ground(p, 968, GREEN, 8)
    sun(p, 150, 150, 62)
    cloud(p, 850, 130, 72, SKY)
    for x, y, c in ((150, 820, RED), (880, 840, PURPLE)):
        p.loop(smooth(heart(x, y, 42), closed=True), 10)
        p.seed(x, y, c)
    return p


def duck():
    p = Picture("duck")
    head = circle(450, 330, 130)
    p.loop(head, 14)
    p.seed(430, 250, YELLOW)
    beak = smooth([snap(head, 575, 292), (640, 282), (690, 305), (660, 350), snap(head, 572, 370)])
    p.line(beak, 13)
    p.line([snap(head, 580, 330), snap(beak, 686, 320)], 10)
    p.seed(620, 305, ORANGE)
    p.seed(615, 348, ORANGE)
    p.black(ellipse(485, 295, 17, 23))
    p.loop(ellipse(505, 372, 26, 16), 8)
    p.seed(505, 372, PINK)
    body = smooth([snap(head, 360, 424), (290, 470), (215, 440), (170, 420), (185, 530), (240, 640), (400, 725),
                   (620, 715), (760, 620), (775, 520), (700, 465), snap(head, 545, 419)])
    p.line(body, 14)
    p.seed(300, 560, YELLOW)
    p.loop(smooth([(380, 560), (470, 522), (600, 540), (645, 600), (560, 655), (420, 642)], closed=True), 12)
    p.seed(520, 590, GOLD)
    water = smooth([(-20, 690), (120, 675), snap(body, 260, 655)]) 
    water2 = smooth([snap(body, 712, 660), (850, 680), (1044, 670)])
    p.line(water, 12)
    p.line(water2, 12)
    p.seed(512, 900, SKY)
    for x, y in ((120, 800), (380, 830), (700, 800), (880, 900), (250, 950), (600, 950)):
        p.line(smooth([(x - 40, y), (x - 20, y - 14), (x, y), (x + 20, y - 14), (x + 40, y)]), 9)
    for x, top in ((880, 470), (955, 520)):
        head_ = ellipse(x, top, 20, 52)
        p.loop(head_, 11)
        p.seed(x, top, BROWN)
        p.line([snap(head_, x, top + 52), snap(water2, x, 680)], 10)
    p.loop(ellipse(160, 850, 80, 32), 11)
    p.seed(160, 850, GREEN)
    sun(p, 150, 150, 62)
    cloud(p, 790, 140, 72, SKY)
    return p


def pictures():
    return [turtle(), snail(), bunny(), owl(), pig(), duck()]
