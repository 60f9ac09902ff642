#!/usr/bin/env bash
# bench/menu_reader/run.sh [RUNS]: throughput of the menu file reader on
# generated menu files of 2.5, 5 and 10 MB (make_menu.py), next to inih
# (libinih-dev) on the same text, each the median of RUNS reads (default 5).
# A throughput that stays the same as the file grows is a linear reader.
# Built with -O2 in build/release (CMAKE_BUILD_TYPE=Release). Not a test: it
# prints the figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-5}
build=$root/build/release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target menu_reader_bench -j 2 >/dev/null
work=$(mktemp -d /tmp/cdmenu-menu-reader.XXXXXX)
trap 'rm -rf "$work"' EXIT
for size in 2500000 5000000 10000000; do
  python3 "$here/make_menu.py" "$work/menu_$size.ini" --size "$size" 2>/dev/null
  "$build/bench/menu_reader/menu_reader_bench" "$work/menu_$size.ini" "$runs"
done
