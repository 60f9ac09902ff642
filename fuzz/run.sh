#!/usr/bin/env bash
# fuzz/run.sh [SECONDS]: builds the zip fuzzer, the deflate fuzzer (ours
# against zlib's inflate) and the PNG fuzzer with clang++ (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) into build/fuzz and runs them
# for SECONDS in all (default 60: half for the zip fuzzer, a quarter each for
# the others) on fresh seed corpora; the deflate seeds include the deflated
# entries of the real-world archives in CDMENU_REAL_ZIPS (default
# /work/shared/zip/real) when they are there, the PNG seeds are the demo CD's
# and the Win32 tests' pictures. Exits non-zero when a build fails or a
# fuzzer finds a fault; the input that caused it is kept in build/fuzz as
# crash-*, leak-*, timeout-* or oom-*.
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

# The three fuzzers are built side by side (one compiler run each).
builds=()
for target in zip_fuzzer inflate_fuzzer png_fuzzer; do
  "$cxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Werror -I"$root/src" -I"$root/tests/unit" \
    "$here/$target.cpp" "$root"/src/actions/zip_*.cpp "$root/src/actions/transfer_text.cpp" \
    "$root/src/actions/counting_files.cpp" "$root/src/common/text.cpp" \
    "$root/src/common/number_text.cpp" \
    "$root/src/common/deflate_decoder.cpp" "$root/src/common/png_decoder.cpp" \
    "$root"/src/headless/{file_system,host_folder,memory_input,path_names}.cpp \
    "$root/tests/unit/fakes/fake_files.cpp" -lz -o "$out/$target" &
  builds+=($!)
done
for build in "${builds[@]}"; do wait "$build"; done
[ "${1:-}" = "--build-only" ] && exit 0
zip_seconds=$((seconds / 2))
inflate_seconds=$((seconds / 4))
png_seconds=$((seconds - zip_seconds - inflate_seconds))

rm -rf "$out/seeds"
"$here/make_seeds.sh" "$out/seeds"
mkdir -p "$out/corpus"
echo "fuzzing zip extraction for $zip_seconds s with $(ls "$out/seeds" | wc -l) seeds"
"$out/zip_fuzzer" -max_total_time="$zip_seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "$out/seeds"

rm -rf "$out/inflate-seeds"
python3 "$here/make_inflate_seeds.py" "$out/inflate-seeds" "${CDMENU_REAL_ZIPS:-/work/shared/zip/real}" >/dev/null
mkdir -p "$out/inflate-corpus"
echo "fuzzing deflate decoding for $inflate_seconds s with $(ls "$out/inflate-seeds" | wc -l) seeds"
"$out/inflate_fuzzer" -max_total_time="$inflate_seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/" "$out/inflate-corpus" \
  "$out/inflate-seeds"

rm -rf "$out/png-seeds"
mkdir -p "$out/png-seeds" "$out/png-corpus"
cp "$root"/demo/cd/res/*.png "$root"/tests/win/data/*.png "$out/png-seeds/"
echo "fuzzing PNG decoding for $png_seconds s with $(ls "$out/png-seeds" | wc -l) seeds"
"$out/png_fuzzer" -max_total_time="$png_seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/" "$out/png-corpus" \
  "$out/png-seeds"
