"""scripts/run-cd.sh as a CD author drives it: clicks, ticks, a registry file,
recorded programs and the summary of what the run changed, on the worked
example CD; scripts/make-iso.sh on the demo CD (the image read back, names it
must refuse); and run-cd.sh --iso running the demo CD's image from a CD-ROM
drive D: with a click on a zip archive of the disc."""

from __future__ import annotations

import io
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile
from pathlib import Path

from harness import REPO_ROOT, build_dir, build_file
from run_cd import volume_label
from run_cd_changes import Snapshot, changes, registry_elements
from run_cd_record import replace_in_zip

EXAMPLE_CD = REPO_ROOT / "docs" / "example-cd"
DEMO_CD = REPO_ROOT / "demo" / "cd"
RUN_CD = REPO_ROOT / "scripts" / "run-cd.sh"
MAKE_ISO = REPO_ROOT / "scripts" / "make-iso.sh"
CHECKBOX = "Start this menu at every logon"
MARK = r'HKLM\SOFTWARE\QUENTARBIX\Installed "EX100 network"'
OPTION = r'HKLM\SOFTWARE\QUENTARBIX\Options "EX100 start at logon"'
RUN_ENTRY = r'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run "EX100 menu"'
# The demo CD's network button, made a zip archive on the disc for the image.
ZIP_BUTTON = "Install the network driver"
GUIDE_BUTTON = "Read the user's guide"  # made a download, which asks first


def run_cd(*args: str) -> subprocess.CompletedProcess:
    env = dict(os.environ, CDMENU_BUILD_DIR=str(build_dir()))
    return subprocess.run([str(RUN_CD), *args], env=env, capture_output=True, text=True,
                          timeout=600)


def make_iso(*args: str) -> subprocess.CompletedProcess:
    return subprocess.run([str(MAKE_ISO), *args], capture_output=True, text=True, timeout=300)


def group(output: str, name: str) -> list[str]:
    """The lines of one group of the summary ("none" as an empty list)."""
    summary = output[output.index("What the run changed:"):]
    match = re.search(rf"^  {re.escape(name)}[^\n]*:( none)?\n((?:    .*\n)*)", summary, re.M)
    if match is None:
        raise AssertionError(f"no group {name!r} in the summary:\n{summary}")
    return [line.strip() for line in match.group(2).splitlines()]


def image_files(image: Path) -> list[str]:
    """The files of an image as Windows reads them (Joliet names)."""
    listed = subprocess.run(["xorriso", "-rockridge", "off", "-joliet", "on", "-indev",
                             str(image), "-find", "/", "-type", "f"], capture_output=True,
                            text=True, check=True).stdout
    return sorted(re.findall(r"^'/(.*)'$", listed, re.M))


def folder_files(folder: Path) -> list[str]:
    return sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())


class ClicksOnTheWorkedExampleTest(unittest.TestCase):
    """One run: a registry file marks the network driver as not installed
    ("0"), the network button and the readme are clicked and the start-at-
    logon box ticked, with the programs recorded."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(prefix="run-cd-test-"))
        cls.addClassCleanup(shutil.rmtree, cls.tmp, True)
        reg = cls.tmp / "machine.reg"
        reg.write_bytes(b"REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENTARBIX\\Installed]\r\n"
                        b"\"EX100 network\"=\"0\"\r\n")
        cls.result = run_cd(str(EXAMPLE_CD), "--os", "WIN7", "--model", "EX100", "--log",
                            "--reg", str(reg), "--record", "--click", "Network driver",
                            "--tick", CHECKBOX, "--click", "Read me",
                            "--screenshot", str(cls.tmp / "shot.png"), "--settle", "1")
        cls.out = cls.result.stdout
        if cls.result.returncode != 0:
            raise AssertionError(f"run-cd.sh failed ({cls.result.returncode}):\n{cls.out}\n"
                                 f"{cls.result.stderr}")

    def test_clicks_and_the_tick_are_carried_out_in_the_order_given(self):
        steps = re.findall(r"^(click|tick) '(.*)'$", self.out, re.M)
        self.assertEqual(steps, [("click", "Network driver"), ("tick", CHECKBOX),
                                 ("click", "Read me")])
        self.assertIn("  check box: unticked -> ticked", self.out)
        # the tick's message, answered
        self.assertRegex(self.out, r"message box '.*': 'The menu now starts at every logon\.' "
                                   r"-> OK")
        clicks = [line for line in self.out.splitlines() if line.startswith('"cmdButton_Click(')]
        self.assertEqual(len(clicks), 2, clicks)

    def test_registry_file_is_in_place_before_the_run(self):
        self.assertEqual(group(self.out, "installed marks"),
                         [f'{MARK} = "1" (changed from "0"), Button_1 \'Network driver\''])

    def test_summary_names_the_checkbox_value_and_the_run_entry_it_made(self):
        self.assertEqual(group(self.out, "checkbox values"),
                         [f"{OPTION} = \"1\" (created), Checkbox_1 '{CHECKBOX}'"])
        run_keys = group(self.out, "Run keys")
        self.assertEqual(len(run_keys), 1, run_keys)
        self.assertRegex(run_keys[0], re.escape(RUN_ENTRY) + r' = ".*autorun\.exe.*" \(created\), '
                         r"Checkbox_1")
        self.assertEqual(group(self.out, "scheduled tasks"), [])
        # the board model and the log switch were set before the run
        self.assertNotIn("other registry values", self.out)

    def test_recorded_programs_carry_their_command_lines(self):
        started = group(self.out, "programs started")
        self.assertEqual(len(started), 2, started)
        self.assertRegex(started[0],
                         r"^explorer \S*\\example-cd\\drivers\\lan +\(in .*\\example-cd\)$")
        self.assertRegex(started[1], r'^"\S*\\open\.exe" \S*\\example-cd\\docs\\readme\.txt ')

    def test_files_left_in_the_temporary_folder_are_listed(self):
        left = group(self.out, "files left in the temporary folder")
        self.assertEqual([line.split(" ")[0] for line in left], ["SETUP.LOG"])


class RecordArchivesTest(unittest.TestCase):
    """--record's rewriting of the CD's archives, without Wine."""

    def test_programs_inside_are_replaced_and_unreadable_archives_said(self):
        folder = Path(tempfile.mkdtemp(prefix="record-test-"))
        self.addCleanup(shutil.rmtree, folder, True)
        good, locked, junk = folder / "good.zip", folder / "locked.zip", folder / "junk.zip"
        with zipfile.ZipFile(good, "w") as archive:
            archive.writestr("bin/Setup.exe", b"MZ real setup")
            archive.writestr("readme.txt", b"text")
        # The same archive with its entries marked encrypted (general flag bit 0).
        data = bytearray(good.read_bytes())
        for signature, offset in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
            start = data.find(signature)
            while start >= 0:
                data[start + offset] |= 1
                start = data.find(signature, start + 4)
        locked.write_bytes(bytes(data))
        junk.write_bytes(b"not an archive")

        self.assertEqual(replace_in_zip(good, b"MZ recorder"), (1, ""))
        with zipfile.ZipFile(good) as archive:
            self.assertEqual(archive.read("bin/Setup.exe"), b"MZ recorder")
            self.assertEqual(archive.read("readme.txt"), b"text")
        count, problem = replace_in_zip(locked, b"MZ recorder")
        self.assertEqual(count, 0)
        self.assertIn("encrypted", problem)
        self.assertEqual(replace_in_zip(junk, b"MZ recorder"), (0, ""))


class SummaryGroupsTest(unittest.TestCase):
    """The summary's sorting of changes, on snapshots made up here (Wine's
    schtasks makes no task for a run to show)."""

    def test_each_change_lands_in_its_group_with_its_element(self):
        cd = Path(tempfile.mkdtemp(prefix="summary-test-"))
        self.addCleanup(shutil.rmtree, cd, True)
        shutil.copy(EXAMPLE_CD / "example_64.ini", cd)
        elements = registry_elements(cd)
        sz = "REG_SZ"
        mark = (r"HKLM\SOFTWARE\QUENTARBIX\INSTALLED", "EX100 NETWORK")
        option = (r"HKLM\SOFTWARE\QUENTARBIX\OPTIONS", "EX100 START AT LOGON")
        run = (r"HKCU\SOFTWARE\MICROSOFT\WINDOWS\CURRENTVERSION\RUN", "X")
        gone = (r"HKCU\SOFTWARE\QUENTARBIX", "GONE")
        before = Snapshot(values={mark: (sz, "0"), gone: (sz, "x")},
                          tasks={"Old": "a.exe", "Kept": "b.exe"}, temp_files={"a.txt": 1})
        after = Snapshot(values={mark: (sz, "1"), option: (sz, "1"), run: ("REG_DWORD", "0x1")},
                         tasks={"Vantrel_64": "D:\\Vantrel_64.exe", "Kept": "b.exe"},
                         temp_files={"a.txt": 1, "lan/Setup.exe": 5})
        for snapshot in (before, after):
            snapshot.spelling = {k: (k[0], k[1].lower()) for k in snapshot.values}
        groups = changes(before, after, elements)
        cases = {
            "installed marks": [r'HKLM\SOFTWARE\QUENTARBIX\INSTALLED "ex100 network" = "1" '
                                "(changed from \"0\"), Button_1 'Network driver'"],
            "checkbox values": [r'HKLM\SOFTWARE\QUENTARBIX\OPTIONS "ex100 start at logon" = "1" '
                                f"(created), Checkbox_1 '{CHECKBOX}'"],
            "Run keys": [r'HKCU\SOFTWARE\MICROSOFT\WINDOWS\CURRENTVERSION\RUN "x" = 0x1 '
                         r"(REG_DWORD) (created), Checkbox_1 " f"'{CHECKBOX}'"],
            "other registry values": [r'HKCU\SOFTWARE\QUENTARBIX "gone" = (none) (removed)'],
            "scheduled tasks": ["Old (removed)", "Vantrel_64 (created): runs D:\\Vantrel_64.exe"],
            "files left in the temporary folder": ["lan/Setup.exe (5 bytes, new)"],
        }
        for name, lines in cases.items():
            with self.subTest(group=name):
                self.assertEqual(groups[name], lines)


class MakeIsoTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="make-iso-test-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_demo_cd_image_holds_the_folders_files_and_label(self):
        image = self.tmp / "demo.iso"
        result = make_iso(str(DEMO_CD), str(image))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(image_files(image), folder_files(DEMO_CD))
        extracted = self.tmp / "out"
        subprocess.run(["xorriso", "-rockridge", "off", "-joliet", "on", "-osirrox", "on",
                        "-indev", str(image), "-extract", "/", str(extracted)],
                       capture_output=True, check=True)
        for name in folder_files(DEMO_CD):
            self.assertEqual((extracted / name).read_bytes(), (DEMO_CD / name).read_bytes(),
                             name)
        # autorun.inf's label=, cut to the 16 characters Joliet holds (and told so)
        self.assertEqual(volume_label(image), "QUENTARBIX Drive")
        self.assertIn("Windows shows 'QUENTARBIX Drive'", result.stderr)
        self.assertIn(f"{image}: {len(folder_files(DEMO_CD))} files", result.stdout)

    def test_label_option_wins_over_autorun_inf(self):
        image = self.tmp / "labelled.iso"
        result = make_iso(str(EXAMPLE_CD), str(image), "--label", "EX100 CD")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(volume_label(image), "EX100 CD")

    def test_names_windows_cannot_carry_are_refused_each_named(self):
        cd = self.tmp / "cd"
        shutil.copytree(EXAMPLE_CD, cd)
        long_name = "d" * 65 + ".txt"
        cases = {"docs/a:b.txt": "holds ':'", f"docs/{long_name}": "has 69 characters",
                 "drivers/LAN/README.TXT": None, "trailing.": "ends with a dot",
                 "/".join("l%d" % i for i in range(1, 9)) + "/deep.txt": "level 9"}
        for name in cases:
            (cd / name).parent.mkdir(parents=True, exist_ok=True)
            (cd / name).write_bytes(b"x")
        image = self.tmp / "bad.iso"
        result = make_iso(str(cd), str(image))
        self.assertEqual(result.returncode, 1)
        self.assertFalse(image.exists())
        refused = [line for line in result.stderr.splitlines() if "refused:" in line]
        for name, why in cases.items():
            if why is None:  # README.TXT beside readme.txt: one of the two is named
                self.assertTrue(any("only in letter case" in r and "drivers/LAN" in r
                                    for r in refused), refused)
                continue
            with self.subTest(name=name):
                self.assertTrue(any(why in r for r in refused), refused)
        self.assertEqual(len(refused), len(cases), refused)


class IsoImageRunTest(unittest.TestCase):
    """The demo CD, its network button made a zip archive on the disc, as an
    image: the menu runs from the CD-ROM drive D: and the click unpacks the
    archive and starts its setup (recorded). The user's guide, made a
    download, asks first and is answered No."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(prefix="run-cd-iso-"))
        cls.addClassCleanup(shutil.rmtree, cls.tmp, True)
        cd = cls.tmp / "democd"
        shutil.copytree(DEMO_CD, cd)
        menu = cd / "demo_64.ini"
        text = menu.read_bytes()
        old = b"ActionFile=explorer drivers\\lan\r\n"
        assert text.count(old) == 1
        text = text.replace(old, b"ActionFile=drivers\\lan\\{ZIP}/lan.zip\r\n")
        # the user's guide from the download server: a click that asks first
        guide = b"ActionFile=docs\\manual.txt\r\n"
        assert text.count(guide) == 1
        menu.write_bytes(text.replace(guide, b"ActionFile=ftp.quentarbix.com/docs/manual.txt\r\n"))
        packed = io.BytesIO()
        with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as archive:
            archive.writestr("Setup.exe", build_file("setup_recorder.exe").read_bytes())
            archive.writestr("lan.inf", "; the driver\r\n")
        (cd / "drivers" / "lan" / "lan.zip").write_bytes(packed.getvalue())
        cls.image = cls.tmp / "demo.iso"
        made = make_iso(str(cd), str(cls.image))
        if made.returncode != 0:
            raise AssertionError(f"make-iso.sh failed:\n{made.stdout}\n{made.stderr}")
        cls.result = run_cd("--iso", str(cls.image), "--os", "WIN7", "--model", "K4TM6",
                            "--reg", str(REPO_ROOT / "demo" / "machine.reg"), "--log",
                            "--record", "--click", ZIP_BUTTON, "--tick", CHECKBOX,
                            "--click", GUIDE_BUTTON,
                            "--answer", "no",
                            "--screenshot", str(cls.tmp / "shot.png"), "--settle", "1")
        cls.out = cls.result.stdout
        if cls.result.returncode != 0:
            raise AssertionError(f"run-cd.sh --iso failed ({cls.result.returncode}):\n"
                                 f"{cls.out}\n{cls.result.stderr}")

    def test_menu_runs_from_a_cd_rom_drive_with_the_images_label(self):
        self.assertIn("drive D: cdrom, label 'QUENTARBIX Drive'", self.out)
        self.assertIn('"g_strFinalINI = demo_64.ini"', self.out)
        self.assertIn('"Application root=D:\\"', self.out)

    def test_click_unpacks_the_discs_archive_and_starts_its_setup(self):
        click = [line for line in self.out.splitlines() if line.startswith('"cmdButton_Click( 3)')]
        self.assertEqual(len(click), 1, click)
        self.assertIn(r"copy D:\drivers\lan\lan.zip", click[0])
        self.assertTrue(click[0].endswith('-> started"'), click[0])
        started = group(self.out, "programs started")
        # the chipset's readme, opened at the start, the archive's setup, the
        # tick's task (below)
        self.assertEqual(len(started), 3, started)
        self.assertRegex(started[0], r'open\.exe" D:\\readme\.txt ')
        self.assertRegex(started[1], r"^C:\\users\\.*\\Temp\\lan\\Setup\.exe ")
        left = [line.split(" ")[0] for line in group(self.out, "files left in the temporary "
                                                                "folder")]
        self.assertEqual(left, ["SETUP.LOG", "lan.zip", "lan/Setup.exe", "lan/lan.inf"])

    def test_tick_on_windows_7_writes_its_value_and_makes_the_logon_task(self):
        self.assertEqual(group(self.out, "checkbox values"),
                         [f'HKLM\\SOFTWARE\\QUENTARBIX\\Options "StartAtLogon" = "1" (created), '
                          f"Checkbox_1 '{CHECKBOX}'"])
        self.assertEqual(group(self.out, "Run keys"), [])
        self.assertRegex(group(self.out, "programs started")[2],
                         r'^schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR '
                         r'"\\"D:\\Vantrel_64\.exe\\"" ')

    def test_question_is_answered_as_asked_and_nothing_fetched(self):
        self.assertRegex(self.out, r"(?m)^click \"Read the user's guide\"\n  message box "
                                   r"'Confirm Internet Connection': '.*' -> No$")
        # no download window, no error after it: the click ended at the question
        after = self.out[self.out.index("click \"Read the user's guide\""):]
        self.assertEqual(after[:after.index("SETUP.LOG")].count("message box"), 1)
        click = [line for line in self.out.splitlines() if line.startswith('"cmdButton_Click( 6)')]
        self.assertEqual(click, ['"cmdButton_Click( 6):fetch https://www.quentarbix.com/wftp//docs/'
                                 'manual.txt -> refused"'])


if __name__ == "__main__":
    unittest.main()
