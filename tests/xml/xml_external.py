"""Loading never reaches outside the document: external subsets and entities are not read.

Usage: xml_external.py XMLPARSE
Documents whose external subset, general entities or parameter entities name a file
written here or an http://127.0.0.1:PORT/ address of a listener started here are loaded
with `xmlparse --resolve`: the file's text never appears in the output, the listener gets
no connection, and xmlparse exits 0 or 1 (never by a signal).
"""
import os
import socket
import subprocess
import sys
import tempfile

XMLPARSE = os.path.abspath(sys.argv[1])
SECRET = "kelvor-secret-8d1f"
failures = []

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
listener.setblocking(False)
port = listener.getsockname()[1]

with tempfile.TemporaryDirectory() as work:
    secret = os.path.join(work, "secret.txt")
    with open(secret, "w") as f:
        f.write(f"<!ENTITY leak '{SECRET}'>{SECRET}\n")
    url = f"http://127.0.0.1:{port}/x"
    documents = {
        "subset-file": f'<!DOCTYPE r SYSTEM "{secret}"><r/>',
        "subset-file-uri": f'<!DOCTYPE r SYSTEM "file://{secret}"><r/>',
        "subset-relative": '<!DOCTYPE r SYSTEM "secret.txt"><r/>',
        "subset-http": f'<!DOCTYPE r PUBLIC "-//K//X" "{url}"><r/>',
        "entity-file": f'<!DOCTYPE r [<!ENTITY x SYSTEM "file://{secret}">]><r>&x;</r>',
        "entity-relative": '<!DOCTYPE r [<!ENTITY x SYSTEM "secret.txt">]><r>&x;</r>',
        "entity-http": f'<!DOCTYPE r [<!ENTITY x SYSTEM "{url}">]><r>&x;</r>',
        "parameter-file": f'<!DOCTYPE r [<!ENTITY % p SYSTEM "{secret}"> %p;]><r>&leak;</r>',
        "parameter-http": f'<!DOCTYPE r [<!ENTITY % p SYSTEM "{url}"> %p;]><r/>',
        "attribute-entity": f'<!DOCTYPE r [<!ENTITY x SYSTEM "{secret}">]><r a="&x;"/>',
    }
    for name, text in documents.items():
        path = os.path.join(work, f"{name}.xml")
        with open(path, "w") as f:
            f.write(text)
        out = subprocess.run([XMLPARSE, "--resolve", path], capture_output=True, check=False, timeout=60, cwd=work)
        output = out.stdout.decode("utf-8", errors="replace") + out.stderr.decode("utf-8", errors="replace")
        if out.returncode not in (0, 1):
            failures.append(f"{name}: exit {out.returncode}")
        if SECRET in output:
            failures.append(f"{name}: the file's text appears in the output")
        if name == "subset-file" and "-- External subset of the DTD not found." not in output:
            failures.append(f"{name}: no report of the external subset")
        if name == "entity-file" and f"in document {path}  -- Unresolvable entity reference: &x;" not in output:
            failures.append(f"{name}: the unresolved reference and its document are not named")
    try:
        connection, _ = listener.accept()
        connection.close()
        failures.append("the listener got a connection")
    except BlockingIOError:
        pass

listener.close()
for failure in failures:
    print(failure)
print(f"{len(documents)} documents, {len(failures)} failures")
sys.exit(1 if failures else 0)
