#!/usr/bin/env bash
# Configures and builds into build/ (or $KELVOR_BUILD_DIR).
# KELVOR_UNITY_BUILD=OFF compiles each source on its own, so that a change to a header
# recompiles only the sources that include it; ON (the folder's setting until changed, and
# CI's) compiles them in batches of 16, fastest from nothing. The folder keeps the last one given.
# Where ccache is installed it launches the compiler, so sources compiled before with the
# same text and flags come from its cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVOR_BUILD_DIR:-$root/build}
flags=()
# CI never opens a debugger: leaving out debug information saves a fifth of its compile time.
if [[ "${CI:-}" == true ]]; then
  flags+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
if [[ -n "${KELVOR_UNITY_BUILD:-}" ]]; then
  flags+=("-DCMAKE_UNITY_BUILD=$KELVOR_UNITY_BUILD")
fi
# Set or cleared each time, so that a folder configured with ccache still builds without it.
flags+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$(command -v ccache || true)")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
