"""Folders whose names the ANSI code page cannot hold, under wine64 (code page
1252): a user's temporary folder under "ユーザー" and a CD copied into a folder
"Łukasz\\ユーザー CD". The menu shows, the log is written into %TEMP%, the
readme and the licence are read, pictures show, and the programs and archives
of the buttons reach those folders. Setup programs are setup_recorder.exe,
which records into a plain folder (CDMENU_SETUP_RECORD), since its own ANSI
calls cannot reach these ones; documents of the type .cdt open with the
recorder, which writes its command line in UTF-8."""

import time
import unittest
from pathlib import Path

from cdmenu_app import AppTestCase, MAKER_KEY, master_file, wait_until
from harness import build_file
from test_button_actions import archive, menu, record_of
from test_menu_window import bmp, screen_colour

MARK_KEY = r"SOFTWARE\QUENTARBIX\Installed"
REST = (40, 80, 200)
LICENCE_TITLE = "Quentarbix End User License Agreement"
LICENCE = "END USER LICENSE AGREEMENT\r\nOnly on our boards.\r\n"
USER_TEMP = "C:\\users\\ユーザー\\Temp"
CD_FOLDER = "Łukasz/ユーザー CD"


def ansi(text: str) -> str:
    """The text as the program holds it in code page 1252: '?' for every
    character the code page lacks."""
    return text.encode("cp1252", errors="replace").decode("cp1252")


class NamesTestCase(AppTestCase):
    """A CD with a master file (chipset readme readme.cdt, licence.txt) and a
    menu of a picture button that unpacks an archive from the CD and one that
    runs a program on it."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.setup_exe = build_file("setup_recorder.exe").read_bytes()
        viewer = cls.wine.make_cd(None, [("recorder.exe", "docviewer.exe")], name="viewer")
        cls.viewer_args = viewer / "docviewer.args"
        command = f'"{cls.wine.windows_path(viewer / "docviewer.exe")}" "%1"'
        cls.wine.reg_add(r"HKLM\Software\Classes\.cdt", None, "REG_SZ", "cdtfile")
        cls.wine.reg_add(r"HKLM\Software\Classes\cdtfile\shell\open\command", None, "REG_SZ",
                         command)
        cls.records = cls.wine.tmp / "records"
        cls.records.mkdir()

    def setUp(self):
        super().setUp()
        self.wine.reg_delete(r"HKLM" + "\\" + MARK_KEY)
        self.viewer_args.unlink(missing_ok=True)

    def make_cd(self, name: str) -> Path:
        content = {
            "autorun_64.ini": master_file({"Chipset": "Alpha", "SupportOS": "WIN7,WIN10",
                                           "SupportMBModel": "K4TM6", "README": "readme.cdt",
                                           "RUN": "menu_64.ini"}),
            "licence.txt": LICENCE, "readme.cdt": "read me",
            "menu_64.ini": menu(
                {"ToolTip": "Packed", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/pkg.zip",
                 "ActionZipExecuName": "Setup.exe -q", "State1_RegKey": MARK_KEY,
                 "State1_RegSubkey": "Packed"},
                {"ToolTip": "Tool", "ActionType": "EXE", "ActionFile": r"tools\Setup.exe /t"}),
            "res/rest.bmp": bmp(40, 40, REST), "res/hover.bmp": bmp(40, 40, REST),
            "Drivers/pkg.zip": archive({"Setup.exe": self.setup_exe, "Drv/drv.inf": b"inf"}),
            "tools/Setup.exe": self.setup_exe}
        cd = self.wine.make_cd(None, ["autorun.exe", "VerBuild.dll"], name=name)
        for relative, data in content.items():
            path = cd / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))
        return cd

    def run_cd(self, cd: Path, temp: Path):
        """Runs the CD through readme and agreement to the menu, then clicks
        both buttons; returns the log's records."""
        record = self.records / "setup.record"  # a name the recorder's ANSI calls reach
        process = self.wine.start(cd / "autorun.exe", env={"CDMENU_SETUP_RECORD": str(
            self.wine.windows_path(record))})
        self.addCleanup(process.kill)

        agreement = self.wine.wait_window(pid=process.windows_pid(), title=LICENCE_TITLE,
                                          visible=True, timeout=60)
        self.assertEqual(self.wine.dump(hwnd=agreement["hwnd"]).control(cls="Edit")["text"],
                         LICENCE)
        opened = self.app.caught_lines(self.viewer_args)
        self.assertIn(self.wine.windows_path(cd) + "\\readme.cdt", opened[-1])
        self.wine.click(hwnd=agreement["hwnd"], text="Accept")
        window = self.app.wait_main_window(process)

        # The button's picture, read from the CD, shows.
        button = self.wine.dump(hwnd=window["hwnd"]).control(text="Packed")
        time.sleep(1)
        shot = self.wine.screenshot(self.wine.tmp / "menu.png")
        origin = self.wine.dump(hwnd=window["hwnd"]).window["client"]
        self.assertEqual(screen_colour(shot, origin["x"] + button["rect"]["x"] + 20,
                                       origin["y"] + button["rect"]["y"] + 20), REST)

        self.wine.click(hwnd=window["hwnd"], text="Packed")
        wait_until(record.exists, 30, message="the unpacked setup never ran")
        started = record_of(record)
        self.assertEqual(started["arguments"], ["-q"])
        self.assertTrue(started["program"].endswith(r"\Temp\pkg\Setup.exe"), started)
        self.assertEqual((temp / "pkg" / "Drv" / "drv.inf").read_bytes(), b"inf")
        wait_until(lambda: self.wine.reg_query(r"HKLM" + "\\" + MARK_KEY, "Packed") == "1", 10,
                   message="no installed mark")

        record.unlink()
        self.wine.click(hwnd=window["hwnd"], text="Tool")
        wait_until(record.exists, 30, message="the program on the CD never ran")
        started = record_of(record)
        self.assertEqual(started["arguments"], ["/t"])
        # The recorder's own ANSI name of itself may hold look-alikes ("L" for "Ł").
        self.assertTrue(started["program"].endswith(f"{ansi(cd.name)}\\tools\\Setup.exe"),
                        started)
        self.app.close(process, window)
        return self.app.records()

class TemporaryFolderTest(NamesTestCase):
    def test_menu_log_readme_and_archive_with_temp_outside_the_code_page(self):
        temp = self.wine.use_temp_dir(USER_TEMP)
        self.app.remove_log()
        cd = self.make_cd("plain")
        records = self.run_cd(cd, temp)
        self.assertTrue((temp / "SETUP.LOG").exists())
        self.assertIn("Application root=" + self.app.root_of(cd), records)
        self.assertIn(f"cmdButton_Click( 1):copy {self.app.root_of(cd)}Drivers\\pkg.zip, unpack "
                      f"{ansi(USER_TEMP)}\\pkg.zip, run {ansi(USER_TEMP)}\\pkg\\Setup.exe -q "
                      "-> started, mark written", records)
        # The readme's association was looked up with a probe file in %TEMP%,
        # which is gone again.
        self.assertEqual([p.name for p in temp.glob("temphtm.*")], [])

class CdFolderTest(NamesTestCase):
    def test_menu_readme_pictures_and_programs_of_a_cd_outside_the_code_page(self):
        temp = self.wine.windows_temp_dir()
        cd = self.make_cd(CD_FOLDER)
        records = self.run_cd(cd, temp)
        root = ansi(self.app.root_of(cd))
        self.assertIn("Application root=" + root, records)
        self.assertIn(f'cmdButton_Click( 2):run "{root}tools\\Setup.exe" /t -> started', records)


if __name__ == "__main__":
    unittest.main()
