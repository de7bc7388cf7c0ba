#!/usr/bin/env bash
# Lists the data members of TTessaronQuote and of every class it derives from, static ones
# too, with the access a caller of the quote has to them, read from clang's syntax tree of
# rating/TessaronQuote.h parsed with the build's own flags for rating/TessaronQuote.cpp
# (the build folder is the first argument, else $KELVOR_BUILD_DIR, else build/), and fails,
# naming file and line, on public state: a public field, a public static member through which
# something can be written, or a member a public using-declaration makes public. Callers reach
# the quote through its operations, never through its fields (see quote_members.py).
# KELVOR_QUOTE_HEADER reads another copy of the header (its own test does);
# KELVOR_LIST_MEMBERS=1 prints the listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/checks/quote_members.py" "${1:-${KELVOR_BUILD_DIR:-$root/build}}"
