#!/usr/bin/env python3
"""Checks the source tree's #include lines against the layers of the program.

    layers.py [ROOT]

The layers from the bottom: xml and platform (each on its own, neither including the
other), foundation, controls, rating, output and web (neither including the other), workspace,
app. A folder may include its own top folder and the layers below it; a `ui` folder is a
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

Prints one line per fault, "FILE:LINE: #include X: why" or "docs/architecture.md:LINE: why",
and exits 1 when there is any.
"""
import os
import re
import subprocess
import sys
from pathlib import Path

RANKS = {"xml": 0, "platform": 0, "foundation": 1, "controls": 2, "rating": 3,
         "output": 4, "web": 4, "workspace": 5, "app": 6}
# Folders above every layer, included by none of them.
FREE = {"tests", "bench", "data"}
CONTROLS = RANKS["controls"]
WINDOW_FREE = {"foundation", "rating"}
WIDGET_MODULES = {"Widgets", "PrintSupport", "WebEngineWidgets"}
SKIP = {"build", ".git", "fixtures"}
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


def read_libraries(root, made=None):
    """folder -> library, library -> (kind, links) from every CMakeLists.txt of the sources;
    made, when given, gets library -> (its CMakeLists.txt, whether it is a program)."""
    folders, files, libraries = {}, {}, {}
    made = {} if made is None else made
    for cmake in sorted(root.rglob("CMakeLists.txt")):
        rel = cmake.parent.relative_to(root)
        if rel.parts and rel.parts[0] in (FREE | SKIP) - {"data"}:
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
    if rank is None or trank is None:
        return None
    if top == ttop:
        if tui and not ui:
            return f"{source}/ lies below its window folder {target}/"
        return None
    if trank >= rank:
        return f"{source}/ lies below {target}/"
    return None


def resolve(root, path, name, quote):
    """The source file an #include of name in path refers to, relative to root, or None:
    "name" looks beside the including file first, then (as <name> does) in the source root,
    which every target has as an include folder."""
    candidates = [root / name] if quote == "<" else [path.parent / name, root / name]
    for candidate in candidates:
        if name.startswith(".") and candidate == root / name:
            continue
        candidate = Path(os.path.normpath(candidate))
        if candidate.is_file():
            try:
                return candidate.relative_to(root)
            except ValueError:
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


def sources(root):
    """Every .cpp and .h below the top folders, build folders left out."""
    for top in sorted(p for p in root.iterdir() if p.is_dir()):
        if top.name in SKIP or top.name.startswith((".", "build")):
            continue
        for folder, subfolders, names in os.walk(top):
            subfolders.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield Path(folder, name)


def check(root):
    root = Path(root).resolve()
    qt = qt_headers()
    made = {}
    folders, files, libraries = read_libraries(root, made)
    face = xml_face(root)
    faults = []
    for path in sources(root):
        rel = path.relative_to(root)
        folder = rel.parent.as_posix()
        top, ui, _ = layer(folder)
        library = owner(rel.as_posix(), folders, files) if top not in ("tests", "bench") else None
        links = closure(library, libraries) if library else set()
        linked_qt = qt_closure({l.split("::", 1)[1] for l in links if l.startswith("Qt6::")})
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.groups()
            where = f"{rel.as_posix()}:{number}: #include {quote}{name}{'>' if quote == '<' else quote}"
            target = resolve(root, path, name, quote)
            module = qt.get(name) if target is None else None
            if module:
                if top == "xml":
                    faults.append(f"{where}: the XML library includes no Qt")
                elif top in WINDOW_FREE and not ui and module in WIDGET_MODULES:
                    faults.append(f"{where}: {top}/ outside its ui folder includes no Qt Widgets")
                elif library and module not in linked_qt:
                    faults.append(f"{where}: {library} does not link Qt6::{module}")
                continue
            if target is None or target.parts[0] in SKIP:
                continue
            tfolder = target.parent.as_posix()
            if target.parts[0] == "xml" and target.as_posix() not in face and not inside_xml(folder):
                faults.append(f"{where}: {target.as_posix()} is internal to the XML library "
                              f"(include {XML_FACE} or a header it lists)")
                continue
            if top == "xml" and rel.as_posix() != XML_FACE and target.as_posix() != XML_FACE:
                why = xml_order_fault(folder, tfolder)
                if why:
                    faults.append(f"{where}: {why}")
                    continue
            why = layering_fault(folder, tfolder)
            if why:
                faults.append(f"{where}: {why}")
                continue
            tlibrary = owner(target.as_posix(), folders, files)
            if library and tlibrary and tlibrary != library and tlibrary not in links \
                    and libraries[tlibrary][0] != "module":
                faults.append(f"{where}: {library} does not link {tlibrary}")
    return faults + link_table_faults(root, libraries, made)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s) against the layers or the link table", file=sys.stderr)
        return 1
    print(f"layers: every include keeps to the layers and the links, and {LINK_PAGE}'s link table "
          "agrees with them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
