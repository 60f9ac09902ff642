#!/usr/bin/env bash
# interop_test.sh CDUNZIP: archives written by Info-ZIP zip, 7z, bsdtar and
# Python's zipfile (plain, stored and streamed with data descriptors) must
# unpack with cdunzip to exactly what unzip makes of them.
set -euo pipefail
cdunzip=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v unzip >/dev/null || { echo "missing: unzip" >&2; exit 1; }
work=$(mktemp -d /tmp/cdunzip-interop.XXXXXX)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_tree.py" "$work/tree"
"$here/write_archives.sh" "$work/tree" "$work/zips"

mkdir -p "$work/unzip" "$work/ours"
failed=0
checked=0
for archive in "$work"/zips/*.zip; do
  name=$(basename "$archive" .zip)
  unzip -qo "$archive" -d "$work/unzip/$name"
  if ! "$cdunzip" "$archive" "$work/ours/$name" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "FAIL $name: cdunzip exited non-zero"; cat "$work/$name.err"; failed=$((failed + 1)); continue
  fi
  if [ -s "$work/$name.err" ]; then
    echo "FAIL $name: errors reported"; cat "$work/$name.err"; failed=$((failed + 1)); continue
  fi
  if ! diff -r "$work/unzip/$name" "$work/ours/$name"; then
    echo "FAIL $name: differs from unzip"; failed=$((failed + 1)); continue
  fi
  # unzip made the same tree as the one archived, so nothing was lost by both.
  diff -r "$work/tree" "$work/ours/$name" >/dev/null || { echo "FAIL $name: tree differs"; failed=$((failed + 1)); continue; }
  tail -n 1 "$work/$name.out" | grep -qx "Zip Closed" || { echo "FAIL $name: no closing status"; failed=$((failed + 1)); continue; }
  echo "ok   $name"
  checked=$((checked + 1))
done

# A file that is not an archive: the open fails and the exit status says so.
printf 'not an archive\n' >"$work/text.zip"
if "$cdunzip" "$work/text.zip" "$work/ours/text" >/dev/null 2>"$work/text.err"; then
  echo "FAIL text: exit status 0"; failed=$((failed + 1))
elif ! grep -q "ZipError 2: The file .*text.zip is not a Zip file" "$work/text.err"; then
  echo "FAIL text: no error 2"; cat "$work/text.err"; failed=$((failed + 1))
else
  echo "ok   not-an-archive"; checked=$((checked + 1))
fi

echo "$checked passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$checked" -ge 11 ]
