#!/usr/bin/env python3
"""click_download.py [--scale S ...] [--rounds N] [--rates full,100] [--work DIR]:
a button click whose archive lies on the download server, timed until the
setup program inside starts, against curl + bsdtar doing the same fetch and
unpack on the same machine, side by side in one run.

The package is the generated driver package of make_package.py (about
300 MB zipped at scale 1.0) with setup_recorder.exe as its Setup.exe. It is
served by the e2e tests' local HTTPS server (test CA trusted only inside the
Wine prefix), at full loopback speed and held to 100 Mbit/s. Each round runs
curl + bsdtar and then the click, for each rate, so that both see the same
load of a shared machine; the spread over the rounds is printed.

For autorun.exe the time runs from the answer to the Internet confirmation
to the setup program's record, in phases seen from outside: the transfer
(until the Internet cache file is whole), the copy Wine's URLDownloadToFile
makes of it to the destination, the move into place, the unpacking (until
the last file of the archive is whole), the start of the setup program.
For both, the server's side is given too: when the request came (after the
start) and how long the server took from it to its last byte.
autorun.exe's peak memory is the VmHWM of its process; with several scales
it is given for each (the archive grows, the memory must not).
Not a test: it prints the figures and the ratios.

Needs the win64 build (autorun.exe, setup_recorder.exe, cdtest.exe) and
curl, bsdtar, zip, openssl, wine64, Xvfb."""

from __future__ import annotations

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "e2e"))

from cdmenu_app import App  # noqa: E402
from harness import WineSession, build_file  # noqa: E402
from https_server import HttpsServer, TestCA  # noqa: E402

ALL_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
          "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")


def menu(remote: str) -> str:
    return ("[Dialog_1]\r\nCaption=Bench\r\nSupportOS=" + ALL_OS + "\r\nRegAndOr=AND\r\n"
            "[Button_1]\r\nEnabled=1\r\nVisible=1\r\nSupportOS=" + ALL_OS +
            "\r\nToolTip=Package\r\nCaption=Package\r\nActionType=EXE\r\n"
            "ActionFile=ftp.quentarbix.com/bench/" + remote + "\r\n"
            "Left=2880\r\nTop=240\r\nWidth=1800\r\nHeight=600\r\n")


RATES = {"full": None, "100": 100e6 / 8}
RATE_LABELS = {"full": "full loopback speed", "100": "100 Mbit/s"}


def make_package(work: Path, scale: float, name: str = "package.zip") -> Path:
    package = work / "served" / "bench" / name
    if package.exists():
        return package
    tree = work / "tree"
    shutil.rmtree(tree, ignore_errors=True)
    subprocess.run([sys.executable, str(HERE / "make_package.py"), str(tree), str(scale)],
                   check=True)
    shutil.copy(build_file("setup_recorder.exe"), tree / "Setup.exe")
    package.parent.mkdir(parents=True, exist_ok=True)
    part = package.with_suffix(".part")
    subprocess.run(["zip", "-qr", str(part), "."], cwd=tree, check=True)
    part.rename(package)
    shutil.rmtree(tree)
    return package


def curl_bsdtar(server: HttpsServer, ca: TestCA, work: Path, remote: str) -> dict[str, float]:
    out = work / "curl"
    shutil.rmtree(out, ignore_errors=True)
    (out / "x").mkdir(parents=True)
    started = time.monotonic()
    subprocess.run(["curl", "-sSf", "--cacert", str(ca.folder / "ca.pem"), "-o",
                    str(out / remote), server.url("/bench/" + remote)], check=True)
    fetched = time.monotonic()
    subprocess.run(["bsdtar", "-xf", str(out / remote), "-C", str(out / "x")], check=True)
    ended = time.monotonic()
    shutil.rmtree(out)
    _, asked, served = server.transfers[-1]
    return {"fetch": fetched - started, "unpack": ended - fetched, "total": ended - started,
            "asked": asked - started, "served": served - asked}


def peak_kib(pid: int) -> int:
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def size_of(path: Path | None) -> int:
    if path is None:
        return -1
    try:
        return os.stat(path).st_size
    except OSError:
        return -1


def cache_file(prefix: Path, remote: str) -> Path | None:
    stem, dot, ext = remote.rpartition(".")
    for found in (prefix / "drive_c" / "users").glob("*/AppData/Local/Microsoft/Windows/INetCache/"
                                                     "**/" + stem + "*" + dot + ext):
        return found
    return None


def last_entry(package: Path) -> tuple[str, int]:
    """The last file of the archive's directory (unpacked last) and its size."""
    with zipfile.ZipFile(package) as archive:
        entry = [e for e in archive.infolist() if not e.is_dir()][-1]
        return entry.filename.replace("/", os.sep), entry.file_size


def click(wine: WineSession, app: App, cd: Path, package: Path,
          server: HttpsServer) -> dict[str, float]:
    """Phases of one click, in seconds, and the peak memory in KiB."""
    remote, size = package.name, package.stat().st_size
    last_name, last_size = last_entry(package)
    temp = wine.windows_temp_dir()
    base = remote.rpartition(".")[0]
    folder, archive, part = temp / base, temp / remote, temp / (remote + ".part")
    for stale in (folder, archive, part):
        shutil.rmtree(stale, ignore_errors=True) if stale.is_dir() else stale.unlink(missing_ok=True)
    process = app.start(cd)
    try:
        window = app.wait_main_window(process)
        wine.click(hwnd=window["hwnd"], text="Package")
        box = wine.message_box(title="Confirm Internet Connection", timeout=30)
        wine.answer_message_box("Yes", hwnd=box["hwnd"])
        started = time.monotonic()  # the Yes was pressed just before the answer returned
        marks: dict[str, float] = {}
        cache, next_look = None, 0.0
        record, last = folder / "Setup.record", folder / last_name
        peak = 0
        while not record.exists():
            now = time.monotonic()
            peak = max(peak, peak_kib(process.pid))
            if cache is None and now >= next_look:
                cache, next_look = cache_file(wine.prefix, remote), now + 0.5
            if "transferred" not in marks and size_of(cache) == size:
                marks["transferred"] = now
            if "copied" not in marks and size_of(part) == size:
                marks["copied"] = now
            if "moved" not in marks and archive.exists():
                marks["moved"] = now
            if "unpacked" not in marks and size_of(last) == last_size:
                marks["unpacked"] = now
            if now > started + 1800:
                raise RuntimeError("the setup program never started")
            if not process.running:
                raise RuntimeError("autorun.exe ended before the setup program started")
            time.sleep(0.02)
        ended = time.monotonic()
        peak = max(peak, peak_kib(process.pid))
    finally:
        process.kill()
    # A mark missed between two looks takes the next one's time.
    order = ["transferred", "copied", "moved", "unpacked"]
    times, last = {}, started
    for index, name in enumerate(order):
        at = marks.get(name) or min([marks[n] for n in order[index + 1:] if n in marks] + [ended])
        times[name] = max(at, last) - last
        last = max(at, last)
    times["started"] = ended - last
    times["total"] = ended - started
    times["peak"] = peak
    _, asked, served = server.transfers[-1]
    times["asked"], times["served"] = asked - started, served - asked
    return times


def spread(values: list[float]) -> str:
    if len(values) == 1:
        return f"{values[0]:.2f}"
    return f"{statistics.median(values):.2f} (min {min(values):.2f}, max {max(values):.2f})"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", type=float, nargs="+", default=[1.0],
                        help="package sizes (1.0: about 300 MB); the last one is timed")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--rates", default="full,100", help="full, 100 (Mbit/s), comma-separated")
    parser.add_argument("--work", type=Path, help="keeps the generated packages between runs")
    args = parser.parse_args()
    for tool in ("curl", "bsdtar", "zip", "openssl"):
        if shutil.which(tool) is None:
            print(f"missing: {tool}", file=sys.stderr)
            return 1
    rates = [r for r in args.rates.split(",") if r]
    work = args.work or Path(tempfile.mkdtemp(prefix="cdmenu-click-bench."))
    work.mkdir(parents=True, exist_ok=True)
    packages = []
    for scale in args.scale:
        name = "package.zip" if scale == 1.0 else f"package{scale:g}.zip".replace(".", "_", 1)
        package = make_package(work, scale, name)
        packages.append((scale, package))
        print(f"package at scale {scale:g}: {package.stat().st_size / 2**20:.0f} MiB", flush=True)
    ca = TestCA(work / "ca")
    server = HttpsServer(work / "served", ca).start()
    rows: dict[str, list[tuple[dict, dict]]] = {r: [] for r in rates}
    peaks: list[tuple[float, int, int]] = []
    with WineSession() as wine:
        wine.boot()
        ca.trust_in(wine)
        app = App(wine)
        app.set_model("K4TM6")
        wine.reg_add(r"HKLM\SOFTWARE\QUENTARBIX", "DownloadServer", "REG_SZ", server.host)
        # No window manager runs on the display: Wine must not leave windows
        # to one, or it waits 2 s for one to withdraw each hidden window (the
        # download window, before the setup program starts). On Windows no
        # such wait exists.
        wine.reg_add(r"HKCU\Software\Wine\X11 Driver", "Managed", "REG_SZ", "N")
        cds = {}
        for scale, package in packages:
            cd = app.make_cd({"autorun.ini": menu(package.name)})
            shutil.copy(build_file("setup_recorder.exe"), cd / "Setup.exe")
            cds[scale] = cd
        # Peak memory for the smaller packages, at full speed.
        for scale, package in packages[:-1]:
            server.rate = None
            times = click(wine, app, cds[scale], package, server)
            peaks.append((scale, package.stat().st_size, times["peak"]))
            print(f"scale {scale:g}: autorun.exe peak memory {times['peak'] / 1024:.1f} MiB",
                  flush=True)
        scale, package = packages[-1]
        size = package.stat().st_size
        for round_ in range(1, args.rounds + 1):
            for rate in rates:
                server.rate = RATES[rate]
                reference = curl_bsdtar(server, ca, work, package.name)
                ours = click(wine, app, cds[scale], package, server)
                rows[rate].append((ours, reference))
                print(f"round {round_}, {RATE_LABELS[rate]}: autorun.exe {ours['total']:.2f} s "
                      f"(transfer {ours['transferred']:.2f}, Wine's copy {ours['copied']:.2f}, "
                      f"move {ours['moved']:.2f}, unpack {ours['unpacked']:.2f}, "
                      f"start {ours['started']:.2f}; asked after {ours['asked']:.2f}, served in "
                      f"{ours['served']:.2f}); curl {reference['fetch']:.2f} s (asked after "
                      f"{reference['asked']:.2f}, served in {reference['served']:.2f}) + bsdtar "
                      f"{reference['unpack']:.2f} s = {reference['total']:.2f} s; ratio "
                      f"{ours['total'] / reference['total']:.2f}; peak "
                      f"{ours['peak'] / 1024:.1f} MiB", flush=True)
        peaks.append((scale, size, max(o["peak"] for r in rows.values() for o, _ in r)))
    server.close()
    print(f"package {size / 2**20:.0f} MiB (scale {scale:g}), {args.rounds} rounds; medians "
          "with min and max:")
    for rate in rates:
        ratios = [o["total"] / r["total"] for o, r in rows[rate]]
        target = " (target 1.1)" if rate == "100" else ""
        print(f"RESULT {RATE_LABELS[rate]}: ratio {spread(ratios)}{target}; autorun.exe "
              f"{spread([o['total'] for o, _ in rows[rate]])} s, curl + bsdtar "
              f"{spread([r['total'] for _, r in rows[rate]])} s")
        for phase in ("transferred", "copied", "moved", "unpacked", "started", "asked",
                      "served"):
            print(f"  autorun.exe {phase}: {spread([o[phase] for o, _ in rows[rate]])} s")
        print(f"  curl: {spread([r['fetch'] for _, r in rows[rate]])} s (served in "
              f"{spread([r['served'] for _, r in rows[rate]])} s), bsdtar: "
              f"{spread([r['unpack'] for _, r in rows[rate]])} s")
    for scale, size, peak in peaks:
        print(f"RESULT peak memory at {size / 2**20:.0f} MiB (scale {scale:g}): "
              f"{peak / 1024:.1f} MiB")
    if args.work is None:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
