#!/usr/bin/env python3
"""make_cd.py FOLDER: writes two hostile CDs for the sanitizer run of cdcheck
(scripts/sanitize-hostile.sh). FOLDER/values: pictures whose headers
promise what their data do not hold (65535 x 65535 pixels on a tiny stream,
2^31-1 pixels wide, a row of an unknown filter type, palette colours without
a palette) and numbers past what the program holds (a dialog 2147483648
twips wide, an element at 1e39). FOLDER/counts: the same menu under a
master file of 40,000 chipsets, past the 32,767 the program counts."""

import struct
import sys
import zlib
from pathlib import Path

HEADER = "[Quentarbix motherboards Setup CD autorun utility ini file]"
EVERY_OS = "WINXP,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11"


def chunk(kind: bytes, data: bytes) -> bytes:
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width: int, height: int, colour: int, raw: bytes) -> bytes:
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


PICTURES = {
    "huge.png": png(65535, 65535, 2, b"\0" * 10),
    "widest.png": png(2**31 - 1, 1, 2, b"\0" * 10),
    "filter.png": png(4, 4, 2, b"".join(b"\x07" + b"\x80" * 12 for _ in range(4))),
    "palette.png": png(4, 4, 3, b"".join(b"\0" + b"\x01" * 4 for _ in range(4))),
}


def write(path: Path, lines: list[str]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def write_cd(folder: Path, chipsets: int) -> None:
    for name, data in PICTURES.items():
        (folder / "res").mkdir(parents=True, exist_ok=True)
        (folder / "res" / name).write_bytes(data)
    write(folder / "licence.txt", ["Licence."])
    write(folder / "readme.txt", ["Readme."])
    master = [HEADER]
    for number in range(1, chipsets + 1):
        systems = EVERY_OS if number in (chipsets, 32_767) else "WIN98"
        master += [f"[Chipset_{number}]", f"SupportOS={systems}", "SupportMBModel=B001",
                   "RUN=menu_64.ini", "README=readme.txt"]
    write(folder / "autorun_64.ini", master)
    menu = ["[Dialog_1]", "Caption=Hostile", f"SupportOS={EVERY_OS}", "SupportMBModel=B001",
            "Width=2147483648", "Height=6480", "Icon=res\\widest.png"]
    for number, name in enumerate(PICTURES, start=1):
        menu += [f"[Picture_{number}]", f"SupportOS={EVERY_OS}", "Visible=1", "AutoSize=1",
                 f"Left={120 * number}", "Top=1e39", f"PicFile=res\\{name}"]
    menu += ["[Button_1]", f"SupportOS={EVERY_OS}", "Visible=1", "Left=-2147483649",
             "Width=3.5e38", "Height=615", "Pic_Enabled=res\\huge.png"]
    write(folder / "menu_64.ini", menu)


def main() -> None:
    write_cd(Path(sys.argv[1]) / "values", 1)
    write_cd(Path(sys.argv[1]) / "counts", 40_000)


if __name__ == "__main__":
    main()
