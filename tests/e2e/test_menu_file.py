"""The menu file under wine64: the dialog chosen for the system and board,
syntax errors, a board whose dialog is for another system, no fitting dialog."""

import unittest

from cdmenu_app import TITLE, App, AppTestCase
from harness import WineSession

DIALOGS = (
    "; menu file of a test CD\r\n"
    "[Dialog_XP]\r\nCaption=Windows XP menu\r\nSupportOS=WINXP\r\nSupportMBModel=K4TR2\r\n"
    "NonsupportOSMsg=This board is supported on Windows XP only.\r\n"
    "[Dialog_7]\r\nCaption=Windows 7 menu\r\nSupportOS=WIN7,WIN8,WIN8.1\r\n"
    "SupportMBModel=K4TM6\r\nWidth=7200\r\nHeight=5400\r\n"
    "[Dialog_10]\r\nCaption=Windows 10 menu\r\nSupportOS=WIN10,WIN11\r\nRegAndOr=AND\r\n"
    "RegKey=SYSTEM\\CurrentControlSet\\Enum\\PCI\r\nRegSubkey=ven_0000\r\n"
)


class MenuFileTest(AppTestCase):

    def test_dialog_by_system_and_board(self):
        self.app.set_model("k4tm6")
        cd = self.app.make_cd({"autorun.ini": DIALOGS})
        process = self.start(cd)
        window = self.app.wait_main_window(process)
        self.assertEqual(window["title"], "QUENTARBIX   Windows 7 menu")
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.assertAlmostEqual(dump.window["rect"]["w"], 7200 / 15, delta=1)
        self.assertAlmostEqual(dump.window["rect"]["h"], 5400 / 15, delta=1)
        self.app.close(process, window)
        records = self.app.records()
        self.assertIn("Total number of supported Dialogs: 3", records)
        self.assertIn("Bingo! K4TM6 is supported.", records)

    def test_board_dialog_for_another_system_shows_its_message(self):
        self.app.set_model("K4TR2")
        cd = self.app.make_cd({"autorun.ini": DIALOGS})
        process = self.start(cd)
        box = self.wine.message_box(title=TITLE, timeout=60)
        self.assertEqual(box["text"], "This board is supported on Windows XP only.")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)
        self.assertIn("!!!EndProgram!!!", self.app.records())

    def test_syntax_error_is_titled_with_the_window_caption(self):
        self.app.set_model("K4TM6")
        cd = self.app.make_cd({"autorun.ini": DIALOGS + "[Menu]\r\nCaption=x\r\n"})
        process = self.start(cd)
        # without a master file the window has no caption yet
        box = self.wine.message_box(title="", timeout=60)
        path = self.app.root_of(cd) + "autorun.ini"
        self.assertEqual(box["text"], "Syntax error(s) in " + path)
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)
        self.assertIn("Syntax error(s) in " + path, self.app.records())

    def test_no_fitting_dialog_opens_explorer_on_the_drive(self):
        self.app.set_model("X99")
        cd = self.app.make_cd({"autorun.ini": DIALOGS.replace("ven_0000", "ven_dead")})
        started = self.app.catch_program(cd, "explorer.exe")
        self.app.run_to_exit(cd)
        self.assertEqual(self.app.caught_lines(started),
                         ["explorer.exe " + self.app.root_of(cd)[:2]])
        # the log says why the program ended, before the closing record
        records = self.app.records()
        self.assertEqual(records[-2], (
            "Ini_Read:No dialog fits OS WIN7 and board model X99 (dialogs: 3). Opening "
            "Explorer, the program ends."))
        self.assertTrue(records[-1].startswith("EndProgram:CloseHandle("), records[-1])
        self.assertIn("Total number of supported Dialogs: 3", records)


class Windows10MenuTest(unittest.TestCase):
    def test_registry_conditions_choose_the_windows_10_dialog(self):
        with WineSession(windows_version="win10") as wine:
            app = App(wine)
            app.set_model(None)
            cd = app.make_cd({"autorun.ini": DIALOGS})
            # without a master file the command line gives the board model; this
            # one names no dialog's board, so the registry conditions decide
            process = app.start(cd, ["NOBOARD"])
            window = app.wait_main_window(process)
            self.assertEqual(window["title"], "QUENTARBIX   Windows 10 menu")
            app.close(process, window)


if __name__ == "__main__":
    unittest.main()
