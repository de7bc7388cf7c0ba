#!/usr/bin/env bash
# Set-up, build, then start the program on the demonstration data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVOR_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
program="$build/program/kelvorwc"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting the program under Xvfb (a virtual display)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
