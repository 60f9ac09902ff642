#!/usr/bin/env python3
"""make_cd.py FOLDER [BOARDS] [SECTIONS]: writes a generated CD for the
cdcheck benchmark: a master file with two chipsets (workstation and server
systems) sharing BOARDS board models (default 20), each with its menu file,
and SECTIONS menu sections in all (default 200): per menu one dialog for
each of its boards and buttons, labels and pictures for the rest, every
picture a small PNG on the CD and every button's program present."""

import struct
import sys
import zlib
from pathlib import Path

HEADER = "[Quentarbix motherboards Setup CD autorun utility ini file]"
WORKSTATION = "WINXP,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11"
SERVER = "WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22"


def png(width: int, height: int) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + b"\x80\x80\xc0" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def write(path: Path, lines: list[str]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def main() -> None:
    folder = Path(sys.argv[1])
    boards = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    sections = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    models = [f"B{n:03d}" for n in range(1, boards + 1)]
    halves = [("workstation", WORKSTATION, models[: boards // 2]),
              ("server", SERVER, models[boards // 2:])]
    master = [HEADER]
    for number, (name, systems, group) in enumerate(halves, start=1):
        master += [f"[Chipset_{number}]", f"Chipset={name} chipset", f"SupportOS={systems}",
                   f"SupportMBModel={','.join(group)}", f"RUN={name}_64.ini", "README=readme.txt"]
    write(folder / "autorun_64.ini", master)
    write(folder / "licence.txt", ["Licence terms of the benchmark CD."])
    write(folder / "readme.txt", ["Readme of the benchmark CD."])
    (folder / "res").mkdir(parents=True, exist_ok=True)
    (folder / "res" / "button.png").write_bytes(png(41, 41))
    (folder / "res" / "button_hover.png").write_bytes(png(41, 41))
    (folder / "res" / "logo.png").write_bytes(png(160, 300))
    per_menu = sections // 2
    for name, systems, group in halves:
        menu: list[str] = []
        for number, model in enumerate(group, start=1):
            menu += [f"[Dialog_{number}]", f"Caption=Drivers for {model}", f"SupportOS={systems}",
                     f"SupportMBModel={model}", "ScaleMode=1", "Width=8520", "Height=6480"]
        for number in range(1, per_menu - len(group) + 1):
            kind = ("Button", "Label", "Picture")[number % 3]
            place = [f"Left={2880 if kind != 'Picture' else 120}", f"Top={(number % 12) * 480}"]
            common = [f"[{kind}_{number}]", f"SupportOS={systems}", "Visible=1", "Enabled=1"]
            if kind == "Button":
                driver = f"drivers/d{number}/setup.exe"
                (folder / driver).parent.mkdir(parents=True, exist_ok=True)
                (folder / driver).write_bytes(b"MZ")
                menu += common + place + ["Width=615", "Height=615", "ActionType=EXE",
                                          "ActionFile=" + driver.replace("/", "\\"),
                                          "Pic_Enabled=res\\button.png",
                                          "Pic_MouseOver=res\\button_hover.png",
                                          f"SupportMBModel={','.join(group[: 1 + number % len(group)])}"]
            elif kind == "Label":
                menu += common + place + [f"Caption=Driver {number}", "Width=4500", "Height=255"]
            else:
                menu += common + place + ["Picture=res\\logo.png"]
        write(folder / f"{name}_64.ini", menu)


if __name__ == "__main__":
    main()
