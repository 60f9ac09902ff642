#!/usr/bin/env python3
"""make_package.py FOLDER [SCALE]: writes a driver-package-like tree of about
550 MB (SCALE 1.0) into FOLDER: thousands of small INF and text files,
driver and tool binaries of every size, and incompressible firmware and
cabinet blobs, spread over per-system folders. Its zip is about 300 MB.
make_package.py FOLDER --one-entry [SIZE]: one driver-like binary of SIZE
bytes (default 1 GiB) instead. The same tree on every run."""
import os
import random
import sys

rnd = random.Random(1994)
# Binaries: 4 KiB pages that are padding, code-like bytes from a small
# alphabet, or repeats of an earlier page; they compress about 3 to 1.
SMALL_ALPHABET = bytes((i * 37) % 16 for i in range(256))


def binary(size):
    pages = []
    total = 0
    while total < size:
        kind = rnd.random()
        if kind < 0.3 or not pages:
            page = rnd.randbytes(4096).translate(SMALL_ALPHABET)
        elif kind < 0.65:
            page = pages[-rnd.randrange(1, min(len(pages), 6) + 1)]
        else:
            page = bytes(4096)
        pages.append(page)
        total += len(page)
    return b"".join(pages)[:size]


def text(size):
    forms = [
        lambda n, h: "%%DeviceDesc%d%% = Install_%d, PCI\\VEN_8086&DEV_%04X\r\n" % (n, n % 977, h & 0xFFFF),
        lambda n, h: 'HKR, Ndi\\Params\\*SpeedDuplex\\enum, "%d", 0, "%d Mbps/Full Duplex"\r\n' % (n % 7, n % 10000),
        lambda n, h: "CopyFiles = Drivers_%d.Copy ; build %d, checksum %08X\r\n" % (n % 50, n, h),
        lambda n, h: "[Strings] ; release %d.%d\r\n" % (n % 20, n % 100),
    ]
    lines = []
    total = 0
    while total < size:
        line = rnd.choice(forms)(rnd.randrange(100000), rnd.randrange(1 << 32))
        lines.append(line)
        total += len(line)
    return "".join(lines).encode("ascii")[:size]


def put(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def one_entry(root, size):
    """One driver-like binary of `size` bytes: a firmware image or a
    setup program's payload, written in 4 MiB pieces."""
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "payload.bin"), "wb") as f:
        left = size
        while left > 0:
            piece = binary(min(left, 4 << 20))
            f.write(piece)
            left -= len(piece)


def main():
    root = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "--one-entry":
        one_entry(root, int(sys.argv[3]) if len(sys.argv) > 3 else 1 << 30)
        return
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    systems = ["Win7", "Win8.1", "Win10", "Win11", "Server2012R2", "Server2016", "Server2019",
               "Server2022"]
    devices = ["LAN", "RAID", "Chipset", "VGA", "USB3", "SATA", "Audio", "BMC"]
    count = 0
    for device in devices:
        for system in systems:
            for arch in ("x86", "x64"):
                folder = os.path.join("Drivers", device, system, arch)
                for i in range(int(30 * scale) + 1):
                    put(root, os.path.join(folder, "drv%02d.inf" % i), text(rnd.randrange(2000, 40000)))
                    count += 1
                for i in range(int(6 * scale) + 1):
                    put(root, os.path.join(folder, "drv%02d.sys" % i), binary(rnd.randrange(20000, 700000)))
                    count += 1
                put(root, os.path.join(folder, "drv.cat"), rnd.randbytes(rnd.randrange(8000, 30000)))
                put(root, os.path.join(folder, "empty.flg"), b"")
                count += 2
    for i in range(int(40 * scale) + 1):
        put(root, os.path.join("Tools", "tool%02d" % i, "setup.exe"), binary(rnd.randrange(200000, 3000000)))
        put(root, os.path.join("Tools", "tool%02d" % i, "readme.txt"), text(rnd.randrange(1000, 20000)))
        count += 2
    for i in range(int(13 * scale) + 1):
        put(root, os.path.join("Firmware", "bios%02d.cab" % i), rnd.randbytes(rnd.randrange(6000000, 30000000)))
        count += 1
    for i in range(int(12 * scale) + 1):
        put(root, os.path.join("Docs", "manual%02d.txt" % i), text(rnd.randrange(500000, 4000000)))
        count += 1
    print("%d files" % count)


if __name__ == "__main__":
    main()
