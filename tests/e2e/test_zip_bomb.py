"""Archives on the CD that would explode when unpacked, under wine64 + Xvfb
with the real autorun.exe: a few kilobytes whose thousand entries share one
stream (overlapped components), and one entry that declares more than any
drive holds. Each click ends with its message and reason in the log, leaves
nothing in %TEMP%, and the menu goes on working."""

import io
import struct
import unittest
import zipfile
import zlib

from cdmenu_app import AppTestCase, wait_until
from harness import build_file
from test_button_actions import MARK_KEY, menu
from test_menu_window import bmp

REST, HOVER = (40, 80, 200), (220, 40, 40)


def overlapped_bomb(entries: int, size: int) -> bytes:
    """One deflated stream of `size` zero bytes and `entries` directory
    records that all point at it (David Fifield's simplest zip bomb)."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = packer.compress(b"\0" * size) + packer.flush()
    crc = zlib.crc32(b"\0" * size)
    name = b"f0.bin"
    out = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x21, crc, len(data), size,
                      len(name), 0) + name + data
    directory = b""
    for number in range(entries):
        name = b"f%d.bin" % number
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x21, crc,
                                 len(data), size, len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, entries, entries, len(directory), len(out),
                      0)
    return out + directory + end


def declaring(size: int) -> bytes:
    """An archive of one small file whose Zip64 field declares `size` bytes."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_STORED) as z:
        z.writestr("Setup.exe", b"MZ")
    raw = bytearray(data.getvalue())
    at = raw.index(b"PK\x01\x02")
    name_length = struct.unpack_from("<H", raw, at + 28)[0]
    zip64 = struct.pack("<HHQQ", 1, 16, size, 2)
    record = bytearray(raw[at:at + 46 + name_length])
    struct.pack_into("<II", record, 20, 0xFFFFFFFF, 0xFFFFFFFF)
    struct.pack_into("<H", record, 30, len(zip64))
    directory = bytes(record) + zip64
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(directory), at, 0)
    return bytes(raw[:at]) + directory + end


class ZipBombTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.setup_exe = build_file("setup_recorder.exe").read_bytes()

    def setUp(self):
        super().setUp()
        self.wine.reg_delete(r"HKLM\SOFTWARE\QUENTARBIX\Installed")
        self.temp = self.wine.windows_temp_dir()

    def open_menu_with(self, bomb: bytes):
        """The menu of a CD with the button Bomb ({ZIP} archive bomb.zip) and
        the button Good (an archive whose setup records its start)."""
        good = io.BytesIO()
        with zipfile.ZipFile(good, "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("Setup.exe", self.setup_exe)
        cd = self.app.make_cd({
            "autorun.ini": menu(
                {"ToolTip": "Bomb", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/bomb.zip",
                 "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Bomb"},
                {"ToolTip": "Good", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/good.zip"}),
            "res/rest.bmp": bmp(40, 40, REST), "res/hover.bmp": bmp(40, 40, HOVER),
            "Drivers/bomb.zip": bomb, "Drivers/good.zip": good.getvalue()})
        process = self.start(cd)
        return cd, self.app.wait_main_window(process)

    def click_bomb(self, window) -> tuple[dict, str]:
        """Clicks Bomb and answers its message; the message and the click's
        log record."""
        self.wine.click(hwnd=window["hwnd"], text="Bomb")
        box = self.wine.message_box(title="ERROR", timeout=60)
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        def found():
            return [r for r in self.app.records() if r.startswith("cmdButton_Click(")]
        return box, wait_until(found, 30, message="no click record in the log")[-1]

    def assert_nothing_left_and_menu_usable(self, window):
        self.assertFalse((self.temp / "bomb.zip").exists())
        self.assertFalse((self.temp / "bomb").exists())
        self.assertIsNone(self.wine.reg_query(r"HKLM" + "\\" + MARK_KEY, "Bomb"))
        self.app.remove_log()
        self.wine.click(hwnd=window["hwnd"], text="Good")
        record = self.temp / "good" / "Setup.record"
        wait_until(record.exists, 60, message="the menu no longer starts a good archive")

    def test_overlapping_entries_are_refused_as_damaged(self):
        bomb = overlapped_bomb(1000, 16 << 20)  # 16 GB declared
        self.assertLess(len(bomb), 100 * 1024)
        cd, window = self.open_menu_with(bomb)
        box, record = self.click_bomb(window)
        self.assertEqual(box["text"], "Failed to unzip file: bomb.zip")
        temp = self.wine.windows_path(self.temp).rstrip("\\")
        self.assertEqual(record, f"cmdButton_Click( 1):copy {self.app.root_of(cd)}Drivers\\bomb.zip, "
                                 f"unpack {temp}\\bomb.zip -> failed to unpack "
                                 f"(overlapped components, possible zip bomb)")
        self.assert_nothing_left_and_menu_usable(window)

    def test_more_than_the_drive_holds_is_refused_before_writing(self):
        cd, window = self.open_menu_with(declaring(1 << 60))
        box, record = self.click_bomb(window)
        self.assertRegex(box["text"], r"^Not enough free disk space to unpack bomb\.zip: it needs "
                                      r"1099511627776\.0 MB on C:, \d+\.\d MB is free\.$")
        self.assertTrue(record.endswith("-> failed to unpack (not enough disk space)"), record)
        self.assert_nothing_left_and_menu_usable(window)


if __name__ == "__main__":
    unittest.main()
