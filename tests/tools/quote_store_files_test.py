"""The quote store's files on a fresh copy of the data folder.

Usage: quote_store_files_test.py QUOTE_STORE DATA_FOLDER

Indexes: a byte changed in each part of every customer table's index (header, tag, keys,
journal of key changes) hides no quote and loses no row of one, and `repair` rewrites
every index from its table. Links: a symbolic link, FIFO, socket or folder planted at a
temporary name of the pack, or at a save's journal, is refused naming it and what it is,
and what a link names is left untouched; a quote folder of links to a shared copy keeps
its links through a pack, and saves reach the shared copy. A full disk (a small tmpfs
mounted inside `unshare -rm`, failing with its reason where that cannot be done): a read
that cannot undo an interrupted save for want of space says so, the other quotes still
list and load, and once space is freed the interrupted save is undone.
"""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from tool_checks import expect, failures, run

STORE, DATA = sys.argv[1], sys.argv[2]

MA = ["--state", "MA", "--plan", "1", "--date", "03/15/2026", "--class", "8810=55000", "--class", "5403=700000",
      "--class", "8742=33000"]
NJ = ["--state", "NJ", "--plan", "6", "--date", "08/01/2026", "--class", "5403=150000", "--class", "8810=80000",
      "--input", "txtExpMod=0.95"]
# Massachusetts classes rated per payroll, for a quote of thirty classes.
CODES = ["0005", "0008", "0042", "2003", "2586", "2802", "3179", "3632", "3724", "4130", "4361", "4511", "5022",
         "5183", "5190", "5403", "5437", "5445", "5474", "5538", "5551", "5606", "5645", "6217", "7380", "7600",
         "8001", "8006", "8017", "8018"]
TABLES = ["CUSTGNRL", "CUSTWCUI", "CUSTWCCL", "CUSTMPR", "CUST_LOB", "CUSTPLAN", "CUSTDEVS", "CUSTMISC"]


def store(data, quotes, *args):
    return run(STORE, "--data", data, "--quotes", quotes, *args)


def store_each(data, quotes, *commands):
    """What each command gives as a run of its own, (exit, stdout, stderr), through one start
    of the tool reading them from its standard input: it opens every table anew for each."""
    out = subprocess.run([STORE, "--data", data, "--quotes", quotes, "-"], input="".join(c + "\n" for c in commands),
                         capture_output=True, text=True, check=False)
    parts = out.stdout.split("-- exit ")
    outs, codes = [parts[0]], []
    for part in parts[1:]:
        code, _, rest = part.partition("\n")
        codes.append(int(code))
        outs.append(rest)
    errs = out.stderr.split("-- end\n")
    if out.returncode != 0 or len(codes) != len(commands) or len(errs) != len(commands) + 1:
        failures.append(f"{commands} in one run: exit {out.returncode}, {out.stdout!r}, {out.stderr!r}")
        return [None] * len(commands)
    return list(zip(codes, outs, errs))


def named(folder, name):
    """The folder's file of that name, whatever its case."""
    return next((os.path.join(folder, n) for n in os.listdir(folder) if n.upper() == name.upper()),
                os.path.join(folder, name))


def three_quotes(data, quotes):
    """Three saved quotes (two customers); what list and each load print."""
    for args in ([*MA, "--company", "Harbor Tool"], [*NJ, "--customer", "1"], [*MA, "--company", "Second Firm"]):
        code, out, err = store(data, quotes, "save", *args)
        expect(f"save {args[-1]}", (code, err), (0, ""))
    code, listing, err = store(data, quotes, "list")
    expect("list of three", (code, len(listing.splitlines()), err), (0, 3, ""))
    return listing, {n: store(data, quotes, "load", str(n)) for n in (1, 2, 3)}


def index_regions(path):
    """Byte positions covering each part of an index file: its header (the checked bytes,
    the change counter, the pending mark, the table's stamp, the check), the first tag's
    description and keys, the last byte of the base, and each part of the journal's first
    and last records."""
    with open(path, "rb") as f:
        b = f.read()
    base_end = 64 + struct.unpack_from("<I", b, 16)[0]
    at = [0, 8, 12, 16, 20, 24, 32, 36, 44, 60, 64, 66, min(base_end - 1, 90), base_end - 5, base_end - 1]
    if len(b) > base_end:
        for record in (base_end, max(base_end, len(b) - 12)):
            at += [record, record + 1, record + 2, record + 6]
        at += [len(b) - 1]
    return sorted({p for p in at if 0 <= p < len(b)})


def index_bytes(data, quotes):
    """Each region of every customer table's index changed (its bits flipped): list and
    every load print what they printed before. Then, for a byte of the keys and one of the
    journal of each table, repair exits 0, reports no row lost, and the quotes load as
    before."""
    listing, loads = three_quotes(data, quotes)
    want = [(0, listing, "")] + [loads[n] for n in (1, 2, 3)]
    regions = {table: index_regions(named(quotes, table + ".mdx")) for table in TABLES}
    cases = [(table, at, False) for table in TABLES for at in regions[table]]
    cases += [(table, at, True) for table in TABLES for at in (regions[table][12], regions[table][-3])]
    scratch = quotes + "-bytes"
    os.mkdir(scratch)

    def check(case):
        table, at, repair = case
        copy = os.path.join(scratch, f"{table}-{at}-{repair}")
        shutil.copytree(quotes, copy)
        with open(named(copy, table + ".mdx"), "r+b") as f:
            f.seek(at)
            old = f.read(1)[0]
            f.seek(at)
            f.write(bytes([old ^ 0xFF]))
        # A repair packs the rate tables too, which the copies reading at the same time hold:
        # it gets a data folder of its own.
        own = data
        if repair:
            own = copy + "-data"
            shutil.copytree(data, own)
        got = store_each(own, copy, *(["repair"] if repair else []), "list", "load 1", "load 2", "load 3")
        repaired = got.pop(0) if repair else None
        repaired = repaired and repaired[::2]
        shutil.rmtree(copy)
        if repair:
            shutil.rmtree(own)
        return f"{table}.mdx byte {at} flipped" + (", then repair" if repair else ""), repaired, got

    # The cases are independent: side by side.
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(check, cases))
    for what, repaired, got in results:
        if repaired is not None:
            expect(f"{what}: repair", repaired, (0, ""))
        expect(what, got, want)

    # Repair writes every index anew from its table: none keeps a journal of changes.
    code, out, err = store(data, quotes, "repair")
    expect("repair", (code, err), (0, ""))
    for table in TABLES:
        with open(named(quotes, table + ".mdx"), "rb") as f:
            b = f.read()
        expect(f"{table}.mdx rebuilt by repair", len(b), 64 + struct.unpack_from("<I", b, 16)[0])
    expect("after repair", [store(data, quotes, "load", str(n)) for n in (1, 2, 3)], [loads[n] for n in (1, 2, 3)])


def planted_names(data, quotes):
    """A link, FIFO, socket or folder at a temporary name of the pack or the index rewrite,
    or at a save's journal: refused naming it and what it is; a link's target untouched."""
    three_quotes(data, quotes)
    letter = os.path.join(quotes, "..", "letter.txt")
    with open(letter, "w") as f:
        f.write("Dear agent")
    expect("delete 2", store(data, quotes, "delete", "2")[0], 0)
    kinds = [("a symbolic link to", lambda p: os.symlink(letter, p)),
             ("a FIFO (named pipe), not a regular file", os.mkfifo),
             ("a socket, not a regular file", lambda p: socket.socket(socket.AF_UNIX).bind(p)),
             ("a folder, not a regular file", os.mkdir)]
    names = [os.path.basename(named(quotes, "CUSTWCCL.DBF")) + ".packtmp",
             os.path.basename(named(quotes, "CUSTWCCL.MDX")) + ".tmp"]

    def plant(n, name, kind, make):
        """In a copy of the quote folder, with a data folder of its own (a pack or a repair
        packs the rate tables too): the cases go side by side."""
        copy, own = f"{quotes}-planted{n}", f"{quotes}-planted{n}-data"
        shutil.copytree(quotes, copy)
        shutil.copytree(data, own)
        table = named(copy, "CUSTWCCL.DBF")
        make(os.path.join(copy, name))
        for command in ("pack", "repair"):
            code, out, err = store(own, copy, command)
            what = f"{command} with {name} {kind.split(',')[0]}"
            expect(what, (code, f"{name} cannot be made: it is {kind}" in err, "another copy" in err),
                   (1, True, False))
        expect(f"{what}: letter.txt", open(letter).read(), "Dear agent")
        expect(f"{what}: the table is no link", os.path.islink(table), False)
        planted = os.path.join(copy, name)
        shutil.rmtree(planted) if os.path.isdir(planted) and not os.path.islink(planted) else os.remove(planted)
        expect(f"pack once {name} {kind.split(',')[0]} is gone", store(own, copy, "pack"), (0, "", ""))
        shutil.rmtree(copy)
        shutil.rmtree(own)

    with ThreadPoolExecutor(os.cpu_count()) as pool:
        cases = [(name, kind, make) for name in names for kind, make in kinds]
        for done in [pool.submit(plant, n, *case) for n, case in enumerate(cases)]:
            done.result()
    expect("pack once the names are free", store(data, quotes, "pack"), (0, "", ""))
    expect("list after the pack", [r.split("\t")[1] for r in store(data, quotes, "list")[1].splitlines()], ["1", "3"])
    # A save's journal: the next quote is 4.
    # A save's journal: the next quote is 4, then 5 (a refused save takes its number).
    for number, make, said in [(4, os.symlink, "it is a symbolic link to"),
                               (5, os.link, "it is a file with other names (a hard link)")]:
        journal = os.path.join(quotes, f"qsave{number}.jnl")
        make(letter, journal)
        code, out, err = store(data, quotes, "save", *MA, "--company", "Third")
        expect(f"save through qsave{number}.jnl, {said}", (code, f"qsave{number}.jnl cannot be used: {said}" in err),
               (1, True))
        expect(f"letter.txt after the save through qsave{number}.jnl", open(letter).read(), "Dear agent")
        expect(f"list beside qsave{number}.jnl", store(data, quotes, "list")[0], 0)
        os.remove(journal)
    expect("save once the journal names are free", store(data, quotes, "save", *MA, "--company", "Third")[0], 0)


def linked_folder(data, quotes):
    """A quote folder whose tables and indexes are links to a shared copy: a pack keeps the
    links and packs the shared copy; saves after it reach the shared copy."""
    shared = quotes + "-shared"
    os.mkdir(shared)
    three_quotes(data, shared)
    for name in os.listdir(shared):
        if name.upper().endswith((".DBF", ".MDX")):
            os.symlink(os.path.join(shared, name), os.path.join(quotes, name))
    shutil.copy(os.path.join(shared, "datainfo.ini"), quotes)
    expect("delete 2 through the links", store(data, quotes, "delete", "2")[0], 0)
    expect("pack through the links", store(data, quotes, "pack"), (0, "", ""))
    links = sorted(n for n in os.listdir(quotes) if n.upper().endswith((".DBF", ".MDX")))
    expect("links kept", [n for n in links if not os.path.islink(os.path.join(quotes, n))], [])
    expect("shared copy packed", [n for n in os.listdir(shared) if n.endswith(".packtmp") or n.endswith(".tmp")], [])
    code, out, err = store(data, quotes, "save", *MA, "--company", "Through The Link")
    expect("save through the links", (code, err), (0, ""))
    listed = [r.split("\t")[1] for r in store(data, shared, "list")[1].splitlines()]
    expect("the shared copy holds the save", listed, ["1", "3", "4"])


def full_disk_inside(mount):
    """Run inside `unshare -rm`: a 2 MB tmpfs at the mount point holds the quote folder."""
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mount], check=True)
    quotes = os.path.join(mount, "Q")
    os.mkdir(quotes)
    listing, loads = three_quotes(DATA, quotes)
    filler = os.path.join(mount, "filler")

    def fill():
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT | os.O_APPEND)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        os.close(fd)

    journal = os.path.join(quotes, "qsave3.jnl")
    # Quote 3 saved over with thirty classes: room for its journal, none for all its rows.
    many = [arg for code in CODES for arg in ("--class", f"{code}=10000")]
    for pages in range(1, 64):
        fill()
        os.truncate(filler, max(0, os.path.getsize(filler) - 4096 * pages))
        code, out, err = store(DATA, quotes, "save", *MA[:6], *many, "--customer", "2", "--quote", "3")
        if os.path.exists(journal) and code != 0:
            break
        if code == 0:
            loads[3] = store(DATA, quotes, "load", "3")
            listing = store(DATA, quotes, "list")[1]
    else:
        failures.append("no save was interrupted by the full disk with its journal left")
        return
    fill()
    message = "The disk is full: the interrupted save of quote 3 cannot be undone"
    # Putting quote 3's rows back needs room the full disk does not have.
    code, out, err = store(DATA, quotes, "list")
    expect("list on the full disk", (code, message in err, "Free space on the disk" in err), (1, True, True))
    expect("the untouched quotes still list", [r.split("\t")[1] for r in out.splitlines()], ["1", "2"])
    code, out, err = store(DATA, quotes, "load", "3")
    expect("load of the interrupted quote", (code, out, message in err), (1, "", True))
    for n in (1, 2):
        expect(f"load {n} on the full disk", store(DATA, quotes, "load", str(n)), loads[n])
    os.remove(filler)
    expect("list once space is freed", store(DATA, quotes, "list"), (0, listing, ""))
    expect("quote 3 as last saved", store(DATA, quotes, "load", "3"), loads[3])
    expect("journal gone", os.path.exists(journal), False)


def full_disk(folder):
    mount = os.path.join(folder, "tmpfs")
    os.mkdir(mount)
    probe = subprocess.run(["unshare", "-rm", "sh", "-c", f"mount -t tmpfs -o size=64k tmpfs '{mount}'"],
                           capture_output=True, text=True)
    if probe.returncode != 0:
        failures.append(f"full disk: a tmpfs cannot be mounted inside unshare -rm here: {probe.stderr.strip()}")
        return
    inner = subprocess.run(["unshare", "-rm", sys.executable, __file__, STORE, DATA, "--full-disk", mount],
                           capture_output=True, text=True)
    if inner.returncode != 0:
        failures.append(f"full disk: {inner.stdout.strip()} {inner.stderr.strip()}")


if len(sys.argv) > 4 and sys.argv[3] == "--full-disk":
    full_disk_inside(sys.argv[4])
else:
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "D")
        shutil.copytree(DATA, data)
        for name, check in [("QI", index_bytes), ("QP", planted_names), ("QL", linked_folder)]:
            quotes = os.path.join(folder, name)
            os.mkdir(quotes)
            check(data, quotes)
        full_disk(folder)

for f in failures:
    print("FAIL", f)
print("quote-store files:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
