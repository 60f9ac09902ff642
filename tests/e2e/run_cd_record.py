"""The recording stand-in of run_cd.py --record: the CD's programs, the
programs inside its zip archives, Explorer, Windows Installer, the task
scheduler's schtasks and the programs that open text and HTML documents are
replaced by setup_recorder.exe,
which writes how it was started to the file CDMENU_SETUP_RECORD names and
ends. The menu then runs as usual, but nothing it starts runs."""

from __future__ import annotations

import io
import sys
import zipfile
from pathlib import Path

from harness import WineSession, build_file

# Programs the menu starts by name: a program of that name in the menu's own
# folder is found before the system's.
SYSTEM_PROGRAMS = ("explorer.exe", "msiexec.exe", "schtasks.exe")
# The document classes whose "open" command the stand-in takes over.
DOCUMENT_CLASSES = ("txtfile", "htmlfile")
# The CD's files that make the menu itself and stay.
MENU_FILES = ("autorun.exe", "res/smbiosinfo.exe")


def replace_in_zip(archive: Path, recorder: bytes) -> tuple[int, str]:
    """Rewrites the archive with every .exe entry replaced by the recorder;
    returns how many were replaced and, when the archive cannot be read
    here (it is left as it was), why."""
    try:
        with zipfile.ZipFile(archive) as source:
            entries = [(info, source.read(info)) for info in source.infolist()]
    except zipfile.BadZipFile:
        return 0, ""  # no archive: the menu refuses it too, nothing inside runs
    except (OSError, RuntimeError, NotImplementedError) as error:
        # Encrypted, a compression Python lacks, unreadable: its programs
        # could still run for real if the menu unpacks it.
        return 0, str(error) or type(error).__name__
    replaced = sum(1 for info, _ in entries if info.filename.lower().endswith(".exe"))
    if replaced == 0:
        return 0, ""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            if info.filename.lower().endswith(".exe"):
                data = recorder
            target.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED)
    archive.write_bytes(buffer.getvalue())
    return replaced, ""


def windows_name(path: Path) -> str:
    """A Unix path as Wine's drive Z: names it."""
    return "Z:" + str(path.resolve()).replace("/", "\\")


def put_recorder(cd: Path, wine: WineSession) -> list[str]:
    """Replaces the programs of the CD folder (a copy made for the run) and
    the system's document programs by the stand-in; returns what was
    replaced, for the run's report."""
    recorder = build_file("setup_recorder.exe").read_bytes()
    replaced = []
    for path in sorted(cd.rglob("*")):
        if not path.is_file():
            continue
        relative = path.relative_to(cd).as_posix()
        suffix = path.suffix.lower()
        if suffix == ".exe" and relative.lower() not in MENU_FILES:
            path.write_bytes(recorder)
            replaced.append(relative)
        elif suffix == ".zip":
            count, problem = replace_in_zip(path, recorder)
            if problem:
                print(f"warning: --record cannot rewrite {relative} ({problem}): a program "
                      "inside it runs for real if the menu unpacks it", file=sys.stderr)
            if count:
                replaced.append(f"{relative} ({count} program{'s' if count > 1 else ''} inside)")
    for name in SYSTEM_PROGRAMS:
        if not (cd / name).exists():
            (cd / name).write_bytes(recorder)
            replaced.append(f"{Path(name).stem} (as {name} beside autorun.exe)")
    opener = wine.tmp / "recorder" / "open.exe"
    opener.parent.mkdir(exist_ok=True)
    opener.write_bytes(recorder)
    command = f'"{windows_name(opener)}" "%1"'.replace("\\", "\\\\").replace('"', '\\"')
    lines = ["REGEDIT4", ""]
    for name in DOCUMENT_CLASSES:
        lines += [f"[HKEY_CLASSES_ROOT\\{name}\\shell\\open\\command]", f'@="{command}"', ""]
    associations = wine.tmp / "recorder" / "open.reg"
    associations.write_bytes("\r\n".join(lines).encode("latin-1"))
    import_reg(wine, associations)
    replaced.append("the programs that open " + " and ".join(DOCUMENT_CLASSES) + " documents")
    return replaced


def import_reg(wine: WineSession, path: Path) -> None:
    """Imports a registry file into the prefix (64-bit view); raises
    HarnessError with reg.exe's words when it refuses the file."""
    wine.run("reg", "import", windows_name(path), "/reg:64")
