"""The demo CD on a system without GDI+ (gdiplus.dll hidden by a Wine DLL
override): the program starts, the menu appears, its BMP logo, ICO icon and
PNG button pictures still load (the system loads the first two, the program
decodes PNG itself), and a GIF picture put on one button, which only GDI+
reads, is left out with one log record saying so."""

from __future__ import annotations

import struct
import subprocess
import unittest

from cdmenu_app import DemoCdTestCase
from harness import REPO_ROOT, build_dir
from test_demo_cd import LOGO, LOGO_TIP, VIDEO, bmp_size, screen_colour

NOTICE = "GDI+ is not available: only BMP, ICO and everyday PNG pictures are shown"
VIDEO_PICTURE = LOGO.with_name("btn_video.png")
GIF = REPO_ROOT / "tests" / "win" / "data" / "pic.gif"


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
        (cls.cd / "res" / "manual.gif").write_bytes(GIF.read_bytes())
        menu = cls.cd / "demo_64.ini"
        text = menu.read_bytes()
        assert b"Pic_Enabled=res\\btn_manual.png" in text
        menu.write_bytes(text.replace(b"Pic_Enabled=res\\btn_manual.png",
                                      b"Pic_Enabled=res\\manual.gif"))
        cls.process, cls.window = cls.open_demo_menu()
        cls.dump = cls.wine.dump(hwnd=cls.window["hwnd"])
        cls.shot = cls.wine.screenshot(cls.wine.tmp / "no-gdiplus.png")

    def centre_on_screen(self, control: dict) -> tuple[int, int]:
        client = self.dump.window["client"]
        return (client["x"] + control["rect"]["x"] + control["rect"]["w"] // 2,
                client["y"] + control["rect"]["y"] + control["rect"]["h"] // 2)

    def test_the_menu_appears_with_its_bmp_logo_drawn(self):
        logo = next(c for c in self.dump.controls if c["text"] == LOGO_TIP and c["visible"])
        width, height = bmp_size(LOGO)
        frame = logo["rect"]["w"] - width
        self.assertIn(frame, (0, 2, 4), logo["rect"])  # sized by its picture
        self.assertEqual(logo["rect"]["h"] - height, frame)
        got = screen_colour(self.shot, *self.centre_on_screen(logo))
        want = bmp_centre_colour(LOGO)
        self.assertLessEqual(max(abs(a - b) for a, b in zip(got, want)), 8, (got, want))
        subprocess.run(["cp", str(self.shot), str(build_dir() / "demo-without-gdiplus.png")],
                       check=False)

    def test_png_button_pictures_are_drawn(self):
        button = next(c for c in self.dump.controls if c["text"] == VIDEO and c["visible"])
        got = screen_colour(self.shot, *self.centre_on_screen(button))
        want = screen_colour(VIDEO_PICTURE, 20, 20)  # the middle of the 41 x 41 picture
        self.assertLessEqual(max(abs(a - b) for a, b in zip(got, want)), 8, (got, want))

    def test_the_log_says_once_which_pictures_load(self):
        records = self.app.records()
        self.assertEqual(records.count(NOTICE), 1, records[:40])


if __name__ == "__main__":
    unittest.main()
