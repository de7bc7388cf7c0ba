"""Every tool that writes an output file, at odd destinations, each laid out in a fresh
temporary folder under the name out.pdf: a link to a file (and a chain of links) is followed,
the link stays a link and the new file is at its target, exit 0; a link to nothing (and one
into a missing folder), a FIFO, a folder, a socket and a missing folder are refused with
exit 1 and a message naming the file, and left as they were. Never waits on the FIFO.

And the read side: each file a tool reads (the quote folder's datainfo.ini and customer
table, a rate table, a form file, a text document, a macro script, the PDF engine module),
laid as a link to a regular file, is read (exit 0); as a FIFO, a folder or a link to nothing
it is refused at once, exit non-zero, with a message naming it, and left as it was.

The cases are independent, each in a folder of its own, and run side by side; the readers'
program folder is prepared once and copied for each case.

usage: output_destinations_test.py WORKSHEET FILL_FORM PRINT_TEXT DATA_FOLDER DOCUMENT QUOTE_STORE RATE_QUOTE MACROTOOL"""
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

worksheet, fill_form, print_text, data, document, quote_store, rate_quote, macrotool = sys.argv[1:9]
quote = ["--data", data, "--state", "MA", "--plan", "1", "--date", "08/01/2026",
         "--class", "8810=120000", "--company", "Pier Cafe"]
terms = quote[2:-2]  # the quote without its data folder and company


def is_pdf(path):
    with open(path, "rb") as f:
        return f.read(5) == b"%PDF-"


def is_fields(path):
    with open(path, "rb") as f:
        return b"G8=Pier Cafe" in f.read()


# (writer, its command for a destination, its output check)
WRITERS = [
    ("worksheet --pdf (the PDF export)", lambda out: [worksheet] + quote + ["--pdf", out], is_pdf),
    ("worksheet --print-pdf", lambda out: [worksheet] + quote + ["--print-pdf", out], is_pdf),
    ("fill-form --pdf", lambda out: [fill_form] + quote + ["--pdf", out], is_pdf),
    ("fill-form --fields", lambda out: [fill_form] + quote + ["--fields", out], is_fields),
    ("print-text", lambda out: [print_text, "--pdf", out, document], is_pdf),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def socket_file(path):
    s = socket.socket(socket.AF_UNIX)
    s.bind(path)
    s.close()


# (destination, how it is laid out in the folder, where the new file lands or None: refused)
DESTINATIONS = [
    ("a link to a file", lambda f: (write(f"{f}/other/target.pdf", "earlier"),
                                    os.symlink("other/target.pdf", f"{f}/out.pdf")), "other/target.pdf"),
    ("a link to a link to a file", lambda f: (write(f"{f}/target.pdf", "earlier"),
                                              os.symlink("target.pdf", f"{f}/middle.pdf"),
                                              os.symlink("middle.pdf", f"{f}/out.pdf")), "target.pdf"),
    ("a dangling link", lambda f: os.symlink("absent.pdf", f"{f}/out.pdf"), None),
    ("a dangling link into a missing folder", lambda f: os.symlink("/nonexistent/dir/x.pdf", f"{f}/out.pdf"), None),
    ("a FIFO", lambda f: os.mkfifo(f"{f}/out.pdf"), None),
    ("a folder", lambda f: os.mkdir(f"{f}/out.pdf"), None),
    ("a socket", lambda f: socket_file(f"{f}/out.pdf"), None),
    ("a missing folder", lambda f: None, None),
]


def listing(folder):
    """Every entry under the folder: its kind, a link's target, a file's bytes."""
    out = []
    for root, dirs, files in os.walk(folder):
        for name in sorted(dirs + files):
            path = os.path.join(root, name)
            mode = os.lstat(path).st_mode
            entry = os.path.relpath(path, folder)
            if stat.S_ISLNK(mode):
                entry += " -> " + os.readlink(path)
            elif stat.S_ISREG(mode):
                with open(path, "rb") as f:
                    entry += ": " + f.read().hex()[:64]
            else:
                entry += " " + stat.filemode(mode)[0]
            out.append(entry)
    return sorted(out)


def run_tool(case, command):
    """The tool's run; None, noted as a failure, when it was still running after 120 s."""
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    except subprocess.TimeoutExpired:
        failures.append(f"{case}: still running after 120 s")
        return None


def write_case(writer, command, wrote, destination, lay, target):
    case = f"{writer} into {destination}"
    with tempfile.TemporaryDirectory() as folder:
        lay(folder)
        out = f"{folder}/missing/out.pdf" if destination == "a missing folder" else f"{folder}/out.pdf"
        before = listing(folder)
        result = run_tool(case, command(out))
        if not result:
            return
        after = listing(folder)
        if target:
            if result.returncode != 0:
                failures.append(f"{case}: exit {result.returncode}, {result.stderr.strip()!r}")
            elif not wrote(f"{folder}/{target}"):
                failures.append(f"{case}: the new file is not at {target}")
            # The same entries, links unchanged, no temporary file: only the target's bytes.
            strip = lambda entries: [e.split(": ")[0] if e.startswith(target + ": ") else e for e in entries]
            if strip(after) != strip(before):
                failures.append(f"{case}: {before} became {after}")
        else:
            if result.returncode != 1:
                failures.append(f"{case}: exit {result.returncode}, expected 1")
            if out not in result.stderr:
                failures.append(f"{case}: the message does not name {out}: {result.stderr.strip()!r}")
            if after != before:
                failures.append(f"{case}: {before} became {after}")


def prepare(folder):
    """The program folder's data and forms, a quote folder holding one quote, and a document."""
    program = os.path.dirname(os.path.abspath(data))
    shutil.copytree(data, f"{folder}/Data")
    shutil.copytree(f"{program}/ACORD", f"{folder}/ACORD")
    shutil.copy(f"{program}/libpdfeng200a.so", f"{folder}/libpdfeng200a.so")
    shutil.copy(document, f"{folder}/doc.txt")
    os.mkdir(f"{folder}/Q")
    saved = subprocess.run([quote_store, "--data", f"{folder}/Data", "--quotes", f"{folder}/Q", "save", *terms,
                            "--company", "Pier Cafe"], capture_output=True, text=True, timeout=120)
    if saved.returncode != 0:
        failures.append(f"the first save: {saved.stderr.strip()!r}")


# (what a tool reads, the file relative to the prepared folder, the tool's command)
READERS = [
    ("quote-store save: datainfo.ini", "Q/datainfo.ini",
     lambda f: [quote_store, "--data", f"{f}/Data", "--quotes", f"{f}/Q", "save", *terms, "--company", "B"]),
    ("quote-store list: a customer table", "Q/CUST_LOB.DBF",
     lambda f: [quote_store, "--data", f"{f}/Data", "--quotes", f"{f}/Q", "list"]),
    ("rate-quote: a rate table", "Data/WCPLAN.DBF", lambda f: [rate_quote, "--data", f"{f}/Data", *terms]),
    ("fill-form: the form file", "ACORD/acord130.crd",
     lambda f: [fill_form, "--data", f"{f}/Data", *quote[2:], "--forms", f"{f}/ACORD", "--form", "acord130",
                "--fields", f"{f}/fields.dat"]),
    ("print-text: the document", "doc.txt", lambda f: [print_text, "--pdf", f"{f}/out.pdf", f"{f}/doc.txt"]),
    ("macrotool dump: the script", "Data/Scripts/MA_WCRIB.xml",
     lambda f: [macrotool, "dump", f"{f}/Data/Scripts", "MA_WCRIB.xml"]),
    ("worksheet --pdf: the PDF engine module", "libpdfeng200a.so",
     lambda f: [worksheet, *quote, "--pdf", f"{f}/out.pdf", "--engine", f"{f}/libpdfeng200a.so"]),
]

# (source, how the file is laid in place of the prepared one, read or refused)
SOURCES = [
    ("a link to a regular file", lambda path: (os.makedirs(f"{path}.d"), os.rename(path, f"{path}.d/file"),
                                               os.symlink(f"{os.path.basename(path)}.d/file", path)), True),
    ("a FIFO", lambda path: (os.remove(path), os.mkfifo(path)), False),
    ("a folder", lambda path: (os.remove(path), os.mkdir(path)), False),
    ("a link to nothing", lambda path: (os.remove(path), os.symlink("absent", path)), False),
]

def read_case(prepared, reader, relative, command, source, lay, read):
    case = f"{reader} from {source}"
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(prepared, folder, symlinks=True, dirs_exist_ok=True)
        path = f"{folder}/{relative}"
        lay(path)
        before = listing(os.path.dirname(path))
        result = run_tool(case, command(folder))
        if not result:
            return
        if read:
            if result.returncode != 0:
                failures.append(f"{case}: exit {result.returncode}, {result.stderr.strip()!r}")
        else:
            if result.returncode == 0:
                failures.append(f"{case}: exit 0")
            said = result.stdout + result.stderr
            # Named whole, or as its name in its folder (the macro's "script ... in FOLDER").
            if path not in said and not (os.path.basename(path) in said and os.path.dirname(path) in said):
                failures.append(f"{case}: the message does not name {path}: {result.stderr.strip()!r}")
            after = [e for e in listing(os.path.dirname(path)) if not e.startswith(("datainfo.lck", "fields.dat"))]
            if after != [e for e in before if not e.startswith(("datainfo.lck", "fields.dat"))]:
                failures.append(f"{case}: {before} became {after}")


failures = []
with tempfile.TemporaryDirectory() as prepared, ThreadPoolExecutor(os.cpu_count()) as pool:
    prepare(prepared)
    runs = [pool.submit(write_case, *writer, *destination) for writer in WRITERS for destination in DESTINATIONS]
    runs += [pool.submit(read_case, prepared, *reader, *source) for reader in READERS for source in SOURCES]
    for run in runs:
        run.result()

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print(f"{len(WRITERS)} writers x {len(DESTINATIONS)} destinations: links followed, the rest refused and left as they were")
print(f"{len(READERS)} readers x {len(SOURCES)} sources: links followed, the rest refused at once, naming the file")
