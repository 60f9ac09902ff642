"""A full disk and a scratched disc under wine64 + Xvfb with the real
autorun.exe: the temporary folder on a small tmpfs, and the CD served by a
FUSE file system (eio_fs.py) whose reads of chosen files fail with EIO.
Each case says which file or disk it was and leaves nothing half-made in
the temporary folder; a menu already shown stays usable."""

import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from cdmenu_app import MAKER_KEY, TITLE, AppTestCase, master_file, wait_until
from harness import DriverError, build_file
from test_button_actions import ALL_OS, archive, menu
from test_menu_window import bmp

HERE = Path(__file__).resolve().parent
SMALL_DISK = "4m"  # the tmpfs of the temporary folder


def run_quietly(*args) -> subprocess.CompletedProcess:
    return subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=60)


def button_files() -> dict:
    return {"res/rest.bmp": bmp(40, 40, (40, 80, 200)), "res/hover.bmp": bmp(40, 40, (220, 40, 40))}


class DiskErrorCase(AppTestCase):
    """Helpers of both kinds of failure."""

    def open_menu(self, exe, cwd=None):
        process = self.wine.start(exe, cwd=cwd)
        self.addCleanup(process.kill)
        return process, self.app.wait_main_window(process)

    def answer(self, title: str, timeout: float = 60) -> dict:
        """Answers OK to the message box of that title; returns it."""
        box = self.wine.message_box(timeout=timeout, title=title)
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        return box

    def last_click_record(self) -> str:
        """The log record of the last click, once it is written (when its
        message box has been answered)."""
        def found():
            return [r for r in self.app.records() if r.startswith("cmdButton_Click(")]
        return wait_until(found, 30, message="no click record in the log")[-1]

    def assert_usable(self, window: dict) -> None:
        """The main window is still shown and takes input."""
        def shown():
            # The driver may miss the window while the message box closes.
            try:
                return self.wine.dump(hwnd=window["hwnd"]).window
            except DriverError:
                return None
        found = wait_until(shown, 20, message="the main window is gone")
        self.assertTrue(found["visible"])
        self.assertTrue(found["enabled"])


class FullDiskTest(DiskErrorCase):
    """%TEMP% (and TMP) of the prefix on a tmpfs of SMALL_DISK."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.small = cls.wine.tmp / "small"
        cls.small.mkdir()
        mounted = run_quietly("mount", "-t", "tmpfs", "-o", f"size={SMALL_DISK}", "tmpfs",
                              str(cls.small))
        if mounted.returncode != 0:
            raise unittest.SkipTest("a small tmpfs cannot be mounted here (mount -t tmpfs needs "
                                    f"root): {mounted.stderr.strip()}")
        cls.addClassCleanup(run_quietly, "umount", "-l", str(cls.small))
        temp = cls.wine.windows_path(cls.small)
        for name in ("TEMP", "TMP"):
            cls.wine.reg_add(r"HKCU\Environment", name, "REG_SZ", temp)
        cls.wine._temp_dir = None  # the session's notion of %TEMP% changes with it
        if cls.wine.windows_temp_dir().resolve() != cls.small.resolve():
            raise unittest.SkipTest("Wine does not take %TEMP% from HKCU\\Environment here")
        cls.temp = temp

    def setUp(self):
        super().setUp()
        for entry in self.small.iterdir():
            if entry.name != "SETUP.LOG":
                shutil.rmtree(entry) if entry.is_dir() else entry.unlink()

    def left_in_temp(self) -> list[str]:
        return sorted(e.name for e in self.small.iterdir() if e.name != "SETUP.LOG")

    def archive_cd(self, content: bytes):
        files = {"autorun.ini": menu({"ToolTip": "Big", "ActionType": "EXE",
                                      "ActionFile": r"Drivers\{ZIP}/big_10mb.zip"}),
                 "Drivers/big_10mb.zip": content}
        files.update(button_files())
        return self.app.make_cd(files)

    def test_archive_larger_than_the_free_space_says_so_and_leaves_nothing(self):
        # Stored random bytes: the archive itself does not fit.
        cd = self.archive_cd(archive({"Setup.exe": os.urandom(6 << 20)}))
        process, window = self.open_menu(cd / "autorun.exe")
        for _ in range(2):  # and again: the menu answers as before
            self.wine.click(hwnd=window["hwnd"], text="Big")
            box = self.answer("ERROR")
            self.assertEqual(box["text"],
                             f"The disk is full: big_10mb.zip could not be copied to {self.temp}.")
            self.assertEqual(self.left_in_temp(), [])
            self.assert_usable(window)
        self.assertEqual(self.last_click_record(),
                         f"cmdButton_Click( 1):copy {self.app.root_of(cd)}Drivers\\big_10mb.zip "
                         "-> disk full")

    def test_package_larger_than_the_free_space_says_so_and_leaves_nothing(self):
        # The copy fits (zeros pack small); the unpacked package does not.
        cd = self.archive_cd(archive({"Setup.exe": b"MZ" + bytes(8 << 20)}))
        process, window = self.open_menu(cd / "autorun.exe")
        self.wine.click(hwnd=window["hwnd"], text="Big")
        box = self.answer("ERROR")
        # Removed once the message is answered.
        self.last_click_record()
        self.assertEqual(self.left_in_temp(), [])
        self.assert_usable(window)
        self.assertIn("disk", box["text"].lower())
        self.assertIn("big_10mb", box["text"])


class ScratchedDiscTest(DiskErrorCase):
    """Drive D: served by eio_fs.py: each test's CD is a folder on it, and
    reads of the files its test names fail."""

    @classmethod
    def setUpClass(cls):
        python = cls.fuse_python()
        if not os.access("/dev/fuse", os.R_OK | os.W_OK):
            raise unittest.SkipTest("/dev/fuse is missing or not usable here: no FUSE mount")
        if python is None:
            raise unittest.SkipTest("no Python here can import fusepy (Debian: python3-fusepy)")
        super().setUpClass()
        cls.source = cls.wine.tmp / "disc"
        cls.mount = cls.wine.tmp / "drive_d"
        cls.failing = cls.wine.tmp / "eio.list"
        cls.source.mkdir()
        cls.mount.mkdir()
        cls.failing.write_text("")
        log = open(cls.wine.tmp / "eio_fs.log", "w")
        cls.addClassCleanup(log.close)
        cls.fs = subprocess.Popen([python, str(HERE / "eio_fs.py"), str(cls.source),
                                   str(cls.mount), str(cls.failing)],
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        cls.addClassCleanup(cls.unmount)
        deadline = time.monotonic() + 20
        while not os.path.ismount(cls.mount):
            if cls.fs.poll() is not None or time.monotonic() > deadline:
                raise unittest.SkipTest("the FUSE file system did not mount: " +
                                        (cls.wine.tmp / "eio_fs.log").read_text()[-500:])
            time.sleep(0.2)
        cls.wine.map_drive("d", cls.mount)
        cls.setup_exe = build_file("setup_recorder.exe").read_bytes()

    @staticmethod
    def fuse_python() -> str | None:
        """An interpreter that has fusepy: this one or Debian's."""
        for python in (sys.executable, "/usr/bin/python3"):
            if python and Path(python).exists() and run_quietly(
                    python, "-c", "import fusepy").returncode == 0:
                return python
        return None

    @classmethod
    def unmount(cls):
        run_quietly("fusermount", "-u", str(cls.mount))
        try:
            cls.fs.wait(10)
        except subprocess.TimeoutExpired:
            cls.fs.kill()
            cls.fs.wait(10)

    def disc(self, name: str, files: dict, failing=()) -> str:
        """A CD folder on D: with autorun.exe and the files; reads of the
        `failing` ones (relative names) fail. Returns its path on D:."""
        cd = self.wine.make_cd(None, ["autorun.exe", "VerBuild.dll"], name=f"disc/{name}")
        for relative, data in files.items():
            path = cd / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))
        self.failing.write_text("".join(f"{name}/{f}\n" for f in failing))
        self.addCleanup(self.failing.write_text, "")
        return f"D:\\{name}"

    def start_disc(self, root: str):
        process = self.wine.start(root + "\\autorun.exe", cwd=self.mount / root[3:])
        self.addCleanup(process.kill)
        return process

    def master_disc(self, name: str, failing=()) -> str:
        return self.disc(name, {
            "autorun_64.ini": master_file({"SupportOS": ALL_OS, "SupportMBModel": "K4TM6",
                                           "RUN": "menu.ini"}),
            "licence.txt": "Terms\r\n", "menu.ini": menu({"ToolTip": "Nothing"}),
            **button_files()}, failing)

    def test_unreadable_configuration_files_are_named_and_the_program_ends(self):
        cases = [("master", "autorun_64.ini", TITLE, "Can not read D:\\master\\autorun_64.ini "
                  "from the CD."),
                 ("licence", "licence.txt", "ERROR", "Can not read D:\\licence\\licence.txt from "
                  "the CD."),
                 ("menu", "menu.ini", TITLE, "Can not read Setup CD configuration file: menu.ini.")]
        for name, failing, title, text in cases:
            with self.subTest(name):
                root = self.master_disc(name, failing=[failing])
                process = self.start_disc(root)
                if name == "menu":  # read after the agreement
                    agreement = self.wine.wait_window(pid=process.windows_pid(),
                                                      title_contains="License Agreement",
                                                      visible=True, timeout=60)
                    self.wine.click(hwnd=agreement["hwnd"], text="Accept")
                box = self.answer(title)
                self.assertEqual(box["text"], text)
                process.wait(30)  # and the program ends

    def test_unreadable_picture_is_logged_and_the_menu_shows_without_it(self):
        text = menu({"ToolTip": "Run"}) + (
            "[Picture_1]\r\nPicFile=res\\logo.bmp\r\n"
            f"SupportOS={ALL_OS}\r\nEnabled=1\r\nVisible=1\r\nLeft=120\r\nTop=240\r\n")
        root = self.disc("picture", {"autorun.ini": text, "res/logo.bmp": bmp(60, 30, (0, 0, 0)),
                                     **button_files()}, failing=["res/logo.bmp"])
        process = self.start_disc(root)
        window = self.app.wait_main_window(process)
        self.assertIsNotNone(self.wine.dump(hwnd=window["hwnd"]).control(text="Run"))
        self.assertIn(f"Can not read {root}\\res\\logo.bmp from the CD.", self.app.records())

    def test_unreadable_archive_is_named_leaves_nothing_and_the_menu_goes_on(self):
        root = self.disc("archive", {
            "autorun.ini": menu({"ToolTip": "Broken", "ActionType": "EXE",
                                 "ActionFile": r"Drivers\{ZIP}/broken.zip"},
                                {"ToolTip": "Good", "ActionType": "EXE",
                                 "ActionFile": r"Drivers\{ZIP}/good.zip"}),
            "Drivers/broken.zip": archive({"Setup.exe": self.setup_exe}),
            "Drivers/good.zip": archive({"Setup.exe": self.setup_exe}),
            **button_files()}, failing=["Drivers/broken.zip"])
        temp = self.wine.windows_temp_dir()
        process = self.start_disc(root)
        window = self.app.wait_main_window(process)
        self.wine.click(hwnd=window["hwnd"], text="Broken")
        box = self.answer("ERROR")
        self.assertEqual(box["text"], f"Can not read {root}\\Drivers\\broken.zip from the CD.")
        self.assertFalse((temp / "broken.zip").exists())
        self.assertFalse((temp / "broken").exists())
        self.assertEqual(self.last_click_record(),
                         f"cmdButton_Click( 1):copy {root}\\Drivers\\broken.zip -> read error")
        # The menu goes on: the next button unpacks and runs its setup.
        self.wine.click(hwnd=window["hwnd"], text="Good")
        wait_until((temp / "good" / "Setup.record").exists, 60, message="Setup.exe never ran")


if __name__ == "__main__":
    unittest.main()
