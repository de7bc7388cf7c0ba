#!/usr/bin/env python3
"""Compares every single-byte code table of the XML library (through `xmltext charset`)
with an independent peer: glibc's iconv where glibc has the page, else Python's codec or
Debian's charmap file. Exits 1 on any difference not listed below.

usage: charset_peers.py XMLTEXT
"""
import ctypes
import re
import runpy
import subprocess
import sys
from pathlib import Path

# The generator's readers of Python codecs and charmap files.
_generator = runpy.run_path(str(Path(__file__).resolve().parents[2] / "scripts/xml/gen_codepages.py"),
                            run_name="peers")
python_table = _generator["read_python"]
charmap_table = _generator["read_charmap"]

# scheme: (name for xmltext, peer kind, peer name)
PEERS = {
    5: ("US-ASCII", "iconv", "ANSI_X3.4-1968"),
    **{5 + n: (f"ISO-8859-{n}", "iconv", f"ISO-8859-{n}") for n in range(1, 10)},
    15: ("ISO-8859-10", "iconv", "ISO-8859-10"),
    16: ("ISO-8859-13", "iconv", "ISO-8859-13"),
    17: ("ISO-8859-14", "iconv", "ISO-8859-14"),
    18: ("ISO-8859-15", "iconv", "ISO-8859-15"),
    19: ("KOI8-R", "iconv", "KOI8-R"),
    20: ("JIS_X0201", "charmap", "JIS_X0201"),
    21: ("NextStep", "charmap", "NEXTSTEP"),
    22: ("cp10000_MacRoman", "iconv", "MACINTOSH"),
    23: ("cp10006_MacGreek", "python", "mac_greek"),
    24: ("cp10007_MacCyrillic", "iconv", "CP10007"),
    25: ("cp10029_MacLatin2", "iconv", "MAC-CENTRALEUROPE"),
    26: ("cp10079_MacIcelandic", "python", "mac_iceland"),
    27: ("cp10081_MacTurkish", "python", "mac_turkish"),
    28: ("IBM037", "iconv", "IBM037"),
    29: ("IBM424", "iconv", "IBM424"),
    30: ("IBM437", "iconv", "IBM437"),
    31: ("cp437_DOSLatinUS", "python", "cp437"),
    32: ("IBM500", "iconv", "IBM500"),
    33: ("cp737_DOSGreek", "iconv", "CP737"),
    34: ("cp775_DOSBaltRim", "iconv", "CP775"),
    41: ("cp856_Hebrew_PC", "python", "cp856"),
    60: ("cp874", "iconv", "WINDOWS-874"),
    61: ("cp875_IBMGreek", "python", "cp875"),
    62: ("cp1006", "python", "cp1006"),
    63: ("IBM1026", "iconv", "IBM1026"),
    **{64 + n - 1250: (f"windows-{n}", "iconv", f"CP{n}") for n in range(1250, 1259)},
}
value = 35
for page, cp in [(850, "cp850_DOSLatin1"), (852, "cp852_DOSLatin2"), (855, "cp855_DOSCyrillic")]:
    PEERS[value] = (f"IBM{page}", "iconv", f"IBM{page}")
    PEERS[value + 1] = (cp, "python", f"cp{page}")
    value += 2
value = 42
for page, cp in [(857, "cp857_DOSTurkish"), (860, "cp860_DOSPortuguese"), (861, "cp861_DOSIcelandic"),
                 (862, "cp862_DOSHebrew"), (863, "cp863_DOSCanadaF"), (864, "cp864_DOSArabic"),
                 (865, "cp865_DOSNordic"), (866, "cp866_DOSCyrillicRussian"), (869, "cp869_DOSGreek2")]:
    PEERS[value] = (f"IBM{page}", "iconv", f"IBM{page}")
    PEERS[value + 1] = (cp, "python", f"cp{page}")
    value += 2

# Bytes where the library differs from its peer on purpose: the bytes below 128 are kept
# as ASCII, so JIS_X0201 has no yen sign and overline there, and the Arabic DOS pages
# keep "%" (which XML markup needs) where the peers have the Arabic percent sign.
EXPECTED = {20: {0x5C, 0x7E}, 52: {0x25}, 53: {0x25}}

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


def iconv_table(name):
    cd = libc.iconv_open(b"UTF-16LE", name.encode())
    if cd in (None, ctypes.c_void_p(-1).value):
        sys.exit(f"iconv has no {name}")
    table = {}
    for b in range(256):
        libc.iconv(cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(bytes([b]), 1)
        outbuf = ctypes.create_string_buffer(8)
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        outp = ctypes.c_char_p(ctypes.addressof(outbuf))
        inleft, outleft = ctypes.c_size_t(1), ctypes.c_size_t(8)
        r = libc.iconv(cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value or inleft.value:
            continue
        # CP1255 and CP1258 hold a base letter back for a combining mark: flush it.
        libc.iconv(cd, None, None, ctypes.byref(outp), ctypes.byref(outleft))
        units = outbuf.raw[:8 - outleft.value].decode("utf-16-le")
        if len(units) == 1:
            table[b] = ord(units)
    libc.iconv_close(cd)
    return table


def library_table(xmltext, name):
    out = subprocess.run([xmltext, "charset", name], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"xmltext charset {name} failed: {out.stderr.strip()}")
    table = {}
    for line in out.stdout.splitlines():
        m = re.match(r"0x([0-9A-F]{2}) U\+([0-9A-F]{4,})$", line)
        if m:
            table[int(m.group(1), 16)] = int(m.group(2), 16)
        elif not re.match(r"0x[0-9A-F]{2} Invalid .* sequence of code point \d+$", line):
            sys.exit(f"{name}: unexpected line {line!r}")
    return table


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    xmltext = sys.argv[1]
    failures = 0
    for scheme in range(5, 73):
        name, kind, peer = PEERS[scheme]
        ours = library_table(xmltext, name)
        theirs = {"iconv": iconv_table, "python": python_table, "charmap": charmap_table}[kind](peer)
        differing = {b for b in range(256) if ours.get(b) != theirs.get(b)}
        unexpected = differing - EXPECTED.get(scheme, set())
        missing = EXPECTED.get(scheme, set()) - differing
        if unexpected or missing:
            failures += 1
            for b in sorted(unexpected):
                print(f"{name} vs {kind} {peer}: byte 0x{b:02X}: ours "
                      f"{ours.get(b, 'invalid') if b not in ours else hex(ours[b])}, "
                      f"peer {hex(theirs[b]) if b in theirs else 'invalid'}")
            for b in sorted(missing):
                print(f"{name}: byte 0x{b:02X} was expected to differ from {peer}")
        else:
            print(f"{name}: equal to {kind} {peer}" + (f" but for {sorted(hex(b) for b in differing)}" if differing else ""))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
