#!/usr/bin/env bash
# Lists the data members of TTessaronQuote with their access, read from clang's syntax
# tree of rating/TessaronQuote.h, and fails when one of them is public: callers reach the
# quote through its operations, never through its fields. KELVOR_QUOTE_HEADER reads another
# copy of the header (its own test does); KELVOR_LIST_MEMBERS=1 prints the listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
header=$(realpath "${KELVOR_QUOTE_HEADER:-$root/rating/TessaronQuote.h}")
cd "$root"
cxx=$(command -v clang++ || command -v clang++-14)
listing=$("$cxx" -std=c++20 -fsyntax-only -Wno-pragma-once-outside-header -fPIC -I. $(pkg-config --cflags Qt6Core Qt6Gui) \
  -Xclang -ast-dump -Xclang -ast-dump-filter -Xclang TTessaronQuote -x c++ "$header" |
  awk '/^CXXRecordDecl .* class TTessaronQuote definition/ { on = 1; next }
       on && /^[A-Za-z]/ { on = 0 }
       on && /^\|-AccessSpecDecl/ { access = $NF }
       on && /^\|-FieldDecl/ { sub(/.*FieldDecl 0x[0-9a-f]+ <[^>]*> [^ ]+ (referenced )?/, ""); print access, $0 }')
if [[ -z "$listing" ]]; then
  echo "quote-members: no data member of TTessaronQuote was found; the listing is broken" >&2
  exit 1
fi
if [[ -n "${KELVOR_LIST_MEMBERS:-}" ]]; then echo "$listing"; fi
public=$(grep '^public ' <<<"$listing" || true)
if [[ -n "$public" ]]; then
  echo "quote-members: TTessaronQuote declares public data members:" >&2
  echo "$public" >&2
  exit 1
fi
echo "quote-members: TTessaronQuote declares $(grep -c '^protected ' <<<"$listing") protected and $(grep -c '^private ' <<<"$listing") private data members, none public"
