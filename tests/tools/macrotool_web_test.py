#!/usr/bin/env python3
"""macrotool web on the tests' page server: the scrape and fill scripts print exactly their
variables, and an address of another host is refused before anything is loaded."""
import subprocess
import sys

tool = sys.argv[1]
scripts = 'tests/fixtures/macro/Data/Scripts'


def run(*args):
    result = subprocess.run([tool, 'web', *args], capture_output=True, timeout=120)
    # Lines end at line feeds only: a value may hold a carriage return.
    return result.returncode, [line for line in result.stdout.decode('utf-8').split('\n') if line]


failures = []
code, lines = run('--serve', '/summary.html', scripts, 'scrape.xml')
expected = ['Callback: BROWSER_RUN', 'APPNO=WC-100001', 'PREM_Count=3',
            'PREM_1=8810,"Clerical Office","120,000"', 'PREM_2=5403,Carpentry,"250,000"',
            'PREM_3=7380,Drivers,"80,000"', 'HAS_TOTAL=1', 'TOTAL=24,310', 'TOTAL_NUM=24310']
if code != 0 or lines != expected:
    failures.append('scrape: exit %d, %r' % (code, lines))

code, lines = run('--serve', '/application.html', scripts, 'fill.xml', '--in', 'tests/fixtures/macro/fill-in.txt')
for wanted in ('NAME_OUT=Smith & Sons', 'LIMIT_OUT=1,000', 'OPS_OUT=Office work'):
    if code != 0 or wanted not in lines:
        failures.append('fill: exit %d, %s missing from %r' % (code, wanted, lines))

# Values holding "%" are read back as they stand: the whole table, the condition, the formatting.
code, lines = run('--serve', '/discounts.html', scripts, 'percent.xml')
expected = ['Callback: BROWSER_RUN', 'PCT_Count=2', 'PCT=Discount,5%\rRate,"95% of manual"\r', 'DISC=1',
            'RATE=95% of manual']
if code != 0 or lines != expected:
    failures.append('percent: exit %d, %r' % (code, lines))

code, lines = run('http://192.0.2.1/', scripts, 'scrape.xml')
if code != 1 or lines:
    failures.append('outside address: exit %d, %r' % (code, lines))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
