#!/usr/bin/env python3
"""A variable's value is data, "%" and references in it included: one table of data-in
values run through percent-values.xml on the application page (a Set, an If and a While on
"Not Blank", a popup, the page's text box filled from the script's reference and from the
command's ExternalDataID, and formatted scrapes of it). Each value comes out as it went in;
the script's own references behave as they always have."""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

tool = sys.argv[1]
scripts = 'tests/fixtures/macro/Data/Scripts'

# (value of V, other data-in lines, what V gives wherever it is put in)
CASES = [
    ('100% Roofing Inc', [], '100% Roofing Inc'),
    ('12.5%', [], '12.5%'),
    ('50%%', [], '50%%'),
    ('%', [], '%'),
    ('%OTHER%', ['OTHER=7.5%'], '%OTHER%'),  # a value is data, even naming a variable that exists
    ('%OTHER%', [], '%OTHER%'),
    ('%A%-%B%', [], '%A%-%B%'),
    ('Acme %PW% Roofing', ['PW=s3cret-pw'], 'Acme %PW% Roofing'),
]
# Data-in of every run, for the references written in the script.
COMMON = ['A=1', 'B=2', 'SELF=%SELF%']


def run(case):
    value, others, _ = case
    with tempfile.TemporaryDirectory() as folder:
        data_in = os.path.join(folder, 'in.txt')
        with open(data_in, 'w') as f:
            f.write('\n'.join(['V=' + value] + others + COMMON) + '\n')
        r = subprocess.run([tool, 'web', '--serve', '/application.html', scripts, 'percent-values.xml',
                            '--in', data_in], capture_output=True, timeout=120)
    lines = [line for line in r.stdout.decode('utf-8').split('\n') if line]
    return r.returncode, lines, r.stderr.decode('utf-8', 'replace')


failures = []
with ThreadPoolExecutor(max_workers=3) as pool:
    for case, (code, lines, errors) in zip(CASES, pool.map(run, CASES)):
        value, _, shown = case
        expected = ['SET_V=' + shown, 'TEXT=Discount %s today' % shown, 'IF_TEXT=not blank',
                    'WHILE_SEEN=' + shown, 'BOX=' + shown, 'FROM_BOX=Box holds ' + shown, 'BOX_FROM_ID=' + shown,
                    'JOINED=12', 'SELF_OUT=%SELF%']
        missing = [line for line in expected if line not in lines]
        if code != 0 or missing:
            failures.append('%r: exit %d, missing %r from %r' % (value, code, missing, lines))
        # A reference written in the script to a name that exists nowhere empties the text.
        if any(line.startswith('NOBODY_TEXT') for line in lines):
            failures.append('%r: x %%NOBODY%% y was not emptied: %r' % (value, lines))
        if ('Rate is ' + shown) not in errors.splitlines():
            failures.append('%r: the popup did not read "Rate is %s": %s' % (value, shown, errors[-500:]))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
