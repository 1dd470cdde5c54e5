"""Checks two things about the committed pictures that a user notices at once.

1. Every card face is single-ended: turned 180 degrees it differs clearly from itself, so that a
   reversed card reads as reversed. In the picture window (make_cards.WINDOW) at least
   MIN_TURNED_CHANGE of the pixels must change by more than CHANGE_LEVEL in some colour channel
   (the night gradient behind the picture alone changes by less).
2. Every interface piece that stands free on a screen, all of assets/textures/ui/ but the
   full-screen layers, fades to nothing at its edges: no pixel of its outermost ring has an alpha
   above MAX_EDGE_ALPHA, so that no box shows round a glow. The pieces of a panel laid one under
   another (JOINED) are checked on the edges where they meet nothing.

Prints one line per picture and fails naming every file that does not pass.
Python 3 standard library only: PNGs are read with zlib.
Run: python3 art/check_art.py [ASSETS_DIR]
"""
import struct
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

ART = Path(__file__).resolve().parent
sys.path.insert(0, str(ART / "cards"))
from make_cards import NAMES, WINDOW, H as DESIGN_H, W as DESIGN_W  # noqa: E402

MIN_TURNED_CHANGE = 0.25
CHANGE_LEVEL = 40
MAX_EDGE_ALPHA = 2
FULL_SCREEN = {"background_night", "background_plain", "dim"}
# Pieces that join others above or below them: the edges that stand free ("top", "bottom"; the
# sides always do).
JOINED = {"panel_top": {"top"}, "panel_side": set(), "panel_foot": {"bottom"}}


# [SECTION] PNG
def read_png(path):
    """(width, height, rows) of an 8-bit RGBA PNG; rows are bytes, 4 per pixel."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace:
        raise ValueError(f"{path}: expected 8-bit RGBA without interlacing")
    raw = zlib.decompress(b"".join(idat))
    stride, bpp = width * 4, 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


# [SECTION] checks
def turned_change(path):
    """The share of the picture window's pixels that change when the face is turned 180 degrees."""
    width, height, rows = read_png(path)
    sx, sy = width / DESIGN_W, height / DESIGN_H
    wx, wy, ww, wh = WINDOW
    x0, x1 = round((wx + 8) * sx), round((wx + ww - 8) * sx)
    y0, y1 = round((wy + 8) * sy), round((wy + wh - 8) * sy)
    changed = total = 0
    for y in range(y0, y1):
        row, turned = rows[y], rows[height - 1 - y]
        for x in range(x0, x1):
            i, j = x * 4, (width - 1 - x) * 4
            total += 1
            if max(abs(row[i] - turned[j]), abs(row[i + 1] - turned[j + 1]), abs(row[i + 2] - turned[j + 2])) \
                    > CHANGE_LEVEL:
                changed += 1
    return changed / total


def edge_alpha(path):
    """The highest alpha on the picture's outermost ring of pixels (its free edges for a joined piece)."""
    width, height, rows = read_png(path)
    free = JOINED.get(Path(path).stem, {"top", "bottom"})
    edge = [row[3] for row in rows] + [row[(width - 1) * 4 + 3] for row in rows]
    if "top" in free:
        edge += [rows[0][x * 4 + 3] for x in range(width)]
    if "bottom" in free:
        edge += [rows[-1][x * 4 + 3] for x in range(width)]
    return max(edge)


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else ART.parent / "assets"
    faces = [assets / "textures" / "cards" / f"{name}.png" for name in NAMES]
    pieces = sorted(p for p in (assets / "textures" / "ui").glob("*.png") if p.stem not in FULL_SCREEN)
    failed = []
    with ProcessPoolExecutor() as pool:
        for path, share in zip(faces, pool.map(turned_change, faces)):
            ok = share >= MIN_TURNED_CHANGE
            print(f"{'ok  ' if ok else 'FAIL'} {path.relative_to(assets)}: turned 180 degrees, "
                  f"{share:.1%} of the picture window changes (at least {MIN_TURNED_CHANGE:.0%})")
            if not ok:
                failed.append(path)
        for path, alpha in zip(pieces, pool.map(edge_alpha, pieces)):
            ok = alpha <= MAX_EDGE_ALPHA
            print(f"{'ok  ' if ok else 'FAIL'} {path.relative_to(assets)}: edge alpha {alpha} "
                  f"(at most {MAX_EDGE_ALPHA})")
            if not ok:
                failed.append(path)
    if failed:
        print("check_art: these pictures fail: " + ", ".join(str(p.relative_to(assets)) for p in failed))
        return 1
    print(f"check_art: {len(faces)} faces single-ended, {len(pieces)} interface pieces fade out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
