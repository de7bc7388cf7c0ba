#!/usr/bin/env bash
# Lists the data members of TTessaronQuote, of the state quotes (TMATessaronQuote,
# TNJTessaronQuote) and of every class they derive from, static ones too, the static members of
# the classes nested in them and their friends, with the access a caller of the quote has to
# them, read from clang's syntax tree of the quotes' headers parsed with the build's own flags
# for rating/TessaronQuote.cpp (the build folder is the first argument, else $KELVOR_BUILD_DIR,
# else build/), and fails, naming file and line, on public state: a public field, a public
# static member through which something can be written (in a nested class or class template too,
# or a private nested class a public alias names), a member a public using-declaration makes
# public, or a friend other than the tests' access struct, in any of those classes or a class
# nested in one. Callers reach the quote through its operations, never through its fields (see
# quote_members.py).
# KELVOR_QUOTE_HEADER reads other copies of the headers (its own test does);
# KELVOR_LIST_MEMBERS=1 prints the listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/checks/quote_members.py" "${1:-${KELVOR_BUILD_DIR:-$root/build}}"
