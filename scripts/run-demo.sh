#!/usr/bin/env bash
# Builds the x86_64 menu program, assembles the demo CD in build/win64/demo-cd
# and runs autorun.exe from it under wine64 (on Xvfb when there is no DISPLAY),
# saving a screenshot to build/win64/demo-screenshot.png. Without a display the
# program is ended after the screenshot; with one it runs until closed.
# Extra arguments go to tests/e2e/run_demo.py (e.g. --windows-version win10).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

have() { command -v "$1" >/dev/null 2>&1; }
missing=()
have cmake || missing+=(cmake)
have make || missing+=(make)
have python3 || missing+=(python3)
have x86_64-w64-mingw32-g++-win32 || missing+=(g++-mingw-w64-x86-64-win32)
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] || missing+=(libz-mingw-w64-dev)
have wine64 || [ -x /usr/lib/wine/wine64 ] || missing+=(wine64)
if [ -z "${DISPLAY:-}" ]; then
  have Xvfb || missing+=(xvfb)
fi
have import || missing+=(imagemagick)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake --preset win64
cmake --build --preset win64
export CDMENU_BUILD_DIR="$root/build/win64"
exec python3 tests/e2e/run_demo.py "$@"
