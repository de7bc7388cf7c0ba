#!/usr/bin/env bash
# Builds the XML library's tests (xml and xml_tests only) with AddressSanitizer and
# UndefinedBehaviorSanitizer in BUILD/asan and runs them. Fails on any test failure or
# sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
out="$build/asan"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVOR_BUILD_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_EXE_LINKER_FLAGS="" "-DKELVOR_SANITIZE=address;undefined" >/dev/null
cmake --build "$out" --target xml_tests -j"$(nproc)" >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$out/tests/xml_tests" --gtest_brief=1
echo "xml-asan: the XML tests pass under AddressSanitizer and UndefinedBehaviorSanitizer"
