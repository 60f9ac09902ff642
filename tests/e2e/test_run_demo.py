"""tests/e2e/run_demo.py on a CD folder of the user's own: how it puts the
build's files on the CD, and two runs in a row under wine64 of a complete
CD that already holds autorun.exe, VerBuild.dll and res\\SMBiosInfo.exe."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from cdmenu_app import DEMO_CD
from harness import HarnessError, build_dir, build_file
from run_demo import assemble_cd

RUN_DEMO = Path(__file__).with_name("run_demo.py")
BUILD_FILES = ("autorun.exe", "VerBuild.dll", "res/SMBiosInfo.exe")


def snapshot(folder: Path) -> dict[str, tuple[bytes, int, int]]:
    """Every file below folder: its content, inode and modification time."""
    return {path.relative_to(folder).as_posix(): (path.read_bytes(), path.stat().st_ino,
                                                  path.stat().st_mtime_ns)
            for path in sorted(folder.rglob("*")) if path.is_file()}


class AssembleCdTest(unittest.TestCase):
    """assemble_cd with a small stand-in build folder."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="cdmenu-demo-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.build = self.tmp / "build"
        self.write(self.build / "autorun.exe", b"program of the build")
        self.write(self.build / "outside/verbuild/VerBuild.dll", b"version library")
        patcher = mock.patch.dict(os.environ, {"CDMENU_BUILD_DIR": str(self.build)})
        patcher.start()
        self.addCleanup(patcher.stop)

    @staticmethod
    def write(path: Path, content: bytes) -> Path:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
        return path

    def user_cd(self, folder: Path, **files: bytes) -> Path:
        """A CD of menu files plus the given build files (name: content)."""
        self.write(folder / "autorun.ini", b"[Dialog_1]\r\n")
        for name, content in files.items():
            self.write(folder / name, content)
        return folder

    def test_the_cds_own_copies_of_the_build_files(self):
        program = (self.build / "autorun.exe").read_bytes()
        library = (self.build / "outside/verbuild/VerBuild.dll").read_bytes()
        cases = (  # (files on the CD, what the assembled CD holds after two runs)
            ("complete, as built", {"autorun.exe": program, "VerBuild.dll": library},
             {"autorun.exe": program, "VerBuild.dll": library}),
            ("an older program", {"autorun.exe": b"old program", "VerBuild.dll": library},
             {"autorun.exe": program, "VerBuild.dll": library}),
            ("no library", {"autorun.exe": program}, {"autorun.exe": program,
                                                      "VerBuild.dll": library}),
        )
        for name, files, wanted in cases:
            for in_place in (False, True):
                with self.subTest(cd=name, in_place=in_place):
                    dest = self.build / "demo-cd"
                    shutil.rmtree(dest, ignore_errors=True)
                    source = self.user_cd(dest if in_place else self.tmp / name, **files)
                    before = snapshot(source)
                    for _ in range(2):
                        self.assertEqual(assemble_cd(source, dest, "autorun.exe"), dest)
                    got = {n: (dest / n).read_bytes() for n in wanted}
                    self.assertEqual(got, wanted)
                    self.assertTrue((dest / "autorun.ini").is_file())
                    if not in_place:
                        self.assertEqual(snapshot(source), before)  # the user's CD as it was
                    # a file that was right already was not written again
                    after = snapshot(dest)
                    for file in ("autorun.exe", "VerBuild.dll"):
                        if in_place and files.get(file) == wanted[file]:
                            self.assertEqual(after[file], before[file])

    def test_a_probe_found_only_on_the_cd_is_left_there(self):
        # Without a probe of its own the build folder is searched through, and
        # the probe the assembled CD already holds is found: the same file.
        probe = b"board model probe"
        source = self.user_cd(self.tmp / "user", **{"res/SMBiosInfo.exe": probe})
        dest = self.build / "demo-cd"
        for _ in range(2):
            assemble_cd(source, dest, "autorun.exe")
            self.assertEqual((dest / "res/SMBiosInfo.exe").read_bytes(), probe)

    def test_a_cd_inside_the_assembled_folder_is_refused_not_removed(self):
        dest = self.build / "demo-cd"
        source = self.user_cd(dest / "mine")
        with self.assertRaises(HarnessError):
            assemble_cd(source, dest, "autorun.exe")
        self.assertTrue((source / "autorun.ini").is_file())


class RunDemoTwiceTest(unittest.TestCase):
    """The script itself, twice in a row on a complete CD under wine64."""

    def test_complete_cd_runs_twice(self):
        tmp = Path(tempfile.mkdtemp(prefix="cdmenu-demo-"))
        self.addCleanup(shutil.rmtree, tmp, ignore_errors=True)
        cd = tmp / "my cd"
        shutil.copytree(DEMO_CD, cd)
        for target in BUILD_FILES:
            shutil.copy2(build_file(Path(target).name), cd / target)
        before = snapshot(cd)
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        env["CDMENU_BUILD_DIR"] = str(build_dir())
        for run in (1, 2):
            with self.subTest(run=run):
                shot = tmp / f"run{run}.png"
                done = subprocess.run(
                    [sys.executable, str(RUN_DEMO), "--cd", str(cd), "--model", "K4TM6",
                     "--screenshot", str(shot)], env=env, capture_output=True, text=True,
                    timeout=600)
                report = done.stdout + done.stderr
                self.assertEqual(done.returncode, 0, report)
                self.assertIn("agreement shown: accepting it", done.stdout)
                self.assertIn("title 'QUENTARBIX   Drivers and Tools for Windows 7'",
                              done.stdout)
                self.assertTrue(shot.is_file(), report)
        self.assertEqual(snapshot(cd), before)  # the user's CD is left as it was


if __name__ == "__main__":
    unittest.main()
