"""The parser's judgement of well-formedness against libxml2's.

Usage: xml_peers.py XMLPARSE
Over small documents made here, a few per rule of the readers and the well-formedness
handlers (with near misses that are well formed), xmlparse exits 0 exactly when
`xmllint --oldxml10 --nonet --noout` does, and 1 otherwise; it never dies by a signal.
Differences kept on purpose sit in a second table with both answers pinned.
"""
import os
import subprocess
import sys
import tempfile

XMLPARSE = sys.argv[1]
failures = []

# Each rule: documents that are well formed and near misses that are not.
DOCUMENTS = [
    # Root element, nesting and text around the root.
    b"<r/>", b"<r></r>", b"\n <r/> \n", b"<a/><b/>", b"x<r/>", b"<r/>x", b"<r>", b"</r>",
    b"<r><a></r></a>", b"<r></R>", b"", b"   ",
    b"<a>" * 200 + b"</a>" * 200, b"<a>" * 200 + b"</a>" * 199,
    # Names.
    b"<1r/>", b"<_r/>", b"<:r/>", b"<r.-9/>", b"<-r/>", b"<r\xc3\xa9/>", b"<\xc3\xa9/>", b"<r\xcc\x80/>",
    b"<\xcc\x80/>", b"<r\xe0\xb8\xb3/>",
    # Attributes.
    b"<r a='1' b=\"2\"/>", b"<r a = '1'/>", b"<r a='1'b='2'/>", b"<r a/>", b"<r a=1/>", b"<r a='1' a='2'/>",
    b"<r a='<'/>", b"<r a='>'/>", b"<r a='&amp;&lt;&#65;&#x42;'/>", b"<r a='&'/>", b"<r a='&#0;'/>",
    b"<r a='&#;'/>", b"<r a='&1;'/>", b"<r a='\"'/>", b"<r a=\"'\"/>", b"<r 1a='x'/>", b"<r a='x\x01'/>",
    # Text, references and CDATA.
    b"<r>a &amp; b</r>", b"<r>&lt;&gt;&apos;&quot;</r>", b"<r>&#65;&#x10000;</r>", b"<r>&#0;</r>",
    b"<r>&#xD800;</r>", b"<r>&#xFFFE;</r>", b"<r>&#12a;</r>", b"<r>&#x;</r>", b"<r>& b</r>", b"<r>&1;</r>",
    b"<r>a]]>b</r>", b"<r>a]]&gt;b</r>", b"<r>a]>b</r>", b"<r>a>b</r>", b"<r>\x01</r>", b"<r>\x0c</r>",
    b"<r><![CDATA[<&]]></r>", b"<r><![CDATA[a]]]]></r>", b"<r><![CDATA[a</r>", b"<![CDATA[x]]><r/>",
    b"<r/><![CDATA[x]]>", b"<r/>&amp;",
    # Comments and processing instructions.
    b"<r><!----></r>", b"<r><!-- a - b --></r>", b"<r><!--a--b--></r>", b"<r><!--a---></r>", b"<r><!--></r>",
    b"<!--c--><r/><!--d-->", b"<r><?p?></r>", b"<r><?p d?></r>", b"<r><?xml d?></r>", b"<r><?XmL?></r>",
    b"<r><?xml-x d?></r>", b"<?>", b"<r><?></r>", b"<r><? p?></r>", b"<r><?1p?></r>", b"<?p?><r/><?q?>",
    # XML declaration and encodings.
    b"<?xml version='1.0'?><r/>", b"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>",
    b"<?xml version='1.0' standalone='yes'?><r/>", b"<?xml version='1.0' standalone='maybe'?><r/>",
    b"<?xml version='1 0'?><r/>", b"<?xml encoding='UTF-8'?><r/>", b" <?xml version='1.0'?><r/>",
    b"<?xml version='1.0' encoding='ISO-8859-1'?><r>\xe9</r>", b"<r>\xc3\x28</r>", b"<r>\xff</r>",
    b"\xef\xbb\xbf<r/>", b"\xff\xfe<\x00r\x00/\x00>\x00", b"<?xml version='1.0' encoding='x y'?><r/>",
    # Document type declaration (no subset).
    b"<!DOCTYPE r><r/>", b"<!DOCTYPE r SYSTEM 'r.dtd'><r/>", b"<!DOCTYPE r PUBLIC '-//A//B' 'r.dtd'><r/>",
    b"<!DOCTYPE r PUBLIC '{' 'r.dtd'><r/>", b"<!DOCTYPE r 'x'><r/>", b"<!DOCTYPE><r/>", b"<!DOCTYPE 1r><r/>",
    b"<r/><!DOCTYPE r>", b"<!DOCTYPE r><!DOCTYPE r><r/>", b"<!DOCTYPE r SYSTEM><r/>",
    # Internal subsets: declarations, parameter entities, comments and processing instructions.
    b"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>", b"<!DOCTYPE r [<!ELEMENT r (a,(b|c)+)?>]><r/>",
    b"<!DOCTYPE r [<!ELEMENT r (a,b|c)>]><r/>", b"<!DOCTYPE r [<!ELEMENT r (#PCDATA|a)>]><r/>",
    b"<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r/>", b"<!DOCTYPE r [<!ELEMENT r (#PCDATA|a)*>]><r/>",
    b"<!DOCTYPE r [<!ELEMENT r>]><r/>", b"<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT r EMPTY>]><r/>",
    b"<!DOCTYPE r [<!ATTLIST r a CDATA \"x>y\">]><r/>", b"<!DOCTYPE r [<!ATTLIST r a CDATA #DEFAULT>]><r/>",
    b"<!DOCTYPE r [<!ATTLIST r a (x|y) 'x' b NOTATION (n) #IMPLIED>]><r/>",
    b"<!DOCTYPE r [<!ATTLIST r a CDATA '<'>]><r/>", b"<!DOCTYPE r [<!ATTLIST r a CDATA 'x'b CDATA 'y'>]><r/>",
    b"<!DOCTYPE r [<!ENTITY e 'v'>]><r>&e;</r>", b"<!DOCTYPE r [<!ENTITY e 'v' x>]><r/>",
    b"<!DOCTYPE r [<!ENTITY %p 'v'>]><r/>", b"<!DOCTYPE r [<!ENTITY e 'a&#0;b'>]><r/>",
    b"<!DOCTYPE r [<!ENTITY % p '<!ELEMENT r ANY>'> %p;]><r/>", b"<!DOCTYPE r [<!ENTITY % p \"%p;\"> %p;]><r/>",
    b"<!DOCTYPE r [<!ENTITY e SYSTEM 'e.ent' NDATA n><!NOTATION n SYSTEM 'n'>]><r/>",
    b"<!DOCTYPE r [<!NOTATION n PUBLIC 'p'>]><r/>", b"<!DOCTYPE r [<!NOTATION n SYSTEM>]><r/>",
    b"<!DOCTYPE r [<?p d?><!--c-->]><r/>", b"<!DOCTYPE r [<?>]><r/>", b"<!DOCTYPE r [<!--a--b-->]><r/>",
    b"<!DOCTYPE r [stray]><r/>", b"<!DOCTYPE r [<!FOO r>]><r/>",
    # Internal subsets as the document reader hands them on.
    b"<!DOCTYPE r [<!ENTITY e 'v'>]><r>&e;</r>", b"<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r/>",
    b"<!DOCTYPE r [<!ATTLIST r a CDATA 'x>y'>]><r/>", b"<!DOCTYPE r [<!-- ] ' --><?p ]?>]><r/>",
    b"<!DOCTYPE r [<!ENTITY % p '<!ENTITY e \"v\">'> %p;]><r>&e;</r>", b"<!DOCTYPE r [ junk ]><r/>",
    b"<!DOCTYPE r [<!ELEMENT r (a,|b)>]><r/>", b"<!DOCTYPE r [<!ENTITY e SYSTEM 'x.ent'>]><r/>",
    b"<!DOCTYPE r [<!ENTITY e 'v'>]]><r/>", b"<!DOCTYPE r [<!ENTITY e 'v'><r/>",
    # Tags.
    b"<r  ></r  >", b"<r/ >", b"<r></ r>", b"< r/>", b"<r x='1'/ >", b"<r><>", b"<r></>",
]

# Kept on purpose: (document, xmlparse's exit, xmllint's exit).
PINNED = [
    # An undeclared general entity without a DTD: the reader leaves it to the text reading.
    (b"<r>&e;</r>", 0, 1),
    (b"<r a='&e;'/>", 0, 1),
    # White space after the keyword is required; libxml2 lets it pass.
    (b"<!DOCTYPEr><r/>", 1, 0),
]


def exit_of(args):
    out = subprocess.run(args, capture_output=True, check=False, timeout=60)
    return out.returncode


def check(document, work, index):
    path = os.path.join(work, f"d{index}.xml")
    with open(path, "wb") as f:
        f.write(document)
    ours = exit_of([XMLPARSE, path])
    theirs = exit_of(["xmllint", "--oldxml10", "--nonet", "--noout", path])
    if ours < 0:
        failures.append(f"xmlparse died by signal {-ours} on {document[:80]!r}")
    elif ours not in (0, 1):
        failures.append(f"xmlparse exited {ours} on {document[:80]!r}")
    return ours, 0 if theirs == 0 else 1


with tempfile.TemporaryDirectory() as work:
    for i, document in enumerate(DOCUMENTS):
        ours, theirs = check(document, work, i)
        if ours != theirs:
            failures.append(f"{document[:80]!r}: xmlparse {ours}, xmllint {theirs}")
    for i, (document, pinned_ours, pinned_theirs) in enumerate(PINNED):
        ours, theirs = check(document, work, 1000 + i)
        if (ours, theirs) != (pinned_ours, pinned_theirs):
            failures.append(f"pinned {document[:80]!r}: xmlparse {ours}, xmllint {theirs}, "
                            f"pinned {pinned_ours} and {pinned_theirs}")

for failure in failures:
    print(failure)
print(f"{len(DOCUMENTS) + len(PINNED)} documents, {len(failures)} differences")
sys.exit(1 if failures else 0)
