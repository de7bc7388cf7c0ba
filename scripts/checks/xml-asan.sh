#!/usr/bin/env bash
# Builds the XML library's tests (xml and xml_tests only) with AddressSanitizer and
# UndefinedBehaviorSanitizer in BUILD/asan and runs them. Fails on any test failure or
# sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
out="$build/asan"
source "$root/scripts/sanitized-build.sh"
sanitized_build "$out" "address;undefined" xml_tests -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_EXE_LINKER_FLAGS=""
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The test of a parse refused memory runs in the ordinary builds only: under the sanitizer an
# allocation past the process's address space ends the process instead of raising
# std::bad_alloc, so the refusal that test recovers from cannot happen here.
"$out/tests/xml_tests" --gtest_brief=1 --gtest_filter=-XmlParserMemory.MendAParserRefusedMemoryParsesAgain
echo "xml-asan: the XML tests pass under AddressSanitizer and UndefinedBehaviorSanitizer"
