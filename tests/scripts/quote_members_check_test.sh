#!/usr/bin/env bash
# The quote-members check passes on the quote's header and fails on a copy that declares a
# public data member, naming it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/checks/quote-members.sh"
bash "$check"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sed 's|^  const TQuoteContext& Context() const|  int Stray = 0;\n&|' "$root/rating/TessaronQuote.h" >"$tmp/TessaronQuote.h"
grep -q 'int Stray' "$tmp/TessaronQuote.h"
if KELVOR_QUOTE_HEADER="$tmp/TessaronQuote.h" bash "$check" >"$tmp/out" 2>&1; then
  echo "a public data member passed the check" >&2
  exit 1
fi
grep -q "^public Stray 'int'" "$tmp/out" || { cat "$tmp/out" >&2; exit 1; }
echo "the check names a public data member"
