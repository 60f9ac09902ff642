"""The demo CD (demo/cd) under wine64 + Xvfb: after the agreement, the menu of
the demo workstation chipset as Windows 7 and Windows 10 get it, and the menu
of the server chipset on Windows Server 2008 R2. Each system gets its own
dialog (caption and size), exactly the elements meant for it in their places,
and the button meant for other systems greyed out. Screenshots of the windows
are left in the build folder (demo-win7.png, demo-win10.png, demo-server.png)
for review."""

from __future__ import annotations

import struct
import subprocess
import unittest
from pathlib import Path

from cdmenu_app import DEMO_CD, MAKER_KEY, DemoCdTestCase, wait_until
from harness import HarnessError, build_dir

TWIPS_PER_PIXEL = 15  # Wine's 96 DPI
LOGO = DEMO_CD / "res" / "logo.bmp"
INSTALLED_KEY = MAKER_KEY + r"\Installed"
# Window texts: a picture button without a caption carries its tooltip.
CHIPSET, VIDEO, NETWORK, AUDIO, MONITOR, MANUAL = (
    "Install the chipset driver", "Install the video driver", "Install the network driver",
    "Install the audio driver", "Install Q-Monitor", "Read the user's guide")
RAID = "Install the RAID driver"
LOGO_TIP = "About this CD"
CHECKBOX = "Start this menu at every logon"
COMPANY_LINE = "Copyright (C) QUENTARBIX"  # the program's company line begins so
INI_CHECKING = "INI Checking"  # shown while the log is on
WORKSTATION_LABELS = (
    "Select a driver or tool to install",
    "Chipset driver", "INF files for the Q-series chipset. Install this driver first.",
    "Video driver", "Display driver for the on-board graphics controller.",
    "Network driver", "Drivers for the two on-board Gigabit Ethernet ports.",
    "Audio driver",
    "Q-Monitor system health",
    "User's guide", "Jumpers, connectors and BIOS setup of the board.",
)
AUDIO_UP_TO_WIN8 = "High Definition audio driver for the on-board codec."
AUDIO_FROM_WIN10 = "Not needed: Windows 10 and 11 bring their own audio driver."
MONITOR_FROM_WIN10 = "Watches the temperatures, fans and voltages of the board."
MONITOR_UP_TO_WIN8 = "Needs Windows 10 or Windows 11."
SERVER_LABELS = (
    "Server board drivers and tools",
    "Chipset driver", "INF files for the Q-series server chipset. Install this driver first.",
    "RAID driver", "Driver and utility of the on-board SATA/SAS RAID controller.",
    "Network driver", "Drivers for the two on-board Gigabit Ethernet ports.",
    "Q-Monitor system health", "Watches the temperatures, fans and voltages of the server.",
    "User's guide", "Remote management, RAID set-up and BIOS of the server board.",
)


def menu_sections(path: Path) -> list[tuple[str, dict[str, str]]]:
    """The sections of a menu file in order, each with its untagged keys
    (the last line of a key wins)."""
    sections: list[tuple[str, dict[str, str]]] = []
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        line = line.split(";", 1)[0].strip()
        if line.startswith("["):
            sections.append((line, {}))
        elif "=" in line and sections:
            key, value = line.split("=", 1)
            if not value.startswith("["):
                sections[-1][1][key] = value
    return sections


def section_of(menu: Path, text: str) -> dict[str, str]:
    """The keys of the element whose caption or (for pictures) tooltip is text."""
    found = [keys for head, keys in menu_sections(menu)
             if keys.get("Caption", keys.get("ToolTip")) == text]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} sections of {menu.name} show {text!r}")
    return found[0]


def pixels(twips: str | int) -> int:
    return round(int(twips) / TWIPS_PER_PIXEL)


def bmp_size(path: Path) -> tuple[int, int]:
    width, height = struct.unpack_from("<ii", path.read_bytes(), 18)
    return width, abs(height)


def screen_colour(png: Path, x: int, y: int) -> tuple[int, int, int]:
    out = subprocess.run(["convert", str(png), "-crop", f"1x1+{x}+{y}", "-depth", "8",
                          "txt:-"], capture_output=True, text=True, check=True).stdout
    # a header line, then "0,0: (r,g,b)  #RRGGBB  srgb(...)"
    hexa = out.strip().splitlines()[-1].split("#", 1)[1][:6]
    return int(hexa[0:2], 16), int(hexa[2:4], 16), int(hexa[4:6], 16)


class DemoCdCase(DemoCdTestCase):
    """One Wine session per Windows version; the menu is opened once and
    looked at by every test of the class."""

    MODEL = "K4TM6"  # no probe; the demo menu's registry conditions decide its dialog
    MENU = DEMO_CD / "demo_64.ini"
    OS = ""
    DIALOG = 0  # the number of the dialog chosen, of DIALOGS
    DIALOGS = 3
    CAPTION = ""
    SCREENSHOT = ""
    BUTTONS: tuple[str, ...] = ()
    LABELS: tuple[str, ...] = ()
    GREYED: str | None = None  # the button for other systems
    INSTALLED = ""  # the registry value of the chipset's installed mark, "1" before the start
    INSTALLED_MARK = "Chipset"
    CHIPSET = 2  # the number of the chipset chosen in the master file
    README = "readme.txt"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if cls.INSTALLED:
            cls.wine.reg_add(INSTALLED_KEY, cls.INSTALLED_MARK, "REG_SZ", cls.INSTALLED)
        cls.process, cls.window = cls.open_demo_menu()
        cls.dump = cls.wine.dump(hwnd=cls.window["hwnd"])
        cls.shown = [c for c in cls.dump.controls if c["depth"] == 1 and c["visible"]]
        for control in cls.shown:  # known by its beginning
            if control["text"].startswith(COMPANY_LINE):
                control["text"] = COMPANY_LINE
        # The chipset's readme, opened before the agreement: read off Notepad's
        # window, which is then closed so that it covers nothing of the menu.
        try:
            cls.notepad = cls.wine.wait_window(exe="notepad.exe", visible=True, timeout=30)
            cls.notepad_texts = cls.wine.dump(hwnd=cls.notepad["hwnd"]).texts()
            cls.wine.close_window(hwnd=cls.notepad["hwnd"])
        except HarnessError:  # no Notepad: its test fails, the others go on
            cls.notepad, cls.notepad_texts = None, []

    # -- helpers
    def shown_control(self, text: str) -> dict:
        found = [c for c in self.shown if c["text"] == text]
        self.assertEqual(len(found), 1, f"{text!r} among {[c['text'] for c in self.shown]}")
        return found[0]

    def assertPlace(self, control: dict, left, top, width, height, text=""):
        rect = control["rect"]
        got = (rect["x"], rect["y"], rect["w"], rect["h"])
        wanted = (pixels(left), pixels(top), pixels(width), pixels(height))
        for name, g, w in zip(("left", "top", "width", "height"), got, wanted):
            self.assertLessEqual(abs(g - w), 1, f"{text or control['text']!r}: {name} {got} "
                                                f"instead of {wanted}")

    def screen_point(self, control: dict, x: int, y: int) -> tuple[int, int]:
        client = self.dump.window["client"]
        return client["x"] + control["rect"]["x"] + x, client["y"] + control["rect"]["y"] + y

    # -- tests
    def test_readme_opens_in_notepad(self):
        self.assertIsNotNone(self.notepad, "no Notepad window appeared")
        self.assertIn(self.README, self.notepad["title"])
        readme = (DEMO_CD / self.README).read_bytes().decode("latin-1")
        self.assertIn(readme, self.notepad_texts)
        records = self.app.records()
        self.assertIn(f"Show Readme file for  {self.CHIPSET} chipset:"
                      + self.app.root_of(self.cd) + self.README, records)
        self.assertFalse([r for r in records if "Can not find a program associated" in r])

    def test_window_has_the_dialogs_caption_and_size(self):
        self.assertEqual(self.window["title"], "QUENTARBIX   " + self.CAPTION)
        dialog = [keys for head, keys in menu_sections(self.MENU)
                  if "Dialog" in head and self.OS in keys["SupportOS"].split(",")]
        self.assertEqual(len(dialog), 1)
        rect = self.window["rect"]
        self.assertLessEqual(abs(rect["w"] - pixels(dialog[0]["Width"])), 2, rect)
        self.assertLessEqual(abs(rect["h"] - pixels(dialog[0]["Height"])), 2, rect)
        records = self.app.records()
        self.assertIn(f"OS {self.OS} is supported by  {self.DIALOG}dialog.", records)
        self.assertIn(f"Total number of supported Dialogs: {self.DIALOGS}", records)

    def test_exactly_the_elements_for_this_system_are_shown(self):
        wanted = sorted(self.BUTTONS + self.LABELS
                        + (LOGO_TIP, CHECKBOX, CHECKBOX, COMPANY_LINE, INI_CHECKING))
        self.assertEqual(sorted(c["text"] for c in self.shown), wanted)

    def test_buttons_stand_in_their_places_and_the_other_systems_one_is_greyed(self):
        for text in self.BUTTONS:
            with self.subTest(button=text):
                control = self.shown_control(text)
                keys = section_of(self.MENU, text)
                self.assertEqual(control["class"].lower(), "button")
                self.assertPlace(control, keys["Left"], keys["Top"], keys["Width"],
                                 keys["Height"])
                self.assertEqual(control["enabled"], text != self.GREYED)

    def test_labels_stand_next_to_their_buttons(self):
        for text in self.LABELS:
            with self.subTest(label=text):
                control = self.shown_control(text)
                keys = section_of(self.MENU, text)
                self.assertPlace(control, keys["Left"], keys["Top"], keys["Width"],
                                 keys["Height"])
                self.assertTrue(control["enabled"])

    def test_logo_and_company_line_beneath_it(self):
        logo = self.shown_control(LOGO_TIP)
        keys = section_of(self.MENU, LOGO_TIP)
        self.assertPlace(logo, keys["Left"], keys["Top"], logo["rect"]["w"] * TWIPS_PER_PIXEL,
                         logo["rect"]["h"] * TWIPS_PER_PIXEL)
        # the picture box takes its picture's size, plus its frame when it has one
        width, height = bmp_size(LOGO)
        frame = logo["rect"]["w"] - width
        self.assertEqual(logo["rect"]["h"] - height, frame, logo["rect"])
        self.assertIn(frame, (0, 2, 4), logo["rect"])
        line = self.shown_control(COMPANY_LINE)
        self.assertEqual(line["rect"]["x"], pixels(240))
        self.assertLessEqual(abs(line["rect"]["y"] - (logo["rect"]["y"] + logo["rect"]["h"])), 1)
        # the line fits into the window as it is: the window did not grow for it
        client = self.dump.window["client"]
        self.assertLessEqual(line["rect"]["y"] + line["rect"]["h"], client["h"])

    def test_checkbox_box_and_its_label(self):
        keys = section_of(self.MENU, CHECKBOX)
        box, label = sorted((c for c in self.shown if c["text"] == CHECKBOX),
                            key=lambda c: c["rect"]["x"])
        self.assertEqual(box.get("button"), "checkbox")
        self.assertPlace(box, keys["Left"], keys["Top"], 200, 200, "check box")
        self.assertPlace(label, int(keys["Left"]) + 200, keys["Top"], int(keys["Width"]) - 200,
                         keys["Height"], "checkbox label")
        self.assertEqual(box.get("checked"), 0)  # no state stored yet
        self.assertTrue(box["enabled"] and label["enabled"])

    def test_every_file_the_menu_names_is_on_the_cd(self):
        errors = [r for r in self.app.records() if r.endswith(" file checking ERROR.")]
        # the start-at-logon program is the product's name for this menu, not on the demo CD
        self.assertEqual(errors, ["!!!WARNING!!!Run_RegValue=Vantrel_64.exe file checking ERROR."])
        checked = [r for r in self.app.records() if r.endswith(" file checking OK.")]
        self.assertIn(r"PicFile=res\logo.bmp file checking OK.", checked)
        self.assertIn(r"ImageFile=res\background.png file checking OK.", checked)

    def test_chipset_button_shows_its_installed_state_on_screen(self):
        button = self.shown_control(CHIPSET)
        body = self.screen_point(button, 12, 20)  # the chip's dark body
        badge = self.screen_point(button, 30, 30)  # the check mark's green disc
        shot = self.wine.tmp / "demo-probe.png"

        def painted():
            self.wine.screenshot(shot)
            return sum(screen_colour(shot, *body)) < 250

        wait_until(painted, timeout=20, message="the chipset button's picture is not drawn")
        r, g, b = screen_colour(shot, *badge)
        green = g > r + 60 and g > b + 40
        self.assertEqual(green, self.INSTALLED == "1", (r, g, b))

    @classmethod
    def tearDownClass(cls):
        # the window as the user sees it, for review
        rect = cls.window["rect"]
        shot = cls.wine.screenshot(cls.wine.tmp / "demo-full.png")
        subprocess.run(["convert", str(shot), "-crop",
                        f"{rect['w']}x{rect['h']}+{rect['x']}+{rect['y']}", "+repage",
                        str(build_dir() / cls.SCREENSHOT)], check=True, capture_output=True)
        cls.app.close(cls.process, cls.window)


class DemoCdWin7Test(DemoCdCase):
    WINDOWS_VERSION = None  # Wine's default
    OS = "WIN7"
    DIALOG = 2
    CAPTION = "Drivers and Tools for Windows 7"
    SCREENSHOT = "demo-win7.png"
    BUTTONS = (CHIPSET, VIDEO, NETWORK, AUDIO, MONITOR, MANUAL)
    LABELS = WORKSTATION_LABELS + (AUDIO_UP_TO_WIN8, MONITOR_UP_TO_WIN8)
    GREYED = MONITOR


class DemoCdWin10Test(DemoCdCase):
    WINDOWS_VERSION = "win10"
    OS = "WIN10"
    DIALOG = 3
    CAPTION = "Drivers and Tools for Windows 10"
    SCREENSHOT = "demo-win10.png"
    BUTTONS = (CHIPSET, VIDEO, NETWORK, AUDIO, MONITOR, MANUAL)
    LABELS = WORKSTATION_LABELS + (AUDIO_FROM_WIN10, MONITOR_FROM_WIN10)
    GREYED = AUDIO
    INSTALLED = "1"


class DemoCdServerTest(DemoCdCase):
    """The server chipset's menu, chosen by the board model."""
    WINDOWS_VERSION = "win2008r2"
    MODEL = "K4TR2"
    MENU = DEMO_CD / "TR2_64.ini"
    OS = "WIN2K8R2"
    DIALOG = 1
    DIALOGS = 1
    CAPTION = "Server Drivers and Tools"
    SCREENSHOT = "demo-server.png"
    BUTTONS = (CHIPSET, RAID, NETWORK, MONITOR, MANUAL)
    LABELS = SERVER_LABELS
    INSTALLED = "01"  # not the installed state: only "1" is
    INSTALLED_MARK = "ServerChipset"
    CHIPSET = 1
    README = "readme_server.txt"


del DemoCdCase  # only its subclasses run

if __name__ == "__main__":
    unittest.main()
