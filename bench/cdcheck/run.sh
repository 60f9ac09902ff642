#!/usr/bin/env bash
# bench/cdcheck/run.sh [RUNS]: the time of `cdcheck matrix` (every OS code x
# every board model + the unknown board) on a release build, over the demo CD
# and over a generated CD with 20 boards and 200 menu sections
# (make_cd.py): the median wall time of RUNS runs (default 7) after one
# warm-up, with the CPU time (user + system) and the number of rows. Then
# once each, the wall time and peak memory (/usr/bin/time -v) of `show` and
# `lint` on three large CDs (make_large.py): a menu file of 200,000 dialogs,
# a master file of 200,000 chipsets and a dialog of 5,000 buttons. The wall
# time depends on what else the machine runs. Not a test: it prints the
# figures.
#
# Environment: CDCHECK (default: build/release/cdcheck, built here with
# CMAKE_BUILD_TYPE=Release).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-7}
cdcheck=${CDCHECK:-$root/build/release/cdcheck}
if [ -z "${CDCHECK:-}" ]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" --target cdcheck -j 2 >/dev/null
fi
work=$(mktemp -d /tmp/cdcheck-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_cd.py" "$work/cd" 20 200

measure() {  # measure NAME ARGS...: median seconds of `cdcheck matrix ARGS`
  local name=$1
  shift
  "$cdcheck" matrix "$@" >"$work/out.txt"  # warm-up
  local rows
  rows=$(($(wc -l <"$work/out.txt") - 1))
  python3 - "$runs" "$name" "$rows" "$cdcheck" "$@" <<'PY'
import resource, statistics, subprocess, sys, time
runs, name, rows, command = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
times, cpu = [], []
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([command[0], "matrix", *command[1:]], stdout=subprocess.DEVNULL, check=True)
    times.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
median = statistics.median(times)
print(f"{name}: {rows} rows, median {median * 1000:.0f} ms wall "
      f"(min {min(times) * 1000:.0f} ms, max {max(times) * 1000:.0f} ms, {runs} runs), "
      f"{statistics.median(cpu) * 1000:.0f} ms CPU, {median / int(rows) * 1e6:.0f} us a row")
PY
}

measure "demo CD" "$root/demo/cd" --reg "$root/demo/machine.reg"
measure "generated CD (20 boards, 200 sections)" "$work/cd"

# large NAME ARGS...: one run of `cdcheck ARGS`, its wall time and peak memory.
large() {
  local name=$1
  shift
  /usr/bin/time -v -o "$work/time.txt" "$cdcheck" "$@" >"$work/out.txt" || true
  awk -v name="$name" -F': ' '
    /Elapsed \(wall clock\)/ { wall = $2 }
    /Maximum resident set size/ { rss = $2 }
    END { printf "%s: %s wall, %.0f MB peak\n", name, wall, rss / 1024 }' "$work/time.txt"
}

python3 "$here/make_large.py" "$work/large"
large "show, 200,000 dialogs" show "$work/large/dialogs" --os WIN10 --model B001
large "lint, 200,000 dialogs" lint "$work/large/dialogs"
large "show, 200,000 chipsets" show "$work/large/chipsets" --os WIN10 --model B001
large "lint, 200,000 chipsets" lint "$work/large/chipsets"
large "show, 5,000 buttons" show "$work/large/buttons" --os WIN10 --model B001
large "lint, 5,000 buttons" lint "$work/large/buttons"
