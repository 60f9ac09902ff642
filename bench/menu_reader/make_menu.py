#!/usr/bin/env python3
"""Writes a generated menu file for the reader's benchmark and for trying
large files by hand: one dialog for every system and board, then label (or
button) sections with the keys authors write, CR LF line ends, ANSI text.

    make_menu.py OUT [--size BYTES | --sections N] [--kind KIND]

--size writes sections until the file holds at least BYTES bytes (default
10 MB); --sections writes exactly N of them. KIND is Label, Button, Picture,
Checkbox or Mixed (the default: the four in turn, so that 10 MB stay below
the 32,767 sections a kind may have).
"""

import argparse
import sys

DIALOG = (
    "; generated menu file\r\n"
    "[Dialog_1]\r\nCaption=Generated menu\r\n"
    "SupportOS=WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
    "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN\r\n"
    "SupportMBModel=K4TM6\r\nScaleMode=1\r\nWidth=9000\r\nHeight=6600\r\n"
    "RegAndOr=OR\r\nRegKey=SOFTWARE\r\nRegSubkey=Microsoft\r\n\r\n"
)


KINDS = ("Label", "Button", "Picture", "Checkbox")


def section(kind: str, n: int) -> str:
    top = 120 + (n % 40) * 150
    if kind == "Mixed":
        kind = KINDS[n % len(KINDS)]
        n = n // len(KINDS) + 1
    if kind == "Picture":
        return (
            f"[Picture_{n}]\r\nSupportOS=WIN7,WIN10\r\nPicFile=res\\logo{n % 5}.bmp\r\n"
            f"ToolTip=Picture {n}\r\nLeft=120\r\nTop={top}\r\nWidth=2400\r\nHeight=900\r\n\r\n"
        )
    if kind == "Checkbox":
        return (
            f"[Checkbox_{n}]\r\nCaption=Option {n}\r\nSupportOS=WINXP,WIN7,WIN10\r\n"
            f"State1_RegKey=SOFTWARE\\QUENTARBIX\\Options\r\nState1_RegSubkey=Option{n}\r\n"
            f"Left=3600\r\nTop={top}\r\nWidth=3000\r\nHeight=255\r\n\r\n"
        )
    if kind == "Button":
        return (
            f"[Button_{n}]\r\nCaption=Driver {n}\r\nSupportOS=WINXP,WIN7,WIN10\r\n"
            f"ToolTip=Installs the driver number {n} ; a comment\r\n"
            f"ActionType=EXE\r\nActionFile=drivers\\d{n}\\setup.exe\r\n"
            f"Pic_Enabled=res\\b{n % 7}.bmp\r\nLeft=2880\r\nTop={top}\r\n"
            "Width=615\r\nHeight=615\r\n\r\n"
        )
    return (
        f"[Label_{n}]\r\nCaption=[WIN10]Driver number {n} for Windows 10\r\n"
        f"Caption=Driver number {n}\r\nSupportOS=WINXP,WIN7,WIN10\r\n"
        f"FontBold=True\r\nFontSize=9\r\nLeft=3600\r\nTop={top}\r\n"
        "Width=4500\r\nHeight=255  ; one line\r\n\r\n"
    )


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--size", type=int, default=10 * 1000 * 1000)
    parser.add_argument("--sections", type=int)
    parser.add_argument("--kind", choices=KINDS + ("Mixed",), default="Mixed")
    args = parser.parse_args()
    parts = [DIALOG]
    size = len(DIALOG)
    n = 0
    while (n < args.sections) if args.sections is not None else (size < args.size):
        n += 1
        text = section(args.kind, n)
        parts.append(text)
        size += len(text)
    with open(args.out, "w", encoding="ascii", newline="") as out:
        out.write("".join(parts))
    print(f"{args.out}: {n} {args.kind} sections, {size} bytes", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
