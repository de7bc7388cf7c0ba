#!/usr/bin/env bash
# Set-up, build, then every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVOR_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Extra checks that are not unit tests (fuzzing) hook in here; the unit tests run last so
# that their summary closes the output.
for check in "$root"/scripts/checks/*.sh; do
  [[ -e "$check" ]] || continue
  echo "== $(basename "$check")"
  bash "$check" "$build"
done
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
