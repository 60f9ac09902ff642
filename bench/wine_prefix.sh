# Sourced by the benchmarks that run programs under wine64: a fresh prefix in
# $work/prefix (the caller's temporary folder, removed at exit with the Wine
# server ended), headless on Xvfb display $1 when there is no DISPLAY.
# Sets $wine.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=${WINE:-/usr/lib/wine/wine64}
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb ":$1" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
  export DISPLAY=":$1"
  sleep 1
fi
"$wine" wineboot -i >/dev/null 2>&1 || true
