"""Runs autorun.exe on any CD folder under wine64, as a CD author tries a CD.

    python3 tests/e2e/run_cd.py CD_FOLDER [--os WIN10] [--model MODEL] [--log]
        [--screenshot PATH] [--no-accept] [-- PROGRAM ARGUMENTS...]

Copies the CD folder to <build>/run-cd/<name>, puts the build's x86_64
autorun.exe, VerBuild.dll and res/SMBiosInfo.exe into the copy (the CD's own
32-bit files cannot run on these machines), and starts autorun.exe there in a
fresh Wine prefix set to the chosen Windows version. It accepts the end-user
agreement (unless --no-accept), waits for the menu, prints the menu window's
caption, size and controls, saves a screenshot (and the controls as JSON
beside it), and at the end prints SETUP.LOG when --log switched the log on.
Without a display (its own Xvfb) the program is ended after the screenshot; on
a real display it runs until its window is closed.
"""

from __future__ import annotations

import argparse
import json
import sys
import time
from pathlib import Path

from harness import HarnessError, WineSession, build_dir, run_script
from run_demo import AGREEMENT_TITLE, MAKER_KEY, assemble_cd, first_window, menu_window

NT_KEY = r"HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion"
PRODUCT_OPTIONS = r"HKLM\SYSTEM\CurrentControlSet\Control\ProductOptions"
MESSAGE_BOX_CLASS = "#32770"

# OS code -> (Wine's Windows version, registry values set after it). Wine's
# own version names (win7, win10, ...) are accepted as well.
SYSTEMS: dict[str, tuple[str, dict[tuple[str, str], str]]] = {
    "WINXP": ("winxp64", {}),
    "WINNET": ("win2003", {}),
    "VISTA": ("vista", {}),
    "WIN2K8": ("win2008", {}),
    "WIN7": ("win7", {}),
    "WIN2K8R2": ("win2008r2", {}),
    "WIN8": ("win8", {}),
    "WIN8.1": ("win81", {}),
    "WIN10": ("win10", {}),
    "WIN11": ("win10", {(NT_KEY, "CurrentBuildNumber"): "22631"}),
    "WIN2K16": ("win10", {(PRODUCT_OPTIONS, "ProductType"): "ServerNT",
                          (NT_KEY, "ProductName"): "Windows Server 2016 Standard"}),
    "WIN2K19": ("win10", {(PRODUCT_OPTIONS, "ProductType"): "ServerNT",
                          (NT_KEY, "ProductName"): "Windows Server 2019 Standard"}),
    "WIN2K22": ("win10", {(PRODUCT_OPTIONS, "ProductType"): "ServerNT",
                          (NT_KEY, "ProductName"): "Windows Server 2022 Standard"}),
}
WINE_NAMES = {"winxp64", "win2003", "vista", "win2008", "win7", "win2008r2", "win8", "win81",
              "win10"}


def system_of(name: str) -> tuple[str, dict[tuple[str, str], str]]:
    if name.upper() in SYSTEMS:
        return SYSTEMS[name.upper()]
    if name.lower() in WINE_NAMES:
        return name.lower(), {}
    raise HarnessError(f"unknown system {name!r}: use an OS code ({', '.join(SYSTEMS)}) "
                       f"or a Wine version ({', '.join(sorted(WINE_NAMES))})")


def print_window(wine: WineSession, window: dict) -> dict:
    """Prints the window and its visible controls; returns the dump."""
    dump = wine.dump(hwnd=window["hwnd"])
    rect = window["rect"]
    print(f"window: {window['title']!r}, {rect['w']} x {rect['h']} pixels "
          f"(outer size; 15 twips a pixel)")
    for control in dump.controls:
        if control["depth"] == 1 and control["visible"]:
            r = control["rect"]
            state = "" if control["enabled"] else ", greyed"
            kind = control.get("button") or control["class"]
            print(f"  {kind:10} {control['text']!r} at {r['x']},{r['y']} size "
                  f"{r['w']}x{r['h']}{state}")
    return {"window": dump.window, "controls": dump.controls}


def print_log(log: Path) -> None:
    if log.exists():
        print(f"SETUP.LOG ({log}):")
        print(log.read_bytes().decode("latin-1").replace("\r\n", "\n"))
    else:
        print("no SETUP.LOG (--log switches the log on)")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("cd", type=Path, help="the CD folder (holds autorun_64.ini or autorun.ini)")
    parser.add_argument("--os", default="win7",
                        help="the Windows version: an OS code such as WIN10 or a Wine "
                             "version such as win10 (default win7)")
    parser.add_argument("--model", default=None,
                        help="board model stored as MBModel first (default: none, the probe "
                             "res\\SMBiosInfo.exe runs)")
    parser.add_argument("--log", action="store_true",
                        help="switch the log on (SETUP DEBUG LOG=3) and print it at the end")
    parser.add_argument("--screenshot", type=Path, default=None,
                        help="PNG to write (default: beside the CD folder, NAME-screenshot.png)")
    parser.add_argument("--timeout", type=float, default=120,
                        help="seconds to wait for a window (default 120)")
    parser.add_argument("--settle", type=float, default=3,
                        help="seconds to let the window paint before the screenshot")
    parser.add_argument("--no-accept", action="store_true",
                        help="stop at the end-user agreement instead of accepting it")
    parser.add_argument("arguments", nargs="*", help="command line for the program")
    args = parser.parse_args()

    source = args.cd.resolve()
    if not source.is_dir():
        raise HarnessError(f"no CD folder {args.cd}")
    version, values = system_of(args.os)
    cd = assemble_cd(source, build_dir() / "run-cd" / source.name, "autorun.exe")
    screenshot = (args.screenshot or source.parent / f"{source.name}-screenshot.png").resolve()
    print(f"CD: {source} (run from the copy {cd})")

    with WineSession(windows_version=version) as wine:
        for (key, name), data in values.items():
            wine.reg_add(key, name, "REG_SZ", data)
        if args.model is not None:
            wine.reg_add(MAKER_KEY, "MBModel", "REG_SZ", args.model)
        if args.log:
            wine.reg_add(MAKER_KEY, "SETUP DEBUG LOG", "REG_SZ", "3")
        print(f"Windows: {args.os} (Wine {version}), board model: "
              f"{args.model if args.model is not None else '(probe)'}, display {wine.display}")
        log = wine.windows_temp_dir() / "SETUP.LOG"
        app = wine.start(cd / "autorun.exe", args.arguments)
        window = first_window(wine, app, "autorun.exe", args.timeout)
        if window is not None and window["title"] == AGREEMENT_TITLE and not args.no_accept:
            print("agreement shown: accepting it")
            wine.click(hwnd=window["hwnd"], text="Accept")
            window = menu_window(wine, app, "autorun.exe", args.timeout)
        if window is None:
            print(f"autorun.exe showed no menu (exit code {app.returncode})", file=sys.stderr)
            print_log(log)
            app.kill()
            return 1
        time.sleep(args.settle)
        if window["class"] == MESSAGE_BOX_CLASS:  # a message before any menu
            box = wine.message_box(hwnd=window["hwnd"])
            print(f"message box {box['title']!r}: {box['text']!r}")
            wine.screenshot(screenshot)
            print(f"screenshot: {screenshot}")
            app.kill()
            print_log(log)
            return 1
        dump = print_window(wine, window)
        wine.screenshot(screenshot)
        screenshot.with_suffix(".json").write_text(json.dumps(dump, indent=1))
        print(f"screenshot: {screenshot}")
        wine.end_or_wait(app, "autorun.exe")
        if args.log:
            print_log(log)
    return 0


if __name__ == "__main__":
    run_script(main, "run_cd")
