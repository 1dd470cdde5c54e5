"""tarot-db journal on a store written by the app: journal_test.py CASE TAROT TAROT_DB

The store is filled through the app's own script commands (store set), with notes that need CSV
quoting: commas, quotes, line ends, Korean. Times print in UTC (TZ=UTC)."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

case, tarot, tarot_db = sys.argv[1:4]
ENV = dict(os.environ, TZ="UTC")

# (save index, note), oldest first as the store keeps them
FAVOURITES = [
    ("131964246000000000@3@별@True", "오늘 면접, \"잘\" 봤다\n두 번째 줄"),
    ("131964247000000000@2@매달린 사람@False", ""),
    ("131964248000000000@0@연인@True", "\"quoted\" at the start, a comma,\r\nand CRLF"),
    ("131964249000000000@9@탑@False", ","),
]
# newest first, as the journal prints them
ROWS = [
    ["saved_at", "category", "card", "orientation", "note"],
    ["2019-03-07 09:35:00", "", "탑", "역방향", ","],
    ["2019-03-07 09:33:20", "사랑(커플)", "연인", "정방향", "\"quoted\" at the start, a comma,\r\nand CRLF"],
    ["2019-03-07 09:31:40", "직업/돈", "매달린 사람", "역방향", ""],
    ["2019-03-07 09:30:00", "오늘의 운세", "별", "정방향", "오늘 면접, \"잘\" 봤다\n두 번째 줄"],
]


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def run(*args, code=0):
    done = subprocess.run(args, capture_output=True, env=ENV)
    if done.returncode != code:
        fail(f"{' '.join(args)} exited {done.returncode}, not {code}: {done.stderr.decode(errors='replace')}")
    return done


# Compact JSON: a script word that starts with a quote would be read as a quoted text.
def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def store_texts(data, like_json, like_notes):
    script = Path(data).parent / "fill.tarot"
    script.write_text(f"store set like_json {like_json}\nstore set like_notes {like_notes}\nquit\n", encoding="utf-8")
    run(tarot, "--headless", "--scene", "test", "--data-dir", data, "--script", str(script))


def fill_store(data, favourites=FAVOURITES):
    likes = {"like_arraylist": [index for index, _ in favourites]}
    notes = {index: note for index, note in favourites if note}
    store_texts(data, compact(likes), compact(notes))


def journal(data, form):
    return run(tarot_db, "journal", "--data-dir", data, "--format", form).stdout


with tempfile.TemporaryDirectory() as work:
    data = str(Path(work) / "data")
    if case == "CsvParsesBackToTheRows":
        fill_store(data)
        out = journal(data, "csv")
        text = out.decode("utf-8")
        rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
        if rows != ROWS:
            fail(f"rows read back:\n{rows}\nexpected:\n{ROWS}")
        if not text.endswith("\r\n") or text.count("\r\n") != len(ROWS) + 1:  # one CRLF inside a note
            fail(f"lines must end in CRLF: {text!r}")
        if out.startswith(b"\xef\xbb\xbf"):
            fail("no byte order mark")
    elif case == "JsonAndTextShowTheSameRows":
        fill_store(data)
        items = json.loads(journal(data, "json"))
        keys = ROWS[0]
        if [[item[k] for k in keys] for item in items] != ROWS[1:]:
            fail(f"json: {items}")
        text = journal(data, "text").decode("utf-8")
        expected = ("2019-03-07 09:35:00    탑  역방향\n    ,\n"
                    "2019-03-07 09:33:20  사랑(커플)  연인  정방향\n"
                    "    \"quoted\" at the start, a comma,\n    and CRLF\n"
                    "2019-03-07 09:31:40  직업/돈  매달린 사람  역방향\n"
                    "2019-03-07 09:30:00  오늘의 운세  별  정방향\n    오늘 면접, \"잘\" 봤다\n    두 번째 줄\n")
        if text != expected:
            fail(f"text:\n{text!r}\nexpected:\n{expected!r}")
    elif case == "NoStoreFailsAndBadFormatsAreUsageErrors":
        err = run(tarot_db, "journal", "--data-dir", data, code=1).stderr.decode("utf-8")
        if "no store at" not in err or Path(data).exists():
            fail(f"a folder without a store: {err!r}; the folder must not be made")
        run(tarot_db, "journal", "--data-dir", data, "--format", "xml", code=2)
        fill_store(data)
        (Path(work) / "empty.tarot").write_text("store set like_json nothing\nquit\n")
        run(tarot, "--headless", "--scene", "test", "--data-dir", data, "--script", str(Path(work) / "empty.tarot"))
        if journal(data, "text") != "no favourites\n".encode() or journal(data, "json") != b"[]\n":
            fail("an empty journal")
        if journal(data, "csv") != b"saved_at,category,card,orientation,note\r\n":
            fail("an empty CSV journal has its header only")
    elif case == "UnreadableStoreTextsFailNamingThem":
        star = "131964246000000000@3@별@True"
        good = compact({"like_arraylist": [star]})
        star_line = "2019-03-07 09:30:00  오늘의 운세  별  정방향\n"
        # like_json, like_notes, what standard error names, what the text format still lists
        cases = [
            ("{broken", "{}", "unreadable: like_json is not a favourites list, read as none", ""),
            (compact({"like_arraylist": [star, "bad\x1b[2J"]}), "{}",
             'unreadable: like_json: left out favourite "bad\\x1B[2J"', star_line),
            (good, "[]", "unreadable: like_notes: the stored text is an array, not an object", star_line),
            (good, compact({"x": 5, star: "메모"}), 'unreadable: like_notes: the entry of "x" is left out',
             star_line + "    메모\n"),
        ]
        for like_json, like_notes, named, listed in cases:
            store_texts(data, like_json, like_notes)
            for form in ("text", "csv", "json"):
                done = run(tarot_db, "journal", "--data-dir", data, "--format", form, code=1)
                err = done.stderr.decode("utf-8")
                if named not in err or "\x1b" in err:
                    fail(f"{like_json} {like_notes} --format {form}: standard error {err!r} lacks {named!r}")
                out = done.stdout.decode("utf-8")
                if out != (listed if form == "text" else ""):
                    fail(f"{like_json} {like_notes} --format {form}: printed {out!r}")
    elif case == "FormulasAndControlCharactersStayHarmless":
        notes = ["=1+1", "+1", "-1", "@SUM(A1)", "\tx", "\rx", "a\x00b\rc\x1b[2J\x7f\u009b", "plain"]
        favourites = [(f"1319642{i}0000000000@3@별@True", note) for i, note in enumerate(notes)]
        favourites.append(("131964290000000000@3@=HYPERLINK(\"x\")@True", "카드"))
        fill_store(data, favourites)
        rows = list(csv.reader(io.StringIO(journal(data, "csv").decode("utf-8"), newline=""), strict=True))[1:]
        neutral = lambda s: "'" + s if s[:1] in ("=", "+", "-", "@", "\t", "\r") else s
        expected = [neutral(note) for note in reversed(notes + ["카드"])]
        if [row[4] for row in rows] != expected or rows[0][2] != "'=HYPERLINK(\"x\")":
            fail(f"csv notes read back:\n{rows}\nexpected:\n{expected}")
        items = json.loads(journal(data, "json"))
        if [item["note"] for item in items] != list(reversed(notes + ["카드"])):
            fail(f"json must stay exact: {items}")
        text = journal(data, "text").decode("utf-8")
        raw = [c for c in text if (ord(c) < 0x20 and c != "\n") or 0x7F <= ord(c) <= 0x9F]
        if raw or "    a\\x00b\\x0Dc\\x1B[2J\\x7F\\u009B\n" not in text:
            fail(f"text: control characters {raw!r} reach the terminal in {text!r}")
    else:
        fail(f"unknown case {case}")
