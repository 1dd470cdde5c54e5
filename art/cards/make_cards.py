"""Writes the SVG sources of every card picture.

  art/cards/<name>.svg    the 22 faces: numeral at the top, the picture, the name at the bottom
  art/cards/back.svg      the card back, the same turned 180 degrees
  art/history/<name>.svg  small, simplified faces for the favourites history rows
  art/menu/<category>.svg the five category faces of the menu card

All share one 600 x 1020 design space (1 : 1.7); render.sh sets the pixel size.
Run: python3 art/cards/make_cards.py
"""
import math
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ART))
sys.path.insert(0, str(ART / "cards"))
from svgkit import (CREAM, EMBER, GOLD, GOLD_DARK, GOLD_LIGHT, NIGHT_0, NIGHT_1,  # noqa: E402
                    ROMAN, ROSE, SKY, VIOLET, f, glow, heart_path,
                    sparkle, star_field, star_path, svg_doc, text)
from symbols import SYMBOLS, C, P, rays, sun_disc  # noqa: E402

NAMES = ["바보", "마법사", "여사제", "여황제", "황제", "교황", "연인", "전차", "힘", "은둔자",
         "운명의 수레바퀴", "정의", "매달린 사람", "죽음", "절제", "악마", "탑", "별", "달", "태양",
         "심판", "세계"]
W, H = 600, 1020

CATEGORIES = [("love_couple", "사랑(커플)", ROSE), ("love_single", "사랑(싱글)", VIOLET),
              ("wealth", "직업/돈", EMBER), ("day", "오늘의 운세", SKY), ("month", "이달의 운세", VIOLET)]


# [SECTION] frame shared by every card picture
def frame(seed, heavy=False, tint=None):
    """Night card body with the double gold border and corner stars."""
    bw = 10 if heavy else 6
    out = [f'<rect x="0" y="0" width="{W}" height="{H}" rx="40" fill="url(#night)"/>']
    if tint:
        out.append(f'<rect x="0" y="0" width="{W}" height="{H}" rx="40" fill="url(#tint)"/>')
    out.append(star_field(W, H, 50 if heavy else 110, seed, 0.8, 2.6, margin=40))
    out.append(f'<rect x="{bw / 2 + 14}" y="{bw / 2 + 14}" width="{W - bw - 28}" height="{H - bw - 28}" '
               f'rx="30" fill="none" stroke="url(#gold)" stroke-width="{bw}"/>')
    if not heavy:
        out.append(f'<rect x="36" y="36" width="{W - 72}" height="{H - 72}" rx="20" fill="none" '
                   f'stroke="{GOLD}" stroke-width="1.6" opacity="0.7"/>')
    for x, y in ((44, 44), (W - 44, 44), (44, H - 44), (W - 44, H - 44)):
        out.append(sparkle(x, y, 22 if heavy else 14, GOLD_LIGHT))
    return "".join(out)


def tint_defs(colour):
    return ('<radialGradient id="tint" cx="0.5" cy="0.45" r="0.7">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def name_lines(name, width, max_size):
    """Splits a long name in two lines and picks a font size that fits `width`."""
    lines = name.split(" ") if len(name) > 5 and " " in name else [name]
    longest = max(len(s) for s in lines)
    return lines, min(max_size, width / (longest * 1.02))


# [SECTION] faces
# Where a full-size face shows its picture (design units): between the numeral at the top and the
# name plaque at the bottom. The symbols draw in a SYMBOL_W x SYMBOL_H box placed inside it.
WINDOW = (52, 140, W - 104, 712)
SYMBOL_W, SYMBOL_H = 500, 700


def numeral_plate(numeral):
    """The Roman numeral on a small plate at the top of the card."""
    return (f'<rect x="190" y="44" width="{W - 380}" height="82" rx="22" fill="{NIGHT_0}" fill-opacity="0.72" '
            f'stroke="url(#goldH)" stroke-width="3"/>' +
            text(W / 2, 102, numeral, 50, GOLD_LIGHT, 800, spacing=4) +
            sparkle(168, 85, 10, GOLD) + sparkle(W - 168, 85, 10, GOLD))


def name_plaque(name):
    """The card's name on a gold-edged plaque at the bottom of the card."""
    top, h = 864, 118
    size = min(66, 450 / (len(name) * 1.02))
    return (f'<rect x="60" y="{top}" width="{W - 120}" height="{h}" rx="24" fill="{NIGHT_0}" '
            f'fill-opacity="0.72" stroke="url(#goldH)" stroke-width="3"/>' +
            text(W / 2, top + h / 2 + size * 0.36, name, size, CREAM, 800, spacing=2))


def face_svg(index):
    """Full-size face, single-ended: numeral at the top, the picture, the name at the bottom."""
    x, y, w, h = WINDOW
    body = [frame(100 + index)]
    body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="26" fill="{NIGHT_1}" '
                f'fill-opacity="0.55" stroke="{GOLD}" stroke-width="2" stroke-opacity="0.8"/>')
    body.append(f'<g transform="translate({x + 8} {y})">{star_field(w - 16, h, 44, 300 + index, 0.6, 1.8)}</g>')
    body.append(f'<clipPath id="window"><rect x="{x + 2}" y="{y + 2}" width="{w - 4}" height="{h - 4}" rx="24"/>'
                '</clipPath>')
    body.append(f'<g clip-path="url(#window)"><g transform="translate({(W - SYMBOL_W) / 2} {y + h - SYMBOL_H})">'
                f'{SYMBOLS[index](4.0, True)}</g></g>')
    body.append(numeral_plate(ROMAN[index]))
    body.append(name_plaque(NAMES[index]))
    return svg_doc(W, H, "".join(body))


def history_svg(index):
    """Small face for a history row: heavy lines, big numeral and name, one end only."""
    name = NAMES[index]
    body = [frame(100 + index, heavy=True)]
    body.append(text(W / 2, 132, ROMAN[index], 86, GOLD_LIGHT, 800, spacing=4))
    scale = 600 / SYMBOL_H
    x, y, w, h = (W - SYMBOL_W * scale) / 2, 166, SYMBOL_W * scale, 600
    body.append(f'<rect x="{x:.1f}" y="{y}" width="{w:.1f}" height="{h}" rx="20" fill="{NIGHT_1}" '
                f'fill-opacity="0.55"/>')
    body.append(f'<clipPath id="window"><rect x="{x:.1f}" y="{y}" width="{w:.1f}" height="{h}" rx="20"/></clipPath>')
    body.append(f'<g clip-path="url(#window)"><g transform="translate({x:.1f} {y}) scale({scale:.4f})">'
                f'{SYMBOLS[index](9.0, False)}</g></g>')
    body.append(f'<rect x="{x:.1f}" y="{y}" width="{w:.1f}" height="{h}" rx="20" fill="none" stroke="{GOLD}" '
                f'stroke-width="4"/>')
    body.append(f'<rect x="40" y="{H - 250}" width="{W - 80}" height="210" rx="28" fill="{NIGHT_0}" '
                f'fill-opacity="0.85" stroke="{GOLD}" stroke-width="6"/>')
    lines, size = name_lines(name, 490, 118)
    if len(lines) == 1:
        body.append(text(W / 2, H - 145 + size * 0.36, name, size, CREAM, 800))
    else:
        for i, line in enumerate(lines):
            body.append(text(W / 2, H - 160 + i * 92, line, 84, CREAM, 800))
    return svg_doc(W, H, "".join(body))


# [SECTION] back
def back_body():
    """The card back's drawing in a W x H box: point-symmetric, so a card turned 180 degrees looks
    the same."""
    body = [frame(7)]
    cx, cy = W / 2, H / 2
    lattice = ""
    for i in range(-12, 13):
        lattice += f"M{f(cx + i * 50 - 500)},{f(cy - 500)} L{f(cx + i * 50 + 500)},{f(cy + 500)} "
        lattice += f"M{f(cx + i * 50 + 500)},{f(cy - 500)} L{f(cx + i * 50 - 500)},{f(cy + 500)} "
    body.append('<clipPath id="inner"><rect x="52" y="52" width="496" height="916" rx="20"/></clipPath>')
    body.append(f'<g clip-path="url(#inner)"><path d="{lattice}" stroke="{GOLD}" stroke-width="1" '
                f'opacity="0.14"/></g>')
    body.append(glow(cx, cy, 300))
    body.append(C(cx, cy, 200, 2, colour=GOLD, extra='opacity="0.8"'))
    body.append(C(cx, cy, 186, 1.2, colour=GOLD_LIGHT, extra='stroke-dasharray="2 9" opacity="0.9"'))
    body.append(rays(cx, cy, 120, 178, 24, 2.2, colour=GOLD_LIGHT))
    body.append(P(star_path(cx, cy, 150, 60, 8, -90), 2.5, fill=GOLD, colour=GOLD_DARK))
    body.append(P(star_path(cx, cy, 100, 40, 8, -67.5), 2, fill=GOLD_LIGHT, colour=GOLD))
    body.append(C(cx, cy, 40, 3, fill=NIGHT_1, colour=GOLD_DARK))
    body.append(C(cx, cy, 18, 2, fill=GOLD_LIGHT, colour=GOLD_DARK))
    for s in (-1, 1):
        my = cy + s * 300
        d = (f"M{cx - 70},{my} A70,70 0 0,{0 if s < 0 else 1} {cx + 70},{my} "
             f"A80,56 0 0,{1 if s < 0 else 0} {cx - 70},{my} Z")
        body.append(P(d, 2.5, fill="url(#moonFill)", colour=GOLD))
        body.append(sparkle(cx, my + s * 110, 22, GOLD_LIGHT))
        body.append(P(f"M{cx - 160},{cy + s * 220} L{cx + 160},{cy + s * 220}", 2, colour=GOLD,
                      extra='opacity="0.6"'))
        for x in (cx - 200, cx + 200):
            body.append(P(star_path(x, cy + s * 380, 20, 8, 4, -90), 1, fill=GOLD_LIGHT, colour=GOLD))
    return "".join(body)


def back_svg():
    return svg_doc(W, H, back_body())


# [SECTION] category faces
def emblem(category):
    """The emblem of a menu category, drawn around (300, 450)."""
    L = 4.0
    cx, cy = 300, 450
    if category == "love_couple":
        out = [glow(cx, cy, 240, "Rose")]
        out.append(C(cx - 62, cy + 60, 96, L * 4.5, colour=GOLD_DARK))
        out.append(C(cx - 62, cy + 60, 96, L * 2.8, colour=GOLD_LIGHT))
        out.append(C(cx + 62, cy + 60, 96, L * 4.5, colour=GOLD_DARK))
        out.append(C(cx + 62, cy + 60, 96, L * 2.8, colour=GOLD_LIGHT))
        out.append(P(f"M{cx - 62 + 80},{cy + 7} A96,96 0 0,1 {cx - 62 + 96},{cy + 60}", L * 2.8,
                     colour=GOLD_LIGHT))
        out.append(P(heart_path(cx, cy - 150, 150), L * 1.2, fill=ROSE, colour=GOLD_DARK))
        out.append(P(star_path(cx + 62, cy - 36, 16, 6, 4), 1, fill="#ffffff", colour="#ffffff"))
        return "".join(out)
    if category == "love_single":
        out = [glow(cx, cy, 240, "Violet")]
        out.append(P(heart_path(cx, cy - 10, 330), L * 1.4, fill=ROSE, colour=GOLD_DARK))
        out.append(P(heart_path(cx, cy - 10, 270), L, colour=GOLD_LIGHT, extra='opacity="0.7"'))
        out.append(C(cx, cy - 40, 30, L, fill=NIGHT_0, colour=GOLD_DARK))
        out.append(P(f"M{cx - 16},{cy - 20} L{cx + 16},{cy - 20} L{cx + 10},{cy + 50} L{cx - 10},{cy + 50} Z",
                     L, fill=NIGHT_0, colour=GOLD_DARK))
        out.append(sparkle(cx + 160, cy - 160, 30) + sparkle(cx - 170, cy + 90, 20))
        return "".join(out)
    if category == "wealth":
        out = [glow(cx, cy, 240)]
        for i in range(5):
            y = cy + 150 - i * 38
            out.append(f'<ellipse cx="{cx - 80}" cy="{y}" rx="90" ry="30" fill="{GOLD}" '
                       f'stroke="{GOLD_DARK}" stroke-width="{L}"/>')
        for i in range(3):
            y = cy + 150 - i * 38
            out.append(f'<ellipse cx="{cx + 100}" cy="{y}" rx="90" ry="30" fill="{GOLD}" '
                       f'stroke="{GOLD_DARK}" stroke-width="{L}"/>')
        out.append(C(cx + 40, cy - 120, 100, L * 1.4, fill=GOLD, colour=GOLD_DARK))
        out.append(C(cx + 40, cy - 120, 80, L, fill=GOLD_LIGHT, colour=GOLD_DARK))
        out.append(P(star_path(cx + 40, cy - 120, 56, 22, 5), L * 0.8, fill=GOLD, colour=GOLD_DARK))
        out.append(P(f"M{cx - 200},{cy - 40} L{cx - 120},{cy - 120} L{cx - 80},{cy - 90} L{cx - 30},{cy - 210}",
                     L * 3, colour=SKY))
        out.append(P(f"M{cx - 60},{cy - 210} L{cx - 28},{cy - 214} L{cx - 32},{cy - 182}", L * 3, colour=SKY))
        return "".join(out)
    if category == "day":
        out = [sun_disc(cx, cy, 110, L, n=16)]
        out.append(P(f"M70,{cy + 175} Q300,{cy + 95} 530,{cy + 175}", L * 1.2, colour=GOLD_LIGHT))
        out.append(P(f"M110,{cy + 215} Q300,{cy + 160} 490,{cy + 215}", L * 0.8, colour=GOLD,
                     extra='opacity="0.6"'))
        out.append(P(f"M170,{cy + 250} Q300,{cy + 215} 430,{cy + 250}", L * 0.6, colour=GOLD,
                     extra='opacity="0.35"'))
        for i in range(12):
            a = math.radians(i * 30 - 90)
            out.append(C(cx + 72 * math.cos(a), cy + 72 * math.sin(a), 5, 1, fill=GOLD_DARK, colour=GOLD_DARK))
        out.append(P(f"M{cx},{cy} L{cx},{cy - 56} M{cx},{cy} L{cx + 40},{cy + 18}", L * 2, colour=GOLD_DARK))
        return "".join(out)
    out = [glow(cx, cy + 30, 220, "Sky")]
    out.append(P(f"M{cx - 40},{cy - 120} A150,150 0 1,0 {cx + 110},{cy + 110} "
                 f"A120,120 0 1,1 {cx - 40},{cy - 120} Z", L * 1.2, fill="url(#moonFill)", colour=GOLD))
    for i, ph in enumerate((0.15, 0.4, 1.0, 0.4, 0.15)):
        x = 120 + i * 90
        y = cy - 230 + abs(i - 2) * 18
        out.append(C(x, y, 26, L * 0.8, fill=NIGHT_0, colour=GOLD))
        if ph >= 1.0:
            out.append(C(x, y, 26, 0.1, fill="url(#moonFill)", colour=GOLD))
        else:
            dx = 26 * (1 - 2 * ph)
            sweep = 1 if i < 2 else 0
            out.append(P(f"M{x},{y - 26} A26,26 0 0,{sweep} {x},{y + 26} A{f(abs(dx))},26 0 0,{1 - sweep} "
                         f"{x},{y - 26} Z", 0.1, fill="url(#moonFill)", colour=CREAM))
    out.append(sparkle(cx + 150, cy + 150, 24) + sparkle(cx - 190, cy + 170, 16))
    return "".join(out)


def menu_svg(category, title, colour):
    body = [frame(40 + len(title), tint=colour)]
    body.append(sparkle(W / 2, 110, 30, GOLD_LIGHT))
    body.append(P(f"M130,110 L250,110 M350,110 L470,110", 2, colour=GOLD, extra='opacity="0.8"'))
    body.append(emblem(category))
    top = 790
    body.append(f'<rect x="60" y="{top}" width="{W - 120}" height="150" rx="28" fill="{NIGHT_0}" '
                f'fill-opacity="0.75" stroke="url(#goldH)" stroke-width="3.5"/>')
    size = min(84, 440 / (len(title) * 0.86))
    body.append(text(W / 2, top + 75 + size * 0.36, title, size, CREAM, 800))
    return svg_doc(W, H, "".join(body), defs=tint_defs(colour))


# [SECTION] main
def main():
    for folder in ("cards", "history", "menu"):
        (ART / folder).mkdir(exist_ok=True)
    for i, name in enumerate(NAMES):
        (ART / "cards" / f"{name}.svg").write_text(face_svg(i), encoding="utf-8")
        (ART / "history" / f"{name}.svg").write_text(history_svg(i), encoding="utf-8")
    (ART / "cards" / "back.svg").write_text(back_svg(), encoding="utf-8")
    for category, title, colour in CATEGORIES:
        (ART / "menu" / f"{category}.svg").write_text(menu_svg(category, title, colour), encoding="utf-8")
    print(f"make_cards: wrote {len(NAMES)} faces, {len(NAMES)} history pictures, 1 back, "
          f"{len(CATEGORIES)} category faces")


if __name__ == "__main__":
    main()
