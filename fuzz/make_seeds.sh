#!/usr/bin/env bash
# make_seeds.sh FOLDER: a seed corpus of small archives made by Info-ZIP zip,
# 7z, bsdtar and Python's zipfile, with stored, deflated, streamed (data
# descriptor) and folder entries, names that climb out of the target, and a
# few odd shapes of end record.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
tree=$(mktemp -d /tmp/cdmenu-seeds.XXXXXX)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/Drivers/x64" "$tree/empty"
printf '[Version]\r\nSignature="$Windows NT$"\r\n%.0s' {1..20} >"$tree/Drivers/x64/net.inf"
printf 'MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff' >"$tree/Drivers/x64/net.sys"
head -c 300 /dev/zero | tr '\0' 'A' >"$tree/readme.txt"
: >"$tree/Drivers/flag.txt"
"$here/../tools/cdunzip/write_archives.sh" "$tree" "$out"
python3 - "$out" <<'PY'
import struct, sys, zipfile
out = sys.argv[1]
with zipfile.ZipFile(out + "/names.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for name in ("../up.txt", "a/../../b.txt", "C:/x.txt", "/abs.txt", "d/", "d/e/../f.txt",
                 "~cdz0.tmp", "a/.", "ok.txt"):
        z.writestr(zipfile.ZipInfo(name), b"" if name.endswith("/") else b"data of " + name.encode())
end = lambda disk, entries, offset, comment=b"": struct.pack(
    "<IHHHHIIH", 0x06054B50, disk, 0, entries, entries, 0, offset, len(comment)) + comment
open(out + "/end-only.zip", "wb").write(end(0, 0, 0))
open(out + "/multi-disk.zip", "wb").write(end(1, 1, 0))
open(out + "/end-in-comment.zip", "wb").write(end(0, 0, 0, end(0, 3, 0)))
PY
