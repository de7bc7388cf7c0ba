#!/usr/bin/env python3
"""The bureau script as a reviewer checks it: macrotool's outline of the installed script
has its three requests and no variable window; run on the imitation bureau site without
classes it asks for the class count, reports completion and reads the first number."""
import os
import subprocess
import sys

tool, build = sys.argv[1], sys.argv[2]
scripts = os.path.join(build, 'program', 'Data', 'Scripts')
failures = []

dump = subprocess.run([tool, 'dump', scripts, 'MA_WCRIB.xml'], capture_output=True, text=True, timeout=60)
if dump.returncode != 0:
    failures.append('dump: exit %d %s' % (dump.returncode, dump.stderr))
if dump.stdout.count('Show Variable List') != 0:
    failures.append('dump: a variable window')
callbacks = [line for line in dump.stdout.splitlines() if 'Perform Callback using' in line]
if len(callbacks) != 3:
    failures.append('dump: %d callbacks: %r' % (len(callbacks), callbacks))

web = subprocess.run([tool, 'web', '--serve', '/mass/Products/Membership/login.aspx', scripts, 'MA_WCRIB.xml',
                      '--in', 'tests/fixtures/wcrib/in.txt'], capture_output=True, text=True, timeout=120)
lines = web.stdout.splitlines()
requested = []
for line in lines:
    if line.startswith('Callback: ') and (not requested or requested[-1] != line):
        requested.append(line)
if web.returncode != 0:
    failures.append('web: exit %d %s' % (web.returncode, web.stderr[-2000:]))
if requested != ['Callback: BROWSER_RUN', 'Callback: TESSARON_GET_CLASS_COUNT', 'Callback: SHOW_COMPLETE']:
    failures.append('web: callbacks %r' % requested)
if lines.count('APPLICATION_NUMBER=WC-100001') != 1:
    failures.append('web: no single application number in %r' % lines)
if 'APPLICATION_CLASS_Count=0' not in lines:
    failures.append('web: classes read %r' % lines)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
