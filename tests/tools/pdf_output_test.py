"""Printing into a PDF file that cannot be written, through the three tools that print on the
printer: fill-form --pdf, worksheet --print-pdf and print-text --pdf, and the PDF export of
worksheet --pdf, a file the agent named as the tool bar's PDF button does. Into a tiny tmpfs that
fills up (made in a private mount namespace, so nothing outside the test sees it) each exits
non-zero with "The PDF file <name> could not be written." and leaves no file, an earlier file
under the name as it was; onto /dev/full refused as a device, /dev/full still the device; a
missing folder, a read-only one and a folder given as the file are named as such.

usage: pdf_output_test.py FILL_FORM WORKSHEET PRINT_TEXT DATA_FOLDER DOCUMENT
Fails, saying why, where no mount namespace can be made."""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

fill_form, worksheet, print_text, data, document = sys.argv[1:6]
quote = ["--data", data, "--state", "MA", "--plan", "1", "--date", "08/01/2026",
         "--class", "5403=250000", "--class", "8810=120000", "--company", "Harbor Tool & Die Co."]
TOOLS = {
    "fill-form": lambda pdf: [fill_form] + quote + ["--pdf", pdf],
    "worksheet": lambda pdf: [worksheet] + quote + ["--print-pdf", pdf],
    "print-text": lambda pdf: [print_text, "--pdf", pdf, document],
    # The PDF export to a file the agent named: refused in the same words, the older file kept.
    "worksheet --pdf": lambda pdf: [worksheet] + quote + ["--pdf", pdf],
}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


def full_disk():
    """Each tool into an 8 KB tmpfs holding only an earlier file; the listing and that file's
    text after each run are printed by the shell inside the namespace."""
    with tempfile.TemporaryDirectory() as mount:
        probe = run(["unshare", "-rm", "sh", "-c", 'mount -t tmpfs -o size=8k tmpfs "$0"', mount])
    if probe.returncode != 0:
        return "no private mount namespace with a tmpfs can be made here: " + probe.stderr.strip()
    for name, command in TOOLS.items():
        with tempfile.TemporaryDirectory() as mount:
            pdf = os.path.join(mount, "out.pdf")
            script = ('mount -t tmpfs -o size=8k tmpfs "$1" && shift && printf earlier > "$0" && '
                      '"$@"; echo "exit=$?"; ls -A "$(dirname "$0")"; cat "$0"')
            result = run(["unshare", "-rm", "sh", "-c", script, pdf, mount] + command(pdf))
            lines = result.stdout.splitlines()
            check(f"The PDF file {pdf} could not be written." in result.stderr,
                  f"{name} on a full disk: {result.stderr!r}")
            check(any(line.startswith("exit=") and line != "exit=0" for line in lines),
                  f"{name} on a full disk exits non-zero: {lines}")
            check(lines[-2:] == ["out.pdf", "earlier"], f"{name} on a full disk leaves only the earlier file: {lines}")
        with tempfile.TemporaryDirectory() as mount:
            pdf = os.path.join(mount, "out.pdf")
            script = 'mount -t tmpfs -o size=8k,ro tmpfs "$1" && shift && "$@"; echo "exit=$?"'
            result = run(["unshare", "-rm", "sh", "-c", script, pdf, mount] + command(pdf))
            check(f"The folder {mount} for the PDF file {pdf} cannot be written to." in result.stderr
                  and "exit=0" not in result.stdout, f"{name} into a read-only folder: {result.stderr!r}")
    return None


def dev_full():
    for name, command in TOOLS.items():
        result = run(command("/dev/full"))
        check(result.returncode != 0, f"{name} onto /dev/full exits non-zero")
        check("The PDF file /dev/full could not be written: it is a device, not a regular file." in result.stderr,
              f"{name} onto /dev/full: {result.stderr!r}")
        check(stat.S_ISCHR(os.stat("/dev/full").st_mode), f"{name} left /dev/full a device")


def folders():
    with tempfile.TemporaryDirectory() as folder:
        missing = os.path.join(folder, "no-such-folder")
        for name, command in TOOLS.items():
            result = run(command(os.path.join(missing, "x.pdf")))
            check(result.returncode != 0 and f"The folder {missing} for the PDF file {missing}/x.pdf does not exist."
                  in result.stderr, f"{name} into a missing folder: {result.stderr!r}")
            result = run(command(folder))
            check(result.returncode != 0 and f"The PDF file {folder} cannot be made: it is a folder." in result.stderr,
                  f"{name} into a folder: {result.stderr!r}")
        check(os.listdir(folder) == [], "nothing was made")


dev_full()
folders()
unmade = full_disk() if shutil.which("unshare") else "unshare is not installed"
for failure in failures:
    print("FAIL:", failure)
if unmade:
    print("FAIL: the full-disk case cannot be made here:", unmade)
if failures or unmade:
    sys.exit(1)
print("every tool refused every output it could not write")
