"""What Windows itself says is installed, under wine64: /list prints the
state of items with DetectInf (devices made with SetupAPI by
device_maker.exe, with and without a driver key), DetectMsi (a wixl-built
package before and after msiexec installs it) and DetectUninstall (an
Uninstall entry), and /install recommended takes only the items the
machine needs. In the menu window the states come after the window: the
State1 pictures of an installed driver, the tooltip's second line, and a
new state once a click's setup has ended."""

import unittest

from cdmenu_app import AppTestCase, wait_until
from harness import build_dir, build_file
from msi_package import build_msi
from test_button_actions import ALL_OS
from test_command_line import run_switches
from test_menu_window import INSTALLED, REST, bmp, screen_colour

PICTURES = {"Pic_Enabled": r"res\rest.bmp", "Pic_MouseOver": r"res\rest.bmp",
            "Pic_State1Enabled": r"res\installed.bmp",
            "Pic_State1MouseOver": r"res\installed.bmp"}
# The setup of "Late" makes the device its driver package is for, with the
# CD's driver: device_maker.exe under another name.
LATE_SETUP = r"late.exe ACPI\QTX0002 3.0.0.0 6-21-2024"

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
        ("Nic", {"DetectInf": r"drv\nic.inf", "ToolTip": "NIC driver", **PICTURES}),
        ("Raid", {"DetectInf": r"drv\raid.inf"}),
        ("Gpu", {"DetectInf": r"drv\gpu.inf"}),
        ("Same", {"DetectInf": r"drv\same.inf", "ToolTip": "Same driver", **PICTURES}),
        ("Pkg", {"DetectMsi": "pkg.msi"}),
        ("Agent", {"DetectUninstall": "quentarbix agent", "DetectVersion": "2.0"}),
        ("Late", {"DetectInf": r"drv\late.inf", "ActionFile": LATE_SETUP, **PICTURES}),
    ]
    lines = ["[Dialog_1]", "Caption=Detection test", f"SupportOS={ALL_OS}", "RegAndOr=AND",
             "Width=6000", "Height=4500"]
    for number, (name, keys) in enumerate(items, start=1):
        keys = {"ActionFile": f"{name.lower()}.exe", **keys}
        lines += [f"[Button_{number}]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}",
                  f"Caption={name}", "ActionType=EXE", "QuietArgs=/s", "Left=240",
                  f"Top={240 + 480 * (number - 1)}", "Width=1200", "Height=450"]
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
                 "drv/late.inf": inf("ACPI\\QTX0002", "3.0.0.0"),
                 "res/rest.bmp": bmp(80, 30, REST),
                 "res/installed.bmp": bmp(80, 30, INSTALLED),
                 "pkg.msi": build_msi(cls.wine.tmp / "msi").read_bytes()}
        for name in ("nic", "raid", "gpu", "same", "pkg", "agent"):
            files[f"{name}.exe"] = setup
        files["late.exe"] = build_file("device_maker.exe").read_bytes()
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
            "Pkg": "not installed", "Agent": "not installed", "Late": "no device"})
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

    # Named to run last: its click makes the device of "Late".
    def test_window_shows_the_states_after_it_and_again_after_a_setup(self):
        process = self.start(self.cd)
        window = self.app.wait_main_window(process)
        wait_until(lambda: any(r == "Detection ended: 7 items"
                               for r in self.app.records()), 20,
                   message="the states never all came")
        self.assertEqual(self.colour(window, "Same"), INSTALLED)
        self.assertEqual(self.colour(window, "Nic"), REST)  # older: not the State1 pictures
        self.assertEqual(self.colour(window, "Late"), REST)
        self.assertEqual(self.tip(window, "Nic"),
                         "NIC driver\nUpdate: installed 12.1.0.0, CD 12.19.1.37")
        self.assertEqual(self.tip(window, "Late"), "No device for this driver")

        self.wine.click(hwnd=window["hwnd"], text="Late")
        wait_until(lambda: "The setup of cmdButton(7) ended: detecting it again"
                   in self.app.records(), 30, message="the setup's end went unseen")
        wait_until(lambda: self.colour(window, "Late") == INSTALLED, 10,
                   message="the State1 pictures did not come after the setup")
        self.assertEqual(self.tip(window, "Late"), "Installed 3.0.0.0 (CD 3.0.0.0)")
        self.assertIn(f"Detect Button_7 (inf {self.app.root_of(self.cd)}drv\\late.inf): ids "
                      "ACPI\\QTX0002; installed 3.0.0.0, CD 3.0.0.0 -> installed",
                      self.app.records())
        self.app.close(process, window)

    def colour(self, window, caption):
        """The colour on screen near the top left of a button (its caption
        is drawn in the middle)."""
        shot = self.wine.screenshot(build_dir() / "detection-window.png")
        dump = self.wine.dump(hwnd=window["hwnd"])
        origin, rect = dump.window["client"], dump.control(text=caption)["rect"]
        return screen_colour(shot, origin["x"] + rect["x"] + 4, origin["y"] + rect["y"] + 4)

    def tip(self, window, caption):
        """The tooltip shown with the pointer at rest on a button, its lines
        parted by a line feed."""
        self.wine.move_mouse(hwnd=window["hwnd"], x=560, y=10)  # off every button first
        self.wine.move_mouse(hwnd=window["hwnd"], text=caption)
        shown = []

        def shows():
            shown[:] = [w["title"] for w in self.wine.list_windows(cls="tooltips_class32")
                        if w.get("visible") and "hwnd" in w]
            return bool(shown)
        wait_until(shows, 10, message=f"no tooltip over {caption}")
        return shown[0].replace("\r\n", "\n")


if __name__ == "__main__":
    unittest.main()
