"""The quote-store tool on a fresh copy of the data folder.

Usage: quote_store_test.py QUOTE_STORE RATE_QUOTE DATA_FOLDER XBASE_CHILD
A saved quote reopens to the lines rate-quote prints; eight saves started at once get
eight numbers; deletes and the pack; a save killed while it writes leaves its quote whole
or missing, never half of it; a customer table whose fields are not the store's is named by
every command and never written; a value its field cannot hold whole is refused.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from table_bytes import fill_records, put_field, table_file
from tool_checks import expect, failures, run

STORE, RATE, DATA, CHILD = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

MA = ["--state", "MA", "--plan", "1", "--date", "08/01/2026", "--class", "8810=120000", "--class", "5403=90000"]
NJ = ["--state", "NJ", "--plan", "6", "--date", "08/01/2026", "--class", "5403=150000", "--class", "8810=80000",
      "--input", "lstPartTwo=500/500/500", "--input", "txtExpMod=0.95", "--input", "txtConstCredit=10",
      "--input", "chkManagedCare=1", "--input", "txtPPAPFactor=1.10"]


def store(data, quotes, *args):
    return run(STORE, "--data", data, "--quotes", quotes, *args)


def rate(data, terms):
    code, out, err = run(RATE, "--data", data, *terms)
    expect(f"rate-quote {' '.join(terms)}", (code, err), (0, ""))
    return out


def last_quote(quotes):
    """LastQuoteID of the quote folder's datainfo.ini (0 before the first)."""
    try:
        with open(os.path.join(quotes, "datainfo.ini"), encoding="latin-1") as f:
            for line in f:
                if line.strip().startswith("LastQuoteID="):
                    return int(line.split("=", 1)[1])
    except FileNotFoundError:
        pass
    return 0


def listed(data, quotes):
    code, out, err = store(data, quotes, "list")
    expect("list", (code, err), (0, ""))
    return [line.split("\t") for line in out.splitlines()]


def save_load_delete_pack(data, quotes):
    ma = rate(data, MA)
    code, out, err = store(data, quotes, "save", *MA, "--company", "Harbor Tool & Die Co.")
    expect("first save", (code, out, err), (0, f"Customer: 1\nQuote: 1\n{ma.splitlines()[-1]}\n", ""))
    expect("load 1", store(data, quotes, "load", "1"), (0, ma, ""))
    # Accented names and the inputs of a New Jersey quote, for the same customer.
    nj = rate(data, NJ)
    code, out, err = store(data, quotes, "save", *NJ, "--customer", "1", "--street", "12 Elm St", "--city", "Newark")
    expect("save for customer 1", (code, out.splitlines()[:2], err), (0, ["Customer: 1", "Quote: 2"], ""))
    expect("load 2", store(data, quotes, "load", "2"), (0, nj, ""))
    code, out, err = store(data, quotes, "save", *NJ, "--company", "Zoë Café €")
    expect("save Zoë", (code, out.splitlines()[:2]), (0, ["Customer: 2", "Quote: 3"]))
    expect("list", listed(data, quotes),
           [["1", "1", "Harbor Tool & Die Co.", "MA", "08/01/2026"], ["1", "2", "Harbor Tool & Die Co.", "NJ", "08/01/2026"],
            ["2", "3", "Zoë Café €", "NJ", "08/01/2026"]])
    # Refused saves take no number and write nothing.
    for what, args, message in [
            ("unknown customer", [*MA, "--customer", "9"], "There is no customer 9"),
            ("unrated", ["--state", "NY", "--plan", "1", "--date", "08/01/2026", "--class", "8810=1000", "--company", "X"],
             "Unrecognized State requested.  Unable to continue with quote."),
            ("no company", [*MA, "--company", "  "], "You must provide a Company Name or click Cancel")]:
        code, out, err = store(data, quotes, "save", *args)
        expect(f"refused save, {what}", (code != 0, out, err.strip()), (True, "", message))
    # An input a field handler refuses fails as rate-quote fails: its message, exit 2.
    refused = [*MA, "--input", "txtExpMod=9"]
    code, out, err = run(RATE, "--data", data, *refused)
    expect("refused input", store(data, quotes, "save", *refused, "--company", "X"), (code, out, err))
    expect("refused input's exit code", code, 2)
    # A handler that resets the value refuses it, whatever its size: -1 is no 1.00.
    refused = [*MA, "--input", "txtExpMod=-1"]
    code, out, err = store(data, quotes, "save", *refused, "--company", "X")
    expect("experience mod -1", (code, out, err.strip()), (2, "", "Experience Mod must be greater than 0.3000"))
    # An option given twice is refused, not the last taken.
    for option, args in [("--company", [*MA, "--company", "A", "--company", "B"]),
                         ("--state", [*MA, "--state", "NJ", "--company", "A"]),
                         ("--customer", [*MA, "--customer", "1", "--customer", "2"]),
                         ("--data", ["--data", data, *MA, "--company", "A"])]:
        code, out, err = store(data, quotes, "save", *args)
        expect(f"save with {option} twice", (code, out, err.strip()), (2, "", f"The option {option} is given twice"))
    expect("numbers after refused saves", last_quote(quotes), 3)

    expect("delete 1", store(data, quotes, "delete", "1")[0], 0)
    code, out, err = store(data, quotes, "load", "1")
    expect("load of a deleted quote", (code, out, err.strip()), (1, "", "There is no quote 1"))
    expect("pack", store(data, quotes, "pack"), (0, "", ""))
    expect("list after delete and pack", [row[1] for row in listed(data, quotes)], ["2", "3"])
    expect("load after pack", store(data, quotes, "load", "2"), (0, nj, ""))
    expect("delete-customer 2", store(data, quotes, "delete-customer", "2")[0], 0)
    expect("list after delete-customer", [row[1] for row in listed(data, quotes)], ["2"])


def cut_short(data, quotes):
    """Ten saved quotes, then CUST_LOB.DBF loses its last 500 bytes (truncate -s -500):
    list names the missing records, and nothing writes to the table until the pack
    command repairs its header."""
    for i in range(10):
        code, out, err = store(data, quotes, "save", *MA, "--company", f"Firm {i}")
        expect(f"save {i + 1}", (code, err), (0, ""))
    headers = table_file(quotes, "CUST_LOB.DBF")
    os.truncate(headers, os.path.getsize(headers) - 500)
    with open(headers, "rb") as f:
        before = hashlib.md5(f.read()).hexdigest()
    code, out, err = store(data, quotes, "list")
    expect("list of a table cut short", (code, len(out.splitlines())), (1, 8))
    expect("list names the missing records",
           "CUST_LOB.DBF is damaged: its header counts 10 records but the file holds only 8 "
           "(records 9 to 10 are missing)" in err and "Pack and Reindex Data" in err, True)
    code, out, err = store(data, quotes, "load", "9")
    expect("load of a quote whose header is missing",
           (code, err.startswith("There is no quote 9\n"), "(records 9 to 10 are missing)" in err), (1, True, True))
    for what, args in [("save", ["save", *MA, "--company", "Late Co"]), ("save over quote 1", ["save", *MA, "--customer", "1"]),
                       ("delete", ["delete", "1"]), ("delete-customer", ["delete-customer", "1"]), ("pack", ["pack"])]:
        code, out, err = store(data, quotes, *args)
        expect(f"{what} on a table cut short", (code, out, "CUST_LOB.DBF is damaged" in err), (1, "", True))
    with open(headers, "rb") as f:
        expect("the table's bytes after the refusals", hashlib.md5(f.read()).hexdigest(), before)


def set_count(path, change):
    with open(path, "r+b") as f:
        head = bytearray(f.read(12))
        count = int.from_bytes(head[4:8], "little")
        f.seek(4)
        f.write(change(count).to_bytes(4, "little"))


def add_to_length(at, change):
    """The header length (at 8) or the record length (at 10) of a table changed by change."""
    def apply(path):
        with open(path, "r+b") as f:
            f.seek(at)
            value = int.from_bytes(f.read(2), "little")
            f.seek(at)
            f.write((value + change).to_bytes(2, "little"))
    return apply


def cut_last_record(path):
    with open(path, "rb") as f:
        head = f.read(12)
    length = int.from_bytes(head[10:12], "little")
    os.truncate(path, os.path.getsize(path) - 1 - length // 2)


def folder_bytes(quotes):
    """The tables and the numbers; the index files are the engine's to rebuild from them."""
    out = {}
    for name in sorted(n for n in os.listdir(quotes) if n.upper().endswith(".DBF") or n == "datainfo.ini"):
        with open(os.path.join(quotes, name), "rb") as f:
            out[name] = hashlib.md5(f.read()).hexdigest()
    return out


# A header counting too few records (0, one short) is damage as a file cut short is (one
# over, cut short): the records the header forgot are never written over. So is a header
# whose length, or record length, is one off: the repair counts records, and leaves those.
COUNTED, OVER, CUT, LAYOUT = "counted", "over", "cut", "layout"
DAMAGES = [("count 0", lambda p: set_count(p, lambda n: 0), COUNTED),
           ("one short", lambda p: set_count(p, lambda n: n - 1), COUNTED),
           ("one over", lambda p: set_count(p, lambda n: n + 1), OVER),
           ("cut short", cut_last_record, CUT),
           ("header length one over", add_to_length(8, 1), LAYOUT),
           ("header length one under", add_to_length(8, -1), LAYOUT),
           ("record length one over", add_to_length(10, 1), LAYOUT),
           ("record length one under", add_to_length(10, -1), LAYOUT)]
CUSTOMER_TABLES = ["CUSTGNRL.DBF", "CUSTWCUI.DBF", "CUSTWCCL.DBF", "CUSTMPR.DBF", "CUSTDEVS.DBF", "CUST_LOB.DBF",
                   "CUSTPLAN.DBF", "CUSTMISC.DBF"]


def repaired(out):
    """What repair printed of the headers it repaired, in order of their names (its lines on
    each folder aside)."""
    return "".join(sorted(line + "\n" for line in out.splitlines() if line.startswith("Repaired: ")))


def miscounted(data, quotes):
    """Three quotes; then, on a copy for each damage, every customer table's header damaged
    so (each table holding records; a layout damage to every one): list, load, save and
    delete exit 1 naming each table and write nothing. The pack command's header repair
    brings every quote back from a miscount, gives up what a cut took and names the quote
    (or customer) it belonged to, and leaves a header whose lengths are off, saying so."""
    for i in (1, 2, 3):
        code, out, err = store(data, quotes, "save", "--state", "MA", "--plan", "1", "--date", "08/01/2026",
                               "--class", f"8810={i}0000", "--class", "5403=5000", "--company", f"B{i}")
        expect(f"save B{i}", (code, err), (0, ""))
    loaded = {q: store(data, quotes, "load", q) for q in ("1", "2", "3")}
    records = {}
    for table in CUSTOMER_TABLES:
        with open(table_file(quotes, table), "rb") as f:
            records[table] = int.from_bytes(f.read(8)[4:8], "little")
    for what, damage, kind in DAMAGES:
        # (No record to miscount in a table without: the quotes have no payroll entries.)
        tables = [table for table in CUSTOMER_TABLES if kind == LAYOUT or records[table] > 0]
        copy = quotes + "-" + what.replace(" ", "")
        shutil.copytree(quotes, copy)
        for table in tables:
            damage(table_file(copy, table))
        before = folder_bytes(copy)
        for command in (["list"], ["load", "3"], ["save", *MA, "--company", "NEW"], ["delete", "1"]):
            code, out, err = store(data, copy, *command)
            expect(f"{what}: {command[0]}", (code, "Pack and Reindex Data (Utilities menu)" in err), (1, True))
            for table in tables:
                expect(f"{table} {what}: {command[0]}", f"{os.path.basename(copy)}/{table} is damaged" in err, True)
            if command[0] != "list":
                expect(f"{what}: {command[0]} prints nothing", out, "")
        expect(f"{what}: the folder after the refusals", folder_bytes(copy), before)
        code, out, err = store(data, copy, "repair")
        if kind == LAYOUT:
            expect(f"{what}: repair", (code, repaired(out)), (1, ""))
            for table in tables:
                expect(f"{table} {what}: repair", f"{table_file(copy, table)} was left unchanged: its " in err, True)
            expect(f"{what}: the folder after the repair", folder_bytes(copy), before)
            continue
        expect(f"{what}: repair", (code, repaired(out)),
               (0 if kind == COUNTED else 1, "".join(sorted(f"Repaired: {table_file(copy, table)}\n" for table in tables))))
        if kind == COUNTED:
            expect(f"{what}: repair says nothing wrong", err, "")
        else:
            for table in tables:
                # What the count gave up is named by the quote (or customer) of its last record.
                owner = "customer 3" if table == "CUSTGNRL.DBF" else "quote 3"
                given_up = records[table] + 1 if kind == OVER else records[table]
                expect(f"{table} {what}: repair", f"{os.path.basename(copy)}/{table} gave up record {given_up}, which "
                                                  f"the file no longer held; any rows lost were of {owner} or of " in err,
                       True)
        for q in ("1", "2") if kind == CUT else ("1", "2", "3"):
            expect(f"{what}: load {q} after the repair", store(data, copy, "load", q), loaded[q])
        code, out, err = store(data, copy, "save", *MA, "--company", "After")
        expect(f"{what}: save after the repair", (code, out.splitlines()[:2], err), (0, ["Customer: 4", "Quote: 4"], ""))


# Stored values that cannot be read, each in a table of the quote store: list exits 1
# naming the value when a row then belongs to no quote that can be told, or a quote's header,
# a key of one of its rows or a class code is not as the store writes it (such a quote is
# named, not listed with an empty company or date); a value the quote's fields read is
# found as the quote is loaded: load of the quote says which value of which table was lost
# and exits 1 (the quote is read in part: it is never saved over), and list, which reopens
# each quote as load does, names the quote with it; saves of other quotes go on; the repair
# names the rows and keys list names, and repairs none of the values. (Quote 1: Massachusetts; 2: New Jersey plan
# 6.) The last element: what list (L) and repair (R) say of it, and whether list names the
# quote as not read whole in place of its line (Q).
LISTED, REPAIRED, NAMED = "L", "R", "Q"
VALUE_DAMAGES = [
    ("plan 6x", "CUSTPLAN.DBF", lambda p: put_field(p, "PLAN", b"    6x", "ID", "2"), "2", "Field PLAN", LISTED + NAMED),
    ("plan X6", "CUSTPLAN.DBF", lambda p: put_field(p, "PLAN", b"    X6", "ID", "2"), "2", "Field PLAN", LISTED + NAMED),
    ("plan of NUL bytes", "CUSTPLAN.DBF", lambda p: put_field(p, "PLAN", b"\0" * 6, "ID", "2"), "2", "Field PLAN", LISTED + NAMED),
    ("plan blank", "CUSTPLAN.DBF", lambda p: put_field(p, "PLAN", b"", "ID", "2"), "2", "Field PLAN", LISTED + NAMED),
    ("class row of NUL quote number", "CUSTWCCL.DBF", lambda p: put_field(p, "ID", b"\0" * 10, "ID", "1"), "1",
     "Field ID", LISTED + REPAIRED),
    ("class row's quote number blank", "CUSTWCCL.DBF", lambda p: put_field(p, "ID", b"", "ID", "1"), "1",
     "Field ID", LISTED + REPAIRED),
    ("class row's quote number after a blank", "CUSTWCCL.DBF", lambda p: put_field(p, "ID", b" 1", "ID", "1"), "1",
     "Field ID", LISTED + REPAIRED),
    ("payroll not a number", "CUSTWCCL.DBF", lambda p: put_field(p, "PAYROLL", b"12x4", "ID", "1"), "1",
     "Field Payroll", LISTED + NAMED),
    ("class number not a number", "CUSTWCCL.DBF", lambda p: put_field(p, "Index", b"x", "ID", "1"), "1", "Field Index",
     LISTED + NAMED + REPAIRED),
    ("class number 01", "CUSTWCCL.DBF", lambda p: put_field(p, "Index", b"01", "ID", "1"), "1", "Field Index", LISTED + NAMED + REPAIRED),
    ("class code of NUL bytes", "CUSTWCCL.DBF", lambda p: put_field(p, "CODE", b"\0" * 4, "ID", "1"), "1",
     "Field Code", LISTED + NAMED + REPAIRED),
    ("PPAP's field number 1x", "CUSTWCUI.DBF", lambda p: put_field(p, "FIELD_ID", b"1x", "TEXT", "1.1"), "2",
     "Field FIELD_ID", LISTED + NAMED + REPAIRED),
    ("managed care box X", "CUSTWCUI.DBF", lambda p: put_field(p, "LOGICAL", b"X", "LOGICAL", "T"), "2",
     "chkManagedCare has not been restored: Field LOGICAL", LISTED + NAMED),
    ("PPAP after a tab", "CUSTWCUI.DBF", lambda p: put_field(p, "TEXT", b"\t1.1", "TEXT", "1.1"), "2",
     "for txtPPAPFactor (table CUSTWCUI.DBF) is not a valid value", LISTED + NAMED),
    ("deviation not a number", "CUSTDEVS.DBF", lambda p: put_field(p, "Deviation", b"#.#", "ID", "2"), "2",
     "Field Deviation", LISTED + NAMED),
    ("down payment not a number", "CUSTMISC.DBF", lambda p: put_field(p, "Value", b"thirty", "Quote_ID", "1"), "1",
     "down payment of thirty", LISTED + NAMED),
    ("down payment's type 1x", "CUSTMISC.DBF", lambda p: put_field(p, "Type", b"1x", "Quote_ID", "1"), "1",
     "Field Type", LISTED + NAMED + REPAIRED),
    ("headers of 0xFF", "CUST_LOB.DBF", lambda p: fill_records(p, 0xFF), None, "Field Quote_ID", LISTED + REPAIRED),
    ("customer number of NUL bytes", "CUSTGNRL.DBF", lambda p: put_field(p, "Cust_Num", b"\0" * 10, "Cust_Num", "1"),
     "1", "Field Cust_Num", LISTED + REPAIRED),
    ("customer number 1x", "CUSTGNRL.DBF", lambda p: put_field(p, "Cust_Num", b"        1x", "Cust_Num", "1"), "1",
     "Field Cust_Num", LISTED + NAMED + REPAIRED),
    ("effective date blank", "CUST_LOB.DBF", lambda p: put_field(p, "Effective", b"", "Quote_ID", "1"), "1",
     "Field Effective", LISTED + NAMED + REPAIRED),
]


def unreadable_values(data, quotes):
    for args in (MA, NJ):
        code, out, err = store(data, quotes, "save", *args, "--company", "V")
        expect("save for the value damages", (code, err), (0, ""))
    for what, table, damage, quote, named, told in VALUE_DAMAGES:
        copy = quotes + "-" + what.replace(" ", "").replace("'", "")
        shutil.copytree(quotes, copy)
        damage(table_file(copy, table))
        where = f"{table}" if named.startswith("Field") else named
        code, out, err = store(data, copy, "list")
        expect(f"{what}: list", (code, (named in err and where in err) if LISTED in told else err),
               (1, True) if LISTED in told else (0, ""))
        if NAMED in told:
            expect(f"{what}: list names the quote", (f"Quote {quote} could not be read whole" in err,
                                                    [row for row in out.splitlines() if row.split("\t")[1] == quote]),
                   (True, []))
        if quote:
            code, out, err = store(data, copy, "load", quote)
            expect(f"{what}: load {quote}", (code, out, named in err, where in err, f"Quote {quote} could not be read whole" in err),
                   (1, "", True, True, True))
        code, out, err = store(data, copy, "save", *MA, "--company", "Other")
        expect(f"{what}: another save", (code, err), (0, ""))
        code, out, err = store(data, copy, "repair")
        expect(f"{what}: repair", (code, named in err), (1, True) if REPAIRED in told else (0, False))
        if quote:
            expect(f"{what}: load {quote} after the repair", store(data, copy, "load", quote)[0], 1)


# Stored values a field of the windows refuses when typed: load says what the field says
# (its message), resets the value as typed, and exits 1 naming the quote as changed; list
# names the quote in place of its line, with what changed; the repair has nothing to say.
# Saved again, the quote reopens as rated.
RESET_VALUES = [
    ("experience mod 99999", "CUSTWCUI.DBF", lambda p: put_field(p, "TEXT", b"99999", "TEXT", "0.95"), "2",
     "Experience Mod must be less than 2.0000"),
    ("PPAP 99999", "CUSTWCUI.DBF", lambda p: put_field(p, "TEXT", b"99999", "TEXT", "1.1"), "2",
     "The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)"),
    ("deviation -99999", "CUSTDEVS.DBF", lambda p: put_field(p, "Deviation", b"  -99999", "ID", "2"), "2",
     "Please provide a valid deviation for "),
    ("deviation 1e5", "CUSTDEVS.DBF", lambda p: put_field(p, "Deviation", b"     1e5", "ID", "2"), "2",
     "Please provide a valid deviation for "),
    ("payroll -99999", "CUSTWCCL.DBF", lambda p: put_field(p, "PAYROLL", b"      -99999", "ID", "1"), "1",
     "Minimum Payroll of $0 required for this class: "),
]


def reset_values(data, quotes):
    for args in (MA, NJ):
        code, out, err = store(data, quotes, "save", *args, "--company", "V")
        expect("save for the reset values", (code, err), (0, ""))
    for what, table, damage, quote, message in RESET_VALUES:
        copy = quotes + "-" + what.replace(" ", "")
        shutil.copytree(quotes, copy)
        damage(table_file(copy, table))
        code, out, err = store(data, copy, "list")
        expect(f"{what}: list", (code, f"Quote {quote} could not be read whole" in err,
                                 [row for row in out.splitlines() if row.split("\t")[1] == quote]), (1, True, []))
        code, out, err = store(data, copy, "load", quote)
        expect(f"{what}: load {quote}", (code, out, err.startswith(message),
                                         f"Quote {quote} was changed as it was read:\n" in err), (1, "", True, True))
        code, out, err = store(data, copy, "repair")
        expect(f"{what}: repair", (code, repaired(out), err), (0, "", ""))


def edit_field(path, field, type_=None, name=None, decimals=None):
    """The field's description in the header changed as a hand edit leaves it: its type
    letter, its name or its decimals; the records stay as they are."""
    with open(path, "r+b") as f:
        raw = bytearray(f.read())
        at = 32
        while raw[at] != 0x0D:
            if raw[at:at + 11].split(b"\0")[0].decode().upper() == field.upper():
                if type_:
                    raw[at + 11] = ord(type_)
                if name:
                    raw[at:at + 11] = name.encode().ljust(11, b"\0")
                if decimals is not None:
                    raw[at + 17] = decimals
                f.seek(0)
                f.write(raw)
                return
            at += 32
    raise ValueError(f"{field} is not a field of {path}")


DEVIATED = ["--state", "MA", "--plan", "1", "--date", "03/15/2026", "--class", "8810=55000", "--class", "5403=700000",
            "--class", "8742=33000"]


def field_kinds(data, quotes):
    """Three saved quotes; then customer tables' fields of another type or renamed (on
    copies holding one such field per table): save, list and load exit 1 naming each table
    and field, and nothing is written. A number with more decimals than its field holds is refused at the save, which
    leaves the saved quotes as they were; so is a text the tables' code page cannot hold."""
    for i in (1, 2, 3):
        code, out, err = store(data, quotes, "save", *DEVIATED, "--company", f"K{i}")
        expect(f"save K{i}", (code, out.splitlines()[1:], err), (0, [f"Quote: {i}", "TotalPremium: 37207"], ""))
    listing = store(data, quotes, "list")
    loaded = store(data, quotes, "load", "3")
    expect("load 3", (loaded[0], loaded[1].splitlines()[-1]), (0, "TotalPremium: 37207"))

    copy = quotes + "-decimals"
    shutil.copytree(quotes, copy)
    edit_field(table_file(copy, "CUSTDEVS.DBF"), "Deviation", decimals=0)
    code, out, err = store(data, copy, "save", *DEVIATED, "--company", "X")
    expect("save of a deviation its field cannot hold whole",
           (code, out, "Field Deviation of table CUSTDEVS.DBF cannot hold 0.95 whole: it keeps 0 decimals, and it "
                       "would be stored as 1." in err), (1, "", True))
    expect("list after the refused save", store(data, copy, "list"), listing)
    expect("load 3 after the refused save", store(data, copy, "load", "3"), loaded)

    kinds = [
        ("CUST_LOB.DBF", "Quote_ID", {"type_": "N"}, "its field QUOTE_ID holds a number (type N), where the program "
                                                       "keeps character text (type C)"),
        ("CUSTWCCL.DBF", "ID", {"type_": "N"}, "its field ID holds a number (type N)"),
        ("CUSTWCCL.DBF", "Index", {"type_": "N"}, "its field INDEX holds a number (type N)"),
        ("CUSTPLAN.DBF", "ID", {"type_": "N"}, "its field ID holds a number (type N)"),
        ("CUSTMISC.DBF", "Quote_ID", {"type_": "N"}, "its field QUOTE_ID holds a number (type N)"),
        ("CUSTMISC.DBF", "Type", {"type_": "N"}, "its field TYPE holds a number (type N)"),
        ("CUSTMISC.DBF", "Index", {"type_": "N"}, "its field INDEX holds a number (type N)"),
        ("CUSTDEVS.DBF", "Deviation", {"type_": "C"}, "its field DEVIATION holds character text (type C), where "
                                                      "the program keeps a number (type N or F)"),
        ("CUSTGNRL.DBF", "Cust_ID", {"name": "CUST_IX"}, "it has no field Cust_ID, where the program keeps "
                                                         "character text (type C)")]
    # Each copy holds one such field of each of its tables, so that every command names each;
    # the header and customer tables on copies of their own (read first, they stop the load).
    alone = ("CUST_LOB.DBF", "CUSTGNRL.DBF")
    rounds = []
    for kind in kinds:
        free = next((r for r in rounds if kind[0] not in alone and
                     all(other[0] != kind[0] and other[0] not in alone for other in r)), None)
        if free is None:
            rounds.append(free := [])
        free.append(kind)
    for number, cases in enumerate(rounds):
        copy = quotes + f"-fields{number}"
        shutil.copytree(quotes, copy)
        for table, field, change, said in cases:
            edit_field(table_file(copy, table), field, **change)
        before = folder_bytes(copy)
        for command in (["save", *DEVIATED, "--company", "NEW"], ["list"], ["load", "3"], ["delete", "1"], ["repair"]):
            code, out, err = store(data, copy, *command)
            expect(f"fields {number}: {command[0]}", code, 1)
            for table, field, change, said in cases:
                expect(f"{table} {field} {change}: {command[0]}", f"{os.path.basename(copy)}/{table} is damaged: {said}"
                       in err, True)
        expect(f"fields {number}: the folder after the refusals", folder_bytes(copy), before)

    code, out, err = store(data, quotes, "save", *DEVIATED, "--company", "日本 Corp")
    expect("save of a company the code page cannot hold",
           (code, out, 'Field Company of table CUSTGNRL.DBF cannot hold "日本 Corp": the table\'s code page '
                       '(Windows-1252) has no 日 本, which would be stored as "?".' in err), (1, "", True))
    expect("numbers after the refused save", last_quote(quotes), 3)
    expect("list after the refused save", store(data, quotes, "list"), listing)


def missing_tables(data, quotes):
    """CUSTGNRL.DBF missing, or a FIFO, a folder or a dangling link in its place: the
    repair says which table and what to do, and exits 1."""
    code, out, err = store(data, quotes, "save", *MA, "--company", "M")
    expect("save before the missing tables", (code, err), (0, ""))
    for what, make, said in [("missing", lambda p: None, "is missing"),
                             ("a FIFO", lambda p: os.mkfifo(p), "cannot be used: it is a FIFO"),
                             ("a folder", lambda p: os.mkdir(p), "cannot be used: it is a folder"),
                             ("a dangling link", lambda p: os.symlink("NOWHERE.DBF", p), "cannot be used: it is a link to")]:
        copy = quotes + "-" + what.replace(" ", "")
        shutil.copytree(quotes, copy)
        path = table_file(copy, "CUSTGNRL.DBF")
        os.remove(path)
        make(path)
        code, out, err = store(data, copy, "repair")
        expect(f"CUSTGNRL.DBF {what}: repair", (code, repaired(out), f"Table {copy}/CUSTGNRL.DBF {said}" in err,
                                                 "ut back a copy of" in err), (1, "", True, True))


def tables_in_use(data, quotes):
    """Another copy of the program has a table open (xbase-child holds it): the repair packs
    every other table; a rate table in use is named as left unpacked, and the repair exits 0;
    a customer table in use is a failure of the repair, named on standard error."""
    code, out, err = store(data, quotes, "save", *MA, "--company", "U")
    expect("save before the tables in use", (code, err), (0, ""))
    shown_quotes, shown_data = os.path.realpath(quotes), os.path.realpath(data)
    for table, folder, wanted in [
            ("WCPLAN.DBF", data, (0, [f"Quote folder {shown_quotes}: headers checked, 8 tables packed",
                                      f"Data folder {shown_data}: 8 tables packed; left unpacked, in use by another "
                                      f"copy of the program: WCPLAN.DBF"], "")),
            ("CUSTGNRL.DBF", quotes, (1, [f"Quote folder {shown_quotes}: headers checked, 7 tables packed",
                                          f"Data folder {shown_data}: 9 tables packed"],
                                      f"Table {shown_quotes}/CUSTGNRL.DBF is in use by another copy of the program and "
                                      f"was not packed."))]:
        path = table_file(folder, table)
        holder = subprocess.Popen([CHILD, "hold", path], stdout=subprocess.PIPE, text=True)
        # (Its line comes once it holds the table, or nothing when it ends without it.)
        holder.stdout.readline()
        code, out, err = store(data, quotes, "repair")
        open(path + ".stop", "w").close()
        expect(f"{table} held: the holder", holder.wait(), 0)
        for name in (path + ".ready", path + ".stop"):
            os.remove(name)
        expect(f"{table} held: repair", (code, out.splitlines(), wanted[2] in err), (wanted[0], wanted[1], True))
        if wanted[0] == 0:
            expect(f"{table} held: repair says nothing wrong", err, "")
    expect("list after the repairs", store(data, quotes, "list")[::2], (0, ""))


def concurrent_saves(data, quotes):
    """Eight copies started at once, first on a quote folder they also have to set up,
    then on one that holds quotes (each copy opens the tables while others save)."""
    for first in (1, 9):
        procs = [subprocess.Popen([STORE, "--data", data, "--quotes", quotes, "save", *MA, "--company", f"Firm {i}"],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) for i in range(8)]
        numbers = []
        for p in procs:
            out, err = p.communicate()
            expect("concurrent save", (p.returncode, err), (0, ""))
            numbers += [int(line.split(": ")[1]) for line in out.splitlines() if line.startswith("Quote: ")]
        wanted = list(range(first, first + 8))
        expect("distinct quote numbers", sorted(numbers), wanted)
        rows = [r for r in listed(data, quotes) if int(r[1]) >= first]
        expect("eight listed", sorted(int(r[1]) for r in rows), wanted)
        expect("eight customers", sorted(int(r[0]) for r in rows), wanted)


def killed_saves(data, quotes):
    """Saves killed (SIGKILL) while their journal lies in the folder, that is in the
    middle of writing the tables: the quote then loads whole or is missing."""
    expected = rate(data, MA)
    cut, attempts = 0, 0
    while attempts < 30 and (cut < 3 or attempts < 6):
        attempts += 1
        p = subprocess.Popen([STORE, "--data", data, "--quotes", quotes, "save", *MA, "--company", "Killed Co"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while p.poll() is None and not any(n.startswith("qsave") for n in os.listdir(quotes)):
            pass
        time.sleep((attempts % 4) * 0.0007)
        p.kill()
        p.wait()
        if any(n.startswith("qsave") for n in os.listdir(quotes)):
            cut += 1
        number = last_quote(quotes)
        code, out, err = store(data, quotes, "load", str(number))
        if code == 0:
            expect(f"killed save {number} reopened", out, expected)
        else:
            expect(f"killed save {number} missing", (code, out, err.strip()), (1, "", f"There is no quote {number}"))
    if cut == 0:
        failures.append("no save was killed while it wrote")
    # What list shows is what loads.
    for row in listed(data, quotes):
        expect(f"listed quote {row[1]} loads", store(data, quotes, "load", row[1]), (0, expected, ""))
    expect("no journal left", [n for n in os.listdir(quotes) if n.startswith("qsave")], [])


with tempfile.TemporaryDirectory() as folder:
    data = os.path.join(folder, "D")
    shutil.copytree(DATA, data)
    for name, check in [("Q", save_load_delete_pack), ("Q8", concurrent_saves), ("QK", killed_saves),
                        ("QC", cut_short), ("QM", miscounted), ("QV", unreadable_values), ("QR", reset_values),
                        ("QT", missing_tables), ("QF", field_kinds), ("QU", tables_in_use)]:
        quotes = os.path.join(folder, name)
        os.mkdir(quotes)
        check(data, quotes)

for f in failures:
    print("FAIL", f)
print("quote-store:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
