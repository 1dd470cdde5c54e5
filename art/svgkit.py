"""Shared palette and SVG drawing helpers for every Tarot art generator.

One theme for the whole app: deep night blue, scattered stars, gold line work,
text in NanumSquareRound. Generators import this module (Python 3 standard
library only) and write plain SVG that rsvg-convert renders.
"""
import math
import random

# [SECTION] palette
NIGHT_0 = "#060a1f"
NIGHT_1 = "#0e1640"
NIGHT_2 = "#1b2864"
NIGHT_3 = "#2c3d86"
GOLD = "#e8c477"
GOLD_LIGHT = "#fbeabb"
GOLD_DARK = "#a9813d"
CREAM = "#f6eedb"
ROSE = "#e98ea4"
SKY = "#82cde0"
VIOLET = "#a08de0"
EMBER = "#f2a65e"
LEAF = "#8fcf9a"

FONT = "NanumSquareRound"
FONT_FALLBACK = "NanumGothic"


# [SECTION] document
def svg_doc(width, height, body, defs="", view=None):
    """Returns a whole SVG document of the given pixel size."""
    vb = view or f"0 0 {width} {height}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="{vb}">\n'
        f"<defs>{gold_defs()}{defs}</defs>\n{body}\n</svg>\n"
    )


def gold_defs():
    """Gradients every piece may use: gold metal, night sky, glows."""
    return (
        '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{GOLD_LIGHT}"/>'
        f'<stop offset="0.45" stop-color="{GOLD}"/>'
        f'<stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>'
        '<linearGradient id="goldH" x1="0" y1="0" x2="1" y2="0">'
        f'<stop offset="0" stop-color="{GOLD_DARK}"/>'
        f'<stop offset="0.5" stop-color="{GOLD_LIGHT}"/>'
        f'<stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>'
        '<linearGradient id="night" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{NIGHT_2}"/>'
        f'<stop offset="0.55" stop-color="{NIGHT_1}"/>'
        f'<stop offset="1" stop-color="{NIGHT_0}"/></linearGradient>'
        '<radialGradient id="glowGold">'
        f'<stop offset="0" stop-color="{GOLD_LIGHT}" stop-opacity="0.55"/>'
        f'<stop offset="0.5" stop-color="{GOLD}" stop-opacity="0.16"/>'
        f'<stop offset="1" stop-color="{GOLD}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="glowSky">'
        f'<stop offset="0" stop-color="{SKY}" stop-opacity="0.45"/>'
        f'<stop offset="1" stop-color="{SKY}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="glowRose">'
        f'<stop offset="0" stop-color="{ROSE}" stop-opacity="0.5"/>'
        f'<stop offset="1" stop-color="{ROSE}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="glowViolet">'
        f'<stop offset="0" stop-color="{VIOLET}" stop-opacity="0.5"/>'
        f'<stop offset="1" stop-color="{VIOLET}" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="sunFill" cx="0.45" cy="0.4">'
        f'<stop offset="0" stop-color="#fff6d8"/>'
        f'<stop offset="0.6" stop-color="{GOLD_LIGHT}"/>'
        f'<stop offset="1" stop-color="{GOLD}"/></radialGradient>'
        '<radialGradient id="moonFill" cx="0.4" cy="0.35">'
        '<stop offset="0" stop-color="#ffffff"/>'
        f'<stop offset="1" stop-color="#d9dcef"/></radialGradient>'
    )


# [SECTION] shapes
def f(v):
    """Short number text for SVG attributes."""
    return f"{v:.2f}".rstrip("0").rstrip(".")


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    """Closed star polygon path with `points` tips, the first one at `rot` degrees."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def sparkle(cx, cy, r, fill=GOLD_LIGHT, opacity=1.0):
    """Four-pointed twinkle with concave sides."""
    k = r * 0.18
    d = (
        f"M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} "
        f"Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} "
        f"Q{f(cx - k)},{f(cy + k)} {f(cx - r)},{f(cy)} "
        f"Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)} Z"
    )
    return f'<path d="{d}" fill="{fill}" opacity="{f(opacity)}"/>'


def glow(cx, cy, r, kind="Gold", opacity=1.0):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#glow{kind})" '
            f'opacity="{f(opacity)}"/>')


def heart_path(cx, cy, w):
    """Heart of width w centred on (cx, cy); the point is at the bottom."""
    s = w / 100.0

    def p(x, y):
        return f"{f(cx + x * s)},{f(cy + y * s)}"
    return (f"M{p(0, 38)} C{p(-20, 20)} {p(-50, 4)} {p(-50, -18)} "
            f"C{p(-50, -40)} {p(-30, -50)} {p(-18, -50)} "
            f"C{p(-8, -50)} {p(-2, -44)} {p(0, -36)} "
            f"C{p(2, -44)} {p(8, -50)} {p(18, -50)} "
            f"C{p(30, -50)} {p(50, -40)} {p(50, -18)} "
            f"C{p(50, 4)} {p(20, 20)} {p(0, 38)} Z")


def star_field(width, height, count, seed, r_min=0.6, r_max=2.2, margin=0,
               sparkles=0, colour="#ffffff"):
    """Scattered stars, the same every build (fixed seed)."""
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x = rnd.uniform(margin, width - margin)
        y = rnd.uniform(margin, height - margin)
        r = r_min + (r_max - r_min) * rnd.random() ** 3
        o = 0.25 + 0.7 * rnd.random()
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colour}" '
                   f'opacity="{f(o)}"/>')
    for _ in range(sparkles):
        x = rnd.uniform(margin, width - margin)
        y = rnd.uniform(margin, height - margin)
        out.append(sparkle(x, y, rnd.uniform(5, 11), GOLD_LIGHT, rnd.uniform(0.5, 0.95)))
    return "".join(out)


def text(x, y, s, size, fill=GOLD_LIGHT, weight=800, anchor="middle", spacing=0,
         extra=""):
    """A line of text in the theme's font, centred on x by default."""
    esc = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}, {FONT_FALLBACK}" '
            f'font-weight="{weight}" font-size="{f(size)}" fill="{fill}" '
            f'text-anchor="{anchor}" letter-spacing="{f(spacing)}" {extra}>{esc}</text>')


def stroke(width, colour=GOLD, extra=""):
    """Attributes for gold line work."""
    return (f'fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}')


def outlined(d, width, inner=CREAM, outer=GOLD_DARK, edge=3.0):
    """A thick stroke drawn as a coloured core inside a darker edge."""
    return (f'<path d="{d}" {stroke(width + 2 * edge, outer)}/>'
            f'<path d="{d}" {stroke(width, inner)}/>')


ROMAN = ["0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI",
         "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX", "XXI"]
