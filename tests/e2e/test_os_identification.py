"""The OS code that autorun.exe logs for Wine's configured Windows version and
the registry values the identification reads."""

import unittest

from cdmenu_app import App
from harness import WineSession

NT_KEY = r"HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion"
PRODUCT_OPTIONS = r"HKLM\SYSTEM\CurrentControlSet\Control\ProductOptions"

# (Wine's version, registry values set after it, expected OS code)
CASES = [
    ("win7", {}, "WIN7"),
    ("win8", {}, "WIN8"),
    ("win81", {}, "WIN8.1"),
    ("win10", {}, "WIN10"),
    ("win10", {(NT_KEY, "CurrentBuildNumber"): "22631"}, "WIN11"),
    ("win10", {(NT_KEY, "CurrentBuildNumber"): "21999"}, "WIN10"),
    ("win10", {(PRODUCT_OPTIONS, "ProductType"): "ServerNT",
               (NT_KEY, "ProductName"): "Windows Server 2019 Standard"}, "WIN2K19"),
    ("win10", {(PRODUCT_OPTIONS, "ProductType"): "ServerNT",
               (NT_KEY, "ProductName"): "Windows Server 2022 Datacenter"}, "WIN2K22"),
    ("win2008r2", {}, "WIN2K8R2"),
    ("win2008r2", {(PRODUCT_OPTIONS, "ProductType"): "LanmanNT"}, "WIN7"),
    ("win2003", {}, "WINNET"),
]


class OsIdentificationTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = WineSession().boot()
        cls.addClassCleanup(cls.wine.close)
        cls.app = App(cls.wine)
        cls.app.set_model("K4TR2")
        cls.app.set_flags("3")
        cls.cd = cls.app.make_cd()

    def test_os_code_per_system(self):
        for version, values, expected in CASES:
            with self.subTest(version=version, values=values):
                self.wine.set_windows_version(version)  # also resets the values it owns
                for (key, name), data in values.items():
                    self.wine.reg_add(key, name, "REG_SZ", data)
                process = self.app.start(self.cd)
                self.addCleanup(process.kill)
                window = self.app.wait_main_window(process)
                self.app.close(process, window)
                os_records = [r for r in self.app.records() if r.startswith("OS=")]
                self.assertEqual(os_records, ["OS=" + expected])


if __name__ == "__main__":
    unittest.main()
