"""Rate tables another xBase program changed in place, and the tools that read them.

Usage: hostile_tables.py RATE_QUOTE RATEBOOK_DUMP DBF_DUMP DATA_FOLDER
For each keyed rate table, python3-dbf rewrites the key field of one record, of the first
and of the last record of a key range, or of every record, in a copy of the demonstration
rate book (the index is not kept). rate-quote and ratebook-dump must end with a total or
a clear message, and dbf-dump must end and leave every file byte for byte as it was. It
also shows what dbf-dump prints of a table cut short and of a field holding NUL bytes.
The changed tables are checked side by side, each in a copy of its own.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

import dbf

RATE_QUOTE, RATEBOOK_DUMP, DBF_DUMP, DATA = sys.argv[1:5]
LIMIT = 10  # seconds a tool may take on any table state
failures = []
checked = []

QUOTES = {"MA": ["--plan", "1", "--class", "5403=250000", "--class", "8810=120000"],
          "NJ": ["--plan", "6", "--class", "5403=150000", "--class", "8810=80000"]}
# Table, key field, the value a changed record gets, and the key dbf-dump seeks.
TABLES = [("MISCFACT.DBF", "state_id", "14", ("ALL_TAG", "1     13    ")),
          ("PREMDISC.DBF", "id1", "7", ("ID1_2_3", "1     15    1     ")),
          ("WCCLASS.DBF", "state_id", "14", ("PLAN_FILE", "1     13    ")),
          ("WCINPUTS.DBF", "id2", "7", ("ID_INDEX", "13    1     ")),
          ("INP_DATA.DBF", "form_id", "7", ("ID_FRM_CTL", "13    1     ")),
          ("WCPREM.DBF", "state_id", "14", ("ID_INDEX", "1     13    "))]


def run(args, what):
    try:
        out = subprocess.run(args, capture_output=True, timeout=LIMIT, check=False)
    except subprocess.TimeoutExpired:
        failures.append(f"{what}: did not end within {LIMIT} s")
        return None
    return out


def digests(folder):
    result = {}
    for name in sorted(os.listdir(folder)):
        # The tables lie in the folder itself; subfolders (Scripts/) hold none.
        if not os.path.isfile(os.path.join(folder, name)):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            result[name] = hashlib.md5(f.read()).hexdigest()
    return result


def changed_records(path, field):
    """Record numbers (from 1) to change: one inside a range, the first and the last of a range, all."""
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    values = [record[field] for record in table]
    table.close()
    starts = [i for i in range(len(values)) if i == 0 or values[i] != values[i - 1]]
    first_of_second = starts[1] + 1 if len(starts) > 1 else len(values)
    last_of_first = starts[1] if len(starts) > 1 else len(values)
    return {"the second record": [2], "the first record of a key range": [first_of_second],
            "the last record of a key range": [last_of_first], "every record": list(range(1, len(values) + 1))}


def edit(path, field, value, numbers):
    table = dbf.Table(path)
    table.open(dbf.READ_WRITE)
    for number in numbers:
        with table[number - 1] as record:
            record[field] = value
    table.close()


def check_tools(folder, what):
    for state, args in QUOTES.items():
        out = run([RATE_QUOTE, "--data", folder, "--state", state, "--date", "08/01/2026"] + args,
                  f"{what}: rate-quote {state}")
        if out is None:
            continue
        text = out.stdout.decode(errors="replace")
        error = out.stderr.decode(errors="replace").strip()
        if out.returncode == 0 and "\nTotalPremium: " not in "\n" + text:
            failures.append(f"{what}: rate-quote {state} exited 0 without a total")
        if out.returncode not in (0, 1) or (out.returncode == 1 and not error) or "Traceback" in error:
            failures.append(f"{what}: rate-quote {state} exited {out.returncode}: {error}")
        out = run([RATEBOOK_DUMP, "--data", folder, "--plan", args[1], "--state", state, "--date", "08/01/2026"],
                  f"{what}: ratebook-dump {state}")
        if out is not None and out.returncode not in (0, 1):
            failures.append(f"{what}: ratebook-dump {state} exited {out.returncode}")


def check_dump(folder, table, seek, what):
    before = digests(folder)
    path = os.path.join(folder, table)
    out = run([DBF_DUMP, path], f"{what}: dbf-dump")
    if out is not None and out.returncode != 0:
        failures.append(f"{what}: dbf-dump exited {out.returncode}: {out.stderr.decode(errors='replace')}")
    out = run([DBF_DUMP, path, seek[0], seek[1]], f"{what}: dbf-dump {seek[0]}")
    if out is not None:
        records = len(out.stdout.decode(errors="replace").splitlines())
        if out.returncode != 0 or records > 1000:
            failures.append(f"{what}: dbf-dump {seek[0]} exited {out.returncode} after {records} lines")
    after = digests(folder)
    for name in before:
        if before[name] != after.get(name):
            failures.append(f"{what}: dbf-dump changed {name}")


def hostile_keys(work):
    editing = threading.Lock()
    cases = [(table, field, value, seek, change, numbers) for table, field, value, seek in TABLES
             for change, numbers in changed_records(os.path.join(DATA, table), field).items()]

    def check(n, case):
        table, field, value, seek, change, numbers = case
        what = f"{table} {field} of {change}"
        folder = os.path.join(work, f"data{n}")
        shutil.copytree(DATA, folder)
        with editing:  # python3-dbf makes no promise about threads
            edit(os.path.join(folder, table), field, value, numbers)
        # Read first by the tool that must not write, then by the program.
        check_dump(folder, table, seek, what)
        check_tools(folder, what)
        check_dump(folder, table, seek, what + ", after the program")
        shutil.rmtree(folder)
        checked.append(what)

    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for done in [pool.submit(check, n, case) for n, case in enumerate(cases)]:
            done.result()


def dump_shows_everything(work):
    folder = os.path.join(work, "shown")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(DATA, folder)
    path = os.path.join(folder, "WCBROKER.DBF")
    with open(path, "r+b") as f:
        head = f.read(12)
        count, header_length, record_length = struct.unpack("<I", head[4:8])[0], *struct.unpack("<HH", head[8:12])
        # A NUL in the middle of the first record's first field.
        f.seek(header_length + 2)
        f.write(b"\0")
        f.seek(4)
        f.write(struct.pack("<I", count + 15))
    before = digests(folder)
    out = run([DBF_DUMP, path], "dbf-dump of a table cut short")
    if out is None:
        return
    text = out.stdout.decode("utf-8", errors="replace")
    if f"header counts {count + 15} records, the file holds {count}" not in text:
        failures.append(f"dbf-dump does not tell the records the header counts beyond the file:\n{text}")
    width = int(next(line for line in text.splitlines() if line.startswith("field ")).split(" ")[3])
    first = next((line for line in text.splitlines() if line.startswith("record 1 ")), "")
    shown = first.split("|")[1] if "|" in first else ""
    if shown[1:2] != "\u2400" or len(shown) != width:
        failures.append(f"dbf-dump does not show the first field whole with its NUL byte: {first!r}")
    if digests(folder) != before:
        failures.append("dbf-dump changed a table cut short")


with tempfile.TemporaryDirectory() as work:
    hostile_keys(work)
    dump_shows_everything(work)

for failure in failures:
    print(failure)
print(f"{len(checked)} changed tables checked")
sys.exit(1 if failures else 0)
