#!/usr/bin/env bash
# The quote-members check passes on the quotes' headers and fails on a copy that makes state
# public, naming the file and line of the member: a field, a static member through which
# something can be written, a base's member a using-declaration makes public, a field the
# build's own flags let in, a writable static of a nested class at any depth, a friend other
# than the tests' access struct (a class or a function; the class's own base, a part it holds
# in a field by value or by pointer, and a friend of a nested class too), a base's public
# field, and a public field or a friend of either state quote. Static constants, a nested
# class's own fields and a private nested class pass. A public nested class template is walked
# as a nested class, and a private nested class a public alias names counts as public.
# Each run of the check parses the headers with clang, which takes seconds: the public-state
# cases share one run and the passing ones another, side by side. The passing run reads the
# quotes' own headers with only constants added, so it passes only if they pass.
# The build folder: the first argument, else $KELVOR_BUILD_DIR, else build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
check="$root/scripts/checks/quote-members.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/public/rating" "$tmp/pass"

# The copies gain their lines right after the class head, under a public: of their own.
# plant FOLDER HEADER LINES: a copy of rating/HEADER in $tmp/FOLDER with LINES (separated by "|") after the
# head of the class it defines; prints the head's line.
plant() {
  local folder=$tmp/$1 header=$2 text=" public:" head_line
  head_line=$(grep -n '^class T[A-Z]*TessaronQuote .*{$' "$root/rating/$header" | cut -d: -f1)
  [[ -n "$head_line" ]]
  IFS='|' read -ra added <<<"$3"
  for line in "${added[@]}"; do text+=$'\n'"$line"; done
  { head -n "$head_line" "$root/rating/$header"; echo "$text"; tail -n +"$((head_line + 1))" "$root/rating/$header"; } \
    >"$folder/$header"
  echo "$head_line"
}

head_line=$(grep -n '^class TTessaronQuote .*{$' "$root/rating/TessaronQuote.h" | cut -d: -f1)

# Each kind of public state, planted together after the class head: LINES, and the member as
# the check names it (at its line counted from the class head).
cases=(
  "  int Stray = 0;|public TTessaronQuote::Stray 'int'"
  "  static inline int StrayStatic = 0;|public static TTessaronQuote::StrayStatic 'int'"
  "  static inline const int* StrayPointer = nullptr;|public static TTessaronQuote::StrayPointer 'const int \\*'"
  "  static inline int* const StrayTarget = nullptr;|public static TTessaronQuote::StrayTarget 'int \\*const'"
  "  using TPremiumAmounts::TotalPremium;|public TTessaronQuote::TotalPremium 'int' (using TPremiumAmounts::TotalPremium)"
  "#ifdef QT_NO_DEBUG|  int ReleaseOnly = 0;|#endif|public TTessaronQuote::ReleaseOnly 'int'"
  "  struct TStrayCount { int Own = 0; static inline int Count = 0; };|public static TTessaronQuote::TStrayCount::Count 'int'"
  "  struct TOuter { struct TInner { static inline int* Deep = nullptr; }; };|public static TTessaronQuote::TOuter::TInner::Deep 'int \\*'"
  "  friend class TStranger;|friend TStranger of TTessaronQuote"
  "  friend void Tamper(TTessaronQuote&);|friend Tamper of TTessaronQuote"
  "  friend class TQuote;|friend TQuote of TTessaronQuote"
  "  friend struct TPremiumAmounts;|friend TPremiumAmounts of TTessaronQuote"
  "  friend class TQuoteAcordFields;|friend TQuoteAcordFields of TTessaronQuote"
  "  friend struct TTessaronPlanProfile;|friend TTessaronPlanProfile of TTessaronQuote"
  "  struct TNested { friend class TQuoteDataItems; };|friend TQuoteDataItems of TTessaronQuote::TNested"
  # A private nested class a public alias names (last: the lines end private).
  " private:|  struct THidden;| public:|  using TOpen = THidden;| private:|  struct THidden { static inline int Count = 0; };|public static TTessaronQuote::THidden::Count 'int'"
)
planted="" expected=() number=1
for case in "${cases[@]}"; do
  lines=${case%|*}
  planted+="${planted:+|}$lines"
  IFS='|' read -ra added <<<"$lines"
  # The member is the last line but one of its lines when an #endif closes them.
  [[ ${added[-1]} == "#endif" ]] && offset=$((${#added[@]} - 1)) || offset=${#added[@]}
  expected+=("$tmp/public/TessaronQuote.h:$((head_line + number + offset)): ${case##*|}")
  number=$((number + ${#added[@]}))
done
plant public TessaronQuote.h "$planted" >/dev/null
# And a public field of either state quote, its friend, the quote it derives from, and a public
# nested class template's static, in copies of their headers read in the same run.
# (Their own base is read from the quote's header, so the copy of rating/Quote.h below is
# met once, through the copy of the quote.)
for header in MATessaronQuote.h NJTessaronQuote.h; do
  line=$(($(plant public "$header" "  TInputControl* txtStray = nullptr;|  friend class TTessaronQuote;|  template <class T> struct TTemplated { static inline int Count = 0; };") + 2))
  expected+=("$tmp/public/$header:$line: public T${header%.h}::txtStray 'TInputControl \*'"
             "$tmp/public/$header:$((line + 1)): friend TTessaronQuote of T${header%.h}"
             "$tmp/public/$header:$((line + 2)): public static T${header%.h}::TTemplated::Count 'int'")
done
# And a base's field: the copy of the quote's header finds the copy of rating/Quote.h beside it
# before the source tree's.
sed 's|^  virtual bool IsOutputAllowed() const|  int Leaked = 0;\n&|' "$root/rating/Quote.h" >"$tmp/public/rating/Quote.h"
leaked=$(grep -n 'int Leaked' "$tmp/public/rating/Quote.h" | cut -d: -f1)
expected+=("$tmp/public/rating/Quote.h:$leaked: public TQuote::Leaked 'int'")

# Constants pass: nothing can be written through them; so do a nested class's own fields
# (state of its objects, not of the quote), a private nested class's statics and its private
# alias, and a public alias of a public nested class or a template of constants.
plant pass TessaronQuote.h "  static constexpr int Limit = 1;|  static inline const char* const Names[1] = {\"a\"};|  static inline const int* const Fixed = nullptr;|  struct TRow { int Amount = 0; static constexpr int Width = 2; };|  using TRowAlias = TRow;|  template <class T> struct TRowOf { static constexpr int Width = 3; };| private:|  struct THidden { static inline int Count = 0; };|  using TShut = THidden;" >/dev/null
KELVOR_QUOTE_HEADER="$tmp/pass/TessaronQuote.h" bash "$check" "$build" >"$tmp/pass.out" 2>&1 &
passing=$!
if KELVOR_QUOTE_HEADER="$tmp/public/TessaronQuote.h:$tmp/public/MATessaronQuote.h:$tmp/public/NJTessaronQuote.h" \
  bash "$check" "$build" >"$tmp/out" 2>&1; then
  echo "public state passed the check" >&2
  exit 1
fi
for line in "${expected[@]}"; do
  grep -q "^$line\$" "$tmp/out" || { echo "not named: $line" >&2; cat "$tmp/out" >&2; exit 1; }
done

wait "$passing" || { echo "the quotes' headers with constants added failed the check" >&2; cat "$tmp/pass.out" >&2; exit 1; }
echo "the check names, at file and line, a public field, writable statics, a base's field made public by using, a field under the build's own macros, a nested class's writable statics, friends (a base, an owned part, a nested class's), a base's public field, a state quote's public field and friend, a nested class template's writable statics and a private nested class a public alias opens"
