#!/bin/sh
# Proves that the layer views of the build keep includes one way: for every
# layer, including a header of a layer it may not use (above it or beside
# it) must fail because the header is not found. Also refuses includes that
# climb out of their folder ("../"), which would get around the views.
#
# usage: check-layers.sh CXX SOURCE_DIR LAYER_VIEWS_DIR
set -eu
cxx=$1
src=$2/src
views=$3
status=0

if grep -rn '#include *"\.\./' "$src"; then
  echo "FAIL: an include climbs out of its folder" >&2
  status=1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for view in "$views"/*/; do
  layer=$(basename "$view")
  for folder in "$src"/*/; do
    other=$(basename "$folder")
    [ -e "$view/$other" ] && continue  # a layer it may use
    header=$(cd "$folder" && ls -- *.h 2>/dev/null | head -n 1)
    [ -n "$header" ] || continue
    printf '#include "%s/%s"\n' "$other" "$header" >"$tmp/probe.cpp"
    if "$cxx" -std=c++17 -fsyntax-only -I "$view" "$tmp/probe.cpp" >"$tmp/out" 2>&1; then
      echo "FAIL: $layer can include $other/$header" >&2
      status=1
    elif ! grep -q "No such file or directory" "$tmp/out"; then
      echo "FAIL: $layer including $other/$header failed for another reason:" >&2
      cat "$tmp/out" >&2
      status=1
    else
      echo "ok: $layer cannot include $other/"
    fi
  done
done
exit $status
