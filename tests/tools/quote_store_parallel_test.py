"""Sixty-four saves at once on one quote folder, on two processors as CI has them, twice:
every save lands, each with its own number, and every quote reloads to the lines rate-quote
prints for it. The Massachusetts quote has eleven classes, so that each save changes every
table many times. A change waits for a customer table's lock, looking again often, long
enough that the saves queued behind one another all get their turn. (With five short equal
waits, one save or more in a round of 64 gave up on most runs; with waits growing to 2.5 s,
a few in ten rounds of eleven classes did.)

Usage: quote_store_parallel_test.py QUOTE_STORE RATE_QUOTE DATA_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile

from tool_checks import expect, failures, run

STORE, RATE, DATA = sys.argv[1], sys.argv[2], sys.argv[3]
SAVES = 64
ROUNDS = 2
ELEVEN = [word for i, code in enumerate("0005 0008 0042 2003 2586 2802 3179 3632 3724 4130 8810".split())
          for word in ("--class", f"{code}={10000 * (i + 1)}")]
QUOTES = [
    ["--state", "MA", "--plan", "1", "--date", "08/01/2026", *ELEVEN],
    ["--state", "NJ", "--plan", "6", "--date", "08/01/2026", "--class", "5403=150000", "--class", "8810=80000",
     "--input", "txtExpMod=0.95"],
]

# Two processors, as CI's runners have (the children inherit them).
allowed = sorted(os.sched_getaffinity(0))
os.sched_setaffinity(0, allowed[:2])

with tempfile.TemporaryDirectory() as folder:
    data = os.path.join(folder, "D")
    shutil.copytree(DATA, data)
    quotes = os.path.join(folder, "Q")
    os.mkdir(quotes)
    rated = []
    for terms in QUOTES:
        code, out, err = run(RATE, "--data", data, *terms)
        expect(f"rate-quote {' '.join(terms)}", (code, err), (0, ""))
        rated.append(out)
    # The first save sets the folder up; the rest start together and are each waited for.
    expect("the first save", run(STORE, "--data", data, "--quotes", quotes, "save", *QUOTES[0], "--company", "First")[0], 0)
    saved = {}
    for round in range(ROUNDS):
        procs = [subprocess.Popen([STORE, "--data", data, "--quotes", quotes, "save", *QUOTES[i % 2], "--company",
                                   f"Firm {round}-{i}"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for i in range(SAVES)]
        for i, p in enumerate(procs):
            out, err = p.communicate()
            expect(f"round {round}, save {i}", (p.returncode, err), (0, ""))
            numbers = [int(line.split(": ")[1]) for line in out.splitlines() if line.startswith("Quote: ")]
            if numbers:
                saved[numbers[0]] = i
    expect("distinct quote numbers", sorted(saved), list(range(2, ROUNDS * SAVES + 2)))
    for number, i in sorted(saved.items()):
        expect(f"load {number} (save {i})", run(STORE, "--data", data, "--quotes", quotes, "load", str(number)),
               (0, rated[i % 2], ""))
    code, out, err = run(STORE, "--data", data, "--quotes", quotes, "list")
    expect("list", (code, err, len(out.splitlines())), (0, "", ROUNDS * SAVES + 1))

for f in failures:
    print("FAIL", f)
print(f"{ROUNDS} rounds of {SAVES} parallel saves:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
