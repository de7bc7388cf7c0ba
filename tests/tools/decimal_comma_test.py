"""The tools under a decimal-comma locale (as on a German desktop) give byte for byte what
they give under the "C" locale: rate-quote's terms, ratebook-dump's rate book, quote-store's
save, list and load with the tables and indexes it writes (and each locale reads what the
other saved), the worksheet and the filled form with its field file (each PDF's text and
streams).

usage: decimal_comma_test.py RATE_QUOTE QUOTE_STORE WORKSHEET FILL_FORM RATEBOOK_DUMP DATA_FOLDER"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

import decimal_comma_locale
from tool_checks import expect, failures

RATE, STORE, WORKSHEET, FILL, DUMP, DATA = sys.argv[1:7]
# Inputs with decimals, and a class with a sub-code of its own.
MA = ["--state", "MA", "--plan", "1", "--date", "08/01/2026", "--class", "5403=250000", "--class", "8810=120000",
      "--input", "lstPartTwo=500/500/500", "--input", "txtExpMod=0.90", "--input", "txtConstCredit=5",
      "--input", "lstMedical=1000", "--input", "txtARAP=1.05", "--input", "txtLossMgmt=3", "--input", "txtFees=150"]
NJ = ["--state", "NJ", "--plan", "6", "--date", "08/01/2026", "--class", "5403=150000", "--class", "8810=80000",
      "--input", "lstPartTwo=500/500/500", "--input", "txtExpMod=0.95", "--input", "txtConstCredit=10",
      "--input", "chkManagedCare=1", "--input", "txtPPAPFactor=1.10"]

try:
    LOCALES = {"C": decimal_comma_locale.c_environment(), "de_DE": decimal_comma_locale.environment()}
except RuntimeError as error:
    print("FAIL the decimal-comma locale could not be made:", error)
    sys.exit(1)
for env in LOCALES.values():
    env["QT_QPA_PLATFORM"] = "offscreen"


def run(locale, *args):
    out = subprocess.run(args, capture_output=True, env=LOCALES[locale], check=False)
    return out.returncode, out.stdout, out.stderr


def same(what, *args, wanted_code=0):
    """Runs the tool under both locales: the same exit code, output and errors."""
    c, comma = run("C", *args), run("de_DE", *args)
    expect(f"{what}: exit code under C", c[0], wanted_code)
    expect(f"{what} under de_DE", comma, c)
    return c[1].decode()


def files(folder):
    """Every file of a folder tree by its path in the tree, with its bytes; an index without
    the table file's modification time its header records (bytes 44 to 51)."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            if name.lower().endswith(".mdx") and len(data) > 52:
                data = data[:44] + bytes(8) + data[52:]
            found[os.path.relpath(path, folder)] = data
    return found


def pdf_text(pdf):
    """A PDF file's pages, text and streams, for comparing two runs: its bytes hold the time
    it was written, and its fonts come in another order each run, so the streams (pages'
    drawing with every number in it, fonts, maps) are compared inflated and sorted."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=False).stdout
    pages = [line for line in info.splitlines() if line.startswith(("Pages:", "Page size:"))]
    with open(pdf, "rb") as f:
        raw = f.read()
    streams = []
    for found in re.finditer(rb"(?<!end)stream\r?\n", raw):
        body = raw[found.end():raw.find(b"endstream", found.end())]
        try:
            body = zlib.decompress(body)
        except zlib.error:
            pass
        streams.append(body)
    return (pages, subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=False).stdout,
            sorted(streams))


with tempfile.TemporaryDirectory() as folder:
    terms = same("rate-quote MA", RATE, "--data", DATA, *MA)
    expect("rate-quote MA's total", terms.splitlines()[-1:], ["TotalPremium: 12332"])
    terms = same("rate-quote NJ", RATE, "--data", DATA, *NJ)
    expect("rate-quote NJ's total", terms.splitlines()[-1:], ["TotalPremium: 16148"])
    for state, plan in [("MA", "1"), ("NJ", "6")]:
        book = same(f"ratebook-dump {state}", DUMP, "--data", DATA, "--plan", plan, "--state", state,
                    "--date", "08/01/2026")
        expect(f"ratebook-dump {state} is whole", "rate book loaded" in book, True)

    # Each locale saves into a fresh copy of the data folder.
    stores, saves = {}, {}
    for locale in LOCALES:
        data = os.path.join(folder, "data-" + locale)
        quotes = os.path.join(folder, "quotes-" + locale)
        shutil.copytree(DATA, data)
        os.mkdir(quotes)
        stores[locale] = (data, quotes)
        saves[locale] = [run(locale, STORE, "--data", data, "--quotes", quotes, "save", *args)
                         for args in [[*MA, "--company", "Harbor Tool & Die Co."], [*NJ, "--company", "Zoë Café"]]]
    expect("quote-store save under de_DE", saves["de_DE"], saves["C"])
    expect("quote-store saves under C", [code for code, _, _ in saves["C"]], [0, 0])
    saved = {locale: files(stores[locale][1]) for locale in LOCALES}
    expect("the quote folders' files", sorted(saved["de_DE"]), sorted(saved["C"]))
    expect("the customer tables saved", {"CUSTGNRL.DBF", "CUSTDEVS.DBF", "CUSTPLAN.DBF"} <= set(saved["C"]), True)
    for name in sorted(set(saved["C"]) & set(saved["de_DE"])):
        expect(f"the bytes of {name}", saved["de_DE"][name] == saved["C"][name], True)
    # Each locale lists and loads what either saved.
    for saver in LOCALES:
        data, quotes = stores[saver]
        same(f"quote-store list of what {saver} saved", STORE, "--data", data, "--quotes", quotes, "list")
        for quote in ["1", "2"]:
            loaded = same(f"quote-store load {quote} of what {saver} saved", STORE, "--data", data, "--quotes", quotes,
                          "load", quote)
            expect(f"quote {quote} saved under {saver} reloads its total", loaded.splitlines()[-1:],
                   [["TotalPremium: 12332"], ["TotalPremium: 16148"]][int(quote) - 1])

    for kind in ["--pdf", "--print-pdf"]:
        written = {}
        for locale in LOCALES:
            pdf = os.path.join(folder, f"worksheet-{locale}{kind}.pdf")
            written[locale] = (run(locale, WORKSHEET, "--data", DATA, *MA, "--company", "Harbor Tool & Die Co.",
                                   kind, pdf), pdf_text(pdf))
        expect(f"worksheet {kind} under de_DE", written["de_DE"], written["C"])
        expect(f"worksheet {kind} under C", written["C"][0][0], 0)
        expect(f"worksheet {kind}'s total", "Your Total Estimated Cost is: $12,332" in written["C"][1][1], True)

    filled = {}
    for locale in LOCALES:
        fields, pdf = os.path.join(folder, f"fields-{locale}.dat"), os.path.join(folder, f"form-{locale}.pdf")
        result = run(locale, FILL, "--data", DATA, *MA, "--company", "Harbor Tool & Die Co.", "--fields", fields,
                     "--pdf", pdf)
        with open(fields, "rb") as f:
            filled[locale] = (result, f.read(), pdf_text(pdf))
    expect("fill-form under de_DE", filled["de_DE"], filled["C"])
    expect("fill-form under C", filled["C"][0][0], 0)

for f in failures:
    print("FAIL", f)
print("decimal comma:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
