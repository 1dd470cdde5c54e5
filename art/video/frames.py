"""Writes the intro video's frames as SVG files into a folder (standard library only).

8 s at 30 frames per second on a 540 x 960 screen: the night sky with twinkling
stars; the card back floats in, turns over to show the Star, turns back; the
title rises in under it; the whole fades out to night at the end. The frames
refer to background_night.png, back.png, 별.png and title.png, which make.sh
copies into the same folder.
Run: python3 art/video/frames.py FOLDER
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from svgkit import NIGHT_0, f, sparkle  # noqa: E402

FPS, SECONDS = 30, 8.0
W, H = 540, 960
CARD_W, CARD_H = 270, 459
TITLE_BAND = (700, 910)  # where the title rises in: no twinkle or constellation crosses it
TWINKLES = [t for t in ((random.Random(i).uniform(20, W - 20), random.Random(i + 99).uniform(20, H - 20),
                         random.Random(i + 7).uniform(4, 10), random.Random(i + 3).uniform(0, 6.3))
                        for i in range(36))
            if not TITLE_BAND[0] - t[2] < t[1] < TITLE_BAND[1] + t[2]]


def smooth(a, b, t):
    """0 before a, 1 after b, an ease-in-out between."""
    if t <= a:
        return 0.0
    if t >= b:
        return 1.0
    x = (t - a) / (b - a)
    return x * x * (3 - 2 * x)


def card(t):
    """The card: floats in, flips to the Star face and back, keeps floating."""
    appear = smooth(0.2, 1.6, t)
    cx, cy = W / 2, 420 + 10 * math.sin(t * 1.6) + (1 - appear) * 80
    scale = 0.7 + 0.3 * appear
    turn = smooth(2.0, 3.0, t) * 180 + smooth(4.4, 5.4, t) * 180     # degrees about the y axis
    sx = math.cos(math.radians(turn))
    image = "별.png" if abs(turn % 360) > 90 and abs(turn % 360) < 270 else "back.png"
    glow_r = 230 + 20 * math.sin(t * 2.1)
    out = (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(glow_r)}" fill="url(#halo)" '
           f'opacity="{f(appear)}"/>')
    out += (f'<g opacity="{f(appear)}" transform="translate({f(cx)} {f(cy)}) '
            f'scale({f(max(abs(sx), 0.01) * scale)} {f(scale)}) rotate({f(2 * math.sin(t * 1.1))})">'
            f'<image x="{-CARD_W / 2}" y="{-CARD_H / 2}" width="{CARD_W}" height="{CARD_H}" '
            f'xlink:href="{image}"/></g>')
    return out


def frame(t):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{W}" height="{H}"><defs><radialGradient id="halo">'
           '<stop offset="0" stop-color="#fbeabb" stop-opacity="0.35"/>'
           '<stop offset="1" stop-color="#e8c477" stop-opacity="0"/></radialGradient></defs>'
           f'<image x="0" y="{f(-40 + 5 * t)}" width="{W}" height="{H + 80}" preserveAspectRatio="none" '
           'xlink:href="background_night.png"/>']
    for x, y, r, phase in TWINKLES:
        o = 0.5 + 0.5 * math.sin(t * 2.4 + phase)
        out.append(sparkle(x, y, r * (0.6 + 0.4 * o), "#fbeabb", o * 0.9))
    out.append(card(t))
    rise = smooth(5.2, 6.4, t)
    out.append(f'<g opacity="{f(rise)}" transform="translate(45 {f(720 + 30 * (1 - rise))}) scale(0.75)">'
               '<image x="0" y="0" width="600" height="240" xlink:href="title.png"/></g>')
    fade = smooth(7.3, 8.0, t)
    out.append(f'<rect width="{W}" height="{H}" fill="{NIGHT_0}" opacity="{f(fade)}"/>')
    out.append("</svg>")
    return "".join(out)


def main():
    folder = Path(sys.argv[1])
    count = int(FPS * SECONDS)
    for i in range(count):
        (folder / f"frame_{i:04d}.svg").write_text(frame(i / FPS), encoding="utf-8")
    print(f"frames: wrote {count} frames")


if __name__ == "__main__":
    main()
