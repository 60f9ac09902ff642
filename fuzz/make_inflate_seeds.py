#!/usr/bin/env python3
"""make_inflate_seeds.py FOLDER [ZIPS]: seeds for the deflate fuzzer, each
one option byte and a raw deflate stream: streams made by zlib at several
levels and strategies from text, binary-like and repetitive data, and the
deflated entries (up to 64 KiB) of the archives in the folder ZIPS when it
is there."""
import os
import random
import struct
import sys
import zlib

out = sys.argv[1]
zips = sys.argv[2] if len(sys.argv) > 2 else ""
os.makedirs(out, exist_ok=True)
count = 0


def seed(stream):
    global count
    with open(os.path.join(out, "seed-%04d" % count), "wb") as f:
        f.write(bytes([(count % 12) | (count & 1) << 7]) + stream)
    count += 1


rng = random.Random(7)
inf = b"".join(b'[Strings]\r\nDeviceDesc%d = "Network adapter %d"\r\n' % (i, rng.randrange(50))
               for i in range(300))
samples = [
    b"",
    b"a",
    inf,
    bytes(rng.randrange(256) for _ in range(3000)),
    b"\0" * 20000,
    b"ab" * 5000 + bytes(range(256)) * 4,
]
for data in samples:
    for level in (0, 1, 6, 9):
        for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED, zlib.Z_HUFFMAN_ONLY,
                         zlib.Z_RLE, zlib.Z_FIXED):
            if level == 0 and strategy != zlib.Z_DEFAULT_STRATEGY:
                continue
            c = zlib.compressobj(level, zlib.DEFLATED, -15, 8, strategy)
            seed(c.compress(data) + c.flush())

if zips and os.path.isdir(zips):
    for name in sorted(os.listdir(zips)):
        try:
            with open(os.path.join(zips, name), "rb") as f:
                archive = f.read()
        except OSError:
            continue
        at = archive.find(b"PK\3\4")
        while at >= 0 and count < 400:
            header = archive[at:at + 30]
            if len(header) < 30:
                break
            method, size, name_len, extra_len = struct.unpack("<8xH8xI4xHH", header)
            start = at + 30 + name_len + extra_len
            if method == 8 and 0 < size <= 65536 and start + size <= len(archive):
                seed(archive[start:start + size])
            at = archive.find(b"PK\3\4", at + 4)
print(count)
