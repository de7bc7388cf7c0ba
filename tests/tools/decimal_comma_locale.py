"""The environment of a program run under a decimal-comma locale, as on a German desktop:
de_DE.UTF-8 made at test time from the system's locale sources (localedef, of the
"locales" package) in a temporary folder reached through LOCPATH, so that no test depends
on the locales the machine happens to have compiled. A test that cannot make it fails.
(The C++ tests' counterpart is tests/support/DecimalCommaLocale.h.)"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

NAME = "de_DE.UTF-8"
_made = {}


def _folder():
    """The folder holding the made locale (made once per run, removed at its end); raises
    RuntimeError saying why when it cannot be made."""
    if "folder" not in _made:
        folder = tempfile.mkdtemp(prefix="kelvor-locale-")
        atexit.register(shutil.rmtree, folder, True)
        try:
            made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, NAME)],
                                  capture_output=True, text=True, check=False)
        except OSError as error:
            raise RuntimeError(f"localedef could not be run (it comes with libc-bin): {error}") from error
        if made.returncode != 0:
            raise RuntimeError(f"localedef -i de_DE -f UTF-8 failed (exit {made.returncode}): are the \"locales\" "
                               f"package's sources in /usr/share/i18n? {made.stderr.strip()}")
        _made["folder"] = folder
    return _made["folder"]


def environment(base=None):
    """base (os.environ by default) with LOCPATH, LC_ALL and LANG naming the made locale;
    checked to give a decimal comma to a process that sets its locale from them."""
    env = dict(os.environ if base is None else base)
    env.update(LOCPATH=_folder(), LC_ALL=NAME, LANG=NAME)
    point = subprocess.run([sys.executable, "-c", "import locale; locale.setlocale(locale.LC_ALL, ''); "
                            "print(locale.localeconv()['decimal_point'], end='')"],
                           env=env, capture_output=True, text=True, check=False)
    if point.stdout != ",":
        raise RuntimeError(f"the made locale gives the decimal point {point.stdout!r} ({point.stderr.strip()})")
    return env


def c_environment(base=None):
    """base (os.environ by default) with the "C" locale and no LOCPATH."""
    env = dict(os.environ if base is None else base)
    env.pop("LOCPATH", None)
    env.update(LC_ALL="C", LANG="C")
    return env
