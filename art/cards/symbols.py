"""The symbol drawn on each of the 22 card faces.

Each function draws its card's emblem inside a 500 x 600 box (centre x 250) and
returns an SVG fragment. `L` is the base line width: the full-size faces use a
fine line, the small history pictures a heavy one; `detail` is False for the
small pictures, which leave out the finest ornaments.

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


def hills(y, L, fill=NIGHT_2, peaks=((0, 40), (140, -30), (300, 20), (430, -40), (500, 10))):
    d = f"M0,600 L0,{f(y + peaks[0][1])} "
    for x, dy in peaks[1:]:
        d += f"L{f(x)},{f(y + dy)} "
    d += "L500,600 Z"
    return P(d, L, fill=fill)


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


# [SECTION] 0 - VII
def fool(L, detail):
    out = [sun_disc(390, 90, 38, L * 0.8)]
    out.append(P("M0,600 L0,512 Q90,494 196,500 L214,522 L204,548 L226,572 L220,600 Z", L, fill=NIGHT_3))
    out.append(P("M10,508 q10,-14 20,0 q10,-14 20,0 M120,498 q10,-14 20,0", L * 0.8, colour=LEAF))
    for d, col in (("M150,400 C132,318 108,270 70,232 C140,250 200,300 232,400 Z", ROSE),
                   ("M350,400 C368,318 392,270 430,232 C360,250 300,300 268,400 Z", SKY),
                   ("M196,400 C208,312 232,238 250,168 C268,238 292,312 304,400 Z", VIOLET)):
        out.append(P(d, L, fill=col, colour=GOLD_DARK))
    out.append(R(136, 392, 228, 44, L, fill=GOLD, colour=GOLD_DARK, rx=20))
    for x in (170, 210, 250, 290, 330):
        out.append(P(star_path(x, 414, 11, 5, 4, -90), L * 0.5, fill=NIGHT_1, colour=NIGHT_1))
    for x, y in ((70, 232), (430, 232), (250, 168)):
        out.append(C(x, y, 17, L, fill=GOLD_LIGHT, colour=GOLD_DARK))
    out.append(rose(120, 470, 30, L))
    if detail:
        out.append(small_stars([(60, 90), (300, 60), (460, 330), (40, 330)], 10))
    return "".join(out)


def magician(L, detail):
    out = [infinity(250, 70, 150, L)]
    out.append(glow(250, 150, 90))
    out.append(outlined("M250,150 L250,420", L * 3, CREAM, GOLD_DARK, L * 0.8))
    out.append(C(250, 146, 14, L, fill=CREAM, colour=GOLD_DARK))
    out.append(R(40, 440, 420, 30, L, fill=GOLD, colour=GOLD_DARK, rx=6))
    out.append(R(70, 470, 360, 110, L, fill=NIGHT_2))
    out.append(cup(105, 365, 58, L))
    out.append(C(190, 410, 28, L, fill=NIGHT_3))
    out.append(P(star_path(190, 412, 22, 9, 5), L * 0.6, colour=GOLD_LIGHT))
    out.append(P("M310,436 L310,350 L318,336 L326,350 L326,436 Z M296,418 L340,418", L, fill=CREAM))
    out.append(P("M395,436 L395,362", L * 3.2, colour=GOLD_DARK) + P("M395,436 L395,362", L * 1.8, colour=EMBER))
    out.append(P("M40,200 L110,270 M460,200 L390,270", L * 0.8, extra='opacity="0.6"'))
    if detail:
        out.append(small_stars([(110, 160), (390, 160), (250, 250)], 11))
    return "".join(out)


def high_priestess(L, detail):
    out = [P("M110,560 L110,120 L390,120 L390,560", L * 0.6, colour=GOLD_DARK)]
    veil = "M120,170 L380,170 L380,540 L120,540 Z"
    out.append(P(veil, L * 0.6, fill=NIGHT_3, colour=GOLD_DARK, extra='opacity="0.75"'))
    if detail:
        for x in (170, 250, 330):
            for y in (260, 360, 460):
                out.append(C(x, y, 12, L * 0.6, fill=ROSE, colour=GOLD_DARK, extra='opacity="0.7"'))
    for x, fill, tint in ((80, NIGHT_0, GOLD), (420, CREAM, GOLD_DARK)):
        out.append(R(x - 34, 110, 68, 450, L, fill=fill, colour=GOLD_DARK, rx=4))
        out.append(R(x - 44, 90, 88, 24, L, fill=GOLD, colour=GOLD_DARK, rx=6))
        out.append(R(x - 44, 556, 88, 24, L, fill=GOLD, colour=GOLD_DARK, rx=6))
        out.append(C(x, 200, 15, L * 0.8, colour=tint))
    out.append(glow(250, 150, 110, "Sky"))
    out.append(C(250, 150, 42, L, fill="url(#moonFill)", colour=GOLD_LIGHT))
    for s in (-1, 1):
        cx = 250 + s * 82
        out.append(P(f"M{cx + s * 10},{110} A42,42 0 1,{1 if s < 0 else 0} {cx + s * 10},{190} "
                     f"A32,40 0 1,{0 if s < 0 else 1} {cx + s * 10},{110} Z", L,
                     fill="url(#moonFill)", colour=GOLD_LIGHT))
    out.append(R(180, 360, 140, 90, L, fill=CREAM, colour=GOLD_DARK, rx=10))
    out.append(C(180, 405, 14, L, fill=GOLD, colour=GOLD_DARK))
    out.append(C(320, 405, 14, L, fill=GOLD, colour=GOLD_DARK))
    out.append(P("M205,392 L295,392 M205,410 L295,410 M205,428 L270,428", L * 0.7, colour=GOLD_DARK))
    return "".join(out)


def empress(L, detail):
    out = [glow(250, 330, 210, "Rose")]
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        out.append(P(star_path(250 + 170 * math.cos(a), 250 + 130 * math.sin(a), 18, 7, 6),
                     L * 0.5, fill=GOLD_LIGHT, colour=GOLD))
    out.append(P(heart_path(250, 350, 330), L * 1.2, fill=NIGHT_3))
    out.append(C(250, 300, 52, L * 3.4, colour=GOLD_LIGHT))
    out.append(P("M250,352 L250,448 M212,404 L288,404", L * 3.4, colour=GOLD_LIGHT))
    for s in (-1, 1):
        x = 250 + s * 195
        d = f"M{x},580 Q{x - s * 10},480 {x + s * 5},400"
        out.append(P(d, L * 1.2, colour=LEAF))
        for j in range(5):
            y = 410 + j * 30
            out.append(P(f"M{f(x - s * 4 + s * 0)},{y} q{s * -22},-8 {s * -30},-34 q{s * 20},4 {s * 30},34 Z",
                         L * 0.6, fill=GOLD, colour=GOLD_DARK))
            out.append(P(f"M{f(x)},{y} q{s * 22},-8 {s * 30},-34 q{s * -20},4 {s * -30},34 Z",
                         L * 0.6, fill=GOLD, colour=GOLD_DARK))
    return "".join(out)


def emperor(L, detail):
    out = [P("M0,520 L90,300 L170,440 L260,250 L360,430 L430,320 L500,470 L500,600 L0,600 Z",
             L, fill="#5b2e3a", colour=GOLD_DARK)]
    out.append(R(120, 250, 260, 310, L * 1.2, fill=NIGHT_2, rx=8))
    out.append(R(150, 290, 200, 240, L * 0.8, fill=NIGHT_3, rx=6))
    for s in (-1, 1):
        x = 250 + s * 130
        d = (f"M{x},250 C{x + s * 60},250 {x + s * 64},180 {x + s * 18},178 "
             f"C{x - s * 20},178 {x - s * 22},222 {x + s * 10},224 C{x + s * 30},224 {x + s * 30},200 {x + s * 14},198")
        out.append(P(d, L * 2.6, colour=CREAM))
        out.append(P(d, L * 1.0, colour=GOLD_DARK))
    crown = "M170,200 L170,120 L210,160 L250,90 L290,160 L330,120 L330,200 Z"
    out.append(P(crown, L * 1.2, fill=GOLD, colour=GOLD_DARK))
    for x, y in ((170, 112), (250, 80), (330, 112)):
        out.append(C(x, y, 10, L, fill=ROSE, colour=GOLD_DARK))
    out.append(R(164, 196, 172, 22, L, fill=GOLD_LIGHT, colour=GOLD_DARK, rx=6))
    out.append(C(250, 330, 26, L * 4.2, colour=GOLD_DARK))
    out.append(C(250, 330, 26, L * 2.2, colour=GOLD_LIGHT))
    out.append(P("M250,356 L250,500 M210,394 L290,394", L * 4.2, colour=GOLD_DARK))
    out.append(P("M250,356 L250,500 M210,394 L290,394", L * 2.2, colour=GOLD_LIGHT))
    return "".join(out)


def hierophant(L, detail):
    out = [glow(250, 200, 170)]
    tiers = ((250, 300, 120), (250, 238, 100), (250, 180, 80))
    out.append(P("M150,330 L160,150 Q250,40 340,150 L350,330 Z", L * 1.2, fill=CREAM, colour=GOLD_DARK))
    for _, y, w in tiers:
        out.append(R(250 - w, y - 12, 2 * w, 24, L, fill=GOLD, colour=GOLD_DARK, rx=10))
        if detail:
            for i in range(-2, 3):
                out.append(C(250 + i * w * 0.38, y, 5, L * 0.5, fill=ROSE, colour=ROSE))
    out.append(R(130, 318, 240, 30, L, fill=GOLD, colour=GOLD_DARK, rx=10))
    out.append(P("M250,84 L250,30 M228,50 L272,50", L * 3.0, colour=GOLD_LIGHT))
    for s, col in ((-1, GOLD_LIGHT), (1, "#d7dbe8")):
        ang = 35 * s
        g = f'<g transform="rotate({ang} 250 470)">'
        d = ("M250,380 L250,560 M250,540 L272,540 M250,518 L266,518")
        g += P(d, L * 4.0, colour=GOLD_DARK) + P(d, L * 2.4, colour=col)
        g += C(250, 372, 26, L * 3.6, colour=GOLD_DARK) + C(250, 372, 26, L * 2.0, colour=col)
        g += "</g>"
        out.append(g)
    return "".join(out)


def lovers(L, detail):
    out = [wings(250, 150, 420, L, fill=NIGHT_3, feathers=5)]
    out.append(sun_disc(250, 130, 46, L * 0.8, n=12, wavy=False))
    out.append(P("M120,600 Q250,470 380,600 Z", L, fill=NIGHT_2))
    out.append(glow(250, 400, 180, "Rose"))
    out.append(P(heart_path(200, 400, 190), L * 1.3, fill=ROSE, colour=GOLD_DARK))
    out.append(P(heart_path(300, 400, 190), L * 1.3, fill=SKY, colour=GOLD_DARK,
                 extra='fill-opacity="0.85"'))
    out.append(P(heart_path(200, 400, 190), L * 1.3, colour=GOLD_DARK))
    if detail:
        out.append(small_stars([(70, 330), (430, 330), (250, 270)], 12))
    return "".join(out)


def chariot(L, detail):
    out = [P("M60,180 Q250,60 440,180 L440,200 Q250,86 60,200 Z", L, fill=NIGHT_3)]
    if detail:
        out.append(small_stars([(130, 152), (190, 126), (250, 116), (310, 126), (370, 152)], 10))
    out.append(P("M100,200 L100,300 M400,200 L400,300", L * 1.4))
    out.append(P("M110,300 L390,300 L370,460 L130,460 Z", L * 1.2, fill=NIGHT_2))
    out.append(wings(250, 370, 240, L * 0.8, fill=GOLD, feathers=3))
    out.append(C(250, 370, 26, L, fill=GOLD_LIGHT, colour=GOLD_DARK))
    for x in (110, 390):
        out.append(C(x, 480, 70, L * 1.6, fill=NIGHT_1))
        out.append(rays(x, 480, 14, 68, 8, L * 0.9))
        out.append(C(x, 480, 14, L, fill=GOLD, colour=GOLD_DARK))
    out.append(P("M30,560 L470,560", L * 0.8, colour=GOLD_DARK))
    return "".join(out)


# [SECTION] VIII - XIV
def strength(L, detail):
    out = [infinity(250, 80, 150, L)]
    out.append(glow(250, 350, 220))
    out.append(P(star_path(250, 350, 170, 128, 14, -90), L * 1.2, fill=EMBER, colour=GOLD_DARK))
    out.append(P(star_path(250, 350, 136, 104, 14, -77), L, fill=GOLD, colour=GOLD_DARK))
    out.append(C(250, 355, 92, L * 1.2, fill=GOLD_LIGHT, colour=GOLD_DARK))
    for s in (-1, 1):
        out.append(C(250 + s * 80, 278, 22, L, fill=GOLD, colour=GOLD_DARK))
        out.append(P(f"M{250 + s * 54},330 q{s * -14},-12 {s * -30},0", L * 1.6, colour=NIGHT_0))
    out.append(P("M228,370 L272,370 L250,394 Z", L, fill=NIGHT_0, colour=NIGHT_0))
    out.append(P("M250,394 L250,412 M250,412 q-20,18 -40,2 M250,412 q20,18 40,2", L * 1.3, colour=NIGHT_0))
    out.append(P("M250,296 L250,350", L * 0.9, colour=GOLD_DARK))
    if detail:
        for s in (-1, 1):
            out.append(P(f"M{250 + s * 40},400 l{s * 36},-6 M{250 + s * 40},410 l{s * 36},6",
                         L * 0.6, colour=GOLD_DARK))
    return "".join(out)


def hermit(L, detail):
    out = [P("M350,50 a44,44 0 1,0 44,64 a34,34 0 1,1 -44,-64 Z", L, fill=CREAM, colour=GOLD_DARK)]
    out.append(hills(470, L, fill=NIGHT_3, peaks=((0, 60), (120, -60), (210, 20), (330, -90), (500, 40))))
    out.append(P("M285,420 L330,380 L375,430 M80,450 L120,410 L150,440", L, colour=CREAM))
    out.append(outlined("M330,110 L150,590", L * 2.6, "#8a6a3a", NIGHT_0, L * 0.8))
    out.append(P("M318,140 Q250,130 225,200", L * 1.1, colour=GOLD_LIGHT))
    out.append(glow(225, 300, 170))
    lamp = "M185,220 L265,220 L280,270 L265,370 L185,370 L170,270 Z"
    out.append(P(lamp, L * 1.2, fill=NIGHT_1))
    out.append(P("M198,200 L252,200 L265,220 L185,220 Z", L, fill=GOLD, colour=GOLD_DARK))
    out.append(P("M195,370 L255,370 L240,392 L210,392 Z", L, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(225, 296, 46, 27, 6, -90), L * 0.8, fill=GOLD_LIGHT, colour=GOLD_LIGHT))
    out.append(C(225, 296, 14, 0.1, fill="#ffffff", colour="#ffffff"))
    return "".join(out)


def wheel(L, detail):
    cx, cy = 250, 310
    out = [glow(cx, cy, 260)]
    out.append(C(cx, cy, 215, L * 1.6, fill=NIGHT_2))
    out.append(C(cx, cy, 175, L, fill=NIGHT_3))
    out.append(C(cx, cy, 195, L * 0.6, colour=GOLD_DARK))
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x, y = cx + 195 * math.cos(a), cy + 195 * math.sin(a)
        if i % 2 == 0:
            out.append(P(star_path(x, y, 16, 7, 4, -90 + i * 45), L * 0.4, fill=GOLD_LIGHT, colour=GOLD))
        else:
            out.append(C(x, y, 8, L * 0.6, fill=ROSE, colour=GOLD_DARK))
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x0, y0 = cx + 45 * math.cos(a), cy + 45 * math.sin(a)
        x1, y1 = cx + 170 * math.cos(a), cy + 170 * math.sin(a)
        out.append(outlined(f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}", L * 1.8, GOLD_LIGHT, GOLD_DARK, L * 0.6))
        out.append(C(x1, y1, 12, L * 0.8, fill=GOLD, colour=GOLD_DARK))
    out.append(C(cx, cy, 98, L * 0.7, colour=GOLD_LIGHT, extra='stroke-dasharray="4 10"'))
    out.append(C(cx, cy, 46, L * 1.2, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(cx, cy, 34, 14, 8, -90), L * 0.4, fill=GOLD_LIGHT, colour=GOLD_LIGHT))
    return "".join(out)


def justice(L, detail):
    out = [glow(250, 190, 170)]
    out.append(P("M250,60 L268,110 L268,440 L232,440 L232,110 Z", L, fill=CREAM, colour=GOLD_DARK))
    out.append(P("M250,90 L250,430", L * 0.6, colour=GOLD_DARK))
    out.append(R(170, 440, 160, 22, L, fill=GOLD, colour=GOLD_DARK, rx=10))
    out.append(R(239, 462, 22, 70, L, fill=GOLD_DARK, colour=GOLD_DARK))
    out.append(C(250, 545, 18, L, fill=GOLD, colour=GOLD_DARK))
    out.append(P("M70,190 L430,190", L * 2.2, colour=GOLD_LIGHT))
    out.append(C(250, 190, 14, L, fill=GOLD, colour=GOLD_DARK))
    for x in (90, 410):
        out.append(P(f"M{x},190 L{x - 55},330 M{x},190 L{x + 55},330", L * 0.8, colour=GOLD_LIGHT))
        out.append(P(f"M{x - 70},330 L{x + 70},330 Q{x},400 {x - 70},330 Z", L * 1.2, fill=GOLD,
                     colour=GOLD_DARK))
    return "".join(out)


def hanged_man(L, detail):
    out = [P("M90,80 L410,80", L * 6, colour="#6b4b2a"), P("M90,80 L410,80", L * 1.2, colour=GOLD_DARK)]
    out.append(P("M110,80 L110,40 M390,80 L390,40", L * 4, colour="#6b4b2a"))
    if detail:
        for x in (120, 390):
            out.append(P(f"M{x},38 q-16,-10 -26,4 q14,8 26,-4 Z M{x},38 q16,-10 26,4 q-14,8 -26,-4 Z",
                         L * 0.6, fill=LEAF, colour=LEAF))
    out.append(P("M250,84 L250,140", L * 1.4, colour=CREAM))
    out.append(glow(250, 478, 130))
    out.append(C(250, 478, 66, L * 1.2, fill="none", colour=GOLD_LIGHT, extra='stroke-dasharray="2 12"'))
    body = "M250,140 L250,300 M250,210 L310,232 L310,300"
    out.append(outlined(body, L * 5, SKY, NIGHT_0, L * 0.9))
    out.append(P("M226,300 L274,300 L282,420 L218,420 Z", L * 1.2, fill=ROSE, colour=NIGHT_0))
    out.append(P("M226,310 L190,372 L230,420 M274,310 L310,372 L270,420", L * 3.4, colour=NIGHT_0))
    out.append(P("M226,310 L190,372 L230,420 M274,310 L310,372 L270,420", L * 1.8, colour=CREAM))
    out.append(C(250, 466, 36, L * 1.2, fill=CREAM, colour=NIGHT_0))
    return "".join(out)


def death(L, detail):
    out = [P("M0,520 L500,520 L500,600 L0,600 Z", L * 0.6, fill=NIGHT_2, colour=GOLD_DARK)]
    out.append(glow(250, 520, 160))
    out.append(P("M160,520 A90,90 0 0,1 340,520 Z", L, fill="url(#sunFill)", colour=GOLD_DARK))
    out.append(rays(250, 520, 104, 150, 9, L * 0.8, rot=-180 + 11.25))
    out.append(tower(70, 520, 70, 190, L, windows=detail))
    out.append(tower(430, 520, 70, 190, L, windows=detail))
    out.append(outlined("M150,480 L360,60", L * 2.4, "#8a6a3a", NIGHT_0, L * 0.8))
    blade = "M360,60 C260,20 140,50 70,140 C160,100 250,90 346,92 Z"
    out.append(P(blade, L * 1.2, fill="#dfe3ef", colour=GOLD_DARK))
    out.append(P("M86,130 C160,88 250,78 340,78", L * 0.6, colour="#ffffff"))
    out.append(rose(250, 300, 66, L))
    out.append(P("M250,370 L250,440 M250,410 q-30,-6 -40,-30 q26,2 40,30 Z", L, fill=LEAF, colour=LEAF))
    return "".join(out)


def temperance(L, detail):
    out = [wings(250, 260, 520, L, fill=NIGHT_3, feathers=5)]
    out.append(glow(250, 250, 160, "Sky"))
    out.append(P("M250,120 L300,200 L200,200 Z", L * 1.2, colour=GOLD_LIGHT))
    out.append(R(205, 210, 90, 90, L, colour=GOLD_LIGHT))
    out.append('<g transform="rotate(35 140 360)">' + cup(140, 320, 90, L) + "</g>")
    out.append(cup(350, 440, 90, L))
    stream = "M200,353 C250,370 335,372 350,448"
    out.append(P(stream, L * 4.8, colour=SKY, extra='opacity="0.9"'))
    out.append(P(stream, L * 1.2, colour="#ffffff", extra='opacity="0.8"'))
    out.append(P("M40,560 q30,-12 60,0 q30,12 60,0 M340,560 q30,-12 60,0 q30,12 60,0", L, colour=SKY))
    return "".join(out)


# [SECTION] XV - XXI
def devil(L, detail):
    out = [wings(250, 260, 500, L, fill="#2a1838", feathers=4)]
    for s in (-1, 1):
        d = (f"M{250 + s * 50},170 C{250 + s * 90},120 {250 + s * 120},80 {250 + s * 110},30 "
             f"C{250 + s * 150},90 {250 + s * 120},170 {250 + s * 75},205 Z")
        out.append(P(d, L * 1.2, fill=CREAM, colour=GOLD_DARK))
    out.append(glow(250, 250, 150, "Violet"))
    out.append(C(250, 250, 100, L * 1.4, fill=NIGHT_1))
    out.append(P(star_path(250, 250, 92, 36, 5, 90), L * 1.6, colour=GOLD_LIGHT))
    out.append(R(160, 380, 180, 70, L * 1.2, fill=NIGHT_2, rx=6))
    for s in (-1, 1):
        for i in range(5):
            x = 250 + s * (70 + i * 26)
            y = 455 + i * 26
            out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="16" ry="10" fill="none" stroke="{GOLD}" '
                       f'stroke-width="{f(L * 1.2)}" transform="rotate({45 * s} {f(x)} {f(y)})"/>')
    return "".join(out)


def tower_card(L, detail):
    out = [P("M0,560 L500,560 L500,600 L0,600 Z", L * 0.6, fill=NIGHT_2, colour=GOLD_DARK)]
    body = "M190,560 L205,180 L295,180 L310,560 Z"
    out.append(P(body, L * 1.3, fill=NIGHT_3))
    out.append(P("M180,180 L320,180 L320,140 L300,140 L300,158 L280,158 L280,140 L260,140 L260,158 "
                 "L240,158 L240,140 L220,140 L220,158 L200,158 L200,140 L180,140 Z", L * 1.2, fill=NIGHT_2))
    for x, y in ((232, 270), (262, 370), (230, 460)):
        out.append(R(x, y, 26, 38, L * 0.8, fill=EMBER, colour=GOLD_DARK, rx=12))
        out.append(P(f"M{x + 4},{y} q-2,-24 10,-34 q-2,16 10,22 q4,-10 2,-18 q14,14 4,30 Z",
                     L * 0.5, fill=EMBER, colour=EMBER))
    out.append('<g transform="rotate(24 360 96)">' +
               P("M315,120 L315,80 L338,100 L360,70 L382,100 L405,80 L405,120 Z", L * 1.2,
                 fill=GOLD, colour=GOLD_DARK) + "</g>")
    bolt = "M40,10 L170,90 L140,102 L250,172 L180,112 L210,104 L80,20 Z"
    out.append(glow(170, 100, 140))
    out.append(P(bolt, L * 1.1, fill=GOLD_LIGHT, colour=GOLD))
    if detail:
        out.append(small_stars([(120, 260), (380, 300), (90, 420), (410, 450), (150, 520), (350, 220)], 12))
    return "".join(out)


def star_card(L, detail):
    out = [glow(250, 200, 220)]
    out.append(P(star_path(250, 200, 150, 40, 8, -90), L * 1.2, fill=GOLD, colour=GOLD_DARK))
    out.append(P(star_path(250, 200, 100, 30, 8, -67.5), L * 0.8, fill=GOLD_LIGHT, colour=GOLD))
    for i in range(7):
        a = math.radians(-180 + i * 30)
        x, y = 250 + 210 * math.cos(a), 250 + 180 * math.sin(a) * 0.9
        if i in (0, 6):
            y = 320
        out.append(P(star_path(x, y, 26, 8, 8, -90), L * 0.5, fill=GOLD_LIGHT, colour=GOLD))
    out.append(P("M0,480 Q250,450 500,480 L500,600 L0,600 Z", L * 0.6, fill=NIGHT_3, colour=SKY))
    out.append(water(505, L, n=3))
    out.append(P("M318,392 C296,420 292,450 298,486", L * 3.2, colour=SKY))
    jug = "M330,330 L370,330 C392,362 392,404 370,430 L330,430 C306,404 306,362 330,330 Z"
    out.append('<g transform="rotate(-60 350 380)">' + P(jug, L * 1.2, fill=ROSE, colour=GOLD_DARK) +
               P("M330,330 Q350,316 370,330", L * 1.2, colour=GOLD_DARK) + "</g>")
    return "".join(out)


def moon_card(L, detail):
    out = [glow(250, 180, 210, "Sky")]
    out.append(rays(250, 180, 120, 165, 24, L * 0.7, colour=GOLD_LIGHT))
    out.append(C(250, 180, 110, L * 1.2, fill="url(#moonFill)", colour=GOLD))
    out.append(P("M250,70 A110,110 0 0,0 250,290 A80,110 0 0,1 250,70 Z", L * 0.6, fill="#aab2d8",
                 colour="#aab2d8", extra='opacity="0.7"'))
    if detail:
        for x, y in ((150, 330), (220, 345), (290, 335), (350, 320)):
            out.append(P(f"M{x},{y} q6,10 0,16 q-6,-6 0,-16 Z", L * 0.6, fill=GOLD_LIGHT, colour=GOLD))
    out.append(P("M0,440 L500,440 L500,600 L0,600 Z", 0.1, fill=NIGHT_1, colour=NIGHT_1))
    out.append(tower(70, 450, 80, 160, L))
    out.append(tower(430, 450, 80, 160, L))
    out.append(P("M244,446 C230,470 300,490 250,520 C190,556 240,580 180,600 L330,600 "
                 "C290,580 250,556 300,524 C350,490 262,470 256,446 Z", L * 0.8, fill=GOLD, colour=GOLD_DARK,
                 extra='fill-opacity="0.8"'))
    out.append(water(520, L, n=2))
    return "".join(out)


def sun_card(L, detail):
    out = [sun_disc(250, 230, 110, L, n=16)]
    if detail:
        out.append(P("M212,228 q12,10 24,0 M264,228 q12,10 24,0 M226,272 q24,16 48,0", L * 1.2,
                     colour=GOLD_DARK))
    out.append(R(0, 500, 500, 100, L, fill=NIGHT_2))
    if detail:
        for y in (525, 560):
            for x in range(0, 500, 60):
                off = 30 if y == 560 else 0
                out.append(R(x + off, y - 10, 60, 35, L * 0.5, colour=GOLD_DARK))
    for x, y in ((90, 470), (190, 440), (310, 440), (410, 470)):
        out.append(P(f"M{x},{y + 20} L{x},520", L * 1.4, colour=LEAF))
        for i in range(12):
            a = math.radians(i * 30)
            out.append(f'<ellipse cx="{f(x + 24 * math.cos(a))}" cy="{f(y + 24 * math.sin(a))}" rx="14" '
                       f'ry="6" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="{f(L * 0.4)}" '
                       f'transform="rotate({i * 30} {f(x + 24 * math.cos(a))} {f(y + 24 * math.sin(a))})"/>')
        out.append(C(x, y, 14, L * 0.6, fill="#6b4b2a", colour=GOLD_DARK))
    return "".join(out)


def trumpet(mouth, rim, L):
    """Straight herald's trumpet from the mouthpiece to a flared bell."""
    (x0, y0), (x1, y1) = mouth, rim
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    px, py = -uy, ux
    bx, by = x0 + ux * length * 0.62, y0 + uy * length * 0.62

    def pt(x, y, w):
        return f"{f(x + px * w)},{f(y + py * w)}"
    tube = f"M{pt(x0, y0, 7)} L{pt(bx, by, 7)} L{pt(bx, by, -7)} L{pt(x0, y0, -7)} Z"
    bell = (f"M{pt(bx, by, 7)} Q{pt((bx + x1) / 2, (by + y1) / 2, 12)} {pt(x1, y1, 46)} "
            f"L{pt(x1, y1, -46)} Q{pt((bx + x1) / 2, (by + y1) / 2, -12)} {pt(bx, by, -7)} Z")
    ang = math.degrees(math.atan2(uy, ux))
    return (P(tube, L, fill=GOLD, colour=GOLD_DARK) + P(bell, L, fill=GOLD_LIGHT, colour=GOLD_DARK) +
            f'<ellipse cx="{f(x1)}" cy="{f(y1)}" rx="12" ry="46" fill="{GOLD}" stroke="{GOLD_DARK}" '
            f'stroke-width="{f(L)}" transform="rotate({f(ang)} {f(x1)} {f(y1)})"/>' +
            C(x0, y0, 10, L, fill=GOLD, colour=GOLD_DARK))


def judgement(L, detail):
    out = [rays(250, 40, 60, 330, 13, L * 0.6, colour=GOLD_LIGHT, rot=30)]
    out.append(wings(250, 160, 460, L, fill=NIGHT_3, feathers=5))
    out.append(trumpet((365, 45), (135, 305), L))
    out.append(P("M262,142 L330,212 L282,238 L214,168 Z", L, fill=CREAM, colour=GOLD_DARK))
    out.append(P("M272,190 L287,175 M255,183 L300,200", L * 2, colour=ROSE))
    out.append(P("M0,380 q40,-40 90,-10 q40,-40 90,0 q50,-36 100,0 q50,-40 100,-4 q50,-30 120,10 "
                 "L500,420 L0,420 Z", L, fill=CREAM, colour=GOLD_DARK, extra='fill-opacity="0.85"'))
    out.append(P("M0,470 L500,470 L500,600 L0,600 Z", 0.1, fill=NIGHT_2, colour=NIGHT_2))
    out.append(water(560, L, n=1))
    for x in (110, 250, 390):
        out.append(R(x - 50, 500, 100, 40, L, fill=NIGHT_1, rx=6))
        out.append(P(f"M{x},{500} L{x},440 M{x},460 L{x - 32},420 M{x},460 L{x + 32},420",
                     L * 2.6, colour=CREAM))
        out.append(C(x, 432, 16, L, fill=CREAM, colour=GOLD_DARK))
    return "".join(out)


def world(L, detail):
    cx, cy, rx, ry = 250, 300, 150, 230
    out = [glow(cx, cy, 240, "Violet")]
    out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{NIGHT_1}" stroke="{LEAF}" '
               f'stroke-width="{f(L * 2)}"/>')
    for i in range(36):
        t = math.radians(i * 10)
        x, y = cx + rx * math.cos(t), cy + ry * math.sin(t)
        tang = math.degrees(math.atan2(ry * math.cos(t), -rx * math.sin(t)))
        if i in (0, 9, 18, 27) or (detail is False and i % 2):
            continue
        for side in (-1, 1):
            out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="16" ry="7" fill="{LEAF}" '
                       f'stroke="{GOLD_DARK}" stroke-width="{f(L * 0.4)}" '
                       f'transform="rotate({f(tang + 40 * side)} {f(x)} {f(y)}) translate({side * 9} 0)"/>')
    for y in (cy - ry, cy + ry):
        out.append(infinity(cx, y, 80, L * 0.9, colour=ROSE))
    out.append(C(cx, cy, 80, L * 1.2, fill=NIGHT_3, colour=GOLD))
    out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="38" ry="80" fill="none" stroke="{GOLD}" '
               f'stroke-width="{f(L * 0.8)}"/>')
    out.append(P(f"M{cx - 80},{cy} L{cx + 80},{cy} M{cx - 70},{cy - 40} L{cx + 70},{cy - 40} "
                 f"M{cx - 70},{cy + 40} L{cx + 70},{cy + 40}", L * 0.8))
    out.append(sparkle(cx + 56, cy - 58, 26, GOLD_LIGHT))
    for x, y in ((40, 40), (460, 40), (40, 560), (460, 560)):
        out.append(P(star_path(x, y, 26, 10, 4, -90), L * 0.5, fill=GOLD_LIGHT, colour=GOLD))
    return "".join(out)


SYMBOLS = [fool, magician, high_priestess, empress, emperor, hierophant, lovers, chariot,
           strength, hermit, wheel, justice, hanged_man, death, temperance, devil, tower_card,
           star_card, moon_card, sun_card, judgement, world]
