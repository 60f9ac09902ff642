"""cdtest.exe and the harness, tried on fixture_app.exe under wine64."""

import struct
import unittest

from harness import Dump, WineSession, build_file, wait_until

SESSION: WineSession | None = None


def setUpModule():
    global SESSION
    SESSION = WineSession().boot()


def tearDownModule():
    if SESSION is not None:
        SESSION.close()


class FixtureTestCase(unittest.TestCase):
    """Each test gets its own fixture window, titled after the test."""

    def setUp(self):
        self.wine = SESSION
        self.title = "Fixture-" + self._testMethodName
        self.app = self.wine.start(build_file("fixture_app.exe"), [self.title])
        self.addCleanup(self.app.kill)
        self.window = self.wine.wait_window(title=self.title, timeout=60)

    def dump(self) -> Dump:
        return self.wine.dump(hwnd=self.window["hwnd"])

    def status(self) -> str:
        return self.dump().control(id=104)["text"]

    def wait_status(self, expected: str) -> None:
        wait_until(lambda: self.status() == expected, 30,
                   message=f"status never became {expected!r} (last {self.status()!r})")


class WindowFindingTest(FixtureTestCase):
    def test_wait_reports_the_window(self):
        w = self.window
        self.assertEqual(w["title"], self.title)
        self.assertEqual(w["class"], "CdTestFixture")
        self.assertEqual(w["exe"], "fixture_app.exe")
        self.assertTrue(w["visible"])
        self.assertTrue(w["enabled"])
        # Client area 420 x 260 plus a caption and borders.
        self.assertGreater(w["rect"]["w"], 420)
        self.assertGreater(w["rect"]["h"], 260)

    def test_wait_by_title_part_pid_and_class(self):
        part = self.title[len("Fixture-"):]
        by_part = self.wine.wait_window(title_contains=part, exe="FIXTURE_APP.EXE", timeout=5)
        self.assertEqual(by_part["hwnd"], self.window["hwnd"])
        by_pid = self.wine.wait_window(pid=self.window["pid"], cls="CdTestFixture", timeout=5)
        self.assertEqual(by_pid["hwnd"], self.window["hwnd"])

    def test_wait_times_out_when_nothing_matches(self):
        missing = self.wine.driver("wait", title=self.title + "-missing", timeout=1)
        self.assertEqual(missing.code, 1)
        self.assertIn("no top-level window", missing.error)
        wrong_class = self.wine.driver("wait", title=self.title, cls="Button", timeout=1)
        self.assertEqual(wrong_class.code, 1)
        wrong_pid = self.wine.driver("wait", title=self.title, pid=self.window["pid"] + 4,
                                     timeout=1)
        self.assertEqual(wrong_pid.code, 1)

    def test_list_includes_the_window(self):
        listed = self.wine.list_windows(exe="fixture_app.exe", visible=True)
        self.assertIn(self.window["hwnd"], [w["hwnd"] for w in listed])
        everything = self.wine.list_windows()
        self.assertGreater(len(everything), len(listed))
        self.assertEqual(self.wine.find_window(title=self.title)["hwnd"], self.window["hwnd"])
        self.assertIsNone(self.wine.find_window(title=self.title + "-missing"))

    def test_windows_pid_of_the_process(self):
        self.assertEqual(self.app.windows_pid(), self.window["pid"])
        ps = self.wine.processes(exe="fixture_app.exe")
        self.assertEqual([p["pid"] for p in ps], [self.window["pid"]])
        # A second copy of the same program is told apart from the first.
        second = self.wine.start(build_file("fixture_app.exe"), [self.title + "-2"])
        self.addCleanup(second.kill)
        window = self.wine.wait_window(title=self.title + "-2", timeout=60)
        self.assertEqual(second.windows_pid(), window["pid"])
        self.assertNotEqual(window["pid"], self.window["pid"])
        self.assertEqual(self.app.windows_pid(), self.window["pid"])
        self.assertEqual(len(self.wine.processes(exe="fixture_app.exe")), 2)
        by_tag = self.wine.processes(env=f"CDMENU_E2E_TAG={second.tag}")
        self.assertEqual([p["pid"] for p in by_tag], [window["pid"]])
        self.assertEqual(self.wine.processes(env="CDMENU_E2E_TAG=no-such-tag"), [])


class DumpTest(FixtureTestCase):
    def test_window_caption_and_client_size(self):
        window = self.dump().window
        self.assertEqual(window["kind"], "window")
        self.assertEqual(window["title"], self.title)
        self.assertEqual((window["client"]["w"], window["client"]["h"]), (420, 260))
        outer = window["rect"]
        client = window["client"]
        # The client area lies inside the outer rectangle.
        self.assertGreaterEqual(client["x"], outer["x"])
        self.assertGreaterEqual(client["y"], outer["y"])
        self.assertLessEqual(client["x"] + client["w"], outer["x"] + outer["w"])
        self.assertLessEqual(client["y"] + client["h"], outer["y"] + outer["h"])

    def test_controls_with_texts_and_places(self):
        dump = self.dump()
        rect = lambda c: (c["rect"]["x"], c["rect"]["y"], c["rect"]["w"], c["rect"]["h"])

        button = dump.control(text="Show Message")
        self.assertEqual(button["text"], "&Show Message")
        self.assertEqual((button["class"], button["id"], button["button"]), ("Button", 101, "push"))
        self.assertEqual(rect(button), (12, 12, 140, 28))
        self.assertTrue(button["visible"] and button["enabled"])

        box = dump.control(text="Enable extras")
        self.assertEqual((box["id"], box["button"], box["checked"]), (102, "checkbox", 0))
        self.assertEqual(rect(box), (12, 52, 160, 20))

        label = dump.control(id=104)
        self.assertEqual((label["class"], label["text"]), ("Static", "Status: ready"))
        self.assertEqual(rect(label), (12, 124, 300, 20))
        self.assertNotIn("checked", label)

        disabled = dump.control(text="Disabled")
        self.assertFalse(disabled["enabled"])
        self.assertTrue(disabled["visible"])
        self.assertEqual(int(disabled["style"], 16) & 0x08000000, 0x08000000)  # WS_DISABLED

        hidden = dump.control(text="Hidden label")
        self.assertFalse(hidden["visible"])
        self.assertFalse(hidden["shown"])

    def test_nested_controls_are_relative_to_their_parent(self):
        dump = self.dump()
        panel = dump.control(id=200)
        self.assertEqual((panel["class"], panel["depth"]), ("CdTestPanel", 1))
        self.assertEqual(panel["parent"], self.window["hwnd"])
        self.assertEqual((panel["rect"]["x"], panel["rect"]["y"]), (240, 12))
        inner = dump.control(text="Inner")
        self.assertEqual(inner["depth"], 2)
        self.assertEqual(inner["parent"], panel["hwnd"])
        self.assertEqual(
            (inner["rect"]["x"], inner["rect"]["y"], inner["rect"]["w"], inner["rect"]["h"]),
            (10, 10, 80, 24))
        # Pre-order: the panel's child follows the panel.
        order = [c["hwnd"] for c in dump.controls]
        self.assertEqual(order.index(inner["hwnd"]), order.index(panel["hwnd"]) + 1)
        self.assertEqual(len(dump.controls), 9)


class ClickTest(FixtureTestCase):
    def checked(self) -> int:
        return self.dump().control(id=102)["checked"]

    def test_click_toggles_the_checkbox(self):
        result = self.wine.click(hwnd=self.window["hwnd"], text="Enable extras")
        self.assertTrue(result["done"])
        self.assertEqual(result["mode"], "bm")
        wait_until(lambda: self.checked() == 1, 30, message="checkbox not checked")
        self.wait_status("Extras: on")
        self.wine.click(title=self.title, text="Enable extras")
        wait_until(lambda: self.checked() == 0, 30, message="checkbox not cleared")
        self.wait_status("Extras: off")

    def test_click_by_id_hwnd_and_with_the_mouse(self):
        self.wine.click(title=self.title, id=103)
        self.wait_status("Clicks: 1")
        count = self.dump().control(text="Count")
        self.wine.click(control_hwnd=count["hwnd"])
        self.wait_status("Clicks: 2")
        self.assertEqual(self.wine.click(title=self.title, text="Count", mode="post")["mode"],
                         "post")
        self.wait_status("Clicks: 3")
        self.assertEqual(self.wine.click(title=self.title, text="Count", mode="mouse")["mode"],
                         "mouse")
        self.wait_status("Clicks: 4")

    def test_mouse_click_on_a_nested_control(self):
        self.wine.click(title=self.title, text="Inner", mode="mouse")
        self.wait_status("Inner clicked")

    def test_disabled_hidden_and_missing_controls_are_refused(self):
        disabled = self.wine.driver("click", title=self.title, text="Disabled")
        self.assertEqual(disabled.code, 1)
        self.assertIn("disabled", disabled.error)
        hidden = self.wine.driver("click", title=self.title, text="Hidden label")
        self.assertEqual(hidden.code, 1)
        self.assertIn("not visible", hidden.error)
        missing = self.wine.driver("click", title=self.title, text="No such button", timeout=1)
        self.assertEqual(missing.code, 1)
        self.assertIn("has no control", missing.error)
        self.assertEqual(self.status(), "Status: ready")


class MessageBoxTest(FixtureTestCase):
    def test_message_box_is_read_and_answered(self):
        self.assertIsNone(self.wine.find_message_box(pid=self.window["pid"]))
        click = self.wine.click(title=self.title, text="Show Message")
        # The handler is still inside MessageBox: the click does not wait for it.
        self.assertFalse(click["done"])
        box = self.wine.message_box(title="Fixture Question", pid=self.window["pid"])
        self.assertEqual(box["title"], "Fixture Question")
        self.assertEqual(box["text"].replace("\r\n", "\n"),
                         "Continue with the test?\nSecond line.")
        self.assertEqual(box["buttons"], ["Yes", "No"])
        self.assertEqual(box["exe"], "fixture_app.exe")
        self.wait_status("Asking")

        wrong = self.wine.driver("answer", title="Fixture Question", button="Maybe")
        self.assertEqual(wrong.code, 1)
        self.assertIn("no button", wrong.error)

        answer = self.wine.answer_message_box("no", title="Fixture Question")
        self.assertEqual(answer["answered"], "No")
        self.assertTrue(answer["closed"])
        self.wait_status("Answer: No")
        self.assertIsNone(self.wine.find_message_box(pid=self.window["pid"]))

    def test_other_answer(self):
        self.wine.click(title=self.title, text="&Show Message")
        self.wine.answer_message_box("&Yes", title_contains="Question", pid=self.window["pid"])
        self.wait_status("Answer: Yes")


class InputTest(FixtureTestCase):
    def focused_text(self) -> str | None:
        focused = self.dump().find(focused=True)
        return focused[0]["text"] if focused else None

    def test_pointer_moves_over_the_client_area(self):
        moved = self.wine.move_mouse(300, 200, title=self.title)
        self.assertEqual(moved["cursor"], moved["screen"])
        client = self.dump().window["client"]
        self.assertEqual(moved["screen"], {"x": client["x"] + 300, "y": client["y"] + 200})
        wait_until(lambda: self.dump().control(id=107)["text"] == "Mouse: 300,200", 30,
                   message="the window did not see the pointer")
        self.wine.move_mouse(20, 240, title=self.title)
        wait_until(lambda: self.dump().control(id=107)["text"] == "Mouse: 20,240", 30,
                   message="the window did not see the second move")

    def test_tab_shift_tab_space_and_enter(self):
        self.wine.keys("tab", title=self.title)
        wait_until(lambda: self.focused_text() == "&Show Message", 30, message="tab 1")
        self.wine.keys("tab", title=self.title)
        wait_until(lambda: self.focused_text() == "Enable extras", 30, message="tab 2")
        self.wine.keys("shift+tab", title=self.title)
        wait_until(lambda: self.focused_text() == "&Show Message", 30, message="shift+tab")
        self.wine.keys("tab", "space", title=self.title)
        self.wait_status("Extras: on")
        self.wine.keys("tab", "enter", title=self.title)
        self.wait_status("Clicks: 1")

    def test_keys_posted_to_the_focused_control(self):
        self.wine.keys("tab", "tab", title=self.title)
        wait_until(lambda: self.focused_text() == "Enable extras", 30, message="focus")
        self.wine.keys("space", title=self.title, mode="post")
        self.wait_status("Extras: on")


class CloseTest(FixtureTestCase):
    def test_close_ends_the_process(self):
        pid = self.window["pid"]
        closed = self.wine.close_window(title=self.title, process=True, wait=60)
        self.assertTrue(closed["destroyed"])
        self.assertTrue(closed["exited"])
        self.assertEqual((closed["pid"], closed["exit_code"]), (pid, 3))
        self.assertEqual(self.app.wait(timeout=60), 3)
        self.assertIsNone(self.wine.find_window(title=self.title))
        gone = self.wine.wait_process_exit(pid=pid, timeout=5)
        self.assertTrue(gone["exited"])

    def test_wait_exit_waits_for_a_running_process(self):
        pid = self.window["pid"]
        still = self.wine.driver("wait-exit", pid=pid, timeout=1)
        self.assertEqual(still.code, 1)
        self.assertIn("still running", still.error)
        by_window = self.wine.driver("wait-exit", title=self.title, timeout=1)
        self.assertEqual(by_window.code, 1)
        self.assertTrue(self.app.running)
        self.wine.driver("close", title=self.title)
        exited = self.wine.wait_process_exit(pid=pid, timeout=60)
        self.assertTrue(exited["exited"])
        # The exit code when it waited; none when the process was gone first.
        self.assertIn(exited["exit_code"], (3, None))
        self.assertEqual(self.app.wait(timeout=60), 3)

    def test_closing_without_waiting(self):
        closed = self.wine.close_window(title=self.title, wait=0)
        self.assertNotIn("exited", closed)
        self.assertEqual(self.app.wait(timeout=60), 3)


class UsageTest(unittest.TestCase):
    def test_usage_errors_exit_with_2(self):
        wine = SESSION
        for args in (["bogus"], ["wait", "--timeout"], ["wait", "--timeout", "soon"],
                     ["click", "--title", "x"], ["keys", "--title", "x", "ctrl+nothing"],
                     ["list", "--frobnicate", "1"]):
            with self.subTest(args=args):
                result = wine.driver(*args)
                self.assertEqual(result.code, 2)
                self.assertTrue(result.error)
        self.assertEqual(wine.driver("help").code, 0)


class HarnessTest(unittest.TestCase):
    """The parts of the harness the driver tests do not already use."""

    def setUp(self):
        self.wine = SESSION

    def test_only_a_start_wine_did_not_make_is_tried_again(self):
        from harness import _wine_did_not_start
        cases = [  # code, stdout, stderr, tried again (driver or winepath)
            (1, "", "", True),  # neither program exits 1 without a word
            (1, "Application could not be started\n", "", True),
            (1, "", "Application could not be started", True),
            (1, '{"error": "no top-level window matches"}\n', "", False),
            (0, "", "", False),
            (3, "", "", False),
        ]
        for code, stdout, stderr, again in cases:
            with self.subTest(code=code, stdout=stdout, stderr=stderr):
                self.assertEqual(_wine_did_not_start(code, stdout + stderr), again)

    def test_registry_round_trip(self):
        key = r"HKLM\SOFTWARE\QUENTARBIX\HarnessTest"
        self.addCleanup(self.wine.reg_delete, key)
        self.assertIsNone(self.wine.reg_query(key, "Text"))
        self.wine.reg_add(key, "Text", "REG_SZ", "two words")
        self.wine.reg_add(key, "Number", "REG_DWORD", 10)
        self.wine.reg_add(key, "Empty", "REG_SZ", "")
        self.assertEqual(self.wine.reg_query(key, "Text"), "two words")
        self.assertEqual(self.wine.reg_query_typed(key, "Number"), ("REG_DWORD", "0xa"))
        self.assertEqual(self.wine.reg_query(key, "Empty"), "")
        self.assertTrue(self.wine.reg_delete(key, "Text"))
        self.assertIsNone(self.wine.reg_query(key, "Text"))
        self.assertFalse(self.wine.reg_delete(key, "Text"))
        self.assertTrue(self.wine.reg_delete(key))
        self.assertIsNone(self.wine.reg_query(key, "Number"))

    def test_windows_temp_dir_is_a_unix_folder_of_the_prefix(self):
        temp = self.wine.windows_temp_dir()
        self.assertTrue(temp.is_dir())
        self.assertTrue(str(temp.resolve()).startswith(str(self.wine.prefix.resolve())))
        self.assertEqual(self.wine.unix_path(self.wine.windows_path(temp)), temp)

    def test_make_cd_and_a_mapped_drive(self):
        source = self.wine.tmp / "cd-source"
        (source / "sub").mkdir(parents=True)
        (source / "sub" / "readme.txt").write_text("hello")
        cd = self.wine.make_cd(source, ["cdtest.exe", (build_file("fixture_app.exe"), "app.exe")],
                               name="harness-cd")
        self.wine.make_cd(None, [("fixture_app.exe", "res/copy.exe")], name="harness-cd")
        self.assertTrue((cd / "res" / "copy.exe").is_file())
        self.assertEqual((cd / "sub" / "readme.txt").read_text(), "hello")
        self.assertTrue((cd / "cdtest.exe").is_file())
        self.assertTrue((cd / "app.exe").is_file())
        self.wine.map_drive("R", cd)
        self.assertEqual(self.wine.unix_path(r"R:\sub\readme.txt").read_text(), "hello")
        drives = {d["drive"]: d for d in self.wine.drives()}
        self.assertEqual(drives["R:\\"]["type"], "cdrom")
        self.assertIn("C:\\", drives)
        self.assertEqual(drives["C:\\"]["type"], "fixed")
        # A program started from the drive by its Windows path.
        app = self.wine.start(r"R:\app.exe", ["Fixture-from-R"])
        self.addCleanup(app.kill)
        window = self.wine.wait_window(title="Fixture-from-R", timeout=60)
        self.assertEqual(window["exe"], "app.exe")
        self.assertEqual(self.wine.close_window(hwnd=window["hwnd"], process=True)["exit_code"], 3)

    def test_screenshot_is_a_png_of_the_display(self):
        path = self.wine.screenshot()
        data = path.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", data[16:24])
        if self.wine.owns_display:
            self.assertEqual(f"{width}x{height}", self.wine.screen.rsplit("x", 1)[0])
        self.assertGreater(width * height, 0)


if __name__ == "__main__":
    unittest.main()
