#!/usr/bin/env python3
"""Checks the includes of the program against its layers.

    layers.py [ROOT [BUILD]]

BUILD (by default $KELVOR_BUILD_DIR, else ROOT/build) is a build folder made with Ninja:
the check reads what the compiler included there, so that nothing written in a source (an
include through a macro, one split over lines, one in a .inc file or any other file the
compiler reads) hides an include. Ninja's dependency log gives the files each compile read;
each compile whose reads could break a rule below, and each whose files changed since it ran,
is run again through the preprocessor (its own command from compile_commands.json, with -E),
whose line markers name the file and line of each include, each file of a unity batch for
its own (and the real file after a #line directive that names another). The #include lines as the sources write them are judged too (an include the
compiler passed over, a header it had read already or a branch this build leaves out).
Without the build folder or its dependency information the check says so and fails. What the
preprocessor found for a unit unchanged since its compile is kept in the build folder
(layers-includes.json) and read back while the unit's object and command stay the same.

An include is judged at the project file that made it, whatever it went through: one that a
header outside the tree or generated into a build folder makes is judged as made by the
project file whose include led there (named at that include, "through" the header); a Qt
header that a library outside the tree includes is that library's, which links its module. A file
reached through a symbolic link is judged as the file the link leads to (where the link
stands when it leads out of the tree). Build folders (the one checked, and any top folder
whose CMakeCache.txt names this tree as its sources and that holds no CMakeLists.txt) are
generated, not sources, whatever their names; every other top folder holding code, a hidden
one (but .git) or one that is a symbolic link too, is judged as sources.

The layers from the bottom: xml and platform (each on its own, neither including the
other), foundation, controls, rating, output and web (neither including the other), workspace,
app. Every other top folder holding code is a fault, named, until it has a layer here (or
joins tests, bench and data). A folder may include its own top folder and the layers below it; a `ui` folder is a
layer of its own above controls and above its parent, which never includes it. The
foundation and the rating engine outside their `ui` folders include no Qt Widgets, xml no Qt
at all. Every library includes only what it links (its CMakeLists.txt links, followed
through the libraries it links). tests, bench and data (the build's tools) may include
anything; nothing includes them.

Inside xml/, the library's own layers keep the order xml/Xml.h writes at its top: text/,
the library's core (the headers at xml/'s top, the face itself apart), dom/ and schema/ (one
layer), parser/, xpath/; each includes only its own layer and those before it.

An include is read the same however it is written: "…" or <…>, a project header or a Qt
one.

Outside xml/, code includes only the XML library's public face: xml/Xml.h and the headers
xml/Xml.h lists. Every other header under xml/ is internal; only the library's own tests
(tests/xml), the benchmarks (bench) and the fuzz targets (tests/fuzz) reach them.

The link table of docs/architecture.md ("## Libraries and their links") says what each
library links: every library the CMakeLists.txt files make has a row, and each row's links
are exactly the links of the targets it names (`name` for a target, "Qt Core" and the like
for Qt's modules, "libcurl", "QuaZip", "the dynamic loader"; "nothing" for none; a remark
after ":" or in parentheses is no link).

Prints one line per fault, "FILE:LINE: #include X: why" (for an include written otherwise,
"FILE:LINE: DIRECTIVE (read as X): why") or "docs/architecture.md:LINE: why", and exits 1
when there is any.
"""
import json
import os
import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from compile_db import compiles

RANKS = {"xml": 0, "platform": 0, "foundation": 1, "controls": 2, "rating": 3,
         "output": 4, "web": 4, "workspace": 5, "app": 6}
# Folders above every layer, included by none of them.
FREE = {"tests", "bench", "data"}
CONTROLS = RANKS["controls"]
WINDOW_FREE = {"foundation", "rating"}
WIDGET_MODULES = {"Widgets", "PrintSupport", "WebEngineWidgets"}
# Code, by its file name's extension.
CODE = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".hxx", ".inc", ".ipp", ".tpp")
# How a folder without a layer is named.
NO_LAYER = "is a top folder with no layer: give it a rank in RANKS of scripts/checks/layers.py"
# The XML library's face, and the folders that test its insides.
XML_FACE = "xml/Xml.h"
XML_INSIDE = ("xml", "tests/xml", "tests/fuzz", "bench")
# The XML library's own layers, in the order xml/Xml.h gives.
XML_ORDER = {"xml/text": 0, "xml": 1, "xml/dom": 2, "xml/schema": 2, "xml/parser": 3, "xml/xpath": 4}

# Which Qt modules a Qt module brings with it when linked.
QT_BRINGS = {
    "Gui": {"Core"}, "Widgets": {"Gui"}, "PrintSupport": {"Widgets"}, "Network": {"Core"},
    "Test": {"Core"}, "WebEngineCore": {"Gui", "Network", "WebChannel"},
    "WebEngineWidgets": {"WebEngineCore", "Widgets", "PrintSupport"}, "WebChannel": {"Core"},
}
# Modules whose headers another module's folder repeats: a header goes to the first one.
QT_ORDER = ["Core", "Gui", "Widgets", "PrintSupport", "Network", "Test", "WebChannel",
            "WebEngineCore", "WebEngineWidgets"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# The file in the build folder that keeps what each unchanged unit's preprocessing found.
CACHE = "layers-includes.json"

# The page whose table gives each library's links, and the table's heading.
LINK_PAGE = "docs/architecture.md"
LINK_HEADING = "## Libraries and their links"
# The table's words for the links that are not targets of the build or Qt modules.
LINK_WORDS = {"CURL::libcurl": "libcurl", "QuaZip::QuaZip": "QuaZip", "${CMAKE_DL_LIBS}": "the dynamic loader"}


def qt_headers():
    """Maps each Qt header name ("QWidget", "QtWidgets/QWidget", "qwidget.h") to its module."""
    try:
        base = subprocess.run(["pkg-config", "--variable=includedir", "Qt6Core"],
                              capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        base = ""
    if not base or not Path(base, "QtCore").is_dir():
        sys.exit("layers: the Qt 6 headers are not installed (pkg-config Qt6Core)")
    headers = {}
    for module in QT_ORDER:
        folder = Path(base, "Qt" + module)
        if not folder.is_dir():
            continue
        headers.setdefault("Qt" + module, module)
        for entry in folder.iterdir():
            if entry.is_file():
                headers.setdefault(entry.name, module)
                headers.setdefault(f"Qt{module}/{entry.name}", module)
    return headers


def qt_closure(modules):
    seen, todo = set(), list(modules)
    while todo:
        m = todo.pop()
        if m not in seen:
            seen.add(m)
            todo.extend(QT_BRINGS.get(m, ()))
    return seen


def cmake_commands(text):
    """(command, arguments) for each command of a CMakeLists.txt, comments left out."""
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b(\w+)\s*\(([^()]*)\)", text):
        yield m.group(1), m.group(2).split()


def build_folders(root, build=None):
    """The top folders of root that a build made: the one given, and any whose CMakeCache.txt
    names this tree as its sources and that holds no CMakeLists.txt of its own (a folder of
    sources is never taken for one, whatever it holds)."""
    tops = {top.name for top in root.iterdir() if top.is_dir() and made_from(top, root)}
    if build is not None:
        for path in (Path(os.path.abspath(build)), Path(build).resolve()):
            try:
                tops.add(path.relative_to(root).parts[0])
            except (ValueError, IndexError):
                pass
    return tops


def made_from(folder, root):
    """Whether CMake made the folder as a build of root's sources."""
    if (folder / "CMakeLists.txt").exists():
        return False
    try:
        text = (folder / "CMakeCache.txt").read_text(errors="replace")
    except OSError:
        return False
    m = re.search(r"^CMAKE_HOME_DIRECTORY:\w+=(.*)$", text, re.M)
    return bool(m) and Path(m.group(1).strip()).resolve() == Path(root).resolve()


def read_libraries(root, made=None, generated=frozenset()):
    """folder -> library, library -> (kind, links) from every CMakeLists.txt of the sources
    (the top folders generated left out); made, when given, gets library -> (its
    CMakeLists.txt, whether it is a program)."""
    folders, files, libraries = {}, {}, {}
    made = {} if made is None else made
    for cmake in sorted(root.rglob("CMakeLists.txt")):
        rel = cmake.parent.relative_to(root)
        if rel.parts and (rel.parts[0] in (FREE - {"data"}) | set(generated) or rel.parts[0].startswith(".")):
            continue
        here = rel.as_posix() if rel.parts else ""
        for command, args in cmake_commands(cmake.read_text(errors="replace")):
            if command == "kelvor_library" and args:
                folder = here
                if "DIR" in args:
                    folder = args[args.index("DIR") + 1].replace("${CMAKE_CURRENT_SOURCE_DIR}", here)
                links = args[args.index("LINKS") + 1:] if "LINKS" in args else []
                folders[folder] = args[0]
                libraries[args[0]] = ("library", links)
                made[args[0]] = ((rel / "CMakeLists.txt").as_posix(), False)
            elif command in ("add_library", "add_executable") and args:
                # A module is loaded by name: its entry points' header needs no link.
                kind = "module" if "MODULE" in args else "library"
                sources = [a for a in args[1:] if a.endswith(".cpp")]
                folder = here
                if sources and not sources[0].startswith("$"):
                    folder = os.path.normpath(os.path.join(here, sources[0], ".."))
                for source in args[1:]:
                    if source.endswith((".cpp", ".h")) and not source.startswith("$"):
                        files[os.path.normpath(os.path.join(here, source))] = args[0]
                if command == "add_library":
                    folders.setdefault("" if folder == "." else folder, args[0])
                libraries.setdefault(args[0], (kind, []))
                made.setdefault(args[0], ((rel / "CMakeLists.txt").as_posix(), command == "add_executable"))
            elif command == "target_link_libraries" and args and args[0] in libraries:
                kind, links = libraries[args[0]]
                links.extend(a for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    return folders, files, libraries


def link_words(links):
    """The link table's words for a target's links, in their order."""
    words = []
    for link in links:
        if link.startswith("Qt6::"):
            words.append("Qt " + link.split("::", 1)[1])
        else:
            words.append(LINK_WORDS.get(link, f"`{link}`"))
    return words


def link_rows(root):
    """The line of the link table's section heading (None when there is no table), and for
    each row (line number, targets, links, the word not understood or None)."""
    page = root / LINK_PAGE
    lines = page.read_text(errors="replace").splitlines() if page.is_file() else []
    heading = next((n for n, line in enumerate(lines, 1) if line.strip() == LINK_HEADING), None)
    if heading is None:
        return None, []
    rows, started = [], False
    named = {word: link for link, word in LINK_WORDS.items()}
    for number, line in enumerate(lines[heading:], heading + 1):
        if not line.startswith("|"):
            # The table ends at its last row; the section, at the next heading.
            if started or line.startswith("#"):
                break
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not started:
            started = True  # the table's own heading row
            continue
        if len(cells) < 3 or set(cells[0]) <= set("-: "):
            continue
        targets = re.findall(r"`([^`]+)`", cells[0])
        cell = re.sub(r"\([^)]*\)", "", cells[2]).split(":", 1)[0]
        links, unknown = [], None
        for item in (part.strip() for part in cell.split(",")):
            m = re.fullmatch(r"`([^`]+)`", item)
            if m:
                links.append(m.group(1))
            elif re.fullmatch(r"Qt \w+", item):
                links.append("Qt6::" + item[3:])
            elif item in named:
                links.append(named[item])
            elif item not in ("nothing", ""):
                unknown = item
        rows.append((number, targets, links, unknown))
    return (heading if started else None), rows


def link_table_faults(root, libraries, made):
    """Where the link table of the architecture page differs from the links of the build."""
    heading, rows = link_rows(root)
    if heading is None:
        return [f"{LINK_PAGE}: no table of the libraries' links under \"{LINK_HEADING}\""]
    faults, listed = [], set()
    for number, targets, links, unknown in rows:
        where = f"{LINK_PAGE}:{number}: the row of {', '.join(f'`{t}`' for t in targets)}"
        listed.update(targets)
        if unknown is not None:
            faults.append(f"{where} names \"{unknown}\", which is no target, Qt module or library of the build")
            continue
        for target in targets:
            if target not in libraries:
                faults.append(f"{where}: no CMakeLists.txt makes `{target}`")
            elif sorted(set(libraries[target][1])) != sorted(set(links)):
                subject = "it" if len(targets) == 1 else f"`{target}`"
                faults.append(f"{where} says {subject} links {', '.join(link_words(links)) or 'nothing'}, "
                              f"but {made[target][0]} links "
                              f"{', '.join(link_words(libraries[target][1])) or 'nothing'}")
    for library, (cmake, program) in made.items():
        if library not in listed and not program:
            faults.append(f"{LINK_PAGE}:{heading}: the link table has no row for `{library}` ({cmake})")
    return faults


def closure(library, libraries):
    seen, todo = set(), [library]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(libraries.get(name, ("", []))[1])
    return seen


def xml_face(root):
    """xml/Xml.h and every header it lists: what code outside the XML library may include."""
    face = {XML_FACE}
    path = root / XML_FACE
    if path.is_file():
        for line in path.read_text(errors="replace").splitlines():
            m = INCLUDE.match(line)
            if m and m.group(1) == '"':
                face.add(m.group(2))
    return face


def inside_xml(folder):
    return any(folder == inside or folder.startswith(inside + "/") for inside in XML_INSIDE)


def layer(folder):
    """(top folder, is a ui folder, rank) of a source folder."""
    parts = folder.split("/")
    top = parts[0]
    if top in FREE or top not in RANKS:
        return top, False, None
    if "ui" in parts[1:]:
        return top, True, max(RANKS[top], CONTROLS) + 0.5
    return top, False, RANKS[top]


def layering_fault(source, target):
    top, ui, rank = layer(source)
    ttop, tui, trank = layer(target)
    if ttop in FREE and top not in FREE:
        return f"{ttop}/ is above every layer"
    for name in (top, ttop):
        if name not in RANKS and name not in FREE:
            return f"{name}/ {NO_LAYER}"
    if rank is None or trank is None:
        return None
    if top == ttop:
        if tui and not ui:
            return f"{source}/ lies below its window folder {target}/"
        return None
    if trank >= rank:
        return f"{source}/ lies below {target}/"
    return None


def resolve(root, path, name, quote, named=False):
    """The source file an #include of name in path refers to, relative to root, or None:
    "name" looks beside the including file first, then (as <name> does) in the source root,
    which every target has as an include folder. A symbolic link is followed to its file
    (unless named, which asks for the file as the include names it)."""
    candidates = [root / name] if quote == "<" else [path.parent / name, root / name]
    for candidate in candidates:
        if name.startswith(("./", "../")) and candidate == root / name:
            continue
        candidate = Path(os.path.normpath(candidate))
        if candidate.is_file():
            real = Path(os.path.realpath(candidate))
            for found in ([candidate] if named else [real, candidate]):
                # A link that leads out of the tree is judged where it stands in the tree.
                try:
                    return found.relative_to(root)
                except ValueError:
                    pass
            return None
    return None


def xml_order_fault(source, target):
    """Why an include inside the XML library breaks its layers' order, or None."""
    rank, trank = XML_ORDER.get(source), XML_ORDER.get(target)
    if rank is None or trank is None or trank <= rank:
        return None
    return f"{source}/ lies before {target}/ in the XML library's layers (see {XML_FACE})"


def owner(path, folders, files):
    """The library a source file belongs to: its own list, else the nearest folder's."""
    if path in files:
        return files[path]
    folder = path.rpartition("/")[0]
    while True:
        if folder in folders:
            return folders[folder]
        if not folder:
            return None
        folder = folder.rpartition("/")[0]


def sources(root, generated):
    """Every file of code below the top folders, the generated top folders and .git left out
    (a hidden top folder or one that is a symbolic link is walked: code there has no layer); a
    symbolic link to a file is left to the file it leads to."""
    for top in sorted(p for p in root.iterdir() if p.is_dir()):
        if top.name in generated or top.name == ".git":
            continue
        for folder, subfolders, names in os.walk(top):
            subfolders.sort()
            for name in sorted(names):
                path = Path(folder, name)
                if name.endswith(CODE) and not path.is_symlink():
                    yield path


class Rules:
    """The layers, the links and the XML library's face of a source tree: judges one include."""

    def __init__(self, root, build=None):
        self.root = root
        self.qt = qt_headers()
        self.made = {}
        self.generated = build_folders(root, build)
        self.folders, self.files, self.libraries = read_libraries(root, self.made, self.generated)
        self.face = xml_face(root)
        self.includers = {}

    def includer(self, rel):
        """(folder, top folder, is a ui folder, library, its links, its Qt modules) of a file."""
        if rel not in self.includers:
            folder = rel.rpartition("/")[0]
            top, ui, _ = layer(folder)
            library = owner(rel, self.folders, self.files) if top not in ("tests", "bench") else None
            links = closure(library, self.libraries) if library else set()
            linked_qt = qt_closure({l.split("::", 1)[1] for l in links if l.startswith("Qt6::")})
            self.includers[rel] = (folder, top, ui, library, links, linked_qt)
        return self.includers[rel]

    def fault(self, rel, target=None, module=None):
        """Why the file rel (relative to the root) may not include target (a source file
        relative to the root) or a header of Qt's module; None when it may."""
        folder, top, ui, library, links, linked_qt = self.includer(rel)
        if module:
            if top not in RANKS and top not in FREE:
                return f"{top}/ {NO_LAYER}"
            if top == "xml":
                return "the XML library includes no Qt"
            if top in WINDOW_FREE and not ui and module in WIDGET_MODULES:
                return f"{top}/ outside its ui folder includes no Qt Widgets"
            if library and module not in linked_qt:
                return f"{library} does not link Qt6::{module}"
            return None
        if target is None or target.parts[0] in self.generated:
            return None
        tfolder = target.parent.as_posix()
        if target.parts[0] == "xml" and target.as_posix() not in self.face and not inside_xml(folder):
            return (f"{target.as_posix()} is internal to the XML library "
                    f"(include {XML_FACE} or a header it lists)")
        if top == "xml" and rel != XML_FACE and target.as_posix() != XML_FACE:
            why = xml_order_fault(folder, tfolder)
            if why:
                return why
        why = layering_fault(folder, tfolder)
        if why:
            return why
        tlibrary = owner(target.as_posix(), self.folders, self.files)
        if library and tlibrary and tlibrary != library and tlibrary not in links \
                and self.libraries[tlibrary][0] != "module":
            return f"{library} does not link {tlibrary}"
        return None


def written_faults(rules):
    """{(file, line): fault} for each #include line as the sources write it. It finds an
    include the compiler passed over (a header already read, a branch this build leaves out)."""
    root, faults = rules.root, {}
    for path in sources(root, rules.generated):
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.groups()
            target = resolve(root, path, name, quote)
            module = rules.qt.get(name) if target is None else None
            why = rules.fault(rel, target, module) if target or module else None
            if why:
                # A link is named with the file it leads to.
                linked = f' (read as "{target.as_posix()}")' if target and target != resolve(
                    root, path, name, quote, named=True) else ""
                faults[(rel, number)] = (f"{rel}:{number}: #include {quote}{name}{'>' if quote == '<' else quote}"
                                         f"{linked}: {why}")
    return faults


def unlayered_folders(rules):
    """A fault for each top folder holding code that has no layer, naming its first file."""
    first = {}
    for path in sources(rules.root, rules.generated):
        rel = path.relative_to(rules.root)
        top = rel.parts[0]
        if top not in RANKS and top not in FREE:
            first.setdefault(top, rel.as_posix())
    return [f"{name}: {top}/ {NO_LAYER}" for top, name in sorted(first.items())]


class BuildFault(Exception):
    """The build folder cannot say what the compiler read."""


def ninja_deps(build):
    """object (relative to the build folder) -> the files its compile read, from ninja's log."""
    try:
        out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True,
                             text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        raise BuildFault(f"ninja cannot read the dependency log of {build}: {e}")
    deps, current = {}, None
    for line in out.splitlines():
        if line.startswith("    "):
            if current is not None:
                current.append(os.path.normpath(os.path.join(build, line.strip())))
        elif line.strip():
            name = line.split(": #deps", 1)[0]
            current = deps.setdefault(os.path.normpath(name), [])
        else:
            current = None
    return deps


LINE_MARKER = re.compile(rb'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d)*)$', re.M)


def included(text):
    """(includer, its line, included file, the index of the edge that entered the includer or
    None) for each file the compiler entered, from the preprocessor's line markers: a marker
    with flag 1 enters a file, one with flag 2 returns, one without flags sets the line (and,
    after a #line directive that names a file, the name; the includes after it stay the real
    file's, at their real lines)."""
    # Each open file: [its real name, the name the markers give it, its line, real - marked
    # line, the edge that entered it].
    stack, edges, pos = [], [], 0
    for m in LINE_MARKER.finditer(text):
        if stack:
            stack[-1][2] += text.count(b"\n", pos, m.start())
        pos = m.end() + 1
        number = int(m.group(1))
        name = re.sub(rb"\\(.)", rb"\1", m.group(2)).decode(errors="replace")
        flags = m.group(3).split()
        if b"1" in flags:
            entered = None
            if stack:
                edges.append((stack[-1][0], stack[-1][2], name, stack[-1][4]))
                entered = len(edges) - 1
            stack.append([name, name, number, 0, entered])
        elif b"2" in flags:
            if len(stack) > 1:
                stack.pop()
            stack[-1][1:3] = [name, number + stack[-1][3]]
        elif not stack or name.startswith("<") or stack[-1][1].startswith("<"):
            # The compiler's own "<built-in>" and "<command-line>" before the source itself.
            stack[-1:] = [[name, name, number, 0, None]]
        elif name != stack[-1][1]:
            # A #line directive naming another file: the line after it is marked number.
            top = stack[-1]
            top[1], top[2], top[3] = name, top[2] + 1, top[2] + 1 - number
        else:
            stack[-1][2] = number + stack[-1][3]
    return edges


class CompiledIncludes:
    """What the compiler included, read from the build folder: each unit's reads from ninja's
    dependency log; the units whose reads could break a rule, and those changed since their
    compile, are run through the preprocessor, whose line markers name each includer and line."""

    def __init__(self, rules, build):
        self.rules = rules
        self.root = rules.root
        self.build = Path(build).resolve()
        self.qt_base = qt_include_dir()
        self.kinds = {}
        self.units = self.read_units()
        self.preprocessed = self.reused = 0
        self.problems = []
        self.failed = set()  # the objects whose preprocessing stopped: never kept

    def read_units(self):
        if not self.build.is_dir():
            raise BuildFault(f"there is no build folder {self.build}: configure and build it first "
                             "(scripts/build.sh)")
        units = compiles(self.build)
        if units is None or not (self.build / "build.ninja").is_file():
            raise BuildFault(f"{self.build} has no compile_commands.json or build.ninja: configure it "
                             "with Ninja and build it first (scripts/build.sh)")
        deps = ninja_deps(self.build)
        if not deps:
            raise BuildFault(f"{self.build} has no dependency information: build it first (scripts/build.sh)")
        for unit in units:
            unit.reads = deps.get(os.path.relpath(unit.object, self.build)) if unit.object else None
            unit.sources = unit.includers = None
        if not any(unit.sources for unit in units if self.includers(unit)):
            raise BuildFault(f"{self.build} compiles no source of {self.root}: it is the build folder of "
                             "another tree")
        return units

    def classify(self, path):
        """A file the compiler read as ("file", relative path), ("qt", module) or None (outside
        the tree or generated into a build folder), a symbolic link as the file it leads to."""
        if path not in self.kinds:
            self.kinds[path] = self.kind_of(path)
        return self.kinds[path]

    def kind_of(self, path):
        real = os.path.realpath(path)
        for name in (path, real):
            if self.qt_base and name.startswith(self.qt_base + "/"):
                inside = name[len(self.qt_base) + 1:]
                folder = inside.split("/", 1)[0]
                return ("qt", folder[2:]) if folder.startswith("Qt") and "/" in inside else None
        def in_sources(name):
            return name.startswith(str(self.root) + "/") and not name.startswith(str(self.build) + "/")
        # A link that leads out of the tree is judged where it stands in the tree.
        name = real if in_sources(real) else os.path.normpath(path) if in_sources(os.path.normpath(path)) else None
        if name is None:
            return None
        rel = Path(name).relative_to(self.root)
        if rel.parts[0] in self.rules.generated or rel.parts[0] == ".git":
            return None
        return ("file", rel)

    def changed(self, unit, mtimes):
        """Whether the unit's recorded reads no longer tell what a compile would read."""
        if unit.reads is None or unit.object is None:
            return True
        try:
            built = os.stat(unit.object).st_mtime_ns
        except OSError:
            return True
        for path in [unit.file] + unit.reads:
            if path not in mtimes:
                try:
                    mtimes[path] = os.stat(path).st_mtime_ns
                except OSError:
                    mtimes[path] = None
            if mtimes[path] is None or mtimes[path] > built:
                return True
        return False

    def includers(self, unit):
        """The source files of a unit: its file, the files a unity batch the build generated
        includes, or for another generated unit a stand-in in the folder of its target."""
        if unit.sources is None:
            names = unit.batch_sources(self.build) or [unit.file]
            kinds = [self.classify(name) for name in names]
            rels = sorted({kind[1].as_posix() for kind in kinds if kind and kind[0] == "file"})
            unit.sources = [os.path.join(self.root, rel) for rel in rels]
            folder = os.path.relpath(unit.object or str(self.build), self.build).split("/CMakeFiles/", 1)[0]
            unit.includers = rels or [f"{folder}/-"]
        return unit.includers

    def suspect(self, unit, verdicts):
        for includer in self.includers(unit):
            key = self.rules.includer(includer)[:4]
            for path in unit.reads:
                if path in unit.sources:
                    continue
                if (key, path) not in verdicts:
                    kind = self.classify(path)
                    verdicts[(key, path)] = bool(kind) and bool(
                        self.rules.fault(includer, module=kind[1]) if kind[0] == "qt"
                        else self.rules.fault(includer, kind[1]))
                if verdicts[(key, path)]:
                    return True
        return False

    def read(self, unit):
        """(includer, line, included) of every include the compiler made in the unit."""
        result = subprocess.run(unit.reading_args() + ["-E"], cwd=unit.directory, capture_output=True)
        if result.returncode != 0:
            self.failed.add(unit.object)
            # An include the compile cannot find stops it: named at its file and line as the
            # compiler gives them.
            first = next((l for l in result.stderr.decode(errors="replace").splitlines() if "error" in l), "")
            m = re.match(r"(.+?):(\d+):(?:\d+:)? (?:fatal )?error: (.*)", first)
            where = f"{self.shown(os.path.join(unit.directory, m.group(1)))}:{m.group(2)}" if m else self.shown(unit.file)
            self.problems.append(f"{where}: the preprocessor stopped: {m.group(3) if m else first.strip()}")
        edges = [(os.path.normpath(os.path.join(unit.directory, a)), line,
                  os.path.normpath(os.path.join(unit.directory, b)), parent)
                 for a, line, b, parent in included(result.stdout)]
        return self.made_by_project(edges)

    def generated(self, path):
        """Whether a file lies in a build folder of the tree."""
        real = os.path.realpath(path)
        if real.startswith(str(self.build) + "/"):
            return True
        return real.startswith(str(self.root) + "/") and \
            Path(real).relative_to(self.root).parts[0] in self.rules.generated

    def made_by_project(self, edges):
        """(project file, line, included, through) for each include of a project file or a Qt
        header: one a header outside the tree or generated made is moved up to the project file
        whose include led there, through the header it included. A Qt header that a library
        outside the tree includes is that library's own (it links the module it needs)."""
        made = []
        for includer, line, target, parent in edges:
            kind = self.classify(target)
            if not kind:
                continue
            through, source, outside = None, self.classify(includer), False
            while source is None and parent is not None:
                through, outside = includer, outside or not self.generated(includer)
                includer, line, _, parent = edges[parent]
                source = self.classify(includer)
            if source and source[0] == "file" and not (kind[0] == "qt" and outside):
                made.append((includer, line, target, through))
        return made

    def shown(self, path):
        try:
            return Path(path).relative_to(self.root).as_posix()
        except ValueError:
            return path

    def stamp(self, unit):
        """What a unit's preprocessing depends on when nothing it read changed since its compile:
        its object's time and its command."""
        try:
            return f"{os.stat(unit.object).st_mtime_ns} {chr(0).join(unit.reading_args())}"
        except (OSError, TypeError):
            return None

    def faults(self):
        """{(file, line): fault} for each include the compiler made against the rules. What a
        unit unchanged since its compile made is kept in the build folder (CACHE) and read back
        while its object and command stay the same, so a second run of the check on the same
        build (the tests' after scripts/test.sh's) preprocesses only what changed."""
        mtimes, verdicts, todo, stamps = {}, {}, [], {}
        for unit in self.units:
            changed = self.changed(unit, mtimes)
            if changed or self.suspect(unit, verdicts):
                todo.append(unit)
                if not changed:
                    stamps[unit.object] = self.stamp(unit)
        cache_file = self.build / CACHE
        try:
            cache = json.loads(cache_file.read_text())
        except (OSError, ValueError):
            cache = {}
        kept = {obj: entry for obj, entry in cache.items()
                if isinstance(entry, dict) and stamps.get(obj) and entry.get("stamp") == stamps[obj]}
        run = [unit for unit in todo if unit.object not in kept]
        self.preprocessed, self.reused = len(run), len(todo) - len(run)
        jobs = max(1, min(len(os.sched_getaffinity(0)), 3))
        with ThreadPoolExecutor(jobs) as pool:
            found = list(pool.map(self.read, run))
        edges = [tuple(edge) for entry in kept.values() for edge in entry["edges"]]
        edges += [edge for made in found for edge in made]
        for unit, made in zip(run, found):
            if stamps.get(unit.object) and unit.object not in self.failed:
                kept[unit.object] = {"stamp": stamps[unit.object], "edges": made}
        try:
            temporary = cache_file.with_name(cache_file.name + f".{os.getpid()}")
            temporary.write_text(json.dumps(kept))
            os.replace(temporary, cache_file)
        except OSError:
            pass  # a build folder the check may not write to is read again next time
        faults, texts = {}, {}
        for includer, line, target, through in sorted(set(edges), key=lambda e: (e[0], e[1], e[2], e[3] or "")):
            source, kind = self.classify(includer), self.classify(target)
            if not source or source[0] != "file" or not kind:
                continue
            rel = source[1].as_posix()
            why = self.rules.fault(rel, module=kind[1]) if kind[0] == "qt" else self.rules.fault(rel, kind[1])
            if not why:
                continue
            if rel not in texts:
                texts[rel] = (self.root / rel).read_text(errors="replace").splitlines()
            first, directive = written_directive(texts[rel], line)
            m = INCLUDE.match(directive)
            if m and not through and rules_target(self.rules, self.root / rel, m) == kind[1] and \
                    resolve(self.root, self.root / rel, m.group(2), m.group(1), named=True) == kind[1]:
                closing = ">" if m.group(1) == "<" else '"'
                shown = f"#include {m.group(1)}{m.group(2)}{closing}"
            else:
                read_as = (f"<{Path(target).relative_to(self.qt_base).as_posix()}>"
                           if kind[0] == "qt" and target.startswith(self.qt_base + "/") else
                           f"<{kind[1]}>" if kind[0] == "qt" else f'"{kind[1].as_posix()}"')
                via = f" through {self.shown(through)}" if through else ""
                shown = f"{directive or '#include'} (read as {read_as}{via})"
            faults.setdefault((rel, first), f"{rel}:{first}: {shown}: {why}")
        return faults


def rules_target(rules, path, m):
    """What an #include line names: the source file (relative to the root) or Qt's module."""
    quote, name = m.groups()
    target = resolve(rules.root, path, name, quote)
    return target if target is not None else rules.qt.get(name)


def written_directive(lines, line):
    """(first line, text) of the directive whose file name the compiler read on line: the
    lines before it that end in a backslash belong to it."""
    first = line
    while first > 1 and first - 2 < len(lines) and lines[first - 2].endswith("\\"):
        first -= 1
    text = " ".join(l.rstrip("\\").strip() for l in lines[first - 1:line])
    return first, re.sub(r"\s+", " ", text).strip()


def qt_include_dir():
    try:
        return subprocess.run(["pkg-config", "--variable=includedir", "Qt6Core"], capture_output=True,
                              text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def check(root, build):
    """The faults of the sources (as written and as compiled in build) and of the link table."""
    rules = Rules(Path(root).resolve(), build)
    faults = written_faults(rules)
    compiled = CompiledIncludes(rules, build)
    for where, fault in compiled.faults().items():
        faults.setdefault(where, fault)
    ordered = [faults[k] for k in sorted(faults)]
    return (ordered + unlayered_folders(rules) + compiled.problems +
            link_table_faults(rules.root, rules.libraries, rules.made)), compiled


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    build = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(os.environ.get("KELVOR_BUILD_DIR", root / "build"))
    started = time.monotonic()
    try:
        faults, compiled = check(root, build)
    except BuildFault as e:
        print(f"layers: {e}; the check reads what the compiler included and cannot run without it",
              file=sys.stderr)
        return 1
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s) against the layers or the link table", file=sys.stderr)
        return 1
    print(f"layers: every include keeps to the layers and the links, as written and as the compiler made "
          f"them in {len(compiled.units)} compiles ({compiled.preprocessed} preprocessed again, "
          f"{compiled.reused} as the last run of this build found them), and "
          f"{LINK_PAGE}'s link table agrees with them ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
