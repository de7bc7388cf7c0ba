"""What the tool tests share: the failures noted so far, a check that notes one, and a run
of a tool that gives its exit code and both outputs."""
import subprocess

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def run(*args):
    out = subprocess.run(args, capture_output=True, text=True, check=False)
    return out.returncode, out.stdout, out.stderr
