"""`quote-store list` beside a save of the same quote running in another process: list reads
the quote under the save's journal lock, so it waits for the save and lists the quote as that
save left it, never half of it.

The save is a real `quote-store save` over quote 1, stopped by strace between two writes
into CUSTDEVS.DBF (holding no table's lock): its new class row is in CUSTWCCL.DBF and that
class's deviation row is not yet written. Where to stop it is learnt from the same save run
first on a copy of the folder under strace. list then runs under strace too; once its trace
shows it refused the quote's journal lock (held by the stopped save), the save goes on. Both
waits read the traces, nothing waits on a clock.

Usage: quote_store_list_save_test.py QUOTE_STORE DATA_FOLDER
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from table_bytes import records, table_file
from tool_checks import expect, failures, run

STORE, DATA = sys.argv[1], sys.argv[2]
FIRST = ["--state", "MA", "--plan", "1", "--date", "03/15/2026", "--class", "8810=55000", "--class", "5403=700000"]
# Saved over it: another class first, and another date (list shows the date).
AGAIN = ["--state", "MA", "--plan", "1", "--date", "04/01/2026", "--class", "8742=33000", "--class", "8810=55000"]


def traced(args, log_fd, *strace):
    """The tool under strace, its trace written to log_fd."""
    return subprocess.Popen(["strace", "-f", "-o", f"/dev/fd/{log_fd}", *strace, STORE, *args], pass_fds=(log_fd,),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def read_until(log, wanted, times=1):
    """The trace's lines up to the times-th holding every text of wanted (all of it when
    fewer do)."""
    seen, found = [], 0
    for line in log:
        seen.append(line)
        found += all(text in line for text in wanted)
        if found == times:
            break
    return seen


if not shutil.which("strace"):
    print("FAIL strace is not installed (scripts/setup.sh installs it)")
    sys.exit(1)

with tempfile.TemporaryDirectory() as scratch:
    data, quotes = os.path.join(scratch, "D"), os.path.join(scratch, "Q")
    shutil.copytree(DATA, data)
    os.mkdir(quotes)
    folders = ["--data", data, "--quotes", quotes]
    code, out, err = run(STORE, *folders, "save", *FIRST, "--company", "Harbor")
    expect("the first save", (code, err), (0, ""))
    deviations = table_file(quotes, "CUSTDEVS.DBF")
    again = ["save", *AGAIN, "--customer", "1", "--quote", "1"]

    # The save on a copy: the lock calls on CUSTDEVS.DBF up to the last release before it
    # writes 8742's deviation row.
    copy = os.path.join(scratch, "copy")
    shutil.copytree(quotes, copy)
    dry_log = os.path.join(scratch, "dry.trace")
    subprocess.run(["strace", "-f", "-o", dry_log, "-P", table_file(copy, "CUSTDEVS.DBF"), "-e", "trace=fcntl,pwrite64",
                    STORE, "--data", data, "--quotes", copy, *again], capture_output=True, check=False)
    calls, release = 0, None
    for line in open(dry_log):
        if "pwrite64(" in line and "8742" in line:
            break
        if " fcntl(" in line:
            calls += 1
            if "F_UNLCK" in line:
                release = calls
    expect("the save on the copy writes 8742's deviation row after a release", release is not None, True)

    save_log, save_fd = os.pipe()
    saving = traced([*folders, *again], save_fd, "-P", deviations, "-e", "trace=fcntl",
                    "-e", f"inject=fcntl:signal=SIGSTOP:when={release or 1}")
    os.close(save_fd)
    save_trace = os.fdopen(save_log)
    stop = read_until(save_trace, ["stopped by SIGSTOP"])
    expect("the save stopped before 8742's deviation row", "stopped by SIGSTOP" in stop[-1], True)
    # Half a save lies in the tables: 8742's class row without its deviation row.
    expect("half a save in the tables",
           ("8742" in [r["CODE"] for r in records(table_file(quotes, "CUSTWCCL.DBF")) if r["ID"] == "1"],
            "8742" in [r["CODE"] for r in records(deviations) if r["ID"] == "1"]), (True, False))

    list_log, list_fd = os.pipe()
    journal = os.path.join(quotes, "qsave1.jnl")
    listing = traced([*folders, "list"], list_fd, "-P", journal, "-e", "trace=fcntl")
    os.close(list_fd)
    list_trace = os.fdopen(list_log)
    # Asked again and again: list waits for the lock (a look at whether another copy left
    # a save unfinished asks once).
    refused = read_until(list_trace, ["F_OFD_SETLK", "= -1 EAGAIN"], times=2)
    expect("list waits for the save's journal lock", sum("EAGAIN" in line for line in refused), 2)
    # The stopped save goes on (its process is the traced one, not strace).
    for pid in subprocess.run(["pgrep", "-P", str(saving.pid)], capture_output=True, text=True).stdout.split():
        os.kill(int(pid), signal.SIGCONT)
    save_trace.read()
    out, err = saving.communicate()
    expect("the save", (saving.returncode, err), (0, ""))
    list_trace.read()
    out, err = listing.communicate()
    expect("list after the save", (listing.returncode, out, err), (0, "1\t1\tHarbor\tMA\t04/01/2026\n", ""))
    save_trace.close()
    list_trace.close()
    expect("load after both", run(STORE, *folders, "load", "1")[0], 0)

for f in failures:
    print("FAIL", f)
print("quote-store list beside a save:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
