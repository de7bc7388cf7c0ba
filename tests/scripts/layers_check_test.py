#!/usr/bin/env python3
"""The layers check: passes on the source tree, and on a small tree of its own fails on each
kind of wrong include, naming the file and the line, and on each kind of row of the
architecture page's link table that differs from the links, naming the row."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "checks" / "layers.py"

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
    "tests/rating": ("", {"quote_test.cpp": '#include "workspace/Main.h"\n#include <QWidget>\n'}),
    # The XML library's own tests, benchmarks and fuzz targets reach its insides.
    "tests/xml": ("", {"pool_test.cpp": '#include "xml/dom/Pool.h"\n'}),
    "tests/fuzz": ("", {"xml_fuzz.cpp": '#include "xml/dom/Pool.h"\n'}),
    "bench": ("", {"xml_bench.cpp": '#include "xml/dom/Pool.h"\n'}),
}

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
    ("web/browser/Browser.h", '#include "xml/dom/Pool.h"', "xml/dom/Pool.h is internal to the XML library"),
    ("tests/rating/quote_test.cpp", '#include "xml/dom/Pool.h"', "xml/dom/Pool.h is internal to the XML library"),
    # However an include is written, it is read the same.
    ("rating/Quote.h", "#include <workspace/Main.h>", "lies below workspace/"),
    ("foundation/Guard.h", '#include "QWidget"', "no Qt Widgets"),
    ("xml/dom/Pool.h", '#include "xml/xpath/Path.h"', "xml/dom/ lies before xml/xpath/"),
    ("xml/text/Wide.h", '#include "xml/dom/Pool.h"', "xml/text/ lies before xml/dom/"),
]


def run(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


def write_tree(root, wrong=None, rows=LINK_TABLE):
    (root / "docs").mkdir(parents=True, exist_ok=True)
    (root / "docs" / "architecture.md").write_text(PAGE_HEAD + "\n".join(rows) + "\n" + PAGE_TAIL)
    for folder, (cmake, files) in TREE.items():
        path = root / folder
        path.mkdir(parents=True, exist_ok=True)
        if cmake:
            (path / "CMakeLists.txt").write_text(cmake + "\n")
        for name, text in files.items():
            (path / name).write_text(text)
    (root / "xml" / "Xml.cpp").write_text('#include "xml/Xml.h"\n')
    if wrong:
        name, line = wrong
        with open(root / name, "a") as f:
            f.write(line + "\n")


class LayersCheck(unittest.TestCase):
    def test_the_source_tree_keeps_to_the_layers(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_tree_that_keeps_to_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(Path(tmp))
            result = run(tmp)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_wrong_include_fails_naming_file_and_line(self):
        for name, line, words in WRONG:
            with self.subTest(file=name, include=line), tempfile.TemporaryDirectory() as tmp:
                write_tree(Path(tmp), (name, line))
                number = len((Path(tmp) / name).read_text().splitlines())
                result = run(tmp)
                self.assertEqual(result.returncode, 1, result.stdout)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(f"{name}:{number}: {line}: "), faults[0])
                self.assertIn(words, faults[0])

    def test_each_row_that_differs_from_the_links_fails_naming_it(self):
        for changed, text, named, words in WRONG_ROWS:
            rows = [text if row.startswith("| " + changed + " ") else row for row in LINK_TABLE]
            rows = [row for row in rows if row is not None]
            with self.subTest(row=changed, text=text), tempfile.TemporaryDirectory() as tmp:
                write_tree(Path(tmp), rows=rows)
                result = run(tmp)
                self.assertEqual(result.returncode, 1, result.stdout)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                lines = (Path(tmp) / "docs" / "architecture.md").read_text().splitlines()
                where = lines.index(text) + 1 if text else lines.index("## Libraries and their links") + 1
                self.assertTrue(faults[0].startswith(f"docs/architecture.md:{where}: "), faults[0])
                self.assertIn(named, faults[0])
                self.assertIn(words, faults[0])

    def test_a_page_without_the_link_table_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(Path(tmp))
            (Path(tmp) / "docs" / "architecture.md").write_text("# How the program is built\n")
            result = run(tmp)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("no table of the libraries' links", result.stdout)


if __name__ == "__main__":
    unittest.main()
