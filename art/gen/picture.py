"""A colouring picture: outline strokes, solid black details and one seed colour per region.

From one set of points it writes the SVG line art and rasterises the colour map itself, without
antialiasing: a pixel is outline when its centre lies within half a stroke width of an outline
(round caps and joins, as the SVG asks for) or inside a black shape. Regions are the 4-connected
areas left between the outlines.
"""
import numpy as np

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SLIVER = 40  # px: smaller areas between outlines are filled black


class Picture:
    def __init__(self, name, size=1024, background=WHITE):
        self.name = name
        self.size = size
        self.background = background
        self.strokes = []   # (points, closed, width)
        self.blacks = []    # polygons filled black
        self.seeds = []     # (x, y, colour)

    @staticmethod
    def _round(points):
        return [(round(x, 1), round(y, 1)) for x, y in points]

    def line(self, points, width=12):
        self.strokes.append((self._round(points), False, width))

    def loop(self, points, width=12):
        self.strokes.append((self._round(points), True, width))

    def black(self, points):
        self.blacks.append(self._round(points))

    def seed(self, x, y, colour):
        self.seeds.append((int(x), int(y), tuple(colour)))

    # ---- SVG -------------------------------------------------------------------------------
    def svg(self):
        def d(points, closed):
            parts = [f"M{points[0][0]:g} {points[0][1]:g}"]
            parts += [f"L{x:g} {y:g}" for x, y in points[1:]]
            if closed:
                parts.append("Z")
            return "".join(parts)

        n = self.size
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">']
        for pts in self.blacks:
            out.append(f'<path fill="#000000" stroke="none" d="{d(pts, True)}"/>')
        for pts, closed, width in self.strokes:
            out.append(f'<path fill="none" stroke="#000000" stroke-width="{width:g}" '
                       f'stroke-linecap="round" stroke-linejoin="round" d="{d(pts, closed)}"/>')
        out.append('</svg>')
        return "\n".join(out) + "\n"

    # ---- colour map ------------------------------------------------------------------------
    def outline_mask(self):
        n = self.size
        mask = np.zeros((n, n), dtype=bool)
        for pts, closed, width in self.strokes:
            r = width / 2.0
            segs = list(zip(pts, pts[1:] + pts[:1])) if closed else list(zip(pts, pts[1:]))
            if not segs:
                segs = [(pts[0], pts[0])]
            for (ax, ay), (bx, by) in segs:
                x0 = max(int(np.floor(min(ax, bx) - r)) - 1, 0)
                x1 = min(int(np.ceil(max(ax, bx) + r)) + 1, n)
                y0 = max(int(np.floor(min(ay, by) - r)) - 1, 0)
                y1 = min(int(np.ceil(max(ay, by) + r)) + 1, n)
                if x0 >= x1 or y0 >= y1:
                    continue
                px = np.arange(x0, x1) + 0.5
                py = (np.arange(y0, y1) + 0.5)[:, None]
                dx, dy = bx - ax, by - ay
                ll = dx * dx + dy * dy
                if ll == 0:
                    t = 0.0
                else:
                    t = np.clip(((px - ax) * dx + (py - ay) * dy) / ll, 0.0, 1.0)
                qx, qy = px - (ax + t * dx), py - (ay + t * dy)
                mask[y0:y1, x0:x1] |= qx * qx + qy * qy <= r * r
        for pts in self.blacks:
            mask |= _polygon_mask(pts, n)
        return mask

    def colour_map(self):
        """(RGB array, problems): the colour map and what is wrong with the design, if anything."""
        black = self.outline_mask()
        labels, count = _label(~black)
        colours = [None] * count
        sizes = np.bincount(labels[labels >= 0].ravel(), minlength=count)
        used = {BLACK}
        problems = []

        def claim(colour):
            c = tuple(colour)
            step = 0
            while c in used or c == WHITE:
                step += 1
                c = tuple(int(min(max(v + (-3 * step if v > 128 else 3 * step), 1), 254)) for v in colour)
            used.add(c)
            return c

        # Pinholes where two outlines nearly meet are invisible inside the strokes: make them outline.
        for lab in np.flatnonzero(sizes < SLIVER):
            colours[lab] = BLACK
        bg = labels[0, 0]
        if bg >= 0:
            colours[bg] = self.background
            used.add(self.background)
        for x, y, colour in self.seeds:
            lab = labels[y, x]
            if lab < 0:
                problems.append(f"seed {x},{y} lies on an outline")
            elif colours[lab] is not None:
                problems.append(f"seed {x},{y} is in a region already coloured")
            else:
                colours[lab] = claim(colour)
        auto = [(255, 214, 102), (129, 212, 250), (165, 214, 167), (244, 143, 177), (206, 147, 216)]
        k = 0
        for lab in range(count):
            if colours[lab] is None:
                ys, xs = np.nonzero(labels == lab)
                problems.append(f"unseeded region of {sizes[lab]} px near {xs[0]},{ys[0]}")
                colours[lab] = claim(auto[k % len(auto)])
                k += 1
        lut = np.array(colours + [BLACK], dtype=np.uint8)
        rgb = lut[np.where(labels < 0, count, labels)]
        return rgb, problems


def _polygon_mask(pts, n):
    """Even-odd inside test of pixel centres."""
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, x1 = max(int(min(xs)) - 1, 0), min(int(max(xs)) + 2, n)
    y0, y1 = max(int(min(ys)) - 1, 0), min(int(max(ys)) + 2, n)
    mask = np.zeros((n, n), dtype=bool)
    px = np.arange(x0, x1) + 0.5
    py = (np.arange(y0, y1) + 0.5)[:, None]
    inside = np.zeros((y1 - y0, x1 - x0), dtype=bool)
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if ay == by:
            continue
        crosses = (ay > py) != (by > py)
        xint = ax + (py - ay) * (bx - ax) / (by - ay)
        inside ^= crosses & (px < xint)
    mask[y0:y1, x0:x1] = inside
    return mask


def _label(free):
    """4-connected components of the True pixels: (labels with -1 elsewhere, count)."""
    h, w = free.shape
    parent = []

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    runs = []  # per row: list of (x0, x1, id)
    for y in range(h):
        row = np.concatenate(([0], free[y].astype(np.int8), [0]))
        edges = np.flatnonzero(np.diff(row))
        cur = []
        for x0, x1 in zip(edges[0::2], edges[1::2]):
            rid = len(parent)
            parent.append(rid)
            cur.append((int(x0), int(x1), rid))
        if y:
            prev = runs[-1]
            i = j = 0
            while i < len(prev) and j < len(cur):
                a0, a1, ai = prev[i]
                b0, b1, bi = cur[j]
                if a0 < b1 and b0 < a1:
                    ra, rb = find(ai), find(bi)
                    if ra != rb:
                        parent[max(ra, rb)] = min(ra, rb)
                if a1 < b1:
                    i += 1
                else:
                    j += 1
        runs.append(cur)
    roots = {}
    labels = np.full((h, w), -1, dtype=np.int32)
    for y, cur in enumerate(runs):
        for x0, x1, rid in cur:
            r = find(rid)
            if r not in roots:
                roots[r] = len(roots)
            labels[y, x0:x1] = roots[r]
    return labels, len(roots)
