"""Every tool that writes an output file, at odd destinations, each laid out in a fresh
temporary folder under the name out.pdf: a link to a file (and a chain of links) is followed,
the link stays a link and the new file is at its target, exit 0; a link to nothing (and one
into a missing folder), a FIFO, a folder, a socket and a missing folder are refused with
exit 1 and a message naming the file, and left as they were. Never waits on the FIFO.

usage: output_destinations_test.py WORKSHEET FILL_FORM PRINT_TEXT DATA_FOLDER DOCUMENT"""
import os
import socket
import stat
import subprocess
import sys
import tempfile

worksheet, fill_form, print_text, data, document = sys.argv[1:6]
quote = ["--data", data, "--state", "MA", "--plan", "1", "--date", "08/01/2026",
         "--class", "8810=120000", "--company", "Pier Cafe"]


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


failures = []
for writer, command, wrote in WRITERS:
    for destination, lay, target in DESTINATIONS:
        case = f"{writer} into {destination}"
        with tempfile.TemporaryDirectory() as folder:
            lay(folder)
            out = f"{folder}/missing/out.pdf" if destination == "a missing folder" else f"{folder}/out.pdf"
            before = listing(folder)
            try:
                result = subprocess.run(command(out), capture_output=True, text=True, timeout=120,
                                        env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            except subprocess.TimeoutExpired:
                failures.append(f"{case}: still running after 120 s")
                continue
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

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print(f"{len(WRITERS)} writers x {len(DESTINATIONS)} destinations: links followed, the rest refused and left as they were")
