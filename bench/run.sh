#!/usr/bin/env bash
# bench/run.sh [RUNS]: extraction speed and peak memory of cdunzip (a
# release build of the menu's zip reader) against `unzip -qo` and
# `bsdtar -xf` on two generated archives: a driver-like package of about
# 300 MB (thousands of files: INF and text files, binaries, incompressible
# blobs) and one driver-like entry of 1 GiB. Each tool runs RUNS times
# (default 5), in turn, into an emptied folder; the medians of
# /usr/bin/time -v are printed with the ratios. Not a test: it prints the
# figures and whether the targets (at least 2x unzip, faster than bsdtar,
# peak RSS under 16 MiB) were met.
#
# Environment: CDUNZIP (default: build/release/cdunzip, built here with
# CMAKE_BUILD_TYPE=Release), BENCH_DIR (a folder to work in, default a new
# one under /tmp, removed at the end), BENCH_SCALE (size of the package,
# default 1.0), BENCH_ENTRY_SIZE (bytes of the single entry, default 1 GiB).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${1:-5}
cdunzip=${CDUNZIP:-$root/build/release/cdunzip}
for tool in unzip bsdtar zip python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
if [ -z "${CDUNZIP:-}" ]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" --target cdunzip -j 2 >/dev/null
fi

if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/cdmenu-bench.XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi

if [ ! -f "$work/package.zip" ]; then
  echo "generating the package..."
  rm -rf "$work/tree"
  python3 "$here/make_package.py" "$work/tree" "${BENCH_SCALE:-1.0}"
  (cd "$work/tree" && zip -qr "$work/package.zip.part" . && mv "$work/package.zip.part" "$work/package.zip")
fi
if [ ! -f "$work/one-entry.zip" ]; then
  echo "generating the single entry..."
  rm -rf "$work/one"
  python3 "$here/make_package.py" "$work/one" --one-entry "${BENCH_ENTRY_SIZE:-1073741824}"
  (cd "$work/one" && zip -q "$work/one-entry.zip.part" payload.bin && mv "$work/one-entry.zip.part" "$work/one-entry.zip")
fi

bench() {  # bench NAME ARCHIVE TREE
  local name=$1 archive=$2 tree=$3
  echo "== $name: $(du -m "$archive" | cut -f1) MB, $(unzip -Z1 "$archive" | wc -l) entries," \
    "$(unzip -Zt "$archive" | awk '{print int($3 / 1048576)}') MB unpacked"
  # Our result must be the tree itself before its speed means anything.
  if [ -d "$tree" ]; then
    rm -rf "$work/out" && mkdir -p "$work/out"
    "$cdunzip" "$archive" "$work/out/x" >/dev/null
    diff -r "$tree" "$work/out/x" >/dev/null || { echo "cdunzip's result differs from the tree" >&2; exit 1; }
  fi
  cat "$archive" >/dev/null  # from the page cache for every tool alike
  for run in $(seq 1 "$runs"); do
    for tool in cdunzip unzip bsdtar; do
      rm -rf "$work/out" && mkdir -p "$work/out/x"
      case $tool in
        cdunzip) cmd=("$cdunzip" "$archive" "$work/out/x") ;;
        unzip) cmd=(unzip -qo "$archive" -d "$work/out/x") ;;
        bsdtar) cmd=(bsdtar -xf "$archive" -C "$work/out/x") ;;
      esac
      /usr/bin/time -v -o "$work/$name.$tool.$run.time" "${cmd[@]}" >/dev/null
    done
  done
  rm -rf "$work/out"
  python3 - "$work" "$name" "$runs" <<'PY'
import statistics, sys
work, name, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def figures(tool):
    rows = {"wall": [], "user": [], "sys": [], "cpu": [], "rss": []}
    for run in range(1, runs + 1):
        for line in open("%s/%s.%s.%d.time" % (work, name, tool, run)):
            key, _, value = line.strip().rpartition(": ")
            if key.startswith("Elapsed (wall clock)"):
                parts = [float(p) for p in value.split(":")]
                rows["wall"].append(sum(p * 60 ** i for i, p in enumerate(reversed(parts))))
            elif key == "User time (seconds)":
                rows["user"].append(float(value))
            elif key == "System time (seconds)":
                rows["sys"].append(float(value))
            elif key == "Maximum resident set size (kbytes)":
                rows["rss"].append(int(value) / 1024)
        rows["cpu"].append(rows["user"][-1] + rows["sys"][-1])
    return {k: statistics.median(v) for k, v in rows.items()}

f = {tool: figures(tool) for tool in ("cdunzip", "unzip", "bsdtar")}
print("%-8s %8s %8s %8s %10s   (medians of %d runs)" % ("tool", "wall s", "user s", "sys s", "peak MiB", runs))
for tool, row in f.items():
    print("%-8s %8.2f %8.2f %8.2f %10.1f" % (tool, row["wall"], row["user"], row["sys"], row["rss"]))
vs_unzip = f["unzip"]["wall"] / f["cdunzip"]["wall"]
vs_bsdtar = f["bsdtar"]["wall"] / f["cdunzip"]["wall"]
print("speed: %.2fx unzip, %.2fx bsdtar; peak RSS %.1f MiB" % (vs_unzip, vs_bsdtar, f["cdunzip"]["rss"]))
# On a shared machine the wall clock also counts waiting for the processor
# and the disk; the processor time (user + sys) shows the work itself.
print("processor time: %.2fx unzip, %.2fx bsdtar"
      % (f["unzip"]["cpu"] / f["cdunzip"]["cpu"], f["bsdtar"]["cpu"] / f["cdunzip"]["cpu"]))
met = vs_unzip >= 2 and vs_bsdtar > 1 and f["cdunzip"]["rss"] < 16
print("targets (>= 2x unzip, faster than bsdtar, peak RSS < 16 MiB):", "met" if met else "NOT met")
PY
}

bench package "$work/package.zip" "$work/tree"
bench one-entry "$work/one-entry.zip" "$work/one"
