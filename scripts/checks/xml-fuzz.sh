#!/usr/bin/env bash
# Fuzzes the XML library's entry points for a bounded time each (XML_FUZZ_SECONDS, 30 by
# default) with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, the entity
# expansion limit lowered so that one input stays far inside the timeout. Each target is
# tests/fuzz/NAME.cpp, seeded from its corpus folder with its dictionary. XPath texts are
# capped at 64 characters: nested predicates multiply their cost by the node count at
# each level, so a longer text alone could pass the timeout. Fails when a fuzzer finds a
# crash, a hang or memory past the limit.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
# Add a target here (and its source in tests/fuzz/).
targets=(xml_load_fuzz xml_dtd_fuzz xpath_fuzz)
declare -A corpus=([xml_load_fuzz]=xml-corpus [xml_dtd_fuzz]=xml-corpus [xpath_fuzz]=xpath-corpus)
declare -A dict=([xml_load_fuzz]=xml.dict [xml_dtd_fuzz]=xml.dict [xpath_fuzz]=xpath.dict)
declare -A max_len=([xml_load_fuzz]=8192 [xml_dtd_fuzz]=8192 [xpath_fuzz]=64)
out="$build/xml-fuzz"
mkdir -p "$out/artifacts"
cxx=$(command -v clang++ || command -v clang++-14)
mapfile -t sources < <(find "$root/xml" -name '*.cpp' | sort)
# The library once, then each target against it.
objects="$out/objects"
mkdir -p "$objects"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -DXML_MAX_ENTITY_EXPANSION=100000 -I"$root")
pids=()
objs=()
for source in "${sources[@]}"; do
  object="$objects/$(echo "${source#"$root"/}" | tr / _).o"
  objs+=("$object")
  if [[ ! -e "$object" || "$source" -nt "$object" || -n "$(find "$root/xml" -name '*.h' -newer "$object" -print -quit)" ]]; then
    "$cxx" "${flags[@]}" -c "$source" -o "$object" &
    pids+=($!)
    if (( ${#pids[@]} >= $(nproc) )); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
status=0
for target in "${targets[@]}"; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$root/tests/fuzz/$target.cpp" "${objs[@]}" -o "$out/$target"
  work="$out/$target-corpus"
  mkdir -p "$work"
  if "$out/$target" -max_total_time="${XML_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
      -max_len="${max_len[$target]}" -dict="$root/tests/fuzz/${dict[$target]}" \
      -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 \
      "$work" "$root/tests/fuzz/${corpus[$target]}" >"$out/$target.log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log" || true
    echo "xml-fuzz: $target: no crash"
  else
    tail -60 "$out/$target.log"
    echo "xml-fuzz: $target: the fuzzer found a crash, hang or leak of memory (input in $out/artifacts/)" >&2
    status=1
  fi
done
exit "$status"
