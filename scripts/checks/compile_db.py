"""The compiles of a build folder as its compile_commands.json gives them, for the checks
that read what the compiler reads (layers.py, quote_members.py)."""
import json
import os
import re
import shlex
from pathlib import Path

# The flags that name the compile's outputs (the object, the dependency file) or make it
# compile: what is left reads the sources exactly as the compile does.
OUTPUT_FLAGS = {"-o", "-MF", "-MT", "-MQ"}
OUTPUT_SWITCHES = {"-c", "-MD", "-MMD"}
BATCH_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Compile:
    """One compile: its folder, its arguments, its source file and its object."""

    def __init__(self, entry):
        self.directory = entry["directory"]
        self.args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        self.file = os.path.normpath(os.path.join(self.directory, entry["file"]))
        self.object = None
        if "-o" in self.args:
            self.object = os.path.normpath(os.path.join(self.directory, self.args[self.args.index("-o") + 1]))

    def reading_args(self):
        """The command without what names its outputs or makes it compile."""
        args, skip = [], False
        for arg in self.args:
            if skip:
                skip = False
            elif arg in OUTPUT_FLAGS:
                skip = True
            elif arg not in OUTPUT_SWITCHES:
                args.append(arg)
        return args

    def batch_sources(self, build):
        """The files a unity batch the build generated includes; None for another compile."""
        if not self.file.startswith(str(build) + "/"):
            return None
        try:
            text = Path(self.file).read_text(errors="replace")
        except OSError:
            return None
        return [os.path.normpath(os.path.join(os.path.dirname(self.file), m.group(1)))
                for m in map(BATCH_INCLUDE.match, text.splitlines()) if m]


def compiles(build):
    """Every compile of the build folder; None when it has no compile_commands.json."""
    db = Path(build) / "compile_commands.json"
    if not db.is_file():
        return None
    return [Compile(entry) for entry in json.loads(db.read_text())]
