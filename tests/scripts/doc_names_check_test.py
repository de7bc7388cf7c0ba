#!/usr/bin/env python3
"""The pages' names check: passes on the README and docs/ as they stand; fails, naming the
page, the line and the name, on a copy of the pages in which one name of each kind it checks
is changed (a class's member, a class, a file or folder of the tree, a bare source file name,
a test, a file named beside a class as where it lies); and passes names outside it (texts in
quotes, settings, commands, the installed program's own files)."""
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "checks" / "doc_names.py"
PAGES = [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]

sys.path.insert(0, str(CHECK.parent))
import doc_names  # noqa: E402

# The kinds the check judges, each by the form of a name on the pages.
KINDS = {
    "member": re.compile(r"T\w+::\w+"),
    "class": re.compile(r"T(?:dom|frm|frame|tvk|xp|sm)[A-Z]\w*|T[A-Z]\w*[a-z]\w*"),
    "path": re.compile(r"(?:rating|workspace|foundation|platform|xml|web|output|tests)/[\w/]+\.(?:h|cpp|py)"),
    "folder": re.compile(r"(?:rating|workspace|web|output|xml)/\w+/"),
    "file": re.compile(r"[A-Z]\w+\.h"),
    "test": re.compile(r"[A-Z]\w+\.[A-Z]\w*[a-z]\w*"),
}


def source_tree():
    """The source tree as the check reads it, read once for the tests that judge names in it."""
    if not hasattr(source_tree, "tree"):
        source_tree.tree = doc_names.Tree(ROOT)
    return source_tree.tree


def run(*pages):
    return subprocess.run([sys.executable, str(CHECK), str(ROOT), *map(str, pages)],
                          capture_output=True, text=True)


class PageNames(unittest.TestCase):
    def test_the_pages_as_they_stand_name_only_what_exists(self):
        result = run()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_changed_name_of_every_kind_on_every_page_is_named(self):
        tree = source_tree()
        with tempfile.TemporaryDirectory() as folder:
            for page in PAGES:
                text = page.read_text()
                lines = text.splitlines()
                for kind, form in KINDS.items():
                    # The first name of this kind on the page, as the check reads the page.
                    found = next(((n, name) for n, name in doc_names.inline_names(text)
                                  if form.fullmatch(name)), None)
                    if not found:
                        continue
                    number, name = found
                    changed = re.sub(r"(\w)(\.\w+)?(\W*)$", r"\1Gone\2\3", name, count=1)
                    copy = Path(folder) / page.name
                    edited = list(lines)
                    edited[number - 1] = edited[number - 1].replace(f"`{name}`", f"`{changed}`", 1)
                    copy.write_text("\n".join(edited) + "\n")
                    with self.subTest(page=page.name, kind=kind, name=changed):
                        self.assertEqual(doc_names.faults(tree, [copy]),
                                         [f"{copy}:{number}: `{changed}`: {doc_names.judge(tree, changed)}"])

    def test_a_file_named_beside_a_class_that_does_not_declare_it_is_named_on_every_page(self):
        """On each page, the first class named beside one file of the tree (a table row or a
        sentence) is named once that file is changed for another that does not declare it."""
        tree = source_tree()
        other = "foundation/Interaction.h"
        with tempfile.TemporaryDirectory() as folder:
            for page in PAGES:
                text = page.read_text()
                found = next(((line, name, files[0]) for line, name, files in doc_names.pairings(text)
                              if len(files) == 1 and doc_names.named_files(tree, files[0]) and
                              Path(other) not in tree.declared_in.get(name, {Path(other)})), None)
                if not found:
                    continue
                line, name, file = found
                copy = Path(folder) / page.name
                lines = text.splitlines()
                number = next(n for n in range(line, len(lines) + 1) if f"`{file}`" in lines[n - 1])
                lines[number - 1] = lines[number - 1].replace(f"`{file}`", f"`{other}`", 1)
                copy.write_text("\n".join(lines) + "\n")
                with self.subTest(page=page.name, name=name, file=file):
                    faults = doc_names.faults(tree, [copy])
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f"{copy}:{line}: `{name}` is named beside "), faults[0])
                    self.assertIn(f"`{other}`", faults[0])

    def test_a_class_named_beside_files_is_declared_by_one_of_them(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "widgets" / "parts").mkdir(parents=True)
            (root / "widgets" / "Panel.h").write_text("class TStyle;\nclass TPanel {\n  TStyle* style;\n};\n")
            (root / "widgets" / "Panel.cpp").write_text('#include "widgets/Panel.h"\nvoid TPanel::Draw() {}\n')
            (root / "widgets" / "parts" / "Style.h").write_text("class TStyle {};\nusing TLook = TStyle;\n")
            page = root / "page.md"
            cases = [
                # A table row: the first cell's classes, the files of the cells that name files only.
                ("| `TPanel`, `TStyle` | panels and styles | `widgets/Panel.h` |", ["TStyle"]),
                ("| `TPanel`, `TStyle` | panels | `widgets/Panel.h`, `widgets/parts/Style.h` |", []),
                ("| `TPanel`, `TLook` | panels | `widgets/` |", []),  # a folder's files at any depth
                ("| `TPanel`, `TStyle` | panels | `widgets/P*.h` |", ["TStyle"]),
                ("| `TStyle` | a style (see `widgets/Panel.h` and `TPanel`) | x |", []),  # no file column
                ("| `TStyle` | the style of a `TPanel` | `widgets/parts/Style.h` |", []),
                # A sentence: the class, then "(" or "," and a list of files.
                ("The panel is `TPanel` (`widgets/Panel.h`).", []),
                ("The style is `TStyle` (`widgets/Panel.h`, `widgets/Panel.cpp`).", ["TStyle"]),
                ("The styles, `TStyle`s (`widgets/Panel.h`), are shared.", ["TStyle"]),
                ("The style (`TStyle`, `Style.h`) and its look `TLook`, `widgets/Panel.h`.", ["TLook"]),
                ("A panel `TPanel` (`widgets/Panel.cpp`) defines its members there.", ["TPanel"]),
                ("A panel draws with `TStyle` over `widgets/Panel.h`, a use, not a place.", []),
                ("A `TStyle` (see `widgets/Panel.h`) is no pairing.", []),
                # Names that are faults of their own are named as such, not again here.
                ("`TGone` (`widgets/Panel.h`) and `TPanel` (`widgets/Gone.h`).", ["no class", "no such file"]),
            ]
            tree = doc_names.Tree(root)
            for text, named in cases:
                with self.subTest(text=text):
                    page.write_text(text + "\n")
                    faults = doc_names.faults(tree, [page])
                    self.assertEqual(len(faults), len(named), faults)
                    for fault, words in zip(faults, named):
                        self.assertTrue(fault.startswith(f"{page}:1: `"), fault)
                        self.assertIn(words if " " in words else f"`{words}` is named beside", fault)
            page.write_text("| `TPanel`, `TStyle` | panels | `widgets/Panel.h` |\n")
            self.assertEqual(doc_names.faults(tree, [page]),
                             [f"{page}:1: `TStyle` is named beside `widgets/Panel.h`, which does not declare it "
                              "(declared in widgets/parts/Style.h)"])

    def test_the_command_exits_1_naming_the_page_the_line_and_the_name(self):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "page.md"
            page.write_text("The quote's inputs:\n`TTessaronQuote::LoadInputs` loads them.\n")
            result = run(page)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn(f"{page}:2: `TTessaronQuote::LoadInputs`: TTessaronQuote declares no LoadInputs",
                          result.stdout)

    def test_names_outside_the_check_pass(self):
        outside = [
            '"Rate table WCPLAN.DBF is damaged"', "UseAltQuotePath=1", "quote-store load 3",
            "build/program/kelvorwc", "Data/Scripts/NameValues/", "<home>/documents/", "CUSTWCCL.DBF",
            "tvkacord.ini", ".crf", "QDialog::exec", "std::vector", "<r><b/></r>", "count(r/a)",
            "Type", "Trim", "Translation", "TextSize", "build-release/program/kelvorwc",
        ]
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "page.md"
            page.write_text("".join(f"- `{name}`\n" for name in outside) +
                            "```\n`TNoSuchClass` in a fenced block\n```\n")
            result = run(page)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_name_of_each_kind_that_exists_passes_and_one_that_does_not_is_named(self):
        cases = [
            ("TTessaronQuote::Inputs", True), ("TTessaronQuote::LoadInputs", False),
            ("TCurrencyEdit.Text", True),  # a member of a base class, written with a dot
            ("TCBTable", True), ("TCBTableGone", False), ("EDomException", True),
            ("rating/TessaronQuote.h", True), ("rating/TessaronQuoteGone.h", False),
            ("ratingGone/TessaronQuote.h", False),  # a source file under a folder renamed
            ("controls/Kit*.h", True), ("controls/Gone*.h", False),
            ("RunningProgram.h", True), ("RunningProgramGone.h", False),
            ("QuoteDialogs.DeviationRowRules", True), ("QuoteDialogs.DeviationRowRulesGone", False),
            ("platform::openRegularFile", True), ("platform::openRegularFileGone", False),
            # The class families whose second letter is small.
            ("TdomNodePool", True), ("TdomNodePoolGone", False), ("TfrmAcord", True), ("TfrmAcordGone", False),
            ("TframeMacroBrowser", True), ("TframeMacroBrowserGone", False),
            ("TtvkContainer", True), ("TtvkContainerGone", False), ("TxpComboBox", True), ("TxpComboBoxGone", False),
            ("TsmQuoteAlternateDataSource", True), ("TsmQuoteAlternateDataSourceGone", False),
            # Called in an inline body (window.OpenAcordForm(...)), declared by no quote.
            ("TTessaronQuote::OpenAcordForm", False),
            # A parameterised test, all its instances.
            ("QuoteFolders/ProgramFormFolders.ASavedFormIsOfferedOnlyToTheQuoteThatSavedIt/*", True),
            ("QuoteFolders/ProgramFormFolders.ASavedFormIsOfferedOnlyToTheQuoteThatSavedItGone/*", False),
            ("buildtools/Gone.cpp", False),  # a folder named build..., not a build folder
        ]
        tree = source_tree()
        for name, exists in cases:
            with self.subTest(name=name):
                self.assertEqual(doc_names.judge(tree, name) is None, exists)

    def test_only_declarations_at_a_class_own_level_count_and_a_tree_build_folder_is_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "widgets").mkdir()
            (root / "widgets" / "Panel.h").write_text(
                "class TPanel : public TBase {\n public:\n  void Show();\n  int Width = 0, Height;\n"
                "  void Draw(TOther* p, int Canvas) { p->Paint(); p->Repaint(); other.Erase(); Local(1); }\n"
                "  struct TInner { void Hidden(); };\n  static inline int Count = Compute(2);\n};\n"
                "class TBase { protected: virtual void Paint(); };\n")
            (root / "build-tools").mkdir()
            (root / "build-tools" / "Tool.py").write_text("")
            (root / "build-release").mkdir()
            (root / "build-release" / "CMakeCache.txt").write_text("")
            tree = doc_names.Tree(root)
            cases = [
                ("TPanel::Show", True), ("TPanel::Width", True), ("TPanel::Height", True), ("TPanel::Draw", True),
                ("TPanel::Count", True), ("TPanel::Paint", True),  # the base declares it
                ("TPanel::Erase", False), ("TPanel::Repaint", False), ("TPanel::Local", False),
                ("TPanel::Compute", False),
                ("TPanel::Canvas", False), ("TPanel::Hidden", False), ("TInner::Hidden", True),
                ("build-tools/Tool.py", True), ("build-tools/Gone.py", False), ("build-release/Gone.py", True),
                ("build_tools/Gone.cpp", True),
            ]
            for name, exists in cases:
                with self.subTest(name=name):
                    self.assertEqual(doc_names.judge(tree, name) is None, exists, doc_names.judge(tree, name))

    def test_backticks_pair_over_a_paragraph_and_a_name_is_named_at_its_first_line(self):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "page.md"
            page.write_text("A text in backticks `wrapped over\ntwo lines` comes before `TNoSuchClass` and\n"
                            "`TTessaronQuote::\nLoadInputs`; `TNoSuchOther`.\n\n| `TNoSuchCell` | x |\n")
            self.assertEqual([line for line in run(page).stdout.splitlines() if line.startswith(str(page))],
                             [f"{page}:2: `TNoSuchClass`: no class TNoSuchClass is declared",
                              f"{page}:4: `TNoSuchOther`: no class TNoSuchOther is declared",
                              f"{page}:6: `TNoSuchCell`: no class TNoSuchCell is declared"])


if __name__ == "__main__":
    unittest.main()
