#!/usr/bin/env bash
# Builds the browser tests with AddressSanitizer in BUILD/asan-web and runs the web-command
# tests, each in a process of its own as ctest does, with leak detection on. Qt WebEngine
# and the system libraries leak at exit and mismatch a delete of their own: those reports
# are passed over, and a leak or error counts only when a frame of its stack lies in this
# source tree. Fails on a test failure or such a report.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
out="$build/asan-web"
source "$root/scripts/sanitized-build.sh"
sanitized_build "$out" address web_browser_tests -DCMAKE_CXX_FLAGS="-O1"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0
failed=0
for test in $("$out/tests/web_browser_tests" --gtest_list_tests --gtest_filter='WebCommands.*' | sed -n 's/^  //p'); do
  log="$out/WebCommands.$test.log"
  status=0
  "$out/tests/web_browser_tests" --gtest_filter="WebCommands.$test" >"$log" 2>&1 || status=$?
  if ! grep -q "^\[       OK \]" "$log"; then
    echo "web-commands-asan: WebCommands.$test failed (see $log)"
    failed=1
  elif [[ $status -ne 0 ]] && grep -q " $root/" "$log"; then
    echo "web-commands-asan: WebCommands.$test: a sanitizer report names this source tree (see $log)"
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1
echo "web-commands-asan: the web-command tests pass under AddressSanitizer with no leak of ours"
