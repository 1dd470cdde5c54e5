"""The symbol drawn on each of the 22 card faces.

Each function draws its card's picture inside a 500 x 700 box (centre x 250) and
returns an SVG fragment: the figures and creatures that the card's meanings name
(the table in art/README.md), in the deck's style, people as silhouettes (see
figures.py). `L` is the base line width: the full-size faces use a fine line, the
small history pictures a heavy one; `detail` is False for the small pictures,
which leave out the finest ornaments.

Index
  [SECTION] building blocks
  [SECTION] 0 - VII
  [SECTION] VIII - XIV
  [SECTION] XV - XXI
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from svgkit import (CREAM, EMBER, GOLD, GOLD_DARK, GOLD_LIGHT, LEAF, NIGHT_0,  # noqa: E402
                    NIGHT_1, NIGHT_2, NIGHT_3, ROSE, SKY, VIOLET, f, glow,
                    heart_path, outlined, sparkle, star_path)
from figures import (Silhouette, angel_bust, arm, bull_bust, crayfish, curve,  # noqa: E402
                     dog, eagle_bust, ellipse_d, head, horse, howler, leg, limb, line, lion, lion_bust,
                     open_book, place, snake, sphinx, wing)


# [SECTION] building blocks
def P(d, L, fill="none", colour=GOLD, k=1.0, extra=""):
    """A path with gold edges and an optional fill."""
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{f(L * k)}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}/>')


def C(cx, cy, r, L, fill="none", colour=GOLD, k=1.0, extra=""):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{colour}" '
            f'stroke-width="{f(L * k)}" {extra}/>')


def R(x, y, w, h, L, fill="none", colour=GOLD, rx=0, k=1.0):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'fill="{fill}" stroke="{colour}" stroke-width="{f(L * k)}" stroke-linejoin="round"/>')


def rays(cx, cy, r0, r1, n, L, colour=GOLD, k=1.0, rot=0.0):
    d = ""
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        d += (f"M{f(cx + r0 * math.cos(a))},{f(cy + r0 * math.sin(a))} "
              f"L{f(cx + r1 * math.cos(a))},{f(cy + r1 * math.sin(a))} ")
    return P(d, L, colour=colour, k=k)


def sun_disc(cx, cy, r, L, n=16, wavy=True):
    """Radiant sun: straight rays between wavy ones."""
    out = [glow(cx, cy, r * 2.3)]
    d = ""
    for i in range(n):
        a = math.radians(i * 360.0 / n - 90)
        if i % 2 == 0:
            w = math.radians(7)
            d += (f"M{f(cx + r * 1.08 * math.cos(a - w))},{f(cy + r * 1.08 * math.sin(a - w))} "
                  f"L{f(cx + r * 1.75 * math.cos(a))},{f(cy + r * 1.75 * math.sin(a))} "
                  f"L{f(cx + r * 1.08 * math.cos(a + w))},{f(cy + r * 1.08 * math.sin(a + w))} Z ")
        elif wavy:
            p0 = (cx + r * 1.12 * math.cos(a), cy + r * 1.12 * math.sin(a))
            p3 = (cx + r * 1.6 * math.cos(a), cy + r * 1.6 * math.sin(a))
            n_ = (-math.sin(a) * r * 0.1, math.cos(a) * r * 0.1)
            q1 = (p0[0] + (p3[0] - p0[0]) / 3 + n_[0], p0[1] + (p3[1] - p0[1]) / 3 + n_[1])
            q2 = (p0[0] + 2 * (p3[0] - p0[0]) / 3 - n_[0], p0[1] + 2 * (p3[1] - p0[1]) / 3 - n_[1])
            out.append(P(f"M{f(p0[0])},{f(p0[1])} C{f(q1[0])},{f(q1[1])} {f(q2[0])},{f(q2[1])} "
                         f"{f(p3[0])},{f(p3[1])}", L))
    out.insert(1, P(d, L * 0.6, fill=GOLD, colour=GOLD_LIGHT))
    out.append(C(cx, cy, r, L, fill="url(#sunFill)", colour=GOLD_DARK))
    return "".join(out)


def infinity(cx, cy, w, L, colour=GOLD_LIGHT):
    h = w * 0.28
    d = (f"M{f(cx)},{f(cy)} C{f(cx + w * 0.2)},{f(cy - h)} {f(cx + w * 0.5)},{f(cy - h)} "
         f"{f(cx + w * 0.5)},{f(cy)} C{f(cx + w * 0.5)},{f(cy + h)} {f(cx + w * 0.2)},{f(cy + h)} "
         f"{f(cx)},{f(cy)} C{f(cx - w * 0.2)},{f(cy - h)} {f(cx - w * 0.5)},{f(cy - h)} "
         f"{f(cx - w * 0.5)},{f(cy)} C{f(cx - w * 0.5)},{f(cy + h)} {f(cx - w * 0.2)},{f(cy + h)} "
         f"{f(cx)},{f(cy)} Z")
    return glow(cx, cy, w * 0.6) + P(d, L * 1.6, colour=colour)


def cup(cx, top, w, L, fill=NIGHT_3):
    """Chalice: bowl, stem and foot."""
    h = w * 0.75
    d = (f"M{f(cx - w / 2)},{f(top)} L{f(cx + w / 2)},{f(top)} "
         f"C{f(cx + w / 2)},{f(top + h * 0.7)} {f(cx + w * 0.15)},{f(top + h * 0.8)} "
         f"{f(cx + w * 0.08)},{f(top + h * 0.85)} L{f(cx + w * 0.08)},{f(top + h * 1.25)} "
         f"L{f(cx + w * 0.32)},{f(top + h * 1.4)} L{f(cx - w * 0.32)},{f(top + h * 1.4)} "
         f"L{f(cx - w * 0.08)},{f(top + h * 1.25)} L{f(cx - w * 0.08)},{f(top + h * 0.85)} "
         f"C{f(cx - w * 0.15)},{f(top + h * 0.8)} {f(cx - w / 2)},{f(top + h * 0.7)} "
         f"{f(cx - w / 2)},{f(top)} Z")
    return P(d, L, fill=fill)


def rose(cx, cy, r, L, fill=CREAM):
    """Five-petalled rose seen from above."""
    out = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(C(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a), r * 0.55, L * 0.8,
                     fill=fill, colour=GOLD_DARK))
    out.append(C(cx, cy, r * 0.38, L * 0.8, fill=GOLD_LIGHT, colour=GOLD_DARK))
    return "".join(out)


def tower(x, base, w, h, L, fill=NIGHT_2, windows=True):
    """Slim tower with battlements, standing on `base`."""
    top = base - h
    c = w / 6
    d = (f"M{f(x - w / 2)},{f(base)} L{f(x - w / 2)},{f(top)} L{f(x - w / 2 + c)},{f(top)} "
         f"L{f(x - w / 2 + c)},{f(top + c)} L{f(x - c / 2)},{f(top + c)} L{f(x - c / 2)},{f(top)} "
         f"L{f(x + c / 2)},{f(top)} L{f(x + c / 2)},{f(top + c)} L{f(x + w / 2 - c)},{f(top + c)} "
         f"L{f(x + w / 2 - c)},{f(top)} L{f(x + w / 2)},{f(top)} L{f(x + w / 2)},{f(base)} Z")
    out = P(d, L, fill=fill)
    if windows:
        out += R(x - w * 0.12, top + h * 0.3, w * 0.24, h * 0.16, L * 0.7, fill=GOLD_LIGHT, rx=w * 0.1)
    return out


def wings(cx, cy, span, L, fill=NIGHT_3, feathers=4):
    """A pair of spread wings meeting at (cx, cy)."""
    out = []
    for sgn in (-1, 1):
        d = f"M{f(cx)},{f(cy)} "
        d += (f"C{f(cx + sgn * span * 0.25)},{f(cy - span * 0.35)} "
              f"{f(cx + sgn * span * 0.45)},{f(cy - span * 0.4)} {f(cx + sgn * span * 0.5)},{f(cy - span * 0.32)} ")
        for i in range(feathers):
            t = (i + 1) / feathers
            px = cx + sgn * span * (0.5 - 0.3 * t)
            py = cy - span * 0.32 + span * 0.38 * t
            d += f"Q{f(px + sgn * span * 0.02)},{f(py - span * 0.02)} {f(px - sgn * span * 0.06)},{f(py)} "
        d += "Z"
        out.append(P(d, L, fill=fill))
    return "".join(out)


def water(y, L, n=3, colour=SKY):
    out = ""
    for j in range(n):
        yy = y + j * 26
        d = f"M40,{f(yy)} "
        for i in range(6):
            x0 = 40 + i * 70
            d += f"q17.5,-10 35,0 q17.5,10 35,0 "
        out += P(d, L * 0.8, colour=colour, extra=f'opacity="{f(1 - j * 0.25)}"')
    return out


def small_stars(points, r=12, fill=GOLD_LIGHT):
    return "".join(sparkle(x, y, r, fill) for x, y in points)


def trumpet(mouth, rim, L, bell=40):
    """A straight herald's trumpet from the mouthpiece to a flared bell."""
    (x0, y0), (x1, y1) = mouth, rim
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    px, py = -uy, ux
    bx, by = x0 + ux * length * 0.62, y0 + uy * length * 0.62

    def pt(x, y, w):
        return f"{f(x + px * w)},{f(y + py * w)}"
    tube = f"M{pt(x0, y0, 6)} L{pt(bx, by, 6)} L{pt(bx, by, -6)} L{pt(x0, y0, -6)} Z"
    flare = (f"M{pt(bx, by, 6)} Q{pt((bx + x1) / 2, (by + y1) / 2, 10)} {pt(x1, y1, bell)} "
             f"L{pt(x1, y1, -bell)} Q{pt((bx + x1) / 2, (by + y1) / 2, -10)} {pt(bx, by, -6)} Z")
    ang = math.degrees(math.atan2(uy, ux))
    return (P(tube, L, fill=GOLD, colour=GOLD_DARK) + P(flare, L, fill=GOLD_LIGHT, colour=GOLD_DARK) +
            f'<ellipse cx="{f(x1)}" cy="{f(y1)}" rx="{f(bell * 0.26)}" ry="{f(bell)}" fill="{GOLD}" '
            f'stroke="{GOLD_DARK}" stroke-width="{f(L)}" transform="rotate({f(ang)} {f(x1)} {f(y1)})"/>' +
            C(x0, y0, 8, L, fill=GOLD, colour=GOLD_DARK))


def pillar(x, top, bottom, w, L, fill, capital=GOLD):
    """A temple pillar with a capital and a base."""
    return (R(x - w / 2, top, w, bottom - top, L, fill=fill, colour=GOLD_DARK, rx=3) +
            R(x - w / 2 - 10, top - 20, w + 20, 24, L, fill=capital, colour=GOLD_DARK, rx=6) +
            R(x - w / 2 - 10, bottom - 4, w + 20, 24, L, fill=capital, colour=GOLD_DARK, rx=6))


def cloud(cx, cy, w, L, fill=CREAM, opacity=0.92):
    """A soft cloud `w` wide, its foot at cy: a row of puffs, the middle ones highest."""
    c = Silhouette(GOLD_DARK, L * 0.7)
    n = 5
    for i in range(n):
        t = i / (n - 1)
        x = cx - w / 2 + w * (0.12 + 0.76 * t)
        r = w * (0.13 + 0.09 * math.sin(math.pi * t))
        c.part(ellipse_d(x, cy - r * 0.8, r, r * 0.82), fill)
    c.part(curve([(cx - w / 2, cy), (cx - w * 0.4, cy - w * 0.12), (cx + w * 0.4, cy - w * 0.12), (cx + w / 2, cy),
                  (cx, cy + w * 0.03)], k=0.2), fill)
    return f'<g opacity="{f(opacity)}">{c.svg()}</g>'


def wand(x0, y0, x1, y1, L, colour=CREAM, leaves=False):
    out = outlined(f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}", L * 1.6, colour, GOLD_DARK, L * 0.5)
    if leaves:
        for t in (0.25, 0.6):
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            out += P(f"M{f(x)},{f(y)} q10,-10 18,-4 q-8,10 -18,4 Z", L * 0.4, fill=LEAF, colour=LEAF)
    return out


def sword(x, tip_y, hilt_y, L, blade="#dfe3ef"):
    """An upright sword, its point up at tip_y and its guard at hilt_y."""
    return (P(f"M{f(x)},{f(tip_y)} L{f(x + 9)},{f(tip_y + 26)} L{f(x + 9)},{f(hilt_y)} L{f(x - 9)},{f(hilt_y)} "
              f"L{f(x - 9)},{f(tip_y + 26)} Z", L * 0.7, fill=blade, colour=GOLD_DARK) +
            P(f"M{f(x)},{f(tip_y + 20)} L{f(x)},{f(hilt_y - 6)}", L * 0.4, colour=GOLD_DARK) +
            R(x - 30, hilt_y, 60, 10, L * 0.7, fill=GOLD, colour=GOLD_DARK, rx=4) +
            R(x - 5, hilt_y + 10, 10, 34, L * 0.7, fill=GOLD_DARK, colour=GOLD_DARK) +
            C(x, hilt_y + 48, 7, L * 0.7, fill=GOLD, colour=GOLD_DARK))


def pentacle(cx, cy, r, L):
    return (C(cx, cy, r, L, fill=GOLD, colour=GOLD_DARK) + C(cx, cy, r * 0.78, L * 0.5, colour=GOLD_DARK) +
            P(star_path(cx, cy, r * 0.72, r * 0.28, 5), L * 0.5, fill=GOLD_LIGHT, colour=GOLD_DARK))


def scales(cx, cy, span, L):
    """A pair of scales hanging from a hand at (cx, cy)."""
    out = P(f"M{f(cx - span)},{f(cy + 14)} L{f(cx + span)},{f(cy + 14)} M{f(cx)},{f(cy)} L{f(cx)},{f(cy + 14)}",
            L * 1.1, colour=GOLD_LIGHT)
    for x in (cx - span, cx + span):
        out += P(f"M{f(x)},{f(cy + 14)} L{f(x - 22)},{f(cy + 66)} M{f(x)},{f(cy + 14)} L{f(x + 22)},{f(cy + 66)}",
                 L * 0.5, colour=GOLD_LIGHT)
        out += P(f"M{f(x - 28)},{f(cy + 66)} L{f(x + 28)},{f(cy + 66)} Q{f(x)},{f(cy + 92)} {f(x - 28)},{f(cy + 66)} Z",
                 L * 0.8, fill=GOLD, colour=GOLD_DARK)
    return out


def crown(at, L, points=3, fill=GOLD):
    """A small crown on a head (`at` maps head units to card points, from figures.head)."""
    x0, y0 = at(-0.85, -0.95)
    x1, y1 = at(0.85, -0.95)
    d = f"M{f(x0)},{f(y0)} "
    for i in range(points * 2 + 1):
        t = i / (points * 2)
        x, y = at(-0.85 + 1.7 * t, -1.85 if i % 2 == 0 else -1.35)
        d += f"L{f(x)},{f(y)} "
    d += f"L{f(x1)},{f(y1)} Z"
    return P(d, L * 0.6, fill=fill, colour=GOLD_DARK)


def coffin(x, y, w, L):
    """An open coffin seen from the front, its top edge at y."""
    return P(f"M{f(x - w / 2)},{f(y)} L{f(x + w / 2)},{f(y)} L{f(x + w / 2 - 8)},{f(y + 40)} "
             f"L{f(x - w / 2 + 8)},{f(y + 40)} Z", L * 0.8, fill="#4a3a30", colour=GOLD_DARK)


def wheat(x, base, h, L):
    """A stalk of wheat `h` tall."""
    out = P(f"M{f(x)},{f(base)} Q{f(x + 6)},{f(base - h * 0.5)} {f(x + 2)},{f(base - h)}", L * 0.5, colour=GOLD)
    for k in range(4):
        y = base - h + 6 + k * 9
        for sd in (-1, 1):
            out += (f'<ellipse cx="{f(x + 2 + sd * 5)}" cy="{f(y)}" rx="3.4" ry="6.5" fill="{GOLD}" '
                    f'stroke="{GOLD_DARK}" stroke-width="{f(L * 0.2)}" '
                    f'transform="rotate({sd * 22} {f(x + 2 + sd * 5)} {f(y)})"/>')
    return out


def tree(x, base, h, w, L, fill="#3f6b4a", apples=False):
    out = P(f"M{f(x - 8)},{f(base)} Q{f(x - 4)},{f(base - h * 0.4)} {f(x - 6)},{f(base - h * 0.55)} "
            f"L{f(x + 6)},{f(base - h * 0.55)} Q{f(x + 4)},{f(base - h * 0.4)} {f(x + 8)},{f(base)} Z",
            L * 0.6, fill="#6b4b2a", colour=GOLD_DARK)
    cy = base - h * 0.72
    out += P(curve([(x - w / 2, cy + 10), (x - w * 0.4, cy - h * 0.22), (x, cy - h * 0.3), (x + w * 0.4, cy - h * 0.22),
                    (x + w / 2, cy + 10), (x + w * 0.2, cy + h * 0.2), (x - w * 0.2, cy + h * 0.2)]),
             L * 0.6, fill=fill, colour=GOLD_DARK)
    if apples:
        for dx, dy in ((-0.3, -0.05), (0.05, -0.18), (0.3, 0.02), (-0.05, 0.1), (0.2, -0.1)):
            out += C(x + w * dx, cy + h * dy, 7, L * 0.4, fill="#d9534f", colour=GOLD_DARK)
    return out


def mountains(L, y=520, fill="#dfe3ef", peaks=((0, 40), (90, -40), (160, 10), (250, -70), (340, 0), (420, -50),
                                                (500, 20))):
    """Far snowy mountains along y."""
    d = f"M0,{y + 80} L0,{y + peaks[0][1]} "
    for x, dy in peaks[1:]:
        d += f"L{x},{y + dy} "
    d += f"L500,{y + 80} Z"
    return P(d, L * 0.5, fill=fill, colour=GOLD_DARK, extra='fill-opacity="0.75"')


def W(L):
    """The silhouette edge for line width L."""
    return L * 0.75


# [SECTION] 0 - VII
def fool(L, detail):
    """The young traveller steps lightly off the cliff's edge, looking up at the sky, his small
    bundle on a staff over his shoulder; the small white dog leaps at his heels."""
    out = [sun_disc(400, 110, 42, L * 0.8)]
    out.append(mountains(L, 600, peaks=((0, 60), (360, 60), (420, -30), (470, 10), (500, -10))))
    out.append(P("M0,700 L0,560 Q130,540 300,548 L332,566 L318,600 L344,636 L336,700 Z", L, fill=NIGHT_3))
    out.append(P("M10,556 q10,-14 20,0 q10,-14 20,0 M120,544 q10,-14 20,0", L * 0.8, colour=LEAF))
    out.append(place(dog(W(L)), 60, 550, 0.85))
    p = Silhouette(GOLD_DARK, W(L))
    leg(p, (214, 430), (198, 490), (182, 544), (200, 550), cloth=ROSE, skin=CREAM, bare_from=0)
    arm(p, (210, 284), (192, 324), (206, 300), sleeve=ROSE, bare=True)
    p.part(curve([(216, 272), (202, 296), (200, 350), (194, 400), (184, 446), (222, 458), (262, 448), (262, 400),
                  (256, 350), (256, 300), (246, 272)], k=0.17), ROSE)
    leg(p, (240, 432), (272, 480), (292, 530), (312, 530), cloth=ROSE, skin=CREAM, bare_from=0)
    head(p, 238, 236, (232, 272), style="short", turn=-28, size=1.15, facing=1)
    arm(p, (246, 284), (272, 330), (296, 354), sleeve=ROSE, bare=True, front=True)
    p.detail(P("M200,440 L262,432", L * 0.6, colour=GOLD))
    out.append(wand(206, 300, 120, 206, L))
    out.append(P(curve([(122, 210), ("c", 106, 196), (86, 212), (84, 244), (110, 256), (140, 246), (142, 222),
                        ("c", 132, 198)], k=0.2), L * 0.8, fill=VIOLET, colour=GOLD_DARK))
    out.append(P("M108,214 q12,-4 22,4 M98,236 q18,8 38,-2", L * 0.5, colour=GOLD_DARK))
    out.append(p.svg())
    out.append(rose(302, 350, 14, L * 0.6))
    if detail:
        out.append(small_stars([(60, 90), (290, 70), (460, 330), (40, 330)], 10))
    return "".join(out)


def magician(L, detail):
    """The magician raises his wand to the sky with one hand and points to the earth with the
    other, the lemniscate over his head; on the table the wand, the cup, the sword and the coin."""
    out = [infinity(266, 90, 100, L), glow(250, 260, 150)]
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(226, 206), (192, 236), (176, 330), (170, 450), (330, 450), (324, 330), (308, 236), (274, 206)],
                 k=0.17), "#b8454f")
    arm(p, (224, 226), (194, 186), (188, 128), sleeve=CREAM)
    p.part(curve([(232, 204), (214, 224), (208, 300), (202, 380), (200, 450), (300, 450), (298, 380), (292, 300),
                  (286, 224), (268, 204)], k=0.17), CREAM)
    head(p, 250, 168, (250, 204), style="short", size=1.2)
    arm(p, (278, 226), (304, 292), (320, 356), sleeve=CREAM, front=True)
    p.detail(P("M214,300 L286,300", L * 0.8, colour=GOLD))
    out.append(p.svg())
    out.append(wand(186, 148, 180, 64, L))
    out.append(P("M320,356 L330,384", L * 1.6, colour=CREAM))
    out.append(R(30, 450, 440, 30, L, fill=GOLD, colour=GOLD_DARK, rx=6))
    out.append(R(56, 480, 388, 150, L, fill=NIGHT_2))
    out.append(P("M70,500 L430,500 M70,610 L430,610", L * 0.6, colour=GOLD, extra='opacity="0.8"'))
    for x in range(100, 420, 60):
        out.append(P(star_path(x + 10, 555, 12, 5, 4), L * 0.4, fill=GOLD_LIGHT, colour=GOLD))
    out.append(cup(96, 372, 70, L))
    out.append(P("M140,446 L210,420", L * 2.4, colour=GOLD_DARK) + P("M140,446 L210,420", L * 1.4, colour=EMBER))
    out.append(P("M250,446 L348,412", L * 3.2, colour=GOLD_DARK) + P("M252,445 L340,414", L * 1.6, colour="#dfe3ef"))
    out.append(P("M262,452 L256,432", L * 2, colour=GOLD))
    out.append(pentacle(404, 410, 38, L))
    for x in (60, 440):
        out.append(rose(x, 660, 22, L * 0.7, ROSE))
    if detail:
        out.append(small_stars([(90, 160), (410, 160), (250, 350)], 10))
    return "".join(out)


def high_priestess(L, detail):
    """The priestess sits quietly between the black pillar and the white one, before a veil of
    pomegranates, the scroll on her lap and the crescent moon at her feet."""
    out = [P("M90,110 L410,110 L410,600 L90,600 Z", L * 0.6, fill=NIGHT_3, colour=GOLD_DARK)]
    if detail:
        for x in (130, 190, 310, 370):
            for y in (160, 260, 360, 460, 560):
                out.append(C(x + (30 if y % 200 else 0), y, 11, L * 0.5, fill=ROSE, colour=GOLD_DARK,
                             extra='opacity="0.85"'))
    out.append(pillar(60, 90, 640, 64, L, NIGHT_0))
    out.append(pillar(440, 90, 640, 64, L, CREAM))
    out.append(text_letter(60, 150, "B", CREAM) + text_letter(440, 150, "J", NIGHT_0))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(236, 228), (210, 250), (198, 330), (194, 400), (168, 470), (148, 560), (152, 632), (250, 644),
                  (348, 632), (352, 560), (332, 470), (306, 400), (302, 330), (290, 250), (264, 228)], k=0.17), SKY)
    at = head(p, 250, 196, (250, 230), hair="#5a7fc0", style="veil", size=1.25)
    arm(p, (218, 256), (204, 334), (226, 384), sleeve=SKY)
    arm(p, (282, 256), (296, 334), (274, 386), sleeve=SKY, front=True)
    p.detail(P("M250,250 L250,330 M226,286 L274,286", L * 1.2, colour=CREAM))
    out.append(p.svg())
    out.append(R(204, 372, 92, 26, L * 0.8, fill=CREAM, colour=GOLD_DARK, rx=12))
    out.append(P("M214,385 L286,385", L * 0.5, colour=GOLD_DARK))
    cx, cy = at(0, -1.9)
    out.append(C(cx, cy, 16, L * 0.8, fill="url(#moonFill)", colour=GOLD_LIGHT))
    for sd in (-1, 1):
        out.append(P(f"M{f(cx + sd * 22)},{f(cy - 16)} a16,16 0 0,{1 if sd < 0 else 0} 0,32 a12,16 0 0,{0 if sd < 0 else 1} "
                     f"0,-32 Z", L * 0.6, fill="url(#moonFill)", colour=GOLD_LIGHT))
    out.append(P("M196,648 A56,40 0 0,0 304,648 A62,30 0 0,1 196,648 Z", L * 0.8, fill="url(#moonFill)",
                 colour=GOLD_LIGHT))
    return "".join(out)


def text_letter(x, y, s, colour):
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="NanumSquareRound, NanumGothic" font-weight="800" '
            f'font-size="30" fill="{colour}" text-anchor="middle">{s}</text>')


def empress(L, detail):
    """The empress sits at ease in a rich wheat field, a forest behind her and a stream running
    through it, a crown of stars over her head."""
    out = [glow(250, 300, 240, "Rose")]
    for x, h, w in ((40, 330, 120), (130, 380, 140), (380, 370, 140), (470, 320, 120)):
        out.append(tree(x, 560, h, w, L))
    out.append(P("M420,250 C410,360 450,430 430,560 L470,560 C490,430 450,360 460,250 Z", L * 0.6, fill=SKY,
                 colour=GOLD_DARK, extra='fill-opacity="0.85"'))
    out.append(P("M0,560 L500,560 L500,700 L0,700 Z", L * 0.6, fill="#6b5a2a", colour=GOLD_DARK))
    out.append(R(150, 360, 200, 220, L, fill="#b8454f", colour=GOLD_DARK, rx=30))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(232, 238), (206, 260), (196, 330), (196, 400), (150, 440), (120, 520), (130, 600), (250, 612),
                  (360, 596), (352, 500), (312, 420), (304, 330), (294, 260), (268, 238)], k=0.17), CREAM)
    at = head(p, 250, 204, (250, 240), style="long", size=1.25)
    arm(p, (218, 266), (196, 330), (176, 270), sleeve=CREAM)
    arm(p, (284, 266), (304, 340), (286, 400), sleeve=CREAM, front=True)
    if detail:
        for x, y in ((220, 330), (262, 360), (230, 450), (290, 480), (200, 540), (310, 560), (260, 520)):
            p.detail(C(x, y, 7, L * 0.4, fill=ROSE, colour=GOLD_DARK))
    out.append(p.svg())
    out.append(wand(174, 300, 168, 200, L, GOLD))
    out.append(C(168, 196, 10, L * 0.6, fill=GOLD_LIGHT, colour=GOLD_DARK))
    hx, hy = at(0, -1.2)
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        out.append(P(star_path(hx + 62 * math.cos(a), hy + 10 + 46 * math.sin(a), 10, 4, 6), L * 0.4,
                     fill=GOLD_LIGHT, colour=GOLD))
    out.append(P(heart_path(380, 560, 90), L, fill=NIGHT_3, colour=GOLD_DARK))
    out.append(P("M380,528 a13,13 0 1,0 0.1,0 M380,554 L380,586 M368,572 L392,572", L * 1.2, colour=GOLD_LIGHT))
    for x in range(14, 500, 28):
        out.append(wheat(x, 700, 110 + (x * 37) % 40, L))
    return "".join(out)


def emperor(L, detail):
    """The king sits firm on a stone throne carved with rams' heads, a red cloak over his armour,
    the barren rocky mountains behind him."""
    out = [P("M0,520 L80,300 L150,420 L230,240 L300,380 L360,270 L430,400 L500,320 L500,700 L0,700 Z",
             L, fill="#5b2e3a", colour=GOLD_DARK)]
    out.append(R(110, 250, 280, 390, L * 1.2, fill="#6f7390", colour=GOLD_DARK, rx=10))
    out.append(R(140, 290, 220, 320, L * 0.8, fill="#8b8fa8", colour=GOLD_DARK, rx=6))
    for sx in (110, 390):
        out.append(ram_head(sx, 250, L, -1 if sx < 250 else 1))
        out.append(ram_head(sx, 470, L, -1 if sx < 250 else 1, 0.8))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(226, 232), (186, 260), (166, 360), (160, 480), (150, 600), (250, 612), (350, 600), (340, 480),
                  (334, 360), (314, 260), (274, 232)], k=0.17), "#b8454f")
    leg(p, (226, 470), (210, 500), (208, 608), (190, 612), cloth="#9aa3c0", skin="#9aa3c0", bare_from=2)
    leg(p, (274, 470), (290, 500), (292, 608), (310, 612), cloth="#9aa3c0", skin="#9aa3c0", bare_from=2)
    p.part(curve([(236, 232), (214, 252), (208, 330), (206, 420), (190, 470), (196, 512), (304, 512), (310, 470),
                  (294, 420), (292, 330), (286, 252), (264, 232)], k=0.17), "#9aa3c0")
    p.detail(P("M200,506 Q250,486 300,506", L * 0.5, colour=GOLD_DARK))
    at = head(p, 250, 200, (250, 232), style="short", hair=CREAM, size=1.25)
    p.part(curve([at(-0.8, 0.4), at(-0.7, 1.6), at(0, 2.8), at(0.7, 1.6), at(0.8, 0.4), at(0, 1.0)], k=0.2), CREAM)
    arm(p, (220, 262), (186, 330), (176, 300), sleeve="#b8454f")
    arm(p, (280, 262), (318, 330), (322, 380), sleeve="#b8454f", front=True)
    out.append(p.svg())
    out.append(crown(at, L, 3))
    out.append(wand(176, 320, 176, 190, L, GOLD))
    out.append(P("M176,170 a12,14 0 1,0 0.1,0 M164,190 L188,190", L * 1.4, colour=GOLD))
    out.append(C(326, 372, 18, L * 0.8, fill=GOLD, colour=GOLD_DARK))
    out.append(P("M326,354 L326,342", L, colour=GOLD))
    return "".join(out)


def ram_head(x, y, L, side, k=1.0):
    """A ram's head carved on the throne: the spiral horn and the muzzle, facing `side`."""
    return (C(x, y, 20 * k, L * 0.8, fill="#b9bccd", colour=GOLD_DARK) +
            P(f"M{f(x)},{f(y)} m{f(-8 * k)},0 a8,8 0 1,1 {f(16 * k)},0 a12,12 0 1,1 {f(-24 * k)},0", L * 0.6,
              colour=GOLD_DARK) +
            P(f"M{f(x + side * 14 * k)},{f(y + 6 * k)} l{f(side * 16 * k)},{f(14 * k)} l{f(-side * 12 * k)},{f(8 * k)} Z",
              L * 0.6, fill="#b9bccd", colour=GOLD_DARK))


def hierophant(L, detail):
    """The pope sits between two pillars and raises his hand in blessing; the two keys lie
    crossed at his feet."""
    out = [glow(250, 220, 190)]
    out.append(pillar(62, 80, 600, 56, L, "#8b8fa8"))
    out.append(pillar(438, 80, 600, 56, L, "#8b8fa8"))
    out.append(R(150, 560, 200, 40, L, fill=NIGHT_2, rx=6))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(226, 236), (184, 266), (166, 380), (154, 500), (150, 566), (250, 576), (350, 566), (346, 500),
                  (334, 380), (316, 266), (274, 236)], k=0.17), "#b8454f")
    p.part(curve([(236, 236), (220, 280), (222, 420), (220, 566), (280, 566), (278, 420), (280, 280), (264, 236)],
                 k=0.17), CREAM)
    at = head(p, 250, 206, (250, 238), style="bald", size=1.2)
    arm(p, (218, 266), (176, 270), (170, 210), sleeve="#b8454f")
    arm(p, (282, 266), (318, 330), (330, 380), sleeve="#b8454f", front=True)
    p.detail(P("M170,196 L170,176 M178,200 L180,180", L * 1.2, colour=CREAM))
    out.append(p.svg())
    tx, ty = at(0, -1.0)
    for k, (w, h) in enumerate(((34, 18), (28, 18), (22, 18))):
        y = ty - k * 17
        out.append(P(f"M{f(tx - w)},{f(y)} L{f(tx + w)},{f(y)} L{f(tx + w * 0.8)},{f(y - h)} L{f(tx - w * 0.8)},{f(y - h)} Z",
                     L * 0.6, fill=GOLD, colour=GOLD_DARK))
    out.append(C(tx, ty - 58, 6, L * 0.6, fill=GOLD_LIGHT, colour=GOLD_DARK))
    out.append(P("M336,560 L336,110 M312,130 L360,130 M316,150 L356,150 M320,170 L352,170", L * 1.6, colour=GOLD))
    for x, robe in ((130, "#b8454f"), (370, CREAM)):  # two monks kneel before him, their backs to us
        m = Silhouette(GOLD_DARK, W(L))
        m.part(curve([(x - 20, 610), (x - 44, 640), (x - 56, 700), (x + 56, 700), (x + 44, 640), (x + 20, 610)],
                     k=0.2), robe)
        head(m, x, 596, (x, 614), style="bald", size=1.1)
        out.append(m.svg())
    for s_, col in ((-1, GOLD_LIGHT), (1, "#d7dbe8")):
        g = f'<g transform="rotate({30 * s_} 250 640)">'
        d = "M250,596 L250,680 M250,668 L266,668 M250,654 L262,654"
        g += P(d, L * 3.2, colour=GOLD_DARK) + P(d, L * 1.8, colour=col)
        g += C(250, 588, 14, L * 3.0, colour=GOLD_DARK) + C(250, 588, 14, L * 1.6, colour=col) + "</g>"
        out.append(g)
    return "".join(out)


def lovers(L, detail):
    """The angel in the sky blesses the two people below; behind the woman the apple tree with
    the snake wound round it."""
    out = [sun_disc(250, 70, 40, L * 0.8, n=12, wavy=False)]
    out.append(P("M250,400 L320,600 L180,600 Z", L * 0.6, fill=NIGHT_3, colour=GOLD_DARK))
    out.append(cloud(250, 240, 320, L, opacity=0.9))
    a = Silhouette(GOLD_DARK, W(L))
    wing(a, (240, 166), 140, 0.7, "#b8454f", 5, -1)
    wing(a, (260, 166), 140, 0.7, "#b8454f", 5, 1)
    a.part(curve([(234, 150), (214, 170), (210, 240), (290, 240), (286, 170), (266, 150)], k=0.2), VIOLET)
    arm(a, (222, 166), (176, 190), (132, 182), sleeve=VIOLET, bare=True)
    arm(a, (278, 166), (324, 190), (368, 182), sleeve=VIOLET, bare=True)
    head(a, 250, 124, (250, 152), style="long", hair=EMBER, size=1.15)
    out.append(a.svg())
    out.append(tree(90, 640, 340, 150, L, apples=True))
    out.append(snake([(130, 380), (110, 410), (78, 440), (104, 470), (72, 500), (98, 540), (84, 580)], 11,
                     edge_w=W(L)))
    for x, hair, style, fill, face in ((170, GOLD, "long", CREAM, 1), (330, "#6b4b2a", "short", CREAM, -1)):
        p = Silhouette(GOLD_DARK, W(L))
        p.part(curve([(x - 14, 432), (x - 32, 450), (x - 36, 520), (x - 40, 630), (x + 40, 630), (x + 36, 520),
                      (x + 32, 450), (x + 14, 432)], k=0.17), SKY if face < 0 else ROSE)
        arm(p, (x - 30 * face, 452), (x - 34 * face, 520), (x - 30 * face, 572), sleeve=CREAM, bare=True)
        head(p, x, 404, (x, 434), hair=hair, style=style, size=1.05, facing=face, turn=-10 * face)
        arm(p, (x + 28 * face, 452), (x + 50 * face, 500), (x + 62 * face, 470), sleeve=CREAM, bare=True, front=True)
        out.append(p.svg())
    if detail:
        out.append(small_stars([(60, 300), (440, 300)], 10))
    return "".join(out)


def chariot(L, detail):
    """The chariot's master rides out before the walled city without reins; the black sphinx and
    the white one lie in front of the chariot."""
    city = "M0,420 L0,360 "
    for i, x in enumerate(range(0, 500, 40)):
        top = 330 if i % 3 == 1 else 360
        city += f"L{x},{top} L{x + 12},{top} L{x + 12},{top + 10} L{x + 28},{top + 10} L{x + 28},{top} L{x + 40},{top} "
    out = [P(city + "L500,420 Z", L * 0.6, fill="#5b5f80", colour=GOLD_DARK)]
    out.append(P("M0,420 L500,420 L500,700 L0,700 Z", L * 0.5, fill=NIGHT_2, colour=GOLD_DARK))
    out.append(P("M120,130 Q250,80 380,130 L380,150 Q250,104 120,150 Z", L, fill=NIGHT_3))
    if detail:
        out.append(small_stars([(160, 120), (210, 106), (250, 102), (290, 106), (340, 120)], 8))
    out.append(P("M140,146 L140,380 M360,146 L360,380", L * 1.4))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(234, 248), (204, 266), (196, 330), (196, 400), (304, 400), (304, 330), (296, 266), (266, 248)],
                 k=0.17), "#9aa3c0")
    at = head(p, 250, 214, (250, 248), style="short", size=1.2)
    arm(p, (212, 272), (194, 330), (214, 372), sleeve="#9aa3c0")
    arm(p, (288, 272), (322, 300), (332, 250), sleeve="#9aa3c0", front=True)
    p.detail(P("M222,300 q28,14 56,0", L * 0.7, colour=GOLD))
    out.append(p.svg())
    out.append(P(star_path(*at(0, -1.7), 13, 5, 8), L * 0.5, fill=GOLD_LIGHT, colour=GOLD))
    out.append(wand(334, 270, 340, 176, L))
    out.append(R(130, 380, 240, 170, L * 1.2, fill="#6f7390", rx=6))
    out.append(wings(250, 452, 150, L * 0.8, fill=GOLD, feathers=3))
    out.append(C(250, 452, 18, L, fill=GOLD_LIGHT, colour=GOLD_DARK))
    for x in (126, 374):
        out.append(C(x, 540, 40, L * 1.4, fill=NIGHT_1))
        out.append(rays(x, 540, 8, 38, 8, L * 0.8))
    out.append(place(sphinx(W(L) / 0.82, "#2a2f4e", GOLD), 226, 668, 0.82, flip=True))
    out.append(place(sphinx(W(L) / 0.82, CREAM, GOLD), 274, 668, 0.82))
    return "".join(out)


# [SECTION] VIII - XIV
def strength(L, detail):
    """A woman in a white gown bends to the lion and gently shuts its mouth with her bare hands;
    the lemniscate floats over her head."""
    out = [glow(250, 420, 270)]
    out.append(P("M250,620 L350,470 L400,540 L440,500 L530,620 Z", L * 0.6, fill=NIGHT_3, colour=GOLD_DARK,
                 extra='opacity="0.8"'))
    out.append(P("M0,612 Q140,582 260,594 T500,582 L500,700 L0,700 Z", L * 0.6, fill=NIGHT_2, colour=GOLD_DARK))
    out.append(place(lion(W(L) / 0.92), 214, 624, 0.92))
    w = Silhouette(GOLD_DARK, W(L))
    arm(w, (100, 282), (128, 366), (170, 496))
    w.part(curve([(110, 266), (88, 284), (80, 330), (86, 376), (72, 430), (48, 520), (26, 614), (92, 626),
                  (160, 616), (154, 530), (150, 450), (146, 404), (154, 350), (150, 290), (134, 268)], k=0.17))
    head(w, 141, 240, (126, 268), style="long", turn=22, size=1.2, facing=1)
    arm(w, (140, 282), (184, 352), (178, 462), front=True)
    w.detail(line("M88,430 Q76,520 56,606 M112,436 Q112,520 106,618 M134,430 Q142,520 148,610", L * 0.35,
                  GOLD_DARK, 0.6))
    for x, y in ((86, 380), (110, 388), (136, 382)):
        w.detail(rose(x, y, 10, L * 0.5, ROSE))
    out.append(w.svg())
    out.append(infinity(140, 150, 100, L))
    if detail:
        out.append(small_stars([(60, 70), (430, 110), (330, 250)], 10))
    return "".join(out)


def hermit(L, detail):
    """The old man stands on the snowy mountain top, holding up his lantern and leaning on his
    staff."""
    out = [P("M350,70 a40,40 0 1,0 40,58 a30,30 0 1,1 -40,-58 Z", L, fill=CREAM, colour=GOLD_DARK)]
    out.append(P("M0,700 L0,560 L120,470 L250,560 L330,500 L500,600 L500,700 Z", L * 0.8, fill=NIGHT_3))
    out.append(P("M60,700 L200,540 L320,620 L400,580 L500,640 L500,700 Z", L, fill="#dfe3ef", colour=GOLD_DARK))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(268, 236), (300, 256), (318, 340), (330, 450), (344, 560), (330, 588), (240, 590), (214, 566),
                  (226, 460), (232, 350), (240, 264)], k=0.17), "#8d93b0")
    arm(p, (300, 268), (312, 350), (300, 420), sleeve="#8d93b0")
    at = head(p, 262, 226, (266, 254), style="hood", hair="#8d93b0", size=1.25, facing=-1, turn=-8)
    p.part(curve([at(-0.7, 0.6), at(-0.9, 1.6), at(-0.5, 3.0), at(0, 1.6), at(0.1, 0.8)], k=0.2), CREAM)  # beard
    arm(p, (244, 272), (208, 310), (176, 262), sleeve="#8d93b0", front=True)
    p.detail(line("M250,360 Q244,460 236,570 M290,360 Q300,460 312,572", L * 0.35, GOLD_DARK, 0.6))
    out.append(p.svg())
    out.append(outlined("M302,410 L336,604", L * 2.2, "#8a6a3a", NIGHT_0, L * 0.7))
    out.append(glow(168, 300, 130))
    out.append(P("M168,254 L168,268", L, colour=GOLD))
    lamp = "M148,268 L188,268 L196,300 L188,344 L148,344 L140,300 Z"
    out.append(P(lamp, L, fill=NIGHT_1))
    out.append(P("M152,260 L184,260 L188,268 L148,268 Z", L * 0.8, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(168, 306, 24, 14, 6, -90), L * 0.5, fill=GOLD_LIGHT, colour=GOLD_LIGHT))
    return "".join(out)


def corner_beasts(L, books=True):
    """The angel, the eagle, the lion and the bull in the four corners, each on a cloud (with an
    open book)."""
    out = []
    for (x, y), beast in (((78, 92), angel_bust), ((422, 92), eagle_bust), ((78, 612), lion_bust),
                          ((422, 612), bull_bust)):
        out.append(cloud(x, y + 44, 140, L * 0.8, opacity=0.9))
        out.append(place(beast(W(L) / 0.95), x, y, 0.95))
        if books:
            out.append(open_book(x, y + 62, 52, CREAM, L * 0.5))
    return "".join(out)


def wheel(L, detail):
    """The wheel of fortune turns in the sky; the snake slides down its side; in the four corners
    the angel, the eagle, the lion and the bull read their open books."""
    cx, cy = 250, 350
    out = [glow(cx, cy, 250)]
    out.append(C(cx, cy, 170, L * 1.6, fill=NIGHT_2))
    out.append(C(cx, cy, 136, L, fill=NIGHT_3))
    out.append(C(cx, cy, 153, L * 0.6, colour=GOLD_DARK))
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x, y = cx + 153 * math.cos(a), cy + 153 * math.sin(a)
        if i % 2 == 0:
            out.append(P(star_path(x, y, 13, 6, 4, -90 + i * 45), L * 0.4, fill=GOLD_LIGHT, colour=GOLD))
        else:
            out.append(C(x, y, 7, L * 0.6, fill=ROSE, colour=GOLD_DARK))
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x0, y0 = cx + 36 * math.cos(a), cy + 36 * math.sin(a)
        x1, y1 = cx + 132 * math.cos(a), cy + 132 * math.sin(a)
        out.append(outlined(f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}", L * 1.6, GOLD_LIGHT, GOLD_DARK, L * 0.6))
    out.append(C(cx, cy, 76, L * 0.7, colour=GOLD_LIGHT, extra='stroke-dasharray="4 10"'))
    out.append(C(cx, cy, 36, L * 1.2, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(cx, cy, 26, 11, 8, -90), L * 0.4, fill=GOLD_LIGHT, colour=GOLD_LIGHT))
    out.append(snake([(96, 470), (74, 430), (72, 380), (70, 330), (80, 280), (100, 240), (124, 210)], 14,
                     fill="#e3b74f", edge_w=W(L)))
    out.append(corner_beasts(L))
    return "".join(out)


def justice(L, detail):
    """The goddess sits upright between two pillars, the straight sword raised in her right hand
    and the scales in her left."""
    out = [P("M100,110 L400,110 L400,600 L100,600 Z", L * 0.6, fill=VIOLET, colour=GOLD_DARK,
             extra='fill-opacity="0.55"')]
    out.append(pillar(70, 100, 620, 56, L, "#8b8fa8"))
    out.append(pillar(430, 100, 620, 56, L, "#8b8fa8"))
    out.append(R(150, 590, 200, 40, L, fill=NIGHT_2, rx=6))
    p = Silhouette(GOLD_DARK, W(L))
    p.part(curve([(226, 256), (196, 280), (186, 380), (180, 470), (160, 540), (156, 596), (250, 606), (344, 596),
                  (340, 540), (320, 470), (314, 380), (304, 280), (274, 256)], k=0.17), "#b8454f")
    p.part(curve([(232, 256), (214, 276), (196, 360), (176, 470), (214, 460), (232, 360), (250, 300), (268, 360),
                  (286, 460), (324, 470), (304, 360), (286, 276), (268, 256)], k=0.17), LEAF)
    at = head(p, 250, 224, (250, 258), style="long", hair=GOLD, size=1.2)
    arm(p, (218, 282), (190, 330), (176, 300), sleeve="#b8454f")
    arm(p, (282, 282), (316, 330), (330, 300), sleeve="#b8454f", front=True)
    out.append(p.svg())
    out.append(crown(at, L, 3))
    out.append(sword(176, 96, 272, L))
    out.append(scales(332, 280, 50, L))
    return "".join(out)


def hanged_man(L, detail):
    """The man hangs upside down from the living tree by one foot, the other leg crossed behind
    the knee, his hands behind his back, a halo shining round his head."""
    out = [P("M0,640 Q120,610 250,622 T500,612 L500,700 L0,700 Z", L * 0.6, fill="#4f6b4a", colour=GOLD_DARK)]
    out.append(P("M70,70 L430,70", L * 7, colour="#6b4b2a") + P("M70,70 L430,70", L * 1.2, colour=GOLD_DARK))
    out.append(P("M90,70 L96,640 M410,70 L404,640", L * 6, colour="#6b4b2a"))
    out.append(P("M90,80 L96,640 M410,80 L404,640", L * 0.8, colour=GOLD_DARK))
    for x, y in ((92, 200), (408, 300), (94, 420), (406, 520), (200, 60), (320, 60), (140, 66), (380, 66)):
        out.append(P(f"M{x},{y} q-16,-10 -26,4 q14,8 26,-4 Z M{x},{y} q16,-10 26,4 q-14,8 -26,-4 Z",
                     L * 0.5, fill=LEAF, colour=GOLD_DARK))
    out.append(P("M250,74 L250,100", L * 1.6, colour=CREAM))
    out.append(glow(250, 540, 130))
    out.append(C(250, 546, 62, L * 1.1, fill="none", colour=GOLD_LIGHT, extra='stroke-dasharray="2 10"'))
    out.append(C(250, 546, 46, L * 0.8, fill=GOLD_LIGHT, colour=GOLD, extra='fill-opacity="0.35"'))
    p = Silhouette(GOLD_DARK, W(L))
    arm(p, (222, 472), (182, 410), (232, 356), sleeve=SKY, bare=True, width=1.15)
    arm(p, (278, 472), (318, 410), (268, 356), sleeve=SKY, bare=True, width=1.15)
    leg(p, (258, 300), (326, 236), (258, 196), (250, 176), cloth="#b8454f", skin="#b8454f", bare_from=2, width=1.15)
    leg(p, (244, 302), (246, 200), (250, 108), (268, 100), cloth="#b8454f", skin="#b8454f", bare_from=2, width=1.15)
    p.part(curve([(222, 482), (206, 450), (204, 380), (198, 318), (226, 296), (274, 296), (302, 318), (296, 380),
                  (294, 450), (278, 482)], k=0.17), SKY)
    head(p, 250, 524, (250, 484), style="short", size=1.35, turn=180)
    p.detail(P("M206,334 L294,334", L * 0.9, colour=GOLD))
    out.append(p.svg())
    return "".join(out)


def death(L, detail):
    """The knight on the white horse carries the black flag with the white rose; before him a
    woman turns her head away; far off the sun rises between two towers."""
    out = [P("M0,480 L500,480 L500,700 L0,700 Z", L * 0.5, fill=NIGHT_2, colour=GOLD_DARK)]
    out.append(glow(420, 470, 110))
    out.append(P("M372,480 A48,48 0 0,1 468,480 Z", L * 0.8, fill="url(#sunFill)", colour=GOLD_DARK))
    out.append(rays(420, 480, 56, 84, 7, L * 0.6, rot=-180 + 22.5))
    out.append(tower(356, 482, 34, 110, L * 0.7, windows=detail))
    out.append(tower(484, 482, 34, 110, L * 0.7, windows=detail))
    out.append(place(horse(W(L) / 1.3, CREAM, GOLD), 370, 640, 1.3, flip=True))
    k = Silhouette(GOLD_DARK, W(L))
    leg(k, (222, 424), (204, 474), (214, 526), (200, 534), cloth="#3a3f5c", skin="#3a3f5c", bare_from=2)
    k.part(curve([(232, 318), (210, 338), (206, 380), (208, 430), (256, 440), (262, 390), (256, 338)], k=0.18),
           "#3a3f5c")
    at = head(k, 232, 292, (232, 318), hair="#3a3f5c", skin="#3a3f5c", style="hood", size=1.2, facing=-1)
    arm(k, (222, 336), (194, 370), (166, 352), sleeve="#3a3f5c", skin="#3a3f5c", front=True)
    out.append(k.svg())
    out.append(P(f"M{f(at(0.2, -1.6)[0])},{f(at(0.2, -1.6)[1])} q10,-14 26,-20", L * 1.4, colour=EMBER))
    out.append(P("M160,560 L160,150", L * 1.6, colour="#8a6a3a"))
    out.append(P("M162,156 Q230,150 300,166 Q270,210 306,260 Q236,246 162,260 Z", L, fill=NIGHT_0, colour=GOLD))
    out.append(rose(226, 208, 26, L * 0.8))
    w = Silhouette(GOLD_DARK, W(L))
    w.part(curve([(80, 560), (56, 590), (40, 650), (60, 690), (160, 690), (150, 650), (126, 600), (100, 560)],
                 k=0.2), CREAM)
    head(w, 84, 532, (90, 560), style="long", hair=GOLD, size=1.05, facing=-1, turn=-20)
    arm(w, (78, 574), (52, 610), (44, 580), bare=True, front=True)
    out.append(w.svg())
    return "".join(out)


def temperance(L, detail):
    """The angel pours water between two cups, one foot in the pool and one on the land; behind,
    a path leads to the mountains, where a crown shines."""
    out = [glow(420, 350, 110)]
    out.append(P("M340,470 L400,380 L440,420 L480,360 L520,470 Z", L * 0.6, fill=NIGHT_3, colour=GOLD_DARK))
    out.append(C(442, 330, 26, L * 0.8, fill="url(#sunFill)", colour=GOLD_DARK))
    out.append(P("M420,326 L420,306 L431,318 L442,300 L453,318 L464,306 L464,326 Z", L * 0.5, fill=GOLD,
                 colour=GOLD_DARK))
    out.append(P("M0,560 L250,540 L500,560 L500,700 L0,700 Z", L * 0.6, fill="#4f6b4a", colour=GOLD_DARK))
    out.append(P("M0,590 Q120,560 230,600 Q250,640 200,700 L0,700 Z", L * 0.6, fill=SKY, colour=GOLD_DARK,
                 extra='fill-opacity="0.85"'))
    out.append(P("M300,560 Q350,520 380,480 Q400,450 420,430", L * 2.4, colour="#c9b27a", extra='opacity="0.8"'))
    p = Silhouette(GOLD_DARK, W(L))
    wing(p, (236, 262), 200, 0.8, "#b8454f", 6, -1)
    wing(p, (264, 262), 130, 0.8, "#b8454f", 6, 1)
    p.part(curve([(234, 246), (208, 268), (200, 350), (196, 460), (176, 580), (212, 626), (290, 626), (312, 580),
                  (300, 460), (296, 350), (290, 268), (266, 246)], k=0.17), CREAM)
    head(p, 250, 214, (250, 246), style="long", hair=GOLD, size=1.2)
    arm(p, (220, 270), (190, 320), (170, 344), sleeve=CREAM)
    arm(p, (280, 270), (312, 340), (318, 410), sleeve=CREAM, front=True)
    p.detail(P("M230,300 L270,300 L250,270 Z", L * 0.7, colour=GOLD))
    p.detail(R(236, 306, 28, 28, L * 0.7, colour=GOLD))
    out.append(p.svg())
    out.append(P("M212,626 l-18,20 l30,0 Z", L * 0.6, fill=CREAM, colour=GOLD_DARK))
    out.append('<g transform="rotate(40 160 330)">' + cup(160, 310, 56, L) + "</g>")
    out.append(cup(322, 402, 56, L))
    stream = "M186,338 C240,350 300,360 322,404"
    out.append(P(stream, L * 3.6, colour=SKY, extra='opacity="0.9"'))
    out.append(P(stream, L * 1.0, colour="#ffffff", extra='opacity="0.8"'))
    for x in (110, 150):
        out.append(P(f"M{x},600 l-8,-30 l8,8 l8,-8 Z", L * 0.5, fill=VIOLET, colour=GOLD_DARK))
    return "".join(out)


# [SECTION] XV - XXI
def devil(L, detail):
    """The devil squats on his pedestal over a man and a woman chained to it by the neck; the
    chains hang loose enough to slip off."""
    out = [glow(250, 200, 180, "Violet")]
    d = Silhouette(GOLD_DARK, W(L))
    wing(d, (236, 200), 190, 0.9, "#2a1838", 4, -1)
    wing(d, (264, 200), 190, 0.9, "#2a1838", 4, 1)
    d.part(curve([(226, 190), (196, 214), (190, 300), (206, 380), (294, 380), (310, 300), (304, 214), (274, 190)],
                 k=0.2), "#4a2d52")
    arm(d, (208, 214), (168, 200), (160, 150), sleeve="#4a2d52", skin="#4a2d52")
    arm(d, (292, 214), (320, 270), (328, 320), sleeve="#4a2d52", skin="#4a2d52", front=True)
    at = head(d, 250, 160, (250, 190), skin="#4a2d52", style="bald", size=1.3)
    for sd in (-1, 1):
        d.part(curve([at(sd * 0.5, -0.9), at(sd * 1.3, -2.0), ("c",) + at(sd * 1.2, -2.6), at(sd * 0.9, -1.6),
                      at(sd * 0.2, -1.1)], k=0.2), CREAM)
    out.append(d.svg())
    out.append(P(star_path(*at(0, -0.5), 10, 4, 5, 90), L * 0.4, colour=GOLD_LIGHT))
    out.append(wand(328, 318, 340, 420, L, "#8a6a3a"))
    out.append(P("M340,420 q-14,20 0,36 q14,-16 0,-36 Z", L * 0.6, fill=EMBER, colour=GOLD))
    out.append(R(170, 380, 160, 70, L * 1.2, fill=NIGHT_0, rx=6))
    out.append(C(250, 414, 12, L, colour=GOLD))
    for x, hair, style, colour in ((150, GOLD, "long", ROSE), (350, "#6b4b2a", "short", SKY)):
        p = Silhouette(GOLD_DARK, W(L))
        face = 1 if x < 250 else -1
        p.part(curve([(x - 16, 510), (x - 30, 530), (x - 36, 600), (x - 36, 660), (x + 36, 660), (x + 36, 600),
                      (x + 30, 530), (x + 16, 510)], k=0.17), colour)
        arm(p, (x - 28, 528), (x - 36, 590), (x - 30, 640), bare=True)
        head(p, x, 482, (x, 512), hair=hair, style=style, size=1.05, facing=face)
        arm(p, (x + 28, 528), (x + 36, 590), (x + 30, 640), bare=True, front=True)
        out.append(p.svg())
        for i in range(6):  # the loose chain from the ring to the neck
            t = (i + 0.5) / 6
            cx = 250 + (x - 250) * t
            cy = 414 + (512 - 414) * t + 30 * math.sin(math.pi * t)
            out.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="9" ry="5.5" fill="none" stroke="{GOLD}" '
                       f'stroke-width="{f(L * 0.9)}" transform="rotate({35 * face if i % 2 else -20 * face} '
                       f'{f(cx)} {f(cy)})"/>')
    return "".join(out)


def tower_card(L, detail):
    """The lightning strikes the tower: the crown flies off its top and flames leap from its
    windows."""
    out = [P("M120,700 L170,620 L330,620 L380,700 Z", L * 0.8, fill=NIGHT_3)]
    body = "M190,620 L205,220 L295,220 L310,620 Z"
    out.append(P(body, L * 1.3, fill="#6f7390"))
    for y in range(260, 620, 40):
        out.append(P(f"M{200 + (y - 220) * 0.03},{y} L{300 - (y - 220) * 0.03},{y}", L * 0.4, colour=GOLD_DARK,
                     extra='opacity="0.6"'))
    out.append(P("M180,220 L320,220 L320,180 L300,180 L300,198 L280,198 L280,180 L260,180 L260,198 "
                 "L240,198 L240,180 L220,180 L220,198 L200,198 L200,180 L180,180 Z", L * 1.2, fill="#6f7390"))
    for x, y in ((232, 310), (262, 410), (230, 500)):
        out.append(R(x, y, 26, 38, L * 0.8, fill=EMBER, colour=GOLD_DARK, rx=12))
        out.append(P(f"M{x + 4},{y} q-2,-24 10,-34 q-2,16 10,22 q4,-10 2,-18 q14,14 4,30 Z",
                     L * 0.5, fill=EMBER, colour=EMBER))
    out.append(P("M200,190 q20,-50 50,-40 q-10,30 20,20 q20,-30 10,-50 q40,30 20,80 Z", L * 0.6, fill=EMBER,
                 colour=GOLD))
    out.append('<g transform="rotate(28 370 110)">' +
               P("M325,134 L325,94 L348,114 L370,84 L392,114 L415,94 L415,134 Z", L * 1.2,
                 fill=GOLD, colour=GOLD_DARK) + "</g>")
    bolt = "M30,20 L170,120 L140,132 L250,200 L180,142 L210,134 L70,30 Z"
    out.append(glow(170, 120, 140))
    out.append(P(bolt, L * 1.1, fill=GOLD_LIGHT, colour=GOLD))
    if detail:
        for x, y in ((120, 300), (380, 340), (90, 460), (410, 490), (140, 560), (360, 260)):
            out.append(P(f"M{x},{y} l6,14 l-12,0 Z", L * 0.4, fill=GOLD_LIGHT, colour=GOLD))
    return "".join(out)


def star_card(L, detail):
    """Under the great star and seven small ones a woman kneels at the pool and pours water from
    two jugs, one into the pool, one onto the dry land."""
    out = [glow(250, 140, 200)]
    out.append(P(star_path(250, 130, 110, 30, 8, -90), L * 1.2, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(250, 130, 72, 22, 8, -67.5), L * 0.8, fill=GOLD_LIGHT, colour=GOLD))
    for i in range(7):
        a = math.radians(-180 + i * 30)
        x, y = 250 + 200 * math.cos(a), 190 + 150 * math.sin(a)
        if i in (0, 6):
            y = 270
        out.append(P(star_path(x, y, 20, 6, 8, -90), L * 0.5, fill=GOLD_LIGHT, colour=GOLD))
    out.append(P("M0,520 L500,520 L500,700 L0,700 Z", L * 0.5, fill="#4f6b4a", colour=GOLD_DARK))
    out.append(P("M0,540 Q150,520 240,560 Q270,620 220,700 L0,700 Z", L * 0.6, fill=NIGHT_3, colour=SKY))
    out.append(P("M20,610 q25,-12 50,0 q25,12 50,0 q25,-12 50,0 M30,650 q25,-12 50,0 q25,12 50,0 q25,-12 50,0",
                 L * 0.7, colour=SKY))
    p = Silhouette(GOLD_DARK, W(L))
    leg(p, (300, 512), (296, 596), (370, 604), (384, 610), bare_from=0)               # knee on the land
    p.part(curve([(282, 398), (262, 420), (262, 470), (272, 520), (310, 530), (328, 500), (318, 450), (308, 410),
                  (298, 398)], k=0.2), CREAM)
    leg(p, (284, 510), (222, 486), (206, 584), (190, 592), bare_from=0, front=True)   # foot in the pool
    at = head(p, 280, 358, (286, 398), style="long", hair=GOLD, size=1.15, facing=-1, turn=-14)
    arm(p, (300, 410), (346, 448), (384, 462), bare=True)
    arm(p, (270, 412), (232, 440), (190, 448), bare=True, front=True)
    out.append(p.svg())
    jug = "M-14,-26 L14,-26 C30,-4 30,22 14,34 L-14,34 C-30,22 -30,-4 -14,-26 Z"
    out.append(place(P(jug, L, fill=ROSE, colour=GOLD_DARK), 176, 454, 1.0, rotate=-70))
    out.append(place(P(jug, L, fill=ROSE, colour=GOLD_DARK), 396, 466, 1.0, flip=True, rotate=70))
    out.append(P("M160,462 C150,500 150,540 156,590", L * 3, colour=SKY))
    out.append(P("M414,476 C426,500 432,520 422,536 M422,536 q-30,6 -50,0 M422,536 q10,10 30,10", L * 2.4,
                 colour=SKY))
    return "".join(out)


def moon_card(L, detail):
    """Under the moon the dog and the wolf howl; a crayfish crawls out of the pool onto the path
    that runs between two towers to the mountains."""
    out = [glow(250, 150, 200, "Sky")]
    out.append(rays(250, 150, 100, 140, 24, L * 0.7, colour=GOLD_LIGHT))
    out.append(C(250, 150, 92, L * 1.2, fill="url(#moonFill)", colour=GOLD))
    out.append(P("M250,58 A92,92 0 0,0 250,242 A66,92 0 0,1 250,58 Z", L * 0.6, fill="#aab2d8", colour="#aab2d8",
                 extra='opacity="0.7"'))
    if detail:
        for x, y in ((160, 280), (220, 300), (290, 290), (350, 270)):
            out.append(P(f"M{x},{y} q6,10 0,16 q-6,-6 0,-16 Z", L * 0.6, fill=GOLD_LIGHT, colour=GOLD))
    out.append(mountains(L, 420, peaks=((0, 40), (120, 0), (200, -40), (250, -10), (320, -50), (400, 0), (500, 40))))
    out.append(P("M0,440 L500,440 L500,700 L0,700 Z", 0.1, fill="#3c4f46", colour="#3c4f46"))
    out.append(tower(60, 470, 70, 150, L))
    out.append(tower(440, 470, 70, 150, L))
    out.append(P("M244,440 C230,470 300,490 250,520 C200,556 240,580 220,610 L290,610 "
                 "C290,580 260,556 300,524 C350,490 262,470 256,440 Z", L * 0.8, fill=GOLD, colour=GOLD_DARK,
                 extra='fill-opacity="0.8"'))
    out.append(place(howler(W(L) / 0.8, CREAM), 58, 560, 0.8))
    out.append(place(howler(W(L) / 0.8, "#9aa0bd", wolf=True), 442, 560, 0.8, flip=True))
    out.append(P("M40,600 Q250,580 460,600 L480,700 L20,700 Z", L * 0.6, fill=NIGHT_3, colour=SKY))
    out.append(water(640, L, n=2))
    out.append(place(crayfish(W(L) / 0.8), 250, 640, 0.8))
    return "".join(out)


def sun_card(L, detail):
    """Under the sun a child rides a white horse, arms spread wide, holding a red flag high;
    sunflowers look over the wall behind."""
    out = [sun_disc(250, 150, 84, L, n=16)]
    out.append(R(0, 440, 500, 70, L, fill="#8b8fa8"))
    if detail:
        for y in (454, 480):
            for x in range(0, 500, 50):
                off = 25 if y == 480 else 0
                out.append(R(x + off, y - 10, 50, 26, L * 0.4, colour=GOLD_DARK))
    for x, y in ((70, 410), (170, 390), (330, 390), (430, 410)):
        out.append(P(f"M{x},{y + 20} L{x},450", L * 1.4, colour=LEAF))
        for i in range(12):
            a = math.radians(i * 30)
            out.append(f'<ellipse cx="{f(x + 20 * math.cos(a))}" cy="{f(y + 20 * math.sin(a))}" rx="11" '
                       f'ry="5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="{f(L * 0.4)}" '
                       f'transform="rotate({i * 30} {f(x + 20 * math.cos(a))} {f(y + 20 * math.sin(a))})"/>')
        out.append(C(x, y, 11, L * 0.6, fill="#6b4b2a", colour=GOLD_DARK))
    out.append(P("M0,510 L500,510 L500,700 L0,700 Z", L * 0.5, fill="#4f6b4a", colour=GOLD_DARK))
    out.append(place(horse(W(L) / 1.3, CREAM, GOLD), 70, 680, 1.3))
    c = Silhouette(GOLD_DARK, W(L))
    leg(c, (212, 478), (250, 506), (246, 560), (256, 566), bare_from=0)
    c.part(curve([(210, 400), (196, 420), (194, 470), (212, 490), (236, 484), (238, 440), (228, 404)], k=0.2), CREAM)
    arm(c, (204, 416), (170, 398), (138, 374), bare=True)
    head(c, 216, 374, (216, 402), style="curls", hair=GOLD, size=1.05)
    arm(c, (230, 416), (262, 396), (296, 372), bare=True, front=True)
    out.append(c.svg())
    out.append(P("M136,380 L118,210", L * 1.4, colour="#8a6a3a"))
    out.append(P("M120,214 Q70,220 30,250 Q60,270 40,310 Q90,280 124,290 Z", L * 0.8, fill="#d9534f",
                 colour=GOLD_DARK))
    for dx in (-16, 0, 16):
        out.append(P(star_path(216 + dx, 346, 6, 2.4, 5), L * 0.3, fill=GOLD_LIGHT, colour=GOLD))
    return "".join(out)


def judgement(L, detail):
    """The angel's trumpet sounds from the clouds; the people rise from their coffins with their
    arms spread wide."""
    out = [rays(250, 40, 60, 300, 13, L * 0.6, colour=GOLD_LIGHT, rot=30)]
    out.append(cloud(250, 330, 480, L, opacity=0.95))
    a = Silhouette(GOLD_DARK, W(L))
    wing(a, (236, 170), 170, 0.8, "#b8454f", 5, -1)
    wing(a, (264, 170), 170, 0.8, "#b8454f", 5, 1)
    a.part(curve([(234, 156), (214, 176), (210, 250), (290, 250), (286, 176), (266, 156)], k=0.2), CREAM)
    head(a, 250, 128, (250, 158), style="long", hair=GOLD, size=1.15)
    arm(a, (224, 172), (196, 210), (176, 232), sleeve=CREAM, bare=True)
    arm(a, (276, 172), (248, 214), (210, 238), sleeve=CREAM, bare=True, front=True)
    out.append(a.svg())
    out.append(cloud(250, 310, 300, L, opacity=1.0))
    out.append(trumpet((214, 232), (106, 330), L, bell=26))
    out.append(P("M148,286 L130,340 L180,360 L196,306 Z", L * 0.7, fill=CREAM, colour=GOLD_DARK))
    out.append(P("M156,316 L176,322 M170,304 L160,340", L * 1.6, colour="#d9534f"))
    out.append(mountains(L, 420, peaks=((0, 40), (80, -30), (150, 20), (380, 20), (440, -40), (500, 0))))
    out.append(P("M0,470 L500,470 L500,700 L0,700 Z", 0.1, fill=NIGHT_2, colour=NIGHT_2))
    out.append(water(660, L, n=1))
    for x, hair, style, k in ((110, "#6b4b2a", "short", 1.0), (250, GOLD, "curls", 0.8), (390, GOLD, "long", 1.0)):
        p = Silhouette(GOLD_DARK, W(L))
        top = 520 - 120 * k
        p.part(curve([(x - 14 * k, top + 30 * k), (x - 28 * k, top + 46 * k), (x - 30 * k, 540), (x + 30 * k, 540),
                      (x + 28 * k, top + 46 * k), (x + 14 * k, top + 30 * k)], k=0.2), "#c9cde0")
        for sd in (-1, 1):
            arm(p, (x + sd * 24 * k, top + 44 * k), (x + sd * 52 * k, top + 16 * k), (x + sd * 66 * k, top - 26 * k),
                sleeve="#c9cde0", skin="#c9cde0", bare=True, width=k)
        head(p, x, top, (x, top + 30 * k), skin="#c9cde0", hair=hair, style=style, size=1.05 * k)
        out.append(p.svg())
        out.append(coffin(x, 540, 110 * k, L))
    return "".join(out)


def world(L, detail):
    """A figure dances in the laurel wreath tied with ribbons, a wand in each hand; in the four
    corners the angel, the eagle, the lion and the bull."""
    cx, cy, rx, ry = 250, 350, 140, 230
    out = [glow(cx, cy, 240, "Violet")]
    out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{NIGHT_1}" stroke="{LEAF}" '
               f'stroke-width="{f(L * 2)}"/>')
    for i in range(36):
        t = math.radians(i * 10)
        x, y = cx + rx * math.cos(t), cy + ry * math.sin(t)
        tang = math.degrees(math.atan2(ry * math.cos(t), -rx * math.sin(t)))
        if i in (9, 27) or (detail is False and i % 2):
            continue
        for side in (-1, 1):
            out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="15" ry="6.5" fill="{LEAF}" '
                       f'stroke="{GOLD_DARK}" stroke-width="{f(L * 0.4)}" '
                       f'transform="rotate({f(tang + 40 * side)} {f(x)} {f(y)}) translate({side * 9} 0)"/>')
    for y in (cy - ry, cy + ry):
        out.append(infinity(cx, y, 64, L * 0.9, colour="#d9534f"))
    p = Silhouette(GOLD_DARK, W(L))
    leg(p, (244, 400), (292, 462), (258, 490), (248, 500), bare_from=0)
    leg(p, (256, 400), (250, 480), (252, 560), (264, 566), bare_from=0)
    p.part(curve([(240, 250), (226, 270), (228, 330), (234, 400), (266, 410), (272, 330), (274, 270), (260, 250)],
                 k=0.2), CREAM)
    arm(p, (232, 266), (200, 300), (176, 332), bare=True)
    head(p, 250, 222, (250, 250), style="long", hair=GOLD, size=1.1, facing=-1, turn=-8)
    arm(p, (268, 266), (300, 240), (322, 206), bare=True, front=True)
    p.part(curve([(268, 256), (222, 300), (214, 380), (250, 430), (292, 460), (280, 400), (246, 360), (268, 300)],
                 k=0.2), VIOLET, front=True)
    out.append(p.svg())
    out.append(wand(168, 300, 182, 370, L))
    out.append(wand(314, 172, 330, 240, L))
    out.append(corner_beasts(L, books=False))
    return "".join(out)


SYMBOLS = [fool, magician, high_priestess, empress, emperor, hierophant, lovers, chariot,
           strength, hermit, wheel, justice, hanged_man, death, temperance, devil, tower_card,
           star_card, moon_card, sun_card, judgement, world]
