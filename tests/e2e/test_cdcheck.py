"""cdcheck against the real autorun.exe under wine64: `cdcheck show` tells
the same SETUP.LOG records, in the same order, as the program writes for the
demo CD on two systems (Windows 7 and 10) and two boards (one that gets the
workstation menu, one that no chipset of a workstation system fits)."""

import unittest

from cdcheck_e2e import CdcheckSession, comparable, show_records


class RecordsCase(CdcheckSession):
    def test_show_tells_the_records_autorun_writes(self):
        for model, menu in ((self.MENU_BOARD, True), (self.OTHER_BOARD, False)):
            with self.subTest(board=model):
                process, window = self.run_autorun(model, menu)
                if window:
                    self.app.close(process, window)
                real = comparable(self.app.records())
                told = comparable(show_records(self.show(model)))
                self.assertIn("OS=" + self.OS, real)
                self.assertEqual(told, real)




class CdcheckWin7Test(RecordsCase):
    WINDOWS_VERSION = None  # Wine's default
    OS = "WIN7"


class CdcheckWin10Test(RecordsCase):
    WINDOWS_VERSION = "win10"
    OS = "WIN10"


del RecordsCase  # only its subclasses run

if __name__ == "__main__":
    unittest.main()
