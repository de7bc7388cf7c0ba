#!/usr/bin/env bash
# Fuzzes the xBase table and index readers and the XML library's entry points side by side
# (the XML ones also with an error handler that always answers "go on"),
# each for a bounded time (XBASE_FUZZ_SECONDS, 40 by default; XML_FUZZ_SECONDS, 30 by default),
# with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. The targets are
# tests/fuzz/NAME.cpp, built in BUILD/fuzz with -DKELVOR_SANITIZE=fuzzer;address;undefined
# and seeded from their corpus folders with their dictionaries. XPath texts are capped at 64
# characters: nested predicates multiply their cost by the node count at each level, so a
# longer text alone could pass the timeout. Each fuzzer writes its own log; the check fails
# when any of them finds a crash, a hang or memory past the limit.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
out="$build/fuzz"
# Add a target here (and its source in tests/fuzz/ and tests/fuzz/CMakeLists.txt).
targets=(xbase_fuzz xml_load_fuzz xml_dtd_fuzz xml_go_on_fuzz xpath_fuzz)
declare -A corpus=([xbase_fuzz]=corpus [xml_load_fuzz]=xml-corpus [xml_dtd_fuzz]=xml-corpus [xml_go_on_fuzz]=xml-corpus
  [xpath_fuzz]=xpath-corpus)
declare -A dict=([xml_load_fuzz]=xml.dict [xml_dtd_fuzz]=xml.dict [xml_go_on_fuzz]=xml.dict [xpath_fuzz]=xpath.dict)
declare -A max_len=([xbase_fuzz]=16384 [xml_load_fuzz]=8192 [xml_dtd_fuzz]=8192 [xml_go_on_fuzz]=8192 [xpath_fuzz]=64)
declare -A seconds=([xbase_fuzz]=${XBASE_FUZZ_SECONDS:-40} [xml_load_fuzz]=${XML_FUZZ_SECONDS:-30}
  [xml_dtd_fuzz]=${XML_FUZZ_SECONDS:-30} [xml_go_on_fuzz]=${XML_FUZZ_SECONDS:-30} [xpath_fuzz]=${XML_FUZZ_SECONDS:-30})

source "$root/scripts/sanitized-build.sh"
mkdir -p "$out/artifacts"
sanitized_build "$out" "fuzzer;address;undefined" "${targets[*]}" \
  -DCMAKE_CXX_COMPILER="$(command -v clang++ || command -v clang++-14)" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKELVOR_BUILD_TESTS=OFF

# tmpfs when there is one: the xBase engine syncs files it rewrites.
if [[ -d /dev/shm && -w /dev/shm ]]; then tmp=/dev/shm/kelvor-fuzz.$$; else tmp="$out/tmp.$$"; fi
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT

declare -A pid
for target in "${targets[@]}"; do
  work="$out/$target-corpus"
  mkdir -p "$work" "$tmp/$target"
  options=(-max_total_time="${seconds[$target]}" -timeout=10 -rss_limit_mb=2048
    -max_len="${max_len[$target]}" -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1)
  if [[ -n "${dict[$target]:-}" ]]; then options+=(-dict="$root/tests/fuzz/${dict[$target]}"); fi
  TMPDIR="$tmp/$target" "$out/tests/fuzz/$target" "${options[@]}" \
    "$work" "$root/tests/fuzz/${corpus[$target]}" >"$out/$target.log" 2>&1 &
  pid[$target]=$!
done
status=0
for target in "${targets[@]}"; do
  if wait "${pid[$target]}"; then
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log" || true
    echo "fuzz: $target: no crash"
  else
    tail -60 "$out/$target.log"
    echo "fuzz: $target: the fuzzer found a crash, hang or leak of memory (input in $out/artifacts/, log $out/$target.log)" >&2
    status=1
  fi
done
exit "$status"
