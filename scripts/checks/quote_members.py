#!/usr/bin/env python3
"""Lists the data members of the quote (TTessaronQuote), of the state quotes
(TMATessaronQuote, TNJTessaronQuote) and of every class they derive from, the static
members of every class nested in them, and their friends, with the access a caller of the
quote has to each, and fails when one is public state.

    quote_members.py [BUILD]

The members are read from clang's syntax tree of each quote's header (rating/TessaronQuote.h,
rating/MATessaronQuote.h, rating/NJTessaronQuote.h), parsed with the flags the build compiles
rating/TessaronQuote.cpp with (its command in BUILD's compile_commands.json; BUILD is
$KELVOR_BUILD_DIR, else build/), so that a member under a macro the build defines
(QT_NO_DEBUG) is seen. Public state is: a public field; a public static member that is not
constant all through (a `static const int*` is itself writable, an `int* const` lets a caller
write what it points at), also one of a public class or class template nested in a quote or in
a base, at any depth (a nested class a public alias names is public); a member of a base that
a public using-declaration makes public; a friend, which reaches every member, in a quote, a
base or a class nested in either, at any depth. A member of a base inherited protected is
protected. The one friend that passes is the tests' access struct TQuoteTestAccess: the
quote's parts reach it through its public face, and its factory makes the state quotes with a
construction key, not as their friend.

KELVOR_QUOTE_HEADER reads other copies of the headers (its own test does): paths separated by
":", each in place of the quote header of its file name. KELVOR_LIST_MEMBERS=1 prints the
listing. Each line names the member, its type, and the file and line clang read it at.
"""
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from compile_db import compiles

ROOT = Path(__file__).resolve().parents[2]
QUOTE_SOURCE = "rating/TessaronQuote.cpp"
# The quote and the state quotes, with the headers that define them.
QUOTES = [("TTessaronQuote", "rating/TessaronQuote.h"), ("TMATessaronQuote", "rating/MATessaronQuote.h"),
          ("TNJTessaronQuote", "rating/NJTessaronQuote.h")]
# The one struct through which the tests reach inside a quote.
TEST_ACCESS = "TQuoteTestAccess"
ACCESS_ORDER = ["public", "protected", "private"]

# A location of clang's text dump: a file, "line:", "col:" or none; the dump leaves out what
# did not change since the location before it.
LOCATION = re.compile(r"<invalid sloc>|\bline:(\d+):\d+|\bcol:\d+|(<scratch space>|<built-in>|[^\s<>,':]+):(\d+):\d+")
# A declaration directly in the class: "|-FieldDecl 0x… <range> loc NAME 'TYPE'[:'DESUGARED']".
CHILD = re.compile(r"^[|`]-(\w+)")
NAMED = re.compile(r"(?:(?:referenced|used|implicit|invalid) )*(~?\w+) '([^']*)'(?::'([^']*)')?")


class Failure(Exception):
    pass


def compile_flags(build):
    """The flags of the compile of rating/TessaronQuote.cpp (its unity batch's, if batched)."""
    units = compiles(build)
    if units is None:
        raise Failure(f"{build} has no compile_commands.json: configure the build first (scripts/build.sh); "
                      "the check parses the quote with the flags the build compiles it with")
    source = str(ROOT / QUOTE_SOURCE)
    for unit in units:
        if unit.file == source or source in (unit.batch_sources(build) or []):
            return unit.directory, [arg for arg in unit.reading_args()[1:] if
                                    os.path.normpath(os.path.join(unit.directory, arg)) != unit.file]
    raise Failure(f"{build}/compile_commands.json compiles no {QUOTE_SOURCE}")


class Dump:
    """Clang's dump of one class: its bases, fields, static members, using-declarations,
    nested classes and friends, each with the access it is declared under and where clang
    read it."""

    def __init__(self, text, name, shown):
        self.bases, self.members, self.usings, self.nested, self.friends = [], [], [], [], []
        self.aliases = []
        self.found = False
        file, line, on, access, using, friend = None, 0, False, "private", None, None
        short = re.escape(name.split('::')[-1])
        # The class's definition: at the dump's top, or the one a class template at the top holds.
        head = re.compile(rf"^(?:CXXRecordDecl|ClassTemplateSpecializationDecl) .* "
                          rf"(class|struct|union) {short} definition")
        template = re.compile(rf"^ClassTemplateDecl .* {short}$")
        in_template, at = False, 0  # at: the column of the definition's row
        for full in text.splitlines():
            indent = len(re.match(r"^(?:[| `] )*(?:[|`]-)?", full).group(0))
            if indent == 0:
                in_template = bool(template.match(full))
            row = full[at:] if on and indent > at else full[indent:]
            own = re.sub(r" <Spelling=[^>]*>", "", row)
            for m in LOCATION.finditer(row):
                if m.group(1):
                    line = int(m.group(1))
                elif m.group(2):
                    file, line = m.group(2), int(m.group(3))
            if head.match(row) and (indent == 0 or indent == 2 and in_template and row.startswith("CXXRecordDecl")):
                on, access, self.found = True, "public" if re.search(r" (struct|union) ", row) else "private", True
                at = indent
                continue
            if on and indent <= at:
                on = False
            if not on:
                continue
            if on and friend and re.match(r"^[| ] `-", row):
                # A friend function or template: its name ends the declaration's first row.
                self.friends.append((own.split("`-", 1)[1].split(" '", 1)[0].split()[-1], friend))
                friend = None
                continue
            child = CHILD.match(row) if on else None
            if not child:
                continue
            kind = child.group(1)
            where = f"{shown(file)}:{line}"
            rest = own.split(">", 1)[1] if ">" in own else own
            rest = LOCATION.sub("", rest, count=1).strip()
            friend = None
            if kind in ("public", "protected", "private"):
                base = re.search(r"'([^']+)'", row).group(1)
                self.bases.append((kind, re.sub(r"<.*", "", base)))
            elif kind == "virtual":
                parts = row.split()
                self.bases.append((parts[1], re.sub(r"<.*", "", re.search(r"'([^']+)'", row).group(1))))
            elif kind == "AccessSpecDecl":
                access = row.split()[-1]
            elif kind in ("FieldDecl", "VarDecl"):
                m = NAMED.search(rest)
                member, type_ = (m.group(1), m.group(3) or m.group(2)) if m else ("(unnamed)", rest)
                self.members.append((access, kind == "VarDecl", member, type_, where))
            elif kind == "UsingDecl":
                using = (access, rest.split()[-1], where)
            elif kind == "UsingShadowDecl" and using:
                m = re.search(r"implicit (Field|Var) 0x[0-9a-f]+ '(\w+)' '([^']*)'(?::'([^']*)')?", row)
                if m:
                    self.usings.append((using[0], m.group(1) == "Var", m.group(2), m.group(4) or m.group(3),
                                        using[1], using[2]))
            elif kind == "CXXRecordDecl" and " implicit " not in own:
                # A nested class, defined here or declared here and defined after the class.
                m = re.search(r"\b(?:class|struct|union) (\w+)(?: definition)?$", own)
                if m:
                    self.nested.append((access, m.group(1), where))
            elif kind == "ClassTemplateDecl":
                # A nested class template: its statics are shared by every class it makes.
                self.nested.append((access, own.split()[-1], where))
            elif kind in ("TypeAliasDecl", "TypedefDecl"):
                # An alias lets callers name the class it stands for with the alias's access.
                types = re.findall(r"'([^']*)'", own)
                if types:
                    aliased = re.sub(r"^(?:class|struct|union) ", "", types[-1])
                    self.aliases.append((access, re.sub(r"<.*", "", aliased).strip()))
            elif kind == "FriendDecl":
                m = re.search(r"'(?:(?:class|struct|union) )?([^']+)'", row)
                if m:
                    self.friends.append((re.sub(r"<.*", "", m.group(1)), where))
                else:
                    friend = where
            if kind != "UsingShadowDecl" and kind != "UsingDecl":
                using = None


def constant(type_):
    """Whether nothing can be written through a static member of this type: const itself and
    at every level it points or refers to."""
    t = type_
    while "<" in t:
        inner = re.sub(r"<[^<>]*>", "", t)
        if inner == t:
            break
        t = inner
    t = re.sub(r"\[[^\]]*\]", "", t).strip()
    if "(" in t:
        return bool(re.search(r"\(\*\s*const\)", t))
    if "&" in t:
        head = t.split("&", 1)[0]
        return all("const" in part.split() for part in head.split("*"))
    return all("const" in part.split() for part in t.split("*"))


def narrower(a, b):
    return max(a, b, key=ACCESS_ORDER.index)


def quote_headers():
    """(class, header) of each quote, a copy named in KELVOR_QUOTE_HEADER in place of its header."""
    copies = {Path(p).name: Path(p).resolve() for p in os.environ.get("KELVOR_QUOTE_HEADER", "").split(":") if p}
    return [(name, copies.get(Path(header).name, ROOT / header)) for name, header in QUOTES]


def listing(headers, directory, flags):
    """(access, member, where) of each member found, and (where, friend, class) of each friend
    that is not allowed."""
    cxx = shutil.which("clang++") or shutil.which("clang++-14")
    if not cxx:
        raise Failure("clang++ is not installed (scripts/setup.sh installs it)")

    def shown(file):
        if file is None:
            return "?"
        path = Path(directory, file).resolve() if not os.path.isabs(file) else Path(file)
        try:
            return path.relative_to(ROOT).as_posix()
        except ValueError:
            return str(path)

    def dump(item):
        name, header = item
        run = subprocess.run([cxx, *flags, "-fsyntax-only", "-Wno-unknown-warning-option",
                              "-Wno-pragma-once-outside-header", "-Xclang", "-ast-dump", "-Xclang",
                              "-ast-dump-filter", "-Xclang", name, "-x", "c++", str(header)],
                             cwd=directory, capture_output=True, text=True)
        if run.returncode != 0:
            errors = [l for l in run.stderr.splitlines() if "error" in l][:3]
            raise Failure(f"clang could not parse {header} with the build's flags: " + "; ".join(errors))
        return Dump(run.stdout, name, shown)

    # The classes a level further down the bases and nestings are read side by side. Each is
    # (name, access a caller has to it, the header read, whether only its static members count:
    # a nested class's fields are no state of the quote, its statics are).
    lines, friends, seen = [], [], set()
    level = [(name, "public", header, False) for name, header in headers]
    while level:
        # A class reached along two paths is reached with the wider access of the two.
        widest = {}
        for name, through, header, statics in level:
            if name in widest:
                _, before, _, only = widest[name]
                through, statics = min(through, before, key=ACCESS_ORDER.index), statics and only
            widest[name] = (name, through, header, statics)
        level = [item for name, item in widest.items() if name not in seen]
        seen.update(name for name, *_ in level)
        with ThreadPoolExecutor(max(1, len(level))) as pool:
            dumps = list(pool.map(dump, [(name, header) for name, _, header, _ in level]))
        below = []
        for (name, through, header, statics), found in zip(level, dumps):
            if not found.found:
                if statics:
                    continue  # a nested class declared only: no caller of the header reaches it
                raise Failure(f"the definition of {name} was not found; the listing is broken")
            below += [(base, narrower(through, access), header, statics) for access, base in found.bases]
            below += [(f"{name}::{inner}", narrower(through, access), header, True)
                      for access, inner, _ in found.nested]
            # A public alias of a class nested here or in a base makes that class public.
            owners = [name] + [base for _, base in found.bases]
            below += [(aliased, "public", header, True) for access, aliased in found.aliases
                      if narrower(through, access) == "public" and aliased.startswith(tuple(o + "::" for o in owners))]
            for access, static, member, type_, where in found.members:
                if statics and not static:
                    continue
                effective = "constant" if static and constant(type_) else narrower(through, access)
                lines.append((effective, f"{'static ' if static else ''}{name}::{member} '{type_}'", where))
            for access, static, member, type_, used, where in found.usings:
                if statics and not static:
                    continue
                effective = "constant" if static and constant(type_) else narrower(through, access)
                lines.append((effective, f"{'static ' if static else ''}{name}::{member} '{type_}' "
                                         f"(using {used})", where))
            friends += [(where, friend, name) for friend, where in found.friends if friend != TEST_ACCESS]
        level = below
    return lines, friends


def by_place(line):
    m = re.match(r"(.*?):(\d+): ", line)
    return m.group(1), int(m.group(2))


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else os.environ.get("KELVOR_BUILD_DIR", ROOT / "build")).resolve()
    try:
        directory, flags = compile_flags(build)
        members, friends = listing(quote_headers(), directory, flags)
    except Failure as e:
        print(f"quote-members: {e}", file=sys.stderr)
        return 1
    if not any(access != "constant" for access, _, _ in members):
        print("quote-members: no data member of TTessaronQuote was found; the listing is broken", file=sys.stderr)
        return 1
    if os.environ.get("KELVOR_LIST_MEMBERS"):
        for access, member, where in members:
            print(f"{access} {member} at {where}")
    public = [f"{where}: public {member}" for access, member, where in members if access == "public"]
    public += [f"{where}: friend {friend} of {name}" for where, friend, name in friends]
    public.sort(key=by_place)
    if public:
        print("quote-members: the quotes and their bases declare public state:", file=sys.stderr)
        print("\n".join(public), file=sys.stderr)
        return 1
    count = {a: sum(1 for access, _, _ in members if access == a) for a in ("protected", "private", "constant")}
    print(f"quote-members: TTessaronQuote, the state quotes and their bases declare {count['protected']} protected "
          f"and {count['private']} private data members and {count['constant']} static constants, none public, and "
          f"no friend but the tests' access struct")
    return 0


if __name__ == "__main__":
    sys.exit(main())
