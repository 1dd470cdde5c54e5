"""Writes the app's icon, the scalable one of the hicolor theme:
packaging/icons/hicolor/scalable/apps/com.brontal.Tarot.svg

The card back (cards/make_cards.py), tilted, in the title's gold glow with the title's sparkles
around it (ui/make_ui.py), on a transparent 512 x 512 square. No text, so that it draws the same
without the fonts. render.sh renders it at the theme's pixel sizes.
Run: python3 art/icon/make_icon.py
"""
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ART))
sys.path.insert(0, str(ART / "cards"))
sys.path.insert(0, str(ART / "ui"))
from svgkit import svg_doc  # noqa: E402
from make_cards import H as CARD_H, W as CARD_W, back_body  # noqa: E402
from make_ui import title_halo, title_sparkles  # noqa: E402

SIZE = 512
ICON = ART.parent / "packaging" / "icons" / "hicolor" / "scalable" / "apps" / "com.brontal.Tarot.svg"


def icon_svg():
    card = 440 / CARD_H  # the card 440 high
    lights = SIZE / 600  # the title's 600-wide box across the icon
    body = (f'<g transform="translate(0 {(SIZE - 240 * lights) / 2:g}) scale({lights:g})">{title_halo()}</g>'
            f'<g transform="translate({SIZE / 2:g} {SIZE / 2:g}) rotate(-12) scale({card:.6f}) '
            f'translate({-CARD_W / 2:g} {-CARD_H / 2:g})">{back_body()}</g>'
            f'<g transform="translate(0 {SIZE - 240 * lights:g}) scale({lights:g})">{title_sparkles()}</g>')
    return svg_doc(SIZE, SIZE, body)


def main():
    ICON.parent.mkdir(parents=True, exist_ok=True)
    ICON.write_text(icon_svg(), encoding="utf-8")
    print(f"make_icon: wrote {ICON.relative_to(ART.parent)}")


if __name__ == "__main__":
    main()
