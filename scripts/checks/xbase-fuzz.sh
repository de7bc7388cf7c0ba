#!/usr/bin/env bash
# Fuzzes the xBase table and index readers for a bounded time (XBASE_FUZZ_SECONDS, 40 by
# default) with libFuzzer and AddressSanitizer. Fails when the fuzzer finds a crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KELVOR_BUILD_DIR:-$root/build}}
out="$build/fuzz"
mkdir -p "$out"
cxx=$(command -v clang++ || command -v clang++-14)
sources=("$root"/platform/*.cpp)
"$cxx" -std=c++20 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $(pkg-config --cflags Qt6Core) \
  "$root/tests/fuzz/xbase_fuzz.cpp" "${sources[@]}" \
  -o "$out/xbase_fuzz" $(pkg-config --libs Qt6Core)
work="$out/corpus"
mkdir -p "$work" "$out/artifacts"
# tmpfs when there is one: the engine syncs files it rewrites.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm/kelvor-xbase-fuzz.$$; else export TMPDIR="$out/tmp"; fi
mkdir -p "$TMPDIR"
if ! "$out/xbase_fuzz" -max_total_time="${XBASE_FUZZ_SECONDS:-40}" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
    "$work" "$root/tests/fuzz/corpus" >"$out/fuzz.log" 2>&1; then
  tail -60 "$out/fuzz.log"
  echo "xbase-fuzz: the fuzzer found a crash (input in $out/artifacts/)" >&2
  exit 1
fi
grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/fuzz.log" || true
rm -rf "$TMPDIR"
echo "xbase-fuzz: no crash"
