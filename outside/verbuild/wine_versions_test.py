"""VerBuild.dll under wine64: the numbers it reports for several Windows versions.

Runs verbuild_probe.exe, which loads VerBuild.dll from its own folder, in a fresh
Wine prefix and changes the reported Windows version with winecfg between runs.
GetVersionEx hides Windows 8.1 and later behind 6.2 from programs without a
compatibility manifest; the library must not.
"""

import json
import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import WineSession, build_file  # noqa: E402


class VerBuildUnderWine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = WineSession(xvfb=False).boot()
        cls.addClassCleanup(cls.wine.close)
        probe = Path(os.environ.get("VERBUILD_PROBE") or build_file("verbuild_probe.exe"))
        dll = Path(os.environ.get("VERBUILD_DLL") or build_file("VerBuild.dll"))
        cls.folder = cls.wine.make_cd(files=[probe, dll], name="verbuild")

    def probe(self, version: str | None = None) -> dict:
        if version is not None:
            self.wine.set_windows_version(version)
        result = self.wine.run(self.folder / "verbuild_probe.exe", cwd=self.folder, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return json.loads(result.stdout.strip().splitlines()[-1])

    def numbers(self, reported: dict) -> tuple:
        return reported["platform"], reported["major"], reported["minor"]

    def test_versions(self):
        # Wine's default for a new prefix is Windows 7.
        win7 = self.probe()
        self.assertEqual(self.numbers(win7), (2, 6, 1))
        self.assertEqual(win7["build"], 7601)

        win10 = self.probe("win10")
        self.assertEqual(self.numbers(win10), (2, 10, 0))
        self.assertGreaterEqual(win10["build"], 10240)
        # Reported although the caller would be shown something else.
        self.assertNotEqual(win10["versionex"]["major"], 10)

        win81 = self.probe("win81")
        self.assertEqual(self.numbers(win81), (2, 6, 3))
        self.assertEqual(win81["build"], 9600)

        win2003 = self.probe("win2003")
        self.assertEqual(self.numbers(win2003), (2, 5, 2))
        self.assertEqual(win2003["build"], 3790)


if __name__ == "__main__":
    unittest.main()
