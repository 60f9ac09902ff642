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
  rm -rf "$WINEPREFIX" "$WINEPREFIX.display"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb takes a free display itself and writes its number to fd 3 once it
  # is ready, so runs side by side never take the same one.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WINEPREFIX.display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    grep -q . "$WINEPREFIX.display" 2>/dev/null && break
    sleep 0.1
  done
  number=$(head -n 1 "$WINEPREFIX.display")
  rm -f "$WINEPREFIX.display"
  [ -n "$number" ] || { echo "Xvfb did not report its display within 30 s" >&2; exit 1; }
  export DISPLAY=":$number"
fi
wine64 wineboot -i >/dev/null 2>&1
wineserver -w
status=0
wine64 "$@" || status=$?
exit $status
