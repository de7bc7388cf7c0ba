#!/usr/bin/env bash
# The quote-members check passes on the quote's header and fails on a copy that declares a
# public data member, a public static member, or a public data member in a base, naming it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/checks/quote-members.sh"
bash "$check"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# plant NAME HEADER-COPY: the check run on HEADER-COPY fails and names NAME's line.
expect_named() {
  local header=$1 line=$2
  if KELVOR_QUOTE_HEADER="$header" bash "$check" >"$tmp/out" 2>&1; then
    echo "a public data member passed the check: $line" >&2
    exit 1
  fi
  grep -q "^$line" "$tmp/out" || { cat "$tmp/out" >&2; exit 1; }
}

anchor='^  const TQuoteContext& Context() const'
sed "s|$anchor|  int Stray = 0;\n&|" "$root/rating/TessaronQuote.h" >"$tmp/TessaronQuote.h"
grep -q 'int Stray' "$tmp/TessaronQuote.h"
expect_named "$tmp/TessaronQuote.h" "public TTessaronQuote::Stray 'int'"

sed "s|$anchor|  static inline int StrayStatic = 0;\n&|" "$root/rating/TessaronQuote.h" >"$tmp/TessaronQuote.h"
grep -q 'StrayStatic' "$tmp/TessaronQuote.h"
expect_named "$tmp/TessaronQuote.h" "public static TTessaronQuote::StrayStatic 'int'"

# A base's field: the copy of the quote's header finds the copy of rating/Quote.h beside it
# before the source tree's.
mkdir -p "$tmp/base/rating"
cp "$root/rating/TessaronQuote.h" "$tmp/base/"
sed 's|^  virtual bool IsOutputAllowed() const|  int Leaked = 0;\n&|' "$root/rating/Quote.h" >"$tmp/base/rating/Quote.h"
grep -q 'int Leaked' "$tmp/base/rating/Quote.h"
expect_named "$tmp/base/TessaronQuote.h" "public TQuote::Leaked 'int'"
echo "the check names a public data member, a public static member and a base's public field"
