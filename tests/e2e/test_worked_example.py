"""The worked example of docs/cd-authoring.md (the CD docs/example-cd) run the
way the guide tells a CD author to: scripts/run-cd.sh with a board model and
the log, on Windows 7 and Windows 10. Each run must show the example's window
(caption, size, its elements in their places, the network button greyed on
Windows 10 only, the text for the running system) and log the choices the
guide says to look for. The guide's file listings must be the example CD's
files."""

from __future__ import annotations

import json
import os
import re
import subprocess
import unittest
from pathlib import Path

from harness import REPO_ROOT, build_dir

CD = REPO_ROOT / "docs" / "example-cd"
GUIDE = REPO_ROOT / "docs" / "cd-authoring.md"
MENU = CD / "example_64.ini"
TWIPS_PER_PIXEL = 15  # Wine's 96 DPI
TITLE = "QUENTARBIX   EX100 Drivers and Tools"
HEADING = "EX100 drivers and tools"
NETWORK, README_BUTTON = "Network driver", "Read me"
CHECKBOX = "Start this menu at every logon"
BANNER_TIP = "EX100 example CD"
COMPANY_LINE = "Copyright (C) QUENTARBIX"  # the program's company line begins so


def sections(path: Path) -> list[tuple[str, dict[str, str]]]:
    """Sections of a configuration file in order, with their untagged keys."""
    found: list[tuple[str, dict[str, str]]] = []
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        line = line.split(";", 1)[0].strip()
        if line.startswith("["):
            found.append((line, {}))
        elif "=" in line and found and not line.split("=", 1)[1].startswith("["):
            key, value = line.split("=", 1)
            found[-1][1][key] = value
    return found


def keys_of(caption: str) -> dict[str, str]:
    matches = [keys for _, keys in sections(MENU) if keys.get("Caption") == caption]
    assert len(matches) == 1, caption
    return matches[0]


def pixels(twips: str | int) -> int:
    return round(int(twips) / TWIPS_PER_PIXEL)


class GuideListingsTest(unittest.TestCase):
    def test_every_listing_of_the_worked_example_is_in_the_example_cd(self):
        guide = GUIDE.read_text(encoding="utf-8")
        example = guide[guide.index("## Worked example"):guide.index("## Common mistakes")]
        cd_text = "\n".join(p.read_bytes().decode("latin-1").replace("\r\n", "\n")
                            for p in CD.iterdir() if p.suffix in (".ini", ".inf"))
        listings = [text for lang, text in re.findall(r"^```(\w*)\n(.*?)^```$", example,
                                                      re.S | re.M)
                    if not lang and text.startswith("[")]
        self.assertGreaterEqual(len(listings), 7)
        for listing in listings:
            with self.subTest(listing=listing.splitlines()[0]):
                self.assertIn(listing, cd_text)

    def test_example_files_have_windows_line_ends(self):
        for path in [*CD.glob("*.ini"), CD / "autorun.inf", CD / "licence.txt"]:
            with self.subTest(file=path.name):
                data = path.read_bytes()
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))


class WorkedExampleCase(unittest.TestCase):
    OS = ""
    LABEL = ""  # the text for the running system
    NETWORK_ENABLED = True

    @classmethod
    def setUpClass(cls):
        cls.screenshot = build_dir() / f"worked-example-{cls.OS.lower()}.png"
        cls.screenshot.unlink(missing_ok=True)
        env = dict(os.environ, CDMENU_BUILD_DIR=str(build_dir()))
        cls.result = subprocess.run(
            [str(REPO_ROOT / "scripts" / "run-cd.sh"), str(CD), "--os", cls.OS, "--model",
             "EX100", "--log", "--screenshot", str(cls.screenshot)],
            env=env, capture_output=True, text=True, timeout=600)
        if cls.result.returncode != 0:
            raise AssertionError(f"run-cd.sh failed ({cls.result.returncode}):\n{cls.result.stdout}\n"
                                 f"{cls.result.stderr}")
        dump = json.loads(cls.screenshot.with_suffix(".json").read_text())
        cls.window = dump["window"]
        cls.shown = [c for c in dump["controls"] if c["depth"] == 1 and c["visible"]]
        for control in cls.shown:
            if control["text"].startswith(COMPANY_LINE):
                control["text"] = COMPANY_LINE
        log = cls.result.stdout[cls.result.stdout.index("SETUP.LOG"):]
        cls.records = re.findall(r'^"(.*)"$', log, re.M)

    def control(self, text: str) -> dict:
        found = [c for c in self.shown if c["text"] == text]
        self.assertEqual(len(found), 1, f"{text!r} among {[c['text'] for c in self.shown]}")
        return found[0]

    def assertPlace(self, control: dict, keys: dict[str, str]):
        rect = control["rect"]
        got = (rect["x"], rect["y"], rect["w"], rect["h"])
        wanted = tuple(pixels(keys[k]) for k in ("Left", "Top", "Width", "Height"))
        for g, w in zip(got, wanted):
            self.assertLessEqual(abs(g - w), 1, f"{control['text']!r}: {got} instead of {wanted}")

    def test_window_has_the_dialogs_caption_and_size(self):
        self.assertEqual(self.window["title"], TITLE)
        dialog = sections(MENU)[0][1]
        self.assertLessEqual(abs(self.window["rect"]["w"] - pixels(dialog["Width"])), 2)
        self.assertLessEqual(abs(self.window["rect"]["h"] - pixels(dialog["Height"])), 2)
        self.assertIn(f"window: {TITLE!r}", self.result.stdout)

    def test_exactly_the_examples_elements_are_shown(self):
        wanted = [HEADING, self.LABEL, NETWORK, README_BUTTON, CHECKBOX, CHECKBOX, BANNER_TIP,
                  COMPANY_LINE, "INI Checking"]
        self.assertEqual(sorted(c["text"] for c in self.shown), sorted(wanted))

    def test_buttons_and_labels_stand_where_the_file_puts_them(self):
        for text in (HEADING, NETWORK, README_BUTTON):
            with self.subTest(text=text):
                self.assertPlace(self.control(text), keys_of(text))
        text_keys = [keys for head, keys in sections(MENU) if head == "[Label_2]"][0]
        self.assertPlace(self.control(self.LABEL), text_keys)

    def test_network_button_is_greyed_where_its_system_list_does_not_reach(self):
        self.assertEqual(self.control(NETWORK)["enabled"], self.NETWORK_ENABLED)
        self.assertTrue(self.control(README_BUTTON)["enabled"])

    def test_log_shows_the_choices_the_guide_names(self):
        self.assertIn("OS=" + self.OS, self.records)
        self.assertEqual(self.records.count("Bingo! EX100 is supported."), 2)  # chipset, dialog
        self.assertIn("g_strFinalINI = example_64.ini", self.records)
        self.assertEqual([r for r in self.records if "file checking ERROR" in r], [])
        self.assertIn(r"PicFile=res\banner.bmp file checking OK.", self.records)

    def test_screenshot_is_left_where_asked(self):
        self.assertTrue(self.screenshot.is_file())
        self.assertIn(f"screenshot: {self.screenshot}", self.result.stdout)


class WorkedExampleWin7Test(WorkedExampleCase):
    OS = "WIN7"
    LABEL = "Windows 7: install the network driver first."


class WorkedExampleWin10Test(WorkedExampleCase):
    OS = "WIN10"
    LABEL = "Windows 10 brings its own network driver."
    NETWORK_ENABLED = False


del WorkedExampleCase  # only its subclasses run

if __name__ == "__main__":
    unittest.main()
