"""The start-up of autorun.exe under wine64: the log and its switch, the
application root, the single-instance guard, the orderly end."""

import re
import unittest
from pathlib import Path

from cdmenu_app import TITLE, App, AppTestCase, master_file, wait_until
from harness import WineSession

# The log's opening records: a line break alone (where readers part the runs),
# then the program's version, which CMakeLists.txt's project() holds.
_VERSION = re.search(r"project\(cdmenu VERSION ([0-9.]+)",
                     (Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()).group(1)
FIRST_RECORD = '"\r\n"\r\n"autorun.exe version ' + _VERSION + '"\r\n'


class StartupTest(AppTestCase):
    FLAGS = None
    MODEL = "K4TR2"  # no probe needed

    def start_and_close(self, cd, args=()):
        """Starts a copy, waits for its window, returns its dump and closes it."""
        process = self.app.start(cd, args)
        self.addCleanup(process.kill)
        window = self.app.wait_main_window(process)
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.app.close(process, window)
        return dump

    def test_replacing_log_holds_the_start_records(self):
        self.app.set_flags("3")
        cd = self.app.make_cd()
        self.app.log_path.write_bytes(b'"an old run"\r\n')
        dump = self.start_and_close(cd)
        log = self.app.log()
        self.assertTrue(log.startswith(FIRST_RECORD + '"g_nLogFileNumber= 1"\r\n'), log)
        records = self.app.records()
        self.assertIn("Application root=" + self.app.root_of(cd), records)
        self.assertTrue(self.app.root_of(cd).endswith("\\") and
                        not self.app.root_of(cd).endswith("\\\\"))
        self.assertIn("OS=WIN7", records)
        self.assertNotIn("an old run", log)
        self.assertTrue(dump.control(text="INI Checking")["visible"])

    def test_appending_log_keeps_earlier_runs(self):
        self.app.set_flags("1")
        cd = self.app.make_cd()
        self.start_and_close(cd)
        self.start_and_close(cd)
        log = self.app.log()
        self.assertEqual(log.count('"g_nLogFileNumber= 1"\r\n'), 2, log)
        second = log.index('"g_nLogFileNumber= 1"', log.index('"OS=WIN7"'))
        # the opening records (the line break alone, then the version) come first
        self.assertEqual(log[second - len(FIRST_RECORD):second], FIRST_RECORD)

    def test_no_log_without_bit_one(self):
        cd = self.app.make_cd()
        for flags in (None, "0", "2", "4"):
            with self.subTest(flags=flags):
                self.app.set_flags(flags)
                dump = self.start_and_close(cd)
                self.assertFalse(self.app.log_path.exists())
                self.assertFalse(dump.shown(text="INI Checking"))

    def test_missing_version_library_gives_unknown_and_goes_on(self):
        self.app.set_flags("3")
        cd = self.app.make_cd(with_verbuild=False)
        self.start_and_close(cd)
        records = self.app.records()
        self.assertIn("OS=UNKNOWN", records)
        self.assertTrue(any(r.startswith("Form_Load-Err_handler: 53->") for r in records),
                        records)

    def test_version_library_that_cannot_be_loaded_is_named_and_ends(self):
        self.app.set_flags("3")
        cd = self.app.make_cd(with_verbuild=False)
        (cd / "VerBuild.dll").write_bytes(b"not a library " * 64)
        process = self.app.start(cd)
        self.addCleanup(process.kill)
        box = self.wine.message_box(timeout=60, title=TITLE)
        self.assertRegex(box["text"],
                         r"^Error!!\r\nError in loading DLL VerBuild\.dll \(system error \d+\)$")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)
        self.assertTrue(any(r.startswith("Form_Load-Err_handler: 48->Error in loading DLL "
                                         "VerBuild.dll") for r in self.app.records()))

    def test_second_copy_warns_and_the_first_runs_on(self):
        self.app.set_flags("1")
        cd = self.app.make_cd()
        first = self.app.start(cd)
        self.addCleanup(first.kill)
        window = self.app.wait_main_window(first)
        second = self.app.start(cd)
        self.addCleanup(second.kill)
        box = self.wine.message_box(title=TITLE, timeout=30)
        self.assertEqual(box["text"], "One instance of this program is running.\r\n"
                                      "You can not execute it twice at the same time!")
        self.assertEqual(box["buttons"], ["OK"])
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        second.wait(30)
        self.assertIn("One instance of this program is running.\r\n"
                      "You can not execute it twice at the same time!", self.app.records())
        self.assertTrue(first.running)
        self.assertTrue(self.wine.find_window(hwnd=window["hwnd"], visible=True))
        self.app.close(first, window)
        self.start_and_close(cd)  # a new start succeeds once the first has ended

    def test_orderly_end_releases_the_event(self):
        self.app.set_flags("3")
        cd = self.app.make_cd({"autorun_64.ini": master_file(header="[Not our CD]")})
        self.app.run_to_exit(cd)
        records = self.app.records()
        self.assertIn("This is not a Quentarbix MB.", records)
        closing = [r for r in records if r.startswith("EndProgram:CloseHandle(")]
        self.assertEqual(len(closing), 1, records)
        self.assertRegex(closing[0], r"^EndProgram:CloseHandle\(\d+\) is OK$")
        self.assertEqual(records[-1], closing[0])

    def test_closing_the_window_ends_without_end_program(self):
        self.app.set_flags("3")
        self.start_and_close(self.app.make_cd())
        self.assertFalse(any("EndProgram" in r for r in self.app.records()))


class DriveRootTest(unittest.TestCase):
    """A CD in a drive: the application root is the drive root, one backslash."""

    def test_application_root_of_a_drive(self):
        with WineSession() as wine:
            app = App(wine)
            app.set_flags("3")
            app.set_model("K4TR2")
            cd = app.make_cd()
            wine.map_drive("d", cd)
            process = wine.start(r"D:\autorun.exe", cwd=cd)
            window = wait_until(lambda: wine.find_window(cls="cdmenuForm", visible=True), 60)
            wine.close_window(hwnd=window["hwnd"])
            process.wait(30)
            self.assertIn("Application root=D:\\", app.records())


if __name__ == "__main__":
    unittest.main()
