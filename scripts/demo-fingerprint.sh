#!/usr/bin/env bash
# scripts/demo-fingerprint.sh OUTDIR
# scripts/demo-fingerprint.sh --compare DIR_A DIR_B
#
# Records what the demo CD does, so that a change meant to keep the program's
# behaviour can be shown to keep it: run it on the build before and after the
# change and compare the two folders.
#
# The first form runs the demo CD (demo/cd) with the x86_64 build
# (CDMENU_BUILD_DIR, default build/win64; autorun.exe, VerBuild.dll, the probe
# and the test driver are built first only when missing, so build the tree
# you mean to record) under wine64, twice, each time in a fresh prefix on a
# fresh Xvfb, whatever DISPLAY says: once as Windows 7 and once as Windows 10
# (winecfg -v win7 / win10). As tests/e2e/run_demo.py runs the demo, with the
# log switched on (SETUP DEBUG LOG=3), the agreement accepted and the board
# model left to the probe. The CD is a CD-ROM drive D: of the prefix and the
# program starts from D:\, so the log names D:\ and not the build folder.
# It writes into OUTDIR:
#   WIN7.SETUP.LOG, WIN10.SETUP.LOG  the log as the program left it
#   WIN7.png, WIN10.png              the menu window after the agreement
#                                    (PNG without time stamps)
#   WIN7.run.txt, WIN10.run.txt      what run_demo.py printed (not compared)
#   build.txt                        checksums of the files that ran (not compared)
# A run that fails is tried once more (Wine's start-up sometimes fails on a
# busy machine). The window is pictured once two screenshots a second apart
# show it alike.
# Nothing in the logs is masked: runs on the same build gave byte-identical
# logs (no record of this run holds a time, a process id or a handle; the
# prefix, the user's folders and the build folder do not appear in it), and
# identical window pictures.
#
# The second form compares two such folders: the logs byte for byte, the
# pictures pixel for pixel (ImageMagick's compare, which the screenshots need
# anyway; without it the files byte for byte). It prints one line per file
# and ends with status 0 when all are the same, 1 otherwise.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
systems=(WIN7 WIN10)

usage() {
  echo "usage: $0 OUTDIR | $0 --compare DIR_A DIR_B" >&2
  exit 2
}

same_pixels() {  # a.png b.png -> status 0 when they hold the same pixels; says why not
  if ! command -v compare >/dev/null 2>&1; then
    cmp -s "$1" "$2" && return 0
    echo "files differ (ImageMagick's compare is missing: compared byte for byte)"
    return 1
  fi
  local size_a size_b differing
  size_a=$(identify -format '%wx%h' "$1")
  size_b=$(identify -format '%wx%h' "$2")
  if [ "$size_a" != "$size_b" ]; then
    echo "sizes differ: $size_a and $size_b"
    return 1
  fi
  # AE: the number of pixels that differ in any channel (no fuzz)
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 >/dev/null || true)
  if [ "$differing" = 0 ]; then
    return 0
  fi
  echo "$differing of the $size_a pixels differ"
  return 1
}

compare_dirs() {  # DIR_A DIR_B
  local status=0 system file why
  for system in "${systems[@]}"; do
    for file in "$system.SETUP.LOG" "$system.png"; do
      if [ ! -f "$1/$file" ] || [ ! -f "$2/$file" ]; then
        echo "$file: missing in $([ -f "$1/$file" ] && echo "$2" || echo "$1")"
        status=1
      elif [[ $file == *.png ]]; then
        if why=$(same_pixels "$1/$file" "$2/$file"); then
          echo "$file: same pixels"
        else
          echo "$file: DIFFERS: $why"
          status=1
        fi
      elif cmp -s "$1/$file" "$2/$file"; then
        echo "$file: same bytes"
      else
        echo "$file: DIFFERS:"
        diff -a -u "$1/$file" "$2/$file" | head -n 40 || true
        status=1
      fi
    done
  done
  return $status
}

if [ "${1:-}" = --compare ]; then
  [ $# -eq 3 ] || usage
  compare_dirs "$2" "$3" && exit 0
  exit 1
fi
if [ $# -ne 1 ] || [[ $1 == -* ]]; then usage; fi
mkdir -p "$1"
out=$(cd "$1" && pwd)

build=${CDMENU_BUILD_DIR:-$root/build/win64}
needed=(autorun.exe VerBuild.dll res/SMBiosInfo.exe tests/e2e/driver/cdtest.exe)
for file in "${needed[@]}"; do
  if [ ! -f "$build/$file" ]; then
    echo "building what the demo needs in $build"
    if [ ! -f "$build/CMakeCache.txt" ]; then
      [ "$build" = "$root/build/win64" ] || { echo "$build is no build folder" >&2; exit 1; }
      (cd "$root" && cmake --preset win64 >/dev/null)
    fi
    cmake --build "$build" --target autorun verbuild smbiosinfo cdtest
    break
  fi
done
(cd "$build" && sha256sum "${needed[@]}") >"$out/build.txt"

for system in "${systems[@]}"; do
  rm -f "$out/$system.SETUP.LOG" "$out/$system.png" "$out/$system.run.txt"
done
shots=$(mktemp -d /tmp/cdmenu-fingerprint.XXXXXX)
trap 'rm -rf "$shots"' EXIT
run_once() {  # OS code -> status of one run of the demo, its output in OUTDIR
  env -u DISPLAY CDMENU_BUILD_DIR="$build" python3 "$root/tests/e2e/run_demo.py" \
    --windows-version "${1,,}" --debug-log 3 --drive D \
    --screenshot "$shots/$1-display.png" --window-screenshot "$out/$1.png" \
    --save-log "$out/$1.SETUP.LOG" >"$out/$1.run.txt" 2>&1
}
for system in "${systems[@]}"; do
  echo "$system: the demo CD under wine64 as ${system,,}"
  # A second try only for a run that failed (Wine's start-up on a busy
  # machine); a fault of the program fails both.
  if ! run_once "$system"; then
    tail -n 5 "$out/$system.run.txt" >&2
    echo "$system: the run failed; once more" >&2
    if ! run_once "$system"; then
      cat "$out/$system.run.txt" >&2
      echo "$system: the demo did not run to its menu" >&2
      exit 1
    fi
  fi
  grep '^window ' "$out/$system.run.txt" || true
done
echo "fingerprint of $build in $out"
