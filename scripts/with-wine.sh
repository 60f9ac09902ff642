#!/usr/bin/env bash
# Runs a Windows program under wine64 in a fresh prefix that is removed
# afterwards: with-wine.sh PROGRAM.exe [ARGS...]. Starts Xvfb when there is
# no display. The program's exit code is the script's.
set -euo pipefail
export PATH=/usr/lib/wine:$PATH
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
WINEPREFIX=$(mktemp -d /tmp/cdmenu-wine.XXXXXX)
export WINEPREFIX
xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
fi
wine64 wineboot -i >/dev/null 2>&1
wineserver -w
status=0
wine64 "$@" || status=$?
exit $status
