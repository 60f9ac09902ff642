"""End-to-end harness: runs Windows programs of the build under wine64.

Standard library only (Python 3.11). Typical use in a unittest module::

    import unittest
    from harness import REPO_ROOT, WineSession, build_file, wait_until

    class StartupTest(unittest.TestCase):
        @classmethod
        def setUpClass(cls):
            cls.wine = WineSession(windows_version="win10").boot()
            cls.addClassCleanup(cls.wine.close)

        def test_main_window(self):
            cd = self.wine.make_cd(REPO_ROOT / "demo" / "cd", ["autorun.exe", "VerBuild.dll"])
            app = self.wine.start(cd / "autorun.exe")
            self.addCleanup(app.kill)
            win = self.wine.wait_window(exe="autorun.exe", visible=True, timeout=60)
            dump = self.wine.dump(hwnd=win["hwnd"])
            self.assertTrue(dump.control(text="Exit")["visible"])

Module level
------------
REPO_ROOT                       the repository root (a Path).
build_dir() -> Path             $CDMENU_BUILD_DIR (relative paths are taken from the
                                repository root), default build/win64.
build_file(name) -> Path        a file of the build: looked for in the build dir, then
                                tests/e2e/driver, outside/verbuild, outside/smbiosinfo
                                below it, then anywhere below it.
wait_until(fn, timeout=30, interval=0.2, message="") -> value
                                calls fn until it returns something truthy and returns
                                that; raises AssertionError (with message) on timeout.
HarnessError, DriverError       errors of the harness / of a failed driver command.
run_script(main, name)          exits with main()'s code; a HarnessError or a missing
                                build file ends with code 1 and "name: error".

WineSession(windows_version=None, xvfb=None, screen="1024x768x24", build=None, keep=False)
------------------------------------------------------------------------------------------
A fresh WINEPREFIX in a temporary folder, with its own persistent wineserver for the
whole session. xvfb=None starts an Xvfb on a free display when $DISPLAY is unset
(True: always, False: never; console-only tests can do without). Under its own Xvfb
there is no window manager, so Wine is told to draw window frames itself (captions
show in screenshots; window geometry is the same either way). boot() runs wineboot
(about 10 s), ties .txt files to Notepad as Windows does (Wine leaves them without
a program), sets the Windows version when given and returns the session; close()
is safe to call twice and also runs at interpreter exit; it ends every process of
the prefix (wineserver -k), stops Xvfb and removes the folder (kept when keep=True or
$CDMENU_E2E_KEEP=1; its path is printed). Usable as a context manager. Wine's
debug channels are off unless $CDMENU_WINEDEBUG names some (as WINEDEBUG does);
the programs' output goes to the session's logs folder.

Attributes: tmp (session folder), prefix, env (environment for Wine programs),
display (":N" or None), owns_display (its own Xvfb), wine (the wine64 loader),
build (the build dir).

  run(*args, cwd=None, timeout=120, check=True) -> CompletedProcess
        wine64 ARGS... (e.g. run("cmd", "/c", "ver")); text output.
  run_printing(*args, cwd=None, timeout=120) -> CompletedProcess
        run(check=False) for a program that prints on every path (winepath, a batch
        file that echoes its exit code): a start Wine did not make is made again.
  set_windows_version(v)          winecfg -v v: win7 (Wine's default), win8, win81,
                                  win10, win2003, win2008r2, ...
  reg_add(key, name, type="REG_SZ", data="")   key like r"HKLM\\SOFTWARE\\QUENTARBIX";
                                  name None: the key's default value; type REG_SZ,
                                  REG_DWORD (data int or str), REG_EXPAND_SZ, ...
  reg_add_key(key)                creates a key without values.
  reg_delete(key, name=None) -> bool   a value, or the whole key when name is None;
                                  False when there was nothing to delete.
  reg_query(key, name) -> str|None     the value's data as reg.exe prints it (REG_DWORD
                                  as "0x1"); None when absent. name None: default value.
  reg_query_typed(key, name) -> (type, data)|None
        All registry access uses the 64-bit view, the one the x86_64 autorun.exe sees.
  windows_temp_dir() -> Path      %TEMP% of the prefix as a Unix path.
  use_temp_dir(windows_path) -> Path   makes it the user's %TEMP% (created when
                                  missing; restarts Wine) and returns its Unix path.
  unix_path(windows_path) -> Path, windows_path(unix_path) -> str   via winepath.
  make_cd(source=None, files=(), name="cd") -> Path
        copies the folder source (if any) to <tmp>/<name> and then each entry of files
        into it: a build file name ("autorun.exe"), a Path, or (source, name_on_cd)
        where name_on_cd may hold folders ("res/SMBiosInfo.exe"). Calling it again
        with the same name adds to the folder.
  map_drive(letter, unix_dir, kind="cdrom")   makes e.g. D: point at unix_dir, of type
        kind ("cdrom", "hd", "network", "floppy"); restarts Wine (restart_wine), so
        call it before starting programs.
  restart_wine()                  ends all programs of the session, restarts Wine's
                                  server and services; prefix and display stay.
  start(exe, args=(), cwd=None, env=None) -> WineProcess
        starts a Windows program (Unix path or Windows path such as r"D:\\autorun.exe")
        with wine64; cwd defaults to the program's folder. Output goes to a log file.
  driver(*args, check=False, run_timeout=None, **options) -> DriverResult
        runs cdtest.exe (see tests/e2e/driver/cdtest.cpp, or `cdtest help`, for its
        commands); keyword options become command line options:
        title_contains="x" -> --title-contains x, cls="Button" -> --class Button,
        visible=True -> --visible, None and False are left out. check=True raises
        DriverError on a non-zero exit. run_timeout bounds the whole run (default
        60 s plus the timeout/wait options).
  Shortcuts over the driver (window selection keywords: hwnd, title, title_contains,
  cls, pid (Windows pid), exe, visible; control keywords: text, text_contains, id,
  control_class, control_hwnd, index); they raise DriverError when the driver fails:
  list_windows(**sel) -> [dict]   every matching top-level window (never raises).
  wait_window(timeout=30, **sel) -> dict
  find_window(**sel) -> dict|None   no waiting.
  dump(timeout=5, **sel) -> Dump  the window and all its descendant controls.
  answers(timeout=2, **sel) -> bool   the window's thread handled a sent message in time.
  click(timeout=5, **sel_and_control) -> dict   mode="bm"|"post"|"mouse", x=, y=,
                                  force=True, settle=MS.
  move_mouse(x=None, y=None, **sel_and_control) -> dict   pointer to a client point.
  keys(*keys, **sel) -> dict      e.g. keys("tab", "shift+tab", "enter", "space", ...).
  message_box(timeout=10, **sel) -> dict   {"hwnd","title","text","buttons",...}.
  find_message_box(**sel) -> dict|None   no waiting.
  answer_message_box(button, timeout=10, **sel) -> dict
  close_window(wait=10, process=False, **sel) -> dict   WM_CLOSE, then waits for the
                                  window to go; process=True also waits for its program
                                  to end and reports "exit_code".
  wait_process_exit(timeout=30, pid=None, **sel) -> dict   by Windows pid or window;
                                  "exit_code" is None when the process had already
                                  gone (use close_window(process=True) or
                                  WineProcess.wait for a sure exit code).
  processes(exe=None, env=None) -> [dict]   {"pid","ppid","exe","threads"}; env="N=V"
                                  keeps those whose environment holds N=V.
  drives() -> [dict]              {"drive","type","label"} of every drive letter.
  screenshot(path=None) -> Path   PNG of the whole X display (import, or xwd+convert).
  end_or_wait(process, exe)       on its own display: closes exe's visible windows
                                  (not message boxes), kills the process when it still
                                  runs 15 s later; on a real display: waits until the
                                  user closes it.

WineProcess (from start)
  pid (Linux pid), name, log_path, returncode, running
  wait(timeout=60) -> exit code   (raises subprocess.TimeoutExpired)
  kill()                          SIGKILL when still running; safe to call twice.
  output() -> str                 what the program wrote to stdout/stderr.
  windows_pid(timeout=10) -> int  its Windows pid (found by a variable that start()
                                  puts in its environment; the program must be running).

DriverResult: code (0 ok, 1 not found/timeout/refused, 2 usage), records (the JSON
objects), stderr, args; .ok, .first, .error.
Dump: window (dict), controls (list of dicts in pre-order, each with "depth" and
"parent"; list boxes also "items" and the indexes of their "selected" items);
find(**match) -> [dict], control(**match) -> dict (AssertionError when not
exactly one), texts() -> [str]. match keys: text (exact, '&' markers ignored),
text_contains, id, cls, hwnd, parent, visible, button.
"""

from __future__ import annotations

import atexit
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import Any, Callable, Iterable

REPO_ROOT = Path(__file__).resolve().parents[2]

_WINE_DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"
# Every program start() runs gets its own value of this variable, by which its
# Windows process is found again.
_TAG = "CDMENU_E2E_TAG"


class HarnessError(RuntimeError):
    """Something the harness could not do (start Xvfb, boot Wine, ...)."""


class DriverError(HarnessError):
    """A driver command that ended with a non-zero exit code."""

    def __init__(self, result: "DriverResult"):
        self.result = result
        said = (result.error or result.stderr.strip() or " ".join(result.other_output)
                or "no output")
        super().__init__(f"cdtest {' '.join(result.args)} -> exit {result.code}: {said}")


def _wine_did_not_start(code: int, output: str) -> bool:
    """Whether a run of the driver or winepath ended before the program ran:
    under load Wine now and then ends a start with exit code 1 before the
    program printed anything ("Application could not be started", or not a
    word). Neither program exits 1 without a word of its own (the driver
    prints an error record, winepath a line for every path), so nothing ran
    and the start can be tried again. `output`: standard output and error."""
    return code != 0 and ("could not be started" in output or
                          (code == 1 and not output.strip()))


def build_dir() -> Path:
    value = os.environ.get("CDMENU_BUILD_DIR")
    if not value:
        return REPO_ROOT / "build" / "win64"
    path = Path(value)
    return path if path.is_absolute() else REPO_ROOT / path


def build_file(name: str) -> Path:
    root = build_dir()
    for sub in ("", "tests/e2e/driver", "outside/verbuild", "outside/smbiosinfo"):
        candidate = root / sub / name
        if candidate.is_file():
            return candidate
    if root.is_dir():
        for candidate in sorted(root.rglob(name)):
            if candidate.is_file() and "CMakeFiles" not in candidate.parts:
                return candidate
    raise FileNotFoundError(f"{name} not found in the build folder {root} (is it built?)")


def wait_until(fn: Callable[[], Any], timeout: float = 30, interval: float = 0.2,
               message: str = "") -> Any:
    deadline = time.monotonic() + timeout
    while True:
        value = fn()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(message or f"condition not met within {timeout} s")
        time.sleep(interval)


def run_script(main: Callable[[], int], name: str) -> None:
    """Runs a command line script's main and exits with its code; a harness
    error or a missing build file ends it with code 1 and the error after the
    script's name."""
    try:
        sys.exit(main())
    except (HarnessError, FileNotFoundError) as error:
        print(f"{name}: {error}", file=sys.stderr)
        sys.exit(1)


def _find_program(env_name: str, names: Iterable[str], paths: Iterable[str]) -> str | None:
    value = os.environ.get(env_name)
    if value:
        return value
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    for path in paths:
        if os.access(path, os.X_OK):
            return path
    return None


def find_wine() -> str:
    wine = _find_program("CDMENU_WINE64", ["wine64"], ["/usr/lib/wine/wine64", "/usr/bin/wine64"])
    if wine is None:
        raise HarnessError("wine64 not found (apt-get install wine64)")
    return wine


def find_wineserver() -> str:
    server = _find_program("CDMENU_WINESERVER", ["wineserver"],
                           ["/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver"])
    if server is None:
        raise HarnessError("wineserver not found (apt-get install wine64)")
    return server


def _run_to_files(argv: list[str], env: dict[str, str], cwd: str,
                  timeout: float) -> subprocess.CompletedProcess:
    """Runs argv and returns its decoded output. The output goes through files,
    not pipes: Wine programs may leave background processes (services, the
    desktop) holding the output open, and a pipe would then never end."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=err, start_new_session=True)
        try:
            code = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            raise
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(argv, code,
                                           out.read().decode("utf-8", errors="replace"),
                                           err.read().decode("utf-8", errors="replace"))


def _option_name(key: str) -> str:
    return {"cls": "class"}.get(key, key).replace("_", "-")


def _options(options: dict[str, Any]) -> list[str]:
    args: list[str] = []
    for key, value in options.items():
        if value is None or value is False:
            continue
        args.append("--" + _option_name(key))
        if value is not True:
            args.append(str(value))
    return args


def _without_mnemonics(text: str) -> str:
    return re.sub(r"&(.)", r"\1", text)


class DriverResult:
    def __init__(self, args: list[str], code: int, stdout: str, stderr: str):
        self.args = args
        self.code = code
        self.stderr = stderr
        self.records: list[dict] = []
        self.other_output: list[str] = []  # what else came: Wine's own words, say
        for line in stdout.splitlines():
            line = line.strip()
            if line.startswith("{"):
                self.records.append(json.loads(line))
            elif line:
                self.other_output.append(line)

    @property
    def ok(self) -> bool:
        return self.code == 0

    @property
    def first(self) -> dict | None:
        return self.records[0] if self.records else None

    @property
    def error(self) -> str | None:
        for record in self.records:
            if "error" in record:
                return record["error"]
        return None

    def __repr__(self) -> str:
        return f"DriverResult(code={self.code}, records={self.records!r})"


class Dump:
    """A window and its controls as cdtest dump reports them."""

    def __init__(self, records: list[dict]):
        if not records:
            raise HarnessError("empty dump")
        self.window = records[0]
        self.controls = records[1:]

    def find(self, **match: Any) -> list[dict]:
        found = []
        for control in self.controls:
            if self._matches(control, match):
                found.append(control)
        return found

    def control(self, **match: Any) -> dict:
        found = self.find(**match)
        if len(found) != 1:
            texts = [(c["class"], c["id"], c["text"]) for c in self.controls]
            raise AssertionError(f"{len(found)} controls match {match}; controls: {texts}")
        return found[0]

    def shown(self, **match: Any) -> bool:
        """Whether a visible control matches (a hidden control of the menu
        may have no window at all)."""
        return any(c["visible"] for c in self.find(**match))

    def texts(self) -> list[str]:
        return [c["text"] for c in self.controls]

    @staticmethod
    def _matches(control: dict, match: dict[str, Any]) -> bool:
        for key, wanted in match.items():
            if key == "text":
                if control["text"] != wanted and _without_mnemonics(control["text"]) != wanted:
                    return False
            elif key == "text_contains":
                if wanted not in control["text"] and wanted not in _without_mnemonics(
                        control["text"]):
                    return False
            elif key == "cls":
                if control["class"].lower() != str(wanted).lower():
                    return False
            elif control.get(key) != wanted:
                return False
        return True


class WineProcess:
    def __init__(self, session: "WineSession", popen: subprocess.Popen, name: str,
                 log_path: Path, tag: str):
        self.session = session
        self.popen = popen
        self.name = name
        self.log_path = log_path
        self.tag = tag
        self._windows_pid: int | None = None

    @property
    def pid(self) -> int:
        return self.popen.pid

    @property
    def returncode(self) -> int | None:
        return self.popen.poll()

    @property
    def running(self) -> bool:
        return self.popen.poll() is None

    def wait(self, timeout: float | None = 60) -> int:
        return self.popen.wait(timeout=timeout)

    def kill(self) -> None:
        if self.popen.poll() is None:
            try:
                self.popen.kill()
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(timeout=30)
            except subprocess.TimeoutExpired:
                pass

    def output(self) -> str:
        try:
            return self.log_path.read_text(encoding="utf-8", errors="replace")
        except FileNotFoundError:
            return ""

    def windows_pid(self, timeout: float = 10) -> int:
        if self._windows_pid is None:
            def tagged() -> int | None:
                found = self.session.driver("ps", check=True, env=f"{_TAG}={self.tag}").records
                return found[0]["pid"] if found else None

            self._windows_pid = wait_until(
                tagged, timeout, message=f"no Windows process for {self.name} (running: "
                f"{self.running})")
        return self._windows_pid

    def __repr__(self) -> str:
        return f"WineProcess({self.name}, pid={self.pid}, returncode={self.returncode})"


class WineSession:
    def __init__(self, windows_version: str | None = None, xvfb: bool | None = None,
                 screen: str = "1024x768x24", build: Path | None = None, keep: bool = False,
                 dll_overrides: str = ""):
        self.windows_version = windows_version
        # more WINEDLLOVERRIDES entries, e.g. "gdiplus=d" to hide a DLL
        self.dll_overrides = dll_overrides
        self.want_xvfb = xvfb
        self.screen = screen
        self.build = Path(build) if build else build_dir()
        self.keep = keep or os.environ.get("CDMENU_E2E_KEEP") == "1"
        self.wine = find_wine()
        self.wineserver = find_wineserver()
        self.tmp: Path | None = None
        self.prefix: Path | None = None
        self.env: dict[str, str] = {}
        self.display: str | None = None
        self._xvfb: subprocess.Popen | None = None
        self._server: subprocess.Popen | None = None
        self._processes: list[WineProcess] = []
        self._temp_dir: Path | None = None
        self._log_files: list[Any] = []
        self._count = 0
        self._started = False

    # ---------------------------------------------------------------- lifecycle

    def __enter__(self) -> "WineSession":
        return self.boot()

    def __exit__(self, *exc: Any) -> None:
        self.close()

    def boot(self) -> "WineSession":
        if self._started:
            return self
        self._started = True
        atexit.register(self.close)
        self.tmp = Path(tempfile.mkdtemp(prefix="cdmenu-e2e-"))
        self.prefix = self.tmp / "prefix"
        self.prefix.mkdir()
        (self.tmp / "logs").mkdir()
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win64",
            "WINEDEBUG": os.environ.get("CDMENU_WINEDEBUG", "-all"),
            "WINEDLLOVERRIDES": ";".join(filter(None, (_WINE_DLL_OVERRIDES, self.dll_overrides))),
        })
        env.pop("WINESERVER", None)
        own_display = self.want_xvfb is True or (self.want_xvfb is None
                                                 and not os.environ.get("DISPLAY"))
        if own_display:
            self.display = self._start_xvfb()
            env["DISPLAY"] = self.display
        elif self.want_xvfb is False and not os.environ.get("DISPLAY"):
            env.pop("DISPLAY", None)
        else:
            self.display = os.environ.get("DISPLAY")
        self.env = env
        try:
            self._server = subprocess.Popen(
                [self.wineserver, "-f", "-p"], env=self.env, stdin=subprocess.DEVNULL,
                stdout=self._log("wineserver"), stderr=subprocess.STDOUT,
                start_new_session=True)
            self._wait_for_server()
            self.run("wineboot", "-i", timeout=300)
            if own_display:
                # No window manager: let Wine draw captions and borders itself.
                self.reg_add(r"HKCU\Software\Wine\X11 Driver", "Decorated", "REG_SZ", "N")
            # Windows opens text files in Notepad. Wine's prefix knows the class
            # txtfile (Notepad) but ties no extension to it, so .txt is tied to it
            # here as on a Windows machine.
            self.reg_add(r"HKCR\.txt", None, "REG_SZ", "txtfile")
            if self.windows_version:
                self.set_windows_version(self.windows_version)
        except BaseException:
            self.close()
            raise
        return self

    def close(self) -> None:
        if not self._started:
            return
        self._started = False
        for process in self._processes:
            process.kill()
        if self.prefix is not None:
            try:
                subprocess.run([self.wineserver, "-k"], env=self.env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            except (subprocess.TimeoutExpired, OSError):
                pass
        for proc in (self._server, self._xvfb):
            if proc is None or proc.poll() is not None:
                continue
            proc.terminate()
            try:
                proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(timeout=15)
        self._server = self._xvfb = None
        for log in self._log_files:
            log.close()
        self._log_files = []
        if self.tmp is not None:
            if self.keep:
                print(f"wine session kept in {self.tmp}", file=sys.stderr)
            else:
                shutil.rmtree(self.tmp, ignore_errors=True)
        atexit.unregister(self.close)

    def _wait_for_server(self, timeout: float = 60) -> None:
        """Waits until the session's wineserver takes connections. A Wine
        program started before that may pick a server folder of its own for
        the new prefix (Debian's Wine names the folder in the prefix's file
        "wineserver") and end with "chdir to .../server-...: No such file"."""
        info = os.stat(self.prefix)
        name = f"server-{info.st_dev:x}-{info.st_ino:x}"
        marker = self.prefix / "wineserver"

        def listening() -> bool:
            if self._server.poll() is not None:
                raise HarnessError(f"wineserver ended with {self._server.returncode} "
                                   "before it took connections")
            folders = [Path(f"/tmp/.wine-{os.getuid()}")]
            if marker.is_file():
                folders.append(Path("/tmp") / marker.read_text().strip())
            return any((folder / name / "socket").exists() for folder in folders)
        wait_until(listening, timeout, interval=0.05,
                   message=f"wineserver took no connections within {timeout} s")

    def _log(self, name: str):
        self._count += 1
        log = open(self.tmp / "logs" / f"{self._count:02d}-{name}.log", "wb")
        self._log_files.append(log)
        return log

    def _start_xvfb(self) -> str:
        xvfb = shutil.which("Xvfb")
        if xvfb is None:
            raise HarnessError("Xvfb not found (apt-get install xvfb)")
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(
                [xvfb, "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self._log("xvfb"),
                stderr=subprocess.STDOUT, start_new_session=True)
            os.close(write_end)
            write_end = -1
            data = b""
            deadline = time.monotonic() + 30
            while b"\n" not in data:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise HarnessError("Xvfb did not report its display within 30 s")
                ready, _, _ = select.select([read_end], [], [], remaining)
                if ready:
                    chunk = os.read(read_end, 64)
                    if not chunk:
                        raise HarnessError("Xvfb ended before it was ready")
                    data += chunk
            return ":" + data.decode().strip()
        finally:
            if write_end >= 0:
                os.close(write_end)
            os.close(read_end)

    # ------------------------------------------------------------------ running

    def run(self, *args: str, cwd: Path | str | None = None, timeout: float = 120,
            check: bool = True) -> subprocess.CompletedProcess:
        result = _run_to_files([self.wine, *map(str, args)], env=self.env,
                               cwd=str(cwd or self.tmp), timeout=timeout)
        if check and result.returncode != 0:
            raise HarnessError(f"wine64 {' '.join(map(str, args))} -> exit "
                               f"{result.returncode}: {result.stdout}{result.stderr}")
        return result

    def set_windows_version(self, version: str) -> None:
        self.run("winecfg", "-v", version)
        self.windows_version = version

    def start(self, exe: Path | str, args: Iterable[str] = (), cwd: Path | str | None = None,
              env: dict[str, str] | None = None) -> WineProcess:
        self._require_started()
        unix = Path(exe)
        if isinstance(exe, Path) or unix.is_file():
            program = str(unix.resolve())
            name = unix.name
            default_cwd = unix.resolve().parent
        else:
            program = str(exe)
            name = re.split(r"[\\/]", program)[-1]
            default_cwd = self.tmp
        run_env = dict(self.env)
        if env:
            run_env.update(env)
        self._count += 1
        tag = f"{os.getpid()}-{self._count}"
        run_env[_TAG] = tag
        log = self._log(Path(name).stem)
        popen = subprocess.Popen([self.wine, program, *map(str, args)], env=run_env,
                                 cwd=str(cwd or default_cwd), stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        process = WineProcess(self, popen, name, Path(log.name), tag)
        self._processes.append(process)
        return process

    @property
    def owns_display(self) -> bool:
        """Whether the session runs its own Xvfb (rather than $DISPLAY)."""
        return self._xvfb is not None

    def end_or_wait(self, process: "WineProcess", exe: str) -> None:
        """Ends a program that was run to be looked at: under the session's own
        Xvfb by closing its windows; on a real display it runs until the user
        closes its window."""
        if not self.owns_display:
            print(f"{exe} is running on {self.display}; close its window to end")
            process.wait(timeout=None)
            return
        for window in self.list_windows(exe=exe, visible=True):
            if "hwnd" in window and window["class"] != "#32770":
                self.driver("close", hwnd=window["hwnd"])
        try:
            process.wait(timeout=15)
        except Exception:  # still running (a question on screen, say): end it
            process.kill()

    def _require_started(self) -> None:
        if not self._started:
            raise HarnessError("the wine session is not started")

    # ----------------------------------------------------------------- registry

    def reg_add(self, key: str, name: str | None, type: str = "REG_SZ",
                data: Any = "") -> None:
        args = ["reg", "add", key]
        args += ["/ve"] if name is None else ["/v", name]
        args += ["/t", type, "/d", str(data), "/f", "/reg:64"]
        self._reg_write(args)

    def reg_add_key(self, key: str) -> None:
        self._reg_write(["reg", "add", key, "/f", "/reg:64"])

    def _reg_write(self, args: list[str]) -> None:
        # reg.exe now and then ends with 1 and no message while the server is
        # busy with a program that just ended; the write is then tried again.
        for attempt in range(3):
            try:
                self.run(*args)
                return
            except HarnessError:
                if attempt == 2:
                    raise
                time.sleep(0.5)

    def reg_delete(self, key: str, name: str | None = None) -> bool:
        args = ["reg", "delete", key]
        if name is not None:
            args += ["/v", name]
        args += ["/f", "/reg:64"]
        for attempt in range(3):
            if self.run(*args, check=False).returncode == 0:
                return True
            # nothing to delete, or a passing failure (see _reg_write)
            still_there = (self.reg_query_typed(key, name) is not None if name is not None
                           else self.run("reg", "query", key, "/reg:64",
                                         check=False).returncode == 0)
            if not still_there:
                return False
            time.sleep(0.5)
        return False

    def reg_query_typed(self, key: str, name: str | None) -> tuple[str, str] | None:
        args = ["reg", "query", key]
        args += ["/ve"] if name is None else ["/v", name]
        args += ["/reg:64"]
        for attempt in range(3):
            result = self.run(*args, check=False)
            # a missing key or value is reported; a passing failure (see
            # _reg_write) says nothing and is tried again
            if result.returncode == 0 or (result.stdout + result.stderr).strip():
                break
            time.sleep(0.5)
        if result.returncode != 0:
            return None
        wanted = "(Default)" if name is None else name
        for line in result.stdout.splitlines():
            match = re.match(r"^    (.*?)    (REG_[A-Z_]+)    ?(.*)$", line)
            if match and match.group(1).lower() == wanted.lower():
                return match.group(2), match.group(3).rstrip("\r")
            match = re.match(r"^    (.*?)    (REG_[A-Z_]+)\s*$", line)
            if match and match.group(1).lower() == wanted.lower():
                return match.group(2), ""
        return None

    def reg_query(self, key: str, name: str | None) -> str | None:
        found = self.reg_query_typed(key, name)
        return None if found is None else found[1]

    # ------------------------------------------------------------ files, paths

    def windows_temp_dir(self) -> Path:
        if self._temp_dir is None:
            temp = self.run("cmd", "/c", "echo %TEMP%").stdout.strip()
            self._temp_dir = self.unix_path(temp)
        return self._temp_dir

    def use_temp_dir(self, windows_path: str) -> Path:
        """Makes windows_path (created when missing) %TEMP% and %TMP% of the
        user, restarts Wine so that programs see it, and returns it as a Unix
        path."""
        folder = self.unix_path(windows_path)
        folder.mkdir(parents=True, exist_ok=True)
        for name in ("TEMP", "TMP"):
            self.reg_add(r"HKCU\Environment", name, "REG_SZ", windows_path)
        self.restart_wine()
        self._temp_dir = folder
        return folder

    def unix_path(self, windows_path: str) -> Path:
        return Path(self._winepath("-u", windows_path))

    def windows_path(self, unix_path: Path | str) -> str:
        return self._winepath("-w", str(unix_path))

    def run_printing(self, *args: str, cwd: Path | str | None = None,
                     timeout: float = 120) -> subprocess.CompletedProcess:
        """run(..., check=False) for a program that prints on every path (a
        batch file that echoes its exit code, winepath): a start that Wine
        did not make (_wine_did_not_start) is made again, up to three times."""
        for _ in range(3):
            result = self.run(*args, cwd=cwd, timeout=timeout, check=False)
            if not _wine_did_not_start(result.returncode, result.stdout + result.stderr):
                break
            time.sleep(1)
        return result

    def _winepath(self, *args: str) -> str:
        result = self.run_printing("winepath", *args)
        if result.returncode == 0:
            return result.stdout.strip()
        raise HarnessError(f"wine64 winepath {' '.join(args)} -> exit "
                           f"{result.returncode}: {result.stdout}{result.stderr}")

    def make_cd(self, source: Path | str | None = None, files: Iterable[Any] = (),
                name: str = "cd") -> Path:
        self._require_started()
        dest = self.tmp / name
        if source is not None:
            shutil.copytree(source, dest, dirs_exist_ok=True)
        dest.mkdir(parents=True, exist_ok=True)
        for entry in files:
            if isinstance(entry, tuple):
                src, target = entry
            else:
                src, target = entry, None
            src_path = Path(src) if isinstance(src, Path) or os.sep in str(src) else build_file(
                str(src))
            target_path = dest / (target or src_path.name)
            target_path.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(src_path, target_path)
        return dest

    def map_drive(self, letter: str, unix_dir: Path | str, kind: str = "cdrom") -> None:
        self._require_started()
        drive = letter.rstrip(":").lower() + ":"
        link = self.prefix / "dosdevices" / drive
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(Path(unix_dir).resolve())
        self.reg_add(r"HKLM\Software\Wine\Drives", drive, "REG_SZ", kind)
        # Wine's mount manager learns of drives when it starts.
        self.restart_wine()

    def restart_wine(self) -> None:
        """Ends every Windows program of the session and restarts Wine's server
        and services (the prefix and the display stay)."""
        self._require_started()
        for process in self._processes:
            process.kill()
        self._processes = []
        subprocess.run([self.wineserver, "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        if self._server is not None:
            try:
                self._server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait(timeout=15)
        self._server = subprocess.Popen(
            [self.wineserver, "-f", "-p"], env=self.env, stdin=subprocess.DEVNULL,
            stdout=self._log("wineserver"), stderr=subprocess.STDOUT, start_new_session=True)
        self._wait_for_server()
        self.run("wineboot", timeout=300)

    # ------------------------------------------------------------------ driver

    def driver(self, *args: Any, check: bool = False, run_timeout: float | None = None,
               **options: Any) -> DriverResult:
        self._require_started()
        argv = [str(a) for a in args] + _options(options)
        if run_timeout is None:
            waits = [float(options.get(k) or 0) for k in ("timeout", "wait")]
            run_timeout = 60 + sum(waits)
        for _ in range(3):
            result = _run_to_files([self.wine, str(build_file("cdtest.exe")), *argv],
                                   env=self.env, cwd=str(self.tmp), timeout=run_timeout)
            parsed = DriverResult(argv, result.returncode, result.stdout, result.stderr)
            if not _wine_did_not_start(result.returncode, result.stdout + result.stderr):
                break
            time.sleep(1)
        if check and not parsed.ok:
            raise DriverError(parsed)
        return parsed

    def list_windows(self, **sel: Any) -> list[dict]:
        return self.driver("list", **sel).records

    def find_window(self, **sel: Any) -> dict | None:
        found = [w for w in self.list_windows(**sel) if "hwnd" in w]
        visible = [w for w in found if w.get("visible")]
        return (visible or found or [None])[0]

    def wait_window(self, timeout: float = 30, **sel: Any) -> dict:
        return self.driver("wait", check=True, timeout=timeout, **sel).first

    def dump(self, timeout: float = 5, **sel: Any) -> Dump:
        return Dump(self.driver("dump", check=True, timeout=timeout, **sel).records)

    def answers(self, timeout: float = 2, **sel: Any) -> bool:
        """Whether the window's thread handles a sent message within timeout
        seconds (a thread that is blocked does not)."""
        result = self.driver("answers", timeout=timeout, **sel)
        return bool(result.records and result.records[0].get("answers"))

    def click(self, timeout: float = 5, **sel: Any) -> dict:
        return self.driver("click", check=True, timeout=timeout, **sel).first

    def move_mouse(self, x: int | None = None, y: int | None = None, timeout: float = 5,
                   **sel: Any) -> dict:
        return self.driver("move", check=True, x=x, y=y, timeout=timeout, **sel).first

    def keys(self, *keys: str, timeout: float = 5, **sel: Any) -> dict:
        return self.driver("keys", *keys, check=True, timeout=timeout, **sel).first

    def message_box(self, timeout: float = 10, **sel: Any) -> dict:
        return self.driver("msgbox", check=True, timeout=timeout, **sel).first

    def find_message_box(self, **sel: Any) -> dict | None:
        result = self.driver("msgbox", timeout=0, **sel)
        return result.first if result.ok else None

    def answer_message_box(self, button: str, timeout: float = 10, **sel: Any) -> dict:
        return self.driver("answer", check=True, button=button, timeout=timeout,
                           **sel).first

    def close_window(self, wait: float = 10, process: bool = False, **sel: Any) -> dict:
        return self.driver("close", check=True, wait=wait, process=process, **sel).first

    def wait_process_exit(self, timeout: float = 30, pid: int | None = None,
                          **sel: Any) -> dict:
        return self.driver("wait-exit", check=True, pid=pid, timeout=timeout,
                           **sel).first

    def processes(self, exe: str | None = None, env: str | None = None) -> list[dict]:
        return self.driver("ps", check=True, exe=exe, env=env).records

    def drives(self) -> list[dict]:
        return self.driver("drives", check=True).records

    # -------------------------------------------------------------- screenshot

    def screenshot(self, path: Path | str | None = None) -> Path:
        self._require_started()
        if not self.display:
            raise HarnessError("no X display in this session")
        if path is None:
            self._count += 1
            path = self.tmp / f"screenshot-{self._count:02d}.png"
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        env = dict(os.environ, DISPLAY=self.display)
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", "-display", self.display, str(path)],
                           env=env, stdin=subprocess.DEVNULL, capture_output=True, check=True,
                           timeout=60)
        elif shutil.which("xwd") and shutil.which("convert"):
            xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display], env=env,
                                 stdin=subprocess.DEVNULL, capture_output=True, check=True,
                                 timeout=60)
            subprocess.run(["convert", "xwd:-", str(path)], input=xwd.stdout, env=env,
                           capture_output=True, check=True, timeout=60)
        else:
            raise HarnessError("neither import nor xwd+convert found (apt-get install "
                               "imagemagick)")
        return path
