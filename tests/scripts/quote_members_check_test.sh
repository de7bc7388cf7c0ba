#!/usr/bin/env bash
# The quote-members check passes on the quote's header and fails on a copy that makes state
# public, naming the file and line of the member: a field, a static member through which
# something can be written, a base's member a using-declaration makes public, a field the
# build's own flags let in, a base's public field. Static constants pass.
# The build folder: the first argument, else $KELVOR_BUILD_DIR, else build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
check="$root/scripts/checks/quote-members.sh"
bash "$check" "$build"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The copies gain their lines right after the quote's class head, under a public: of their own.
head_line=$(grep -n '^class TTessaronQuote .*{$' "$root/rating/TessaronQuote.h" | cut -d: -f1)
[[ -n "$head_line" ]]

# plant LINES: a copy of the quote's header with LINES (separated by "|") after the class head.
plant() {
  local text=" public:"
  IFS='|' read -ra added <<<"$1"
  for line in "${added[@]}"; do text+=$'\n'"$line"; done
  { head -n "$head_line" "$root/rating/TessaronQuote.h"; echo "$text"; tail -n +"$((head_line + 1))" "$root/rating/TessaronQuote.h"; } \
    >"$tmp/TessaronQuote.h"
}

# Each kind of public state, planted together after the class head: LINES, the member as the
# check names it, and its line counted from the class head.
cases=(
  "  int Stray = 0;|public TTessaronQuote::Stray 'int'"
  "  static inline int StrayStatic = 0;|public static TTessaronQuote::StrayStatic 'int'"
  "  static inline const int* StrayPointer = nullptr;|public static TTessaronQuote::StrayPointer 'const int \\*'"
  "  static inline int* const StrayTarget = nullptr;|public static TTessaronQuote::StrayTarget 'int \\*const'"
  "  using TPremiumAmounts::TotalPremium;|public TTessaronQuote::TotalPremium 'int' (using TPremiumAmounts::TotalPremium)"
  "#ifdef QT_NO_DEBUG|  int ReleaseOnly = 0;|#endif|public TTessaronQuote::ReleaseOnly 'int'"
)
planted="" expected=() number=1
for case in "${cases[@]}"; do
  lines=${case%|*}
  planted+="${planted:+|}$lines"
  IFS='|' read -ra added <<<"$lines"
  # The member is the last line but one of its lines when an #endif closes them.
  [[ ${added[-1]} == "#endif" ]] && offset=$((${#added[@]} - 1)) || offset=${#added[@]}
  expected+=("$((head_line + number + offset)): ${case##*|}")
  number=$((number + ${#added[@]}))
done
plant "$planted"
if KELVOR_QUOTE_HEADER="$tmp/TessaronQuote.h" bash "$check" "$build" >"$tmp/out" 2>&1; then
  echo "public state passed the check" >&2
  exit 1
fi
for line in "${expected[@]}"; do
  grep -q "^$tmp/TessaronQuote.h:$line\$" "$tmp/out" || { echo "not named: $line" >&2; cat "$tmp/out" >&2; exit 1; }
done

# Constants pass: nothing can be written through them.
plant "  static constexpr int Limit = 1;|  static inline const char* const Names[1] = {\"a\"};|  static inline const int* const Fixed = nullptr;"
KELVOR_QUOTE_HEADER="$tmp/TessaronQuote.h" bash "$check" "$build"

# A base's field: the copy of the quote's header finds the copy of rating/Quote.h beside it
# before the source tree's.
mkdir -p "$tmp/base/rating"
cp "$root/rating/TessaronQuote.h" "$tmp/base/"
sed 's|^  virtual bool IsOutputAllowed() const|  int Leaked = 0;\n&|' "$root/rating/Quote.h" >"$tmp/base/rating/Quote.h"
leaked=$(grep -n 'int Leaked' "$tmp/base/rating/Quote.h" | cut -d: -f1)
if KELVOR_QUOTE_HEADER="$tmp/base/TessaronQuote.h" bash "$check" "$build" >"$tmp/out" 2>&1; then
  echo "a base's public field passed the check" >&2
  exit 1
fi
grep -q "^$tmp/base/rating/Quote.h:$leaked: public TQuote::Leaked 'int'\$" "$tmp/out" || { cat "$tmp/out" >&2; exit 1; }
echo "the check names, at file and line, a public field, writable statics, a base's field made public by using, a field under the build's own macros and a base's public field"
