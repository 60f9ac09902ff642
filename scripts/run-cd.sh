#!/usr/bin/env bash
# Runs autorun.exe on a CD folder under wine64, the way a CD author tries a CD:
#
#   scripts/run-cd.sh CD_FOLDER [--os win7|win10|WIN11|...] [--model MODEL] [--log]
#                     [--screenshot PATH] [--no-accept]
#
# --os       the Windows version: an OS code (WIN7, WIN8.1, WIN10, WIN11,
#            WIN2K8R2, WIN2K19, ...) or a Wine version (win7, win10, ...);
#            default win7
# --model    the board model, stored as the registry value MBModel first
#            (without it the probe res\SMBiosInfo.exe runs)
# --log      switches the diagnostic log on (SETUP DEBUG LOG=3) and prints
#            SETUP.LOG at the end
#
# The CD folder is copied to build/win64/run-cd/NAME with the x86_64 build of
# autorun.exe, VerBuild.dll and res\SMBiosInfo.exe (this machine cannot run
# 32-bit programs) and run there in a fresh Wine prefix, headless under Xvfb
# when there is no display. The agreement is accepted, the menu window's
# caption, size and controls are printed, and a screenshot is left beside the
# CD folder (NAME-screenshot.png, with the controls in NAME-screenshot.json).
# Builds the win64 preset first (installing what is missing with apt-get),
# unless CDMENU_BUILD_DIR names a build to use as it is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
  sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi

if [ -z "${CDMENU_BUILD_DIR:-}" ]; then
  "$root/scripts/build-for-wine.sh"
  export CDMENU_BUILD_DIR="$root/build/win64"
fi

exec python3 "$root/tests/e2e/run_cd.py" "$@"
