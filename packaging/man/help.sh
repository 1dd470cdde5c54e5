#!/bin/sh
# A program's --help as help2man reads it: "Usage:" for the programs' "usage:", its wrapped lines
# joined into one; with --commands (tarot-db), each command's --help after it, under its name.
# Usage: help.sh PROGRAM [--commands] --help
set -e
program=$1
usage() {  # the help text on standard input, its first usage line capitalised and joined
  awk 'NR == 1 && sub(/^usage: /, "Usage: ") { line = $0; joining = 1; next }
       joining && /^ +\[/ { sub(/^ +/, " "); line = line $0; next }
       joining { print line; joining = 0 }
       { print }
       END { if (joining) print line }'
}
"$program" --help | usage
if [ "$2" = --commands ]; then
  for command in $("$program" --help | sed -n 's/^  \([a-z]*\) .*/\1/p'); do
    printf '\n%s %s:\n' "$(basename "$program")" "$command"
    "$program" "$command" --help | sed 's/^/  /'
  done
fi
