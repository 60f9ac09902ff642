"""scripts/demo-fingerprint.sh: its comparison of two folders on small
fixtures (logs byte for byte, pictures pixel for pixel), and one recording of
the demo CD under wine64 as Windows 7 and Windows 10."""

from __future__ import annotations

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import REPO_ROOT, build_dir

SCRIPT = REPO_ROOT / "scripts" / "demo-fingerprint.sh"
SYSTEMS = ("WIN7", "WIN10")


def fingerprint(*args: str, timeout: float = 60) -> subprocess.CompletedProcess:
    env = dict(os.environ, CDMENU_BUILD_DIR=str(build_dir()))
    return subprocess.run(["bash", str(SCRIPT), *args], env=env, capture_output=True,
                          text=True, timeout=timeout)


def convert(*args: str) -> None:
    subprocess.run(["convert", *args], check=True, capture_output=True)


def picture_size(png: Path) -> tuple[int, int]:
    out = subprocess.run(["identify", "-format", "%w %h", str(png)], check=True,
                         capture_output=True, text=True).stdout
    width, height = out.split()
    return int(width), int(height)


class CompareTest(unittest.TestCase):
    """--compare on a folder and a copy of it with one change."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="cdmenu-fingerprint-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.a = self.tmp / "a"
        self.a.mkdir()
        for system in SYSTEMS:
            (self.a / f"{system}.SETUP.LOG").write_bytes(
                f'"\r\n"\r\n"autorun.exe version 1.0.0"\r\n"OS={system}"\r\n'.encode())
            convert("-size", "6x4", "gradient:navy-orange", str(self.a / f"{system}.png"))

    def test_changes(self):
        cases = (  # (what B is, change to the copy, exit status, line the output holds)
            ("the same", lambda b: None, 0, "WIN10.png: same pixels"),
            ("the same pixels in another PNG encoding",
             lambda b: convert(str(self.a / "WIN7.png"), "-define", "png:compression-level=0",
                               "-set", "comment", "another file", str(b / "WIN7.png")),
             0, "WIN7.png: same pixels"),
            ("one pixel changed",
             lambda b: convert(str(self.a / "WIN10.png"), "-fill", "red", "-draw", "point 2,1",
                               str(b / "WIN10.png")),
             1, "WIN10.png: DIFFERS: 1 of the 6x4 pixels differ"),
            ("a picture of another size",
             lambda b: convert(str(self.a / "WIN7.png"), "-crop", "6x3+0+0", "+repage",
                               str(b / "WIN7.png")),
             1, "WIN7.png: DIFFERS: sizes differ: 6x4 and 6x3"),
            ("a log with LF line ends",
             lambda b: (b / "WIN10.SETUP.LOG").write_bytes(
                 (self.a / "WIN10.SETUP.LOG").read_bytes().replace(b"\r\n", b"\n")),
             1, "WIN10.SETUP.LOG: DIFFERS:"),
            ("a log missing",
             lambda b: (b / "WIN7.SETUP.LOG").unlink(), 1, "WIN7.SETUP.LOG: missing in"),
        )
        for name, change, status, line in cases:
            with self.subTest(b=name):
                b = self.tmp / "b"
                shutil.rmtree(b, ignore_errors=True)
                shutil.copytree(self.a, b)
                change(b)
                done = fingerprint("--compare", str(self.a), str(b))
                self.assertEqual(done.returncode, status, done.stdout + done.stderr)
                self.assertTrue(any(printed.startswith(line)
                                    for printed in done.stdout.splitlines()), done.stdout)
                if name.startswith("the same pixels"):
                    self.assertNotEqual((b / "WIN7.png").read_bytes(),
                                        (self.a / "WIN7.png").read_bytes())

    def test_usage(self):
        for args in ((), ("--compare", str(self.a)), ("one", "two")):
            with self.subTest(args=args):
                done = fingerprint(*args)
                self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
                self.assertIn("usage:", done.stderr)


class RecordTest(unittest.TestCase):
    """One recording of the demo CD with the build."""

    def test_logs_and_menu_windows_of_both_systems(self):
        tmp = Path(tempfile.mkdtemp(prefix="cdmenu-fingerprint-"))
        self.addCleanup(shutil.rmtree, tmp, ignore_errors=True)
        out = tmp / "before"
        done = fingerprint(str(out), timeout=800)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        for system in SYSTEMS:
            with self.subTest(system=system):
                log = (out / f"{system}.SETUP.LOG").read_bytes().decode("latin-1")
                self.assertIn(f'"OS={system}"\r\n', log)
                self.assertIn('"Application root=D:\\"\r\n', log)  # not the build folder
                run = (out / f"{system}.run.txt").read_text()
                windows = re.findall(r"^window \d+: class 'cdmenuForm', title '[^']*"
                                     r"Windows (\d+)', rect \{'x': \d+, 'y': \d+, 'w': (\d+), "
                                     r"'h': (\d+)\}$", run, re.M)
                self.assertEqual(len(windows), 1, run)
                version, width, height = windows[0]
                self.assertEqual(f"WIN{version}", system)
                self.assertEqual(picture_size(out / f"{system}.png"), (int(width), int(height)))


if __name__ == "__main__":
    unittest.main()
