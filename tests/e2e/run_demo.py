"""Runs the demo CD's menu program under wine64 and saves a screenshot.

    python3 tests/e2e/run_demo.py [--cd FOLDER] [--windows-version win10] [--model NAME]
        [--debug-log FLAGS] [--screenshot PATH] [--no-accept] [--drive LETTER]
        [--window-screenshot PATH] [--save-log PATH] [-- PROGRAM ARGUMENTS...]

Assembles <build>/demo-cd from demo/cd (or the CD folder that --cd names,
which may be a complete CD already) plus autorun.exe and VerBuild.dll of the
build (CDMENU_BUILD_DIR, default build/win64) and res/SMBiosInfo.exe when it
is built, each copied only when it is missing or different. Starts autorun.exe
from there in a fresh Wine prefix and waits for the first visible window of
the program. When that is the end-user agreement, it clicks "Accept" (unless
--no-accept) and waits for the menu window. Then it saves a screenshot of the
display to <build>/demo-screenshot.png. Without a display (an Xvfb of its own)
the program is ended after the screenshot; on a real display it keeps running
until its window is closed.

With --drive the CD folder becomes a CD-ROM drive of the prefix and the
program starts from its root, as from a real CD: the log then names that
drive and not the build folder. --window-screenshot also saves the menu
window alone (without the PNG's time stamps, so that equal pictures are equal
files) and --save-log copies SETUP.LOG as the program left it.
"""

import argparse
import filecmp
import shutil
import subprocess
import sys
import time
from pathlib import Path

from harness import REPO_ROOT, HarnessError, WineSession, build_dir, build_file, run_script


MAKER_KEY = r"HKLM\SOFTWARE\QUENTARBIX"
AGREEMENT_TITLE = "Quentarbix End User License Agreement"
MENU_CLASS = "cdmenuForm"


def assemble_cd(source: Path, dest: Path, program: str) -> Path:
    """Makes dest a copy of the CD folder source (source itself when it is
    dest) and puts the build's program, VerBuild.dll and probe on it where
    they are missing or differ; a file the CD already holds as the build has
    it (even the build's very file) is left as it is."""
    if source.resolve() != dest.resolve():
        if dest.resolve() in source.resolve().parents:
            raise HarnessError(f"the CD folder {source} lies inside {dest}, which is "
                               "made afresh for every run")
        if dest.exists():
            shutil.rmtree(dest)
        shutil.copytree(source, dest)
    for name, target in ((program, program), ("VerBuild.dll", "VerBuild.dll"),
                         ("SMBiosInfo.exe", "res/SMBiosInfo.exe")):
        try:
            built = build_file(name)
        except FileNotFoundError:
            if name == "SMBiosInfo.exe":
                continue  # optional: the board-model probe
            raise
        place = dest / target
        if place.is_file() and (place.samefile(built)
                                or filecmp.cmp(built, place, shallow=False)):
            continue
        place.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(built, place)
    return dest


def first_window(wine: WineSession, app, program: str, timeout: float) -> dict | None:
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and app.running:
        windows = [w for w in wine.list_windows(exe=program, visible=True) if "hwnd" in w]
        if windows:
            return windows[0]
        time.sleep(0.5)
    return None


def menu_window(wine: WineSession, app, program: str, timeout: float) -> dict | None:
    """The program's main window once it is shown (not the agreement, which
    has the same window class)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and app.running:
        for w in wine.list_windows(exe=program, visible=True):
            if "hwnd" in w and w["class"] == MENU_CLASS and w["title"] != AGREEMENT_TITLE:
                return w
        time.sleep(0.5)
    return None


def save_window(shot: Path, window: dict, path: Path) -> None:
    """Saves the part of the display screenshot shot that the window covers
    as path, without the time stamps ImageMagick would write into it."""
    rect = window["rect"]
    path.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["convert", str(shot), "-crop",
                    f"{rect['w']}x{rect['h']}+{rect['x']}+{rect['y']}", "+repage", "-strip",
                    "-define", "png:exclude-chunks=date,time", str(path)],
                   check=True, capture_output=True)


def save_steady_window(wine: WineSession, hwnd: int, shot: Path, path: Path,
                       tries: int = 10) -> str | None:
    """Screenshots the display as shot and the window hwnd as path until two
    in a row, a second apart, show the window alike (a busy machine may still
    be painting it). Returns None then, or why not: the window closed, or it
    kept changing (path holds the last picture)."""
    previous = None
    for _ in range(tries):
        window = wine.find_window(hwnd=hwnd)  # where it is now
        if window is None:
            return "the window closed before the screenshot"
        wine.screenshot(shot)
        save_window(shot, window, path)
        picture = path.read_bytes()
        if picture == previous:
            return None
        previous = picture
        time.sleep(1)
    return f"the window still changed after {tries} screenshots"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cd", type=Path, default=REPO_ROOT / "demo" / "cd",
                        help="source folder of the CD (default demo/cd)")
    parser.add_argument("--program", default="autorun.exe",
                        help="build file to run from the CD (default autorun.exe)")
    parser.add_argument("--windows-version", default=None,
                        help="winecfg -v value, e.g. win10 (default: Wine's win7)")
    parser.add_argument("--screenshot", type=Path, default=None,
                        help="PNG to write (default <build>/demo-screenshot.png)")
    parser.add_argument("--timeout", type=float, default=120,
                        help="seconds to wait for the first window (default 120)")
    parser.add_argument("--settle", type=float, default=3,
                        help="seconds to let the window paint before the screenshot")
    parser.add_argument("--model", default=None,
                        help="board model to store as MBModel in the registry first")
    parser.add_argument("--debug-log", default=None, metavar="FLAGS",
                        help="SETUP DEBUG LOG value to set (1: log); the log is printed")
    parser.add_argument("--no-accept", action="store_true",
                        help="stop at the end-user agreement instead of accepting it")
    parser.add_argument("--drive", default=None, metavar="LETTER",
                        help="run the CD from this CD-ROM drive of the prefix (e.g. D)")
    parser.add_argument("--window-screenshot", type=Path, default=None, metavar="PATH",
                        help="PNG of the menu window alone, to write as well")
    parser.add_argument("--save-log", type=Path, default=None, metavar="PATH",
                        help="where to copy SETUP.LOG at the end (needs --debug-log)")
    parser.add_argument("arguments", nargs="*", help="command line for the program")
    args = parser.parse_args()
    if args.drive is not None and (len(args.drive.rstrip(":")) != 1
                                   or not args.drive[0].isalpha()):
        raise HarnessError(f"--drive {args.drive}: give one drive letter, e.g. D")

    build = build_dir()
    cd = assemble_cd(args.cd, build / "demo-cd", args.program)
    screenshot = args.screenshot or build / "demo-screenshot.png"
    print(f"demo CD: {cd}")

    with WineSession(windows_version=args.windows_version) as wine:
        print(f"wine prefix: {wine.prefix}, display {wine.display}")
        if args.model is not None:
            wine.reg_add(MAKER_KEY, "MBModel", "REG_SZ", args.model)
        if args.debug_log is not None:
            wine.reg_add(MAKER_KEY, "SETUP DEBUG LOG", "REG_SZ", args.debug_log)
        if args.drive is None:
            app = wine.start(cd / args.program, args.arguments)
        else:
            letter = args.drive[0].upper()
            wine.map_drive(letter, cd)
            app = wine.start(f"{letter}:\\{args.program}", args.arguments, cwd=cd)
        window = first_window(wine, app, args.program, args.timeout)
        log = wine.windows_temp_dir() / "SETUP.LOG"
        if window is None:
            code = app.returncode
            print(f"{args.program} showed no window (exit code {code}); its output:\n"
                  f"{app.output()}", file=sys.stderr)
            if log.exists():
                print(f"SETUP.LOG:\n{log.read_bytes().decode('latin-1')}", file=sys.stderr)
            elif args.debug_log is None:
                print("(--debug-log 1 writes the program's log)", file=sys.stderr)
            app.kill()
            return 1
        if window["title"] == AGREEMENT_TITLE and not args.no_accept:
            print("agreement shown: accepting it")
            wine.click(hwnd=window["hwnd"], text="Accept")
            window = menu_window(wine, app, args.program, args.timeout)
            if window is None:
                print(f"{args.program} showed no menu after the agreement (exit code "
                      f"{app.returncode}); its output:\n{app.output()}", file=sys.stderr)
                if log.exists():
                    print(f"SETUP.LOG:\n{log.read_bytes().decode('latin-1')}", file=sys.stderr)
                app.kill()
                return 1
        time.sleep(args.settle)
        for w in wine.list_windows(exe=args.program, visible=True):
            if "hwnd" in w:
                print(f"window {w['hwnd']}: class {w['class']!r}, title {w['title']!r}, "
                      f"rect {w['rect']}")
        wine.screenshot(screenshot)
        print(f"screenshot: {screenshot}")
        if args.window_screenshot is not None:
            failure = save_steady_window(wine, window["hwnd"], screenshot,
                                         args.window_screenshot)
            if failure is not None:
                print(f"{args.program}: {failure}", file=sys.stderr)
                app.kill()
                return 1
            print(f"menu window: {args.window_screenshot}")
        wine.end_or_wait(app, args.program)
        if log.exists():
            print(f"SETUP.LOG:\n{log.read_bytes().decode('latin-1')}")
            if args.save_log is not None:
                args.save_log.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(log, args.save_log)
                print(f"log saved: {args.save_log}")
        elif args.save_log is not None:
            print("no SETUP.LOG to save (--debug-log 1 or 3 writes it)", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    run_script(main, "run_demo")
