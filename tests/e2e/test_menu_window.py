"""The menu window under wine64 + Xvfb: the elements that fit the system and
board in their places, pointer feedback, click blocking, the checkbox and the
keyboard. Pictures are solid colours so the screen shows which one is up."""

import struct
import subprocess
import unittest

from cdmenu_app import AppTestCase, wait_until
from harness import build_dir

REST, HOVER, INSTALLED, GREYED = (40, 80, 200), (220, 40, 40), (30, 160, 60), (128, 128, 128)

MENU = r"""; menu file of the window test CD
[Dialog_1]
Caption=Window test
SupportOS=WIN7,WIN10
SupportMBModel=K4TM6
Width=8520
Height=6135
[Button_1]
Enabled=1
Visible=1
ToolTip=Chipset driver
SupportOS=WIN7,WIN10
Pic_Enabled=res\rest.bmp
Pic_MouseOver=res\hover.bmp
Pic_Disabled=res\grey.bmp
TimeBetweenClick=4000
Left=2880
Top=240
[Button_2]
Enabled=1
Visible=1
ToolTip=Network driver
SupportOS=WIN7,WIN10
Pic_Enabled=res\rest.bmp
Pic_MouseOver=res\hover.bmp
Pic_State1Enabled=res\installed.bmp
Pic_State1MouseOver=res\hover.bmp
State1_RegKey=SOFTWARE\QUENTARBIX\Installed
State1_RegSubkey=LAN
Left=2880
Top=1080
[Button_3]
Enabled=1
Visible=1
ToolTip=Windows XP tool
SupportOS=WINXP
Pic_Enabled=res\rest.bmp
Pic_Disabled=res\grey.bmp
Left=2880
Top=1920
[Button_4]
Enabled=1
Visible=1
ToolTip=Other board tool
SupportOS=WIN7
SupportMBModel=K4TR2
Pic_Enabled=res\rest.bmp
Left=2880
Top=2760
[Label_1]
Caption=Install the chipset driver
SupportOS=WIN7,WIN10
Enabled=1
Visible=1
Left=3600
Top=360
Width=2400
Height=255
[Label_2]
Caption=Only on Windows XP
SupportOS=WINXP
Visible=1
Left=3600
Top=2040
[Picture_1]
PicFile=res\logo.bmp
SupportOS=WIN7,WIN10
Enabled=1
Visible=1
Left=120
Top=240
[Checkbox_1]
Caption=Start this menu at every logon
SupportOS=WIN7,WIN10
Left=5880
Top=4800
Width=2600
Height=375
State1_RegKey=SOFTWARE\QUENTARBIX\Options
State1_RegSubkey=AutoStart
Run_RegHkey=&H80000001
Run_RegKey=Software\Microsoft\Windows\CurrentVersion\Run
Run_RegSubkey=Vantrel
Run_RegValue=Vantrel_64.exe
CheckedMsg=The menu will start at every logon.
UncheckedMsg=The menu will no longer start at logon.
"""


def bmp(width: int, height: int, colour: tuple[int, int, int]) -> bytes:
    """A 24-bit BMP of one colour."""
    row = bytes((colour[2], colour[1], colour[0])) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def screen_colour(png, x: int, y: int) -> tuple[int, int, int]:
    out = subprocess.run(["convert", str(png), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    values = out.splitlines()[1].split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


class MenuWindowTest(AppTestCase):
    def make_cd(self):
        return self.app.make_cd({
            "autorun.ini": MENU.replace("\n", "\r\n"),
            "res/rest.bmp": bmp(41, 41, REST),
            "res/hover.bmp": bmp(41, 41, HOVER),
            "res/installed.bmp": bmp(41, 41, INSTALLED),
            "res/grey.bmp": bmp(41, 41, GREYED),
            "res/logo.bmp": bmp(160, 300, (250, 250, 250)),
        })

    def open_menu(self):
        process = self.start(self.make_cd())
        window = self.app.wait_main_window(process)
        return process, window

    def button(self, window, tip):
        return self.wine.dump(hwnd=window["hwnd"]).control(text=tip)

    def colour_of(self, window, control):
        """The colour on screen at the middle of a control."""
        shot = self.wine.screenshot(self.wine.tmp / "probe.png")
        dump = self.wine.dump(hwnd=window["hwnd"])
        origin = dump.window["client"]
        rect = control["rect"]
        return screen_colour(shot, origin["x"] + rect["x"] + rect["w"] // 2,
                             origin["y"] + rect["y"] + rect["h"] // 2)

    def test_elements_that_fit_stand_in_their_places(self):
        self.wine.reg_add(r"HKLM\SOFTWARE\QUENTARBIX\Installed", "LAN", "REG_SZ", "1")
        process, window = self.open_menu()
        self.assertEqual(window["title"], "QUENTARBIX   Window test")
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.assertEqual((dump.window["rect"]["w"], dump.window["rect"]["h"]), (568, 409))
        chipset = dump.control(text="Chipset driver")
        self.assertEqual((chipset["rect"]["x"], chipset["rect"]["y"]), (192, 16))
        self.assertEqual((chipset["rect"]["w"], chipset["rect"]["h"]), (41, 41))
        self.assertTrue(chipset["visible"] and chipset["enabled"])
        xp_tool = dump.control(text="Windows XP tool")
        self.assertTrue(xp_tool["visible"])
        self.assertFalse(xp_tool["enabled"])
        self.assertFalse(dump.shown(text="Other board tool"))
        self.assertFalse(dump.shown(text="Only on Windows XP"))
        label = dump.control(text="Install the chipset driver")
        self.assertEqual((label["rect"]["x"], label["rect"]["y"]), (240, 24))
        box = dump.control(cls="Button", text="Start this menu at every logon")
        self.assertTrue(box["visible"])
        red, green, blue = self.colour_of(window, xp_tool)  # Pic_Disabled, drawn greyed
        self.assertTrue(red == green == blue, (red, green, blue))
        network = dump.control(text="Network driver")
        self.assertEqual(self.colour_of(window, network), INSTALLED)
        self.wine.screenshot(build_dir() / "menu-window-test.png")
        self.app.close(process, window)

    def test_hover_swaps_the_picture_and_the_background_restores_it(self):
        process, window = self.open_menu()
        chipset = self.button(window, "Chipset driver")
        self.assertEqual(self.colour_of(window, chipset), REST)
        self.wine.move_mouse(hwnd=window["hwnd"], text="Chipset driver")
        wait_until(lambda: self.colour_of(window, chipset) == HOVER, 10,
                   message="no hover picture under the pointer")
        # The pointer at rest on the button brings up its tooltip.
        wait_until(lambda: any(w.get("visible") and w["title"] == "Chipset driver"
                               for w in self.wine.list_windows(
                                   pid=process.windows_pid(), cls="tooltips_class32")
                               if "hwnd" in w),
                   10, message="no tooltip over the button")
        self.wine.move_mouse(hwnd=window["hwnd"], x=560, y=200)  # the background
        wait_until(lambda: self.colour_of(window, chipset) == REST, 10,
                   message="the resting picture did not come back")
        self.app.close(process, window)

    def test_click_blocks_until_another_button_is_clicked(self):
        process, window = self.open_menu()
        self.wine.click(hwnd=window["hwnd"], text="Chipset driver")
        self.assertFalse(self.button(window, "Chipset driver")["enabled"])
        self.wine.click(hwnd=window["hwnd"], text="Network driver")
        self.assertTrue(self.button(window, "Chipset driver")["enabled"])
        self.wine.click(hwnd=window["hwnd"], text="Chipset driver")
        wait_until(lambda: self.button(window, "Chipset driver")["enabled"], 15,
                   message="the block did not end after its time")
        self.app.close(process, window)

    def test_checkbox_stores_its_state_and_the_start_entry(self):
        process, window = self.open_menu()
        self.wine.click(hwnd=window["hwnd"], text="Start this menu at every logon")
        box = self.wine.message_box(title="QUENTARBIX   Window test", timeout=20)
        self.assertEqual(box["text"], "The menu will start at every logon.")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        self.assertEqual(self.wine.reg_query(r"HKLM\SOFTWARE\QUENTARBIX\Options", "AutoStart"), "1")
        run_key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
        entry = self.wine.reg_query(run_key, "Vantrel")
        self.assertTrue(entry.endswith("\\Vantrel_64.exe"))
        self.wine.click(hwnd=window["hwnd"], text="Start this menu at every logon")
        box = self.wine.message_box(title="QUENTARBIX   Window test", timeout=20)
        self.assertEqual(box["text"], "The menu will no longer start at logon.")
        self.wine.answer_message_box("OK", hwnd=box["hwnd"])
        self.assertEqual(self.wine.reg_query(r"HKLM\SOFTWARE\QUENTARBIX\Options", "AutoStart"), "0")
        self.assertIsNone(self.wine.reg_query(run_key, "Vantrel"))
        self.app.close(process, window)
        # Each click's record: the state written, what became of the Run value.
        state = r"chkLabel_Click( 1):{}, HKEY_LOCAL_MACHINE\SOFTWARE\QUENTARBIX\Options\AutoStart="
        run = r", Run value HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Vantrel"
        clicks = [r for r in self.app.records() if r.startswith("chkLabel_Click")]
        self.assertEqual(clicks, [state.format("ticked") + "1" + run + "=" + entry + " written",
                                  state.format("unticked") + "0" + run + " removed"])

    def test_keyboard_moves_between_enabled_buttons_and_clicks(self):
        process, window = self.open_menu()
        hwnd = window["hwnd"]

        def focused():
            dump = self.wine.dump(hwnd=hwnd)
            return [c["text"] for c in dump.controls if c.get("focused")]

        seen = set()
        for _ in range(5):
            self.wine.keys("tab", hwnd=hwnd)
            seen.update(focused())
        self.assertIn("Chipset driver", seen)
        self.assertIn("Network driver", seen)
        self.assertNotIn("Windows XP tool", seen)  # disabled: no stop
        while focused() != ["Chipset driver"]:
            self.wine.keys("tab", hwnd=hwnd)
        self.wine.keys("space", hwnd=hwnd)
        wait_until(lambda: not self.button(window, "Chipset driver")["enabled"], 10,
                   message="Space did not click the focused button")
        self.app.close(process, window)



# A checkbox before the menu's own, for a program that only a Run value
# could start: on WIN7 and WIN8 without Run_RegHkey nothing starts it.
TOOL_CHECKBOX = r"""[Checkbox_tool]
Caption=Start the tool at logon
SupportOS=WIN7,WIN10
Left=5880
Top=4200
Width=2600
Height=375
State1_RegKey=SOFTWARE\QUENTARBIX\Options
State1_RegSubkey=ToolAtLogon
Run_RegKey=Software\Microsoft\Windows\CurrentVersion\Run
Run_RegSubkey=Tool
Run_RegValue=Tool.exe
CheckedMsg=The tool will start at every logon.
"""


class ScheduledTaskTest(AppTestCase):
    def test_windows_7_schedules_the_task_instead_of_a_run_entry(self):
        menu = (MENU.replace("Run_RegHkey=&H80000001\n", "")
                .replace("[Checkbox_1]", TOOL_CHECKBOX + "[Checkbox_1]").replace("\n", "\r\n"))
        cd = self.app.make_cd({"autorun.ini": menu})
        caught = self.app.catch_program(cd, "schtasks.exe")
        process = self.start(cd)
        window = self.app.wait_main_window(process)
        # The tool's box: its state is kept, nothing starts the tool, and no
        # message says it does; the log says why.
        self.wine.click(hwnd=window["hwnd"], text="Start the tool at logon")
        nothing = (r"chkLabel_Click( 1):ticked, HKEY_LOCAL_MACHINE\SOFTWARE\QUENTARBIX\Options"
                   r"\ToolAtLogon=1, no start at logon: on WIN7 only Vantrel_64.exe starts at logon"
                   " (the task Vantrel_64) when Run_RegHkey is empty, and Run_RegValue=Tool.exe")
        wait_until(lambda: nothing in self.app.records(), 20,
                   message="no record of the tool's box")
        self.wine.click(hwnd=window["hwnd"], text="Start this menu at every logon")
        box = self.wine.message_box(title="QUENTARBIX   Window test", timeout=20)
        self.assertEqual(box["text"], "The menu will start at every logon.")
        shown = [w["title"] for w in self.wine.list_windows(pid=process.windows_pid())
                 if w.get("visible")]
        boxes = [w for w in self.wine.list_windows(pid=process.windows_pid(), cls="#32770")
                 if w.get("visible")]
        self.assertEqual(len(boxes), 1, shown)
        self.wine.answer_message_box("OK", title="QUENTARBIX   Window test", timeout=20)
        program = self.app.root_of(cd) + "Vantrel_64.exe"
        command = f'schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "\\"{program}\\""'
        self.assertEqual(self.app.caught_lines(caught), [command])
        self.assertIn(r"chkLabel_Click( 2):ticked, HKEY_LOCAL_MACHINE\SOFTWARE\QUENTARBIX\Options"
                      r"\AutoStart=1, schtasks started: " + command, self.app.records())
        self.assertEqual(self.wine.reg_query(r"HKLM\SOFTWARE\QUENTARBIX\Options", "ToolAtLogon"),
                         "1")
        run_key = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
        self.assertIsNone(self.wine.reg_query(run_key, "Vantrel"))
        self.assertIsNone(self.wine.reg_query(run_key, "Tool"))
        self.app.close(process, window)


if __name__ == "__main__":
    unittest.main()
