"""Input files that are not regular files, and options given twice or left out, in the tools.

Usage: tool_inputs_test.py DBF_DUMP XMLPARSE MACROTOOL PRINT_TEXT RATE_QUOTE RATEBOOK_DUMP WORKSHEET FILL_FORM DATA_FOLDER
A FIFO given as an input file is refused at once, naming it (it would block the reader
until something writes to it); an option given twice is refused, not the last taken;
fill-form with nothing to write, an empty file name, or one file for both of its outputs
prints its usage and exits 2, writing nothing.
"""
import os
import subprocess
import sys
import tempfile

DBF_DUMP, XMLPARSE, MACROTOOL, PRINT_TEXT, RATE, RATEBOOK, WORKSHEET, FILL_FORM, DATA = sys.argv[1:10]
failures = []
RATING = ["--data", DATA, "--plan", "1", "--date", "08/01/2026", "--class", "8810=120000"]


def run(what, args, timeout=60):
    try:
        out = subprocess.run(args, capture_output=True, text=True, check=False, timeout=timeout,
                             env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        return out.returncode, out.stdout, out.stderr
    except subprocess.TimeoutExpired:
        failures.append(f"{what}: still running after {timeout} s")
        return None, "", ""


with tempfile.TemporaryDirectory() as folder:
    fifo = os.path.join(folder, "pipe.in")
    os.mkfifo(fifo)
    pdf = os.path.join(folder, "out.pdf")
    scripts = os.path.join(DATA, "Scripts")
    for what, args in [("dbf-dump", [DBF_DUMP, fifo]),
                       ("xmlparse", [XMLPARSE, fifo]),
                       ("macrotool run --in", [MACROTOOL, "run", scripts, "MA_WCRIB.xml", "--in", fifo]),
                       ("print-text", [PRINT_TEXT, "--pdf", pdf, fifo])]:
        code, out, err = run(what, args)
        if code is None:
            continue
        if code == 0 or "pipe.in" not in out + err or "regular file" not in out + err:
            failures.append(f"{what} of a FIFO: exit {code}, said {(out + err).strip()!r}")
    if os.path.exists(pdf):
        failures.append("print-text of a FIFO left its PDF file")

    for what, args, code_wanted, said in [
            ("rate-quote --state twice", [RATE, *RATING, "--state", "MA", "--state", "NJ"], 2,
             "The option --state is given twice"),
            ("rate-quote --date twice", [RATE, *RATING, "--state", "MA", "--date", "09/01/2026"], 2,
             "The option --date is given twice"),
            ("ratebook-dump --plan x", [RATEBOOK, "--data", DATA, "--plan", "x", "--state", "MA", "--date", "08/01/2026"], 2,
             '--plan takes a plan number, not "x"'),
            ("ratebook-dump --state twice",
             [RATEBOOK, "--data", DATA, "--plan", "1", "--state", "MA", "--state", "NJ", "--date", "08/01/2026"], 2,
             "The option --state is given twice"),
            ("worksheet --all-classes abc",
             [WORKSHEET, *RATING, "--state", "MA", "--all-classes", "abc", "--print-pdf", pdf], 2,
             '--all-classes takes a whole payroll, not "abc"'),
            ("worksheet --company twice",
             [WORKSHEET, *RATING, "--state", "MA", "--company", "A", "--company", "B", "--print-pdf", pdf], None,
             "The option --company is given twice"),
            ("worksheet --input txtExpMod=-1",
             [WORKSHEET, *RATING, "--state", "MA", "--input", "txtExpMod=-1", "--print-pdf", pdf], None,
             "Experience Mod must be greater than 0.3000"),
            ("fill-form without --pdf or --fields", [FILL_FORM, *RATING, "--state", "MA"], 2, "usage: fill-form"),
            ("fill-form --pdf ''", [FILL_FORM, *RATING, "--state", "MA", "--pdf", ""], 2, "usage: fill-form"),
            ("fill-form --fields ''", [FILL_FORM, *RATING, "--state", "MA", "--pdf", pdf, "--fields", ""], 2,
             "usage: fill-form"),
            ("fill-form --pdf X --fields X", [FILL_FORM, *RATING, "--state", "MA", "--pdf", pdf, "--fields", pdf], 2,
             "usage: fill-form"),
            ("fill-form --pdf X --fields ./X",
             [FILL_FORM, *RATING, "--state", "MA", "--pdf", pdf, "--fields", os.path.join(folder, ".", "out.pdf")], 2,
             "usage: fill-form")]:
        code, out, err = run(what, args)
        if code is None:
            continue
        if (code == 0 if code_wanted is None else code != code_wanted) or said not in err or "TotalPremium" in out:
            failures.append(f"{what}: exit {code}, said {err.strip()!r}, printed {out.strip()!r}")
        if os.path.exists(pdf):
            failures.append(f"{what} left a PDF file")
            os.remove(pdf)

for f in failures:
    print("FAIL", f)
print("tool inputs:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
