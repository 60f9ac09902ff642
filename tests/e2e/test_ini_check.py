"""The configuration checking window behind "INI Checking" in the real
autorun.exe under wine64: its lists, the report of "Check All" with a warning
box per missing file, "Exit" and a new opening."""

import unittest

from cdmenu_app import ANY_MENU, AppTestCase, wait_until

CAPTION = "INI file Check"
BOX_TITLE = "Checking INI file...."
# Control ids of the checking window's lists, text boxes and a button.
TXT_ROOT_PATH, DIR1, FILE1, LST_INI, CMD_CHECK_ALL, TXT_CHECKING_STATUS = \
    101, 102, 103, 107, 110, 112
OPEN_RULE, CLOSE_RULE = "<" * 47, ">" * 47


def opening(name):
    return [OPEN_RULE, "Checking->" + name, OPEN_RULE]


def closing(name):
    return [CLOSE_RULE, "End of checking->" + name, CLOSE_RULE]


def report(*lines):
    return "".join(line + "\r\n" for line in lines)


def warning(line):
    return f"!!!WARNING!!! File checking ERROR-> {line} does not exist!!!"


class IniCheckTest(AppTestCase):
    MODEL = "K4TR2"  # no probe needed

    def open_checking(self, cd):
        """Starts the menu, clicks "INI Checking"; returns the process, the main
        window and the checking window."""
        process = self.start(cd)
        main = self.app.wait_main_window(process)
        self.wine.click(hwnd=main["hwnd"], text="INI Checking")
        window = self.wine.wait_window(pid=process.windows_pid(), title=CAPTION, visible=True)
        return process, main, window

    def control(self, window, control_id):
        return self.wine.dump(hwnd=window["hwnd"]).control(id=control_id)

    def report_text(self, window):
        return self.control(window, TXT_CHECKING_STATUS)["text"]

    def test_opening_lists_the_roots_and_makedisk_files(self):
        cd = self.app.make_cd({"b.ini": "", "readme.txt": "", "makedisk/disk1.ini": "",
                               "makedisk/notes.txt": ""})
        process, main, window = self.open_checking(cd)
        # A second click while it is open brings the same window to the front.
        self.wine.driver("focus", check=True, hwnd=main["hwnd"])
        self.assertFalse(self.wine.find_window(hwnd=window["hwnd"])["foreground"])
        self.wine.click(hwnd=main["hwnd"], text="INI Checking")
        wait_until(lambda: self.wine.find_window(hwnd=window["hwnd"])["foreground"], 10,
                   message="the checking window in front again")
        self.assertEqual(len(self.wine.list_windows(pid=process.windows_pid(), title=CAPTION)), 1)
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.assertEqual(dump.control(id=LST_INI)["items"],
                         ["autorun.ini", "b.ini", "makedisk\\disk1.ini"])
        self.assertEqual(dump.control(id=TXT_ROOT_PATH)["text"], self.app.root_of(cd))
        self.assertEqual(dump.control(id=FILE1)["items"], ["disk1.ini"])  # the last folder listed
        self.assertIn("[makedisk]", dump.control(id=DIR1)["items"])
        for text in (">>", "<<", "Check", "Check All", "Exit", "Root path:",
                     "File(s) to be checked:"):
            self.assertTrue(dump.control(text=text)["visible"], text)
        # Collapsed: the report box lies below the window's lower edge.
        self.assertEqual((dump.window["rect"]["w"], dump.window["rect"]["h"]),
                         (round(4845 / 15), round(3570 / 15)))

    def test_tab_moves_between_the_controls(self):
        cd = self.app.make_cd({"b.ini": ""})
        process, main, window = self.open_checking(cd)
        hwnd = window["hwnd"]

        def focused():
            return [c["id"] for c in self.wine.dump(hwnd=hwnd).controls if c.get("focused")]

        seen = set()
        for _ in range(12):  # the window has 10 stops
            self.wine.keys("tab", hwnd=hwnd)
            seen.update(focused())
        self.assertTrue({TXT_ROOT_PATH, LST_INI, CMD_CHECK_ALL} <= seen, seen)

    def test_check_all_reports_and_stops_at_each_missing_file(self):
        cd = self.app.make_cd({
            "a.ini": "[Dialog_1]\r\nPic=res\\a.bmp\r\nRUN=missing1.exe\r\nPic2=a.jpeg\r\n",
            "res/a.bmp": "BM",
            "makedisk/b.ini": "File=gone2.txt ; the second\r\n",
            "makedisk/c.ini": "",
        })
        process, main, window = self.open_checking(cd)
        (cd / "makedisk" / "c.ini").unlink()  # listed, then gone
        self.wine.click(hwnd=window["hwnd"], text="Check All")
        first = self.wine.message_box(title=BOX_TITLE, timeout=30)
        self.assertEqual(first["text"], warning("RUN=missing1.exe"))
        # The walk waits for the answer: the report ends with the warning line.
        self.assertTrue(self.report_text(window).endswith(warning("RUN=missing1.exe") + "\r\n"))
        self.wine.answer_message_box("OK", hwnd=first["hwnd"])
        second = self.wine.message_box(title=BOX_TITLE, timeout=30)
        self.assertEqual(second["text"], warning("File=gone2.txt"))
        self.wine.answer_message_box("OK", hwnd=second["hwnd"])
        expected = report(
            *opening("a.ini"), "File checking OK->Pic=res\\a.bmp", warning("RUN=missing1.exe"),
            *closing("a.ini"),
            *opening("autorun.ini"), *closing("autorun.ini"),
            *opening("makedisk\\b.ini"), warning("File=gone2.txt"), *closing("makedisk\\b.ini"),
            *opening("makedisk\\c.ini"), "checkINIFile-(53) File not found",
            "checkINIFile() has trouble in accessing this .ini file:makedisk\\c.ini",
            "checkINIFile-(52) Bad file name or number", *closing("makedisk\\c.ini"))
        wait_until(lambda: self.report_text(window) == expected, 30,
                   message="the report of Check All")
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.assertEqual(dump.window["rect"]["h"], round(6735 / 15))  # expanded
        self.assertIsNone(self.wine.find_message_box(title=BOX_TITLE))

        # "Exit" hides the window; the button shows the same window and report again.
        self.wine.click(hwnd=window["hwnd"], text="Exit")
        wait_until(lambda: not self.wine.dump(hwnd=window["hwnd"]).window["visible"], 10)
        self.wine.click(hwnd=main["hwnd"], text="INI Checking")
        again = self.wine.wait_window(pid=process.windows_pid(), title=CAPTION, visible=True)
        self.assertEqual(again["hwnd"], window["hwnd"])
        self.assertEqual(self.report_text(window), expected)
        self.assertEqual(len(self.wine.list_windows(pid=process.windows_pid(), title=CAPTION)), 1)

    def test_checks_on_an_empty_selection_say_so(self):
        cd = self.app.make_cd()
        _, _, window = self.open_checking(cd)
        self.wine.click(hwnd=window["hwnd"], text="Check")
        box = self.wine.message_box(title=BOX_TITLE, timeout=30)
        self.assertEqual(box["text"], "Please select .ini file(s) to check....")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])


class IniCheckWithoutLogTest(AppTestCase):
    MODEL = "K4TR2"
    FLAGS = None

    def test_no_button_without_the_log(self):
        cd = self.app.make_cd()
        process = self.start(cd)
        main = self.app.wait_main_window(process)
        dump = self.wine.dump(hwnd=main["hwnd"])
        self.assertFalse(dump.shown(text="INI Checking"))
        self.app.close(process, main)


if __name__ == "__main__":
    unittest.main()
