"""A table's bytes changed as another program or a damaged disk leaves them: the tool tests
write fields, records and deletion marks straight into the .dbf file (the index is not kept),
and read its records back."""
import os
import struct


def table_file(folder, name):
    """The file of the table in the folder, whatever the case of its name."""
    return next(os.path.join(folder, n) for n in os.listdir(folder) if n.upper() == name)


def fields_of(raw):
    """Name -> (offset in the record, width) from a table's bytes."""
    out, at, offset = {}, 32, 1
    while raw[at] != 0x0D:
        name = raw[at:at + 11].split(b"\0")[0].decode().upper()
        out[name] = (offset, raw[at + 16])
        offset += raw[at + 16]
        at += 32
    return out


def _layout(raw):
    return int.from_bytes(raw[4:8], "little"), *struct.unpack("<HH", raw[8:12])


def _matches(raw, record, fields, first, where):
    if first is None:
        return True
    at, w = fields[first.upper()]
    return raw[record + at:record + at + w].decode("latin-1").strip() == where


def put_field(path, field, value, first=None, where=None, number=None):
    """Writes value (bytes, blank-padded) into the field of every record whose field
    `first` holds `where` (every record when first is None), the first such record only
    when where is given; or into record `number` (from 0, as records gives it)."""
    with open(path, "r+b") as f:
        raw = bytearray(f.read())
        count, header, length = _layout(raw)
        fields = fields_of(raw)
        offset, width = fields[field.upper()]
        for n in range(count):
            record = header + n * length
            if number is not None and n != number or not _matches(raw, record, fields, first, where):
                continue
            raw[record + offset:record + offset + width] = value.ljust(width, b" ")[:width]
            if first is not None:
                break
        f.seek(0)
        f.write(raw)


def mark_deleted(path, first, where):
    """The first live record whose field `first` holds `where` marked deleted."""
    with open(path, "r+b") as f:
        raw = bytearray(f.read())
        count, header, length = _layout(raw)
        fields = fields_of(raw)
        for n in range(count):
            record = header + n * length
            if raw[record] != ord("*") and _matches(raw, record, fields, first, where):
                raw[record] = ord("*")
                break
        f.seek(0)
        f.write(raw)


def fill_records(path, byte):
    """Every record's bytes (the deletion mark too) replaced by byte."""
    with open(path, "r+b") as f:
        raw = bytearray(f.read())
        count, header, length = _layout(raw)
        raw[header:header + count * length] = bytes([byte]) * (count * length)
        f.seek(0)
        f.write(raw)


def records(path):
    """The live records of the table, each a dict of its fields' texts without the blanks
    around them (names upper-cased), and its number from 0 under "#"."""
    with open(path, "rb") as f:
        raw = f.read()
    count, header, length = _layout(raw)
    fields = fields_of(raw)
    out = []
    for n in range(count):
        record = header + n * length
        if raw[record] == ord("*"):
            continue
        row = {name: raw[record + at:record + at + w].decode("latin-1").strip(" ") for name, (at, w) in fields.items()}
        row["#"] = n
        out.append(row)
    return out
