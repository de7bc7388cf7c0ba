#!/usr/bin/env python3
"""Checks the XML library's Letter and NameChar classes against libxml2's xmllint (run
with the XML 1.0 rules of the Recommendation's Appendix B, --oldxml10): at both ends of
every range of Letter and NameChar and one past them, an element name beginning with
(for Letter) or holding (for NameChar) the code point is well-formed for xmllint exactly
when `xmltext class` lists the class. Exits 1 on a difference not pinned below.

usage: charclass_peers.py XMLTEXT APPENDIX-B-FILE
"""
import os
import re
import subprocess
import sys
import tempfile

# Code points where xmllint's answer differs from the Recommendation's, with the
# Recommendation's answer: (class, code point) -> True when the class holds it.
PINNED = {
    # xmllint reads names with namespaces: "a:" is no qualified name, though ":" is a
    # NameChar of XML 1.0.
    ("NameChar", 0x3A): True,
}


def read_ranges(path):
    classes = {}
    for line in open(path, encoding="ascii"):
        if "::=" not in line or line.startswith("#"):
            continue
        name, body = (part.strip() for part in line.split("::=", 1))
        ranges = []
        for term in body.split("|"):
            term = term.strip()
            m = re.fullmatch(r"\[#x([0-9A-Fa-f]+)-#x([0-9A-Fa-f]+)\]", term) or re.fullmatch(r"#x([0-9A-Fa-f]+)()", term)
            lo = int(m.group(1), 16)
            hi = int(m.group(2), 16) if m.group(2) else lo
            ranges.append((lo, hi))
        classes[name] = ranges
    return classes


def merge(ranges):
    out = []
    for lo, hi in sorted(ranges):
        if out and lo <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], hi))
        else:
            out.append((lo, hi))
    return out


def probes(ranges):
    points = set()
    for lo, hi in ranges:
        points.update({lo - 1, lo, hi, hi + 1})
    return sorted(p for p in points if p > 0x20)


def library_classes(xmltext, points):
    """The classes `xmltext class` lists for each code point, in one run."""
    out = subprocess.run([xmltext, "class", *(f"{p:04X}" for p in points)], capture_output=True, text=True,
                         check=True)
    lines = out.stdout.splitlines()
    if len(lines) != len(points):
        sys.exit(f"xmltext class printed {len(lines)} lines for {len(points)} code points")
    return [set(line.split()) for line in lines]


def well_formed(names):
    """Which of the element names xmllint accepts, in one run."""
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for i, name in enumerate(names):
            path = os.path.join(folder, f"d{i}.xml")
            with open(path, "w", encoding="utf-8", errors="surrogatepass") as f:
                f.write(f'<?xml version="1.0" encoding="UTF-8"?><{name}/>')
            files.append(path)
        out = subprocess.run(["xmllint", "--oldxml10", "--nonet", "--noout", *files],
                             capture_output=True, text=True, errors="replace")
        bad = set(re.findall(r"^(\S+\.xml):\d+:", out.stderr, re.M))
        return [path not in bad for path in files]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    xmltext, appendix = sys.argv[1], sys.argv[2]
    c = read_ranges(appendix)
    letter = merge(c["BaseChar"] + c["Ideographic"])
    other = [(ord(ch), ord(ch)) for ch in ".-_:"]
    name_char = merge(letter + c["Digit"] + c["CombiningChar"] + c["Extender"] + other)
    checks = [("Letter", p, chr(p) + "x") for p in probes(letter)]
    checks += [("NameChar", p, "a" + chr(p)) for p in probes(name_char)]
    checks = [(cls, p, name) for cls, p, name in checks if not (0xD800 <= p <= 0xDFFF)]
    peer = well_formed([name for _, _, name in checks])
    listed = library_classes(xmltext, [point for _, point, _ in checks])
    failures = 0
    for (cls, point, _), accepted, classes in zip(checks, peer, listed):
        ours = cls in classes
        expected = PINNED.get((cls, point), accepted)
        if ours != expected:
            failures += 1
            print(f"U+{point:04X}: xmltext {'lists' if ours else 'does not list'} {cls}, "
                  f"xmllint {'accepts' if accepted else 'refuses'} it")
    print(f"{len(checks)} code points checked, {failures} differences")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
