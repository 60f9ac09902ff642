#!/usr/bin/env bash
# Installs with apt-get what running the menu under wine64 needs (the x86_64
# cross compiler, zlib for it, wine64, Xvfb when there is no display,
# ImageMagick for screenshots) and builds the win64 preset. Used by
# run-demo.sh and run-cd.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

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

cd "$root"
cmake --preset win64 >/dev/null
cmake --build --preset win64
