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


def fill_store(data):
    likes = {"like_arraylist": [index for index, _ in FAVOURITES]}
    notes = {index: note for index, note in FAVOURITES if note}
    script = Path(data).parent / "fill.tarot"
    # Compact JSON: a script word that starts with a quote would be read as a quoted text.
    def compact(value):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    script.write_text(f"store set like_json {compact(likes)}\nstore set like_notes {compact(notes)}\nquit\n",
                      encoding="utf-8")
    run(tarot, "--headless", "--scene", "test", "--data-dir", data, "--script", str(script))


def journal(data, form):
    return run(tarot_db, "journal", "--data-dir", data, "--format", form).stdout


with tempfile.TemporaryDirectory() as work:
    data = str(Path(work) / "data")
    if case == "csv_parses_back_to_the_rows":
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
    elif case == "json_and_text_show_the_same_rows":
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
    elif case == "no_store_fails_and_bad_formats_are_usage_errors":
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
    else:
        fail(f"unknown case {case}")
