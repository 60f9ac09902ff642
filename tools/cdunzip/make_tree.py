#!/usr/bin/env python3
"""Writes a small driver-package-like tree into the folder given: INF and
text files, binaries, incompressible data, files larger than one 256 KiB
block, an empty file, an empty folder and nested folders. The same tree on
every run."""
import os
import random
import sys


def main():
    root = sys.argv[1]
    rnd = random.Random(20240501)

    def put(rel, data):
        path = os.path.join(root, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    inf = "".join(
        "HKR,,DriverVersion,,%d.%d.%d\r\n%%DeviceDesc%d%% = Install, PCI\\VEN_8086&DEV_%04X\r\n"
        % (i % 7, i % 13, i, i, rnd.randrange(65536))
        for i in range(9000)
    ).encode()
    put("Setup.exe", bytes(rnd.randrange(256) if i % 3 else 0 for i in range(70000)))
    put("readme.txt", b"Install the driver with Setup.exe.\r\n" * 40)
    put("Drivers/Win7/x64/net.inf", inf)
    put("Drivers/Win7/x64/net.sys", bytes(rnd.randrange(16) for _ in range(300000)))
    put("Drivers/Win7/x64/net.cat", rnd.randbytes(400000))
    put("Drivers/Win7/x86/net.inf", inf[:5000])
    put("Drivers/Win10/data 1.bin", rnd.randbytes(1000))
    put("Drivers/Win10/empty.flg", b"")
    put("Tools/deep/er/still/tool.dll", bytes(i % 251 for i in range(600000)))
    os.makedirs(os.path.join(root, "Logs", "empty"), exist_ok=True)


if __name__ == "__main__":
    main()
