"""The worksheet tool's PDF files, read back with poppler's pdfinfo and pdftotext and checked
with qpdf: page sizes, the quote's texts, each premium line against rate-quote's term, the
all-classes worksheet over several pages, and the refusals that leave no file.

usage: worksheet_test.py WORKSHEET RATE_QUOTE DATA_FOLDER INCOMPLETE_ENGINE"""
import os
import re
import subprocess
import sys
import tempfile

worksheet, rate_quote, data, incomplete = sys.argv[1:5]
common = ["--data", data, "--date", "08/01/2026", "--input", "lstPartTwo=500/500/500"]
MA = common + ["--state", "MA", "--plan", "1", "--class", "5403=250000", "--class", "8810=120000",
               "--input", "txtExpMod=0.90", "--input", "txtConstCredit=5", "--input", "lstMedical=1000",
               "--input", "txtARAP=1.05", "--input", "txtLossMgmt=3", "--input", "txtFees=150"]
NJ = common + ["--state", "NJ", "--plan", "6", "--class", "5403=150000", "--class", "8810=80000",
               "--input", "txtExpMod=0.95", "--input", "txtConstCredit=10", "--input", "chkManagedCare=1",
               "--input", "txtPPAPFactor=1.10"]
TERMS = {"Total Manual Premium": "ManualPremium", "Premium for Inc. Part Two Limits": "PartTwoPremium",
         "Part Two Balance To Minimum": "PartTwoBalance", "Merit Rate Adjustment": "MeritAdjustment",
         "Experience Modification": "ExpModAmount", "Total Modified Premium": "ModifiedPremium",
         "Amount Required to Balance to Min": "BalanceToMinimum", "Loss Constant": "LossConstantAmount",
         "Construction Credit": "ConstructionCreditAmount", "Total Estimated Standard Premium": "StandardPremium",
         "ARAP": "ARAPAmount", "Terrorism Charge": "TerrorismForeign", "Foreign Terrorism Charge": "TerrorismForeign",
         "Domestic Terrorism Charge": "TerrorismDomestic", "Total Estimated Annual Premium": "TotalPremium"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def info(pdf):
    return run("pdfinfo", pdf).stdout


def text(pdf, *options):
    return run("pdftotext", *options, pdf, "-").stdout


def premium_lines_match(pdf, quote, assessment):
    terms = dict(line.split(": ") for line in run(rate_quote, *quote).stdout.splitlines())
    layout = text(pdf, "-layout")
    section = layout[layout.index("Estimated Premiums and Adjustments:"):]
    lines = re.findall(r"^\s*([^\n$]+?):\s+\$\s+(-?[\d,]+)\s*$", section, re.M)
    check(len(lines) > 5, pdf + ": premium lines")
    for label, amount in lines:
        name = assessment if label == assessment else TERMS.get(label, label.replace(" ", ""))
        name = "Assessment" if label == assessment else name
        check(terms.get(name) == amount.replace(",", ""), "%s: %s is %s, %s is %s" % (pdf, label, amount, name, terms.get(name)))
    cost = re.search(r"Your Total Estimated Cost is: \$([\d,]+)", layout)
    check(cost and cost.group(1).replace(",", "") == terms["TotalPremium"], pdf + ": cost line")


with tempfile.TemporaryDirectory() as folder:
    ma = os.path.join(folder, "ma.pdf")
    result = run(worksheet, *MA, "--company", "Harbor Tool & Die Co.", "--pdf", ma)
    check(result.returncode == 0 and "Classes: 2" in result.stdout, "MA worksheet: " + result.stderr)
    check("Pages:           1" in info(ma) and "Page size:       600 x 1050 pts" in info(ma), "MA page")
    check(run("qpdf", "--check", ma).returncode == 0, "qpdf --check")
    plain = text(ma)
    for wanted in ["Harbor Tool & Die Co.", "5403 - CARPENTRY NOC", "Your Total Estimated Cost is: $12,332",
                   "10.00% Deposit ($1,234) required plus $5.00 installment fee - Monthly Installments (9 Installments)"]:
        check(wanted in plain, "MA text holds " + wanted)
    check("WAIVER OF OUR RIGHT" not in plain, "no waiver in the PDF")
    premium_lines_match(ma, MA, "DIA Assessment")

    nj = os.path.join(folder, "nj.pdf")
    check(run(worksheet, *NJ, "--pdf", nj).returncode == 0, "NJ worksheet")
    check("$16,148" in text(nj), "NJ total")
    premium_lines_match(nj, NJ, "Assessment")

    every = os.path.join(folder, "all.pdf")
    result = run(worksheet, "--data", data, "--state", "MA", "--plan", "1", "--date", "08/01/2026",
                 "--all-classes", "10000", "--pdf", every)
    classes = re.search(r"Classes: (\d+)", result.stdout)
    pages = re.search(r"Pages:\s+(\d+)", info(every))
    check(classes and pages and int(pages.group(1)) >= 2, "all classes: pages")
    check(classes and len(re.findall(r"^ *[0-9]{4} - ", text(every, "-layout"), re.M)) == int(classes.group(1)),
          "all classes: every class line")

    printed = os.path.join(folder, "p.pdf")
    check(run(worksheet, *MA, "--print-pdf", printed).returncode == 0, "printer worksheet")
    check("Page size:       612 x 792 pts" in info(printed), "printer page")
    check("WAIVER OF OUR RIGHT TO RECOVER" in text(printed), "printer waiver")

    refused = os.path.join(folder, "x.pdf")
    for extra, message in [(["--engine", "no-such-folder/libpdfeng.so"],
                            'DLL "no-such-folder/libpdfeng.so" was not found. PDF Export is not possible.'),
                           (["--engine", incomplete],
                            'DLL "%s" is not compatible. PDF Export is not possible.' % incomplete)]:
        result = run(worksheet, *MA, "--pdf", refused, *extra)
        check(result.returncode == 1 and message in result.stderr and not os.path.exists(refused), message)
        check(not [n for n in os.listdir(folder) if n.startswith(".x.pdf")], "no temporary file: " + message)
    unwritable = os.path.join(folder, "no-such-folder", "x.pdf")
    result = run(worksheet, *MA, "--pdf", unwritable)
    check(result.returncode == 1 and ("The folder %s for the PDF file %s does not exist."
                                      % (os.path.dirname(unwritable), unwritable)) in result.stderr
          and not os.path.exists(os.path.dirname(unwritable)), "PDF into a missing folder")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
