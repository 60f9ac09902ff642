#!/usr/bin/env bash
# bench/detection/run.sh [RUNS]: what detection costs the menu, under wine64
# (x86_64 build). A CD with 20 buttons that each name a driver package
# (DetectInf), on a machine with 200 more devices than a fresh prefix has:
# 20 that the packages match (10 with the CD's driver, 5 with an older one,
# 5 without a driver) and 180 others. In one run, alternating, RUNS times
# each (default 15) after a warm-up:
#   - autorun.exe on that CD and the minimal Win32 window of bench/startup:
#     milliseconds from process creation to the first visible window, and
#     their ratio (target: at most 1.5);
#   - how long after the window all states are shown: until the log holds
#     "Detection ended" (target: within 300 ms).
# Not a test: it prints the figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-15}
build=${CDMENU_BUILD_DIR:-$root/build/win64}
(cd "$root" && cmake --preset win64 >/dev/null &&
  cmake --build --preset win64 --target autorun verbuild minimal_window startup_timer \
    device_maker >/dev/null)

work=$(mktemp -d /tmp/cdmenu-detection.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
python3 "$here/make_cd.py" "$work/cd"
cp "$build/autorun.exe" "$build/VerBuild.dll" "$work/cd/"
cp "$build/bench/startup/minimal_window.exe" "$build/bench/startup/startup_timer.exe" \
  "$build/tests/e2e/device_maker/device_maker.exe" "$work/"

# shellcheck source=../wine_prefix.sh
source "$here/../wine_prefix.sh" 96
maker="$work/device_maker.exe"
for n in $(seq 1 20); do
  id=$(printf 'PCI\\VEN_5100&DEV_%04X&SUBSYS_00015100,PCI\\VEN_5100&DEV_%04X' "$n" "$n")
  if [ "$n" -le 10 ]; then
    "$wine" "$maker" "$id" 12.19.1.37 6-21-2024 >/dev/null
  elif [ "$n" -le 15 ]; then
    "$wine" "$maker" "$id" 12.1.0.0 5-2-2020 >/dev/null
  else
    "$wine" "$maker" "$id" >/dev/null
  fi
done
"$wine" "$maker" --count 180 'PCI\VEN_5200&DEV_0001' 1.0.0.0 1-1-2020 >/dev/null

cdwin=$("$wine" winepath -w "$work/cd" 2>/dev/null | tr -d '\r')
logwin='C:\detection-bench.log'
minimal_program=$("$wine" winepath -w "$work/minimal_window.exe" | tr -d '\r')
timer() { "$wine" "$work/startup_timer.exe" "$@" | tr -d '\r'; }
menu_args="/model K4TM6 /log $logwin"
timer 1 "$cdwin\\autorun.exe" "$cdwin" "$menu_args" "$logwin" "Detection ended" >/dev/null
timer 1 "$minimal_program" "$cdwin" >/dev/null
for _ in $(seq "$runs"); do
  timer 1 "$cdwin\\autorun.exe" "$cdwin" "$menu_args" "$logwin" "Detection ended" >>"$work/menu.txt"
  timer 1 "$minimal_program" "$cdwin" >>"$work/minimal.txt"
done
grep -a "Detect Button_" "$work/prefix/drive_c/detection-bench.log" | sed 's/^/  /' | head -3
stats() {  # file of milliseconds -> "median slowest fastest"
  sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)], v[NR], v[1]}'
}
awk '/^median/ {print $2}' "$work/menu.txt" >"$work/menu.ms"
awk '/^median/ {print $2}' "$work/minimal.txt" >"$work/minimal.ms"
awk '/after the window: median/ {print $5}' "$work/menu.txt" >"$work/after.ms"
read -r menu menu_max menu_min < <(stats "$work/menu.ms")
read -r minimal minimal_max minimal_min < <(stats "$work/minimal.ms")
read -r after after_max after_min < <(stats "$work/after.ms")
devices=$("$wine" reg query 'HKLM\SYSTEM\CurrentControlSet\Enum\ROOT\CDMENUTEST' 2>/dev/null |
  tr -d '\r' | grep -c 'CDMENUTEST\\' || true)
echo "devices made: $devices; items with DetectInf: 20; $runs runs each"
echo "autorun.exe, first window:  median $menu ms, fastest $menu_min ms"
echo "minimal Win32 window:       median $minimal ms, fastest $minimal_min ms"
awk -v a="$menu" -v b="$minimal" -v c="$menu_min" -v d="$minimal_min" \
  'BEGIN {printf "ratio: %.2f of the medians, %.2f of the fastest (target: at most 1.5)\n", a / b, c / d}'
echo "all states shown after the window: median $after ms, slowest $after_max ms (target: 300)"
