#!/usr/bin/env python3
"""The reading a run of scripts/reading.tarot ended with, from the run's output.

    reading_line.py OUTPUT [PREFIX]

OUTPUT holds the run's lines (the app's standard output; a page's console, each line after PREFIX,
e.g. "console.log: "). The script's `store dump` gives the hearted reading (the last entry of
like_json) and its `print` of the result label the meaning. Prints two lines,
"reading: NAME (upright|reversed) · CATEGORY" and the meaning; exits 1 when the run did not reach
the heart on the result screen.
"""
import json
import re
import sys

TITLES = {0: "사랑(커플)", 1: "사랑(싱글)", 2: "직업/돈", 3: "오늘의 운세", 4: "이달의 운세"}


def main():
    prefix = sys.argv[2] if len(sys.argv) > 2 else ""
    favourites, meaning = None, None
    for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if not line.startswith(prefix):
            continue
        line = line[len(prefix):]
        if line.startswith("like_json = "):
            favourites = json.loads(json.loads(line[len("like_json = "):]))["like_arraylist"]
        shown = re.match(r'^/\S*/label_result .* text=(".*")$', line)
        if shown:
            meaning = json.loads(shown.group(1))
    if not favourites or meaning is None:
        sys.exit("reading_line: the reading did not reach the heart on the result screen")
    _moment, category, name, upright = favourites[-1].split("@")
    orientation = "upright" if upright == "True" else "reversed"
    print(f"reading: {name} ({orientation}) · {TITLES.get(int(category), category)}")
    print(meaning)


main()
