"""Shared steps of the end-to-end tests of autorun.exe: switching the log,
the board model, building CD folders and running the program on them."""

from __future__ import annotations

import unittest
from pathlib import Path

from harness import REPO_ROOT, WineProcess, WineSession, wait_until

MAKER_KEY = r"HKLM\SOFTWARE\QUENTARBIX"
TITLE = "QUENTARBIX Server Systems and Motherboards Drivers & Tools Setup CD"
HEADER = "[Quentarbix motherboards Setup CD autorun utility ini file]"
DEMO_CD = REPO_ROOT / "demo" / "cd"
AGREEMENT_TITLE = "Quentarbix End User License Agreement"  # the demo CD's agreement
# A menu file whose one dialog every system gets (its condition always holds).
ANY_MENU = ("[Dialog_1]\r\nCaption=Test menu\r\n"
            "SupportOS=WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,"
            "WIN11,WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN\r\n"
            "RegAndOr=AND\r\n")


class App:
    """autorun.exe in one Wine session."""

    def __init__(self, wine: WineSession):
        self.wine = wine
        self._cds = 0

    # -- machine settings
    def set_flags(self, flags: str | None) -> None:
        if flags is None:
            self.wine.reg_delete(MAKER_KEY, "SETUP DEBUG LOG")
        else:
            self.wine.reg_add(MAKER_KEY, "SETUP DEBUG LOG", "REG_SZ", flags)

    def set_model(self, model: str | None) -> None:
        if model is None:
            self.wine.reg_delete(MAKER_KEY, "MBModel")
        else:
            self.wine.reg_add(MAKER_KEY, "MBModel", "REG_SZ", model)

    # -- the log
    @property
    def log_path(self) -> Path:
        return self.wine.windows_temp_dir() / "SETUP.LOG"

    def remove_log(self) -> None:
        self.log_path.unlink(missing_ok=True)

    def log(self) -> str:
        return self.log_path.read_bytes().decode("latin-1") if self.log_path.exists() else ""

    def records(self) -> list[str]:
        """The log's records: the texts between the quotes."""
        text = self.log()
        out, pos = [], 0
        while True:
            start = text.find('"', pos)
            if start < 0:
                return out
            end = text.find('"\r\n', start + 1)
            if end < 0:
                return out
            out.append(text[start + 1:end])
            pos = end + 3

    # -- CDs
    def make_cd(self, files: dict[str, str | bytes] | None = None, with_verbuild: bool = True,
                source: Path | None = None, probe: bool = False) -> Path:
        """A CD folder with autorun.exe (and VerBuild.dll, res\\SMBiosInfo.exe) and the
        given text files (written as they stand). Without a source folder the CD gets the
        menu file autorun.ini of ANY_MENU unless `files` names one (None: no menu file)."""
        files = dict(files or {})
        if source is None:
            files.setdefault("autorun.ini", ANY_MENU)
        files = {name: content for name, content in files.items() if content is not None}
        self._cds += 1
        build = ["autorun.exe"] + (["VerBuild.dll"] if with_verbuild else [])
        cd = self.wine.make_cd(source, build, name=f"cd{self._cds}")
        if probe:
            (cd / "res").mkdir(exist_ok=True)
            self.wine.make_cd(None, [("SMBiosInfo.exe", "res/SMBiosInfo.exe")],
                              name=f"cd{self._cds}")
        for name, content in files.items():
            path = cd / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content if isinstance(content, bytes) else content.encode("latin-1"))
        return cd

    def catch_program(self, cd: Path, name: str) -> Path:
        """Puts the recorder on the CD under `name` (e.g. explorer.exe), which the
        system then finds first; returns the file its command lines go to."""
        self.wine.make_cd(None, [("recorder.exe", name)], name=cd.name)
        return cd / (Path(name).stem + ".args")

    @staticmethod
    def caught_lines(record: Path, timeout: float = 30) -> list[str]:
        """The command lines a caught program was started with; waits for the
        first, since the program runs on after the menu that started it."""
        wait_until(record.exists, timeout, message=f"{record.name}: the program never ran")
        return record.read_text(encoding="utf-8").splitlines()

    def root_of(self, cd: Path) -> str:
        return self.wine.windows_path(cd).rstrip("\\") + "\\"

    # -- running
    def start(self, cd: Path, args=()):
        return self.wine.start(cd / "autorun.exe", args)

    def wait_main_window(self, process, timeout: float = 60) -> dict:
        """The main window of a started copy, once it is shown."""
        pid = process.windows_pid()
        return self.wine.wait_window(pid=pid, cls="cdmenuForm", visible=True, timeout=timeout)

    def accept_agreement(self, process) -> dict:
        """Accepts the end-user agreement a started copy shows first; returns
        the main window once shown."""
        agreement = self.wine.wait_window(pid=process.windows_pid(), title=AGREEMENT_TITLE,
                                          visible=True, timeout=60)
        self.wine.click(hwnd=agreement["hwnd"], text="Accept")
        return self.wait_main_window(process)

    def run_to_exit(self, cd: Path, args=(), timeout: float = 60) -> int:
        """Runs a copy that is expected to end by itself; returns its exit code."""
        return self.start(cd, args).wait(timeout)

    def close(self, process, window: dict) -> None:
        """Closes the main window as its close button does and waits for the end.
        A close posted while a just-answered message box is still winding down
        can be missed, so it is posted again when the window stays."""
        for _ in range(3):
            closed = self.wine.driver("close", hwnd=window["hwnd"], wait=10)
            if closed.ok or not self.wine.find_window(hwnd=window["hwnd"]):
                break
        process.wait(30)


class AppTestCase(unittest.TestCase):
    """One Wine session for the class; each test starts with a fresh log, the
    log switched on (flags 3) and the board model MODEL (None: no value)."""

    MODEL: str | None = "K4TM6"
    FLAGS: str | None = "3"

    @classmethod
    def setUpClass(cls):
        cls.wine = WineSession().boot()
        cls.addClassCleanup(cls.wine.close)
        cls.app = App(cls.wine)

    def setUp(self):
        self.app.remove_log()
        self.app.set_flags(self.FLAGS)
        self.app.set_model(self.MODEL)

    def start(self, cd, args=()):
        """Starts a copy that is ended at the test's end at the latest."""
        process = self.app.start(cd, args)
        self.addCleanup(process.kill)
        return process


class DemoCdTestCase(unittest.TestCase):
    """One Wine session for the class (Windows version WINDOWS_VERSION, more
    DLL overrides DLL_OVERRIDES) with the log on (flags 3), the board model
    MODEL (None: none stored) and the demo CD with the board probe (cls.cd)."""

    WINDOWS_VERSION: str | None = None
    DLL_OVERRIDES = ""
    MODEL: str | None = "K4TM6"

    @classmethod
    def setUpClass(cls):
        cls.wine = WineSession(windows_version=cls.WINDOWS_VERSION,
                               dll_overrides=cls.DLL_OVERRIDES).boot()
        cls.addClassCleanup(cls.wine.close)
        cls.app = App(cls.wine)
        cls.app.set_flags("3")
        if cls.MODEL is not None:
            cls.app.set_model(cls.MODEL)
        cls.cd = cls.app.make_cd(source=DEMO_CD, probe=True)

    @classmethod
    def open_demo_menu(cls) -> tuple[WineProcess, dict]:
        """Starts the program on the demo CD (killed at the class's end at the
        latest) and accepts the agreement; returns the process and its main
        window."""
        process = cls.app.start(cls.cd)
        cls.addClassCleanup(process.kill)
        return process, cls.app.accept_agreement(process)


def master_file(*chipsets: dict[str, str], header: str = HEADER) -> str:
    """A master file text with one section per dict of keys."""
    lines = ["; master configuration file of a test CD", header]
    for number, keys in enumerate(chipsets, start=1):
        lines.append(f"[Chipset_{number}]")
        lines += [f"{key}={value}" for key, value in keys.items()]
    return "\r\n".join(lines) + "\r\n"


__all__ = ["App", "AppTestCase", "DemoCdTestCase", "ANY_MENU", "MAKER_KEY", "TITLE", "HEADER",
           "DEMO_CD", "AGREEMENT_TITLE", "master_file", "wait_until"]
