#!/usr/bin/env python3
"""The layers check: passes on the source tree as its build compiled it ($KELVOR_BUILD_DIR,
else build/), and on a small tree of its own (a few files over a few stand-in Qt headers, which
pkg-config hands the check as it hands it Qt, so that a case costs about a second),
built with Ninja (the cases side by side, each in a copy of its own), fails on each kind of wrong
include, naming the file and the line, however the include is written (through a macro,
over two lines, in a .inc file, in one file of a unity batch, through a header outside the
tree or generated into the build folder, through a symbolic link) and whether or not the
tree was built again since; on each top folder without a layer, naming it and its files,
whatever its name; on each kind of row of the architecture page's link table that
differs from the links, naming the row; and without a build folder or its dependencies. A
second run on the same build reads back what the first found, preprocessing only what changed."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "checks" / "layers.py"
BUILD = Path(os.environ.get("KELVOR_BUILD_DIR", ROOT / "build"))

# A tree that keeps to the layers: folder -> (CMake line, {file: text}).
TREE = {
    "xml": ("add_library(xml STATIC Xml.cpp)", {"Xml.h": '#include <string>\n#include "xml/dom/Node.h"\n'}),
    # Node.h is on the XML library's face (Xml.h lists it), Pool.h is internal.
    "xml/dom": ("", {"Node.h": '#include "xml/dom/Pool.h"\n', "Pool.h": '#include "xml/text/Wide.h"\n'}),
    # The library's own layers: text/ first, xpath/ last.
    "xml/text": ("", {"Wide.h": "#include <string>\n"}),
    "xml/xpath": ("", {"Path.h": '#include "xml/dom/Node.h"\n#include "xml/text/Wide.h"\n'}),
    "platform": ("kelvor_library(platform LINKS Qt6::Core)",
                 {"Paths.h": "#include <QString>\n"}),
    "foundation": ("kelvor_library(foundation LINKS platform Qt6::Core)",
                   {"Guard.h": '#include "platform/Paths.h"\n'}),
    "foundation/ui": ("kelvor_library(foundation_ui LINKS foundation Qt6::Widgets)",
                      {"Box.h": '#include <QDialog>\n#include "foundation/Guard.h"\n'}),
    "controls": ("kelvor_library(controls LINKS foundation Qt6::Widgets)",
                 {"Edit.h": '#include <QLineEdit>\n#include "foundation/Guard.h"\n'}),
    "rating": ("kelvor_library(rating LINKS foundation Qt6::Core)",
               {"Quote.h": '#include <QString>\n#include "foundation/Guard.h"\n'}),
    "rating/ui": ("kelvor_library(rating_ui LINKS rating controls Qt6::Widgets)",
                  {"Input.h": '#include "rating/Quote.h"\n#include "controls/Edit.h"\n'}),
    "web/browser": ("kelvor_library(web_browser LINKS xml foundation Qt6::Widgets)",
                    {"Browser.h": '#include "foundation/Guard.h"\n#include "xml/Xml.h"\n'
                                  '#include "xml/dom/Node.h"\n'}),
    "workspace": ("kelvor_library(workspace LINKS rating_ui web_browser Qt6::Widgets)",
                  {"Main.h": '#include "rating/ui/Input.h"\n#include "web/browser/Browser.h"\n'}),
    # The workspace's windows and maintenance tools sit above its rules.
    "workspace/maintenance": ("kelvor_library(workspace_maintenance LINKS workspace Qt6::Widgets)",
                              {"Tool.h": '#include "workspace/Main.h"\n'}),
    "workspace/ui": ("kelvor_library(workspace_ui LINKS workspace workspace_maintenance Qt6::Widgets)",
                     {"Window.h": '#include "workspace/maintenance/Tool.h"\n'}),
    "tests/rating": ("", {"quote_test.cpp": '#include "workspace/Main.h"\n#include <QWidget>\n'}),
    # The XML library's own tests, benchmarks and fuzz targets reach its insides.
    "tests/xml": ("", {"pool_test.cpp": '#include "xml/dom/Pool.h"\n'}),
    "tests/fuzz": ("", {"xml_fuzz.cpp": '#include "xml/dom/Pool.h"\n'}),
    "bench": ("", {"xml_bench.cpp": '#include "xml/dom/Pool.h"\n'}),
}

# The Qt the small tree builds with and the check reads, laid out as Qt lays out its headers:
# a folder per module, class headers that include their lower-case headers, which include
# other modules'. (Qt's own headers would make each case preprocess some hundred thousand
# lines: the source tree's case reads them.)
QT_HEADERS = {
    "QtCore": {"QString": '#include "qstring.h"\n', "qglobal.h": "#pragma once\n",
               "qstring.h": "#pragma once\n#include <QtCore/qglobal.h>\nclass QString {};\n"},
    "QtGui": {"qtguiglobal.h": "#pragma once\n#include <QtCore/qglobal.h>\n"},
    "QtWidgets": {"QWidget": '#include "qwidget.h"\n',
                  "qwidget.h": "#pragma once\n#include <QtGui/qtguiglobal.h>\nclass QWidget {};\n",
                  "QDialog": '#include "qdialog.h"\n',
                  "qdialog.h": "#pragma once\n#include <QtWidgets/qwidget.h>\nclass QDialog : public QWidget {};\n",
                  "QLineEdit": '#include "qlineedit.h"\n',
                  "qlineedit.h": "#pragma once\n#include <QtWidgets/qwidget.h>\nclass QLineEdit : public QWidget {};\n",
                  "QApplication": '#include "qapplication.h"\n',
                  "qapplication.h": "#pragma once\n#include <QtWidgets/qwidget.h>\nclass QApplication {};\n"},
    "QtPrintSupport": {"QPrinter": '#include "qprinter.h"\n',
                       "qprinter.h": "#pragma once\n#include <QtWidgets/qwidget.h>\nclass QPrinter {};\n"},
}


def plant_qt(folder):
    """The stand-in Qt under folder, and the environment in which pkg-config finds it."""
    include = folder / "include"
    for module, files in QT_HEADERS.items():
        for name, text in files.items():
            write(include / module / name, text)
    write(folder / "pkgconfig" / "Qt6Core.pc",
          f"includedir={include}\nName: Qt6Core\nDescription: stand-in\nVersion: 6.0.0\nCflags: -I{include}\n")
    env = dict(os.environ, PKG_CONFIG_PATH=f"{folder / 'pkgconfig'}:{os.environ.get('PKG_CONFIG_PATH', '')}")
    return include, env


# The small tree's architecture page: a row per library, with its links.
LINK_TABLE = [
    "| `xml` | `xml/` | nothing: the standard library only |",
    "| `platform` | `platform/` | Qt Core |",
    "| `foundation` | `foundation/` | `platform`, Qt Core |",
    "| `foundation_ui` | `foundation/ui/` | `foundation`, Qt Widgets |",
    "| `controls` | `controls/` | `foundation`, Qt Widgets (its edits) |",
    "| `rating` | `rating/` | `foundation`, Qt Core |",
    "| `rating_ui` | `rating/ui/` | `rating`, `controls`, Qt Widgets |",
    "| `web_browser` | `web/browser/` | `xml`, `foundation`, Qt Widgets |",
    "| `workspace` | `workspace/` | `rating_ui`, `web_browser`, Qt Widgets |",
    "| `workspace_maintenance` | `workspace/maintenance/` | `workspace`, Qt Widgets |",
    "| `workspace_ui` | `workspace/ui/` | `workspace`, `workspace_maintenance`, Qt Widgets |",
]
PAGE_HEAD = "# How the program is built\n\n## Libraries and their links\n\n| target | folder | links |\n|---|---|---|\n"
PAGE_TAIL = "\nThe two loaded modules are not linked.\n\n## Seams\n\n| seam | declared in |\n|---|---|\n| `IWebServices` | `x` |\n"

# (row changed, its new text or None to take it out, the row the fault names, words it carries)
WRONG_ROWS = [
    ("`foundation`", "| `foundation` | `foundation/` | `platform`, Qt Network |", "`foundation`",
     "says it links `platform`, Qt Network, but foundation/CMakeLists.txt links `platform`, Qt Core"),
    ("`rating_ui`", "| `rating_ui` | `rating/ui/` | `rating`, Qt Widgets |", "`rating_ui`",
     "but rating/ui/CMakeLists.txt links `rating`, `controls`, Qt Widgets"),
    ("`workspace`", "| `workspace` | `workspace/` | `rating_ui`, `web_browser`, `controls`, Qt Widgets |",
     "`workspace`", "says it links `rating_ui`, `web_browser`, `controls`, Qt Widgets"),
    ("`xml`", "| `xml` | `xml/` | Qt Core |", "`xml`", "says it links Qt Core, but xml/CMakeLists.txt links nothing"),
    ("`platform`", "| `platform` | `platform/` | Qt Core, zlib |", "`platform`", 'names "zlib"'),
    ("`controls`", "| `controls`, `gone` | `controls/` | `foundation`, Qt Widgets |", "`gone`",
     "no CMakeLists.txt makes `gone`"),
    ("`controls`", None, "`controls`", "has no row for `controls` (controls/CMakeLists.txt)"),
]

# (file, line added at its end, words the fault line carries)
WRONG = [
    ("platform/Paths.h", '#include "xml/Xml.h"', "lies below xml/"),
    ("xml/Xml.h", "#include <QString>", "includes no Qt"),
    ("rating/Quote.h", "#include <QWidget>", "no Qt Widgets"),
    ("foundation/Guard.h", "#include <QtWidgets/QApplication>", "no Qt Widgets"),
    ("foundation/Guard.h", '#include "foundation/ui/Box.h"', "below its window folder"),
    ("controls/Edit.h", '#include "rating/Quote.h"', "lies below rating/"),
    ("foundation/ui/Box.h", '#include "rating/Quote.h"', "lies below rating/"),
    ("web/browser/Browser.h", '#include "controls/Edit.h"', "web_browser does not link controls"),
    ("rating/ui/Input.h", '#include <QPrinter>', "rating_ui does not link Qt6::PrintSupport"),
    ("workspace/Main.h", '#include "tests/rating/quote_test.cpp"', "above every layer"),
    # The workspace's rules include no window and no maintenance tool; a tool no window.
    ("workspace/Main.h", '#include "workspace/ui/Window.h"', "below its window folder"),
    ("workspace/Main.h", '#include "workspace/maintenance/Tool.h"', "workspace does not link workspace_maintenance"),
    ("workspace/maintenance/Tool.h", '#include "workspace/ui/Window.h"', "below its window folder"),
    ("web/browser/Browser.h", '#include "xml/dom/Pool.h"', "xml/dom/Pool.h is internal to the XML library"),
    ("tests/rating/quote_test.cpp", '#include "xml/dom/Pool.h"', "xml/dom/Pool.h is internal to the XML library"),
    # However an include is written, it is read the same.
    ("rating/Quote.h", "#include <workspace/Main.h>", "lies below workspace/"),
    ("foundation/Guard.h", '#include "QWidget"', "no Qt Widgets"),
    ("xml/dom/Pool.h", '#include "xml/xpath/Path.h"', "xml/dom/ lies before xml/xpath/"),
    ("xml/text/Wide.h", '#include "xml/dom/Pool.h"', "xml/text/ lies before xml/dom/"),
]


# Includes written so that no #include line shows them, one behind a #line directive naming
# another file besides: (file, its new text as lines, the line the fault names, words it
# carries). rating/Quote.cpp and rating/Rates.cpp compile in one unity batch; each include is
# named in the file that wrote it.
FOOLING = [
    ("rating/Quote.cpp", ['#include "rating/Quote.h"', '#define HIGHER "workspace/Main.h"', "#include HIGHER"],
     3, '#include HIGHER (read as "workspace/Main.h"): rating/ lies below workspace/'),
    ("rating/Rates.cpp", ['#include "rating/Quote.h"', "int rates;", "#include \\", '  "workspace/Main.h"'],
     3, '#include "workspace/Main.h": rating/ lies below workspace/'),
    ("rating/Quote.cpp", ['#include "rating/Quote.h"', '#line 1 "workspace/Main.cpp"',
                          '#define HIGHER "workspace/Main.h"', "#include HIGHER"],
     4, '#include HIGHER (read as "workspace/Main.h"): rating/ lies below workspace/'),
    ("rating/Tables.inc", ["// the rate tables", '#include "workspace/Main.h"'],
     2, '#include "workspace/Main.h": rating/ lies below workspace/'),
    ("rating/Quote.cpp", ['#include "rating/Quote.h"', "#define WINDOW <QWidget>", "#include WINDOW"],
     3, "#include WINDOW (read as <QtWidgets/QWidget>): rating/ outside its ui folder includes no Qt Widgets"),
    ("web/browser/Browser.cpp", ["#define INSIDE(name) <xml/dom/name.h>", "#include INSIDE(Pool)",
                                 '#include "web/browser/Browser.h"'],
     2, '#include INSIDE(Pool) (read as "xml/dom/Pool.h"): xml/dom/Pool.h is internal to the XML library'),
]


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def outside_header(root):
    """rating/Quote.cpp includes a header outside the tree, which includes the workspace."""
    bridge = root.parent / "outside" / "Bridge.h"
    write(bridge, '#pragma once\n#include "workspace/Main.h"\n')
    write(root / "rating" / "Quote.cpp", f'#include "rating/Quote.h"\n#include "{bridge}"\n')
    return f'#include "{bridge}" (read as "workspace/Main.h" through {bridge}): rating/ lies below workspace/'


def generated_header(root):
    """rating/Quote.cpp includes a header generated into the build folder, which includes the
    workspace."""
    write(root / "build" / "gen" / "Bridge.h", '#pragma once\n#include "workspace/Main.h"\n')
    write(root / "rating" / "Quote.cpp", '#include "rating/Quote.h"\n#include "build/gen/Bridge.h"\n')
    return ('#include "build/gen/Bridge.h" (read as "workspace/Main.h" through build/gen/Bridge.h): '
            "rating/ lies below workspace/")


def generated_widgets(root):
    """rating/Quote.cpp includes a header generated into the build folder, which includes Qt
    Widgets (a library outside the tree may include the Qt it links; a generated header is
    the project's own)."""
    write(root / "build" / "gen" / "Form.h", "#pragma once\n#include <QWidget>\n")
    write(root / "rating" / "Quote.cpp", '#include "rating/Quote.h"\n#include "build/gen/Form.h"\n')
    return ('#include "build/gen/Form.h" (read as <QtWidgets/QWidget> through build/gen/Form.h): '
            "rating/ outside its ui folder includes no Qt Widgets")


def linked_header(root):
    """rating/Window.h is a link to a workspace header, which rating/Quote.cpp includes."""
    (root / "rating" / "Window.h").symlink_to("../workspace/Main.h")
    write(root / "rating" / "Quote.cpp", '#include "rating/Quote.h"\n#include "rating/Window.h"\n')
    return '#include "rating/Window.h" (read as "workspace/Main.h"): rating/ lies below workspace/'


# Includes that once passed: each plants files and gives the fault named at rating/Quote.cpp:2.
SLIPS = [outside_header, generated_header, generated_widgets, linked_header]


def run(root, build=None, env=None):
    """The check on root (over the stand-in Qt unless env says otherwise)."""
    build = Path(root) / "build" if build is None else build
    return subprocess.run([sys.executable, str(CHECK), str(root), str(build)], capture_output=True, text=True,
                          env=Tree.env if env is None else env)


def side_by_side(cases, plant_and_run):
    """plant_and_run over every case at once, each in a tree of its own; their answers in order."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
        return list(pool.map(plant_and_run, cases))


def write_sources(root, rows=LINK_TABLE):
    (root / "docs").mkdir(parents=True, exist_ok=True)
    (root / "docs" / "architecture.md").write_text(PAGE_HEAD + "\n".join(rows) + "\n" + PAGE_TAIL)
    for folder, (cmake, files) in TREE.items():
        path = root / folder
        path.mkdir(parents=True, exist_ok=True)
        if cmake:
            (path / "CMakeLists.txt").write_text(cmake + "\n")
        for name, text in files.items():
            (path / name).write_text(("#pragma once\n" if name.endswith(".h") else "") + text)
    # A source for each library's headers; rating's two sources and its .inc compile in one batch.
    for folder, name in CPP.items():
        headers = [f'#include "{folder}/{header}"' for header in TREE[folder][1] if header.endswith(".h")]
        (root / folder / name).write_text("\n".join(headers) + "\n")
    (root / "rating" / "Rates.cpp").write_text('#include "rating/Quote.h"\nint rates;\n#include "rating/Tables.inc"\n')
    (root / "rating" / "Tables.inc").write_text("// the rate tables\nint tables;\n")


# Each library's source file, named after what it holds.
CPP = {"xml": "Xml.cpp", "xml/dom": "Node.cpp", "xml/text": "Wide.cpp", "xml/xpath": "Path.cpp",
       "platform": "Paths.cpp", "foundation": "Guard.cpp", "foundation/ui": "Box.cpp", "controls": "Edit.cpp",
       "rating": "Quote.cpp", "rating/ui": "Input.cpp", "web/browser": "Browser.cpp", "workspace": "Main.cpp",
       "workspace/maintenance": "Tool.cpp", "workspace/ui": "Window.cpp"}


def build_tree(root):
    """A Ninja build of the tree in root/build, as CMake makes one: a compile per source with
    its dependency file, rating's sources in one unity batch."""
    build = root / "build"
    build.mkdir()
    qt = " ".join(f"-I{folder}" for folder in [Tree.qt, *(Tree.qt / module for module in QT_HEADERS)])
    (build / "rating_batch.cxx").write_text('/* generated */\n#include "../rating/Quote.cpp"\n'
                                            '#include "../rating/Rates.cpp"\n')
    units = {"rating.o": "rating_batch.cxx"}
    for folder, name in CPP.items():
        if folder != "rating":
            units[f"{folder}/{Path(name).stem}.o"] = f"../{folder}/{name}"
    for folder, (cmake, files) in TREE.items():
        for name in files:
            if name.endswith(".cpp"):
                units[f"{folder}/{Path(name).stem}.o"] = f"../{folder}/{name}"
    rules = [f"flags = -std=c++20 -fPIC -I.. {qt}", "rule cxx",
             "  command = g++ $flags -MD -MF $out.d -c $in -o $out", "  depfile = $out.d", "  deps = gcc"]
    rules += [f"build {obj}: cxx {source}" for obj, source in units.items()]
    (build / "build.ninja").write_text("\n".join(rules) + "\n")
    make(build)


def make(build):
    subprocess.run(["ninja", "-C", str(build), "-j2"], capture_output=True, text=True, check=True)
    compdb(build)


def compdb(build):
    db = subprocess.run(["ninja", "-C", str(build), "-t", "compdb", "cxx"], capture_output=True, text=True,
                        check=True).stdout
    (build / "compile_commands.json").write_text(db)


class Tree:
    """A copy of the small tree and its build, its files' times kept, for one case."""

    base = None
    qt = None   # the stand-in Qt's headers
    env = None  # the environment in which pkg-config finds them

    def __init__(self, rows=LINK_TABLE):
        self.rows = rows

    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name) / "tree"
        shutil.copytree(Tree.base, self.root, symlinks=True)
        compdb(self.root / "build")
        if self.rows is not LINK_TABLE:
            (self.root / "docs" / "architecture.md").write_text(PAGE_HEAD + "\n".join(self.rows) + "\n" + PAGE_TAIL)
        return self.root

    def __exit__(self, *exc):
        self.tmp.cleanup()


def setUpModule():
    Tree.tmp = tempfile.TemporaryDirectory()
    Tree.base = Path(Tree.tmp.name) / "tree"
    Tree.qt, Tree.env = plant_qt(Path(Tree.tmp.name) / "qt")
    write_sources(Tree.base)
    build_tree(Tree.base)


def tearDownModule():
    Tree.tmp.cleanup()


class LayersCheck(unittest.TestCase):
    def test_the_source_tree_keeps_to_the_layers(self):
        result = run(ROOT, BUILD, os.environ)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_tree_that_keeps_to_the_layers_passes(self):
        with Tree() as root:
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_wrong_include_fails_naming_file_and_line(self):
        def plant(case):
            name, line, words = case
            with Tree() as root:
                with open(root / name, "a") as f:
                    f.write(line + "\n")
                return len((root / name).read_text().splitlines()), run(root)

        for (name, line, words), (number, result) in zip(WRONG, side_by_side(WRONG, plant)):
            with self.subTest(file=name, include=line):
                self.assertEqual(result.returncode, 1, result.stdout)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(f"{name}:{number}: {line}: "), faults[0])
                self.assertIn(words, faults[0])

    def test_each_include_the_compiler_makes_fails_naming_file_and_line_however_written(self):
        cases = [(*fooling, built) for fooling in FOOLING for built in (True, False)]

        def plant(case):
            name, lines, number, words, built = case
            with Tree() as root:
                (root / name).write_text("\n".join(lines) + "\n")
                if built:
                    make(root / "build")
                return run(root)

        for (name, lines, number, words, built), result in zip(cases, side_by_side(cases, plant)):
            with self.subTest(file=name, include=lines[-1], built_again=built):
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(f"{name}:{number}: "), faults[0])
                self.assertIn(words, faults[0])

    def test_an_include_through_an_outside_generated_or_linked_header_fails_naming_the_file(self):
        cases = [(slip, built) for slip in SLIPS for built in (True, False)]

        def plant(case):
            slip, built = case
            with Tree() as root:
                words = slip(root)
                if built:
                    make(root / "build")
                return words, run(root)

        for (slip, built), (words, result) in zip(cases, side_by_side(cases, plant)):
            with self.subTest(plant=slip.__name__, built_again=built):
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                faults = result.stdout.splitlines()
                self.assertEqual(faults, [f"rating/Quote.cpp:2: {words}"], result.stdout)

    def test_a_top_folder_without_a_layer_fails_naming_it_and_its_files_whatever_its_name(self):
        # A hidden folder, a link to a folder elsewhere, and folders that hold a build's files
        # but are no build of this tree (an empty build.ninja and CMakeCache.txt, a cache naming
        # another tree, a cache naming this one beside a CMakeLists.txt) hold sources too.
        made = {"stale-build": {"build.ninja": "", "CMakeCache.txt": ""},
                "other-build": {"CMakeCache.txt": "CMAKE_HOME_DIRECTORY:INTERNAL=/elsewhere\n"},
                "own-build": {"CMakeCache.txt": "CMAKE_HOME_DIRECTORY:INTERNAL={root}\n", "CMakeLists.txt": ""}}
        folders = ("reports", "buildtools", "build2", ".hidden", "linked", *made)

        def plant(folder):
            with Tree() as root:
                if folder == "linked":
                    (root.parent / "elsewhere").mkdir()
                    (root / folder).symlink_to(root.parent / "elsewhere")
                for name, text in made.get(folder, {}).items():
                    write(root / folder / name, text.format(root=root))
                write(root / folder / "Report.h", '#pragma once\n#include "workspace/Main.h"\n')
                write(root / folder / "Notes.h", "#pragma once\n")
                with open(root / "rating" / "Quote.h", "a") as f:
                    f.write(f'#include "{folder}/Notes.h"\n')
                return len((root / "rating" / "Quote.h").read_text().splitlines()), run(root)

        for folder, (number, result) in zip(folders, side_by_side(folders, plant)):
            with self.subTest(folder=folder):
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                no_layer = f"{folder}/ is a top folder with no layer"
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 3, result.stdout)
                for start in (f'rating/Quote.h:{number}: #include "{folder}/Notes.h": {no_layer}',
                              f'{folder}/Report.h:2: #include "workspace/Main.h": {no_layer}',
                              f"{folder}/Notes.h: {no_layer}"):
                    self.assertEqual(sum(fault.startswith(start) for fault in faults), 1, (start, result.stdout))

    def test_a_build_folder_of_the_tree_is_generated_whatever_its_name(self):
        with Tree() as root:
            write(root / "build-debug" / "CMakeCache.txt", f"CMAKE_HOME_DIRECTORY:INTERNAL={root}\n")
            write(root / "build-debug" / "gen" / "Bridge.h", '#pragma once\n#include "workspace/Main.h"\n')
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_without_a_build_or_its_dependencies_the_check_fails_saying_so(self):
        with Tree() as root:
            result = run(root, root / "no-build")
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("there is no build folder", result.stderr)
            result = run(root, BUILD)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("it is the build folder of another tree", result.stderr)
            (root / "build" / ".ninja_deps").unlink()
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("has no dependency information", result.stderr)

    def test_each_row_that_differs_from_the_links_fails_naming_it(self):
        def plant(case):
            changed, text, named, words = case
            rows = [text if row.startswith("| " + changed + " ") else row for row in LINK_TABLE]
            rows = [row for row in rows if row is not None]
            with Tree(rows) as root:
                return (root / "docs" / "architecture.md").read_text().splitlines(), run(root)

        for (changed, text, named, words), (lines, result) in zip(WRONG_ROWS, side_by_side(WRONG_ROWS, plant)):
            with self.subTest(row=changed, text=text):
                self.assertEqual(result.returncode, 1, result.stdout)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                where = lines.index(text) + 1 if text else lines.index("## Libraries and their links") + 1
                self.assertTrue(faults[0].startswith(f"docs/architecture.md:{where}: "), faults[0])
                self.assertIn(named, faults[0])
                self.assertIn(words, faults[0])

    def test_a_second_run_reads_back_only_what_did_not_change(self):
        """What the preprocessor found is kept in the build folder; a unit changed since, or
        compiled again, is preprocessed again and its include named."""
        counts = re.compile(r"\((\d+) preprocessed again, (\d+) as the last run of this build found them\)")
        name, lines, number, words = FOOLING[0]
        for built in (False, True):
            with self.subTest(built_again=built), Tree() as root:
                first = counts.search(run(root).stdout)
                second = counts.search(run(root).stdout)
                self.assertTrue(first and second)
                self.assertGreater(int(first.group(1)), 0)
                self.assertEqual((second.group(1), second.group(2)), ("0", first.group(1)))
                (root / name).write_text("\n".join(lines) + "\n")
                if built:
                    make(root / "build")
                result = run(root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(f"{name}:{number}: "), result.stdout)
                self.assertIn(words, result.stdout)

    def test_a_page_without_the_link_table_fails(self):
        with Tree() as root:
            (root / "docs" / "architecture.md").write_text("# How the program is built\n")
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("no table of the libraries' links", result.stdout)


if __name__ == "__main__":
    unittest.main()
