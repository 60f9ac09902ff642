"""What the end-to-end checks of cdcheck share: a Wine session with the demo
CD in drive D:, the real autorun.exe run for a board, and cdcheck.exe (the
Windows console build) run under Wine on the same registry, exported with
regedit."""

from __future__ import annotations

import re
import shutil

from cdmenu_app import DemoCdTestCase
from harness import build_file

PCI_KEY = r"HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Enum\PCI"
TOLERANCE = 3  # pixels between the page's boxes and the window's controls


def show_records(output: str) -> list[str]:
    """The SETUP.LOG records of `cdcheck show` output."""
    lines = output.replace("\r\n", "\n").split("\n")
    start = lines.index("SETUP.LOG records:") + 1
    records = []
    for line in lines[start:]:
        if not line.startswith("  \""):
            break
        records.append(line[3:-1].replace("<CR>", "\r").replace("<LF>", "\n"))
    return records


def comparable(records: list[str]) -> list[str]:
    """Records with the event handle's number, which differs from run to run, left out."""
    return [re.sub(r"^EndProgram:CloseHandle\(\d+\)", "EndProgram:CloseHandle(N)", r)
            for r in records]


def find_chromium() -> str | None:
    for name in ("chromium", "chromium-browser", "google-chrome"):
        if shutil.which(name):
            return shutil.which(name)
    return None


# Written into a copy of the page: each element's box, relative to the window's
# client area, as JSON in a <pre id="boxes"> that --dump-dom shows.
BOX_SCRIPT = """<script>
window.addEventListener('load', () => {
  const client = document.querySelector('.client').getBoundingClientRect();
  const boxes = [...document.querySelectorAll('.el')].map(e => {
    const r = e.getBoundingClientRect();
    return {control: e.dataset.control, index: +e.dataset.index, text: e.dataset.text,
            x: Math.round(r.left - client.left), y: Math.round(r.top - client.top),
            w: Math.round(r.width), h: Math.round(r.height)};
  });
  const pre = document.createElement('pre');
  pre.id = 'boxes';
  pre.textContent = JSON.stringify({client: {w: client.width, h: client.height}, boxes});
  document.body.appendChild(pre);
});
</script>"""


class CdcheckSession(DemoCdTestCase):
    """One Wine session on one Windows version with the demo CD in drive D:;
    the real program runs once per board and cdcheck once per board."""

    MODEL = None  # each run stores its board's
    OS = ""
    MENU_BOARD = "K4TM6"      # gets the workstation chipset's menu
    OTHER_BOARD = "K4TR2"     # the server board: no chipset on a workstation system

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.wine.map_drive("d", cls.cd)
        cls.reg = cls.wine.tmp / "pci.reg"
        cls.wine.run("regedit", "/E", cls.wine.windows_path(cls.reg), PCI_KEY)

    def cdcheck(self, *args: str, status: int = 0) -> str:
        result = self.wine.run(str(build_file("cdcheck.exe")), *args, check=False)
        self.assertEqual(result.returncode, status, result.stdout + result.stderr)
        return result.stdout

    def show(self, model: str, *more: str) -> str:
        # The CD by its place in Z: (winepath would name drive D:), so that the
        # page can name its pictures relative to the build folder.
        cd = "Z:" + str(self.cd.resolve()).replace("/", "\\")
        return self.cdcheck("show", cd, "--os", self.OS,
                            "--model", model, "--reg", self.wine.windows_path(self.reg), *more)

    def run_autorun(self, model: str, menu: bool):
        """Starts D:\\autorun.exe for the board; with the menu, accepts the
        agreement and returns (process, main window), else waits for its end."""
        self.app.remove_log()
        self.app.set_model(model)
        process = self.wine.start(r"D:\autorun.exe", cwd=self.cd)
        self.addCleanup(process.kill)
        if not menu:
            process.wait(60)
            return process, None
        return process, self.app.accept_agreement(process)
