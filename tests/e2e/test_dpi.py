"""The demo menu on a 144 DPI screen (Wine's LogPixels) under wine64 + Xvfb:
the whole window grows by one and a half, places, sizes, fonts and pictures
alike, so that it looks like the 96 DPI window scaled up, and no caption is
cut; the same on a system without GDI+. The screenshots of the client area
are left in the build folder (demo-dpi-96.png, demo-dpi-144.png,
demo-dpi-without-gdiplus-*.png) for review."""

from __future__ import annotations

import subprocess
import unittest
from pathlib import Path

from cdmenu_app import DEMO_CD, DemoCdTestCase
from harness import HarnessError, build_dir
from test_demo_cd import CHECKBOX, COMPANY_LINE, INI_CHECKING, section_of

SCALE = 1.5  # 144 / 96
MENU = DEMO_CD / "demo_64.ini"
# The screen's DPI as Wine 8 reads it for every program it starts.
DPI_KEY = r"HKCU\Control Panel\Desktop"
# Fonts of the window's own labels and button (the window's font); the menu
# file's labels take the label template's font unless their section says.
WINDOW_FONT = ("Tahoma", 8.25, True)
LABEL_FONT = ("MS Sans Serif", 9.75, False)

# The pixel measure. Both pictures are blurred by 1.5 pixels (one pixel at 96
# DPI) first: scaling the 96 DPI screenshot and drawing at 144 DPI round
# places to whole pixels differently and hint fonts differently at each size,
# which moves edges by about a pixel; a blur of that width forgives such
# moves but not an element of the wrong size or in the wrong place. Measured
# on the demo menu under Wine 8 (per channel, 0 to 255; share of pixels whose
# largest channel differs by more than 32):
#   drawn at 144 DPI as this program does:     mean 5.2, share 5.8 %
#   places and fonts scaled, pictures not
#   (the program before it scaled pictures):   mean 34.6, share 24.5 %
# The limits lie about twice above the first and well below the second.
# Each picture control (buttons, the logo) is measured on its own too, with
# the same limits: a picture drawn at its 96 DPI size fills under half of
# its control's area at 144 DPI and fails there clearly.
BLUR = 1.5
TOLERANCE = 32
MAX_MEAN = 12.0
MAX_SHARE = 0.12


def client_pixels(png: Path, rect: tuple[int, int, int, int], resize: str | None = None) -> bytes:
    """The RGB bytes of a rectangle (x, y, w, h) of a picture, after an
    optional resize of the whole picture and the blur of the measure."""
    x, y, w, h = rect
    args = ["convert", str(png)]
    if resize:
        args += ["-resize", resize]
    args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage", "-blur", f"0x{BLUR}", "-depth", "8",
             "rgb:-"]
    data = subprocess.run(args, capture_output=True, check=True).stdout
    if len(data) != w * h * 3:
        raise AssertionError(f"{png.name}: {w}x{h}+{x}+{y} lies outside the picture")
    return data


def difference(a: bytes, b: bytes) -> tuple[float, float]:
    """Mean absolute difference per channel, and the share of pixels whose
    largest channel difference is above TOLERANCE."""
    diffs = [abs(p - q) for p, q in zip(a, b)]
    pixels = len(diffs) // 3
    over = sum(1 for i in range(0, len(diffs), 3) if max(diffs[i:i + 3]) > TOLERANCE)
    return sum(diffs) / len(diffs), over / pixels


class DpiTest(DemoCdTestCase):
    """The demo menu opened at 96 DPI, then at 144 DPI in the same prefix."""

    SHOTS = "demo-dpi"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.at = {}
        for dpi in (96, 144):
            cls.wine.reg_add(DPI_KEY, "LogPixels", "REG_DWORD", dpi)
            cls.at[dpi] = cls.open_menu(build_dir() / f"{cls.SHOTS}-{dpi}.png")

    @classmethod
    def open_menu(cls, shot: Path):
        """Opens the menu, saves its client area to `shot`, closes it again;
        returns the window's dump."""
        process, window = cls.open_demo_menu()
        try:  # the chipset's readme opens in Notepad beside the menu
            notepad = cls.wine.wait_window(exe="notepad.exe", visible=True, timeout=30)
            cls.wine.close_window(hwnd=notepad["hwnd"])
        except HarnessError:
            pass
        dump = cls.wine.dump(hwnd=window["hwnd"])
        client = dump.window["client"]
        screen = cls.wine.screenshot(cls.wine.tmp / "screen.png")
        subprocess.run(["convert", str(screen), "-crop",
                        f"{client['w']}x{client['h']}+{client['x']}+{client['y']}", "+repage",
                        str(shot)], check=True)
        cls.app.close(process, window)
        return dump, shot

    def shown(self, dpi: int) -> dict[tuple[str, str], dict]:
        dump = self.at[dpi][0]
        controls = {}
        for c in dump.controls:
            if c["depth"] == 1 and c["visible"]:
                text = COMPANY_LINE if c["text"].startswith(COMPANY_LINE) else c["text"]
                controls[(c["class"].lower(), text)] = c
        return controls

    def test_window_and_every_element_grow_by_one_and_a_half(self):
        small, large = self.at[96][0].window["rect"], self.at[144][0].window["rect"]
        for key in ("w", "h"):
            self.assertLessEqual(abs(large[key] - small[key] * SCALE), 2, (small, large))
        small, large = self.shown(96), self.shown(144)
        self.assertEqual(sorted(small), sorted(large))
        for key, control in small.items():
            with self.subTest(control=key):
                want = [round(control["rect"][k] * SCALE) for k in ("x", "y", "w", "h")]
                got = [large[key]["rect"][k] for k in ("x", "y", "w", "h")]
                self.assertLessEqual(max(abs(g - w) for g, w in zip(got, want)), 2, (got, want))

    def test_screenshot_matches_the_96_dpi_one_scaled(self):
        small, large = self.at[96][1], self.at[144][1]
        client = self.at[144][0].window["client"]
        # The frame does not grow with the DPI: the 144 DPI client area may be
        # a few pixels larger than the scaled one. The common part is compared.
        width = min(client["w"], round(self.at[96][0].window["client"]["w"] * SCALE))
        height = min(client["h"], round(self.at[96][0].window["client"]["h"] * SCALE))
        regions = {"client area": (0, 0, width, height)}
        for (cls, text), control in self.shown(144).items():
            if cls == "button" and control["rect"]["w"] == control["rect"]["h"] > 40 or (
                    cls == "static" and text == "About this CD"):
                r = control["rect"]
                regions[text] = (r["x"], r["y"], r["w"], r["h"])
        for name, rect in regions.items():
            with self.subTest(region=name):
                mean, share = difference(client_pixels(small, rect, f"{SCALE * 100:g}%"),
                                         client_pixels(large, rect))
                print(f"{name}: mean difference {mean:.1f}, share over {TOLERANCE}: "
                      f"{share * 100:.1f} %")
                self.assertLessEqual(mean, MAX_MEAN)
                self.assertLessEqual(share, MAX_SHARE)

    def test_no_caption_is_cut(self):
        for (cls, text), control in self.shown(144).items():
            if not text or cls == "button" and text != INI_CHECKING:
                continue  # picture buttons carry their tooltip; the box shows no text
            if text in (COMPANY_LINE, CHECKBOX, INI_CHECKING):
                font = WINDOW_FONT
            else:
                keys = section_of(MENU, text)
                font = (LABEL_FONT[0], float(keys.get("FontSize", LABEL_FONT[1])),
                        keys.get("FontBold", "0") not in ("0", ""))
            with self.subTest(caption=text):
                rect = control["rect"]
                # A button's caption keeps off its raised edge (2 pixels) and
                # a margin (3 pixels at 144 DPI) on each side.
                room = (rect["w"] - 10, rect["h"] - 4) if cls == "button" else (rect["w"],
                                                                                  rect["h"])
                extent = self.wine.driver("text-extent", text=control["text"], font=font[0],
                                          size=f"{font[1]:g}", bold=font[2], dpi=144,
                                          width=room[0], check=True).first
                self.assertLessEqual(extent["w"], room[0], (extent, rect))
                self.assertLessEqual(extent["h"], room[1], (extent, rect))


class DpiWithoutGdiplusTest(DpiTest):
    """The same without GDI+: every picture of the demo CD (PNG, BMP, ICO) loads
    without it and is scaled the same way."""

    DLL_OVERRIDES = "gdiplus=d"
    SHOTS = "demo-dpi-without-gdiplus"


if __name__ == "__main__":
    unittest.main()
