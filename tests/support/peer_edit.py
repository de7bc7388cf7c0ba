"""Changes records of a table in place as another xBase program would (python3-dbf): the
records are rewritten and the table's index is not kept.

Usage: peer_edit.py TABLE FIELD VALUE all|RECORD...
RECORD numbers start at 1. A VALUE written n:TEXT is stored as a number.
"""
import sys

import dbf

path, field, value, *which = sys.argv[1:]
if value.startswith("n:"):
    value = float(value[2:])
table = dbf.Table(path)
table.open(dbf.READ_WRITE)
numbers = range(1, len(table) + 1) if which == ["all"] else [int(w) for w in which]
for number in numbers:
    with table[number - 1] as record:
        record[field.lower()] = value
table.close()
