#!/usr/bin/env python3
"""macrotool web on pages that redirect away from this machine (to 10.0.0.1 and to a
.invalid name), run inside a network namespace of its own that holds nothing but loopback,
under strace: the guarded browser makes no connection outside 127.0.0.0/8 and ::1 and asks
no resolver for a name. Then a page whose peer connection gathers candidates from STUN and
TURN servers (10.0.0.20, 10.0.0.21 and a .invalid name), in a namespace that also holds a
veth interface (192.0.2.1/24) and a default route, so that a send around the proxy would
succeed: nothing is sent but to loopback. The veth's peer lies in a second, empty namespace
with no address, so no host answers there and nothing leaves either namespace. Where such
namespaces cannot be made the test fails, saying why, without running the browser: it never
runs where a packet could leave the machine. Each run has namespaces of its own, so the runs go side by side."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

tool = os.path.abspath(sys.argv[1])
scripts = 'tests/fixtures/macro/Data/Scripts'
# The main frame redirected away, and a page whose image, frame and script are, with the
# script run on each and what it prints once the page has loaded (None: the page is refused).
ADDRESSES = [
    ('/redirect?to=http://10.0.0.1/redirected', 'scrape.xml', None),
    ('/redirect?to=http://example.invalid/redirected', 'scrape.xml', None),
    ('/redirects_away.html', 'loaded.xml', 'LOADED=1'),
]
# The socket through which systemd's resolver is asked for names (nscd's is left out: the
# program asks it for its user's name too).
RESOLVER_SOCKETS = ('/run/systemd/resolve',)

# Run inside the namespace: brings loopback up, makes sure nothing else is there, then
# runs the tool under strace.
INNER = r'''
import fcntl, os, socket, struct, subprocess, sys
interfaces = sorted(name for _, name in socket.if_nameindex())
if interfaces not in (['lo'], ['lo', 'rtc0']):
    print('namespace holds interfaces %r' % interfaces)
    sys.exit(3)
SIOCGIFFLAGS, SIOCSIFFLAGS, IFF_UP = 0x8913, 0x8914, 0x1
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack('16sH', fcntl.ioctl(s, SIOCGIFFLAGS, struct.pack('16sH', b'lo', 0)))[1]
fcntl.ioctl(s, SIOCSIFFLAGS, struct.pack('16sH', b'lo', flags | IFF_UP))
log, tool, address, scripts, script = sys.argv[1:6]
# --seccomp-bpf stops the browser only at the calls traced, not at every call it makes.
r = subprocess.run(['strace', '-f', '--seccomp-bpf', '-qq', '-s', '256', '-o', log,
                    '-e', 'trace=socket,connect,sendto,sendmsg,sendmmsg,write,close',
                    tool, 'web', '--serve', address, scripts, script],
                   capture_output=True, text=True, timeout=150)
sys.stdout.write(r.stdout + r.stderr)
sys.exit(0)
'''

# Run inside the namespace before INNER: a veth pair whose far end goes into a second
# network namespace that holds nothing else and has no address, this end 192.0.2.1/24 with
# a default route through it. Exit 4 (with the reason) where it cannot be made.
ROUTED = r'''
import subprocess, sys
def ip(*args, netns=None):
    command = ['ip', *args] if netns is None else ['nsenter', '-t', str(netns), '-n', 'ip', *args]
    r = subprocess.run(command, capture_output=True, text=True)
    if r.returncode != 0:
        print('"%s" failed: %s' % (' '.join(command), r.stderr.strip()))
        sys.exit(4)
    return r.stdout
peer = subprocess.Popen(['unshare', '-n', 'sh', '-c', 'echo ready; read line'],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
try:
    if peer.stdout.readline().strip() != 'ready':
        print('the peer namespace could not be made')
        sys.exit(4)
    ip('link', 'add', 'rtc0', 'type', 'veth', 'peer', 'name', 'rtc1')
    ip('link', 'set', 'rtc1', 'netns', str(peer.pid))
    ip('link', 'set', 'rtc1', 'up', netns=peer.pid)
    peer_addresses = ip('-o', 'addr', 'show', netns=peer.pid)
    if 'inet' in peer_addresses:
        print('the peer namespace holds addresses: ' + peer_addresses)
        sys.exit(4)
    # No IPv6 link-local address: one arriving late would count as a change of network.
    ip('link', 'set', 'rtc0', 'addrgenmode', 'none')
    ip('addr', 'add', '192.0.2.1/24', 'dev', 'rtc0')
    ip('link', 'set', 'rtc0', 'up')
    ip('route', 'add', 'default', 'via', '192.0.2.254', 'dev', 'rtc0')
    r = subprocess.run([sys.executable, '-c', sys.argv[1], *sys.argv[2:]])
    sys.exit(r.returncode)
finally:
    peer.stdin.close()
    peer.wait()
'''


def cannot_seal(why):
    """The sealed namespaces cannot be made here: a failure, and nothing runs unsealed."""
    print('FAILED, the sealed namespaces cannot be made here: ' + why)
    sys.exit(1)


def can_seal():
    if not shutil.which('unshare'):
        cannot_seal('unshare is not installed')
    if not shutil.which('strace'):
        cannot_seal('strace is not installed (scripts/setup.sh installs it)')
    probe = subprocess.run(['unshare', '-rn', sys.executable, '-c',
                            'import socket; print(" ".join(sorted(n for _, n in socket.if_nameindex())))'],
                           capture_output=True, text=True)
    if probe.returncode != 0:
        cannot_seal('no network namespace can be made here: ' + probe.stderr.strip())
    if probe.stdout.split() != ['lo']:
        cannot_seal('a new network namespace here holds more than loopback: ' + probe.stdout.strip())
    trace = subprocess.run(['unshare', '-rn', 'strace', '-f', '-o', '/dev/null', 'true'],
                           capture_output=True, text=True)
    if trace.returncode != 0:
        cannot_seal('strace cannot trace inside the namespace: ' + trace.stderr.strip())


def loopback(family, address):
    if family == 'AF_INET':
        return address.startswith('127.')
    return address in ('::1', '::ffff:127.0.0.1') or address.startswith('::ffff:127.')


# Chromium asks the kernel whether IPv6 is routable before it resolves any name, even
# "localhost", and WebRTC which local address the default route leaves from: a datagram
# socket connected to one of these fixed addresses, on which nothing is sent.
ROUTE_PROBES = {('2001:4860:4860::8888', '53'), ('8.8.8.8', '53')}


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
        target = (v6 or v4).group(1) if (v6 or v4) else None
        if name == 'connect' and target and port and (target, port.group(1)) in ROUTE_PROBES \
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


def traced(folder, name, address, script, routed):
    """Runs the tool on the address in a new namespace under strace: (exit, output, log text)."""
    log = os.path.join(folder, name + '.log')
    inner = [sys.executable, '-c', INNER, log, tool, address, scripts, script]
    command = ['unshare', '-rn'] + ([sys.executable, '-c', ROUTED] + inner[2:] if routed else inner)
    r = subprocess.run(command, capture_output=True, text=True, timeout=180)
    if r.returncode == 3:
        cannot_seal('the namespace is not sealed: ' + r.stdout.strip())
    text = open(log).read() if os.path.exists(log) else None
    return r.returncode, r.stdout + r.stderr, text


def main():
    can_seal()
    failures = []
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(len(ADDRESSES) + 1) as pool:
        routed = shutil.which('ip') and shutil.which('nsenter')
        webrtc = pool.submit(traced, folder, 'webrtc', '/webrtc.html', 'webrtc.xml', True) if routed else None
        runs = [pool.submit(traced, folder, 'redirect%d' % n, address, script, False)
                for n, (address, script, _) in enumerate(ADDRESSES)]
        for (address, _, loaded), run in zip(ADDRESSES, runs):
            code, output, text = run.result()
            if code != 0 or text is None:
                failures.append('%s: the traced run did not happen: %s' % (address, output))
                continue
            # The guard's report shows the browser met the redirect, and a loopback connection
            # shows the trace saw the browser's network at all.
            if 'Refused a request to another host' not in output:
                failures.append('%s: no refusal was reported: %s' % (address, output))
            if loaded and not re.search('^%s$' % re.escape(loaded), output, re.M):
                failures.append('%s: the script did not find the page loaded: %s' % (address, output[-2000:]))
            if not re.search(r'sin_addr=inet_addr\("127\.0\.0\.1"\)', text):
                failures.append('%s: the trace shows no loopback connection, so it proves nothing' % address)
            failures += ['%s: %s' % (address, call) for call in outside_calls(text)]
        # WebRTC beside a route that would carry its packets: the page says when gathering is
        # over, which shows the peer connection ran.
        routed_missing = None
        if not routed:
            routed_missing = 'ip or nsenter is not installed (scripts/setup.sh installs them)'
        else:
            code, output, text = webrtc.result()
            if code == 4:
                routed_missing = 'no veth pair can be made here: ' + output.strip()
            elif code != 0 or text is None:
                failures.append('webrtc: the traced run did not happen: %s' % output)
            else:
                if not re.search(r'^ICE=\s*COMPLETE WITH \d+', output, re.M):
                    failures.append('webrtc: the page did not finish gathering: %s' % output[-2000:])
                if not re.search(r'sin_addr=inet_addr\("127\.0\.0\.1"\)', text):
                    failures.append('webrtc: the trace shows no loopback connection, so it proves nothing')
                failures += ['webrtc: %s' % call for call in outside_calls(text)]
    for failure in failures:
        print(failure)
    if failures:
        return 1
    if routed_missing:
        cannot_seal('the redirects stayed on loopback, but the WebRTC page was not run: ' + routed_missing)
    return 0


if __name__ == '__main__':
    sys.exit(main())
