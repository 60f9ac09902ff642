"""What Windows itself says is installed, under wine64: /list prints the
state of items with DetectInf (devices made with SetupAPI by
device_maker.exe, with and without a driver key), DetectMsi (a wixl-built
package before and after msiexec installs it) and DetectUninstall (an
Uninstall entry), and /install recommended takes only the items the
machine needs."""

import unittest

from cdmenu_app import AppTestCase
from harness import build_file
from msi_package import build_msi
from test_button_actions import ALL_OS
from test_command_line import run_switches

UNINSTALL = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\QuentarbixAgent"


def inf(hardware_id: str, version: str = "12.19.1.37") -> str:
    return ("[Version]\r\nSignature=\"$Windows NT$\"\r\n"
            f"DriverVer=06/21/2024,{version}\r\n"
            "[Manufacturer]\r\n%Q%=Models,NTamd64,NTx86\r\n"
            f"[Models.NTamd64]\r\n%Dev%=Inst,{hardware_id}\r\n"
            f"[Models.NTx86]\r\n%Dev%=Inst,{hardware_id}\r\n"
            "[Strings]\r\nQ=\"Quentarbix\"\r\nDev=\"Test device\"\r\n")


def menu_text() -> str:
    items = [
        ("Nic", {"DetectInf": r"drv\nic.inf"}),
        ("Raid", {"DetectInf": r"drv\raid.inf"}),
        ("Gpu", {"DetectInf": r"drv\gpu.inf"}),
        ("Same", {"DetectInf": r"drv\same.inf"}),
        ("Pkg", {"DetectMsi": "pkg.msi"}),
        ("Agent", {"DetectUninstall": "quentarbix agent", "DetectVersion": "2.0"}),
    ]
    lines = ["[Dialog_1]", "Caption=Detection test", f"SupportOS={ALL_OS}", "RegAndOr=AND"]
    for number, (name, keys) in enumerate(items, start=1):
        lines += [f"[Button_{number}]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}",
                  f"Caption={name}", "ActionType=EXE", f"ActionFile={name.lower()}.exe",
                  "QuietArgs=/s", "Left=240", f"Top={240 + 480 * (number - 1)}"]
        lines += [f"{key}={value}" for key, value in keys.items()]
    return "\r\n".join(lines) + "\r\n"


class DetectionTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        setup = build_file("setup_recorder.exe").read_bytes()
        files = {"autorun.ini": menu_text(),
                 "drv/nic.inf": inf("PCI\\VEN_8086&DEV_1533"),
                 "drv/raid.inf": inf("PCI\\VEN_9005&DEV_028D"),
                 "drv/gpu.inf": inf("PCI\\VEN_10DE&DEV_1234"),
                 "drv/same.inf": inf("ACPI\\QTX0001", "3.0.0.0"),
                 "pkg.msi": build_msi(cls.wine.tmp / "msi").read_bytes()}
        for name in ("nic", "raid", "gpu", "same", "pkg", "agent"):
            files[f"{name}.exe"] = setup
        cls.cd = cls.app.make_cd(files)
        maker = build_file("device_maker.exe")
        for args in (["PCI\\VEN_8086&DEV_1533&SUBSYS_00011028,PCI\\VEN_8086&DEV_1533",
                      "12.1.0.0", "5-2-2020"],
                     ["PCI\\VEN_9005&DEV_028D"],
                     ["ACPI\\QTX0001", "3.0.0.0", "6-21-2024"]):
            cls.wine.run(str(maker), *args)

    def states(self) -> dict[str, str]:
        code, out = run_switches(self.wine, self.cd, "/list", "/quiet")
        self.assertEqual(code, 0, out)
        return {line.split("\t")[2]: line.split("\t")[1] for line in out.splitlines()}

    def test_states_from_devices_packages_and_uninstall_entries(self):
        self.wine.reg_delete(UNINSTALL)
        self.assertEqual(self.states(), {
            "Nic": "older", "Raid": "not installed", "Gpu": "no device", "Same": "installed",
            "Pkg": "not installed", "Agent": "not installed"})
        records = self.app.records()
        self.assertIn(f"Detect Button_1 (inf {self.app.root_of(self.cd)}drv\\nic.inf): ids "
                      "PCI\\VEN_8086&DEV_1533; installed 12.1.0.0, CD 12.19.1.37 -> older", records)

        self.wine.reg_add(UNINSTALL, "DisplayName", "REG_SZ", "Quentarbix Agent")
        self.wine.reg_add(UNINSTALL, "DisplayVersion", "REG_SZ", "1.5")
        self.assertEqual(self.states()["Agent"], "older")
        self.wine.reg_add(UNINSTALL, "DisplayVersion", "REG_SZ", "2.0.0.0")
        self.assertEqual(self.states()["Agent"], "installed")

        self.wine.run("msiexec", "/i", self.wine.windows_path(self.cd / "pkg.msi"), "/qn")
        self.assertEqual(self.states()["Pkg"], "installed")

    def test_recommended_takes_what_the_machine_needs(self):
        self.wine.reg_delete(UNINSTALL)
        code, out = run_switches(self.wine, self.cd, "/install", "recommended", "/quiet",
                                 "/simulate")
        self.assertEqual(code, 0, out)
        chosen = [line.split("\t")[0] for line in out.splitlines()]
        self.assertIn("Button_1", chosen)   # older driver
        self.assertIn("Button_2", chosen)   # device without a driver
        self.assertNotIn("Button_3", chosen)  # no device
        self.assertNotIn("Button_4", chosen)  # same driver


if __name__ == "__main__":
    unittest.main()
