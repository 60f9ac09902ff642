#!/usr/bin/env python3
"""make_large.py FOLDER [NAME...]: writes large CDs for the cdcheck benchmark
(all three, or those named), each under FOLDER/<name>:

  dialogs   a menu file of 200,000 dialogs (about 10 MB), the last one for
            every system and board;
  chipsets  a master file of 200,000 chipsets, of which only the last fits
            every system and board;
  buttons   one dialog with 5,000 buttons shown, each with its program on the
            CD.

Every CD has a readme and licence.txt; the menus hold no pictures."""

import sys
from pathlib import Path

HEADER = "[Quentarbix motherboards Setup CD autorun utility ini file]"
EVERY_OS = "WINXP,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22"


def write(path: Path, lines: list[str]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def common(folder: Path) -> None:
    write(folder / "licence.txt", ["Licence terms of the benchmark CD."])
    write(folder / "readme.txt", ["Readme of the benchmark CD."])


def chipset(number: int, systems: str, models: str) -> list[str]:
    return [f"[Chipset_{number}]", f"Chipset=chipset {number}", f"SupportOS={systems}",
            f"SupportMBModel={models}", "RUN=menu_64.ini", "README=readme.txt"]


def dialogs(folder: Path, count: int = 200_000) -> None:
    common(folder)
    write(folder / "autorun_64.ini", [HEADER] + chipset(1, EVERY_OS, "B001"))
    menu: list[str] = []
    for number in range(1, count + 1):
        if number < count:
            menu += [f"[Dialog_{number}]", "SupportOS=WIN98", "SupportMBModel=B001"]
        else:
            menu += [f"[Dialog_{number}]", f"Caption=Dialog {number}", f"SupportOS={EVERY_OS}",
                     "SupportMBModel=B001", "Width=8520", "Height=6480"]
    write(folder / "menu_64.ini", menu)


def chipsets(folder: Path, count: int = 200_000) -> None:
    common(folder)
    master = [HEADER]
    for number in range(1, count + 1):
        master += chipset(number, EVERY_OS if number == count else "WIN98", "B001")
    write(folder / "autorun_64.ini", master)
    write(folder / "menu_64.ini", ["[Dialog_1]", "Caption=Drivers", f"SupportOS={EVERY_OS}",
                                   "SupportMBModel=B001", "Width=8520", "Height=6480"])


def buttons(folder: Path, count: int = 5_000) -> None:
    common(folder)
    write(folder / "autorun_64.ini", [HEADER] + chipset(1, EVERY_OS, "B001"))
    menu = ["[Dialog_1]", "Caption=Drivers", f"SupportOS={EVERY_OS}", "SupportMBModel=B001",
            "Width=8520", "Height=6480"]
    for number in range(1, count + 1):
        driver = f"drivers/d{number}/setup.exe"
        (folder / driver).parent.mkdir(parents=True, exist_ok=True)
        (folder / driver).write_bytes(b"MZ")
        menu += [f"[Button_{number}]", f"Caption=Driver {number}", f"SupportOS={EVERY_OS}",
                 "SupportMBModel=B001", "Visible=1", "Enabled=1", f"Left={120 + (number % 10) * 600}",
                 f"Top={(number % 12) * 480}", "Width=615", "Height=315", "ActionType=EXE",
                 "ActionFile=" + driver.replace("/", "\\")]
    write(folder / "menu_64.ini", menu)


def main() -> None:
    folder = Path(sys.argv[1])
    makers = {"dialogs": dialogs, "chipsets": chipsets, "buttons": buttons}
    for name in sys.argv[2:] or list(makers):
        makers[name](folder / name)


if __name__ == "__main__":
    main()
