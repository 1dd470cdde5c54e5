"""Checks of the packages' files that need no build:

  licence_lists_the_notice_panels_fonts_and_libraries SOURCE VERSION
      LICENSE lists the fonts and the app's libraries that the notice panel (assets/scenes/3_select.json)
      lists, line for line (the panel in Korean, LICENSE in English), and the panel shows VERSION.
  icons_have_their_sizes SOURCE
      every packaging/icons/hicolor/NxN/apps/*.png is an N x N PNG, for N = 48, 64, 128, 256, 512, and
      the scalable icon is an SVG.

Prints what differs and exits 1 when a check fails.
"""
import json
import struct
import sys
from pathlib import Path

# The panel's Korean words and LICENSE's English ones.
ENGLISH = {"나눔스퀘어라운드": "NanumSquareRound", "나눔고딕": "NanumGothic", "퍼블릭 도메인": "public domain",
           "GNU GPL 3 이상": "GNU GPL 3 or later", "소리로 읽기": "read aloud"}
ICON_SIZES = (48, 64, 128, 256, 512)


def panel_text(source):
    """The notice panel's text: the label of /ui/notice that lists the libraries."""
    def labels(node):
        if isinstance(node, dict):
            if node.get("type") == "UILabel" and "라이브러리" in node.get("text", ""):
                yield node["text"]
            for v in node.values():
                yield from labels(v)
        elif isinstance(node, list):
            for v in node:
                yield from labels(v)
    found = list(labels(json.loads((source / "assets/scenes/3_select.json").read_text(encoding="utf-8"))))
    if len(found) != 1:
        sys.exit(f"3_select.json: expected one notice label listing the libraries, found {len(found)}")
    return found[0]


def listed(lines, bullet):
    return [line.strip()[len(bullet):].strip() for line in lines if line.strip().startswith(bullet)]


def licence_lists(source, version):
    panel = panel_text(source)
    if f"(Tarot) {version}" not in panel:
        print(f"the notice panel does not show version {version}: {panel.splitlines()[0]!r}")
        return False
    wanted = listed(panel.splitlines(), "·")
    for korean, english in ENGLISH.items():
        wanted = [w.replace(korean, english) for w in wanted]
    licence = (source / "LICENSE").read_text(encoding="utf-8").splitlines()
    end = next(i for i, line in enumerate(licence) if "Libraries of the card server" in line)
    have = listed(licence[:end], "·")
    if have == wanted:
        print(f"LICENSE lists the panel's {len(wanted)} lines")
        return True
    print("LICENSE and the notice panel differ:")
    for line in wanted:
        if line not in have:
            print(f"  only the panel: {line}")
    for line in have:
        if line not in wanted:
            print(f"  only LICENSE:   {line}")
    if sorted(have) == sorted(wanted):
        print("  (the same lines in another order)")
    return False


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def icons(source):
    hicolor = source / "packaging/icons/hicolor"
    ok = True
    for n in ICON_SIZES:
        pngs = sorted((hicolor / f"{n}x{n}/apps").glob("*.png"))
        if not pngs:
            print(f"{n}x{n}: no icon")
            ok = False
        for png in pngs:
            size = png_size(png)
            print(f"{png.relative_to(source)}: {size[0]} x {size[1]}")
            ok = ok and size == (n, n)
    svgs = sorted((hicolor / "scalable/apps").glob("*.svg"))
    ok = ok and bool(svgs) and all(s.read_text(encoding="utf-8").lstrip().startswith("<svg") for s in svgs)
    return ok


def main():
    check, source = sys.argv[1], Path(sys.argv[2])
    if check == "licence_lists_the_notice_panels_fonts_and_libraries":
        ok = licence_lists(source, sys.argv[3])
    elif check == "icons_have_their_sizes":
        ok = icons(source)
    else:
        sys.exit(f"unknown check {check}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
