#!/usr/bin/env python3
"""Checks every engine and app library against the layer table of docs/layers.md, by its symbols.

    check_links.py LIBRARIES --table FILE [--nm NM]

LIBRARIES has one line per library: NAME, its folder, its archive (empty for an interface library)
and the libraries it links (LINKS, separated by ";"), the fields separated by tabs. A library may
link only libraries of folders its row may use, and each symbol that its archive leaves undefined
and another of these libraries defines must come from one that it links, directly or through them.
A static archive is not linked by itself, so without this check a library could call a folder
above it and still build. Exit 0 when every library keeps to the table, 1 with one line per fault
(library, object, symbol, rule, what instead), 2 when the list, the table or an archive cannot be
read.
"""
import os
import subprocess
import sys

from check_includes import read_table

DEFINED = set("ABCDGIRSTVWiu")  # nm types of global definitions (weak ones too)


class Library:
    def __init__(self, line):
        fields = line.rstrip("\n").split("\t")
        if len(fields) != 4:
            raise ValueError(f"not NAME, FOLDER, ARCHIVE and LINKS separated by tabs: {line!r}")
        self.name, self.folder, self.archive = fields[:3]
        self.links = [link for link in fields[3].split(";") if link]
        self.defined, self.undefined = set(), {}  # undefined: symbol -> the first object needing it


def read_libraries(path):
    with open(path, encoding="utf-8") as f:
        libraries = [Library(line) for line in f if line.strip()]
    return {lib.name: lib for lib in libraries}


def read_symbols(lib, nm):
    """The global symbols the archive defines, and those its objects need from elsewhere."""
    out = subprocess.run([nm, "-P", "-A", lib.archive], capture_output=True, text=True)
    if out.returncode != 0:
        raise OSError(f"{nm} {lib.archive}: {out.stderr.strip()}")
    needed = {}
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) < 3:
            continue
        where, symbol, kind = parts[0].rstrip(":"), parts[1], parts[2]
        if kind == "U":
            needed.setdefault(symbol, os.path.basename(where))
        elif kind in DEFINED:
            lib.defined.add(symbol)
    lib.undefined = {s: where for s, where in needed.items() if s not in lib.defined}


def linked(lib, libraries):
    """The library and every library it links, directly or through them."""
    seen, todo = set(), [lib.name]
    while todo:
        name = todo.pop()
        if name in seen or name not in libraries:
            continue
        seen.add(name)
        todo += libraries[name].links
    return seen


def demangle(symbols):
    if not symbols:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True)
    names = out.stdout.splitlines() if out.returncode == 0 else []
    return dict(zip(symbols, names)) if len(names) == len(symbols) else {s: s for s in symbols}


def link_faults(lib, libraries, table):
    """LINKS that name a library of a folder the library's row may not use."""
    if lib.folder == "platform":
        return []  # the whole engine behind platform/, what the app links
    faults = []
    for name in lib.links:
        other = libraries.get(name)
        if other and other.folder not in table.allowed[lib.folder]:
            faults.append(f"{lib.name}: `{lib.folder}` links {name} of `{other.folder}`, which is not below it; "
                          f"its row uses {', '.join(table.uses[lib.folder]) or 'nothing'} (docs/layers.md): "
                          f"drop the link, or declare the dependency in the table")
    return faults


def symbol_faults(lib, libraries, table, providers, names):
    """One line for each symbol the library takes from a library it does not link."""
    reach = linked(lib, libraries)
    links = ", ".join(sorted(reach - {lib.name})) or "nothing"
    faults = []
    for symbol, where in sorted(lib.undefined.items()):
        from_libs = providers.get(symbol, [])
        if not from_libs or reach.intersection(from_libs):
            continue  # a system library's, or one it links
        source = libraries[from_libs[0]]
        if source.folder in table.allowed[lib.folder]:
            instead = f"its row allows `{source.folder}`: add {source.name} to its LINKS"
        else:
            instead = (f"move the code that needs `{source.folder}` up to a folder that uses it, or declare the "
                       f"dependency in the table and LINKS")
        faults.append(f"{where}: `{lib.folder}` takes {names.get(symbol, symbol)} from {source.name} of "
                      f"`{source.folder}`, which {lib.name} does not link; it links {links} (docs/layers.md): "
                      + instead)
    return faults


def main(argv):
    args = argv[1:]
    if not args or "--table" not in args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    nm = args[args.index("--nm") + 1] if "--nm" in args else "nm"
    try:
        table = read_table(args[args.index("--table") + 1])
        libraries = read_libraries(args[0])
        for lib in libraries.values():
            if lib.folder not in table.uses:
                raise ValueError(f"{lib.name}: its folder `{lib.folder}` has no row in the layer table")
            if lib.archive:
                read_symbols(lib, nm)
    except (OSError, ValueError) as e:
        print(f"check_links: {e}", file=sys.stderr)
        return 2

    providers = {}
    for lib in libraries.values():
        for symbol in lib.defined:
            providers.setdefault(symbol, []).append(lib.name)
    for names in providers.values():
        names.sort()
    foreign = sorted({s for lib in libraries.values() for s in lib.undefined if s in providers})
    names = demangle(foreign)
    problems = []
    for lib in libraries.values():
        problems += link_faults(lib, libraries, table)
    for lib in libraries.values():
        problems += symbol_faults(lib, libraries, table, providers, names)
    for p in problems:
        print(p)
    archives = sum(1 for lib in libraries.values() if lib.archive)
    print(f"checked {archives} libraries: {len(problems)} fault(s)" if problems
          else f"checked {archives} libraries: every link keeps to the layers")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
