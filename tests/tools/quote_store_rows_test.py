"""Every row a save writes, as a reopened quote reads it through `quote-store load` and
`list`: a row the quote needs that no longer matches it, or one the store never writes, is
named (load exits 1, "Quote N could not be read whole"); a stored value the program would
not have written is changed as the window changes it (load exits 1, "Quote N was changed as
it was read"); either way list names the quote in place of its line with what load finds
("Quote N could not be read whole") and lists the other quote as before; a quote left whole
loads to the lines it loaded to before. Each case is one change to the saved tables, put
back afterwards.

Usage: quote_store_rows_test.py QUOTE_STORE DATA_FOLDER
"""
import os
import shutil
import sys
import tempfile

from table_bytes import mark_deleted, put_field, records, table_file
from tool_checks import expect, failures, run

STORE, DATA = sys.argv[1], sys.argv[2]

DEVIATED = ["--state", "MA", "--plan", "1", "--date", "03/15/2026", "--class", "8810=55000", "--class", "5403=700000",
            "--class", "8742=33000"]
NJ = ["--state", "NJ", "--plan", "6", "--date", "08/01/2026", "--class", "5403=150000", "--class", "8810=80000",
      "--input", "lstPartTwo=500/500/500", "--input", "txtExpMod=0.95"]
# A class of many payroll entries (by territory), beside a plain one.
MULTI = ["--state", "MA", "--plan", "1", "--date", "03/15/2026", "--class", "0908=45000", "--class", "8810=20000"]
STATE_IDS = {"MA": "13", "NJ": "15"}
VISIBLE = {0: "\u2400", 9: "\u2409"}


def shown(value):
    """A stored value as the messages show it: control bytes by their pictures."""
    return "".join(VISIBLE.get(b, chr(0x2400 + b)) if b < 0x20 else chr(b) for b in value)


class Folder:
    """The quote folder with its quotes saved; each case changes it, and it is put back."""

    def __init__(self, data, quotes):
        self.data, self.quotes = data, quotes
        self.saved = {}
        self.listed = []  # the quotes list shows, whole

    def run(self, *args):
        return run(STORE, "--data", self.data, "--quotes", self.quotes, *args)

    def keep(self):
        self.saved = {}
        for name in os.listdir(self.quotes):
            with open(os.path.join(self.quotes, name), "rb") as f:
                self.saved[name] = f.read()

    def put_back(self):
        for name in os.listdir(self.quotes):
            if name not in self.saved:
                os.remove(os.path.join(self.quotes, name))
        for name, raw in self.saved.items():
            with open(os.path.join(self.quotes, name), "wb") as f:
                f.write(raw)

    def table(self, name):
        return table_file(self.quotes, name)


def list_inputs(data, state):
    """The Data_Field of every list input (drop-down or list box) the state's quotes save."""
    return {row["DATA_FIELD"] for row in records(table_file(data, "WCINPUTS.DBF"))
            if row["ID"] == STATE_IDS[state] and row["TYPE"] in ("2", "4") and row["DATA_FIELD"] not in ("", "0")
            and row["ACTIVE"] == "T" and row["VISIBLE"] == "T"}


def names_of_inputs(data, state):
    return {row["DATA_FIELD"]: row["NAME"] for row in records(table_file(data, "WCINPUTS.DBF"))
            if row["ID"] == STATE_IDS[state]}


def named_by_list(folder, quote, what, said):
    """list names the quote with what load finds, in place of its line, and lists the rest."""
    code, out, err = folder.run("list")
    listed = [line.split("\t")[1] for line in out.splitlines()]
    expect(f"{what}: list", (code, said in err, f"Quote {quote} could not be read whole" in err, listed),
           (1, True, True, [q for q in folder.listed if q != quote]))


def damaged(folder, quote, what, said, listed=True):
    """The quote is read in part: load names what it lacks, list names the quote."""
    code, out, err = folder.run("load", quote)
    expect(f"{what}: load {quote}", (code, out, said in err, f"Quote {quote} could not be read whole" in err),
           (1, "", True, True))
    if listed:
        named_by_list(folder, quote, what, said)


def deviation_rows(folder):
    """Quote 1 saved with 8810 deviated (0.900, as the deviations window leaves it): its
    deviation row's code or sub-code changed, written with a blank or a control byte, or the
    row deleted, leaves the class without the row its save wrote. A class held in two rows
    keeps the first. A class whose entry rows stand and whose deviation row is gone was saved
    with entries by territory: no damage. Rows of a class that left the quote stay passed
    over."""
    put_field(folder.table("CUSTDEVS.DBF"), "Deviation", b"   0.900", "CODE", "8810")
    deviated = folder.run("load", "1")
    expect("load of the deviated quote", (deviated[0], deviated[2]), (0, ""))
    expect("the deviation counts", deviated[1] != folder.loaded["1"][1], True)
    folder.keep()
    gone = "Table CUSTDEVS.DBF holds no deviation row of class 8810 of quote 1"
    cases = []
    for column, stored in (("CODE", b"8810"), ("SUB_CODE", b"")):
        for value in (b" " + stored, b"\t" + stored, stored + b"\t", b"0" + stored, b"+" + stored, stored + b".0",
                      b"1x", b"abc", b"\0" * 4):
            if value.rstrip(b" ") != stored:
                cases.append((f"CUSTDEVS {column} {shown(value)!r}",
                              lambda p, c=column, v=value: put_field(p, c, v, "CODE", "8810")))
    cases.append(("CUSTDEVS row deleted", lambda p: mark_deleted(p, "CODE", "8810")))
    for what, change in cases:
        change(folder.table("CUSTDEVS.DBF"))
        damaged(folder, "1", what, gone)
        folder.put_back()
    # The code written with a blank before it or a control byte is named where it lies too.
    for column, value in (("CODE", b" 8810"), ("CODE", b"8810\t"), ("SUB_CODE", b"\0")):
        put_field(folder.table("CUSTDEVS.DBF"), column, value, "CODE", "8810")
        damaged(folder, "1", f"CUSTDEVS {column} {shown(value)!r}", f'Field {column.title()} of record ', listed=False)
        folder.put_back()

    classes = sorted((int(row["INDEX"]), row["CODE"], row["#"]) for row in records(folder.table("CUSTWCCL.DBF"))
                     if row["ID"] == "1")
    for changed, into in ((classes[-1], classes[0]), (classes[0], classes[1])):
        put_field(folder.table("CUSTWCCL.DBF"), "CODE", into[1].encode(), number=changed[2])
        damaged(folder, "1", f"class {changed[1]} made {into[1]}",
                f'holds "{into[1]}", which is a class an earlier row of the quote holds, and the row is not restored')
        folder.put_back()

    # Passed over: the deviation row of a class that left the quote.
    mark_deleted(folder.table("CUSTWCCL.DBF"), "CODE", "8742")
    code, out, err = folder.run("load", "1")
    expect("a class row deleted: load", (code, err, out != deviated[1]), (0, "", True))
    folder.put_back()


def entry_rows(folder):
    """A construction class rated by territory (the plan's ConstMulti set) is saved with its
    entry rows and a deviation row. Without the deviation row its entry rows tell that it
    was saved so (an older save wrote none): no damage, also once the rate book rates the
    class as one (it keeps the rate book's deviation). Without both, the class lost them."""
    plan = table_file(folder.data, "WCPLAN.DBF")
    put_field(plan, "ConstMulti", b"T", "State_ID", "13")
    code, out, err = folder.run("save", *MULTI, "--company", "Entries")
    expect("save with entries", (code, "whose Payroll of $45,000 needs to be broken out by territory" in err), (0, True))
    # The total given goes into the first entry, as a stored total without entries does:
    # the save stores it, and the quote reloads to the total the save printed.
    expect("the payroll stored", ([row["PAYROLL"] for row in records(folder.table("CUSTWCCL.DBF")) if row["CODE"] == "0908"],
                                  [row["PAYROLL"] for row in records(folder.table("CUSTMPR.DBF")) if row["CODE"] == "0908"
                                   and row["PAYROLL"] != "0"]), (["45000"], ["45000"]))
    reloaded = folder.run("load", "1")
    expect("the quote with entries reloads as saved", (reloaded[0], reloaded[1].splitlines()[-1:], reloaded[2]),
           (0, out.splitlines()[-1:], ""))
    # (The tool enters no territories: its payroll by territory as the contractor window
    # leaves it.)
    entries = [row for row in records(folder.table("CUSTMPR.DBF")) if row["CODE"] == "0908"]
    expect("its entry rows", len(entries) > 1, True)
    put_field(folder.table("CUSTMPR.DBF"), "Payroll", b"30000", number=entries[0]["#"])
    put_field(folder.table("CUSTMPR.DBF"), "Payroll", b"15000", number=entries[-1]["#"])
    put_field(folder.table("CUSTWCCL.DBF"), "PAYROLL", b"45000", "CODE", "0908")
    loaded = folder.run("load", "1")
    expect("load of the quote with entries", (loaded[0], loaded[2]), (0, ""))
    folder.listed = ["1"]
    folder.keep()
    mark_deleted(folder.table("CUSTDEVS.DBF"), "CODE", "0908")
    expect("entries without their deviation row", folder.run("load", "1"), loaded)
    put_field(plan, "ConstMulti", b"F", "State_ID", "13")
    code, out, err = folder.run("load", "1")
    expect("entries without their deviation row, the class now rated as one", (code, err), (0, ""))
    put_field(plan, "ConstMulti", b"T", "State_ID", "13")
    folder.put_back()
    mark_deleted(folder.table("CUSTDEVS.DBF"), "CODE", "0908")
    while any(row["CODE"] == "0908" for row in records(folder.table("CUSTMPR.DBF"))):
        mark_deleted(folder.table("CUSTMPR.DBF"), "CODE", "0908")
    damaged(folder, "1", "entries and deviation row gone", "holds no deviation row of class 0908 of quote 1")
    folder.put_back()
    # Only the entry rows gone: the payroll goes to the first entry with its message.
    while any(row["CODE"] == "0908" for row in records(folder.table("CUSTMPR.DBF"))):
        mark_deleted(folder.table("CUSTMPR.DBF"), "CODE", "0908")
    code, out, err = folder.run("load", "1")
    expect("entries gone", (code, "needs to be broken out by territory" in err, "could not be read whole" in err),
           (0, True, False))
    folder.put_back()


def list_values(folder, data):
    """Every stored list input of both quotes holding what is no entry of its list: set to
    the first entry with its message, the value shown as stored (control bytes by their
    pictures), and the quote changed as it was read."""
    names = {"1": names_of_inputs(data, "MA"), "2": names_of_inputs(data, "NJ")}
    lists = {"1": list_inputs(data, "MA"), "2": list_inputs(data, "NJ")}
    for quote in ("1", "2"):
        rows = [row for row in records(folder.table("CUSTWCUI.DBF"))
                if row["ID"] == quote and row["FIELD_ID"] in lists[quote]]
        expect(f"quote {quote}'s list inputs", sorted(row["FIELD_ID"] for row in rows), sorted(lists[quote]))
        for value in (b"1x", b"abc", b"777", b"", b"\0\0\0", b"\t{}", b"+{}"):
            for row in rows:
                text = value.replace(b"{}", row["TEXT"].encode("latin-1"))
                put_field(folder.table("CUSTWCUI.DBF"), "TEXT", text, number=row["#"])
            code, out, err = folder.run("load", quote)
            what = f"quote {quote}'s lists holding {shown(value)!r}"
            expect(f"{what}: load", (code, out, f"Quote {quote} was changed as it was read:" in err), (1, "", True))
            became = []
            for row in rows:
                stored = shown(value.replace(b"{}", row["TEXT"].encode("latin-1")))
                name = names[quote][row["FIELD_ID"]]
                became.append(f"The stored value of {stored} for {name} (table CUSTWCUI.DBF) became ")
                expect(f"{what}: {name}", (f"The stored value of {stored} is no longer available.  Coverage has been "
                                           f"set to the first item in the list" in err, became[-1] in err), (True, True))
            named_by_list(folder, quote, what, became[0])
            # The other quote is untouched: it loads to its total as before.
            other = "2" if quote == "1" else "1"
            if value == b"1x":
                expect(f"{what}: load {other}", folder.run("load", other),
                       folder.deviated if other == "1" else folder.loaded[other])
            folder.put_back()


# The stored down payment, and what the reopened quote makes of it: None keeps it.
PLAN = "plan's"
DOWN_PAYMENTS = [(b"33.33", None), (b"  25 ", None), (b"0", None), (b"100.00", None), (b"7.5", None),
                 (b"-25.00", PLAN), (b"-0", PLAN), (b"\t25.00", PLAN), (b"33.333", PLAN), (b"+25", PLAN),
                 (b"25.00\t", PLAN), (b"1e1", PLAN), (b"150", "100.00"), (b"1e308", "100.00"),
                 (b"9" * 60, "100.00"), (b"100.01", "100.00")]


def down_payments(folder):
    """A stored down payment is a percentage from 0 to 100 with at most two decimals, as
    the program writes it: another number above 100 becomes 100 as the Down Payment window
    makes it, any other the plan's; the quote is changed as it was read, naming the stored
    value."""
    plan = next(row["VALUE"] for row in records(folder.table("CUSTMISC.DBF")) if row["QUOTE_ID"] == "1")
    for value, becomes in DOWN_PAYMENTS:
        put_field(folder.table("CUSTMISC.DBF"), "Value", value, "Quote_ID", "1")
        code, out, err = folder.run("load", "1")
        what = f"down payment {shown(value)!r}"
        if becomes is None:
            expect(f"{what}: load", (code, out, err), folder.deviated)
            expect(f"{what}: list", folder.run("list")[::2], (0, ""))
        else:
            made = plan if becomes == PLAN else becomes
            said = f"The stored down payment of {shown(value.strip(b' '))} (table CUSTMISC.DBF) became {made}"
            expect(f"{what}: load", (code, out, err.startswith(said), "Quote 1 was changed as it was read:" in err),
                   (1, "", True, True))
            named_by_list(folder, "1", what, said)
        folder.put_back()
    expect("the other quote beside the down payments", folder.run("load", "2"), folder.loaded["2"])


def old_date(folder):
    """A quote stored with a date before the rate book's first moves to that date with the
    message it always had, and is changed as it was read; list shows the stored date."""
    put_field(folder.table("CUST_LOB.DBF"), "Effective", b"00010101", "Quote_ID", "1")
    code, out, err = folder.run("load", "1")
    expect("date 0001: load", (code, out, "Effective Date has been adjusted to 01/01/2025" in err,
                               "The stored effective date of 01/01/0001 (table CUST_LOB.DBF) became 01/01/2025" in err),
           (1, "", True, True))
    code, out, err = folder.run("list")
    expect("date 0001: list", (code, err, [line.split("\t")[4] for line in out.splitlines()][0]), (0, "", "01/01/0001"))
    folder.put_back()


with tempfile.TemporaryDirectory() as scratch:
    def folder_of(name):
        data, quotes = os.path.join(scratch, name + "D"), os.path.join(scratch, name + "Q")
        shutil.copytree(DATA, data)
        os.mkdir(quotes)
        return Folder(data, quotes)

    folder = folder_of("")
    for terms, company in ((DEVIATED, "Deviated"), (NJ, "Lists")):
        code, out, err = folder.run("save", *terms, "--company", company)
        expect(f"save {company}", (code, err), (0, ""))
    folder.loaded = {q: folder.run("load", q) for q in ("1", "2")}
    for q, loaded in folder.loaded.items():
        expect(f"load {q}", (loaded[0], loaded[2]), (0, ""))
    code, out, err = folder.run("list")
    folder.listed = [line.split("\t")[1] for line in out.splitlines()]
    expect("list", (code, err, folder.listed), (0, "", ["1", "2"]))
    folder.keep()
    deviation_rows(folder)
    folder.deviated = folder.run("load", "1")
    list_values(folder, folder.data)
    down_payments(folder)
    old_date(folder)
    entry_rows(folder_of("entries"))

for f in failures:
    print("FAIL", f)
print("quote-store rows:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
