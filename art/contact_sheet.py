"""Builds art/contact_sheet.png: every generated picture on 540 x 960 phone
screens (0.75 of the 720 x 1280 UI space), at the size it has there.

Screens: the 22 faces at reading size, all faces turned 180 degrees and upright
at deck size, the category faces and the back, the interface pieces, the
favourites rows with the small pictures, the download and countdown pieces, and
then every screenshot found in the screenshot folder (art/screens/*.png by
default, or the folder given as the first argument), each whole at the largest
size a 540 x 960 screen holds (a 9:19.5 screenshot stands narrower).
With the default folder it first retakes every screen's screenshot with
art/screens/take.sh when a built tarot is there (TAROT_BIN or build/release/tarot).

Run: python3 art/contact_sheet.py [SCREENSHOT_FOLDER]
"""
import base64
import os
import subprocess
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent
sys.path.insert(0, str(ART))
sys.path.insert(0, str(ART / "cards"))
from svgkit import CREAM, GOLD_LIGHT, f, text  # noqa: E402
from make_cards import CATEGORIES, NAMES  # noqa: E402

TEX = ART.parent / "assets" / "textures"
SW, SH = 540, 960          # one phone screen
SCALE = SW / 720           # UI units to screen pixels
GAP, CAPTION, COLS = 40, 60, 4


class Sheet:
    def __init__(self):
        self.screens = []   # (caption, svg fragment in screen coordinates)
        self.cache = {}

    def href(self, path):
        """The picture as a data URI, so rsvg-convert needs no file access."""
        if path not in self.cache:
            data = base64.b64encode(Path(path).read_bytes()).decode("ascii")
            self.cache[path] = f"data:image/png;base64,{data}"
        return self.cache[path]

    def image(self, path, x, y, w, h, rotate=0):
        rot = f' transform="rotate({rotate} {f(x + w / 2)} {f(y + h / 2)})"' if rotate else ""
        return (f'<image x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" '
                f'preserveAspectRatio="none" xlink:href="{self.href(path)}"{rot}/>')

    def ui(self, name, cx, cy, factor=1.0, rotate=0):
        """An interface piece at its UI size times `factor`, centred on (cx, cy)."""
        w, h = SIZES[name]
        w, h = w * SCALE * factor, h * SCALE * factor
        return self.image(TEX / "ui" / f"{name}.png", cx - w / 2, cy - h / 2, w, h, rotate)

    def add(self, caption, body, background="background_night"):
        bg = self.image(TEX / "ui" / f"{background}.png", 0, 0, SW, SH)
        self.screens.append((caption, bg + body))

    def svg(self):
        rows = (len(self.screens) + COLS - 1) // COLS
        width = COLS * (SW + GAP) + GAP
        height = rows * (SH + CAPTION + GAP) + GAP
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{width}" height="{height}"><rect width="{width}" height="{height}" fill="#2b2d36"/>']
        for i, (caption, body) in enumerate(self.screens):
            x = GAP + (i % COLS) * (SW + GAP)
            y = GAP + (i // COLS) * (SH + CAPTION + GAP)
            out.append(text(x, y + 36, caption, 28, "#e6e6ea", 700, anchor="start"))
            out.append(f'<svg x="{x}" y="{y + CAPTION}" width="{SW}" height="{SH}">{body}</svg>')
            out.append(f'<rect x="{x}" y="{y + CAPTION}" width="{SW}" height="{SH}" fill="none" '
                       f'stroke="#000" stroke-width="2"/>')
        out.append("</svg>")
        return "".join(out)


def load_sizes():
    sizes = {}
    for row in (ART / "ui" / "sizes.txt").read_text(encoding="utf-8").split("\n"):
        if row.strip():
            name, w, h = row.split()
            sizes[name] = (int(w), int(h))
    return sizes


SIZES = load_sizes()


def label(x, y, s, size=20, colour=CREAM, anchor="middle"):
    return text(x, y, s, size, colour, 700, anchor=anchor)


# [SECTION] card screens
def card_grid(sheet, files, w, cols, top=24, rotate=0, captions=None):
    h = w * 1.7
    gap_x = (SW - cols * w) / (cols + 1)
    out = ""
    for i, path in enumerate(files):
        x = gap_x + (i % cols) * (w + gap_x)
        y = top + (i // cols) * (h + (30 if captions else 14))
        out += sheet.image(path, x, y, w, h, rotate)
        if captions:
            out += label(x + w / 2, y + h + 22, captions[i], 16)
    return out


def card_screens(sheet):
    faces = [TEX / "cards" / f"{n}.png" for n in NAMES]
    back = TEX / "cards" / "back.png"
    for k in range(3):
        part = faces[k * 9:(k + 1) * 9]
        caption = f"카드 앞면 {k * 9}–{k * 9 + len(part) - 1} (결과 화면 크기 160×272)"
        body = card_grid(sheet, part, 160, 3, top=18)
        if k == 2:
            caption = f"카드 앞면 {k * 9}–{k * 9 + len(part) - 1}과 뒷면 (160×272)"
            body += sheet.image(back, 230, 320, 160, 272) + sheet.image(back, 230, 620, 160, 272, 180)
            body += label(470, 460, "뒷면", 20) + label(470, 760, "뒷면 180°", 20)
        sheet.add(caption, body)
    sheet.add("180° 돌린 앞면 (덱 크기 92×156)", card_grid(sheet, faces, 92, 5, top=40, rotate=180))
    sheet.add("바로 선 앞면 (덱 크기 92×156)", card_grid(sheet, faces, 92, 5, top=40))
    menu = [TEX / "menu" / f"{c}.png" for c, _, _ in CATEGORIES] + [TEX / "cards" / "back.png"]
    body = card_grid(sheet, menu, 150, 3, top=60, captions=[c for c, _, _ in CATEGORIES] + ["back"])
    sheet.add("메뉴 카드 다섯 장과 뒷면 (150×255)", body)


# [SECTION] interface screens
def interface_screens(sheet):
    body = sheet.ui("title", SW / 2, 110)
    body += sheet.ui("arrow_left", 50, 330) + sheet.ui("arrow_right", SW - 50, 330)
    body += sheet.image(TEX / "menu" / "day.png", SW / 2 - 120, 196, 240, 408)
    body += sheet.ui("button_gold", SW / 2 - 130, 690) + label(SW / 2 - 130, 698, "좋아요", 24, "#1b2040")
    body += sheet.ui("button_navy", SW / 2 + 130, 690) + label(SW / 2 + 130, 698, "아니요", 24)
    body += sheet.ui("divider", SW / 2, 760)
    icons = ["close", "icon_history", "icon_info", "button_round", "heart_on", "heart_off"]
    for i, name in enumerate(icons):
        x = 60 + i * 84
        body += sheet.ui(name, x, 840) + label(x, 900, name, 13)
    body += sheet.ui("skip_button", SW - 100, 60 + 870)
    sheet.add("인터페이스 1: 메뉴, 버튼, 아이콘", body)

    body = sheet.ui("dim", SW / 2, SH / 2, factor=20)
    body += sheet.ui("panel", SW / 2, SH / 2 - 20)
    body += label(SW / 2, 150, "그만 볼까요?", 30)
    body += sheet.ui("button_gold", SW / 2, 260, 0.9) + label(SW / 2, 268, "네", 24, "#1b2040")
    body += sheet.ui("button_navy", SW / 2, 350, 0.9) + label(SW / 2, 358, "아니요", 24)
    body += sheet.ui("focus_glow", SW / 2, 560, 0.8) + sheet.ui("sparkle", SW / 2, 560, 2)
    body += sheet.ui("input_field", SW / 2, 740) + label(80, 747, "tarot_infos.tsv", 22, anchor="start")
    body += sheet.ui("scrollbar", SW - 70, 580)
    sheet.add("인터페이스 2: 창, 대화상자, 입력칸", body, "background_plain")

    body = sheet.ui("loading_ring", SW / 2, 190)
    body += sheet.ui("retry_panel", SW / 2, 480)
    body += label(SW / 2, 490, "카드 정보를 받지 못했어요", 24)
    body += label(SW / 2, 524, "연결을 확인하고 다시 시도해 주세요", 17, GOLD_LIGHT)
    body += sheet.ui("button_reload", SW / 2, 600)
    for i, name in enumerate(("countdown_3", "countdown_2", "countdown_1", "countdown_ring")):
        body += sheet.ui(name, 70 + i * 133, 830, 0.72)
    sheet.add("내려받기 화면과 카운트다운", body)


def history_screens(sheet):
    body = sheet.ui("dim", SW / 2, SH / 2, factor=20) + sheet.ui("close", SW - 60, 60)
    samples = [("태양", False, "2025.03.02 14:20", "오늘의 운세 - 태양"),
               ("운명의 수레바퀴", True, "2025.02.27 09:05", "직업/돈 - 운명의 수레바퀴")]
    for i, (name, reversed_, date, title) in enumerate(samples):
        cy = SH / 2 - (106 - 508 * i) * SCALE   # row local y 106 - 508 i, from the screen centre
        body += sheet.ui("history_row", SW / 2, cy)
        pw, ph = 150 * SCALE, 255 * SCALE
        body += sheet.image(TEX / "history" / f"{name}.png", 60, cy - ph / 2, pw, ph, 180 if reversed_ else 0)
        body += label(200, cy - 70, date, 18, GOLD_LIGHT, "start")
        body += label(200, cy - 30, title, 20, CREAM, "start")
    sheet.add("좋아요 기록 (줄 간격 508, 그림 112×191)", body)
    small = [TEX / "history" / f"{n}.png" for n in NAMES]
    w = 150 * SCALE
    for k, part in enumerate((small[:12], small[12:])):
        sheet.add(f"기록 그림 {k * 12}–{k * 12 + len(part) - 1} (112×191)",
                  card_grid(sheet, part, w, 4, top=40, captions=NAMES[k * 12:k * 12 + len(part)]))


def png_size(path):
    """(width, height) from a PNG's header."""
    data = Path(path).read_bytes()[16:24]
    return int.from_bytes(data[:4], "big"), int.from_bytes(data[4:], "big")


def screenshot_screens(sheet, folder):
    """Each screenshot whole, as large as a screen holds it: a 9:19.5 one is narrower."""
    for path in sorted(Path(folder).glob("*.png"), key=lambda p: (p.stem.rsplit("_", 1)[0], png_size(p))):
        w, h = png_size(path)
        k = min(SW / w, SH / h)
        x, y = (SW - w * k) / 2, (SH - h * k) / 2
        body = f'<rect width="{SW}" height="{SH}" fill="#15161c"/>' + sheet.image(path, x, y, w * k, h * k)
        sheet.screens.append((f"화면: {path.stem.replace('_', ' ')}", body))


def retake_screenshots():
    binary = Path(os.environ.get("TAROT_BIN", ART.parent / "build" / "release" / "tarot"))
    if binary.exists():
        subprocess.run(["bash", str(ART / "screens" / "take.sh")], check=True,
                       env={**os.environ, "TAROT_BIN": str(binary)})
    else:
        print(f"contact_sheet: no {binary}; using the screenshots already in art/screens")


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else ART / "screens"
    if len(sys.argv) == 1:
        retake_screenshots()
    sheet = Sheet()
    card_screens(sheet)
    interface_screens(sheet)
    history_screens(sheet)
    screenshot_screens(sheet, folder)
    svg_path = ART / "contact_sheet.svg.tmp"
    svg_path.write_text(sheet.svg(), encoding="utf-8")
    try:
        # --unlimited: the screenshots make the inline SVG larger than librsvg's default limit.
        subprocess.run(["rsvg-convert", "--unlimited", str(svg_path), "-o", str(ART / "contact_sheet.png")],
                       check=True)
    finally:
        svg_path.unlink()
    print(f"contact_sheet: {len(sheet.screens)} screens -> art/contact_sheet.png")


if __name__ == "__main__":
    main()
