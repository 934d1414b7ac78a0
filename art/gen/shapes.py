"""Shape helpers for the line-art pictures: every shape is a list of (x, y) points in SVG pixels.

Curves are flattened here, once, so the SVG and the colour map are made from the very same points.
"""
import math


def ellipse(cx, cy, rx, ry, rot=0.0, start=0.0, end=360.0, n=None):
    """Points of an ellipse (or of an arc of it, angles in degrees, clockwise on screen)."""
    span = end - start
    if n is None:
        n = max(12, int(abs(span) / 360.0 * 2 * math.pi * max(rx, ry) / 4))
    closed = abs(span) >= 360.0
    count = n if closed else n + 1
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(count):
        a = math.radians(start + span * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def circle(cx, cy, r, **kw):
    return ellipse(cx, cy, r, r, **kw)


def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                        + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2))


def smooth(points, closed=False, step=4.0):
    """A smooth curve through the given points (Catmull-Rom), flattened to about `step` pixels."""
    pts = list(points)
    n = len(pts)
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        p1, p2 = pts[i], pts[(i + 1) % n]
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        length = math.dist(p1, p2)
        k = max(2, int(length / step))
        for j in range(k):
            out.append(_catmull(p0, p1, p2, p3, j / k))
    if not closed:
        out.append(pts[-1])
    return out


def bezier(p0, p1, p2, p3, step=4.0):
    """One cubic Bézier, flattened (end point included)."""
    length = math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3)
    k = max(4, int(length / step))
    out = []
    for j in range(k + 1):
        t = j / k
        u = 1 - t
        out.append(tuple(u ** 3 * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t ** 3 * p3[i]
                         for i in range(2)))
    return out


def rounded_rect(x, y, w, h, r):
    """A rectangle with round corners, clockwise from the top edge."""
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a in corners:
        pts += ellipse(cx, cy, r, r, start=a, end=a + 90, n=max(4, int(r / 4)))
    return pts


def star(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mirror(points, axis_x=512.0):
    """The same points mirrored left-right about x = axis_x (order reversed to keep the winding)."""
    return [(2 * axis_x - x, y) for x, y in reversed(points)]


def translate(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def rounded_poly(points, r, closed=True, step=3.0):
    """A polygon (or open polyline) whose corners are rounded with quadratic curves of size r."""
    pts = list(points)
    n = len(pts)
    out = []
    idx = range(n) if closed else range(1, n - 1)
    if not closed:
        out.append(pts[0])
    for i in idx:
        p0, p1, p2 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n]
        d0, d2 = math.dist(p0, p1), math.dist(p1, p2)
        k = min(r, d0 / 2.01, d2 / 2.01)
        a = (p1[0] + (p0[0] - p1[0]) * k / d0, p1[1] + (p0[1] - p1[1]) * k / d0)
        b = (p1[0] + (p2[0] - p1[0]) * k / d2, p1[1] + (p2[1] - p1[1]) * k / d2)
        m = max(3, int(2 * k / step))
        for j in range(m + 1):
            t = j / m
            u = 1 - t
            out.append((u * u * a[0] + 2 * u * t * p1[0] + t * t * b[0], u * u * a[1] + 2 * u * t * p1[1] + t * t * b[1]))
    if not closed:
        out.append(pts[-1])
    return out


def snap(curve, x, y):
    """The vertex of `curve` nearest to (x, y): lets a line end exactly on another outline."""
    return min(curve, key=lambda p: (p[0] - x) ** 2 + (p[1] - y) ** 2)


def between(a, b, t):
    """The point a fraction t of the way from a to b (lies exactly on that straight edge)."""
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
