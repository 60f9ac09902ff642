"""Button actions under wine64 + Xvfb with the real autorun.exe: programs,
archives from the CD and from a local HTTPS download server (a test CA
trusted only inside the Wine prefix), Windows Installer packages through
Wine's msiexec, documents and web pages, and what the log says of each click.
Setup programs are setup_recorder.exe, which writes how it was started."""

import hashlib
import io
import random
import time
import unittest
import zipfile
from pathlib import Path

from cdmenu_app import AppTestCase, MAKER_KEY, wait_until
from harness import build_file
from https_server import HttpsServer, TestCA
from msi_package import build_msi
from test_menu_window import bmp, screen_colour

MARK_KEY = r"SOFTWARE\QUENTARBIX\Installed"
SSL_KEY = r"HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Internet Settings"
ALL_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
          "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")
REST, HOVER, INSTALLED = (40, 80, 200), (220, 40, 40), (30, 160, 60)
FTP_HOST = "ftp.quentarbix.com"


def menu(*buttons: dict) -> str:
    """A menu file with one dialog and a picture button per dict of keys
    (ToolTip names the button)."""
    lines = ["[Dialog_1]", "Caption=Action test", f"SupportOS={ALL_OS}", "RegAndOr=AND",
             "Width=8520", "Height=6135"]
    for number, keys in enumerate(buttons, start=1):
        lines += [f"[Button_{number}]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}",
                  r"Pic_Enabled=res\rest.bmp", r"Pic_MouseOver=res\hover.bmp",
                  f"Left=2880", f"Top={240 + 840 * (number - 1)}"]
        lines += [f"{key}={value}" for key, value in keys.items()]
    return "\r\n".join(lines) + "\r\n"


def archive(entries: dict[str, bytes]) -> bytes:
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        for name, content in entries.items():
            z.writestr(name, content)
    return data.getvalue()


def record_of(path: Path) -> dict:
    """The last record a setup_recorder run wrote: program, command line,
    arguments, folder."""
    text = path.read_text(errors="replace")
    block = text.strip().split("end")[-2] if text.strip().endswith("end") else text
    out = {"arguments": []}
    for line in block.strip().splitlines():
        key, _, value = line.partition(": ")
        if key == "argument":
            out["arguments"].append(value)
        else:
            out[key] = value
    return out


class ButtonActionTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.serve = cls.wine.tmp / "served"
        cls.serve.mkdir()
        cls.ca = TestCA(cls.wine.tmp / "ca")
        cls.ca.trust_in(cls.wine)
        cls.server = HttpsServer(cls.serve, cls.ca).start()
        cls.addClassCleanup(cls.server.close)
        # A second server whose certificate no trusted authority signed.
        cls.stranger = HttpsServer(cls.serve, TestCA(cls.wine.tmp / "ca2", "stranger CA")).start()
        cls.addClassCleanup(cls.stranger.close)
        cls.setup_exe = build_file("setup_recorder.exe").read_bytes()
        # Documents of the type .cdt open with a recorder.
        viewer = cls.wine.make_cd(None, [("recorder.exe", "docviewer.exe")], name="viewer")
        cls.viewer_args = viewer / "docviewer.args"
        command = f'"{cls.wine.windows_path(viewer / "docviewer.exe")}" "%1"'
        for extension in (".cdt", ".htm"):
            cls.wine.reg_add(r"HKLM\Software\Classes" + "\\" + extension, None, "REG_SZ",
                             "cdtfile")
        cls.wine.reg_add(r"HKLM\Software\Classes\cdtfile\shell\open\command", None, "REG_SZ",
                         command)
        cls.serve_file("driver/LAN/lan.zip", archive({"Setup.exe": cls.setup_exe,
                                                      "readme.txt": b"LAN driver"}))

    @classmethod
    def serve_file(cls, relative: str, content: bytes) -> None:
        path = cls.serve / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)

    def setUp(self):
        super().setUp()
        self.use_server(self.server)
        self.server.rate = None
        self.wine.reg_delete(r"HKLM\SOFTWARE\QUENTARBIX\Installed")
        self.temp = self.wine.windows_temp_dir()

    def use_server(self, server):
        self.wine.reg_add(MAKER_KEY, "DownloadServer", "REG_SZ", server.host)

    def make_cd(self, *buttons: dict, files=None, name=None):
        content = {"autorun.ini": menu(*buttons), "res/rest.bmp": bmp(40, 40, REST),
                   "res/hover.bmp": bmp(40, 40, HOVER), "res/done.bmp": bmp(40, 40, INSTALLED)}
        content.update(files or {})
        if name is None:
            return self.app.make_cd(content)
        cd = self.wine.make_cd(None, ["autorun.exe", "VerBuild.dll"], name=name)
        for relative, data in content.items():
            path = cd / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))
        return cd

    def open_menu(self, cd):
        process = self.start(cd)
        return process, self.app.wait_main_window(process)

    def click(self, window, tip):
        self.wine.click(hwnd=window["hwnd"], text=tip)

    def answer(self, title, button, timeout=30):
        """Answers the message box whose title is `title` (or, for "...x",
        contains x)."""
        sel = {"title_contains": title[3:]} if title.startswith("...") else {"title": title}
        box = self.wine.message_box(timeout=timeout, **sel)
        self.wine.answer_message_box(button, hwnd=box["hwnd"])
        return box

    def click_record(self, timeout=30):
        """The log record of the click, once it is written."""
        def found():
            return [r for r in self.app.records() if r.startswith("cmdButton_Click(")]
        return wait_until(found, timeout, message="no click record in the log")[-1]

    def click_record_of(self, count, timeout=30):
        """The log record of the click that is the count-th of the run."""
        def found():
            records = [r for r in self.app.records() if r.startswith("cmdButton_Click(")]
            return records if len(records) >= count else None
        return wait_until(found, timeout, message=f"no click record {count} in the log")[count - 1]

    def marked(self, name):
        return self.wine.reg_query(r"HKLM" + "\\" + MARK_KEY, name) == "1"

    # -- archives from the download server

    def test_remote_archive_is_confirmed_fetched_unpacked_and_its_setup_started(self):
        self.wine.reg_delete(SSL_KEY, "DisableCachingOfSSLPages")
        cd = self.make_cd({"ToolTip": "LAN driver", "ActionType": "EXE",
                           "ActionFile": f"{FTP_HOST}/driver/LAN/lan.zip",
                           "State1_RegKey": MARK_KEY, "State1_RegSubkey": "LAN",
                           "Pic_State1Enabled": r"res\done.bmp",
                           "Pic_State1MouseOver": r"res\done.bmp"})
        process, window = self.open_menu(cd)
        self.click(window, "LAN driver")
        box = self.answer("Confirm Internet Connection", "Yes")
        self.assertIn("Internet Connection is required", box["text"])
        record = self.temp / "lan" / "Setup.record"
        wait_until(record.exists, 60, message="Setup.exe never ran")
        started = record_of(record)
        self.assertTrue(started["program"].lower().endswith(r"\lan\setup.exe"))
        self.assertEqual((self.temp / "lan" / "readme.txt").read_bytes(), b"LAN driver")
        self.assertIn("/wftp//driver/LAN/lan.zip", self.server.requests)
        self.assertEqual(
            self.click_record(),
            f"cmdButton_Click( 1):fetch https://{self.server.host}/wftp//driver/LAN/lan.zip, "
            f"unpack {self.wine.windows_path(self.temp)}\\lan.zip, run "
            f"{self.wine.windows_path(self.temp)}\\lan\\Setup.exe -> started, mark written")
        self.assertIn("ActionZipExecuName=Setup.exe file checking OK after unpacking: "
                      f"{self.wine.windows_path(self.temp)}\\lan\\Setup.exe", self.app.records())
        self.assertTrue(self.marked("LAN"))
        # The user's browser setting is as it was: absent.
        self.assertIsNone(self.wine.reg_query(SSL_KEY, "DisableCachingOfSSLPages"))
        self.assertFalse((self.temp / "lan.zip.part").exists())
        # The next hover shows the state-1 picture.
        button = self.wine.dump(hwnd=window["hwnd"]).control(text="LAN driver")
        self.wine.move_mouse(hwnd=window["hwnd"], x=5, y=5)
        self.wine.move_mouse(hwnd=window["hwnd"], x=button["rect"]["x"] + 20,
                             y=button["rect"]["y"] + 20)
        time.sleep(1)
        shot = self.wine.screenshot(self.wine.tmp / "installed.png")
        origin = self.wine.dump(hwnd=window["hwnd"]).window["client"]
        self.assertEqual(screen_colour(shot, origin["x"] + button["rect"]["x"] + 20,
                                       origin["y"] + button["rect"]["y"] + 20), INSTALLED)

    def test_remote_msi_archive_is_installed_by_msiexec(self):
        package = build_msi(self.wine.tmp / "msi").read_bytes()
        self.serve_file("pkg/drvpkg.zip", archive({"drv.msi": package}))
        cd = self.make_cd({"ToolTip": "Package", "ActionType": "MSI",
                           "ActionFile": f"{FTP_HOST}/pkg/drvpkg.zip",
                           "ActionZipExecuName": "drv.msi",
                           "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Package"})
        process, window = self.open_menu(cd)
        self.click(window, "Package")
        self.answer("Confirm Internet Connection", "Yes")

        def installed():
            return (self.wine.reg_query(r"HKLM\Software\CdmenuTest", "Installed") == "1" or
                    self.wine.reg_query(r"HKLM\Software\Wow6432Node\CdmenuTest",
                                        "Installed") == "1")
        wait_until(installed, 120, interval=1, message="msiexec did not install the package")
        self.assertTrue(self.marked("Package"))
        self.assertIn('msiexec.exe /i  "', self.click_record())
        # Not looked for on the CD when the menu was read: once unpacked.
        records = self.app.records()
        self.assertIn("ActionZipExecuName=drv.msi is checked after unpacking: its archive is on the"
                      " download server.", records)
        self.assertNotIn("!!!WARNING!!!ActionZipExecuName=drv.msi file checking ERROR.", records)
        self.assertTrue(any(r.startswith("ActionZipExecuName=drv.msi file checking OK after "
                                         "unpacking: ") for r in records), records)

    def test_refusal_404_and_untrusted_certificate_end_without_file_or_mark(self):
        self.serve_file("driver/stranger.zip", archive({"Setup.exe": self.setup_exe}))
        cd = self.make_cd(
            {"ToolTip": "Refused", "ActionType": "EXE", "ActionFile": f"{FTP_HOST}/driver/LAN/lan.zip",
             "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Refused"},
            {"ToolTip": "Missing", "ActionType": "EXE", "ActionFile": f"{FTP_HOST}/driver/gone.zip",
             "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Missing"},
            {"ToolTip": "Stranger", "ActionType": "EXE",
             "ActionFile": f"{FTP_HOST}/driver/stranger.zip",
             "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Stranger"})
        process, window = self.open_menu(cd)
        self.click(window, "Refused")
        self.answer("Confirm Internet Connection", "No")
        self.assertTrue(self.click_record().endswith("-> refused"))

        for tip, name, server in (("Missing", "gone", self.server),
                                  ("Stranger", "stranger", self.stranger)):
            with self.subTest(tip):
                self.use_server(server)
                self.app.remove_log()
                self.click(window, tip)
                self.answer("Confirm Internet Connection", "Yes")
                box = self.answer("ERROR", "OK", timeout=60)
                self.assertEqual(box["text"], "Failed to connect to the remote FTP server!")
                self.assertFalse((self.temp / f"{name}.zip").exists())
                self.assertFalse((self.temp / f"{name}.zip.part").exists())
                self.assertFalse((self.temp / name).exists())
        for name in ("Refused", "Missing", "Stranger"):
            self.assertFalse(self.marked(name), name)

    def test_slow_download_shows_progress_blocks_the_menu_and_cancels(self):
        self.serve_file("big/slow.zip", archive({"Setup.exe": self.setup_exe,
                                                 "blob.bin": random.Random(5).randbytes(4 << 20)}))
        self.server.rate = 400 * 1024
        cd = self.make_cd({"ToolTip": "Slow", "ActionType": "EXE",
                           "ActionFile": f"{FTP_HOST}/big/slow.zip",
                           "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Slow"})
        process, window = self.open_menu(cd)
        self.click(window, "Slow")
        self.answer("Confirm Internet Connection", "Yes")
        strip = self.wine.wait_window(title="File Download Progress", timeout=30)

        def figure():
            texts = [t for t in self.wine.dump(hwnd=strip["hwnd"]).texts() if " of " in t]
            return texts[0] if texts else None
        first = wait_until(figure, 20, message="no progress figure")
        wait_until(lambda: figure() != first, 20, message="the progress figure stands still")
        self.assertFalse(self.wine.dump(hwnd=window["hwnd"]).window["enabled"])
        # Between the pieces the menu's window thread runs its messages.
        self.assertTrue(self.wine.answers(hwnd=window["hwnd"]))
        self.wine.click(hwnd=strip["hwnd"], text="Cancel")
        wait_until(lambda: not self.wine.find_window(hwnd=strip["hwnd"]), 30,
                   message="Cancel did not stop the download")
        self.assertEqual(self.click_record(),
                         f"cmdButton_Click( 1):fetch https://{self.server.host}/wftp//big/slow.zip"
                         " -> cancelled")
        wait_until(lambda: self.wine.dump(hwnd=window["hwnd"]).window["enabled"], 10,
                   message="the menu stays disabled")
        self.assertIsNone(self.wine.find_message_box(title="ERROR"))
        self.assertFalse((self.temp / "slow.zip").exists())
        self.assertFalse((self.temp / "slow.zip.part").exists())
        self.assertFalse(self.marked("Slow"))

    # -- servers that misbehave

    def fetch_button(self, tip, remote):
        return {"ToolTip": tip, "ActionType": "EXE", "ActionFile": f"{FTP_HOST}/{remote}",
                "State1_RegKey": MARK_KEY, "State1_RegSubkey": tip}

    def error_answered(self, window, timeout=60):
        """Answers the ERROR box and returns it. Under Wine the window thread
        goes on after a box only with its next message: a pointer move over
        the menu gives it one."""
        box = self.answer("ERROR", "OK", timeout=timeout)
        self.wine.move_mouse(hwnd=window["hwnd"])
        return box

    def assert_nothing_left(self, name):
        for left in (f"{name}.zip", f"{name}.zip.part", name):
            self.assertFalse((self.temp / left).exists(), left)

    def test_redirect_loops_end_by_themselves(self):
        self.server.redirects["/wftp//loop/self.zip"] = "/wftp//loop/self.zip"
        self.server.redirects["/wftp//loop/a.zip"] = "/wftp//loop/b.zip"
        self.server.redirects["/wftp//loop/b.zip"] = "/wftp//loop/a.zip"
        cd = self.make_cd(self.fetch_button("Self", "loop/self.zip"),
                          self.fetch_button("Pair", "loop/a.zip"))
        process, window = self.open_menu(cd)
        for number, (tip, name) in enumerate((("Self", "self"), ("Pair", "a")), start=1):
            with self.subTest(tip):
                self.server.requests.clear()
                self.click(window, tip)
                self.answer("Confirm Internet Connection", "Yes")
                box = self.error_answered(window)
                self.assertEqual(box["text"], "Failed to connect to the remote FTP server!")
                record = wait_until(
                    lambda: [r for r in self.app.records() if r.startswith("cmdButton_Click(")
                             and len([x for x in self.app.records()
                                      if x.startswith("cmdButton_Click(")]) >= number],
                    30, message="no click record in the log")[-1]
                self.assertIn(f"cmdButton_Click( {number}):", record)
                self.assertIn(" -> failed to fetch (more than 10 redirects, ", record)
                # The first address and ten redirects, then no more requests.
                self.assertEqual(len(self.server.requests), 11)
                self.assert_nothing_left(name)
                self.assertFalse(self.marked(tip))

    def test_stalled_server_keeps_the_windows_answering_and_cancel_ends_it_at_once(self):
        self.serve_file("stall/stall.zip", archive({"Setup.exe": self.setup_exe,
                                                   "blob.bin": random.Random(7).randbytes(3 << 20)}))
        # More than the first piece the download writes to its file.
        self.server.stall_after["/wftp//stall/stall.zip"] = 3 << 19
        cd = self.make_cd(self.fetch_button("Stall", "stall/stall.zip"))
        process, window = self.open_menu(cd)
        self.click(window, "Stall")
        self.answer("Confirm Internet Connection", "Yes")
        strip = self.wine.wait_window(title="File Download Progress", timeout=30)
        def figure():
            texts = [t for t in self.wine.dump(hwnd=strip["hwnd"]).texts() if " of " in t]
            return texts[0] if texts and not texts[0].startswith("0 ") else None
        def settled():  # the figure once the bytes before the stall have all come
            first = figure()
            if first is None:
                return None
            time.sleep(1)
            return first if figure() == first else None
        shown = wait_until(settled, 30, message="the bytes that came are not shown")
        time.sleep(3)  # the server sends nothing from here on
        self.assertEqual(figure(), shown)
        # The window thread runs its messages while the server keeps silent.
        self.assertTrue(self.wine.answers(hwnd=window["hwnd"]))
        self.assertTrue(self.wine.answers(hwnd=strip["hwnd"]))
        cancel = self.wine.dump(hwnd=strip["hwnd"]).control(text="Cancel")
        self.assertTrue(cancel["visible"])
        self.wine.click(hwnd=strip["hwnd"], text="Cancel")
        wait_until(lambda: not self.wine.find_window(hwnd=strip["hwnd"]), 10,
                   message="Cancel did not end the stalled download")
        self.assertTrue(self.click_record().endswith(" -> cancelled"))
        self.assertIsNone(self.wine.find_message_box(title="ERROR"))
        wait_until(lambda: self.wine.dump(hwnd=window["hwnd"]).window["enabled"], 10,
                   message="the menu stays disabled")
        self.assert_nothing_left("stall")
        self.assertFalse(self.marked("Stall"))

    def test_stalled_server_is_given_up_after_a_minute(self):
        self.serve_file("stall/quiet.zip", archive({"Setup.exe": self.setup_exe,
                                                   "blob.bin": random.Random(8).randbytes(1 << 20)}))
        self.server.stall_after["/wftp//stall/quiet.zip"] = 16 * 1024
        cd = self.make_cd(self.fetch_button("Quiet", "stall/quiet.zip"))
        process, window = self.open_menu(cd)
        self.click(window, "Quiet")
        self.answer("Confirm Internet Connection", "Yes")
        box = self.error_answered(window, timeout=120)
        self.assertEqual(box["text"], "The download stopped: the server sent nothing for 60 seconds.")
        self.assertIn(" -> failed to fetch (no data for 60 s, ", self.click_record())
        self.assert_nothing_left("quiet")
        self.assertFalse(self.marked("Quiet"))

    def test_body_shorter_or_longer_than_announced_is_refused(self):
        content = archive({"Setup.exe": self.setup_exe,
                           "blob.bin": random.Random(9).randbytes(100_000)})
        digest = hashlib.sha256(content).hexdigest()
        half = hashlib.sha256(content[:len(content) // 2]).hexdigest()
        # The system's Internet library hands over no byte past the length
        # the server announced: a longer body arrives as its first part,
        # which only a pin tells from the real file.
        cases = (("Short", "short", len(content) * 2, "",
                  f"The download was cut off: {len(content)} of {len(content) * 2} bytes arrived.",
                  " -> failed to fetch (cut off at "),
                 ("Long", "long", len(content) // 2, digest,
                  "long.zip does not match what the CD expects: it is not used.",
                  f" -> refused: digest (long.zip: SHA-256 {half}, the CD expects {digest})"))
        for tip, name, announced, *_ in cases:
            self.serve_file(f"cut/{name}.zip", content)
            self.server.announce[f"/wftp//cut/{name}.zip"] = announced
        cd = self.make_cd(*(dict(self.fetch_button(tip, f"cut/{name}.zip"), ActionSha256=pin)
                            for tip, name, _, pin, *_ in cases))
        process, window = self.open_menu(cd)
        for count, (tip, name, _, _, message, record) in enumerate(cases, start=1):
            with self.subTest(tip):
                self.click(window, tip)
                self.answer("Confirm Internet Connection", "Yes")
                box = self.error_answered(window)
                self.assertEqual(box["text"], message)
                self.assertIn(record, self.click_record_of(count))
                self.assert_nothing_left(name)
                self.assertFalse(self.marked(tip))

    def cached_files(self) -> list[str]:
        """The names of the files the prefix's Internet cache holds; fails
        when the prefix has no cache folder, where no look could find one."""
        folders = [p for p in self.wine.prefix.glob("drive_c/users/*/AppData/Local/Microsoft/"
                                                    "Windows/*")
                   if p.name in ("INetCache", "Temporary Internet Files")]
        self.assertTrue(folders, "no Internet cache folder in the prefix")
        return [p.name for folder in folders for p in folder.rglob("*") if p.is_file()]

    def test_the_internet_cache_keeps_nothing_of_a_refused_redirect_or_a_cancel(self):
        plain = HttpsServer(self.serve, None).start()
        self.addCleanup(plain.close)
        self.serve_file("cache/plain.zip", archive({"Setup.exe": self.setup_exe}))
        self.serve_file("cache/drawn.zip", archive({"Setup.exe": self.setup_exe,
                                                    "blob.bin": random.Random(11).randbytes(2 << 20)}))
        self.server.redirects["/wftp//cache/plain.zip"] = plain.url("/cache/plain.zip").replace(
            "https://", "http://")
        cd = self.make_cd(self.fetch_button("Plain", "cache/plain.zip"),
                          self.fetch_button("Drawn", "cache/drawn.zip"))
        process, window = self.open_menu(cd)
        self.click(window, "Plain")
        self.answer("Confirm Internet Connection", "Yes")
        self.error_answered(window)
        self.assertIn(" -> failed to fetch (redirect away from https, ", self.click_record_of(1))
        self.assertEqual(plain.requests, [])

        self.server.rate = 100 * 1024
        self.click(window, "Drawn")
        self.answer("Confirm Internet Connection", "Yes")
        strip = self.wine.wait_window(title="File Download Progress", timeout=30)
        wait_until(lambda: [t for t in self.wine.dump(hwnd=strip["hwnd"]).texts()
                            if " of " in t and not t.startswith("0 ")], 30,
                   message="no bytes arrived")
        self.wine.click(hwnd=strip["hwnd"], text="Cancel")
        wait_until(lambda: not self.wine.find_window(hwnd=strip["hwnd"]), 30,
                   message="Cancel did not stop the download")
        self.assertTrue(self.click_record_of(2).endswith(" -> cancelled"))
        left = [n for n in self.cached_files() if n.lower().startswith(("plain", "drawn"))]
        self.assertEqual(left, [])
        for name in ("plain", "drawn"):
            self.assert_nothing_left(name)

    # -- pins: ActionSha256

    def test_pinned_digest_runs_a_matching_archive_and_refuses_others(self):
        content = archive({"Setup.exe": self.setup_exe, "readme.txt": b"pinned"})
        digest = hashlib.sha256(content).hexdigest()
        wrong = "0" * 64
        for name in ("good", "bad"):
            self.serve_file(f"pin/{name}.zip", content)
        cd = self.make_cd(
            dict(self.fetch_button("Good", "pin/good.zip"), ActionSha256=digest.upper()),
            dict(self.fetch_button("Bad", "pin/bad.zip"), ActionSha256=wrong),
            {"ToolTip": "Disc", "ActionType": "EXE", "ActionFile": r"drivers\{ZIP}/disc.zip",
             "ActionSha256": wrong, "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Disc"},
            files={"drivers/disc.zip": content})
        process, window = self.open_menu(cd)
        self.click(window, "Good")
        self.answer("Confirm Internet Connection", "Yes")
        wait_until((self.temp / "good" / "Setup.record").exists, 60, message="Setup.exe never ran")
        self.assertTrue(self.click_record_of(1).endswith(" -> started, mark written"))
        self.assertTrue(self.marked("Good"))

        self.click(window, "Bad")
        self.answer("Confirm Internet Connection", "Yes")
        box = self.error_answered(window)
        self.assertEqual(box["text"], "bad.zip does not match what the CD expects: it is not used.")
        self.assertTrue(self.click_record_of(2).endswith(
            f" -> refused: digest (bad.zip: SHA-256 {digest}, the CD expects {wrong})"))
        self.assert_nothing_left("bad")
        self.assertFalse(self.marked("Bad"))

        self.click(window, "Disc")
        box = self.error_answered(window)
        self.assertEqual(box["text"], "disc.zip does not match what the CD expects: it is not used.")
        record = self.click_record_of(3)
        self.assertIn(":copy ", record)
        self.assertNotIn("unpack", record)
        self.assertTrue(record.endswith(f" -> refused: digest (disc.zip: SHA-256 {digest}, "
                                        f"the CD expects {wrong})"), record)
        self.assert_nothing_left("disc")
        self.assertFalse(self.marked("Disc"))

    def test_picture_with_a_wrong_digest_runs_nothing(self):
        wrong = "F" * 64
        picture = "\r\n".join([
            "[Picture_1]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}", "ToolTip=Pic",
            r"PicFile=res\rest.bmp", "ActionType=EXE", r"ActionFile=tools\pic.exe",
            f"ActionSha256={wrong}", "Left=120", "Top=240", "Width=600", "Height=600"]) + "\r\n"
        cd = self.make_cd(files={"autorun.ini": menu() + picture, "tools/pic.exe": self.setup_exe})
        process, window = self.open_menu(cd)
        self.click(window, "Pic")
        box = self.error_answered(window)
        self.assertTrue(box["text"].endswith(
            r"\tools\pic.exe does not match what the CD expects: it is not used."), box["text"])
        record = wait_until(lambda: [r for r in self.app.records()
                                     if r.startswith("picLogo_Click(")], 30)[-1]
        digest = hashlib.sha256(self.setup_exe).hexdigest()
        self.assertIn(" -> refused: digest (", record)
        self.assertIn(f"pic.exe: SHA-256 {digest}, the CD expects {wrong.lower()})", record)
        self.assertFalse((cd / "tools" / "pic.record").exists())

    # -- pins: ActionSigner

    def test_signer_pin_runs_only_what_the_pinned_signer_signed(self):
        folder = self.wine.tmp / "signing"
        folder.mkdir(exist_ok=True)
        signer = self.ca.code_signer("cdmenu test signer")
        other = self.ca.code_signer("another signer")
        stranger = TestCA(self.wine.tmp / "ca3", "untrusted code CA").code_signer("stranger")
        signed = signer.sign(self.setup_exe, folder, "signed.exe")
        changed = bytearray(signed)
        changed[len(changed) // 3] ^= 0xFF
        programs = {"good": signed, "changed": bytes(changed),
                    "stranger": stranger.sign(self.setup_exe, folder, "stranger.exe"),
                    "other": other.sign(self.setup_exe, folder, "other.exe")}
        cd = self.make_cd(*({"ToolTip": name, "ActionType": "EXE",
                             "ActionFile": f"tools\\{name}\\Setup.exe",
                             "ActionSigner": signer.thumbprint,
                             "State1_RegKey": MARK_KEY, "State1_RegSubkey": name}
                            for name in programs),
                          files={f"tools/{name}/Setup.exe": data for name, data in programs.items()})
        process, window = self.open_menu(cd)
        self.click(window, "good")
        wait_until((cd / "tools" / "good" / "Setup.record").exists, 60,
                   message="the signed Setup.exe never ran")
        self.assertTrue(self.click_record_of(1).endswith(" -> started, mark written"))
        for count, name in enumerate(("changed", "stranger", "other"), start=2):
            with self.subTest(name):
                self.click(window, name)
                box = self.error_answered(window)
                self.assertTrue(box["text"].endswith(
                    f"\\tools\\{name}\\Setup.exe does not carry the signature the CD expects: "
                    "it is not run."), box["text"])
                self.assertIn(" -> refused: signature (", self.click_record_of(count))
                self.assertFalse((cd / "tools" / name / "Setup.record").exists())
                self.assertFalse(self.marked(name))
        # Each for its own reason: the signature no longer covers the file, the
        # chain ends at an authority this machine does not trust, another signer.
        self.assertIn(" -> refused: signature (no valid signature, 0x", self.click_record_of(2))
        self.assertIn(f" -> refused: signature (signer {stranger.thumbprint} not trusted here, 0x",
                      self.click_record_of(3))
        self.assertIn(f"signed by {other.thumbprint}, the CD expects {signer.thumbprint}",
                      self.click_record_of(4))

    def test_a_run_killed_during_a_fetch_gets_the_ssl_setting_back_at_the_next_start(self):
        self.serve_file("stall/killed.zip", archive({"Setup.exe": self.setup_exe,
                                                    "blob.bin": random.Random(10).randbytes(1 << 20)}))
        self.server.stall_after["/wftp//stall/killed.zip"] = 16 * 1024
        self.wine.reg_add(SSL_KEY, "DisableCachingOfSSLPages", "REG_DWORD", 1)
        cd = self.make_cd(self.fetch_button("Killed", "stall/killed.zip"))
        process, window = self.open_menu(cd)
        self.click(window, "Killed")
        self.answer("Confirm Internet Connection", "Yes")
        self.wine.wait_window(title="File Download Progress", timeout=30)
        self.assertEqual(self.wine.reg_query(SSL_KEY, "DisableCachingOfSSLPages"), "0x0")
        process.kill()
        self.assertEqual(self.wine.reg_query(SSL_KEY, "DisableCachingOfSSLPages"), "0x0")
        saved = (r"HKCU\SOFTWARE\QUENTARBIX", "SavedDisableCachingOfSSLPages")
        self.assertEqual(self.wine.reg_query(*saved), "0x1")

        self.app.remove_log()
        process, window = self.open_menu(cd)
        self.assertEqual(self.wine.reg_query(SSL_KEY, "DisableCachingOfSSLPages"), "0x1")
        self.assertIsNone(self.wine.reg_query(*saved))
        self.assertIn("Internet Settings: DisableCachingOfSSLPages put back to 1, as it was before"
                      " a download that did not end", self.app.records())

    # -- programs and archives on the CD

    def test_root_with_blanks_starts_the_right_programs_with_their_arguments(self):
        setup = self.setup_exe
        cd = self.make_cd(
            {"ToolTip": "Tool", "ActionType": "EXE", "ActionFile": r'tools\Setup.exe -s /v "a b"',
             "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Tool"},
            {"ToolTip": "Packed", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/packed.zip",
             "ActionZipExecuName": r"bin\inst.exe -q /dir x"},
            files={"tools/Setup.exe": setup, "Driver.exe": setup,
                   "Drivers/packed.zip": archive({"bin/inst.exe": setup})},
            name="Driver CD")
        process, window = self.open_menu(cd)
        self.click(window, "Tool")
        record = cd / "tools" / "Setup.record"
        wait_until(record.exists, 30, message="tools\\Setup.exe never ran")
        self.assertFalse((cd / "Driver.record").exists())
        self.assertEqual(record_of(record)["arguments"], ["-s", "/v", "a b"])
        self.assertTrue(self.click_record().endswith("-> started, mark written"))
        self.assertTrue(self.marked("Tool"))

        self.app.remove_log()
        self.click(window, "Packed")
        record = self.temp / "packed" / "bin" / "inst.record"
        wait_until(record.exists, 30, message="the packed program never ran")
        self.assertEqual(record_of(record)["arguments"], ["-q", "/dir", "x"])

    def test_archive_names_outside_the_ansi_code_page_unpack_as_named(self):
        # Python marks these names as UTF-8; the menu file names the setup in
        # the ANSI code page (Windows-1252 here).
        cd = self.make_cd(
            {"ToolTip": "Intl", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/intl.zip",
             "ActionZipExecuName": "Pilote é\\Setup.exe -q"},
            files={"Drivers/intl.zip": archive({
                "Pilote é/Setup.exe": self.setup_exe,
                "説明/読んでください.txt": b"CJK name"})})
        process, window = self.open_menu(cd)
        self.click(window, "Intl")
        folder = self.temp / "intl"
        record = folder / "Pilote é" / "Setup.record"
        wait_until(record.exists, 30, message="the setup in the accented folder never ran")
        self.assertEqual(record_of(record)["arguments"], ["-q"])
        self.assertEqual((folder / "説明" / "読んでください.txt").read_bytes(), b"CJK name")
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["Pilote é", "説明"])

    def test_missing_program_shows_can_not_find(self):
        cd = self.make_cd({"ToolTip": "Gone", "ActionType": "EXE", "ActionFile": r"tools\gone.exe",
                           "State1_RegKey": MARK_KEY, "State1_RegSubkey": "Gone"})
        process, window = self.open_menu(cd)
        self.click(window, "Gone")
        box = self.answer("File not found", "OK")
        path = self.app.root_of(cd) + r"tools\gone.exe"
        self.assertEqual(box["text"], "Can not find:" + path)
        self.assertEqual(self.click_record(), f"cmdButton_Click( 1):run {path} -> not found")
        self.assertFalse(self.marked("Gone"))

    def test_archive_faults_say_what_went_wrong(self):
        bad = bytearray(archive({"Setup.exe": self.setup_exe}))
        # Another CRC in both headers: the data no longer match it.
        directory = bad.rindex(b"PK\x01\x02")
        for crc in (14, directory + 16):
            bad[crc] ^= 0xFF
        cd = self.make_cd(
            {"ToolTip": "Damaged", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/bad.zip"},
            {"ToolTip": "Empty", "ActionType": "EXE", "ActionFile": r"Drivers\{ZIP}/empty.zip"},
            files={"Drivers/bad.zip": bytes(bad),
                   "Drivers/empty.zip": archive({"readme.txt": b"no setup here"})})
        process, window = self.open_menu(cd)
        temp = self.wine.windows_path(self.temp).rstrip("\\")

        def record(number):
            """The click record `number` (from 1), once it is written."""
            def found():
                clicks = [r for r in self.app.records() if r.startswith("cmdButton_Click(")]
                return clicks if len(clicks) >= number else None
            return wait_until(found, 30, message="no click record in the log")[number - 1]

        with self.subTest("damaged"):
            self.click(window, "Damaged")
            box = self.answer("ERROR", "OK")
            self.assertEqual(box["text"], "Failed to unzip file: bad.zip\r\nThe archive is damaged.")
            self.assertTrue(record(1).endswith(
                f"-> failed to unpack (Data checksum error in {temp}\\bad\\Setup.exe)"), record(1))
        with self.subTest("no program inside"):
            self.click(window, "Empty")
            box = self.answer("File not found", "OK")
            self.assertEqual(box["text"], f"Can not find:{temp}\\empty\\Setup.exe")
            # Looked for once unpacked: nothing is run, and the log says so.
            self.assertTrue(record(2).endswith(f"unpack {temp}\\empty.zip -> not found"),
                            record(2))
            self.assertIn(f"!!!WARNING!!!ActionZipExecuName=Setup.exe file checking ERROR after "
                          f"unpacking: {temp}\\empty\\Setup.exe is not in empty.zip.",
                          self.app.records())

    # -- documents and web pages

    def test_documents_and_web_pages_open_with_their_programs(self):
        cd = self.make_cd(
            {"ToolTip": "Guide", "ActionType": "DOC", "ActionFile": r"docs\guide.cdt"},
            {"ToolTip": "Reader", "ActionType": "DOC", "ActionFile": r"docs\guide.zzq",
             "ActionInstall": r"tools\Setup.exe /reader", "ActionInstallPrompt": "Install a reader?"},
            {"ToolTip": "Plain", "ActionType": "DOC", "ActionFile": r"docs\guide.zzq"},
            {"ToolTip": "Page", "ActionType": "HTM", "ActionFile": r"web\index.htm"},
            files={"web/index.htm": "<html></html>", "docs/guide.cdt": "guide", "docs/guide.zzq": "guide",
                   "tools/Setup.exe": self.setup_exe})
        process, window = self.open_menu(cd)
        self.click(window, "Guide")
        lines = self.app.caught_lines(self.viewer_args)
        self.assertIn(r"docs\guide.cdt", lines[-1])

        self.click(window, "Reader")
        self.answer("...Action test", "Yes")
        wait_until((cd / "tools" / "Setup.record").exists, 30, message="no reader setup")
        self.assertEqual(record_of(cd / "tools" / "Setup.record")["arguments"], ["/reader"])

        self.click(window, "Plain")
        box = self.answer("...Action test", "OK")
        self.assertEqual(box["text"],
                         "Can not find a program associated with the file extension: .zzq.")

        self.click(window, "Page")
        wait_until(lambda: len(self.app.caught_lines(self.viewer_args)) == 2, 30,
                   message="the web page did not open")
        self.assertEqual(self.app.caught_lines(self.viewer_args)[-1].split()[-1], r"web\index.htm")


if __name__ == "__main__":
    unittest.main()
