#!/usr/bin/env python3
"""Checks every `#include "..."` of the code against the layer table of docs/layers.md.

    check_includes.py ROOT [--table FILE]

ROOT holds src/ (and tests/); the table comes from ROOT/docs/layers.md unless --table names it.
Every file under ROOT/src/ is checked against its folder's row; files under ROOT/tests/<folder>/ are
checked where <folder> is a row of the table, against that row plus the test rows. A header of
platform/ counts as part of the engine folder that implements it (the platform header table): an
engine folder may include it only when it may use that folder, and so may another platform header.
Exit 0 when every include keeps to the table, 1 with one line per stray include (file:line: what,
rule, what instead), 2 when the table cannot be read.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")


class Table:
    """docs/layers.md: the rows {folder: [folders it uses]}, the test extras {"*" or folder: [paths]}
    and the platform headers {"platform/x.h": engine folder that implements it}."""

    def __init__(self, uses, test_extras, headers):
        self.uses, self.test_extras, self.headers = uses, test_extras, headers
        self.allowed = closure(uses)


def read_table(path):
    """The Table of the page; ValueError when it has no layer table or a row names no row."""
    uses, test_extras, headers, section = {}, {}, {}, None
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
            elif section == "platform headers":
                headers[m.group(1)] = cells[0] if cells else ""
    if not uses:
        raise ValueError(f"{path}: no layer table (a section '## The table' with rows | `folder` | `uses` |)")
    for folder, below in uses.items():
        for b in below:
            if b not in uses:
                raise ValueError(f"{path}: row `{folder}` uses `{b}`, which has no row of its own")
    for header, folder in headers.items():
        if folder not in uses:
            raise ValueError(f"{path}: platform header `{header}` is implemented in `{folder}`, which has no row")
    return Table(uses, test_extras, headers)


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


def platform_problem(owner, inc, table):
    """Why `owner` may not include the platform header `inc`, or None when it may."""
    implemented_in = table.headers.get(inc)
    if implemented_in is None:
        return (f"includes \"{inc}\", which has no row in the platform header table; "
                f"add it with the engine folder that implements it (docs/layers.md)")
    if owner != "platform" and not owner.startswith("engine"):
        return None  # the app reaches the whole engine through platform/
    if implemented_in in table.allowed[owner]:
        return None
    uses = ", ".join(sorted(f for f in table.allowed[owner] if f != owner))
    return (f"`{owner}` includes \"{inc}\" of `{implemented_in}`, which is not below it; `{owner}` may include "
            f"only the platform headers of {uses} (docs/layers.md): move the code that needs "
            f"`{implemented_in}` up to a folder that uses it, or declare the dependency in the table and LINKS")


def check_file(path, rel, owner, table, extras, header_owner):
    """The stray includes of one file of `owner`'s folder; its platform includes are held to the row
    of `header_owner` (the owner, or for a platform header the folder that implements it)."""
    allowed = table.allowed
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
            elif target == "platform" and (why := platform_problem(header_owner, inc, table)):
                problems.append(f"{rel}:{number}: {why}")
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
        table = read_table(table)
    except (OSError, ValueError) as e:
        print(f"check_includes: {e}", file=sys.stderr)
        return 2

    problems, checked = [], 0
    for tree in ("src", "tests"):
        base = os.path.join(root, tree)
        for path in walk(base):
            rel_in_tree = os.path.relpath(path, base).replace(os.sep, "/")
            owner = folder_of(rel_in_tree, table.uses)
            if owner is None:
                if tree == "src" and "/" in rel_in_tree:
                    problems.append(f"{tree}/{rel_in_tree}: its folder has no row in the layer table (docs/layers.md)")
                continue
            extras = table.test_extras.get("*", []) + table.test_extras.get(owner, []) if tree == "tests" else []
            header_owner = owner
            if tree == "src" and owner == "platform":
                header_owner = table.headers.get(rel_in_tree)
                if header_owner is None:
                    problems.append(f"src/{rel_in_tree}: has no row in the platform header table; add it with "
                                    f"the engine folder that implements it (docs/layers.md)")
                    continue
            checked += 1
            problems += check_file(path, f"{tree}/{rel_in_tree}", owner, table, extras, header_owner)
    for p in problems:
        print(p)
    print(f"checked {checked} files: {len(problems)} stray include(s)" if problems else f"checked {checked} files: every include keeps to the layers")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
