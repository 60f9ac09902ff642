"""cdcheck against the real autorun.exe under wine64: `cdcheck show` tells
the same SETUP.LOG records, in the same order, as the program writes for the
demo CD on two systems (Windows 7 and 10) and two boards (one that gets the
workstation menu, one that no chipset of a workstation system fits). On
Windows 10, cdcheck.exe also tells each item's quiet command line and notes
the EXE items without QuietArgs."""

import hashlib
import re
import unittest

from cdcheck_e2e import CdcheckSession, comparable, show_records
from cdmenu_app import wait_until

# A menu with an EXE button with QuietArgs, one without, a package and an EXE
# picture whose program's path holds a blank.
QUIET_MENU = "\r\n".join([
    "[Dialog_1]", "Caption=Quiet forms", "SupportOS=WIN7,WIN10", "SupportMBModel=K4TM6",
    "Width=8520", "Height=6135",
    "[Button_1]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    r"ActionFile=drivers\lan\setup.exe -x", 'QuietArgs=/s /v"/qn"',
    "Left=2880", "Top=240", "Width=615", "Height=615",
    "[Button_2]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    r"ActionFile=drivers\raid\setup.exe",
    "Left=2880", "Top=1200", "Width=615", "Height=615",
    "[Button_3]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=MSI",
    r"ActionFile=tools\agent.msi",
    "Left=2880", "Top=2160", "Width=615", "Height=615",
    "[Picture_1]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    r"ActionFile=tools\My Tool\tool.exe /gui", "QuietArgs=/S",
    "Left=120", "Top=240", "Width=1500", "Height=1500",
]) + "\r\n"
QUIET_FILES = {"autorun.ini": QUIET_MENU, "drivers/lan/setup.exe": "MZ",
               "drivers/raid/setup.exe": "MZ", "tools/agent.msi": "MSI",
               "tools/My Tool/tool.exe": "MZ"}


# A download without a pin, a CD program whose pin is wrong and one whose pin
# is right (in capitals), with a signer pin too.
RIGHT_PIN = hashlib.sha256(b"MZ").hexdigest().upper()
PIN_MENU = "\r\n".join([
    "[Dialog_1]", "Caption=Pins", "SupportOS=WIN7,WIN10", "SupportMBModel=K4TM6",
    "Width=8520", "Height=6135",
    "[Button_1]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    "ActionFile=ftp.quentarbix.com/driver/lan.zip", "QuietArgs=/S",
    "Left=2880", "Top=240", "Width=615", "Height=615",
    "[Button_2]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    r"ActionFile=drivers\raid\setup.exe", "QuietArgs=/S", "ActionSha256=" + "0" * 64,
    "Left=2880", "Top=1200", "Width=615", "Height=615",
    "[Picture_1]", "Visible=1", "Enabled=1", "SupportOS=WIN7,WIN10", "ActionType=EXE",
    r"ActionFile=tools\tool.exe", "QuietArgs=/S", "ActionSha256=" + RIGHT_PIN,
    "ActionSigner=A9993E364706816ABA3E25717850C26C9CD0D89D",
    "Left=120", "Top=240", "Width=1500", "Height=1500",
]) + "\r\n"


def quiet_lines(output: str) -> dict[str, str]:
    """Each shown element's section and its "quiet:" line in `cdcheck show` output."""
    quiet, section = {}, None
    for line in output.replace("\r\n", "\n").split("\n"):
        element = re.match(r"  \w.* \[(\w+)\] at ", line)
        if element:
            section = element.group(1)
        elif line.startswith("      quiet: ") and section:
            quiet[section] = line[len("      quiet: "):]
    return quiet


class RecordsCase(CdcheckSession):
    def test_show_tells_the_records_autorun_writes(self):
        for model, menu in ((self.MENU_BOARD, True), (self.OTHER_BOARD, False)):
            with self.subTest(board=model):
                process, window = self.run_autorun(model, menu)
                if window:
                    wait_until(lambda: any(r.startswith("Detection ended: ")
                                           for r in self.app.records()), 20,
                               message="the window's detection did not end")
                    self.app.close(process, window)
                real = comparable(self.app.records())
                if menu:
                    # The window detects the video button's driver once it is
                    # shown: records of the machine the run had, which show
                    # tells as the item's state line instead.
                    detected = [r for r in real if r.startswith(("Detect ", "Detection ended: "))]
                    self.assertEqual(len(detected), 2, detected)
                    self.assertTrue(detected[0].startswith(
                        "Detect Button_2 (inf D:\\drivers\\video\\qvideo.inf):"), detected)
                    real = [r for r in real if r not in detected]
                shown = self.show(model)
                told = comparable(show_records(shown))
                self.assertIn("OS=" + self.OS, real)
                self.assertEqual(told, real)
                if menu:  # the demo's start-at-logon box: what a tick does here
                    self.assertIn("starts at logon after a tick: " + self.TICK_STARTS, shown)




class CdcheckWin7Test(RecordsCase):
    WINDOWS_VERSION = None  # Wine's default
    OS = "WIN7"
    TICK_STARTS = ("scheduled task: schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 "
                   "/TR \"\\\"D:\\Vantrel_64.exe\\\"\"")


class CdcheckWin10Test(RecordsCase):
    WINDOWS_VERSION = "win10"
    OS = "WIN10"
    TICK_STARTS = ("D:\\Vantrel_64.exe (Run value "
                   "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel)")

    def test_show_and_lint_tell_the_quiet_forms(self):
        cd = self.app.make_cd(QUIET_FILES)
        folder = self.wine.windows_path(cd)
        shown = quiet_lines(self.cdcheck("show", folder, "--os", self.OS, "--model", "K4TM6"))
        self.assertEqual(shown, {
            "Button_1": r'D:\drivers\lan\setup.exe /s /v"/qn"',
            "Button_2": "none",
            "Button_3": r'msiexec.exe /i "D:\tools\agent.msi" /qn /norestart',
            "Picture_1": r'"D:\tools\My Tool\tool.exe" /S',
        })
        # Only the EXE item without QuietArgs gets a note, and notes pass.
        head = QUIET_MENU.split("\r\n").index("[Button_2]") + 1
        self.assertEqual(self.cdcheck("lint", folder).splitlines(), [
            f"autorun.ini:{head}: note: [Button_2] has no QuietArgs: it cannot be installed "
            "with /quiet"])


    def test_show_and_lint_tell_the_pins(self):
        cd = self.app.make_cd({"autorun.ini": PIN_MENU, "drivers/raid/setup.exe": "MZ",
                               "tools/tool.exe": "MZ"})
        folder = self.wine.windows_path(cd)
        shown = self.cdcheck("show", folder, "--os", self.OS, "--model", "K4TM6")
        pinned = [line.strip() for line in shown.splitlines() if "pinned:" in line]
        self.assertEqual(pinned, ["pinned: SHA-256 " + "0" * 64, "pinned: SHA-256 " + RIGHT_PIN,
                                  "pinned: signer A9993E364706816ABA3E25717850C26C9CD0D89D"])
        lines = PIN_MENU.split("\r\n")
        download = lines.index("ActionFile=ftp.quentarbix.com/driver/lan.zip") + 1
        wrong = lines.index("ActionSha256=" + "0" * 64) + 1
        self.assertEqual(self.cdcheck("lint", folder, status=1).splitlines(), [
            f"autorun.ini:{download}: warning: [Button_1] runs a downloaded program unchecked: "
            "give it ActionSha256 or ActionSigner (see Pinning what the menu runs)",
            f"autorun.ini:{wrong}: error: ActionSha256 in [Button_2] does not match "
            rf"drivers\raid\setup.exe on the CD (its SHA-256 is {RIGHT_PIN.lower()}): "
            "the click is refused"])


del RecordsCase  # only its subclasses run

if __name__ == "__main__":
    unittest.main()
