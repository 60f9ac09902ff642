#!/usr/bin/env bash
# make_seeds.sh FOLDER: a seed corpus of small archives made by Info-ZIP zip,
# 7z, bsdtar and Python's zipfile, with stored, deflated, streamed (data
# descriptor) and folder entries, names that climb out of the target, and a
# few odd shapes of end record; and archives with data in front (with and
# without corrected offsets) and with Zip64 records and fields.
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

# Data in front of an archive whose offsets do not count it.
stub = b"MZ" + bytes(range(256)) * 2
open(out + "/prefix.zip", "wb").write(stub + open(out + "/infozip.zip", "rb").read())


def zip64(entries, prefix=b""):
    """An archive whose directory records keep sizes and offsets in Zip64
    fields, behind a Zip64 end record and locator."""
    import zlib
    body, directory = b"", b""
    for name, data, method in entries:
        packed = zlib.compress(data)[2:-4] if method == 8 else data
        crc = zlib.crc32(data)
        offset = len(body)
        local_extra = struct.pack("<HHQQ", 1, 16, len(data), len(packed))
        body += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, method, 0, 0x21, crc, 0xFFFFFFFF,
                            0xFFFFFFFF, len(name), len(local_extra)) + name + local_extra + packed
        extra = struct.pack("<HHQQQ", 1, 24, len(data), len(packed), offset)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, method, 0, 0x21, crc,
                                 0xFFFFFFFF, 0xFFFFFFFF, len(name), len(extra), 0, 0, 0, 0,
                                 0xFFFFFFFF) + name + extra
    start = len(body)
    record = start + len(directory)
    tail = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, len(entries), len(entries),
                       len(directory), start)
    tail += struct.pack("<IIQI", 0x07064B50, 0, record, 1)
    tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return prefix + body + directory + tail


files = [(b"Setup.exe", b"MZ" + bytes(300), 8), (b"Drivers/", b"", 0),
         (b"Drivers/net.inf", b"[Version]\r\n" * 30, 8), (b"readme.txt", b"stored", 0)]
open(out + "/zip64.zip", "wb").write(zip64(files))
open(out + "/zip64-prefix.zip", "wb").write(zip64(files, stub))
PY
# Data in front with offsets corrected by zip -A, as self-extractors have.
cat - "$out/infozip.zip" >"$out/sfx.zip" < <(head -c 700 /dev/zero | tr '\0' 'S')
zip -qA "$out/sfx.zip"
