"""Installs without the menu under wine64: /install of one item, several,
all and recommended with the exit codes a deployment tool reads, an MSI
package run quietly by Wine's msiexec, a download from the local HTTPS
server in /quiet mode, /simulate, unknown ids, the agreement without
/accepteula, and a second copy while the menu is open.

The CD's setup programs are setup_recorder.exe under other names: each
writes how it was started to "<name>.record" beside itself and ends with the
number in "<name>.exitcode". The program runs from a batch file that prints
its whole exit code (see test_command_line)."""

import json
import time
import unittest

from cdmenu_app import AGREEMENT_TITLE, AppTestCase, MAKER_KEY, master_file
from harness import build_file
from https_server import HttpsServer, TestCA
from msi_package import build_msi
from test_button_actions import ALL_OS, FTP_HOST, SSL_KEY, archive
from test_command_line import run_switches

MARK_KEY = r"SOFTWARE\QUENTARBIX\Installed"
MARKS = ("Lan", "Raid", "Fail", "Tool", "Pkg", "Net")
# The CD's items, Button_1 to Button_7, in the order the menu creates them.
ITEMS = (
    {"Caption": "LAN", "ActionType": "EXE", "ActionFile": "lan.exe",
     "QuietArgs": '/s /v"/qn"', "State1_RegSubkey": "Lan"},
    {"Caption": "RAID", "ActionType": "EXE", "ActionFile": "raid.exe", "QuietArgs": "-q",
     "State1_RegSubkey": "Raid"},
    {"Caption": "Broken", "ActionType": "EXE", "ActionFile": "fail.exe", "QuietArgs": "/quiet",
     "State1_RegSubkey": "Fail"},
    {"Caption": "Tool", "ActionType": "EXE", "ActionFile": "tool.exe", "State1_RegSubkey": "Tool"},
    {"Caption": "Manual", "ActionType": "DOC", "ActionFile": "manual.pdf"},
    {"Caption": "Package", "ActionType": "MSI", "ActionFile": "pkg.msi",
     "State1_RegSubkey": "Pkg"},
    {"Caption": "Net", "ActionType": "EXE", "ActionFile": f"{FTP_HOST}/driver/NET/net.zip",
     "ActionZipExecuName": "netsetup.exe", "QuietArgs": "/silent", "State1_RegSubkey": "Net"},
)
EXIT_CODES = {"lan": 0, "raid": 3010, "fail": 1603, "tool": 0}


def menu_text() -> str:
    lines = ["[Dialog_1]", "Caption=Unattended test", f"SupportOS={ALL_OS}", "RegAndOr=AND"]
    for number, keys in enumerate(ITEMS, start=1):
        lines += [f"[Button_{number}]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}",
                  f"Left=240", f"Top={240 + 480 * (number - 1)}", "Width=2400", "Height=375"]
        if "State1_RegSubkey" in keys:
            lines.append(f"State1_RegKey={MARK_KEY}")
        lines += [f"{key}={value}" for key, value in keys.items()]
    return "\r\n".join(lines) + "\r\n"


class UnattendedInstallTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.setup_exe = build_file("setup_recorder.exe").read_bytes()
        cls.serve = cls.wine.tmp / "served"
        cls.ca = TestCA(cls.wine.tmp / "ca")
        cls.ca.trust_in(cls.wine)
        cls.server = HttpsServer(cls.serve, cls.ca).start()
        cls.addClassCleanup(cls.server.close)
        net = cls.serve / "driver" / "NET" / "net.zip"
        net.parent.mkdir(parents=True)
        # Incompressible filler makes the download last while the test looks
        # for windows.
        filler = bytes((i * 7919 + (i >> 8) * 31) % 251 for i in range(300 * 1024))
        net.write_bytes(archive({"netsetup.exe": cls.setup_exe, "filler.bin": filler}))
        files = {"autorun.ini": menu_text(), "manual.pdf": "%PDF-1.4 manual"}
        for stem, code in EXIT_CODES.items():
            files[f"{stem}.exe"] = cls.setup_exe
            files[f"{stem}.exitcode"] = str(code)
        files["pkg.msi"] = build_msi(cls.wine.tmp / "msi").read_bytes()
        cls.cd = cls.app.make_cd(files)
        cls.root = cls.app.root_of(cls.cd)

    def setUp(self):
        super().setUp()
        self.wine.reg_add(MAKER_KEY, "DownloadServer", "REG_SZ", self.server.host)
        self.server.rate = None
        self.server.requests.clear()
        self.wine.reg_delete("HKLM\\" + MARK_KEY)
        for record in self.cd.glob("*.record"):
            record.unlink()

    def autorun(self, *args: str) -> tuple[int, str]:
        return run_switches(self.wine, self.cd, *args)

    def ran(self, stem: str) -> list[str]:
        """The command lines the stand-in `stem` was started with."""
        record = self.cd / f"{stem}.record"
        if not record.exists():
            return []
        text = record.read_bytes().decode("latin-1")
        return [line[len("command line: "):] for line in text.splitlines()
                if line.startswith("command line: ")]

    def marked(self, name: str) -> bool:
        return self.wine.reg_query("HKLM\\" + MARK_KEY, name) == "1"

    def results(self, out: str) -> list[list[str]]:
        return [line.split("\t") for line in out.splitlines()]

    def test_one_and_several_items_give_their_combined_exit_code(self):
        code, out = self.autorun("/install", "Button_1", "/quiet")
        self.assertEqual(code, 0, out)
        self.assertEqual(self.ran("lan"), [f'{self.root}lan.exe /s /v"/qn"'])
        self.assertEqual(self.results(out),
                         [["Button_1", "success", "0", f'{self.root}lan.exe /s /v"/qn"']])
        self.assertTrue(self.marked("Lan"))

        code, out = self.autorun("/install", "button_1,BUTTON_2", "/quiet")
        self.assertEqual(code, 3010, out)
        self.assertEqual([r[:3] for r in self.results(out)],
                         [["Button_1", "success", "0"],
                          ["Button_2", "success, restart needed", "3010"]])
        self.assertTrue(self.marked("Raid"))

        code, out = self.autorun("/install", "Button_3,Button_2", "/quiet")
        self.assertEqual(code, 1603, out)
        self.assertEqual(self.results(out)[0][:3], ["Button_3", "failed: exit code 1603", "1603"])
        self.assertFalse(self.marked("Fail"), "a failed setup gets no installed mark")
        records = self.app.records()
        self.assertIn("Install Button_3: failed: exit code 1603: " + self.root + "fail.exe /quiet",
                      records)
        self.assertIn("Install ended: exit code 1603", records)

    def test_all_and_recommended(self):
        code, out = self.autorun("/install", "all", "/quiet")
        self.assertEqual(code, 1603, out)
        outcomes = {r[0]: r[1] for r in self.results(out)}
        self.assertEqual(outcomes, {
            "Button_1": "success", "Button_2": "success, restart needed",
            "Button_3": "failed: exit code 1603", "Button_4": "skipped: no quiet form",
            "Button_5": "skipped: document", "Button_6": "success", "Button_7": "success"})
        self.assertEqual(self.ran("tool"), [])

        # Recommended: quiet items that are not installed. Only the broken
        # one is left, and it fails again.
        for stem in ("lan", "raid", "fail"):
            (self.cd / f"{stem}.record").unlink(missing_ok=True)
        code, out = self.autorun("/install", "recommended", "/quiet")
        self.assertEqual(code, 1603, out)
        self.assertEqual([r[0] for r in self.results(out)], ["Button_3"])
        self.wine.reg_add("HKLM\\" + MARK_KEY, "Fail", "REG_SZ", "1")
        code, out = self.autorun("/install", "recommended", "/quiet")
        self.assertEqual((code, out), (0, ""), "nothing left to do")
        self.assertEqual(self.ran("lan"), [])

    def test_json_results_parse_and_agree_with_the_listing(self):
        listing = json.loads(self.autorun("/list", "/json", "/quiet")[1])
        code, out = self.autorun("/install", "Button_2,Button_5", "/quiet", "/json")
        self.assertEqual(code, 3010, out)
        result = json.loads(out)
        # The items as they were found, before the install.
        self.assertEqual(result["items"], listing["items"])
        self.assertEqual([i["id"] for i in listing["items"]],
                         [f"Button_{n}" for n in range(1, 8)])
        self.assertEqual(result["results"], [
            {"id": "Button_2", "commandLine": f"{self.root}raid.exe -q", "exitCode": 3010,
             "outcome": "success, restart needed"},
            {"id": "Button_5", "commandLine": "", "exitCode": None,
             "outcome": "skipped: document"}])

    def test_msi_package_runs_quietly_through_msiexec(self):
        code, out = self.autorun("/install", "Button_6", "/quiet")
        self.assertEqual(code, 0, out)
        line = f'msiexec.exe /i "{self.root}pkg.msi" /qn /norestart'
        self.assertEqual(self.results(out), [["Button_6", "success", "0", line]])
        installed = (self.wine.reg_query(r"HKLM\Software\CdmenuTest", "Installed") or
                     self.wine.reg_query(r"HKLM\Software\Wow6432Node\CdmenuTest", "Installed"))
        self.assertEqual(installed, "1")
        self.assertTrue(self.marked("Pkg"))

    def test_quiet_download_asks_nothing_and_shows_no_window(self):
        self.wine.reg_delete(SSL_KEY, "DisableCachingOfSSLPages")
        self.server.rate = 100 * 1024  # about 4 s for the archive
        process = self.app.start(self.cd, ["/install", "Button_7", "/quiet"])
        self.addCleanup(process.kill)
        looks = 0
        while process.running:
            windows = [w for w in self.wine.list_windows(exe="autorun.exe") if "hwnd" in w]
            own = [w for w in windows if w.get("visible") or w["class"].startswith("cdmenu")
                   or w["class"] == "#32770"]
            self.assertEqual(own, [], "a window of the program during a quiet run")
            looks += 1
            time.sleep(0.3)
        self.assertGreater(looks, 3, "the run ended before the windows were looked at")
        self.assertEqual(process.wait(10), 0)
        temp = self.wine.windows_temp_dir()
        setup = f"{self.wine.windows_path(temp)}\\net\\netsetup.exe"
        record = (temp / "net" / "netsetup.record").read_bytes().decode("latin-1")
        self.assertIn(f"command line: {setup} /silent\r\n", record)
        self.assertTrue(self.marked("Net"))
        self.assertIn("/wftp//driver/NET/net.zip", self.server.requests)
        self.assertFalse((temp / "net.zip.part").exists())
        self.assertIsNone(self.wine.reg_query(SSL_KEY, "DisableCachingOfSSLPages"))

    def test_simulate_tells_and_runs_nothing(self):
        code, out = self.autorun("/install", "Button_1,Button_6,Button_7", "/simulate", "/quiet")
        self.assertEqual(code, 0, out)
        temp = self.wine.windows_path(self.wine.windows_temp_dir())
        self.assertEqual(self.results(out), [
            ["Button_1", "simulated", "-", f'{self.root}lan.exe /s /v"/qn"'],
            ["Button_6", "simulated", "-", f'msiexec.exe /i "{self.root}pkg.msi" /qn /norestart'],
            ["Button_7", "simulated", "-", f"{temp}\\net\\netsetup.exe /silent"],
            [f"  fetch https://{self.server.host}/wftp//driver/NET/net.zip"],
            [f"  unpack {temp}\\net.zip"]])
        self.assertEqual(self.ran("lan"), [])
        self.assertFalse(any(self.marked(name) for name in MARKS))
        self.assertNotIn("/wftp//driver/NET/net.zip", self.server.requests)
        self.assertTrue(any(r.startswith("cmdButton_Click( 7):fetch https://") and
                            r.endswith("-> simulated") for r in self.app.records()))

    def test_unknown_ids_end_with_87_and_nothing_runs(self):
        code, out = self.autorun("/install", "Button_1,Button_99,Dialog_1", "/quiet")
        self.assertEqual(code, 87, out)
        self.assertIn("unknown item ids: Button_99, Dialog_1", out)
        self.assertEqual(self.ran("lan"), [])
        code, out = self.autorun("/install", "Button_4", "/quiet")
        self.assertEqual(code, 87, out)
        self.assertIn("no quiet form (QuietArgs) for /quiet: Button_4", out)
        self.assertEqual(self.ran("tool"), [])

    def licensed_cd(self):
        return self.app.make_cd({
            "autorun_64.ini": master_file({"SupportOS": ALL_OS, "SupportMBModel": self.MODEL,
                                           "RUN": "autorun.ini"}),
            "licence.txt": "Terms of use\r\n", "autorun.ini": menu_text(),
            "lan.exe": self.setup_exe})

    def test_quiet_without_accepteula_on_a_cd_with_a_licence_ends_with_1602(self):
        cd = self.licensed_cd()
        code, out = run_switches(self.wine, cd, "/install", "Button_1", "/quiet")
        self.assertEqual(code, 1602, out)
        self.assertIn("ending: agreement declined", out)
        self.assertIn("add /accepteula", out)
        self.assertFalse((cd / "lan.record").exists())
        self.assertIsNone(self.wine.find_message_box())
        code, out = run_switches(self.wine, cd, "/install", "Button_1", "/quiet", "/accepteula")
        self.assertEqual(code, 0, out)
        self.assertTrue((cd / "lan.record").exists())

    def test_without_quiet_the_agreement_shows_as_in_the_menu(self):
        cd = self.licensed_cd()
        process = self.app.start(cd, ["/install", "Button_1"])
        self.addCleanup(process.kill)
        agreement = self.wine.wait_window(pid=process.windows_pid(), title=AGREEMENT_TITLE,
                                          visible=True, timeout=60)
        self.assertFalse((cd / "lan.record").exists(), "nothing runs before the agreement")
        self.wine.click(hwnd=agreement["hwnd"], text="Accept")
        self.assertEqual(process.wait(60), 0)
        self.assertTrue((cd / "lan.record").exists())

    def test_second_copy_while_the_menu_is_open_ends_with_1618(self):
        process = self.start(self.cd)
        window = self.app.wait_main_window(process)
        code, out = self.autorun("/install", "Button_1", "/quiet")
        self.assertEqual(code, 1618, out)
        self.assertIn("ending: already running", out)
        self.assertEqual(self.ran("lan"), [])
        self.assertIsNone(self.wine.find_message_box())
        self.app.close(process, window)


if __name__ == "__main__":
    unittest.main()
