#!/usr/bin/env bash
# Configures a build folder with the sanitizers of KELVOR_SANITIZE and builds the targets
# named, for the checks in scripts/checks/. Sourced:
#   sanitized_build OUT "address;undefined" "TARGET..." [cmake arguments...]
# A failed configure or build prints the end of its log (OUT/configure.log, OUT/build.log)
# and fails.
sanitized_build() {
  local out=$1 sanitize=$2 targets=$3
  shift 3
  local root launcher=()
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  mkdir -p "$out"
  # Line tables only: the reports keep their files and lines, and the build takes less time.
  # A warning stops the program's own builds; here it does not (see CMakeLists.txt).
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKELVOR_BUILD_BENCH=OFF \
    -DKELVOR_WARNINGS_AS_ERRORS=OFF \
    "-DKELVOR_SANITIZE=$sanitize" "${launcher[@]}" "$@" >"$out/configure.log" 2>&1 \
    || { tail -40 "$out/configure.log"; return 1; }
  # shellcheck disable=SC2086  # the targets are words
  cmake --build "$out" --target $targets -j"$(nproc)" >"$out/build.log" 2>&1 \
    || { tail -40 "$out/build.log"; return 1; }
}
