"""fill-form with more classes than the form has rows, for every class-row layout (form
types 1, 2 and 3 of the plan's form, the pool application's rows in Massachusetts and in New
Jersey) and for the two quotes an agent met it with: it exits 0 and names, one line each,
the classes left off, after a line that gives the form's row count. A class named is on no
row of the fields file; every other class is on one (where the form has the layout's
fields). The demonstration pool application has the four rows its layout fills.

usage: fill_form_classes_test.py FILL_FORM DATA_FOLDER"""
import os
import re
import sys
import tempfile

from tool_checks import expect, failures, run

fill_form, data = sys.argv[1:3]
# None of them is a plan's own class (clerical, outside sales, drivers).
CODES = ["2003", "2586", "2802", "3179", "3632", "3724", "4130", "4361", "4511", "5022", "5183"]
HEADER = "This form has rows for {} classes.  These classes of the quote are not on it:"


def case(name, state, mode, rows, classes, extra=(), whole=True, date="08/01/2026"):
    """`whole`: the form has the fields of every row, so each class is on a row or named."""
    return dict(name=name, state=state, mode=mode, rows=rows, classes=classes, extra=list(extra), whole=whole,
                date=date)


def payrolls(codes):
    return [(code, 100000 + 1000 * i) for i, code in enumerate(codes)]


CASES = [
    case("form type 1", "MA", 1, 8, payrolls(CODES[:9])),
    case("form type 2", "MA", 1, 8, payrolls(CODES[:9]), ["--form-type", "2"]),
    # The demonstration form has the fields of form type 1: the tenth row's are not on it.
    case("form type 3", "NJ", 1, 10, payrolls(CODES[:11]), ["--form-type", "3"], whole=False),
    case("Massachusetts pool application", "MA", 2, 4, payrolls(CODES[:5])),
    # New Jersey's rows are on the pool application's second page (code and description).
    case("New Jersey pool application", "NJ", 2, 7, payrolls(CODES[:8]), ["--form", "mapool"]),
    case("six classes on the Massachusetts pool application", "MA", 2, 4,
         [("8810", 100000), ("5403", 250000), ("8742", 50000), ("5183", 120000), ("5645", 90000), ("7380", 80000)],
         date="07/15/2026"),
    case("nine classes on the plan's form", "MA", 1, 8,
         [("8810", 100000), ("5403", 250000), ("8742", 50000), ("5183", 120000), ("5645", 90000), ("7380", 80000),
          ("2003", 60000), ("3632", 70000), ("9014", 40000)],
         date="07/15/2026"),
]

with tempfile.TemporaryDirectory() as tmp:
    fields = os.path.join(tmp, "f.txt")
    pdf = os.path.join(tmp, "f.pdf")
    for c in CASES:
        what = c["name"]
        command = [fill_form, "--data", data, "--state", c["state"], "--plan", "1", "--date", c["date"]]
        for code, payroll in c["classes"]:
            command += ["--class", f"{code}={payroll}"]
        command += ["--company", "Acme Co", "--mode", str(c["mode"])] + c["extra"] + ["--fields", fields, "--pdf", pdf]
        code, out, err = run(*command)
        expect(f"{what}: exit status ({err})", code, 0)
        lines = err.splitlines()
        told = [line for line in lines if not line.startswith("missing field: ")]
        left_off = len(c["classes"]) - c["rows"]
        expect(f"{what}: the row count first", told[:1], [HEADER.format(c["rows"])])
        named = [re.match(r"Class (\d+) .*, premium \$[\d,]+$", line) for line in told[1:]]
        expect(f"{what}: one line per class left off ({told})", [bool(m) for m in named], [True] * left_off)
        named = {m.group(1) for m in named if m}
        with open(fields, encoding="cp1252") as f:
            values = {line.partition("=")[2].rstrip("\r\n") for line in f}
        for code, _ in c["classes"]:
            if code in named:
                expect(f"{what}: class {code} left off is on no row", code in values, False)
            elif c["whole"]:
                expect(f"{what}: class {code} is on a row", code in values, True)
        if c["state"] == "MA" and c["mode"] == 2:
            with open(fields, encoding="cp1252") as f:
                rows = [line for line in f if re.match(r"C\d+=", line)]
            expect(f"{what}: the pool application's class fields (4 rows of 6)", len(rows), 24)

for f in failures:
    print("FAIL", f)
print("fill-form classes left off:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
