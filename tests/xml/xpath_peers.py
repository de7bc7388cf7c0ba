#!/usr/bin/env python3
"""Checks the XPath evaluator against libxml2's xmllint --xpath over small documents made
here: for each expression, xpatheval and xmllint give the same node-set size (xmllint is
asked for count(EXPR)), the same string, the same number (15 significant digits, NaN equal
to NaN) or the same boolean. Where the evaluator answers otherwise than XPath 1.0 by choice
(docs/decisions.md, "XPath"), a second table pins both answers. A third table puts
position() and last() predicates on every axis (but namespace, whose answers differ by
choice) from several context nodes of a document whose elements carry distinct powers of
two: the count and the sum of those numbers name the node-set exactly. A fourth part
generates documents and steps from many context nodes at once (every axis but namespace,
with node tests, predicates that ask for positions and predicates that do not, and a
second step after some), where each node carries a power of two of its own, so that the
count and a few sums name each node-set exactly. Exits 1 on any difference.

usage: xpath_peers.py XPATHEVAL
"""
import math
import os
import random
import subprocess
import sys
import tempfile

DOCUMENTS = {
    "items": '<r><a id="x">1</a><a id="y">2</a><b/><c><a id="z">3</a></c></r>',
    "mixed": '<?xml version="1.0"?>\n<!-- top --><r xmlns:p="urn:p"><x k="1" l="2">t<y/>u<!--c-->'
             '<?pi d?></x><z>  spaced   text </z><w xml:lang="en-GB"><v/></w></r>',
    "numbers": "<r><n>1</n><n>2.50</n><n>-3</n><n>10</n></r>",
    "runs": "<r><e/>a<![CDATA[b]]>c<f/></r>",
    # Each element's n is a power of two of its own; some carry a second attribute.
    "powers": '<r n="1"><a n="2" m="3"><b n="4"/><c n="8">x<d n="16"/><d n="32" m="5"/></c><b n="64"/>y</a>'
              '<a n="128"><b n="256" m="7"/><c n="512"/><!--k--><b n="1024"/><c n="2048"><d n="4096"/></c></a>'
              '<c n="8192" m="9"/><b n="16384"/></r>',
}

# position() and last() predicates: every axis but namespace from each context path.
POSITION_CONTEXTS = ["r//c", "r/a/b", "r//d"]
POSITION_AXES = ["child", "descendant", "descendant-or-self", "parent", "ancestor", "ancestor-or-self",
                 "following-sibling", "preceding-sibling", "following", "preceding", "self", "attribute"]
POSITION_PREDICATES = ["1", "2", "position()<3", "position()<=2", "position()=2", "3>position()", "2>=position()",
                       "2=position()", "position()<2.5", "position()<=0", "position()=1.5", "last()",
                       "position()=last()", "last()=position()", "position()=last()-1", "position()<last()",
                       "position()>1", "last()-1", "last()-5", "position()<3][1",
                       "position()<3][last()", "position()<3 and true()",
                       # Forms decided once per node-set from its size.
                       "position()>last()-2", "last()-2<position()", "position()>=last()-1", "position()<last()-1",
                       "position()<=last() div 2", "position()=floor(last() div 2)", "last() div 2",
                       "position()>1 and position()<last()", "last()>2", "position()>last()-2][1"]

# (document, expression, kind): kind is the result type both must give.
CASES = [
    ("items", "r/a", "nodes"),
    ("items", "//a", "nodes"),
    ("items", "r//a", "nodes"),
    ("items", "//a[@id='y']", "nodes"),
    ("items", "r/*", "nodes"),
    ("items", "r/a[2]", "nodes"),
    ("items", "r/*[last()]", "nodes"),
    ("items", "r/*[position() < 3]", "nodes"),
    ("items", "//@id", "nodes"),
    ("items", "r/c/a/ancestor::*", "nodes"),
    ("items", "r/c/a/ancestor-or-self::node()", "nodes"),
    ("items", "r/b/preceding::*", "nodes"),
    ("items", "r/a[1]/following::*", "nodes"),
    ("items", "r/b/preceding-sibling::a", "nodes"),
    ("items", "r/a[1]/following-sibling::*", "nodes"),
    ("items", "//a/..", "nodes"),
    ("items", "//a | //b", "nodes"),
    ("items", "r/a[1]/self::a", "nodes"),
    ("items", "r/descendant::node()", "nodes"),
    ("items", "//text()", "nodes"),
    ("items", "r/a[@id='x' or @id='z']", "nodes"),
    ("items", "r/*[a]", "nodes"),
    ("items", "r/c/a/preceding::node()[1]", "nodes"),
    ("items", "(r/a)[2]", "nodes"),
    ("items", "/", "nodes"),
    ("items", "string(r/a)", "string"),
    ("items", "string(r)", "string"),
    ("items", "concat(string(r/a[1]), '-', string(r/a[2]))", "string"),
    ("items", "substring('12345', 1.5, 2.6)", "string"),
    ("items", "substring('12345', 0, 3)", "string"),
    ("items", "substring-before('a/b/c', '/')", "string"),
    ("items", "substring-after('a/b/c', '/')", "string"),
    ("items", "translate('abcab', 'ab', 'B')", "string"),
    ("items", "name(r/*[3])", "string"),
    ("items", "local-name(r/c/a/@id)", "string"),
    ("items", "string(r/a/@id)", "string"),
    ("items", "count(r//a)", "number"),
    ("items", "count(r/a[@id='y']/following::node())", "number"),
    ("items", "1 div 3", "number"),
    ("items", "7 mod 3", "number"),
    ("items", "-7 mod 3", "number"),
    ("items", "2 * 3.5 - 1", "number"),
    ("items", "floor(2.7)", "number"),
    ("items", "ceiling(-2.5)", "number"),
    ("items", "round(2.5)", "number"),
    ("items", "round(-1.5)", "number"),
    ("items", "number('abc')", "number"),
    ("items", "0.1 + 0.2", "number"),
    ("items", "1000000 * 1000000 * 1000", "number"),
    ("items", "number(' 12 ')", "number"),
    ("items", "number(r/a[2])", "number"),
    ("items", "r/a = 2", "boolean"),
    ("items", "r/a != 'x'", "boolean"),
    ("items", "r/b = r/a", "boolean"),
    ("items", "starts-with('abc', 'ab')", "boolean"),
    ("items", "contains('abc', 'd')", "boolean"),
    ("items", "true() and not(false())", "boolean"),
    ("items", "'1' = 1", "boolean"),
    ("numbers", "sum(r/n)", "number"),
    ("numbers", "number(r/n[2]) * 2", "number"),
    ("numbers", "string-length(string(r/n[2]))", "number"),
    ("numbers", "r/n[number(.) > 2]", "nodes"),
    ("numbers", "r/n = '2.50'", "boolean"),
    ("mixed", "node()", "nodes"),
    ("mixed", "//comment()", "nodes"),
    ("mixed", "r/x/node()", "nodes"),
    ("mixed", "r/x/text()", "nodes"),
    ("mixed", "r/x/processing-instruction()", "nodes"),
    ("mixed", "r/x/processing-instruction('pi')", "nodes"),
    ("mixed", "r/x/@*", "nodes"),
    ("mixed", "r/*/@*", "nodes"),
    ("mixed", "r/w/v[lang('en')]", "nodes"),
    ("mixed", "r/w/v[lang('fr')]", "nodes"),
    ("mixed", "normalize-space(string(r/z))", "string"),
    ("mixed", "string(r/x)", "string"),
    ("mixed", "string(r/x/processing-instruction())", "string"),
    ("mixed", "name(r/x/processing-instruction())", "string"),
    ("mixed", "string(r/x/comment())", "string"),
    ("runs", "r/node()", "nodes"),
    ("runs", "r/text()", "nodes"),
    ("runs", "string(r)", "string"),
]

# The evaluator's own answers where they differ from XPath 1.0, or where xmllint differs
# from it: (document, expression, xpatheval's last line, what xmllint is asked, its answer).
CHOICES = [
    # Division by zero gives NaN.
    ("items", "1 div 0", "number NaN", "string(1 div 0)", "Infinity"),
    # "5." is no number.
    ("items", "5. + 1", "number NaN", "5. + 1", "6"),
    ("items", "number('5.')", "number NaN", "number('5.')", "5"),
    # A node-set compared with a number or boolean compares texts.
    ("numbers", "r/n = 2.5", "boolean false", "r/n = 2.5", "true"),
    ("numbers", "r/n[1] = true()", "boolean false", "r/n[1] = true()", "true"),
    ("numbers", "r/n > 5", "boolean false", "r/n > 5", "true"),
    ("numbers", "count(r/n[. > 2])", "number 1", "count(r/n[. > 2])", "2"),
    # ... and so does one compared with <, >, <= or >= against a node-set or a string.
    ("numbers", "r/n[4] < '9'", "boolean true", "r/n[4] < '9'", "false"),
    ("numbers", "r/n[2] > r/n[4]", "boolean true", "r/n[2] > r/n[4]", "false"),
    # Arguments are not converted.
    ("items", "concat('a', 1)", "Argument mismatch error in concat(): Expression does not evaluate to string.",
     "concat('a', 1)", "a1"),
    ("items", "string-length(r/a)",
     "Argument mismatch error in string-length(): Expression does not evaluate to string.", "string-length(r/a)", "1"),
    # An absolute path parses only at the start or after "|".
    ("items", "(/r)", "No valid XPath expression prepared.", "count((/r))", "1"),
    ("items", "count(//a)", "No valid XPath expression prepared.", "count(//a)", "3"),
    # Sibling and document-order axes see a run of text once (the child axis does not).
    ("runs", "count(r/e/following-sibling::node())", "number 2", "count(r/e/following-sibling::node())", "4"),
    # The namespace axis holds "xmlns".
    ("mixed", "count(r/namespace::*)", "number 3", "count(r/namespace::*)", "2"),
    # Numbers of 1E15 and more, or below 0.00001, are written with an exponent.
    ("items", "string(1000000000000000)", 'string "1E15"', "string(1000000000000000)", "1e+15"),
    ("items", "string(0.0000001)", 'string "1E-7"', "string(0.0000001)", "1e-07"),
    ("items", "string(-1000000000000000)", 'string "-1E15"', "string(-1000000000000000)", "-1e+15"),
    # The following axis of an attribute holds its element's children, as XPath 1.0 has it;
    # xmllint (libxml2 2.9) starts after the element.
    ("items", "count(r/a[1]/@id/following::node())", "number 7", "count(r/a[1]/@id/following::node())", "6"),
    # Lengths count UTF-16 units.
    ("items", "string-length('\U0001F600')", "number 2", "string-length('\U0001F600')", "1"),
]


# Steps from many context nodes on generated documents: the contexts, axes, node tests and
# predicates combined (a sample of them), and steps that may follow.
MANY_CONTEXTS = ["r//*", "r//b", "r/*", "r//node()", "r//text()", "r//@*", "r//c/..", "r//*[@g = '0']", "r/*/*",
                 "(r//b | r//c)", "r//a[1]"]
MANY_AXES = ["child", "descendant", "descendant-or-self", "parent", "ancestor", "ancestor-or-self",
             "following-sibling", "preceding-sibling", "following", "preceding", "self", "attribute"]
MANY_TESTS = ["*", "node()", "b", "text()"]
MANY_PREDICATES = ["", "[not(boolean(self::c))]", "[b or text()]", "[@g = '1']", "[1]", "[last()]", "[position() = 2]",
                   "[position() mod 2 = 0]"]
MANY_NEXT = ["", "", "", "/preceding-sibling::*[1]", "/ancestor::*[2]", "/following::node()[1]", "/parent::*",
             "/descendant::*"]
GROUP = 45  # elements whose n are distinct powers of two, told apart by g (sums stay below 1E15)


def generated_document(seed):
    """A document of nested a, b, c and d elements below r with text, CDATA sections,
    comments and processing instructions, never two text-like siblings side by side. Each
    element carries n, a power of two, and g, its group; each other node's text is a power
    of two of its own. Returns the text and the number of groups."""
    rnd = random.Random(seed)
    counts = {"elements": 0, "leaves": 0}

    def element(name, depth):
        k = counts["elements"]
        counts["elements"] += 1
        parts, text_before = [], False
        # The root takes children until the document holds about a hundred elements.
        while (counts["elements"] < 100 if depth == 0 else len(parts) < rnd.randint(0, 5 if depth < 6 else 1)):
            kind = rnd.random()
            if kind < 0.55:
                parts.append(element(rnd.choice("abcd"), depth + 1))
                text_before = False
                continue
            if counts["leaves"] >= GROUP:
                parts.append("")
                continue
            value = str(2 ** counts["leaves"])
            if kind < 0.8:
                if text_before:
                    parts.append("")
                    continue
                parts.append(value if kind < 0.72 else "<![CDATA[%s]]>" % value)
                text_before = True
            else:
                parts.append("<!--%s-->" % value if kind < 0.9 else "<?p %s?>" % value)
                text_before = False
            counts["leaves"] += 1
        return '<%s n="%d" g="%d">%s</%s>' % (name, 2 ** (k % GROUP), k // GROUP, "".join(parts), name)

    text = element("r", 0)
    return text, (counts["elements"] + GROUP - 1) // GROUP


def many_context_queries(groups, rnd):
    """The expressions, each asked as a few number-valued queries that name its node-set:
    the count, the n of its elements group by group, the texts of its other tree nodes and
    the values of its attributes."""
    expressions = []
    for context in MANY_CONTEXTS:
        for axis in MANY_AXES:
            for test in MANY_TESTS:
                for predicate in MANY_PREDICATES:
                    if rnd.random() >= 0.3:
                        continue
                    expression = "%s/%s::%s%s%s" % (context, axis, test, predicate, rnd.choice(MANY_NEXT))
                    # xmllint starts an attribute's following axis after its element (see CHOICES).
                    if "following::" in expression and (context == "r//@*" or axis == "attribute"):
                        continue
                    expressions.append(expression)
    queries = []
    for e in expressions:
        queries.append("count(%s)" % e)
        queries += ["sum(%s/self::*[@g = '%d']/@n)" % (e, g) for g in range(groups)]
        queries.append("sum(%s/self::text()) + sum(%s/self::comment()) + sum(%s/self::processing-instruction())"
                       % (e, e, e))
        queries.append("sum(%s/self::node()[not(boolean(self::* | self::text() | self::comment() | "
                       "self::processing-instruction()))][..])" % e)
    return expressions, queries


def ours(tool, path, expression):
    run = subprocess.run([tool, path, expression], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    if run.returncode not in (0, 1) or not lines:
        raise RuntimeError("xpatheval failed on %r: %s%s" % (expression, run.stdout, run.stderr))
    return run.returncode, lines


def ours_batch(tool, path, expressions):
    """Our answers to number-valued expressions, one line each, from one run."""
    run = subprocess.run([tool, path, "-"], input="\n".join(expressions) + "\n", capture_output=True, text=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(expressions):
        raise RuntimeError("xpatheval gave %d lines for %d expressions: %s" % (len(lines), len(expressions), run.stderr))
    return lines


def theirs_batch(path, expressions):
    """xmllint's answers to the same, as strings, from one shell run."""
    commands = "".join("xpath string(%s)\n" % e for e in expressions)
    run = subprocess.run(["xmllint", "--shell", path], input=commands, capture_output=True, text=True)
    marker = "Object is a string : "
    answers = [line.split(marker, 1)[1] for line in run.stdout.splitlines() if marker in line]
    if len(answers) != len(expressions):
        raise RuntimeError("xmllint gave %d answers for %d expressions" % (len(answers), len(expressions)))
    return answers


def theirs(path, expression):
    run = subprocess.run(["xmllint", "--xpath", expression, path], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("xmllint failed on %r: %s" % (expression, run.stderr))
    return run.stdout[:-1] if run.stdout.endswith("\n") else run.stdout


def unquote(text):
    assert text.startswith('"') and text.endswith('"'), text
    out, i = [], 1
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            nxt = text[i + 1]
            if nxt == "u":
                out.append(chr(int(text[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append({"n": "\n", "r": "\r", "t": "\t"}.get(nxt, nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def same_number(a, b):
    x, y = float(a), float(b)
    if math.isnan(x) or math.isnan(y):
        return math.isnan(x) and math.isnan(y)
    return "%.15g" % x == "%.15g" % y


def main():
    if len(sys.argv) != 2:
        print("usage: xpath_peers.py XPATHEVAL", file=sys.stderr)
        return 2
    tool = sys.argv[1]
    failures = []
    positions = 0
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for name, text in DOCUMENTS.items():
            paths[name] = os.path.join(folder, name + ".xml")
            with open(paths[name], "w", encoding="utf-8") as f:
                f.write(text)
        for document, expression, kind in CASES:
            path = paths[document]
            code, lines = ours(tool, path, expression)
            head = lines[0]
            if kind == "nodes":
                mine_ok = code == 0 and head.startswith("node-set ")
                agree = mine_ok and int(head.split()[1]) == int(float(theirs(path, "count(%s)" % expression)))
            elif kind == "string":
                mine_ok = code == 0 and head.startswith("string ")
                agree = mine_ok and unquote(head[len("string "):]) == theirs(path, expression)
            elif kind == "number":
                mine_ok = code == 0 and head.startswith("number ")
                agree = mine_ok and same_number(head.split()[1], theirs(path, "string(%s)" % expression))
            else:
                mine_ok = code == 0 and head.startswith("boolean ")
                agree = mine_ok and head.split()[1] == theirs(path, expression).strip()
            if not agree:
                failures.append("%s: %s: ours %r" % (document, expression, lines))
        queries = []
        for context in POSITION_CONTEXTS:
            for axis in POSITION_AXES:
                for test in ("*", "node()"):
                    for predicate in POSITION_PREDICATES:
                        expression = "%s/%s::%s[%s]" % (context, axis, test, predicate)
                        value = "sum(%s)" if axis == "attribute" else "sum(%s/@n)"
                        queries += ["count(%s)" % expression, value % expression]
        mine = ours_batch(tool, paths["powers"], queries)
        answers = theirs_batch(paths["powers"], queries)
        for query, line, answer in zip(queries, mine, answers):
            if not line.startswith("number ") or not same_number(line.split()[1], answer):
                failures.append("powers: %s: ours %r, xmllint %r" % (query, line, answer))
        positions = len(queries) // 2
        steps = 0
        for seed in (1, 2, 3):
            text, groups = generated_document(seed)
            path = os.path.join(folder, "generated-%d.xml" % seed)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            expressions, queries = many_context_queries(groups, random.Random(seed))
            steps += len(expressions)
            mine = ours_batch(tool, path, queries)
            answers = theirs_batch(path, queries)
            for query, line, answer in zip(queries, mine, answers):
                if not line.startswith("number ") or not same_number(line.split()[1], answer):
                    failures.append("generated-%d: %s: ours %r, xmllint %r" % (seed, query, line, answer))
        for document, expression, mine, query, expected in CHOICES:
            path = paths[document]
            code, lines = ours(tool, path, expression)
            answer = theirs(path, query)
            if lines[-1] != mine or answer != expected:
                failures.append("choice %s: %s: ours %r, xmllint %r" % (document, expression, lines, answer))
    for failure in failures:
        print(failure)
    print("%d cases, %d position predicates, %d steps from many contexts, %d choices, %d differences"
          % (len(CASES), positions, steps, len(CHOICES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
