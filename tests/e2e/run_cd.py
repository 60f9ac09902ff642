"""Runs autorun.exe on any CD folder or CD image under wine64, as a CD author tries a CD.

    python3 tests/e2e/run_cd.py CD_FOLDER | --iso IMAGE [--os WIN10] [--model MODEL] [--log]
        [--reg FILE.reg]... [--click CAPTION]... [--tick CAPTION]... [--answer yes|no]
        [--record] [--keep] [--screenshot PATH] [--no-accept] [-- PROGRAM ARGUMENTS...]

Copies the CD folder to <build>/run-cd/<name> (an image is extracted by its
Joliet names into the session folder and served as the CD-ROM drive D:, with
its volume label), puts the build's x86_64 autorun.exe, VerBuild.dll and
res/SMBiosInfo.exe into the copy (the CD's own 32-bit files cannot run on
these machines), and starts autorun.exe there in a fresh Wine prefix set to
the chosen Windows version, after the registry files of --reg are imported.
It accepts the end-user agreement (unless --no-accept), waits for the menu,
prints the menu window's caption, size and controls, saves a screenshot (and
the controls as JSON beside it), carries out the clicks and ticks in their
order (answering the messages they show), and at the end prints SETUP.LOG
when --log switched the log on, then what the run changed (run_cd_changes).
With --record the programs the menu starts are a stand-in that records their
command lines (run_cd_record). Without a display (its own Xvfb) the program
is ended after the clicks; on a real display it runs until its window is
closed. --keep keeps the prefix and prints how to start the program in it.
"""

from __future__ import annotations

import argparse
import json
import re
import shlex
import shutil
import subprocess
import sys
import time
from pathlib import Path

from harness import HarnessError, WineSession, build_dir, run_script
from run_cd_changes import changes, print_summary, recorded_programs, registry_elements, \
    take_snapshot
from run_cd_record import import_reg, put_recorder, windows_name
from run_demo import AGREEMENT_TITLE, MAKER_KEY, assemble_cd, first_window, menu_window

NT_KEY = r"HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion"
PRODUCT_OPTIONS = r"HKLM\SYSTEM\CurrentControlSet\Control\ProductOptions"
MESSAGE_BOX_CLASS = "#32770"
# Wine's own processes, left out of the programs a run started.
IGNORED = {"autorun.exe", "cdtest.exe", "conhost.exe", "services.exe", "winedevice.exe",
           "plugplay.exe", "svchost.exe", "rpcss.exe", "tabtip.exe", "start.exe", "cmd.exe",
           "reg.exe"}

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


def button_name(text: str) -> str:
    return text.replace("&", "")


def target_control(dump, kind: str, caption: str) -> dict:
    """The visible control a --click or --tick names: for a tick the check box,
    for a click a button first, then any control with that caption."""
    shown = [c for c in dump.controls if c["visible"] and c["depth"] >= 1
             and (c["text"] == caption or button_name(c["text"]) == caption)]
    if kind == "tick":
        shown = [c for c in shown if c.get("button") in ("checkbox", "3state")]
    else:
        shown.sort(key=lambda c: c["class"].lower() != "button")
    if not shown:
        captions = sorted({button_name(c["text"]) for c in dump.controls
                           if c["visible"] and c["text"]
                           and (kind != "tick" or c.get("button") in ("checkbox", "3state"))})
        what = "check box" if kind == "tick" else "control"
        raise HarnessError(f"--{kind} {caption!r}: no {what} with that caption; the menu "
                           f"shows: {', '.join(repr(c) for c in captions) or 'none'}")
    return shown[0]


def answer_boxes(wine: WineSession, pid: int, answer: str, quiet: float = 1.5) -> None:
    """Answers the program's message boxes until none shows for `quiet`
    seconds: a question (Yes/No) as --answer says, any other with its first
    button (OK)."""
    last = time.monotonic()
    while time.monotonic() - last < quiet:
        box = wine.find_message_box(pid=pid)
        if box is None:
            continue
        buttons = [button_name(b) for b in box.get("buttons", [])]
        if "Yes" in buttons and "No" in buttons:
            choice = answer.capitalize()
        else:
            choice = buttons[0] if buttons else "OK"
        text = re.sub(r"\r\n|\r|\n", " ", box["text"])
        print(f"  message box {box['title']!r}: {text!r} -> {choice}")
        wine.answer_message_box(choice, hwnd=box["hwnd"])
        last = time.monotonic()


def carry_out(wine: WineSession, app, window: dict, actions, answer: str) -> None:
    """Clicks and ticks in the order given, each answered."""
    pid = app.windows_pid()
    dump = wine.dump(hwnd=window["hwnd"])
    for kind, caption in actions:
        control = target_control(dump, kind, caption)
        before = control.get("checked")
        if not control["enabled"]:
            print(f"{kind} {caption!r}: greyed, a user's click does nothing (not clicked)")
            continue
        wine.click(hwnd=window["hwnd"], control_hwnd=control["hwnd"])
        print(f"{kind} {caption!r}")
        answer_boxes(wine, pid, answer)
        if before is not None:
            dump = wine.dump(hwnd=window["hwnd"])
            found = dump.find(hwnd=control["hwnd"])
            now = found[0].get("checked") if found else None
            states = {0: "unticked", 1: "ticked", 2: "greyed"}
            print(f"  check box: {states.get(before, before)} -> {states.get(now, now)}")


def extract_image(image: Path, folder: Path) -> str:
    """Extracts the image's files by their Joliet names (as Windows reads the
    disc) into folder; returns the volume label Windows shows."""
    if shutil.which("xorriso") is None:
        raise HarnessError("xorriso not found (apt-get install xorriso)")
    result = subprocess.run(["xorriso", "-report_about", "WARNING", "-rockridge", "off",
                             "-joliet", "on", "-osirrox", "on", "-indev", str(image),
                             "-extract", "/", str(folder)], capture_output=True, text=True)
    if result.returncode != 0:
        raise HarnessError(f"xorriso could not extract {image}: {result.stderr.strip()}")
    subprocess.run(["chmod", "-R", "u+w", str(folder)], check=True)
    return volume_label(image)


def volume_label(image: Path) -> str:
    """The label of the image: the Joliet volume's, which Windows shows,
    else the ISO 9660 one."""
    label = ""
    with open(image, "rb") as disc:
        for sector in range(16, 64):
            disc.seek(sector * 2048)
            block = disc.read(2048)
            if len(block) < 2048 or block[1:6] != b"CD001" or block[0] == 255:
                break
            if block[0] == 1 and not label:
                label = block[40:72].decode("ascii", "replace").rstrip()
            elif block[0] == 2 and block[88:91] in (b"%/@", b"%/C", b"%/E"):
                return block[40:72].decode("utf-16-be", "replace").rstrip()
    return label


def read_only(folder: Path, on: bool) -> None:
    subprocess.run(["chmod", "-R", "a-w" if on else "u+w", str(folder)], check=True)


class Ordered(argparse.Action):
    """--click and --tick into one list, in the order given."""

    def __call__(self, parser, namespace, value, option_string=None):
        actions = getattr(namespace, self.dest) or []
        actions.append((option_string.lstrip("-"), value))
        setattr(namespace, self.dest, actions)


def arguments() -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("cd", type=Path, nargs="?",
                        help="the CD folder (holds autorun_64.ini or autorun.ini)")
    parser.add_argument("--iso", type=Path, default=None, metavar="IMAGE",
                        help="run from this CD image instead, as the CD-ROM drive D:")
    parser.add_argument("--os", default="win7",
                        help="the Windows version: an OS code such as WIN10 or a Wine "
                             "version such as win10 (default win7)")
    parser.add_argument("--model", default=None,
                        help="board model stored as MBModel first (default: none, the probe "
                             "res\\SMBiosInfo.exe runs)")
    parser.add_argument("--log", action="store_true",
                        help="switch the log on (SETUP DEBUG LOG=3) and print it at the end")
    parser.add_argument("--reg", type=Path, action="append", default=[], metavar="FILE",
                        help="registry file (.reg) imported into the prefix before the run")
    parser.add_argument("--click", dest="actions", action=Ordered, metavar="CAPTION",
                        help="click the control with this caption once the menu is up")
    parser.add_argument("--tick", dest="actions", action=Ordered, metavar="CAPTION",
                        help="click the check box with this caption once the menu is up")
    parser.add_argument("--answer", choices=("yes", "no"), default="yes",
                        help="the answer to a question a click asks (default yes)")
    parser.add_argument("--record", action="store_true",
                        help="replace the CD's programs by a stand-in that records their "
                             "command lines")
    parser.add_argument("--keep", action="store_true",
                        help="keep the Wine prefix and print how to start the program in it")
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
    args.actions = args.actions or []
    if (args.cd is None) == (args.iso is None):
        parser.error("give a CD folder or --iso IMAGE (one of them)")
    for path in ([args.cd] if args.cd else []) + ([args.iso] if args.iso else []) + args.reg:
        if not path.exists():
            raise HarnessError(f"no such file or folder: {path}")
    if args.cd is not None and not args.cd.is_dir():
        raise HarnessError(f"no CD folder {args.cd}")
    return args


def main() -> int:
    args = arguments()
    version, values = system_of(args.os)
    source = (args.cd or args.iso).resolve()
    name = source.stem if args.iso else source.name
    screenshot = (args.screenshot or source.parent / f"{name}-screenshot.png").resolve()
    with WineSession(windows_version=version, keep=args.keep) as wine:
        if args.iso is not None:
            cd = wine.tmp / "cd"
            label = extract_image(source, cd)
            assemble_cd(cd, cd, "autorun.exe")
            print(f"CD image: {source} (its files in {cd}, label {label!r})")
        else:
            cd = assemble_cd(source, build_dir() / "run-cd" / source.name, "autorun.exe")
            print(f"CD: {source} (run from the copy {cd})")
        try:
            return run(wine, args, cd, version, values, screenshot,
                       label if args.iso is not None else None)
        finally:
            if args.iso is not None:
                read_only(cd, False)


def run(wine: WineSession, args, cd: Path, version: str, values, screenshot: Path,
        label: str | None) -> int:
    record = wine.tmp / "programs-started.record"
    if args.record:
        replaced = put_recorder(cd, wine)
        print("recording stand-in in place of: " + ", ".join(replaced))
    if label is not None:
        (cd / ".windows-label").write_text(label + "\n", encoding="utf-8")
        read_only(cd, True)  # as a pressed disc
        wine.map_drive("D", cd, "cdrom")
        program = "D:\\autorun.exe"
        drive = next((d for d in wine.drives() if d["drive"].upper().startswith("D")), None)
        print(f"drive D: {drive['type'] if drive else '(none)'}, label "
              f"{drive['label'] if drive else ''!r}")
    else:
        program = str(cd / "autorun.exe")
    for (key, name), data in values.items():
        wine.reg_add(key, name, "REG_SZ", data)
    if args.model is not None:
        wine.reg_add(MAKER_KEY, "MBModel", "REG_SZ", args.model)
    if args.log:
        wine.reg_add(MAKER_KEY, "SETUP DEBUG LOG", "REG_SZ", "3")
    for reg in args.reg:
        import_reg(wine, reg)
        print(f"registry file imported: {reg}")
    if args.keep:
        cwd = f"cd {shlex.quote(str(cd))} && " if label is not None else ""
        print(f"Wine prefix (kept): {wine.prefix}\nto start the same program in it again:\n"
              f"  {cwd}WINEPREFIX={shlex.quote(str(wine.prefix))} {wine.wine} "
              f"{shlex.quote(program)}")
    print(f"Windows: {args.os} (Wine {version}), board model: "
          f"{args.model if args.model is not None else '(probe)'}, display {wine.display}")
    elements = registry_elements(cd)
    before = take_snapshot(wine, elements)
    log = wine.windows_temp_dir() / "SETUP.LOG"
    env = {"CDMENU_SETUP_RECORD": windows_name(record)} if args.record else None
    app = wine.start(program if label is not None else cd / "autorun.exe", args.arguments,
                     cwd=cd, env=env)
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
    running = {p["pid"] for p in wine.processes()}
    carry_out(wine, app, window, args.actions, args.answer)
    if args.actions:
        time.sleep(1)  # programs the last click started
    seen = [p for p in wine.processes() if p["pid"] not in running]
    wine.end_or_wait(app, "autorun.exe")
    if args.log:
        print_log(log)
    if args.record:
        programs, note = recorded_programs(record), " (recorded)"
    else:
        programs = sorted({p["exe"] for p in seen if p["exe"].lower() not in IGNORED})
        note = " (those still running after the clicks; --record gives command lines)"
    print_summary(changes(before, take_snapshot(wine, elements), elements), programs, note)
    return 0


if __name__ == "__main__":
    run_script(main, "run_cd")
