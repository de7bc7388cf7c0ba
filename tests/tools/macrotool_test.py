"""Runs macrotool on the macro fixtures as a reviewer would, from the source folder, and
checks stdout, stderr and the exit code exactly."""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

TOOL = sys.argv[1]
SCRIPTS = "tests/fixtures/macro/Data/Scripts"
failures = []


def run(args, env=None):
    return subprocess.run([TOOL] + args, capture_output=True, text=True, env=env)


def check(name, got, expected):
    if got != expected:
        failures.append(f"{name}:\n  expected {expected!r}\n  got      {got!r}")


env = dict(os.environ, KELVOR_PROGRAM_DIR="tests/fixtures/macro")
result = run(["run", SCRIPTS, "vars.xml", "--in", "tests/fixtures/macro/in.txt"], env)
check("run vars.xml exit", result.returncode, 0)
check("run vars.xml stdout", result.stdout,
      "PHONE_AREA=617\nPHONE_PH3=555\nPHONE_PH4=1212\nPHONE=6175551212\nAMOUNT=1234.56\n"
      "STATE_NAME=Massachusetts\nEFF_MONTH=07\nEFF_DAY=01\nEFF_YEAR=2026\nEFF=07/01/2026\nI=3\nPRODUCER=MA-0042\n")
check("run vars.xml stderr", result.stderr, "")

result = run(["dump", SCRIPTS, "all-commands.xml"])
check("dump all-commands.xml exit", result.returncode, 0)
lines = result.stdout.splitlines()
check("dump all-commands.xml lines", len(lines), 24)
check("dump all-commands.xml steps", [line.split("\t")[0] for line in lines], [str(i) for i in range(1, 25)])
for ending in ("\t214\t214\tenabled\tCallback\tPerform Callback using \"HELLO\" as the Identifier",
               "\t209\t209\tenabled\tSet Parameter\tSet the Variable X to 1 [Trimmed, Numeric]",
               "\t229\t229\tdisabled\tComment\tBrought in by the Include command"):
    check(f"dump line ending {ending!r}", any(line.endswith(ending) for line in lines), True)
check("dump include follows its command", lines[8].split("\t")[1:3] if len(lines) > 8 else None, ["229", "229"])

for file, message in (("include-self.xml", 'The script "include-self.xml" includes itself.\n'),
                      ("bad-type.xml", 'Command 2 of the script "bad-type.xml" has no known ObjectType (999).\n')):
    result = run(["dump", SCRIPTS, file])
    check(f"dump {file} exit", result.returncode, 1)
    check(f"dump {file} stdout", result.stdout, "")
    check(f"dump {file} stderr", result.stderr, message)

# The empty command is no command the executor knows: the run halts at once.
result = run(["run", SCRIPTS, "all-commands.xml"], env)
check("run all-commands.xml exit", result.returncode, 2)
check("run all-commands.xml stdout", result.stdout, "")
check("run missing script exit", run(["run", SCRIPTS, "missing.xml"]).returncode, 1)
# An include that leaves the scripts folder is refused, naming the file; nothing runs.
result = run(["run", SCRIPTS, "include-outside.xml"], env)
check("run include-outside.xml exit", result.returncode, 1)
check("run include-outside.xml stdout", result.stdout, "")
check("run include-outside.xml stderr", result.stderr,
      'The included script "../x.xml" lies outside the scripts folder, so the script cannot be loaded.\n')


def command(code, elements=""):
    return f"<Command><CommandType>{code}</CommandType><ObjectType>{code}</ObjectType>{elements}</Command>"


def write_script(folder, name, commands):
    with open(os.path.join(folder, name), "w") as f:
        f.write("<Macro><Commands>" + "".join(commands) + "</Commands></Macro>\n")


with tempfile.TemporaryDirectory() as folder:
    # Forty scripts each including the next twice would make 2^40 commands: refused at once.
    for i in range(40):
        include = command(213, f"<FileName>s{i + 1}.xml</FileName>")
        write_script(folder, f"s{i}.xml", [include, include] if i < 39 else [command(209, "<VarName>A</VarName>")])
    result = run(["dump", folder, "s0.xml"])
    check("dump s0.xml exit", result.returncode, 1)
    check("dump s0.xml stderr", result.stderr,
          'The Include of "s1.xml" in the script "s0.xml" brings the script past 10000 commands, so it cannot be '
          'loaded.\n')
    # A While End with no While is refused when the script loads, naming the command.
    write_script(folder, "loose-end.xml", [command(209, "<VarName>A</VarName><VarValue>1</VarValue>"), command(208)])
    result = run(["run", folder, "loose-end.xml"], env)
    check("run loose-end.xml exit", result.returncode, 1)
    check("run loose-end.xml stderr", result.stderr,
          'Command 2 of the script "loose-end.xml" is a While End with no While before it, so the script cannot be '
          'run.\n')
    # Require Data has no one to ask without the window: the run ends at it, exit 2 and no
    # message, whether the variable has a value or not.
    write_script(folder, "require.xml", [command(209, "<VarName>A</VarName><VarValue>1</VarValue>"),
                                         command(225, "<ExternalDataID>USER_ID</ExternalDataID>"),
                                         command(209, "<VarName>B</VarName><VarValue>2</VarValue>")])
    with open(os.path.join(folder, "in.txt"), "w") as f:
        f.write("USER_ID=agent\n")
    for extra in ([], ["--in", os.path.join(folder, "in.txt")]):
        result = run(["run", folder, "require.xml"] + extra, env)
        check(f"run require.xml {extra} exit", result.returncode, 2)
        check(f"run require.xml {extra} stdout", result.stdout, "A=1\n")
        check(f"run require.xml {extra} stderr", result.stderr, "")
    # A value that doubles in a loop stops at its limit, naming the variable (under a memory
    # limit, so that a fault could not take the machine's memory).
    write_script(folder, "doubling.xml", [command(209, "<VarName>A</VarName><VarValue>x</VarValue>"),
                                          command(207, "<A>A</A><Expression>7</Expression>"),
                                          command(209, "<VarName>A</VarName><VarValue>%A%%A%</VarValue>"),
                                          command(208)])
    result = subprocess.run(["prlimit", "--as=2000000000", TOOL, "run", folder, "doubling.xml"], capture_output=True,
                            text=True, env=env)
    check("run doubling.xml exit", result.returncode, 2)
    check("run doubling.xml box", result.stderr.splitlines()[-1:],
          ['Putting in the variable "A" would make a text of more than 1048576 characters, so the run stops.'])


# Every kind of thing under an include's name and under the script's own name, through dump
# and run. A file the program may not read is met as root by dropping the capabilities that
# let root read any file.
KINDS = {
    "regular": "",
    "missing": "",
    "dangling link": "it is a link to {nowhere}, which does not exist",
    "FIFO": "it is a FIFO (named pipe), not a regular file",
    "socket": "it is a socket, not a regular file",
    "folder": "it is a folder, not a regular file",
    "unreadable": "Permission denied",
}
# setpriv (util-linux, which scripts/setup.sh installs) keeps root from a file; without it
# those checks fail.
NO_SETPRIV = "setpriv is not installed, so root cannot be kept from a file (scripts/setup.sh installs util-linux)"


def make(kind, path, text, nowhere):
    if kind in ("regular", "unreadable"):
        with open(path, "w") as f:
            f.write(text)
        if kind == "unreadable":
            os.chmod(path, 0)
    elif kind == "dangling link":
        os.symlink(nowhere, path)
    elif kind == "FIFO":
        os.mkfifo(path)
    elif kind == "socket":
        with socket.socket(socket.AF_UNIX) as s:
            s.bind(path)
    elif kind == "folder":
        os.mkdir(path)


def run_as_program(kind, args):
    """None when a file root may not read cannot be made here."""
    if kind == "unreadable" and os.geteuid() == 0:
        if not shutil.which("setpriv"):
            return None
        return subprocess.run(["setpriv", "--bounding-set", "-dac_override,-dac_read_search", TOOL] + args,
                              capture_output=True, text=True, env=env)
    return run(args, env)


def script_text(commands):
    return "<Macro><Commands>" + "".join(commands) + "</Commands></Macro>\n"


set_b = command(209, "<VarName>B</VarName><VarValue>2</VarValue>")
main_commands = [command(209, "<VarName>A</VarName><VarValue>1</VarValue>"),
                 command(213, "<FileName>part.xml</FileName>"),
                 command(209, "<VarName>C</VarName><VarValue>3</VarValue>")]


def run_kind(kind, mode, name):
    """Runs mode on main.xml of a fresh folder with the kind under name (main.xml itself, or
    the part.xml it includes): the folder, the reason the kind gives and the result (None
    when root cannot be kept from a file here)."""
    with tempfile.TemporaryDirectory() as folder:
        nowhere = os.path.join(folder, "nowhere.xml")
        if name != "main.xml":
            write_script(folder, "main.xml", main_commands)
        make(kind, os.path.join(folder, name), script_text([set_b]), nowhere)
        result = run_as_program(kind, [mode, folder, "main.xml"])
        if result is None:
            failures.append(f"{name} {kind}: {NO_SETPRIV}")
        return folder, KINDS[kind].format(nowhere=nowhere), result


def expect(name, result, code, stderr, stdout=None):
    check(f"{name}: exit", result.returncode, code)
    check(f"{name}: stderr", result.stderr, stderr)
    if stdout is not None:
        check(f"{name}: stdout", result.stdout, stdout)


include = 'The script "main.xml" includes "part.xml" (command 2), which '
# Each case in a folder of its own: all run side by side, then are checked in order.
cases = [(kind, mode, name) for kind in KINDS for mode in ("dump", "run") for name in ("part.xml", "main.xml")]
with ThreadPoolExecutor(os.cpu_count()) as pool:
    runs = dict(zip(cases, pool.map(lambda case: run_kind(*case), cases)))
for kind in KINDS:
    for mode in ("dump", "run"):
        _, why, result = runs[(kind, mode, "part.xml")]
        if result:
            name = f"{mode} with an include that is {kind}"
            if mode == "dump":
                check(f"{name}: commands", len(result.stdout.splitlines()),
                      {"regular": 4, "missing": 3, "dangling link": 3}.get(kind, 0))
            if kind == "regular":
                expect(name, result, 0, "", "A=1\nB=2\nC=3\n" if mode == "run" else None)
            elif kind in ("missing", "dangling link"):
                because = f" ({why})" if why else ""
                expect(name, result, 0, include + f"was not found{because}: nothing is included for it.\n",
                       "A=1\nC=3\n" if mode == "run" else None)
            else:
                expect(name, result, 1, include + f"cannot be read: {why}. The script cannot be loaded.\n", "")
        folder, why, result = runs[(kind, mode, "main.xml")]
        if result:
            name = f"{mode} of a script that is {kind}"
            if kind == "regular":
                expect(name, result, 0, "", "B=2\n" if mode == "run" else None)
            elif kind in ("missing", "dangling link"):
                because = f": {why}" if why else ""
                expect(name, result, 1, f'The script "main.xml" was not found in {folder}{because}.\n', "")
            else:
                expect(name, result, 1, f'The script "{folder}/main.xml" cannot be read: {why}.\n', "")


# Each kind of thing under the names of the two commands that read a data file (a name-value
# file under NameValues/, a translation file under the program folder's translations), and a
# file holding a NUL byte: the run reads a regular file and passes over nothing at all without
# a word; anything else it names on stderr with what it is and goes on as if nothing lay there
# (the variables removed, exit 0). Nothing waits on a FIFO.
AGENCY = "NAME=Kelvor Agency\r\nPRODUCER=MA-0042\r\n"
CODES = '<T><Translation id="X"><Option id="MA"><Value>Massachusetts</Value></Option></Translation></T>'
data_commands = [
    command(226, "<FileName>agency.txt</FileName><FieldName>PRODUCER</FieldName><VarName>A</VarName>"),
    command(227, "<VarIn>%STATE%</VarIn><VarOut>B</VarOut><FileName>codes.xml</FileName><Topic>X</Topic>")]


def not_read(step, command_name, path, why):
    return f"Step {step} ({command_name}): The file {path} cannot be read: {why}. It is taken as missing.\n"


for kind in [*KINDS, "NUL byte"]:
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        nowhere = os.path.join(folder, "nowhere.xml")
        write_script(folder, "main.xml", data_commands)
        with open(os.path.join(folder, "in.txt"), "w") as f:
            f.write("STATE=ma\n")
        agency = os.path.join(folder, "NameValues", "agency.txt")
        codes = os.path.join(folder, "Data", "Scripts", "Translations", "codes.xml")
        for path, text in ((agency, AGENCY), (codes, CODES)):
            os.makedirs(os.path.dirname(path))
            if kind == "NUL byte":
                with open(path, "w") as f:
                    f.write(text[:10] + "\0" + text[10:])
            else:
                make(kind, path, text, nowhere)
        current = os.path.join(folder, "current")
        os.mkdir(current)
        args = ["run", folder, "main.xml", "--in", os.path.join(folder, "in.txt")]
        data_env = dict(os.environ, KELVOR_PROGRAM_DIR=folder)
        if kind == "unreadable" and os.geteuid() == 0:
            if not shutil.which("setpriv"):
                failures.append(f"data file unreadable: {NO_SETPRIV}")
                continue
            args = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", TOOL] + args
        else:
            args = [TOOL] + args
        result = subprocess.run(args, capture_output=True, text=True, env=data_env, cwd=current, timeout=60)
        name = f"run with data files that are {kind}"
        if kind == "regular":
            expect(name, result, 0, "", "A=MA-0042\nB=Massachusetts\n")
        elif kind == "missing":
            expect(name, result, 0, "", "")
        else:
            why = ("it holds a NUL byte (at byte 11), so it is not a text file" if kind == "NUL byte"
                   else KINDS[kind].format(nowhere=nowhere))
            expect(name, result, 0, not_read(1, "Get Name Value From File", agency, why) +
                   not_read(2, "Translate", codes, why), "")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("macrotool: all checks passed")
