#!/usr/bin/env python3
"""Checks every `#include "..."` of the code against the layer table of docs/layers.md.

    check_includes.py ROOT [--table FILE]

ROOT holds src/ (and tests/); the table comes from ROOT/docs/layers.md unless --table names it.
Every file under ROOT/src/ is checked against its folder's row; files under ROOT/tests/<folder>/ are
checked where <folder> is a row of the table, against that row plus the test rows. Exit 0 when every
include keeps to the table, 1 with one line per stray include (file:line: what, rule, what instead),
2 when the table cannot be read.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")


def read_table(path):
    """The layer rows {folder: [folders it uses]} and the test extras {"*" or folder: [paths]}."""
    uses, test_extras, section = {}, {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                section = line[3:].strip().lower()
                continue
            m = ROW.match(line.strip())
            if not m:
                continue
            cells = re.findall(r"`([^`]+)`", m.group(2))
            if section == "the table":
                uses[m.group(1)] = cells
            elif section == "test rows":
                test_extras[m.group(1).removeprefix("tests/")] = cells
    if not uses:
        raise ValueError(f"{path}: no layer table (a section '## The table' with rows | `folder` | `uses` |)")
    for folder, below in uses.items():
        for b in below:
            if b not in uses:
                raise ValueError(f"{path}: row `{folder}` uses `{b}`, which has no row of its own")
    return uses, test_extras


def closure(uses):
    """Everything each folder may include: itself and, transitively, what its row names."""
    out = {}

    def visit(folder, trail):
        if folder in out:
            return out[folder]
        if folder in trail:
            raise ValueError("the layer table has a loop: " + " -> ".join(trail + [folder]))
        allowed = {folder}
        for b in uses[folder]:
            allowed |= visit(b, trail + [folder])
        out[folder] = allowed
        return allowed

    for folder in uses:
        visit(folder, [])
    return out


def folder_of(rel_path, folders):
    """The longest table folder that holds the path ("engine/core/x.h" -> "engine/core")."""
    best = None
    for f in folders:
        if (rel_path == f or rel_path.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def advice(owner, target, allowed):
    if {owner, target} == {"menu", "reading"}:
        return "menu and reading never include each other: hand over through Statics and scene names"
    if target.startswith("engine") and not owner.startswith("engine"):
        return "engine/ is private to the engine: include the platform/ header that declares it"
    names = ", ".join(sorted(allowed))
    return f"`{owner}` may include only {names} (docs/layers.md)"


def check_file(path, rel, owner, allowed, extras):
    problems = []
    here = os.path.dirname(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            inc = m.group(1)
            if os.path.isfile(os.path.join(here, inc)) and "/" not in inc:
                continue  # a header beside the file
            if any(inc == e or inc.startswith(e + "/") for e in extras):
                continue
            target = folder_of(inc, allowed)
            if target is None:
                problems.append(f"{rel}:{number}: includes \"{inc}\", which is in no folder of the layer table; "
                                f"include headers by their path under src/ (docs/layers.md)")
            elif target not in allowed[owner]:
                problems.append(f"{rel}:{number}: `{owner}` includes \"{inc}\" of `{target}`, which is not below it; "
                                + advice(owner, target, allowed[owner]))
    return problems



def walk(top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(dirpath, name)


def main(argv):
    args = argv[1:]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = args[0]
    table = os.path.join(root, "docs", "layers.md")
    if "--table" in args:
        table = args[args.index("--table") + 1]
    try:
        uses, test_extras = read_table(table)
        allowed = closure(uses)
    except (OSError, ValueError) as e:
        print(f"check_includes: {e}", file=sys.stderr)
        return 2

    problems, checked = [], 0
    for tree in ("src", "tests"):
        base = os.path.join(root, tree)
        for path in walk(base):
            rel_in_tree = os.path.relpath(path, base).replace(os.sep, "/")
            owner = folder_of(rel_in_tree, uses)
            if owner is None:
                if tree == "src" and "/" in rel_in_tree:
                    problems.append(f"{tree}/{rel_in_tree}: its folder has no row in the layer table (docs/layers.md)")
                continue
            extras = test_extras.get("*", []) + test_extras.get(owner, []) if tree == "tests" else []
            checked += 1
            problems += check_file(path, f"{tree}/{rel_in_tree}", owner, allowed, extras)
    for p in problems:
        print(p)
    print(f"checked {checked} files: {len(problems)} stray include(s)" if problems else f"checked {checked} files: every include keeps to the layers")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
