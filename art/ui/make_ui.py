"""Writes the SVG sources of the interface pieces, one file per piece, and
art/ui/sizes.txt (name, width, height) that render.sh reads.

Sizes are in pixels of the 720 x 1280 UI space (one unit, one pixel). Pieces
marked 9-slice in art/README.md keep their edges in the outer border and a flat
middle, so they stretch.
Run: python3 art/ui/make_ui.py
"""
import math
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ART))
from svgkit import (CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, NIGHT_0, NIGHT_1, NIGHT_2,  # noqa: E402
                    NIGHT_3, ROSE, f, glow, heart_path, sparkle, star_field,
                    star_path, svg_doc, text)

PIECES = {}


def piece(name, w, h):
    """Registers a drawing function as the piece `name` of w x h pixels."""
    def wrap(fn):
        PIECES[name] = (w, h, fn)
        return fn
    return wrap


def ring(cx, cy, r, width=4, fill=NIGHT_1):
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" fill-opacity="0.9" '
            f'stroke="url(#gold)" stroke-width="{f(width)}"/>')


def line(d, width, colour=GOLD_LIGHT):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


# [SECTION] backgrounds
def sky(w, h, stars, sparkles, seed):
    out = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{NIGHT_0}"/><stop offset="0.5" stop-color="{NIGHT_1}"/>'
           f'<stop offset="1" stop-color="{NIGHT_2}"/></linearGradient>'
           '<radialGradient id="haze" cx="0.5" cy="1" r="0.75">'
           f'<stop offset="0" stop-color="{NIGHT_3}" stop-opacity="0.8"/>'
           f'<stop offset="1" stop-color="{NIGHT_3}" stop-opacity="0"/></radialGradient>'
           # the diagonal beam of light, blurred so that both its sides fade out to nothing
           '<filter id="beam" x="-50%" y="-50%" width="200%" height="200%">'
           '<feGaussianBlur stdDeviation="45"/></filter>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#haze)"/>'
            f'<path d="M-200,{h * 0.62} L{w * 0.55},-200 L{w + 100},-200 L-200,{h * 0.98} Z" fill="#9fb0ff" '
            'fill-opacity="0.10" filter="url(#beam)"/>'
            + star_field(w, h, stars, seed, 0.5, 2.4, sparkles=sparkles))
    return out, body


@piece("background_night", 720, 1280)
def background_night(w, h):
    defs, body = sky(w, h, 420, 14, 11)
    # Two constellations low down; the right one stays below y 1140, under the title of the intro video.
    pts = [(70, 900), (150, 860), (230, 910), (290, 870), (500, 1150), (590, 1190), (560, 1250)]
    lines = "M70,900 L150,860 L230,910 L290,870 M500,1150 L590,1190 L560,1250"
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{GOLD_LIGHT}"/>' for x, y in pts)
    body += f'<g opacity="0.55">{line(lines, 1.2, GOLD)}{dots}</g>'
    return defs, body


@piece("background_plain", 720, 1280)
def background_plain(w, h):
    return sky(w, h, 160, 4, 12)


@piece("dim", 64, 64)
def dim(w, h):
    return "", f'<rect width="{w}" height="{h}" fill="{NIGHT_0}" fill-opacity="0.72"/>'


@piece("focus_glow", 512, 512)
def focus_glow(w, h):
    defs = ('<radialGradient id="fg"><stop offset="0" stop-color="#fbeabb" stop-opacity="0.55"/>'
            '<stop offset="0.45" stop-color="#e8c477" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#e8c477" stop-opacity="0"/></radialGradient>')
    return defs, f'<circle cx="256" cy="256" r="256" fill="url(#fg)"/>'


# [SECTION] buttons and icons
def pill(w, h, fill, border):
    r = h / 2 - 4
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{f(r)}" fill="{fill}" '
            f'stroke="{border}" stroke-width="4"/>'
            f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="{f(r - 8)}" fill="none" '
            f'stroke="{GOLD_LIGHT}" stroke-width="1.5" stroke-opacity="0.6"/>')


@piece("button_gold", 320, 96)
def button_gold(w, h):
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="0.5" stop-color="{GOLD}"/>'
            f'<stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>')
    return defs, pill(w, h, "url(#bg)", GOLD_DARK)


@piece("button_navy", 320, 96)
def button_navy(w, h):
    return "", pill(w, h, NIGHT_2, GOLD)


@piece("button_round", 112, 112)
def button_round(w, h):
    return "", ring(56, 56, 50, 4) + f'<circle cx="56" cy="56" r="42" fill="none" stroke="{GOLD}" ' \
        'stroke-width="1.2" stroke-opacity="0.6"/>'


@piece("skip_button", 220, 80)
def skip_button(w, h):
    return "", pill(w, h, NIGHT_1, GOLD) + text(96, 52, "건너뛰기", 28, CREAM, 800) + \
        line("M170,28 L184,40 L170,52", 4, GOLD_LIGHT)


@piece("arrow_left", 96, 128)
def arrow_left(w, h):
    return "", glow(48, 64, 48) + line("M62,24 L30,64 L62,104", 12, GOLD_DARK) + \
        line("M62,24 L30,64 L62,104", 7, GOLD_LIGHT)


@piece("arrow_right", 96, 128)
def arrow_right(w, h):
    return "", glow(48, 64, 48) + line("M34,24 L66,64 L34,104", 12, GOLD_DARK) + \
        line("M34,24 L66,64 L34,104", 7, GOLD_LIGHT)


@piece("heart_on", 96, 96)
def heart_on(w, h):
    return "", glow(48, 48, 46, "Rose") + \
        f'<path d="{heart_path(48, 52, 76)}" fill="{ROSE}" stroke="{GOLD_LIGHT}" stroke-width="4"/>' + \
        sparkle(70, 26, 9, "#ffffff")


@piece("heart_off", 96, 96)
def heart_off(w, h):
    return "", f'<path d="{heart_path(48, 52, 76)}" fill="{NIGHT_1}" fill-opacity="0.6" ' \
        f'stroke="{GOLD_LIGHT}" stroke-width="5"/>'


@piece("close", 88, 88)
def close(w, h):
    return "", ring(44, 44, 40, 4) + line("M30,30 L58,58 M58,30 L30,58", 6, GOLD_LIGHT)


@piece("icon_history", 88, 88)
def icon_history(w, h):
    cards = (f'<rect x="22" y="20" width="34" height="50" rx="5" fill="{NIGHT_2}" stroke="{GOLD}" '
             'stroke-width="3" transform="rotate(-12 39 45)"/>'
             f'<rect x="34" y="18" width="34" height="50" rx="5" fill="{NIGHT_3}" stroke="{GOLD_LIGHT}" '
             'stroke-width="3" transform="rotate(8 51 43)"/>')
    return "", ring(44, 44, 40, 4) + cards + \
        f'<path d="{heart_path(52, 45, 24)}" fill="{ROSE}"/>'


@piece("icon_info", 88, 88)
def icon_info(w, h):
    return "", ring(44, 44, 40, 4) + f'<circle cx="44" cy="27" r="5" fill="{GOLD_LIGHT}"/>' + \
        line("M44,40 L44,64", 7, GOLD_LIGHT)


@piece("button_reload", 120, 120)
def button_reload(w, h):
    return "", ring(60, 60, 54, 4) + line("M84,60 A24,24 0 1,1 77,43", 8, GOLD_LIGHT) + \
        f'<path d="M68,30 L88,36 L78,54 Z" fill="{GOLD_LIGHT}"/>'


# [SECTION] panels
def framed_panel(w, h, opacity=0.88):
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="{NIGHT_1}" '
            f'fill-opacity="{opacity}" stroke="url(#gold)" stroke-width="4"/>'
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="18" fill="none" '
            f'stroke="{GOLD}" stroke-width="1.5" stroke-opacity="0.55"/>'
            + "".join(sparkle(x, y, 10) for x, y in ((24, 24), (w - 24, 24), (24, h - 24), (w - 24, h - 24))))


@piece("panel", 640, 960)
def panel(w, h):
    return "", framed_panel(w, h)


@piece("history_row", 640, 460)
def history_row(w, h):
    return "", framed_panel(w, h, 0.7) + \
        f'<path d="M220,150 L600,150" stroke="{GOLD}" stroke-width="1.5" stroke-opacity="0.6"/>'


@piece("retry_panel", 560, 420)
def retry_panel(w, h):
    cloud = ("M190,150 a40,40 0 0,1 46,-52 a58,58 0 0,1 106,12 a40,40 0 0,1 28,40 Z")
    return "", framed_panel(w, h, 0.92) + \
        f'<path d="{cloud}" fill="{NIGHT_3}" stroke="{GOLD_LIGHT}" stroke-width="4"/>' + \
        line("M262,118 L278,136 L266,138 L282,160", 4, GOLD) + sparkle(394, 80, 12) + sparkle(160, 96, 8)


@piece("input_field", 560, 88)
def input_field(w, h):
    return "", (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="16" fill="{NIGHT_0}" '
                f'fill-opacity="0.85" stroke="{GOLD}" stroke-width="3"/>')


@piece("scrollbar", 12, 160)
def scrollbar(w, h):
    return "", f'<rect x="1" y="1" width="10" height="158" rx="5" fill="{GOLD}" fill-opacity="0.8"/>'


@piece("divider", 520, 28)
def divider(w, h):
    return "", (line("M10,14 L230,14 M290,14 L510,14", 2, GOLD) +
                f'<path d="{star_path(260, 14, 12, 4, 4)}" fill="{GOLD_LIGHT}"/>' +
                f'<circle cx="236" cy="14" r="3" fill="{GOLD}"/><circle cx="284" cy="14" r="3" fill="{GOLD}"/>')


# [SECTION] loading, countdown, title
@piece("loading_ring", 160, 160)
def loading_ring(w, h):
    out = ""
    for i in range(12):
        a = math.radians(i * 30 - 90)
        op = 0.15 + 0.85 * (i / 11)
        r = 7 + 5 * (i / 11)
        out += (f'<circle cx="{f(80 + 58 * math.cos(a))}" cy="{f(80 + 58 * math.sin(a))}" r="{f(r)}" '
                f'fill="{GOLD_LIGHT}" opacity="{f(op)}"/>')
    return "", glow(80, 80, 60, "Gold", 0.6) + out + \
        f'<path d="{star_path(80, 80, 22, 8, 4)}" fill="{GOLD_LIGHT}"/>'


def countdown_face(digit):
    body = glow(120, 120, 120) + ring(120, 120, 100, 5) + \
        f'<circle cx="120" cy="120" r="88" fill="none" stroke="{GOLD}" stroke-width="1.5" ' \
        'stroke-dasharray="3 9" stroke-opacity="0.8"/>'
    if digit:
        body += text(120, 160, digit, 120, GOLD_LIGHT, 800)
    return "", body


for _d in ("1", "2", "3"):
    piece(f"countdown_{_d}", 240, 240)(lambda w, h, d=_d: countdown_face(d))
piece("countdown_ring", 240, 240)(lambda w, h: countdown_face(""))


@piece("sparkle", 48, 48)
def sparkle_piece(w, h):
    return "", glow(24, 24, 23, "Gold", 0.8) + sparkle(24, 24, 22, "#ffffff")


def title_halo():
    """The title's gold glow, in its 600 x 240 box (also the app icon's)."""
    return '<ellipse cx="300" cy="118" rx="296" ry="118" fill="url(#glowGold)" opacity="0.6"/>'


def title_sparkles():
    """The title's three sparkles, in its 600 x 240 box (also the app icon's)."""
    return sparkle(60, 60, 16) + sparkle(548, 48, 12) + sparkle(520, 150, 8)


@piece("title", 600, 240)
def title(w, h):
    return "", (title_halo() +
                text(300, 132, "TAROT", 116, "url(#gold)", 800, spacing=18) +
                text(300, 200, "별이 건네는 한 장의 카드", 32, CREAM, 700, spacing=4) +
                title_sparkles() +
                f'<path d="M150,222 L450,222" stroke="{GOLD}" stroke-width="1.5" stroke-opacity="0.7"/>')


def main():
    out_dir = ART / "ui"
    sizes = []
    for name, (w, h, fn) in PIECES.items():
        defs, body = fn(w, h)
        (out_dir / f"{name}.svg").write_text(svg_doc(w, h, body, defs), encoding="utf-8")
        sizes.append(f"{name} {w} {h}")
    (out_dir / "sizes.txt").write_text("\n".join(sizes) + "\n", encoding="utf-8")
    print(f"make_ui: wrote {len(PIECES)} pieces")


if __name__ == "__main__":
    main()
