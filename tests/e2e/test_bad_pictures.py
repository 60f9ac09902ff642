"""Pictures that once ended the program under wine64 (a BMP whose header is
cut short, an icon holding a PNG of 65535 x 65535 pixels, a PNG of 12,000 x
12,000 pixels): the menu still shows, each in the place that uses it, and
the log names each declined file once with the reason."""

import struct
import zlib

from cdmenu_app import AppTestCase

ALL_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
          "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")


def chunk(kind: bytes, body: bytes) -> bytes:
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body)))


def png(width: int, height: int, data: bytes) -> bytes:
    """An RGB PNG file of this size whose image data are `data`, compressed."""
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))


def black_png(side: int) -> bytes:
    """A whole black square PNG; rows of zeros compress about a thousand to one."""
    packer = zlib.compressobj(9)
    row = b"\0" * (1 + 3 * side)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
            chunk(b"IEND", b""))


def icon_of_png(inner: bytes) -> bytes:
    """An icon file whose one image is the PNG file `inner`."""
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(inner), 22) + inner)


def bmp(width: int, height: int) -> bytes:
    row = (b"\x40\x80\xc0" * width).ljust((3 * width + 3) // 4 * 4, b"\0")
    return (b"BM" + struct.pack("<IHHI", 54 + len(row) * height, 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 0, 0, 0, 0) +
            row * height)


CUT_BMP = bmp(40, 40)[:30]  # the file ends inside its 40-byte header
HUGE_ICON = icon_of_png(png(65535, 65535, b"\0"))
BIG_PNG = black_png(12000)  # about 420 KB
WIDE_PNG = png(0x7FFFFFFF, 1, b"\0")

MENU = "\r\n".join([
    "[Dialog_1]", "Caption=Bad pictures", f"SupportOS={ALL_OS}", "RegAndOr=AND",
    "Width=8520", "Height=6135", r"Icon=res\wide.png",
    "[Button_1]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}", "ToolTip=cut",
    r"Pic_Enabled=res\cut.bmp", r"Pic_MouseOver=res\good.bmp", "Left=2880", "Top=240",
    "[Button_2]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}", "ToolTip=good",
    r"Pic_Enabled=res\good.bmp", "Left=2880", "Top=1080",
    "[Picture_1]", "Visible=1", f"SupportOS={ALL_OS}", r"PicFile=res\big.png",
    "[Label_1]", "Visible=1", f"SupportOS={ALL_OS}", "Caption=Still here",
    "Left=2880", "Top=2400", "Width=3000", "Height=300",
    "[BKImage]", "Enabled=1", r"ImageFile=res\huge.ico",
]) + "\r\n"


class BadPicturesTest(AppTestCase):

    def test_menu_shows_and_each_declined_picture_is_logged_once(self):
        cd = self.app.make_cd({
            "autorun.ini": MENU, r"res/cut.bmp": CUT_BMP, r"res/huge.ico": HUGE_ICON,
            r"res/big.png": BIG_PNG, r"res/wide.png": WIDE_PNG, r"res/good.bmp": bmp(41, 41),
        })
        process = self.start(cd)
        window = self.app.wait_main_window(process)
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.assertTrue(dump.shown(text="Still here"), dump.texts())
        # the pointer over the button with the bad picture and off again
        # loads its pictures again
        self.wine.move_mouse(hwnd=window["hwnd"], x=2880 // 15 + 20, y=240 // 15 + 20)
        self.wine.move_mouse(hwnd=window["hwnd"], x=20, y=380)
        self.assertTrue(process.running)
        self.app.close(process, window)
        self.assertEqual(process.returncode, 0)

        root = self.app.root_of(cd) + "res\\"
        declined = [r for r in self.app.records() if r.startswith("Picture declined: ")]
        budget = "more than the 16777216 a picture may have"
        self.assertCountEqual(declined, [
            f"Picture declined: {root}cut.bmp: the file ends inside its header",
            f"Picture declined: {root}huge.ico: image 1 (PNG): its header gives "
            f"65535 x 65535 pixels, {budget}",
            f"Picture declined: {root}big.png: its header gives 12000 x 12000 pixels, {budget}",
            f"Picture declined: {root}wide.png: its header gives 2147483647 x 1 pixels, {budget}",
        ])


if __name__ == "__main__":
    import unittest
    unittest.main()
