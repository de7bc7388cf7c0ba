#!/usr/bin/env bash
# Checks every #include of the sources against the layers and each library's links (see
# layers.py). Fails naming the file and line of each include against them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/checks/layers.py" "$root"
