#!/usr/bin/env bash
# Checks that every class, member, file and test the README and docs/ name in backticks
# exists in the source tree (see doc_names.py); fails naming the page, the line and the name.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/checks/doc_names.py" "$root"
