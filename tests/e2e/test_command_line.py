"""The command line's switches of autorun.exe under wine64: /list and
/list /json print what the menu offers (the same items, ids, captions and
actions as `cdcheck show` tells for the same system and board), /? prints
the usage, bad switches end with 87, and a plain command line is still the
board model.

A Linux process's exit status keeps only the low 8 bits of a Windows exit
code (1633 arrives as 97), so the program runs from a batch file that
prints its whole %ERRORLEVEL% (cmd waits for a GUI program in a batch file
and hands it its standard output)."""

import json
import re
import unittest
from pathlib import Path

from cdcheck_e2e import CdcheckSession
from cdmenu_app import ANY_MENU, AppTestCase

# Two dialogs: the board K4TM6's, and one for every other board.
BOARD_MENU = (ANY_MENU.replace("Caption=Test menu", "Caption=K4TM6 menu") +
              "SupportMBModel=K4TM6\r\n" +
              ANY_MENU.replace("[Dialog_1]", "[Dialog_2]")
                      .replace("Caption=Test menu", "Caption=Other boards"))
# Elements of the tests' own CD: a button with a mark, a hidden one, one
# without an action, and a picture with a document.
ITEMS = (
    "[Button_Tool]\r\nCaption=Tool \"one\"\r\nEnabled=1\r\nVisible=1\r\n"
    "SupportOS=WIN7,WIN10\r\nActionType=EXE\r\nActionFile=tool.exe\r\n"
    "State1_RegKey=SOFTWARE\\QUENTARBIX\r\nState1_RegSubkey=ToolMark\r\n"
    "[Button_Hidden]\r\nCaption=Hidden\r\nVisible=1\r\nSupportOS=NOSUCH\r\n"
    "SupportMBModel=OTHER\r\nActionType=EXE\r\nActionFile=hidden.exe\r\n"
    "[Button_Bare]\r\nCaption=Bare\r\nVisible=1\r\nSupportOS=WIN7,WIN10\r\n"
    "[Picture_Doc]\r\nToolTip=Manual\r\nVisible=1\r\nSupportOS=WIN7,WIN10\r\n"
    "ActionType=DOC\r\nActionFile=manual.pdf\r\n")


WRAPPER = b'@echo off\r\n"%~dp0autorun.exe" %*\r\necho exitcode=%ERRORLEVEL% 1>&2\r\n'


def run_switches(wine, cd: Path, *args: str) -> tuple[int, str]:
    """Runs the CD's autorun.exe with `args` through the batch file; returns
    its whole exit code and its standard output."""
    batch = cd / "exitcode.cmd"
    if not batch.exists():
        batch.write_bytes(WRAPPER)
    # The batch file always prints the exit code.
    result = wine.run_printing("cmd", "/c", wine.windows_path(batch), *args, cwd=cd)
    code = re.search(r"exitcode=(-?\d+)", result.stderr)
    if not code:
        raise AssertionError("no exit code: " + result.stdout + result.stderr)
    return int(code.group(1)), result.stdout


def shown_items(show: str) -> list[dict]:
    """The buttons and pictures `cdcheck show` tells, with an action: id,
    caption (or tooltip) and whether a click runs a program or opens a document."""
    items, current = [], None
    for line in show.replace("\r\n", "\n").split("\n"):
        head = re.match(r"  (button|picture) \d+ \w+ \[([^\]]+)\]", line)
        if head:
            current = {"id": head.group(2), "caption": "", "tooltip": ""}
            continue
        if current is None or not line.startswith("      "):
            current = None if not line.startswith("      ") else current
            continue
        key, _, value = line.strip().partition(": ")
        if key in ("caption", "tooltip"):
            current[key] = value[1:-1]
        elif key == "click" and not value.startswith("nothing"):
            current["runs"] = value.split(" ")[0] in ("run", "fetch", "copy", "unpack")
            items.append(current)
    return items


class DemoListingTest(CdcheckSession):
    """The demo CD in drive D:, the log on and the board K4TM6 stored."""

    OS = "WIN7"

    def setUp(self):
        self.app.remove_log()
        self.app.set_model(self.MENU_BOARD)

    def autorun(self, *args: str) -> tuple[int, str]:
        return run_switches(self.wine, self.cd, *args)

    def test_json_agrees_with_cdcheck_show(self):
        code, out = self.autorun("/list", "/json", "/quiet")
        self.assertEqual(code, 0, out)
        listing = json.loads(out)
        told = shown_items(self.show(self.MENU_BOARD))
        self.assertEqual(listing["os"], "WIN7")
        self.assertEqual(listing["model"], self.MENU_BOARD)
        self.assertEqual(listing["menuFile"], "demo_64.ini")
        self.assertEqual(listing["dialog"], "Dialog_2")
        self.assertTrue(listing["chipset"])
        self.assertGreater(len(told), 3)
        self.assertEqual([item["id"] for item in listing["items"]], [t["id"] for t in told])
        for item, shown in zip(listing["items"], told):
            with self.subTest(item=item["id"]):
                self.assertEqual(item["caption"], shown["caption"] or shown["tooltip"])
                self.assertEqual(item["action"] in ("EXE", "MSI"), shown["runs"])
                self.assertIn(item["state"], ("installed", "not installed", "unknown"))
                self.assertEqual(item["quiet"], item["action"] == "MSI")
        # The start-up's own records, as the menu writes them.
        records = self.app.records()
        self.assertIn("g_strFinalINI = demo_64.ini", records)
        self.assertIn("After Ini_Read(D:\\demo_64.ini)", records)

    def test_text_lines_and_the_model_switch(self):
        code, listed = self.autorun("/LIST", "-quiet")
        self.assertEqual(code, 0, listed)
        as_json = json.loads(self.autorun("/list", "/json", "/quiet")[1])
        lines = [line.split("\t") for line in listed.splitlines()]
        self.assertEqual(lines, [[i["id"], i["state"], i["caption"], i["action"], i["target"],
                                  "quiet" if i["quiet"] else "no quiet form"]
                                 for i in as_json["items"]])
        # The model switch overrides the stored model: the server board gets
        # no chipset of a workstation system.
        code, other = self.autorun("/list", "/quiet", "/model", self.OTHER_BOARD)
        self.assertEqual(code, 1633, other)
        self.assertEqual(other.splitlines()[0], "ending: no chipset fits")


class SwitchesTest(AppTestCase):
    MODEL = "K4TR2"

    def run_autorun(self, cd, *args: str) -> tuple[int, str]:
        return run_switches(self.wine, cd, *args)

    def test_usage_names_every_switch(self):
        cd = self.app.make_cd()
        for switch in ("/?", "-help"):
            with self.subTest(switch=switch):
                code, usage = self.run_autorun(cd, switch)
                self.assertEqual(code, 0)
                for name in ("/list", "/json", "/install", "/quiet", "/accepteula", "/model",
                             "/log", "/simulate", "/norestart", "3010", "1641", "1618", "87"):
                    self.assertIn(name, usage)

    def test_bad_switches_end_with_87_and_run_nothing(self):
        cd = self.app.make_cd()
        for args in (("/lsit",), ("/json",), ("/model",), ("/list", "K4TR2")):
            with self.subTest(args=args):
                self.app.remove_log()
                code, out = self.run_autorun(cd, *args)
                self.assertEqual(code, 87, out)
                self.assertIn("autorun.exe /? tells the switches", out)
                self.assertEqual(self.app.log(), "", "the start-up did not run")

    def test_own_cd_listing_and_log_switch(self):
        self.wine.reg_add(r"HKLM\SOFTWARE\QUENTARBIX", "ToolMark", "REG_SZ", "1")
        cd = self.app.make_cd({"autorun.ini": ANY_MENU + ITEMS})
        log = cd / "list log.txt"
        code, out = self.run_autorun(cd, "/list", "/log", self.wine.windows_path(log))
        self.assertEqual(code, 0, out)
        root = self.app.root_of(cd)
        self.assertEqual(out.splitlines(), [
            f"Button_Tool\tinstalled\tTool \"one\"\tEXE\t{root}tool.exe\tno quiet form",
            f"Picture_Doc\tunknown\tManual\tDOC\t{root}manual.pdf\tno quiet form"])
        records = log.read_bytes().decode("latin-1")
        self.assertIn(f'"After Ini_Read({root}autorun.ini)"\r\n', records)

    def test_plain_command_line_is_still_the_board_model(self):
        cd = self.app.make_cd({"autorun.ini": BOARD_MENU})
        process = self.start(cd, ["K4TM6"])
        window = self.app.wait_main_window(process)
        self.assertTrue(window["title"].endswith("K4TM6 menu"), window["title"])
        self.app.close(process, window)
        self.assertIn("Command='K4TM6'", self.app.records())
        # The same model as a switch gives the same menu.
        process = self.start(cd, ["/model", "K4TM6"])
        window = self.app.wait_main_window(process)
        self.assertTrue(window["title"].endswith("K4TM6 menu"), window["title"])
        self.app.close(process, window)


if __name__ == "__main__":
    unittest.main()
