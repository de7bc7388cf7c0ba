#!/usr/bin/env python3
"""Checks that every name the project's pages write in backticks names something that exists
in the source tree, so that a renamed class, member, file or test cannot leave a page behind.

Usage: doc_names.py ROOT [PAGE ...]   (the pages default to README.md and docs/*.md)

What is checked, in inline backticks outside fenced code blocks (backticks pair over a
paragraph, so a name may wrap; it is named at the line it starts on):
- `Scope::Member`: the class, struct or namespace Scope declares Member (a declaration at its
  body's own level, not a use such as `x.Member(` in an inline body, or an out-of-line
  Scope::Member definition); Qt's and the standard library's are not ours.
- `TName` and `EName` (the project's class and exception names: T or E, then a capital and a
  small letter somewhere, or a family of the glossary, `TdomNode`, `TfrmAcord`): a class,
  struct, enum, alias or typedef of that name is declared.
- a file path, a name with a folder or with a source extension: for a name whose first folder
  is a folder of the tree, or a file at its top, that file or folder (or at least one match of
  a pattern with "*"); a source file under a folder the tree lacks; for a bare source file name (.h, .cpp, .py, .sh, .cmake, .md), a file
  of that name somewhere in the tree.
- `Suite.Test`, `Prefix/Suite.Test` and `Prefix/Suite.Test/*`: a GoogleTest test of that
  suite and name (or a class's member written with a dot, such as a control's property).
- a class named beside files, which says where the class lies: one of the files (a folder's
  files at any depth, a pattern's matches) declares it. Beside is: in a sentence, the class
  followed by "(" or "," and a list of files ("`TFoo` (`foo/Foo.h`, `foo/Bar.h`)",
  "(`TFoo`, `foo/Foo.h`)"); in a table row, each class of the first cell and the files of
  every other cell that names files and folders only.
Outside it: texts in double quotes, INI keys and settings (a name with "="), command lines (a
name with a blank), markup, the installed program's own files and folders (Data/, build/ and
build-…/build_… folders the tree lacks or CMake made,
<home>/ and names of tables, INI and data files, which the running program makes), and lone
extensions such as `.crf`.

Prints "PAGE:LINE: `NAME` ..." for each name that names nothing (or a class named beside files
that do not declare it), and exits 1 when any does."""
import os
import re
import sys
from pathlib import Path

CODE_SUFFIXES = {".h", ".hpp", ".cpp", ".inc", ".py", ".sh", ".cmake"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inc", ".py", ".sh", ".cmake", ".md", ".txt", ".json"}
OUTSIDE_SCOPES = ("std", "Qt", "boost")


def strip_comments(text):
    """C++ text without its comments and string literals (kept as blanks, lines in place)."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', blank, text, flags=re.S)


def build_folder(root, name):
    """Whether a top folder of that name is a build folder, not sources: build, or build-… or
    build_… when the tree has no such folder or CMake made it (it holds CMakeCache.txt)."""
    if name == "build":
        return True
    if not re.match(r"build[-_]", name):
        return False
    folder = Path(root) / name
    return not folder.is_dir() or (folder / "CMakeCache.txt").is_file()


def own_level(body):
    """The body with what its nested braces and parentheses hold blanked (the brackets kept)."""
    out, depth = [], 0
    for ch in body:
        if ch in "{(":
            out.append(ch if depth == 0 else " ")
            depth += 1
        elif ch in "})":
            depth = max(depth - 1, 0)
            out.append(ch if depth == 0 else " ")
        else:
            out.append(ch if depth == 0 or ch == "\n" else " ")
    return "".join(out)


# What may stand before a declared name (a type, a declarator, the end of what went before);
# after one of these the name is used, not declared.
USED_AFTER = ("->", "::", ".", "=", "(", "[", "!", "+", "-", "?", "|", "/", "%", "^", "<")


def declares(level, member):
    """Whether a body at its own level declares the member: the name followed by what ends or
    continues a declaration ("(", ";", "=", "{", ":", "[", ",", "}"), not written after "." or
    "->" or as a scope."""
    name = re.escape(member) if member.startswith("~") else "~?" + re.escape(member)
    for match in re.finditer(r"(?<![\w:~])" + name + r"\b\s*(?=[(;={\[,}]|:(?!:))", level):
        if not level[:match.start()].rstrip().endswith(USED_AFTER):
            return True
    return False


class Tree:
    """The source tree's files, C++ texts (comments removed) and tests, read once."""

    def __init__(self, root):
        self.root = Path(root)
        self.files = []
        for folder, subfolders, files in os.walk(self.root):
            rel_folder = Path(folder).relative_to(self.root)
            if rel_folder == Path("."):
                subfolders[:] = [d for d in subfolders if d != ".git" and not build_folder(self.root, d)]
            self.files += [rel_folder / name for name in files]
        self.names = {rel.name for rel in self.files}
        self.cpp = {}
        for rel in self.files:
            if rel.suffix in (".h", ".hpp", ".cpp", ".inc"):
                try:
                    self.cpp[rel] = strip_comments((self.root / rel).read_text(errors="replace"))
                except OSError:
                    pass
        self.tests = set()
        test_decl = re.compile(r"\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)")
        instantiation = re.compile(r"\bINSTANTIATE_TEST_SUITE_P\s*\(\s*(\w+)\s*,\s*(\w+)")
        prefixes = {}
        for rel, text in self.cpp.items():
            for suite, name in test_decl.findall(text):
                self.tests.add(f"{suite}.{name}")
            for prefix, suite in instantiation.findall(text):
                prefixes.setdefault(suite, set()).add(prefix)
        for test in list(self.tests):
            suite = test.split(".")[0]
            for prefix in prefixes.get(suite, ()):
                self.tests.add(f"{prefix}/{test}")

        self.types = set()
        self.declared_in = {}  # type name -> the files that declare it
        self.bodies = {}   # class, struct or namespace name -> its bodies' texts
        self.bases = {}    # class name -> the names of its bases
        self.qualified = set()  # every Scope::Member written in the code
        self.levels = {}   # class, struct or namespace name -> its bodies at their own level
        opener = re.compile(r"\b(class|struct|namespace|enum(?:\s+class)?|union)\s+((?:\w+\s+)*?)(\w+)"
                            r"\s*(?:final\s*)?([:{;])")
        alias = re.compile(r"\busing\s+(\w+)\s*=|\btypedef\b[^;{}]*?\b(\w+)\s*;"
                           # an exception class declared through the library's macro
                           r"|\b\w*(?:EXCEPTION|ERROR)\s*\(\s*(\w+)\s*,")
        for rel, text in self.cpp.items():
            for match in opener.finditer(text):
                kind, name, follows = match.group(1), match.group(3), match.group(4)
                if follows == ";":
                    continue
                self.types.add(name)
                self.declared_in.setdefault(name, set()).add(rel)
                start = text.find("{", match.end() - 1)
                if start < 0:
                    continue
                if follows == ":" and not kind.startswith("enum"):
                    self.bases.setdefault(name, set()).update(
                        re.findall(r"(?:public|protected|private)?\s*(?:virtual\s+)?([A-Za-z_][\w:]*)",
                                   text[match.end():start]))
                depth, i = 1, start + 1
                while depth and i < len(text):
                    depth += {"{": 1, "}": -1}.get(text[i], 0)
                    i += 1
                self.bodies.setdefault(name, []).append(text[start + 1:i])
            for match in alias.finditer(text):
                name = next(g for g in match.groups() if g)
                self.types.add(name)
                self.declared_in.setdefault(name, set()).add(rel)
            self.qualified.update(re.findall(r"\b(\w+)\s*::\s*~?(\w+)", text))

    def declares_type(self, name):
        return name in self.types

    def scope_bodies(self, scope):
        return self.bodies.get(scope, [])

    def own_levels(self, scope):
        """The scope's bodies at their own level: what nested braces and parentheses hold
        (inline function bodies, nested classes, parameters, calls) blanked, the brackets kept."""
        if scope not in self.levels:
            self.levels[scope] = [own_level(body) for body in self.scope_bodies(scope)]
        return self.levels[scope]

    def declares_member(self, scope, member, seen=None):
        """Whether the scope, or a class it derives from, declares the member: a declaration at
        the body's own level (a use such as `x.Member(` or `p->Member(` is none), or an
        out-of-line Scope::Member."""
        seen = seen or set()
        if scope in seen:
            return False
        seen.add(scope)
        if (scope, member) in self.qualified or any(declares(level, member) for level in self.own_levels(scope)):
            return True
        return any(self.declares_member(base.split("::")[-1], member, seen)
                   for base in self.bases.get(scope, ()))

    def has_path(self, name):
        target = name.rstrip("/")
        if "*" in target:
            return any(True for _ in self.root.glob(target))
        return (self.root / target).exists()


TOP_FILE = re.compile(r"[\w.-]+\.(?:md|txt|sh|py)")
# The families of class names whose second letter is small (docs/architecture.md's glossary):
# `TdomNode`, `TfrmAcord`, `TframeInputs`, `TtvkMail`, `TxpPath`, `TsmState`, `EtvkError`.
FAMILIES = ("dom", "frm", "frame", "tvk", "xp", "sm")
# A class or exception name: T or E, then a family and a capital, or a capital and a small
# letter somewhere; plain words (`Type`, `Trim`, `TextSize`) are not class names.
CLASS_NAME = re.compile(r"[TE](?:(?:%s)[A-Z]\w*|[A-Z]\w*[a-z]\w*)(?:<[\w, ]*>)?" % "|".join(FAMILIES))


def judge(tree, name):
    """Why the name names nothing, or None when it names something (or is not checked)."""
    name = re.sub(r"\(.*\)$", "", name)
    if re.fullmatch(r"~?\w+(?:::~?\w+)+", name):
        parts = name.split("::")
        scope, member = parts[-2], parts[-1]
        if parts[0] in OUTSIDE_SCOPES or re.fullmatch(r"Q[A-Z]\w*", parts[0]):
            return None
        if not tree.scope_bodies(scope):
            return f"no class, struct or namespace {scope} is declared"
        if not tree.declares_member(scope, member):
            return f"{scope} declares no {member}"
        return None
    if CLASS_NAME.fullmatch(name):
        base = name.split("<")[0]
        if not tree.declares_type(base):
            return f"no class {base} is declared"
        return None
    # A parameterised test is written with "/*" for its instances.
    if re.fullmatch(r"(?:\w+/)?[A-Z]\w*\.[A-Z]\w*/\*", name):
        name = name[:-2]
    if re.fullmatch(r"(?:\w+/)?[A-Z]\w*\.[A-Z]\w*", name) and not re.search(r"\.(?:[A-Z]{2,4})$", name):
        suite, member = name.split("/")[-1].split(".")
        if name in tree.tests or tree.declares_type(suite) and tree.declares_member(suite, member):
            return None
        return "no test of that suite and name"
    if re.search(r"[\s\"'=<>()\[\]{}|,;:\\$%]", name) or name.startswith(("~", ".", "-")):
        return None
    first = name.split("/")[0]
    if "/" in name:
        if build_folder(tree.root, first):
            return None
        if not (tree.root / first).is_dir():
            # The installed program's folders hold no source: a source file under a folder the
            # tree lacks is a folder renamed or gone.
            if Path(name).suffix in CODE_SUFFIXES:
                return f"no folder {first} in the tree"
            return None
        if not tree.has_path(name):
            return "no such file or folder in the tree"
        return None
    suffix = Path(name).suffix
    if suffix in SOURCE_SUFFIXES:
        if (tree.root / name).exists() or name in tree.names:
            return None
        if "*" in name and any(Path(n).match(name) for n in tree.names):
            return None
        if TOP_FILE.fullmatch(name) or suffix in (".h", ".cpp", ".py", ".sh", ".cmake"):
            return "no file of that name in the tree"
    return None


# A line that starts a block of its own: a heading, a table row, a list item, a quote.
BLOCK_START = re.compile(r"\s*(?:#|\||[-*+]\s|\d+[.)]\s|>)")


def blocks(text):
    """(first line, text) of each block outside fenced code blocks: a paragraph, a heading, a
    list item with its wrapped lines, a table row."""
    fenced, block = False, []

    def joined(block):
        if block:
            yield block[0][0], "\n".join(line for _, line in block)

    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            yield from joined(block)
            block, fenced = [], not fenced
            continue
        if fenced:
            continue
        if not line.strip() or BLOCK_START.match(line):
            yield from joined(block)
            block = []
        if line.strip():
            block.append((number, line))
    yield from joined(block)


def block_names(first, block):
    """(line, start, end, name) of each backticked name of a block, its blanks made one."""
    for match in re.finditer(r"`([^`]+)`", block):
        yield first + block.count("\n", 0, match.start()), match.start(), match.end(), " ".join(match.group(1).split())


def inline_names(text):
    """(line, name) of each inline backticked name outside fenced code blocks (an indented
    code block holds no backticks of its own). Backticks pair over a paragraph, as Markdown
    pairs them, so a name wrapped over two lines is read whole; the line is where it starts."""
    for first, block in blocks(text):
        for line, _, _, name in block_names(first, block):
            yield line, name


# A name of a file or folder of code: a path, or a bare source file name.
def file_name(name):
    return not re.search(r"[\s\"'=<>()\[\]{}|,;:\\$%]", name) and (
        "/" in name or Path(name).suffix in (".h", ".hpp", ".cpp", ".inc"))


# What stands between a class and the first file named beside it ("`TFoo` (`foo/Foo.h`",
# "`TFoo`s (`foo/Foo.h`", "`TFoo`, `foo/Foo.h`"), and between two files of one list.
BESIDE = re.compile(r"s?\s*[(,]\s*")
LIST = re.compile(r"\s*,\s*")


def row_cells(line):
    """The cells of a table row, split at the bars outside backticks."""
    cells, cell, quoted = [], "", False
    for ch in line.strip().strip("|"):
        if ch == "`":
            quoted = not quoted
        if ch == "|" and not quoted:
            cells.append(cell)
            cell = ""
        else:
            cell += ch
    return cells + [cell]


def pairings(text):
    """(line, class, files) for each class a page names beside files, saying where it lies:
    - in a sentence, the class followed by "(" or "," and a list of backticked files
      ("`TDownPaySchedule` (`rating/DownPaySchedule.h`, ...", "(`TQuoteInputs`, `rating/QuoteInputs.h`)",
      "`TFinanceItem`s (`rating/FinanceAgreement.h`, `rating/FinanceItem.h`, ...");
    - in a table row, each class of the row's first cell, with the files of every other cell
      that names files and folders only (a "where" column)."""
    found = []
    for first, block in blocks(text):
        names = list(block_names(first, block))
        for i, (line, _, _, name) in enumerate(names):
            if not CLASS_NAME.fullmatch(name):
                continue
            files, between = [], BESIDE
            for (_, _, end, _), (_, start, _, following) in zip(names[i:], names[i + 1:]):
                if not between.fullmatch(block[end:start]) or not file_name(following):
                    break
                files.append(following)
                between = LIST
            if files:
                found.append((line, name, files))
        if block.lstrip().startswith("|") and "\n" not in block:
            cells = [re.findall(r"`([^`]+)`", cell) for cell in row_cells(block)]
            where = [name for cell in cells[1:] if cell and all(map(file_name, cell)) for name in cell]
            if where:
                found += [(first, name, where) for name in cells[0] if CLASS_NAME.fullmatch(name)]
    return found


def named_files(tree, name):
    """The tree's files a file name beside a class stands for: a file, a folder's files at any
    depth, a pattern's matches, or for a bare source file name every file of that name."""
    if "/" not in name:
        return {rel for rel in tree.files if rel.name == name}
    first = name.split("/")[0]
    if build_folder(tree.root, first) or not (tree.root / first).is_dir():
        return set()
    target = name.rstrip("/")
    found = set()
    for path in (tree.root.glob(target) if "*" in target else [tree.root / target]):
        if path.is_file():
            found.add(path.relative_to(tree.root))
        elif path.is_dir():
            folder = path.relative_to(tree.root).parts
            found.update(rel for rel in tree.files if rel.parts[:len(folder)] == folder)
    return found


def pairing_fault(tree, name, files):
    """Why the files named beside a class hold no declaration of it, or None. A class declared
    nowhere, or files that name nothing, are faults of their own names."""
    declared = tree.declared_in.get(name.split("<")[0], set())
    named = set().union(*(named_files(tree, f) for f in files))
    if not declared or not named or declared & named:
        return None
    beside = ", ".join(f"`{f}`" for f in files)
    where = ", ".join(sorted(rel.as_posix() for rel in declared))
    return (f"is named beside {beside}, which {'does' if len(files) == 1 else 'do'} not declare it "
            f"(declared in {where})")


def faults(tree, pages):
    """A line "PAGE:LINE: `NAME`: why" for each name on the pages that names nothing."""
    found = []
    for page in pages:
        try:
            text = Path(page).read_text()
        except OSError as error:
            found.append(f"{page}: cannot be read: {error.strerror}")
            continue
        for line, name in inline_names(text):
            why = judge(tree, name)
            if why:
                found.append(f"{page}:{line}: `{name}`: {why}")
        seen = set()
        for line, name, files in pairings(text):
            why = pairing_fault(tree, name, files)
            if why and (line, name) not in seen:
                seen.add((line, name))
                found.append(f"{page}:{line}: `{name}` {why}")
    return found


def main(argv):
    if len(argv) < 2:
        print("usage: doc_names.py ROOT [PAGE ...]", file=sys.stderr)
        return 2
    root = Path(argv[1])
    pages = argv[2:] or [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    found = faults(Tree(root), pages)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} backticked name(s) on the pages name nothing in {root}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
