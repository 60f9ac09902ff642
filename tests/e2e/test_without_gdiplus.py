"""The demo CD on a system without GDI+ (gdiplus.dll hidden by a Wine DLL
override): the program starts, the menu appears, its BMP logo and ICO icon
still load through the system, the PNG button pictures do not, and the log
says so once."""

from __future__ import annotations

import struct
import subprocess
import unittest

from cdmenu_app import DemoCdTestCase
from harness import build_dir
from test_demo_cd import LOGO, LOGO_TIP, bmp_size, screen_colour

NOTICE = "GDI+ is not available: only BMP and ICO pictures are shown"


def bmp_centre_colour(path) -> tuple[int, int, int]:
    """The colour of the middle pixel of a 24-bit bottom-up BMP."""
    data = path.read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    assert bits == 24 and height > 0, "the demo logo is a 24-bit bottom-up BMP"
    row = (width * 3 + 3) // 4 * 4
    x, y = width // 2, height // 2
    at = offset + (height - 1 - y) * row + x * 3
    b, g, r = data[at:at + 3]
    return r, g, b


class WithoutGdiplusTest(DemoCdTestCase):
    DLL_OVERRIDES = "gdiplus=d"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.process, cls.window = cls.open_demo_menu()
        cls.dump = cls.wine.dump(hwnd=cls.window["hwnd"])

    def test_the_menu_appears_with_its_bmp_logo_drawn(self):
        logo = next(c for c in self.dump.controls if c["text"] == LOGO_TIP and c["visible"])
        width, height = bmp_size(LOGO)
        frame = logo["rect"]["w"] - width
        self.assertIn(frame, (0, 2, 4), logo["rect"])  # sized by its picture
        self.assertEqual(logo["rect"]["h"] - height, frame)
        shot = self.wine.screenshot(self.wine.tmp / "no-gdiplus.png")
        client = self.dump.window["client"]
        centre = (client["x"] + logo["rect"]["x"] + logo["rect"]["w"] // 2,
                  client["y"] + logo["rect"]["y"] + logo["rect"]["h"] // 2)
        got = screen_colour(shot, *centre)
        want = bmp_centre_colour(LOGO)
        self.assertLessEqual(max(abs(a - b) for a, b in zip(got, want)), 8, (got, want))
        subprocess.run(["cp", str(shot), str(build_dir() / "demo-without-gdiplus.png")],
                       check=False)

    def test_the_log_says_once_that_only_bmp_and_ico_load(self):
        records = self.app.records()
        self.assertEqual(records.count(NOTICE), 1, records[:40])


if __name__ == "__main__":
    unittest.main()
