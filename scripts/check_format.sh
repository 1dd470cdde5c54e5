#!/usr/bin/env bash
# Keeps the tree in one form: every tracked C and C++ file as .clang-format lays it out under the
# clang-format that scripts/setup.sh installs (Debian 12's, version 14; other versions lay code out
# differently), and every test named as a sentence in PascalCase: the names of gtest's TEST* macros
# and every ctest name, whose group before the dot is PascalCase too (Runner.UnknownOptionExits2).
# The ctest names come from configuring the dev preset. Names each file or test that is off, says
# how to fix it and exits 1.
#   bash scripts/check_format.sh        check
#   bash scripts/check_format.sh --fix  reformat the files that differ in place, then check
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
case "$*" in
  "") ;;
  --fix) fix=1 ;;
  *)
    echo "usage: scripts/check_format.sh [--fix]" >&2
    exit 2
    ;;
esac
if ! clang-format --version 2>/dev/null | grep -q ' version 14\.'; then
  echo "check_format: needs clang-format 14 (bash scripts/setup.sh installs it), found:" \
    "$(clang-format --version 2>&1 || true)" >&2
  exit 1
fi

# The files that differ: clang-format --dry-run --Werror fails on each (eight at a time).
list_differing() {
  git ls-files -z '*.c' '*.h' '*.cpp' |
    xargs -0 -P 8 -I{} sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' sh {} | sort
}
differ=$(list_differing)
if [ -n "$differ" ] && [ "$fix" = 1 ]; then
  xargs -d '\n' clang-format -i <<<"$differ"
  echo "check_format: reformatted $(wc -l <<<"$differ") files"
  differ=$(list_differing)
fi
failed=0
if [ -n "$differ" ]; then
  echo "check_format: files that differ from .clang-format: $(wc -l <<<"$differ")"
  sed 's/^/  /' <<<"$differ"
  echo "fix each with clang-format -i FILE, or all with bash scripts/check_format.sh --fix"
  failed=1
fi

cmake --preset dev >/dev/null
ctest --preset dev --show-only=json-v1 | python3 -c '
import json, re, subprocess, sys

pascal = re.compile(r"[A-Z][A-Za-z0-9]*$")
def sentence(name):
    return "".join(word[:1].upper() + word[1:] for word in name.split("_"))

off = []
files = subprocess.run(["git", "ls-files", "-z", "*.cpp", "*.h"], capture_output=True, text=True,
                       check=True).stdout.split("\0")
for path in filter(None, files):
    text = open(path, encoding="utf-8").read()
    for m in re.finditer(r"^[ \t]*((?:TYPED_)?TEST(?:_[FP])?)\(\s*(\w+)\s*,\s*(\w+)\s*\)", text, re.M):
        macro, suite, name = m.groups()
        if not (pascal.match(suite) and pascal.match(name)):
            line = text.count("\n", 0, m.start()) + 1
            off.append(f"{path}:{line}: {macro}({suite}, {name}): say {sentence(suite)}, {sentence(name)}")
# Every ctest name but those gtest_discover_tests adds (the macros above name them).
for test in json.load(sys.stdin)["tests"]:
    name = test["name"]
    if name == "tarot_tests_NOT_BUILT" or any(a.startswith("--gtest_filter") for a in test.get("command", [])):
        continue
    group, _, case = name.partition(".")
    if not (pascal.match(group) and pascal.match(case)):
        off.append(f"ctest {name}: say {sentence(group)}.{sentence(case)}")
if off:
    print(f"check_format: test names that are not sentences in PascalCase (Group.SentenceInWords): {len(off)}")
    print("\n".join("  " + o for o in off))
    sys.exit(1)
' || failed=1
exit "$failed"
