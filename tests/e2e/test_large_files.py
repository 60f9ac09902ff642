"""Configuration files far larger than authors write, under wine64: the
program ends (or shows its menu) in bounded time with a log record that says
why, and a master file of the most chipsets ends without a crash."""

import time
import unittest

from cdmenu_app import ANY_MENU, HEADER, TITLE, AppTestCase

ERROR_TEXT = "Error!!\r\nPlease double check if you select the Correct Windows Edition"


def labels(count: int) -> str:
    return "".join(f"[Label_{n}]\r\nCaption=Label {n}\r\n" for n in range(1, count + 1))


class LargeFilesTest(AppTestCase):

    def test_most_label_sections_show_the_menu(self):
        cd = self.app.make_cd({"autorun.ini": ANY_MENU + labels(32767)})
        started = time.monotonic()
        process = self.start(cd)
        window = self.app.wait_main_window(process, timeout=240)
        elapsed = time.monotonic() - started
        self.app.close(process, window)
        records = self.app.records()
        self.assertIn("[Label_32767]", records)
        self.assertIn("After Ini_Read(" + self.app.root_of(cd) + "autorun.ini)", records)
        print(f"\n32,767 labels: menu shown after {elapsed:.1f} s")

    def test_label_sections_past_the_count_end_with_an_overflow(self):
        cd = self.app.make_cd({"autorun.ini": ANY_MENU + labels(200000)})
        started = time.monotonic()
        process = self.start(cd)
        box = self.wine.message_box(title=TITLE, timeout=240)
        elapsed = time.monotonic() - started
        self.assertEqual(box["text"], ERROR_TEXT)
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)
        records = self.app.records()
        self.assertIn("Form_Load-Err_handler: 6->Overflow: more than 32767 Label sections in "
                      + self.app.root_of(cd) + "autorun.ini", records)
        self.assertNotIn("[Label_32769]", records)  # reading stopped at the first too many
        print(f"\n200,000 labels: error shown after {elapsed:.1f} s")

    def test_most_chipsets_of_which_none_fits_end_without_a_crash(self):
        chipsets = "".join(f"[Chipset_{n}]\r\nSupportOS=WIN98\r\nRUN=none.ini\r\n"
                           for n in range(1, 32768))
        cd = self.app.make_cd({"autorun_64.ini": HEADER + "\r\n" + chipsets})
        caught = self.app.catch_program(cd, "explorer.exe")
        code = self.app.run_to_exit(cd, timeout=240)
        self.assertEqual(code, 0)
        self.assertEqual(self.app.caught_lines(caught), ["explorer.exe " + self.app.root_of(cd)[:2]])
        self.assertIn("Autorun_ini_Run:No chipset fits OS WIN7 and board model K4TM6 "
                      "(chipsets: 32767). Opening Explorer, the program ends.", self.app.records())

    def test_utf16_menu_file_is_named_in_the_log(self):
        text = "\ufeff" + ANY_MENU
        cd = self.app.make_cd({"autorun.ini": text.encode("utf-16-le")})
        self.app.catch_program(cd, "explorer.exe")
        self.app.run_to_exit(cd)
        self.assertIn("!!!WARNING!!!" + self.app.root_of(cd) + "autorun.ini is UTF-16 text: the "
                      "program reads ANSI text only; save the file as ANSI.", self.app.records())


if __name__ == "__main__":
    unittest.main()
