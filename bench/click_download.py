#!/usr/bin/env python3
"""click_download.py [--scale S] [--work DIR]: a button click whose archive
lies on the download server, timed until the setup program inside starts,
against curl + bsdtar doing the same fetch and unpack on the same machine.

The package is the generated driver package of make_package.py (about
300 MB zipped at scale 1.0) with setup_recorder.exe as its Setup.exe. It is
served by the e2e tests' local HTTPS server (test CA trusted only inside the
Wine prefix), once at full loopback speed and once held to 100 Mbit/s. For
autorun.exe the time runs from the answer to the Internet confirmation to
the setup program's record; its peak memory is the VmHWM of its process.
Not a test: it prints the figures and the ratios.

Needs the win64 build (autorun.exe, setup_recorder.exe, cdtest.exe) and
curl, bsdtar, zip, openssl, wine64, Xvfb."""

from __future__ import annotations

import argparse
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))

from cdmenu_app import App  # noqa: E402
from harness import WineSession, build_file, wait_until  # noqa: E402
from https_server import HttpsServer, TestCA  # noqa: E402

ALL_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
          "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")
MENU = ("[Dialog_1]\r\nCaption=Bench\r\nSupportOS=" + ALL_OS + "\r\nRegAndOr=AND\r\n"
        "[Button_1]\r\nEnabled=1\r\nVisible=1\r\nSupportOS=" + ALL_OS + "\r\nToolTip=Package\r\n"
        "Caption=Package\r\nActionType=EXE\r\nActionFile=ftp.quentarbix.com/bench/package.zip\r\n"
        "Left=2880\r\nTop=240\r\nWidth=1800\r\nHeight=600\r\n")
RATE_100_MBIT = 100e6 / 8


def make_package(work: Path, scale: float) -> Path:
    package = work / "served" / "bench" / "package.zip"
    if package.exists():
        return package
    tree = work / "tree"
    shutil.rmtree(tree, ignore_errors=True)
    subprocess.run([sys.executable, str(HERE / "make_package.py"), str(tree), str(scale)],
                   check=True)
    shutil.copy(build_file("setup_recorder.exe"), tree / "Setup.exe")
    package.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["zip", "-qr", str(package), "."], cwd=tree, check=True)
    shutil.rmtree(tree)
    return package


def curl_bsdtar(server: HttpsServer, ca: TestCA, work: Path) -> float:
    out = work / "curl"
    shutil.rmtree(out, ignore_errors=True)
    (out / "x").mkdir(parents=True)
    started = time.monotonic()
    subprocess.run(["curl", "-sSf", "--cacert", str(ca.folder / "ca.pem"), "-o",
                    str(out / "package.zip"), server.url("/bench/package.zip")], check=True)
    subprocess.run(["bsdtar", "-xf", str(out / "package.zip"), "-C", str(out / "x")], check=True)
    elapsed = time.monotonic() - started
    shutil.rmtree(out)
    return elapsed


def peak_kib(pid: int) -> int:
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def click(wine: WineSession, app: App, cd: Path) -> tuple[float, int]:
    temp = wine.windows_temp_dir()
    for stale in (temp / "package", temp / "package.zip"):
        shutil.rmtree(stale, ignore_errors=True) if stale.is_dir() else stale.unlink(missing_ok=True)
    process = app.start(cd)
    try:
        window = app.wait_main_window(process)
        wine.click(hwnd=window["hwnd"], text="Package")
        box = wine.message_box(title="Confirm Internet Connection", timeout=30)
        started = time.monotonic()
        wine.answer_message_box("Yes", hwnd=box["hwnd"])
        record = temp / "package" / "Setup.record"
        peak = 0
        deadline = started + 1800
        while not record.exists():
            peak = max(peak, peak_kib(process.pid))
            if time.monotonic() > deadline:
                raise RuntimeError("the setup program never started")
            time.sleep(0.05)
        elapsed = time.monotonic() - started
        peak = max(peak, peak_kib(process.pid))
        return elapsed, peak
    finally:
        process.kill()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--work", type=Path)
    args = parser.parse_args()
    for tool in ("curl", "bsdtar", "zip", "openssl"):
        if shutil.which(tool) is None:
            print(f"missing: {tool}", file=sys.stderr)
            return 1
    work = args.work or Path(tempfile.mkdtemp(prefix="cdmenu-click-bench."))
    work.mkdir(parents=True, exist_ok=True)
    package = make_package(work, args.scale)
    print(f"package: {package.stat().st_size / 2**20:.0f} MiB")
    ca = TestCA(work / "ca")
    server = HttpsServer(work / "served", ca).start()
    with WineSession() as wine:
        wine.boot()
        ca.trust_in(wine)
        app = App(wine)
        app.set_model("K4TM6")
        wine.reg_add(r"HKLM\SOFTWARE\QUENTARBIX", "DownloadServer", "REG_SZ", server.host)
        cd = app.make_cd({"autorun.ini": MENU})
        shutil.copy(build_file("setup_recorder.exe"), cd / "Setup.exe")
        rows = []
        for label, rate in (("full loopback speed", None), ("100 Mbit/s", RATE_100_MBIT)):
            server.rate = rate
            reference = curl_bsdtar(server, ca, work)
            ours, peak = click(wine, app, cd)
            rows.append((label, ours, reference, peak))
            print(f"{label}: autorun.exe {ours:.2f} s, curl + bsdtar {reference:.2f} s, "
                  f"ratio {ours / reference:.2f}, autorun.exe peak memory {peak / 1024:.1f} MiB",
                  flush=True)
    server.close()
    for label, ours, reference, peak in rows:
        target = " (target 1.1x)" if label.startswith("100") else ""
        print(f"RESULT {label}: ratio {ours / reference:.2f}{target}; peak {peak / 1024:.1f} MiB")
    if args.work is None:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
