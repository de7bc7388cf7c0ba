#!/usr/bin/env python3
"""macrotool web on pages that redirect away from this machine (to 10.0.0.1 and to a
.invalid name), run inside a network namespace of its own that holds nothing but loopback,
under strace: the guarded browser makes no connection outside 127.0.0.0/8 and ::1 and asks
no resolver for a name. Where no such namespace can be made the test is skipped, saying
why: it never runs where a packet could leave the machine."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
tool = os.path.abspath(sys.argv[1])
scripts = 'tests/fixtures/macro/Data/Scripts'
# The main frame redirected away, and a page whose image, frame and script are.
ADDRESSES = [
    '/redirect?to=http://10.0.0.1/redirected',
    '/redirect?to=http://example.invalid/redirected',
    '/redirects_away.html',
]
# The socket through which systemd's resolver is asked for names (nscd's is left out: the
# program asks it for its user's name too).
RESOLVER_SOCKETS = ('/run/systemd/resolve',)

# Run inside the namespace: brings loopback up, makes sure nothing else is there, then
# runs the tool under strace.
INNER = r'''
import fcntl, os, socket, struct, subprocess, sys
interfaces = sorted(name for _, name in socket.if_nameindex())
if interfaces != ['lo']:
    print('namespace holds interfaces %r' % interfaces)
    sys.exit(3)
SIOCGIFFLAGS, SIOCSIFFLAGS, IFF_UP = 0x8913, 0x8914, 0x1
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack('16sH', fcntl.ioctl(s, SIOCGIFFLAGS, struct.pack('16sH', b'lo', 0)))[1]
fcntl.ioctl(s, SIOCSIFFLAGS, struct.pack('16sH', b'lo', flags | IFF_UP))
log, tool, address, scripts = sys.argv[1:5]
r = subprocess.run(['strace', '-f', '-qq', '-s', '256', '-o', log,
                    '-e', 'trace=socket,connect,sendto,sendmsg,sendmmsg,write,close',
                    tool, 'web', '--serve', address, scripts, 'scrape.xml'],
                   capture_output=True, text=True, timeout=150)
sys.stdout.write(r.stderr)
sys.exit(0)
'''


def skip(why):
    print('SKIPPED: ' + why)
    sys.exit(SKIP)


def can_seal():
    if not shutil.which('unshare'):
        skip('unshare is not installed')
    if not shutil.which('strace'):
        skip('strace is not installed (scripts/setup.sh installs it)')
    probe = subprocess.run(['unshare', '-rn', sys.executable, '-c',
                            'import socket; print(" ".join(sorted(n for _, n in socket.if_nameindex())))'],
                           capture_output=True, text=True)
    if probe.returncode != 0:
        skip('no network namespace can be made here: ' + probe.stderr.strip())
    if probe.stdout.split() != ['lo']:
        skip('a new network namespace here holds more than loopback: ' + probe.stdout.strip())
    trace = subprocess.run(['unshare', '-rn', 'strace', '-f', '-o', '/dev/null', 'true'],
                           capture_output=True, text=True)
    if trace.returncode != 0:
        skip('strace cannot trace inside the namespace: ' + trace.stderr.strip())


def loopback(family, address):
    if family == 'AF_INET':
        return address.startswith('127.')
    return address in ('::1', '::ffff:127.0.0.1') or address.startswith('::ffff:127.')


# Chromium asks the kernel whether IPv6 is routable before it resolves any name, even
# "localhost": a datagram socket connected to this fixed address, on which nothing is sent.
ROUTE_PROBE = ('2001:4860:4860::8888', '53')


def outside_calls(log_text):
    """Calls of the log that reach past loopback or ask a resolver."""
    found = []
    kinds = {}     # (thread, descriptor) -> socket type, from socket()
    probes = set()  # (thread, descriptor) of route probes still open
    pending = {}    # thread -> socket type of a socket() call not yet returned
    for line in log_text.splitlines():
        resumed = re.match(r'(\d+)\s+(?:[\d:.]+\s+)?<\.\.\. socket resumed>.*=\s+(\d+)', line)
        if resumed and resumed.group(1) in pending:
            kinds[(resumed.group(1), resumed.group(2))] = pending.pop(resumed.group(1))
            continue
        call = re.match(r'(\d+)\s+(?:[\d:.]+\s+)?(socket|connect|sendto|sendmsg|sendmmsg|write|close)\((\d+)?', line)
        if not call:
            continue
        tid, name = call.group(1), call.group(2)
        if name == 'socket':
            kind = 'SOCK_DGRAM' if 'SOCK_DGRAM' in line else 'other'
            made = re.search(r'\)\s+=\s+(\d+)', line)
            if made:
                kinds[(tid, made.group(1))] = kind
            else:
                pending[tid] = kind
            continue
        fd = (tid, call.group(3))
        if name == 'close':
            probes.discard(fd)
            continue
        if name in ('write', 'sendto', 'sendmsg', 'sendmmsg') and fd in probes:
            found.append('data sent on the route probe: ' + line)
            continue
        if name == 'write':
            continue
        port = re.search(r'sin6?_port=htons\((\d+)\)', line)
        v4 = re.search(r'sin_addr=inet_addr\("([^"]+)"\)', line)
        v6 = re.search(r'inet_pton\(AF_INET6, "([^"]+)"', line)
        unix = re.search(r'sun_path="([^"]+)"', line)
        if name == 'connect' and v6 and port and (v6.group(1), port.group(1)) == ROUTE_PROBE \
                and kinds.get(fd) == 'SOCK_DGRAM':
            probes.add(fd)
        elif port and port.group(1) == '53':
            found.append('a DNS query: ' + line)
        elif v4 and not loopback('AF_INET', v4.group(1)):
            found.append('outside 127.0.0.0/8: ' + line)
        elif v6 and not loopback('AF_INET6', v6.group(1)):
            found.append('outside ::1: ' + line)
        elif unix and unix.group(1).startswith(RESOLVER_SOCKETS):
            found.append('a resolver asked: ' + line)
    return found


def main():
    can_seal()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for n, address in enumerate(ADDRESSES):
            log = os.path.join(folder, 'trace%d.log' % n)
            r = subprocess.run(['unshare', '-rn', sys.executable, '-c', INNER, log, tool, address, scripts],
                               capture_output=True, text=True, timeout=180)
            if r.returncode == 3:
                skip('the namespace is not sealed: ' + r.stdout.strip())
            if r.returncode != 0 or not os.path.exists(log):
                failures.append('%s: the traced run did not happen: %s %s' % (address, r.stdout, r.stderr))
                continue
            text = open(log).read()
            # The guard's report shows the browser met the redirect, and a loopback connection
            # shows the trace saw the browser's network at all.
            if 'Refused a request to another host' not in r.stdout:
                failures.append('%s: no refusal was reported: %s' % (address, r.stdout))
            if not re.search(r'sin_addr=inet_addr\("127\.0\.0\.1"\)', text):
                failures.append('%s: the trace shows no loopback connection, so it proves nothing' % address)
            failures += ['%s: %s' % (address, call) for call in outside_calls(text)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
