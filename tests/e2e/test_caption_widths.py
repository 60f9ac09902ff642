"""cdcheck lint's caption widths against the real window under wine64: a menu
of labels that size themselves to their captions (one line, or wrapped at a
width) is opened with Wine's own fonts (the files Windows uses for MS Sans
Serif and Tahoma, which lint measures through FreeType); the sizes the labels
took are the text extents of Wine's GDI. The same labels, made fixed at those
sizes (TOLERANCE pixels wider), lint without a caption warning; a few pixels
narrower (or a pixel lower when wrapped) each gets one, whose width lies
within TOLERANCE pixels of the real one (the same line count when wrapped). The
figures are printed. Needs the native build's cdcheck beside the win64
build (skipped without it)."""

from __future__ import annotations

import re
import subprocess
import unittest
from pathlib import Path

from cdmenu_app import App
from harness import build_dir, WineSession

WINE_FONTS = Path("/usr/share/wine/fonts")
TOLERANCE = 2  # pixels
SUPPORT_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
              "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")

# One-line captions: (caption, points, bold).
ONE_LINE = [
    ("Chipset driver", 9.75, False),
    ("Video driver", 9.75, True),
    ("Network driver", 8.25, False),
    ("Audio driver", 8.25, True),
    ("Q-Monitor system health", 12, False),
    ("User's guide", 12, True),
    ("INF files for the Q-series chipset. Install this driver first.", 8.25, False),
    ("Display driver for the on-board graphics controller.", 9.75, False),
    ("Drivers for the two on-board Gigabit Ethernet ports.", 9.75, True),
    ("High Definition audio driver for the on-board codec.", 8.25, True),
    ("Not needed: Windows 10 and 11 bring their own audio driver.", 8.25, False),
    ("Watches the temperatures, fans and voltages of the board.", 9.75, False),
    ("Needs Windows 10 or Windows 11.", 12, False),
    ("Jumpers, connectors and BIOS setup of the board.", 8.25, False),
    ("RAID driver (SATA/SAS) v4.12.0038", 9.75, False),
    ("WWWWWWWWWW mmmmmmmmmm", 9.75, False),
    ("iiiiiiiiiiiiiii lllllllllllllll", 9.75, True),
    ("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ", 8.25, False),
    ("abcdefghijklmnopqrstuvwxyz", 12, True),
    ("Caf\xe9 r\xe9sum\xe9 \xfcber na\xefve", 9.75, False),
    ("Price: 100 \x80 (incl. VAT) \x96 50% off!", 8.25, False),
    ("Tom && Jerry's &Setup", 9.75, False),
    ("{ZIP} [brackets] <angles> @#$%^*", 8.25, True),
    ("Setup", 10, False),
]
# Wrapped captions: (caption, points, bold, width in pixels).
WRAPPED = [
    ("INF files for the Q-series server chipset. Install this driver first, before any other "
     "driver of this CD.", 8.25, False, 200),
    ("Driver and utility of the on-board SATA/SAS RAID controller.", 9.75, False, 180),
    ("Remote management, RAID set-up and BIOS of the server board.", 9.75, True, 160),
    ("Watches the temperatures, fans and voltages of the server.", 12, False, 220),
    ("Start this menu at every logon of every user of this machine.", 8.25, True, 120),
    ("A long word: Supercalifragilisticexpialidocious, and more.", 9.75, False, 260),
]


def menu(labels: list[dict[str, str]]) -> str:
    lines = ["[Dialog_1]", "Caption=Caption widths", f"SupportOS={SUPPORT_OS}",
             "SupportMBModel=K4TM6", "Width=13500", "Height=11000"]
    for number, keys in enumerate(labels, start=1):
        lines += [f"[Label_{number}]", f"SupportOS={SUPPORT_OS}", "Visible=1", "Enabled=1"]
        lines += [f"{key}={value}" for key, value in keys.items()]
    return "\r\n".join(lines) + "\r\n"


def label_keys(caption: str, points: float, bold: bool, left: int, top: int) -> dict[str, str]:
    return {"Caption": caption, "FontSize": f"{points:g}", "FontBold": "1" if bold else "0",
            "Left": str(left), "Top": str(top)}


def sizing_labels() -> list[dict[str, str]]:
    """Every caption in a label that sizes itself: one-line ones down the left,
    wrapped ones (at their width) down the right."""
    labels = []
    for i, (caption, points, bold) in enumerate(ONE_LINE):
        labels.append({**label_keys(caption, points, bold, 120, 120 + i * 420), "AutoSize": "1"})
    for i, (caption, points, bold, width) in enumerate(WRAPPED):
        labels.append({**label_keys(caption, points, bold, 9000, 120 + i * 1700),
                       "AutoSize": "1", "WordWrap": "1", "Width": str(width * 15)})
    return labels


def fixed_labels(sizes: list[tuple[int, int]], narrower: int, lower: int) -> list[dict[str, str]]:
    """The same captions in labels of fixed size: the sizes the real window gave,
    the one-line ones `narrower` pixels narrower, the wrapped ones `lower`
    pixels lower."""
    labels = sizing_labels()
    for i, (keys, (width, height)) in enumerate(zip(labels, sizes)):
        del keys["AutoSize"]
        keys.pop("WordWrap", None)
        wrapped = i >= len(ONE_LINE)
        keys["Width"] = str((width - (0 if wrapped else narrower)) * 15)
        keys["Height"] = str((height - (lower if wrapped else 0)) * 15)
    return labels


class CaptionWidthTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.cdcheck = build_dir().parent / "native" / "cdcheck"
        if not cls.cdcheck.exists():
            raise unittest.SkipTest(f"{cls.cdcheck} is not built (cmake --build --preset native)")
        if not (WINE_FONTS / "sserife.fon").exists():
            raise unittest.SkipTest("Wine's fonts are not installed (apt-get install fonts-wine)")
        cls.wine = WineSession().boot()
        cls.addClassCleanup(cls.wine.close)
        # Wine draws with its own copies of the Windows fonts when the prefix
        # holds them, as Windows does; else with what fontconfig offers.
        fonts = cls.wine.prefix / "drive_c" / "windows" / "Fonts"
        for font in WINE_FONTS.iterdir():
            if not (fonts / font.name).exists():
                (fonts / font.name).symlink_to(font)
        cls.wine.restart_wine()
        app = App(cls.wine)
        app.set_model("K4TM6")
        cd = app.make_cd({"autorun.ini": menu(sizing_labels())})
        process = app.start(cd)
        cls.addClassCleanup(process.kill)
        window = app.wait_main_window(process)
        dump = cls.wine.dump(hwnd=window["hwnd"])
        by_text = {c["text"]: c["rect"] for c in dump.controls
                   if c["class"].lower() == "static" and c["visible"]}
        # The window's text is Unicode; the captions are code page 1252.
        cls.real = [by_text[caption.encode("latin-1").decode("cp1252")]
                    for caption, *_ in ONE_LINE + WRAPPED]
        app.close(process, window)

    def lint(self, labels: list[dict[str, str]]) -> dict[str, str]:
        """The caption warnings of lint on a CD of `labels`, by section."""
        folder = self.wine.tmp / f"lint{len(list(self.wine.tmp.glob('lint*')))}"
        folder.mkdir()
        (folder / "autorun.ini").write_bytes(menu(labels).encode("latin-1"))
        run = subprocess.run([str(self.cdcheck), "lint", str(folder)], capture_output=True,
                             timeout=120)
        found = {}
        for line in run.stdout.decode("latin-1").splitlines():
            match = re.search(r"warning: \[(Label_\d+)\] caption .* does not fit", line)
            if match:
                found[match.group(1)] = line
        self.assertNotIn("caption widths not checked", run.stdout.decode("latin-1"))
        return found

    def test_lint_measures_as_the_window_draws(self):
        sizes = [(r["w"], r["h"]) for r in self.real]
        self.assertEqual(self.lint(fixed_labels(sizes, -TOLERANCE, 0)), {})
        short = self.lint(fixed_labels(sizes, TOLERANCE + 1, 1))
        differences = []
        for i, (caption, *_) in enumerate(ONE_LINE + WRAPPED):
            section = f"Label_{i + 1}"
            with self.subTest(caption=caption):
                self.assertIn(section, short)
                if i < len(ONE_LINE):
                    estimate = int(re.search(r" is (\d+) px wide", short[section]).group(1))
                    differences.append(estimate - sizes[i][0])
                    self.assertLessEqual(abs(estimate - sizes[i][0]), TOLERANCE, short[section])
                else:
                    lines = int(re.search(r"takes (\d+) lines of (\d+) px", short[section])
                                .group(1))
                    height = int(re.search(r"lines of (\d+) px", short[section]).group(1))
                    self.assertEqual(lines * height, sizes[i][1], short[section])
        print(f"one-line captions: {len(differences)}, estimate minus real width: "
              f"min {min(differences)}, max {max(differences)} px, "
              f"{differences.count(0)} exact; wrapped captions: {len(WRAPPED)}, "
              "line counts and heights equal")


if __name__ == "__main__":
    unittest.main()
