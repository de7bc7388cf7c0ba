"""Interoperability of the xBase engine with independent implementations.

Usage: xbase_peers.py DBF_DUMP XBASE_PEER
A table the engine writes is read back field for field by python3-dbf and python3-dbfread,
also without naming its encoding (its header declares Windows-1252);
tables python3-dbf writes (dBASE III and Visual FoxPro layouts) are read by the engine
and compared with what dbfread reads; records appended by either side are seen by the other.
"""
import datetime
import os
import subprocess
import sys
import tempfile

import dbf
import dbfread

DUMP, PEER = sys.argv[1], sys.argv[2]
failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def run(*args):
    out = subprocess.run(args, capture_output=True, check=False)
    if out.returncode != 0:
        failures.append(f"{' '.join(args)} failed: {out.stderr.decode(errors='replace')}")
    return out.stdout.decode("utf-8")


def dump(path, *seek):
    """The engine's view: fields and records (deleted flag, raw values)."""
    fields, records, tags = [], [], []
    for line in run(DUMP, path, *seek).splitlines():
        if line.startswith("field "):
            _, name, ftype, width, dec = line.split(" ")
            fields.append((name, ftype, int(width), int(dec)))
        elif line.startswith("record "):
            head, _, rest = line.partition("|")
            records.append(("*" in head, rest.split("|")[:-1]))
        elif line.startswith("tag "):
            tags.append(line.split(" ", 2)[1:])
    return fields, records, tags


def typed(ftype, raw):
    """A raw field as the peers give it."""
    text = raw.strip()
    if ftype == "C":
        return raw.rstrip()
    if ftype in "NF":
        if not text:
            return None
        return float(text)
    if ftype == "L":
        return {"T": True, "Y": True, "F": False, "N": False}.get(text.upper())
    if ftype == "D":
        return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:8])) if text else None
    return raw


def normal(value):
    if isinstance(value, int) and not isinstance(value, bool):
        return float(value)
    if isinstance(value, str):
        return value.rstrip()
    return value


EXPECTED = [
    (False, {"ID": "A1", "NAME": "Zoë Café €", "QTY": 42, "AMOUNT": 1234.5, "RATE": 0.125, "OK": True,
             "WHEN": datetime.date(2009, 3, 1)}),
    (True, {"ID": "B2", "NAME": "Bob", "QTY": -7, "AMOUNT": -0.5, "RATE": 100.0, "OK": False,
            "WHEN": datetime.date(1999, 12, 31)}),
    (False, {"ID": "C3", "NAME": "Cut to twelv", "QTY": 0, "AMOUNT": 0.0, "RATE": 0.0, "OK": False,
             "WHEN": None}),
]


def header_code_page(path):
    """The code page line of dbf-dump and the raw language driver byte."""
    line = next((l for l in run(DUMP, path).splitlines() if l.startswith("code-page ")), None)
    with open(path, "rb") as f:
        f.seek(29)
        return line, f.read(1)[0]


def ours_read_by_peers(folder):
    path = os.path.join(folder, "OURS.DBF")
    run(PEER, "write", path)
    expect("our header declares Windows-1252", header_code_page(path),
           ("code-page 1252 (language driver 0x03)", 0x03))
    # Readers told nothing take the encoding from the header.
    expect("dbfread without an encoding", [r["NAME"] for r in dbfread.DBF(path)], ["Zoë Café €", "Cut to twelv"])
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    expect("python3-dbf without a code page", (t.codepage.name, t[0].name.rstrip()), ("cp1252", "Zoë Café €"))
    t.close()
    # dbfread: live records in order, deleted ones apart.
    table = dbfread.DBF(path, encoding="cp1252")
    live = [dict(r) for r in table]
    gone = [dict(r) for r in table.deleted]
    expect("dbfread live", live, [row for deleted, row in EXPECTED if not deleted])
    expect("dbfread deleted", gone, [row for deleted, row in EXPECTED if deleted])
    # python3-dbf: every record with its mark.
    t = dbf.Table(path, codepage="cp1252")
    t.open(dbf.READ_WRITE)
    seen = []
    for r in t:
        row = {name.upper(): normal(r[name]) for name in t.field_names}
        seen.append((dbf.is_deleted(r), row))
    expect("python3-dbf records", seen, [(d, {k: normal(v) for k, v in row.items()}) for d, row in EXPECTED])
    # A record python3-dbf appends is seen by the engine, through its index too.
    t.append(("P4", "Peer", 3, 1.25, 2.5, True, datetime.date(2020, 2, 29)))
    t.close()
    fields, records, _ = dump(path)
    expect("engine count after peer append", len(records), 4)
    expect("engine reads peer append", records[-1][1][:4], ["P4    ", "Peer        ", "    3", "      1.25"])
    _, found, _ = dump(path, "ID", "P4")
    expect("engine seeks peer append", [r[1][0] for r in found], ["P4    "])


def peers_read_by_ours(folder):
    for kind in ("db3", "vfp"):
        path = os.path.join(folder, f"PEER_{kind}.DBF")
        spec = "ID C(6); NAME C(12); QTY N(5,0); AMOUNT N(10,2); OK L; WHEN D"
        if kind == "vfp":
            spec += "; RATE F(8,3)"
        t = dbf.Table(path, spec, codepage="cp1252", dbf_type=kind)
        t.open(dbf.READ_WRITE)
        rows = [("A1", "Zoë ÿ", 42, 12.5, True, datetime.date(2009, 3, 1)),
                ("B2", "Bob", -7, -0.5, False, None),
                ("C3", "Ann", 0, 99999.99, None, datetime.date(1999, 12, 31))]
        for row in rows:
            t.append(row + ((1.5,) if kind == "vfp" else ()))
        dbf.delete(t[1])
        t.close()
        fields, records, _ = dump(path)
        reference = dbfread.DBF(path, encoding="cp1252")
        expect(f"{kind} field names", [f[0] for f in fields], [f.name for f in reference.fields])
        expect(f"{kind} field types", [f[1] for f in fields], [f.type for f in reference.fields])
        expect(f"{kind} field widths", [f[2] for f in fields], [f.length for f in reference.fields])
        wanted = [dict(r) for r in dbfread.DBF(path, encoding="cp1252", load=True).records]
        wanted_deleted = [dict(r) for r in dbfread.DBF(path, encoding="cp1252", load=True).deleted]
        ours_live = [{f[0]: normal(typed(f[1], v)) for f, v in zip(fields, values)} for d, values in records if not d]
        ours_gone = [{f[0]: normal(typed(f[1], v)) for f, v in zip(fields, values)} for d, values in records if d]
        expect(f"{kind} live records", ours_live, [{k: normal(v) for k, v in r.items()} for r in wanted])
        expect(f"{kind} deleted records", ours_gone, [{k: normal(v) for k, v in r.items()} for r in wanted_deleted])
        # The engine appends to the peer's table; both peers read the result.
        run(PEER, "append", path)
        after = [dict(r) for r in dbfread.DBF(path, encoding="cp1252")]
        expect(f"{kind} dbfread sees our append", (after[-1]["ID"], after[-1]["NAME"], after[-1]["QTY"]),
               ("Z9", "Ours Ü", 5))
        t = dbf.Table(path, codepage="cp1252")
        t.open(dbf.READ_ONLY)
        expect(f"{kind} python3-dbf sees our append", (len(t), t[-1].id.rstrip(), t[-1].amount), (4, "Z9", 2.25))
        t.close()


def memo_blocks_survive_pack(folder):
    """The engine never reads memo text, but keeps each record's block number."""
    path = os.path.join(folder, "MEMO.DBF")
    # Declared DOS Latin-1: a pack keeps the code page a table names.
    t = dbf.Table(path, "ID C(4); NOTE M", codepage="cp850", dbf_type="db3")
    t.open(dbf.READ_WRITE)
    for row in (("M1", "first memo"), ("M2", "second memo, longer " * 30), ("M3", "third")):
        t.append(row)
    t.close()
    run(PEER, "pack", path)
    expect("code page after pack", header_code_page(path), ("code-page 850 (language driver 0x02)", 0x02))
    fields, records, _ = dump(path)
    expect("memo table after pack", [(d, v[0].strip()) for d, v in records], [(False, "M2"), (False, "M3"), (False, "")])
    t = dbf.Table(path, codepage="cp1252")
    t.open(dbf.READ_ONLY)
    expect("memo texts after pack", [(r.id.strip(), (r.note or "").strip()) for r in t],
           [("M2", ("second memo, longer " * 30).strip()), ("M3", "third"), ("", "")])
    t.close()


with tempfile.TemporaryDirectory() as folder:
    ours_read_by_peers(folder)
    peers_read_by_ours(folder)
    memo_blocks_survive_pack(folder)

for f in failures:
    print("FAIL", f)
print("peers:", "ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
