#!/usr/bin/env bash
# fuzz/run.sh [SECONDS]: builds the zip fuzzer with clang++ (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) into build/fuzz and runs it
# for SECONDS (default 60) on a fresh seed corpus. Exits non-zero when the
# build fails or the fuzzer finds a fault; the input that caused it is kept
# in build/fuzz as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build/fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out"

probe=$out/probe.cpp
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$out/probe" 2>/dev/null; then
  echo "$cxx cannot build libFuzzer targets (packages: clang, libclang-rt-dev)" >&2
  exit 1
fi

"$cxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -Werror -I"$root/src" -I"$root/tests/unit" \
  "$here/zip_fuzzer.cpp" "$root"/src/actions/zip_*.cpp "$root/src/common/text.cpp" \
  "$root/tests/unit/fakes/fake_files.cpp" -lz -o "$out/zip_fuzzer"
[ "${1:-}" = "--build-only" ] && exit 0

rm -rf "$out/seeds"
"$here/make_seeds.sh" "$out/seeds"
mkdir -p "$out/corpus"
echo "fuzzing for $seconds s with $(ls "$out/seeds" | wc -l) seeds"
"$out/zip_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"
