#!/usr/bin/env python3
"""Generates xml/text/CodePageTables.cpp: the encoding schemes of the XML library with
their single-byte code tables.

Tables come from Debian's charmaps (package locales, /usr/share/i18n/charmaps); the
Microsoft variants of the DOS pages ("cp…" schemes beside an "IBM…" one) and the pages the
charmaps lack come from Python's own codecs. Run with Debian's Python from the
repository root: /usr/bin/python3 scripts/xml/gen_codepages.py
"""
import codecs
import gzip
import re
import sys
from pathlib import Path

root = Path(__file__).resolve().parents[2]
target = root / "xml/text/CodePageTables.cpp"
charmaps = Path("/usr/share/i18n/charmaps")
UNASSIGNED = 0xFFFE

# value, scheme name, table source ("charmap:NAME" or "python:CODEC" or None),
# bytes kept as they are (below this value; 0 for EBCDIC), name used in messages, and the
# published mapping the source carries when the table's comment should name it.
S = []
NOTES = {}
def add(value, name, source=None, keep=128, message=None, note=None):
    S.append((value, name, source, keep, message or name))
    if note:
        NOTES[value] = note

add(1, "UTF-8"); add(2, "UTF-16LE"); add(3, "UTF-16BE"); add(4, "ISO-10646-UCS-2")
add(5, "US-ASCII", "ascii", 128)
for n in range(1, 10):
    add(5 + n, f"ISO-8859-{n}", f"charmap:ISO-8859-{n}", 161)
add(15, "ISO_8859-10", "charmap:ISO-8859-10", 161, "ISO-8859-10")
add(16, "ISO-8859-13", "charmap:ISO-8859-13", 161)
add(17, "ISO-8859-14", "charmap:ISO-8859-14", 161)
add(18, "ISO-8859-15", "charmap:ISO-8859-15", 164)
add(19, "KOI8-R", "charmap:KOI8-R")
add(20, "JIS_X0201", "charmap:JIS_X0201")
add(21, "NextStep", "charmap:NEXTSTEP")
add(22, "cp10000_MacRoman", "charmap:MACINTOSH")
add(23, "cp10006_MacGreek", "python:mac_greek")
add(24, "cp10007_MacCyrillic", "charmap:CP10007")
add(25, "cp10029_MacLatin2", "charmap:MAC-CENTRALEUROPE")
# Debian's MAC-IS charmap has Mac Roman's dagger and guillemets where the Icelandic
# letters stand, and the dashes swapped: the table follows Apple's own mapping.
add(26, "cp10079_MacIcelandic", "python:mac_iceland",
    note="the Unicode Consortium's MAPPINGS/VENDORS/APPLE/ICELAND.TXT (Apple's Mac OS Icelandic),\n"
         "// from which Python's mac_iceland codec is generated; it assigns every byte")
add(27, "cp10081_MacTurkish", "python:mac_turkish")
add(28, "IBM037", "charmap:IBM037", 0)
add(29, "IBM424", "charmap:IBM424", 0, "cp424")
add(30, "IBM437", "charmap:IBM437")
add(31, "cp437_DOSLatinUS", "python:cp437")
add(32, "IBM500", "charmap:IBM500", 0)
add(33, "cp737_DOSGreek", "charmap:CP737")
add(34, "cp775_DOSBaltRim", "charmap:CP775")
dos = [(850, "cp850_DOSLatin1"), (852, "cp852_DOSLatin2"), (855, "cp855_DOSCyrillic")]
value = 35
for page, cp in dos:
    add(value, f"IBM{page}", f"charmap:IBM{page}", 128, f"cp{page}" if page == 852 else None)
    add(value + 1, cp, f"python:cp{page}")
    value += 2
add(41, "cp856_Hebrew_PC", "python:cp856")
dos = [(857, "cp857_DOSTurkish"), (860, "cp860_DOSPortuguese"), (861, "cp861_DOSIcelandic"),
       (862, "cp862_DOSHebrew"), (863, "cp863_DOSCanadaF"), (864, "cp864_DOSArabic"),
       (865, "cp865_DOSNordic"), (866, "cp866_DOSCyrillicRussian"), (869, "cp869_DOSGreek2")]
value = 42
for page, cp in dos:
    add(value, f"IBM{page}", f"charmap:IBM{page}", 128, f"cp{page}" if page in (857, 864, 869) else None)
    add(value + 1, cp, f"python:cp{page}")
    value += 2
add(60, "cp874", "python:cp874", 128, "Windows-874")
add(61, "cp875_IBMGreek", "python:cp875", 0)
add(62, "cp1006", "python:cp1006")
add(63, "IBM1026", "charmap:IBM1026", 0)
for n in range(1250, 1259):
    add(64 + n - 1250, f"windows-{n}", f"charmap:CP{n}", 128, "cp1251" if n == 1251 else f"Windows-{n}")
assert [s[0] for s in S] == list(range(1, 73)), "scheme values out of order"


def read_charmap(name):
    table = {}
    with gzip.open(charmaps / f"{name}.gz", "rt", encoding="ascii", errors="replace") as f:
        for line in f:
            if line.startswith("END CHARMAP"):
                break
            m = re.match(r"<U([0-9A-Fa-f]{4,8})>\s+/x([0-9A-Fa-f]{2})\s", line)
            if m:
                table.setdefault(int(m.group(2), 16), int(m.group(1), 16))
    return table


def read_python(codec):
    table = {}
    for b in range(256):
        try:
            text = bytes([b]).decode(codec)
        except UnicodeDecodeError:
            continue
        if len(text) == 1:
            table[b] = ord(text)
    return table


def build(source, keep):
    if source == "ascii":
        return [b if b < 128 else UNASSIGNED for b in range(256)]
    kind, _, name = source.partition(":")
    mapping = read_charmap(name) if kind == "charmap" else read_python(name)
    units = []
    for b in range(256):
        if b < keep:
            units.append(b)
            continue
        cp = mapping.get(b, UNASSIGNED)
        if cp > 0xFFFF:
            sys.exit(f"{source}: byte {b:#x} maps beyond the BMP")
        units.append(cp)
    return units


def main():
    out = ["// Generated by scripts/xml/gen_codepages.py from Debian's charmaps and Python codecs;",
           "// do not edit.",
           '#include "xml/text/CodePageTables.h"', "", "namespace xml::codepages {", ""]
    names = []
    for value, name, source, keep, message in S:
        if source is None:
            continue
        units = build(source, keep)
        ident = f"kPage{value}"
        names.append((value, ident, message))
        out.append(f"// {name}: {source}")
        if value in NOTES:
            out.append(f"// The mapping of {NOTES[value]}.")
        out.append(f"static const char16_t {ident}[256] = {{")
        for i in range(0, 256, 8):
            out.append("    " + " ".join(f"0x{u:04X}," for u in units[i:i + 8]))
        out.append("};")
        out.append("")
    out.append("const SchemeInfo kSchemes[kSchemeCount] = {")
    out.append('    {"", nullptr, nullptr},')
    tables = {v: (i, m) for v, i, m in names}
    for value, name, source, keep, message in S:
        if value in tables:
            ident, msg = tables[value]
            out.append(f'    {{"{name}", {ident}, "{msg}"}},')
        else:
            out.append(f'    {{"{name}", nullptr, nullptr}},')
    out.append("};")
    out.append("")
    out.append("} // namespace xml::codepages")
    target.write_text("\n".join(out) + "\n", encoding="utf-8")
    print(f"wrote {target.relative_to(root)}")


if __name__ == "__main__":
    main()
