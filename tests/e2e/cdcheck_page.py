"""The page of `cdcheck show --html` in a real browser: headless Chromium
lays out the demo CD's Windows 7 menu, and every element's box (read from the
page) lies within a few pixels of the same control in the real window of
autorun.exe under wine64. Screenshots of the page and of the window are left
in the build folder (cdcheck-win7-page.png, cdcheck-win7-window.png) for
review. Exits with 77 (skipped) where Chromium is not installed."""

import json
import re
import subprocess
import sys
import unittest

from cdcheck_e2e import BOX_SCRIPT, TOLERANCE, CdcheckSession, find_chromium
from harness import build_dir


class CdcheckPageTest(CdcheckSession):
    WINDOWS_VERSION = None  # Wine's default: Windows 7
    OS = "WIN7"

    def test_page_places_the_elements_where_the_window_has_them(self):
        chromium = find_chromium()
        page = build_dir() / "cdcheck-win7.html"
        self.show(self.MENU_BOARD, "--html", self.wine.windows_path(page))
        measured = page.with_name("cdcheck-win7-measure.html")
        measured.write_text(page.read_text(encoding="latin-1").replace("</body>", BOX_SCRIPT +
                                                                       "</body>"),
                            encoding="latin-1")
        browser = [chromium, "--headless", "--no-sandbox", "--disable-gpu",
                   "--allow-file-access-from-files", "--hide-scrollbars",
                   f"--user-data-dir={self.wine.tmp / 'chromium'}"]
        dom = subprocess.run(browser + ["--dump-dom", measured.as_uri()], capture_output=True,
                             text=True, timeout=120).stdout
        found = re.search(r'<pre id="boxes">(.*?)</pre>', dom, re.S)
        self.assertIsNotNone(found, dom[-2000:])
        layout = json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&")
                            .replace("&lt;", "<").replace("&gt;", ">"))
        subprocess.run(browser + ["--window-size=800,600",
                                  f"--screenshot={build_dir() / 'cdcheck-win7-page.png'}",
                                  page.as_uri()], capture_output=True, timeout=120)

        process, window = self.run_autorun(self.MENU_BOARD, True)
        dump = self.wine.dump(hwnd=window["hwnd"])
        self.wine.screenshot(build_dir() / "cdcheck-win7-window.png")
        self.app.close(process, window)

        client = dump.window["client"]
        self.assertLessEqual(abs(layout["client"]["w"] - client["w"]), TOLERANCE, client)
        self.assertLessEqual(abs(layout["client"]["h"] - client["h"]), TOLERANCE, client)
        controls = [c for c in dump.controls if c["depth"] == 1 and c["visible"]]
        texted = [box for box in layout["boxes"] if box["text"]]
        self.assertGreaterEqual(len(texted), 20, layout)
        for box in texted:
            with self.subTest(element=f"{box['control']}({box['index']}) {box['text']!r}"):
                same = [c for c in controls if c["text"] == box["text"]]
                self.assertTrue(same, f"no control shows {box['text']!r}")
                distance = min(max(abs(c["rect"]["x"] - box["x"]), abs(c["rect"]["y"] - box["y"]),
                                   abs(c["rect"]["w"] - box["w"]), abs(c["rect"]["h"] - box["h"]))
                               for c in same)
                self.assertLessEqual(distance, TOLERANCE, (box, [c["rect"] for c in same]))



if __name__ == "__main__":
    if not find_chromium():
        print("chromium is not installed: the page check is skipped")
        sys.exit(77)
    unittest.main()
