"""Drawing helpers for the figures on the card faces: people as silhouettes and the creatures the
meanings name.

A figure is a `Silhouette`: shapes drawn as one, first every shape's edge, then every fill, so that
the outline runs round the whole figure and not between its parts. Shapes marked `front` (an arm
across a robe) keep an edge of their own. People are built from a robe or body outline (a smooth
curve through a few points), tapered limbs and a head with hair; faces are left blank, so that a
figure reads by its pose. Creatures are drawn the same way, each in its own coordinates (placed
on a card with `place`); animals in profile have only a small eye.

Index
  [SECTION] geometry
  [SECTION] silhouettes
  [SECTION] people
  [SECTION] creatures
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from svgkit import CREAM, EMBER, GOLD, GOLD_DARK, GOLD_LIGHT, LEAF, f  # noqa: E402

INK = "#1b2040"  # eyes and noses of the creatures


# [SECTION] geometry
def pt(p):
    return f"{f(p[0])},{f(p[1])}"


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def capsule(p0, p1, w0, w1=None):
    """A limb from p0 (width w0) to p1 (width w1) with round ends."""
    w1 = w0 if w1 is None else w1
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / length, dx / length
    r0, r1 = w0 / 2, w1 / 2
    a0, b0 = (p0[0] + nx * r0, p0[1] + ny * r0), (p0[0] - nx * r0, p0[1] - ny * r0)
    a1, b1 = (p1[0] + nx * r1, p1[1] + ny * r1), (p1[0] - nx * r1, p1[1] - ny * r1)
    return (f"M{pt(a0)} L{pt(a1)} A{f(r1)},{f(r1)} 0 0,0 {pt(b1)} L{pt(b0)} "
            f"A{f(r0)},{f(r0)} 0 0,0 {pt(a0)} Z")


def limb(points, widths):
    """A smooth tapered shape along `points`, `widths` wide at each, with round ends."""
    n = len(points)
    left, right = [], []
    for i, (x, y) in enumerate(points):
        ax, ay = points[max(i - 1, 0)]
        bx, by = points[min(i + 1, n - 1)]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy) or 1e-6
        nx, ny = -dy / length, dx / length
        r = widths[i] / 2
        left.append((x + nx * r, y + ny * r))
        right.append((x - nx * r, y - ny * r))

    def cap(i, j):
        (x, y), (px, py) = points[i], points[j]
        length = math.hypot(x - px, y - py) or 1e-6
        r = widths[i] / 2
        return (x + (x - px) / length * r * 0.9, y + (y - py) / length * r * 0.9)
    return curve(left + [cap(n - 1, n - 2)] + right[::-1] + [cap(0, 1)], k=0.16)


def _controls(p0, p1, p2, p3, k):
    return ((p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k),
            (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k))


def curve(points, closed=True, k=0.18):
    """A smooth curve through `points` (Catmull-Rom as cubic Beziers). A point given as
    ("c", x, y) is a corner: the curve turns sharply there."""
    pts = [(p[1], p[2]) if len(p) == 3 else p for p in points]
    corner = [len(p) == 3 for p in points]
    n = len(pts)
    d = f"M{pt(pts[0])} "
    for i in range(n if closed else n - 1):
        i0, i2, i3 = (i - 1) % n, (i + 1) % n, (i + 2) % n
        if not closed:
            i0, i3 = max(i - 1, 0), min(i + 2, n - 1)
        p0 = pts[i] if corner[i] else pts[i0]
        p3 = pts[i2] if corner[i2] else pts[i3]
        c1, c2 = _controls(p0, pts[i], pts[i2], p3, k)
        d += f"C{pt(c1)} {pt(c2)} {pt(pts[i2])} "
    return d + ("Z" if closed else "")


def ellipse_d(cx, cy, rx, ry):
    return f"M{f(cx - rx)},{f(cy)} a{f(rx)},{f(ry)} 0 1,0 {f(2 * rx)},0 a{f(rx)},{f(ry)} 0 1,0 {f(-2 * rx)},0 Z"


def place(svg, x, y, scale=1.0, flip=False, rotate=0.0):
    """`svg` drawn round its own origin, moved to (x, y), turned, scaled and mirrored."""
    sx = -scale if flip else scale
    rot = f" rotate({f(rotate)})" if rotate else ""
    return f'<g transform="translate({f(x)} {f(y)}){rot} scale({f(sx)} {f(scale)})">{svg}</g>'


def line(d, width, colour=GOLD_DARK, opacity=1.0):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="{f(opacity)}"/>')


# [SECTION] silhouettes
class Silhouette:
    """Shapes drawn as one figure: per layer every edge first, then every fill in order, then the
    details. Layer 0 is the figure; a shape in layer 1 (`front`: an arm across a robe) is outlined
    on its own, over the figure."""

    def __init__(self, edge=GOLD_DARK, width=3.0):
        self.edge, self.width = edge, width
        self.parts = []  # (d, fill, layer)
        self.details = []

    def part(self, d, fill=CREAM, front=False):
        self.parts.append((d, fill, int(front)))
        return self

    def detail(self, svg):
        self.details.append(svg)
        return self

    def svg(self):
        w, out = self.width, []
        for layer in sorted({p[2] for p in self.parts}):
            mine = [p for p in self.parts if p[2] == layer]
            out += [f'<path d="{d}" fill="{self.edge}" stroke="{self.edge}" stroke-width="{f(2 * w)}" '
                    'stroke-linejoin="round"/>' for d, _, _ in mine]
            out += [f'<path d="{d}" fill="{fill}"/>' for d, fill, _ in mine]
        return "".join(out + self.details)


# [SECTION] people
def arm(s, shoulder, elbow, hand, sleeve=CREAM, skin=CREAM, front=False, width=1.0, bare=False):
    """A tapered arm from the shoulder by the elbow to the wrist, and its hand; `bare` shows the
    skin from the elbow on (else the sleeve reaches the wrist)."""
    w = width
    if bare:
        s.part(limb([shoulder, lerp(shoulder, elbow, 0.5), elbow], [16 * w, 14 * w, 11 * w]), sleeve, front)
        s.part(limb([lerp(shoulder, elbow, 0.8), elbow, hand], [12 * w, 10.5 * w, 7.5 * w]), skin, front)
    else:
        s.part(limb([shoulder, elbow, lerp(elbow, hand, 0.6), hand], [17 * w, 13 * w, 11 * w, 9 * w]),
               sleeve, front)
    tip = lerp(elbow, hand, 1.2)
    s.part(limb([lerp(elbow, hand, 0.97), tip], [8 * w, 6 * w]), skin, front)


def leg(s, hip, knee, foot, toe, cloth=CREAM, skin=CREAM, bare_from=1, width=1.0, front=False):
    """Thigh, shin and foot (pointing at `toe`); `bare_from` 0 bare thigh, 1 bare shin, 2 covered."""
    s.part(capsule(hip, knee, 28 * width, 18 * width), skin if bare_from == 0 else cloth, front)
    s.part(capsule(knee, foot, 18 * width, 11 * width), skin if bare_from <= 1 else cloth, front)
    s.part(capsule(foot, toe, 10 * width, 8 * width), skin, front)


# Head shapes in units of the head's half-width, for a face turned to the right (+x) and for one
# seen from the front; a point ("c", x, y) is a corner.
FACE_SIDE = [(0, -1.25), (0.72, -0.98), (0.95, -0.35), ("c", 1.16, 0.08), (0.93, 0.34), (0.9, 0.6),
             (0.62, 1.08), (0.1, 1.16), (-0.6, 0.82), (-0.96, 0), (-0.8, -0.9)]
FACE_FRONT = [(0, -1.25), (0.92, -0.55), (0.82, 0.55), (0, 1.28), (-0.82, 0.55), (-0.92, -0.55)]
HAIR = {
    ("short", True): [(0.72, -1.0), (0.2, -1.45), (-0.72, -1.2), (-1.06, -0.4), (-0.96, 0.5), (-0.55, 0.98),
                      ("c", -0.3, 0.45), (-0.12, -0.2), (0.45, -0.76)],
    ("long", True): [(0.72, -1.0), (0.2, -1.45), (-0.78, -1.2), (-1.12, -0.3), (-1.15, 1.2), (-1.3, 2.6),
                     (-1.05, 3.6), (-0.5, 3.2), (-0.38, 1.8), ("c", -0.3, 0.6), (-0.12, -0.2), (0.45, -0.76)],
    ("short", False): [(-1.0, 0.1), (-0.96, -0.86), (0, -1.45), (0.96, -0.86), (1.0, 0.1), ("c", 0.72, -0.42),
                       (0, -0.78), ("c", -0.72, -0.42)],
    ("long", False): [(-1.0, -0.5), (-1.32, 1.5), (-1.2, 3.3), (0, 2.9), (1.2, 3.3), (1.32, 1.5), (1.0, -0.5),
                      (0, -1.45)],
    ("hood", True): [(0.85, -0.9), (0.3, -1.7), (-0.9, -1.5), (-1.5, -0.2), (-1.6, 1.6), (-0.4, 2.0),
                     ("c", -0.2, 0.9), (0.2, 0.2), (0.55, -0.6)],
    ("hood", False): [(-1.35, 0.6), (-1.25, -1.0), (0, -1.8), (1.25, -1.0), (1.35, 0.6), (1.55, 2.1),
                      (0, 1.7), (-1.55, 2.1)],
}


def head(s, x, y, neck, skin=CREAM, hair=GOLD, style="short", turn=0.0, size=1.0, facing=0):
    """A head centred on (x, y) with its neck down to `neck`. `facing` -1 or 1 shows it in profile
    looking left or right, 0 from the front; `turn` tilts it (degrees, + clockwise); `style` is
    "short", "long", "hood", "veil" (long, and over the crown) or "bald". Returns the function that
    maps head units to card points, for crowns and hats."""
    r = 15 * size
    c, sn = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    mirror = -1 if facing < 0 else 1

    def at(dx, dy):
        dx *= mirror
        return (x + (dx * c - dy * sn) * r, y + (dx * sn + dy * c) * r)

    def shape(points):
        return curve([("c",) + at(*p[1:]) if len(p) == 3 else at(*p) for p in points], k=0.18)

    side = facing != 0
    s.part(capsule(neck, at(-0.1 if side else 0, 0.8), 12.5 * size, 11 * size), skin)
    if style in ("long", "veil"):
        s.part(shape(HAIR["long", side]), hair)
    if style == "hood":
        s.part(shape(HAIR["hood", side]), hair)
    s.part(shape(FACE_SIDE if side else FACE_FRONT), skin)
    if style in ("short", "long", "veil"):
        s.part(shape(HAIR["short", side]), hair)
    return at


# [SECTION] creatures
def lion(edge_w=3.0, body=GOLD, mane="#e3a050"):
    """A lion lying in profile, facing left, its head raised and its mouth shut; the nose tip at
    about (-36, -130), ground y 0, the tail's end near x 340."""
    s = Silhouette(GOLD_DARK, edge_w)
    s.part(limb([(236, -60), (250, -30), (258, -6)], [32, 24, 20]), body)            # far hind leg
    s.part(limb([(100, -60), (106, -30), (112, -6)], [24, 20, 17]), body)            # far foreleg
    s.part(limb([(266, -80), (302, -66), (324, -40), (332, -18)], [11, 9, 8, 7]), body)  # tail
    s.part(curve([(332, -30), (346, -14), (336, 4), (320, -10)], k=0.2), mane)       # its tuft
    s.part(curve([(70, -108), (140, -126), (222, -120), (272, -100), (280, -52), (252, -32),
                  (160, -40), (96, -44), (60, -62)], k=0.2), body)                   # body
    s.part(limb([(218, -86), (232, -40), (244, -8)], [44, 30, 22]), body)            # near hind leg
    s.part(curve([(230, -16), (268, -16), (274, 2), (226, 2)], k=0.2), body)
    tufts = []
    for i in range(17):  # scalloped mane round the head and chest
        a = math.radians(-120 + i * 21)
        r = 98 if i % 2 == 0 else 82
        tufts.append((44 + r * math.cos(a) * 0.82, -118 + r * math.sin(a)))
    s.part(curve(tufts, k=0.16), mane)
    s.part(limb([(58, -70), (54, -36), (50, -8)], [30, 24, 19]), body)               # near foreleg
    s.part(curve([(24, -16), (66, -16), (70, 2), (18, 2)], k=0.2), body)
    s.part(curve([(62, -176), (22, -176), (-14, -160), ("c", -38, -134), (-34, -114), (-12, -102),
                  (2, -92), (34, -92), (62, -112), (76, -146)], k=0.18), body)       # head
    s.part(ellipse_d(58, -178, 11, 10), body)                                        # ear
    s.detail(f'<path d="M-38,-136 l10,-4 l2,12 Z" fill="{INK}"/>')            # nose
    s.detail(line("M-32,-116 q14,8 30,6", 1.8, GOLD_DARK))                          # mouth, shut
    s.detail(line("M-2,-150 q9,-5 16,0", 1.8, GOLD_DARK))                           # eye, half shut
    for i in range(5):  # strands in the mane
        a = math.radians(-80 + i * 40)
        s.detail(line(f"M{f(44 + 56 * math.cos(a))},{f(-118 + 66 * math.sin(a))} "
                      f"q{f(10 * math.cos(a))},{f(10 * math.sin(a))} {f(22 * math.cos(a))},{f(22 * math.sin(a))}",
                      1.3, GOLD_DARK, 0.6))
    s.detail(line("M90,-60 q40,10 100,2 M160,-100 q40,-10 84,4", 1.3, GOLD_DARK, 0.6))
    return s.svg()


def dog(edge_w=3.0, fill=CREAM):
    """A small white dog leaping in profile, facing right; ground y 0, about 140 long."""
    s = Silhouette(GOLD_DARK, edge_w)
    s.part(limb([(34, -40), (24, -20), (30, 0)], [13, 9, 7]), fill)              # far hind leg
    s.part(limb([(86, -50), (100, -44), (112, -36)], [10, 8, 6]), fill)          # far foreleg
    s.part(limb([(22, -50), (8, -64), (6, -82)], [8, 6, 4]), fill)               # tail, up
    s.part(curve([(20, -48), (56, -60), (92, -58), (104, -42), (82, -30), (42, -32), (18, -38)], k=0.2), fill)
    s.part(limb([(46, -36), (40, -18), (48, 0)], [14, 10, 7]), fill)             # near hind leg
    s.part(limb([(90, -46), (106, -30), (118, -24)], [11, 8, 6]), fill)          # near foreleg
    s.part(curve([(90, -58), (104, -80), (122, -80), ("c", 142, -70), (136, -60), (116, -56), (98, -46)],
                 k=0.2), fill)                                                    # head
    s.part(curve([(104, -78), (96, -96), (114, -82)], k=0.2), fill)               # ear
    s.detail(f'<circle cx="120" cy="-72" r="2.6" fill="{INK}"/>')
    return s.svg()


def howler(edge_w=3.0, fill=CREAM, wolf=False):
    """A dog (or a wolf: pricked ears, a bushy tail, a ruff) sitting in profile, facing right,
    its head raised to howl; ground y 0, the muzzle's tip near (136, -184)."""
    s = Silhouette(GOLD_DARK, edge_w)
    if wolf:
        s.part(limb([(8, -26), (-24, -10), (-58, -4)], [24, 20, 8]), fill)
    else:
        s.part(limb([(8, -20), (-16, -10), (-30, -22)], [11, 8, 6]), fill)
    s.part(limb([(74, -64), (70, -30), (72, 0)], [14, 10, 9]), fill)              # far foreleg
    s.part(ellipse_d(24, -34, 32, 34), fill)                                      # haunch
    s.part(curve([(0, -40), (12, -68), (40, -98), (64, -118), (84, -122), (102, -104), (98, -74),
                  (90, -40), (78, -4), (30, -2), (2, -18)], k=0.2), fill)          # body
    s.part(limb([(88, -72), (86, -34), (90, 0)], [16, 12, 10]), fill)             # near foreleg
    s.part(curve([(72, -124), (76, -148), (92, -162), (108, -168), ("c", 138, -186), (130, -166),
                  (114, -150), (104, -126)], k=0.2), fill)                        # head, raised
    if wolf:
        s.part(curve([(80, -152), ("c", 76, -182), (94, -160)], k=0.2), fill)
        s.detail(line("M66,-120 l-6,12 l8,-2 l-4,12 M92,-110 l6,12", 1.3, GOLD_DARK, 0.7))
    else:
        s.part(curve([(82, -152), (68, -156), (66, -132), (78, -138)], k=0.2), fill)
    s.detail(f'<circle cx="104" cy="-160" r="2.4" fill="{INK}"/>')
    return s.svg()


def horse(edge_w=3.0, fill=CREAM, mane=GOLD, step=True):
    """A horse walking in profile, facing right (one foreleg raised with `step`); ground y 0, the
    back at about y -150 (a rider sits near (110, -160)), the muzzle near (262, -190)."""
    s = Silhouette(GOLD_DARK, edge_w)
    s.part(limb([(52, -100), (40, -54), (44, -24), (40, -4)], [26, 16, 12, 12]), fill)       # far hind
    s.part(limb([(170, -98), (176, -54), (178, -6)], [20, 13, 12]), fill)                   # far fore
    s.part(limb([(26, -128), (10, -96), (4, -60), (10, -36)], [20, 22, 16, 8]), mane)        # tail
    s.part(curve([(28, -126), (60, -152), (120, -148), (160, -158), (194, -132), (198, -100),
                  (172, -84), (100, -86), (50, -90), (24, -104)], k=0.2), fill)              # body
    s.part(curve([(150, -150), (184, -206), (206, -232), (224, -224), (214, -182), (202, -126)], k=0.2),
           fill)                                                                             # neck
    s.part(curve([(202, -232), (222, -240), (240, -220), (262, -196), ("c", 270, -184), (258, -176),
                  (236, -184), (212, -200)], k=0.2), fill)                                   # head
    s.part(curve([(208, -234), ("c", 212, -256), (222, -236)], k=0.2), fill)                 # ear
    s.part(limb([(70, -100), (74, -56), (66, -26), (70, -4)], [30, 17, 12, 12]), fill)       # near hind
    if step:
        s.part(limb([(186, -98), (206, -64), (196, -42), (200, -32)], [22, 14, 12, 12]), fill)
    else:
        s.part(limb([(186, -98), (190, -54), (194, -6)], [22, 14, 12]), fill)
    s.part(limb([(152, -160), (176, -196), (198, -226), (210, -238)], [12, 14, 12, 8]), mane)  # mane
    s.detail(f'<circle cx="226" cy="-214" r="2.6" fill="{INK}"/>')
    return s.svg()


def sphinx(edge_w=3.0, fill=CREAM, stripes=GOLD):
    """A sphinx lying in profile, facing right, its chest raised: a lion's body and a human head
    under a striped headdress; ground y 0, the face near (200, -140)."""
    s = Silhouette(GOLD_DARK, edge_w)
    s.part(limb([(14, -50), (-4, -30), (-16, -26)], [10, 8, 6]), fill)                       # tail
    s.part(limb([(40, -52), (56, -24), (84, -6)], [30, 22, 16]), fill)                         # far hind
    s.part(limb([(148, -40), (186, -16), (220, -10)], [22, 16, 14]), fill)                    # far fore
    s.part(curve([(10, -58), (60, -78), (120, -84), (150, -100), (172, -74), (164, -30), (120, -26),
                  (60, -28), (12, -36)], k=0.2), fill)                                         # body
    s.part(limb([(156, -40), (196, -8), (228, -4)], [24, 18, 14]), fill)                      # near fore
    s.part(limb([(56, -50), (70, -20), (100, -4)], [36, 24, 16]), fill)                       # near hind
    s.part(curve([(176, -190), (150, -180), ("c", 126, -104), (134, -96), (166, -98), ("c", 200, -96),
                  (192, -140), ("c", 200, -172)], k=0.16), stripes)                           # headdress
    s.part(curve([(184, -170), (196, -168), (200, -152), ("c", 209, -141), (201, -137), (203, -127),
                  (197, -117), (186, -115), (180, -132), (181, -152)], k=0.2), fill)           # face
    for k in range(4):
        s.detail(line(f"M{f(146 + k * 4)},{f(-162 + k * 18)} L{f(176 + k * 2)},{f(-160 + k * 18)}", 1.6,
                      GOLD_DARK, 0.8))
    s.detail(line("M30,-46 q40,8 90,-2", 1.3, GOLD_DARK, 0.5))
    return s.svg()


def open_book(x, y, w=46, fill=CREAM, edge_w=2.0):
    """An open book seen from the front, its spine's foot at (x, y)."""
    h = w * 0.42
    return (f'<path d="M{f(x)},{f(y)} Q{f(x - w * 0.25)},{f(y - h * 0.35)} {f(x - w / 2)},{f(y - h * 0.1)} '
            f'L{f(x - w / 2)},{f(y - h)} Q{f(x - w * 0.25)},{f(y - h * 1.2)} {f(x)},{f(y - h * 0.9)} '
            f'Q{f(x + w * 0.25)},{f(y - h * 1.2)} {f(x + w / 2)},{f(y - h)} L{f(x + w / 2)},{f(y - h * 0.1)} '
            f'Q{f(x + w * 0.25)},{f(y - h * 0.35)} {f(x)},{f(y)} Z" fill="{fill}" stroke="{GOLD_DARK}" '
            f'stroke-width="{f(edge_w)}" stroke-linejoin="round"/>' +
            line(f"M{f(x)},{f(y)} L{f(x)},{f(y - h * 0.9)}", edge_w * 0.7))


def wing(s, root, span, up=1.0, fill=CREAM, feathers=5, side=1):
    """A wing from `root` spreading `span` to the side (-1 left, 1 right), its tip raised by `up`."""
    x, y = root
    pts = [(x, y - span * 0.08), (x + side * span * 0.45, y - span * 0.5 * up), (x + side * span, y - span * 0.62 * up)]
    for i in range(feathers):
        t = i / (feathers - 1)
        fx = x + side * span * (1.0 - 0.72 * t)
        fy = y - span * 0.62 * up + span * (0.35 + 0.62 * up) * t ** 0.9 + span * 0.14
        pts.append(("c", fx, fy))
        pts.append((fx + side * span * 0.02, fy - span * 0.12))
    pts.append((x + side * span * 0.1, y + span * 0.2))
    s.part(curve(pts[:-1] + [pts[-1]], k=0.14), fill)


def angel_bust(edge_w=2.5, hair=GOLD, robe=CREAM):
    """The angel of a corner: a head seen from the front between raised wings, over a cloud;
    centred on 0, about 110 across."""
    s = Silhouette(GOLD_DARK, edge_w)
    wing(s, (-6, 4), 56, 0.8, CREAM, 4, -1)
    wing(s, (6, 4), 56, 0.8, CREAM, 4, 1)
    s.part(curve([(-26, 40), (-20, 10), (0, 2), (20, 10), (26, 40)], k=0.2), robe)
    head(s, 0, -14, (0, 6), hair=hair, style="long", size=1.1)
    return s.svg()


def eagle_bust(edge_w=2.5, fill=CREAM):
    """The eagle of a corner: its head and raised wing in profile, facing right; about 110 across."""
    s = Silhouette(GOLD_DARK, edge_w)
    wing(s, (-4, 10), 60, 0.9, GOLD, 4, -1)
    s.part(curve([(-22, 40), (-26, 10), (-12, -14), (4, -30), (20, -30), (30, -22), ("c", 42, -16), (36, -6),
                  ("c", 30, -12), (22, -12), (16, 6), (14, 40)], k=0.18), fill)
    s.part(curve([(28, -24), ("c", 48, -18), (40, -2), ("c", 34, -10), (26, -12)], k=0.2), GOLD)  # beak
    s.detail(f'<circle cx="18" cy="-20" r="2.6" fill="{INK}"/>')
    s.detail(line("M-14,0 q8,8 4,20 M-2,-4 q8,10 4,24 M10,-2 q6,10 2,26", 1.2, GOLD_DARK, 0.7))
    return s.svg()


def lion_bust(edge_w=2.5, body=GOLD, mane="#e3a050"):
    """The lion of a corner: its maned head in profile, facing right; about 100 across."""
    s = Silhouette(GOLD_DARK, edge_w)
    tufts = []
    for i in range(15):
        a = math.radians(i * 24)
        r = 46 if i % 2 == 0 else 38
        tufts.append((-6 + r * math.cos(a), 2 + r * math.sin(a)))
    s.part(curve(tufts, k=0.16), mane)
    s.part(curve([(-14, -30), (12, -30), (30, -16), ("c", 44, -4), (40, 8), (28, 14), (20, 24), (-4, 22),
                  (-20, 0)], k=0.18), body)
    s.part(ellipse_d(-12, -30, 8, 7), body)
    s.detail(f'<path d="M44,-4 l-8,-3 l-1,9 Z" fill="{INK}"/>')
    s.detail(line("M38,10 q-10,6 -20,4", 1.6))
    s.detail(f'<circle cx="16" cy="-14" r="2.6" fill="{INK}"/>')
    return s.svg()


def bull_bust(edge_w=2.5, fill=CREAM, horn=GOLD_LIGHT):
    """The bull of a corner: its head in profile, facing right, with a curved horn; about 100
    across."""
    s = Silhouette(GOLD_DARK, edge_w)
    s.part(limb([(-6, -26), (-20, -44), (-10, -60)], [12, 8, 4]), horn)
    s.part(curve([(-40, 40), (-36, 0), (-16, -26), (8, -30), (28, -16), (44, 4), ("c", 50, 18), (40, 26),
                  (20, 22), (8, 40)], k=0.18), fill)
    s.part(limb([(4, -24), (22, -40), (14, -58)], [12, 8, 4]), horn)
    s.part(curve([(-14, -22), ("c", -30, -30), (-22, -12)], k=0.2), fill)                   # ear
    s.detail(f'<circle cx="14" cy="-10" r="2.6" fill="{INK}"/>')
    s.detail(f'<ellipse cx="42" cy="14" rx="3" ry="2.2" fill="{INK}"/>')
    s.detail(line("M-30,20 q10,6 20,2 M-24,6 q8,4 16,0", 1.2, GOLD_DARK, 0.6))
    return s.svg()


def snake(points, width=12, fill=LEAF, edge_w=2.5):
    """A snake along `points`, from its head (the first point) to the tip of its tail."""
    s = Silhouette(GOLD_DARK, edge_w)
    n = len(points)
    s.part(limb(points, [width * (1.0 if i < 2 else 1.0 - 0.85 * (i - 1) / (n - 2)) for i in range(n)]), fill)
    (hx, hy), (nx, ny) = points[0], points[1]
    length = math.hypot(hx - nx, hy - ny) or 1e-6
    dx, dy = (hx - nx) / length, (hy - ny) / length
    w = width
    s.part(curve([(hx + dx * w * 1.1, hy + dy * w * 1.1), (hx - dy * w * 0.7, hy + dx * w * 0.7),
                  (hx - dx * w * 0.4, hy - dy * w * 0.4), (hx + dy * w * 0.7, hy - dx * w * 0.7)], k=0.22), fill)
    s.detail(f'<circle cx="{f(hx + dx * w * 0.3 - dy * w * 0.3)}" cy="{f(hy + dy * w * 0.3 + dx * w * 0.3)}" '
             f'r="{f(w * 0.14)}" fill="{INK}"/>')
    return s.svg()


def crayfish(edge_w=3.0, fill=EMBER):
    """A crayfish seen from above, crawling up (its claws at the top); centred on 0, 120 long."""
    s = Silhouette(GOLD_DARK, edge_w)
    for side in (-1, 1):
        for k in range(3):
            y = -6 + k * 12
            s.part(limb([(side * 10, y), (side * 26, y - 6), (side * 32, y + 4)], [4, 3.5, 3]), fill)
        s.part(limb([(side * 8, -26), (side * 22, -44), (side * 22, -62)], [7, 6, 6]), fill)
        s.part(curve([(side * 16, -60), (side * 34, -76), (side * 30, -98), ("c", side * 22, -90),
                      (side * 16, -100), ("c", side * 12, -84), (side * 14, -66)], k=0.2), fill)
        s.detail(line(f"M{side * 4},-34 Q{side * 30},-70 {side * 48},-96", 1.2, GOLD_DARK, 0.8))
    s.part(curve([(0, -40), (12, -28), (13, 4), (0, 10), (-13, 4), (-12, -28)], k=0.2), fill)
    for k in range(5):
        y = 10 + k * 10
        s.part(ellipse_d(0, y + 4, 10 - k, 6), fill)
    s.part(curve([(0, 58), (14, 74), (0, 70), (-14, 74)], k=0.1), fill)
    return s.svg()
