#!/usr/bin/env bash
# bench/startup/run.sh [RUNS]: start-up time of autorun.exe on the demo CD
# against a minimal Win32 program of the same build that shows one window,
# both under wine64 (x86_64 build), in one run: from process creation to the
# first visible window, RUNS runs of each (default 15) after one warm-up each,
# alternating. The minimal program is timed twice: as it is, and with
# autorun.exe's manifest (common controls 6, per-monitor DPI awareness), the
# part of the start that any program declaring those pays.
# The demo CD runs without its master file (so no agreement window), with the
# log off and the board model on the command line (no probe). Not a test: it prints the figures and the ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-15}
build=${CDMENU_BUILD_DIR:-$root/build/win64}
(cd "$root" && cmake --preset win64 >/dev/null &&
  cmake --build --preset win64 --target autorun verbuild minimal_window minimal_window_manifest startup_timer >/dev/null)

work=$(mktemp -d /tmp/cdmenu-startup.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$root/demo/cd" "$work/cd"
rm "$work/cd/autorun_64.ini"                  # no master file: no agreement
cp "$work/cd/demo_64.ini" "$work/cd/autorun.ini"  # the menu named after the program
cp "$build/autorun.exe" "$build/VerBuild.dll" "$work/cd/"
cp "$build/bench/startup/minimal_window.exe" "$build/bench/startup/minimal_window_manifest.exe" \
  "$build/bench/startup/startup_timer.exe" "$work/"

# shellcheck source=../wine_prefix.sh
source "$here/../wine_prefix.sh" 97
cdwin=$("$wine" winepath -w "$work/cd" 2>/dev/null | tr -d '\r')

once() {  # program folder [argument] -> milliseconds of one run
  "$wine" "$work/startup_timer.exe" 1 "$@" | tr -d '\r' | awk '/median/ {print $2}'
}
stats() {  # file of milliseconds -> "median min"
  sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)], v[1]}'
}
menu_program="$cdwin\\autorun.exe"
minimal_program=$("$wine" winepath -w "$work/minimal_window.exe" | tr -d '\r')
manifest_program=$("$wine" winepath -w "$work/minimal_window_manifest.exe" | tr -d '\r')
once "$menu_program" "$cdwin" K4TM6 >/dev/null  # warm-up
once "$minimal_program" "$cdwin" >/dev/null
once "$manifest_program" "$cdwin" >/dev/null
# The two alternate, so that a busy moment of the machine falls on both.
for _ in $(seq "$runs"); do
  once "$menu_program" "$cdwin" K4TM6 >>"$work/menu.ms"
  once "$minimal_program" "$cdwin" >>"$work/minimal.ms"
  once "$manifest_program" "$cdwin" >>"$work/manifest.ms"
done
read -r menu menu_min < <(stats "$work/menu.ms")
read -r minimal minimal_min < <(stats "$work/minimal.ms")
read -r manifest manifest_min < <(stats "$work/manifest.ms")
echo "autorun.exe on the demo CD: median $menu ms, fastest $menu_min ms ($runs runs)"
echo "minimal Win32 window:       median $minimal ms, fastest $minimal_min ms ($runs runs)"
echo "  with autorun's manifest:   median $manifest ms, fastest $manifest_min ms ($runs runs)"
awk -v a="$menu" -v b="$minimal" -v c="$menu_min" -v d="$minimal_min" \
  'BEGIN {printf "ratio: %.2f of the medians, %.2f of the fastest (target: at most 1.5)\n", a / b, c / d}'
awk -v a="$menu" -v b="$manifest" -v c="$menu_min" -v d="$manifest_min" \
  'BEGIN {printf "against the minimal window with the manifest: %.2f of the medians, %.2f of the fastest\n", a / b, c / d}'
