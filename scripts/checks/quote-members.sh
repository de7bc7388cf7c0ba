#!/usr/bin/env bash
# Lists the data members of TTessaronQuote and of every class it derives from, static ones
# too, with the access a caller of the quote has to them (a member of a base inherited
# protected is protected), read from clang's syntax tree of rating/TessaronQuote.h, and fails
# when one of them is public: callers reach the quote through its operations, never through
# its fields. KELVOR_QUOTE_HEADER reads another copy of the header (its own test does);
# KELVOR_LIST_MEMBERS=1 prints the listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
header=$(realpath "${KELVOR_QUOTE_HEADER:-$root/rating/TessaronQuote.h}")
cd "$root"
cxx=$(command -v clang++ || command -v clang++-14)
qtflags=$(pkg-config --cflags Qt6Core Qt6Gui)

# One line per member or base of a class: "member ACCESS NAME 'TYPE' …", "member ACCESS
# static NAME 'TYPE' …" or "base ACCESS NAME".
class_lines() {
  "$cxx" -std=c++20 -fsyntax-only -Wno-pragma-once-outside-header -fPIC -I. $qtflags \
    -Xclang -ast-dump -Xclang -ast-dump-filter -Xclang "$1" -x c++ "$header" |
    awk -v name="$1" '
      $0 ~ "^CXXRecordDecl .* (class|struct) " name " definition" {
        on = 1; access = ($0 ~ " struct " name " ") ? "public" : "private"; next }
      on && /^[A-Za-z]/ { on = 0 }
      on && /^[|`]-(public|protected|private) / {
        b = $2; gsub(/\047/, "", b); sub(/^[|`]-/, "", $1); print "base", $1, b; next }
      on && /^[|`]-AccessSpecDecl/ { access = $NF }
      on && /^[|`]-FieldDecl/ { sub(/.*FieldDecl 0x[0-9a-f]+ <[^>]*> [^ ]+ (referenced )?/, ""); print "member", access, $0 }
      # A static constant is no state a caller could change; any other static member is.
      on && /^[|`]-VarDecl/ && !/VarDecl .* \047const / {
        sub(/.*VarDecl 0x[0-9a-f]+ <[^>]*> [^ ]+ (used )?(referenced )?/, ""); print "member", access, "static", $0 }'
}

# The access a caller has through an inheritance path: the narrower of the two.
narrower() {
  if [[ $1 == private || $2 == private ]]; then echo private
  elif [[ $1 == protected || $2 == protected ]]; then echo protected
  else echo public; fi
}

listing=""
# A work list of "CLASS ACCESS-THROUGH-INHERITANCE"; the quote itself is reached publicly.
todo=("TTessaronQuote public")
seen=" "
while ((${#todo[@]})); do
  read -r class through <<<"${todo[0]}"
  todo=("${todo[@]:1}")
  [[ $seen == *" $class "* ]] && continue
  seen+="$class "
  lines=$(class_lines "$class")
  if [[ -z "$lines" ]]; then
    echo "quote-members: the definition of $class was not found; the listing is broken" >&2
    exit 1
  fi
  while read -r kind access rest; do
    [[ -z "$kind" ]] && continue
    effective=$(narrower "$through" "$access")
    if [[ $kind == base ]]; then
      todo+=("${rest%%<*} $effective")
    elif [[ $rest == static\ * ]]; then
      listing+="$effective static $class::${rest#static }"$'\n'
    else
      listing+="$effective $class::$rest"$'\n'
    fi
  done <<<"$lines"
done
listing=${listing%$'\n'}
if [[ -z "$listing" ]]; then
  echo "quote-members: no data member of TTessaronQuote was found; the listing is broken" >&2
  exit 1
fi
if [[ -n "${KELVOR_LIST_MEMBERS:-}" ]]; then echo "$listing"; fi
public=$(grep '^public ' <<<"$listing" || true)
if [[ -n "$public" ]]; then
  echo "quote-members: TTessaronQuote and its bases declare public data members:" >&2
  echo "$public" >&2
  exit 1
fi
echo "quote-members: TTessaronQuote and its bases declare $(grep -c '^protected ' <<<"$listing") protected and $(grep -c '^private ' <<<"$listing") private data members, none public"
