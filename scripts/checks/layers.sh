#!/usr/bin/env bash
# Checks every include the compiler made in the build folder (the first argument, else
# $KELVOR_BUILD_DIR, else build/), and every #include line of the sources, against the layers
# and each library's links, and docs/architecture.md's link table against those links (see
# layers.py). An include a header outside the tree or generated into a build folder makes is
# judged at the project file whose include led there; a linked header as the file it leads to.
# Fails naming the file and line of each include against them, each top folder of code
# without a layer (a hidden one or a link too), and each row of the table that differs; fails,
# saying so, without a built build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/scripts/checks/layers.py" "$root" "${1:-${KELVOR_BUILD_DIR:-$root/build}}"
