"""Chipset selection under wine64: the master file, the board model from the
registry or the probe, the agreement window and the fatal endings."""

import subprocess
import threading
import time
import unittest

from cdmenu_app import ANY_MENU, AppTestCase, master_file
from harness import WineSession

LICENCE_TITLE = "Quentarbix End User License Agreement"
LICENCE = "END USER LICENSE AGREEMENT\r\nUse these drivers on our boards.\r\nThird line\r\n"
HEADER_LOWER = "[quentarbix motherboards setup cd autorun utility ini file]"
TWO_CHIPSETS = master_file(
    {"Chipset": "Alpha", "SupportOS": "WINXP,WIN7,WIN10", "SupportMBModel": "K4TR2",
     "RUN": "TR2_64.ini"},
    {"Chipset": "Beta", "SupportOS": "WIN7,WIN10", "SupportMBModel": "K4TR2,K4TM6",
     "RUN": "TM6_64.ini"})
CHIPSET_CD = {"autorun_64.ini": TWO_CHIPSETS, "licence.txt": LICENCE, "TM6_64.ini": ANY_MENU}


def caption_pixels(png, client: dict, rect: dict) -> tuple[int, int]:
    """Inside a control's edges (rect within the window's client area) on the
    screenshot: how many pixels are dark, as the letters of a caption are,
    and how many are light, as a button's face is."""
    edge = 3
    out = subprocess.run(
        ["convert", str(png), "-crop",
         f"{rect['w'] - 2 * edge}x{rect['h'] - 2 * edge}"
         f"+{client['x'] + rect['x'] + edge}+{client['y'] + rect['y'] + edge}",
         "-depth", "8", "txt:-"], capture_output=True, text=True, check=True).stdout
    dark = light = 0
    for line in out.splitlines()[1:]:
        colour = line.split("#", 1)[1][:6]
        brightness = sum(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        dark += brightness < 150
        light += brightness > 450
    return dark, light


class ChipsetTest(AppTestCase):

    def agreement(self, process):
        window = self.wine.wait_window(pid=process.windows_pid(), title=LICENCE_TITLE,
                                       visible=True, timeout=60)
        return window, self.wine.dump(hwnd=window["hwnd"])

    def test_second_chipset_by_model_then_accept(self):
        cd = self.app.make_cd(CHIPSET_CD)
        process = self.start(cd)
        window, dump = self.agreement(process)
        text = dump.control(cls="Edit")
        self.assertEqual(text["text"], LICENCE)
        self.assertTrue(dump.control(text="Accept")["visible"])
        self.assertTrue(dump.control(text="Decline")["visible"])
        self.wine.click(hwnd=window["hwnd"], text="Accept")
        main = self.app.wait_main_window(process)
        self.assertEqual(main["title"], "QUENTARBIX   Test menu")
        records = self.app.records()
        self.assertIn("g_strFinalINI = TM6_64.ini", records)
        self.assertIn("Bingo! K4TM6 is supported.", records)
        self.assertNotIn("OS WIN7 is supported by  3chipset.", records)
        self.app.close(process, main)

    def test_agreement_controls_lie_inside_its_client_area_with_their_captions(self):
        cd = self.app.make_cd(CHIPSET_CD)
        process = self.start(cd)
        window, dump = self.agreement(process)
        client = dump.window["client"]
        # the window's design size is its client area, the frame comes on top
        self.assertEqual((client["w"], client["h"]), (7920 // 15, 5055 // 15), client)
        shot = self.wine.screenshot(self.wine.tmp / "agreement.png")
        for text, cls in (("Accept", "Button"), ("Decline", "Button"), (LICENCE, "Edit")):
            with self.subTest(control=cls, text=text[:8]):
                control = dump.control(text=text, cls=cls)
                rect = control["rect"]
                self.assertTrue(control["visible"] and control["shown"], control)
                self.assertGreaterEqual(min(rect["x"], rect["y"]), 0, rect)
                self.assertLessEqual(rect["x"] + rect["w"], client["w"], rect)
                self.assertLessEqual(rect["y"] + rect["h"], client["h"], rect)
                if cls == "Button":  # its caption is drawn on its face, on screen
                    dark, light = caption_pixels(shot, client, rect)
                    inside = (rect["w"] - 6) * (rect["h"] - 6)
                    self.assertGreater(dark, 15, rect)
                    self.assertGreater(light, inside // 2, rect)
        self.wine.click(hwnd=window["hwnd"], text="Decline")
        process.wait(30)

    def test_decline_and_close_button_end_the_program(self):
        cd = self.app.make_cd(CHIPSET_CD)
        for how in ("Decline", "close"):
            with self.subTest(how=how):
                process = self.start(cd)
                window, _ = self.agreement(process)
                if how == "Decline":
                    self.wine.click(hwnd=window["hwnd"], text="Decline")
                else:
                    self.wine.driver("close", hwnd=window["hwnd"], check=True)
                process.wait(30)
                self.assertIsNone(self.wine.find_window(pid=None, cls="cdmenuForm",
                                                        visible=True))
                self.assertTrue(any(r.startswith("EndProgram:CloseHandle(")
                                    for r in self.app.records()))

    def test_missing_licence_shows_the_error_and_ends(self):
        cd = self.app.make_cd({"autorun_64.ini": TWO_CHIPSETS})
        process = self.start(cd)
        box = self.wine.message_box(title="ERROR", timeout=60)
        self.assertEqual(box["text"], "Failed to open file: " + self.app.root_of(cd) + "licence.txt")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)

    def test_syntax_error_in_the_master_file(self):
        text = TWO_CHIPSETS + "[Models]\r\nA=1\r\n"
        cd = self.app.make_cd({**CHIPSET_CD, "autorun_64.ini": text})
        process = self.start(cd)
        path = self.app.root_of(cd) + "autorun_64.ini"
        box = self.wine.message_box(
            title="Quentarbix motherboards Setup CD autorun utility ini file", timeout=60)
        self.assertEqual(box["text"], "Syntax error(s) in " + path)
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        process.wait(30)
        self.assertIn("Syntax error(s) in " + path, self.app.records())

    def test_wrong_header_ends_quietly(self):
        cd = self.app.make_cd({"autorun_64.ini": master_file(header=HEADER_LOWER)})
        self.assertEqual(self.app.run_to_exit(cd), 0)
        self.assertIn("This is not a Quentarbix MB.", self.app.records())

    def test_no_fitting_chipset_opens_explorer_on_the_drive(self):
        self.app.set_model("X99")
        cd = self.app.make_cd(CHIPSET_CD)
        started = self.app.catch_program(cd, "explorer.exe")
        self.app.run_to_exit(cd)
        drive = self.app.root_of(cd)[:2]
        self.assertEqual(self.app.caught_lines(started), ["explorer.exe " + drive])
        # the log says why the program ended, before the closing record
        records = self.app.records()
        self.assertEqual(records[-2], (
            "Autorun_ini_Run:No chipset fits OS WIN7 and board model X99 (chipsets: 2). "
            "Opening Explorer, the program ends."))
        self.assertTrue(records[-1].startswith("EndProgram:CloseHandle("), records[-1])
        self.assertIn("Total number of supported chipset: 2", records)

    def test_probe_stores_the_model_while_polled(self):
        self.app.set_model(None)
        cd = self.app.make_cd(CHIPSET_CD,
                              probe=True)
        # Wine has no firmware tables, so our probe stores nothing: the test
        # plays the probe's part and stores the model about two seconds later.
        timer = threading.Timer(2.0, lambda: self.app.set_model("K4TM6"))
        begun = time.monotonic()
        process = self.start(cd)
        timer.start()
        self.addCleanup(timer.cancel)
        window, _ = self.agreement(process)
        self.assertGreater(time.monotonic() - begun, 1.5)
        self.wine.click(hwnd=window["hwnd"], text="Decline")
        process.wait(30)
        records = self.app.records()
        self.assertIn("pps_Model=K4TM6", records)
        self.assertIn("g_strFinalINI = TM6_64.ini", records)

    def test_cd_without_the_probe_program_ends(self):
        self.app.set_model(None)
        cd = self.app.make_cd(CHIPSET_CD)
        started = self.app.catch_program(cd, "explorer.exe")
        self.app.run_to_exit(cd)
        records = self.app.records()
        self.assertTrue(any(r.startswith("Form_Load-Err_handler: 53->") for r in records))
        self.assertFalse(any(r.startswith("Before Autorun_ini_Run") for r in records))
        # Explorer opens only on WIN2K and WINNT, which 64-bit Wine cannot
        # pretend to be; the unit tests cover that branch.
        self.assertFalse(started.exists())


if __name__ == "__main__":
    unittest.main()
