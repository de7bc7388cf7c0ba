#!/usr/bin/env python3
"""The e-mail tests' SMTP server (aiosmtpd) on 127.0.0.1: prints its port, then for each
message taken writes OUTDIR/messageN.json (subject, envelope, body text, attachments saved
beside it, the From, To and Cc headers' [display name, address] pairs, the Message-ID, the
longest header line's length, every header line of the message or of its parts
longer than 78 characters, or 76 when it holds an encoded word, and every encoded word that
does not decode on its own) and prints "RECEIVED <json>". Each RFC 2047 encoded word is
decoded on its own, as the standard has a reader do: a character whose bytes are split
over two words is a fault in each, never mended by joining the words first. The subject is
decoded so; the address headers are read by the standard library's parser, which reads
them the same when every word decodes on its own. --refuse-rcpt answers 550 to every recipient;
--hold-data SECONDS stores and reports each message, then holds its answer that long.
Runs until its standard input closes."""
import asyncio
import base64
import binascii
import codecs
import email
import json
import os
import re
import socket
import sys
from email import policy

from aiosmtpd.controller import Controller


def header_blocks(content, boundary):
    """The message's header lines and those of each of its parts, as sent."""
    blocks = [content.split(b'\r\n\r\n', 1)[0]]
    if boundary:
        for part in content.split(b'--' + boundary.encode('ascii'))[1:]:
            part = part.lstrip(b'\r\n')
            if part.startswith(b'--') or b'\r\n\r\n' not in part:
                continue
            blocks.append(part.split(b'\r\n\r\n', 1)[0])
    return [line for block in blocks for line in block.split(b'\r\n')]


def too_long(line):
    return len(line) > (76 if b'=?' in line else 78)


ENCODED_WORD = re.compile(r'=\?([^?\s*]+)(\*[^?\s]*)?\?([BbQq])\?([^?\s]*)\?=')


class UndecodableWord(Exception):
    pass


def decode_word(match):
    """The text of one encoded word alone; UndecodableWord says why it has none."""
    charset, encoding, text = match.group(1), match.group(3).upper(), match.group(4)
    try:
        if encoding == 'B':
            data = base64.b64decode(text, validate=True)
        else:
            data = re.sub(rb'=([0-9A-Fa-f]{2})', lambda m: bytes([int(m.group(1), 16)]),
                          text.replace('_', ' ').encode('ascii'))
        return data.decode(codecs.lookup(charset).name)
    except (binascii.Error, LookupError, UnicodeError, ValueError) as e:
        raise UndecodableWord(f'{match.group(0)}: {e}')


def decode_unstructured(value):
    """An unstructured header's text: each encoded word decoded on its own, the blanks
    between two adjacent encoded words dropped; a word that does not decode is read as
    U+FFFD (undecodable_words tells why)."""
    out, pending_blank, last_encoded = [], '', False
    for token in re.findall(r'\s+|\S+', re.sub(r'\r?\n(?=[ \t])', '', value)):
        if token.isspace():
            pending_blank = token
            continue
        match = ENCODED_WORD.fullmatch(token)
        if match:
            try:
                text = decode_word(match)
            except UndecodableWord:
                text = '\ufffd'
        else:
            text = token
        if not (match and last_encoded):
            out.append(pending_blank)
        out.append(text)
        pending_blank, last_encoded = '', bool(match)
    return ''.join(out)


def undecodable_words(lines):
    """Each encoded word of the header lines that does not decode on its own, with why."""
    faults = []
    for line in lines:
        for match in ENCODED_WORD.finditer(line.decode('ascii', 'replace')):
            try:
                decode_word(match)
            except UndecodableWord as e:
                faults.append(str(e))
    return faults


class Handler:
    def __init__(self, out, refuse, hold):
        self.out = out
        self.refuse = refuse
        self.hold = hold
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse:
            return '550 No such user here'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, 'message%d' % self.count)
        message = email.message_from_bytes(envelope.content, policy=policy.default)
        head = envelope.content.split(b'\r\n\r\n', 1)[0]
        lines = header_blocks(envelope.content, message.get_boundary())
        raw_subject = next((value for name, value in message.raw_items() if name.lower() == 'subject'), '')
        summary = {'subject': decode_unstructured(raw_subject), 'from': envelope.mail_from,
                   'to': envelope.rcpt_tos, 'body': '', 'attachments': [],
                   'headers': {name: [[a.display_name, a.addr_spec] for a in message[name].addresses]
                               for name in ('from', 'to', 'cc') if message[name] is not None},
                   'longest_header_line': max(len(line) for line in head.split(b'\r\n')),
                   'message_id': str(message['message-id'] or ''),
                   'header_lines_too_long': [line.decode('ascii', 'replace') for line in lines if too_long(line)],
                   'undecodable_encoded_words': undecodable_words(lines)}
        for part in message.walk():
            if part.is_multipart():
                continue
            data = part.get_payload(decode=True) or b''
            name = part.get_filename()
            if name:
                path = base + '_' + name
                with open(path, 'wb') as f:
                    f.write(data)
                summary['attachments'].append({'filename': name, 'path': path})
            else:
                summary['body'] += data.decode('utf-8')
        with open(base + '.tmp', 'w', encoding='utf-8') as f:
            json.dump(summary, f)
        os.replace(base + '.tmp', base + '.json')
        print('RECEIVED ' + base + '.json', flush=True)
        if self.hold:
            await asyncio.sleep(self.hold)
        return '250 Message accepted for delivery'


def main():
    out = sys.argv[1]
    refuse = '--refuse-rcpt' in sys.argv[2:]
    hold = float(sys.argv[sys.argv.index('--hold-data') + 1]) if '--hold-data' in sys.argv else 0
    probe = socket.socket()
    probe.bind(('127.0.0.1', 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Handler(out, refuse, hold), hostname='127.0.0.1', port=port)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == '__main__':
    main()
