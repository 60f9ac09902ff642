"""What a run of the menu changed on the machine, for run_cd.py.

A snapshot (`take_snapshot`) holds the registry values the menu may write
(every key the CD's menu files name for marks, checkboxes and Run entries, the
maker's key, the Run keys), the scheduled tasks of the prefix and the files of
the temporary folder. `print_summary` compares two snapshots and prints what
was created, changed or removed, naming the menu element a value belongs to,
with the programs the run started.
"""

from __future__ import annotations

import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path

from harness import WineSession

HIVES = ("HKLM", "HKCU")
RUN_KEYS = (r"SOFTWARE\Microsoft\Windows\CurrentVersion\Run",
            r"SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce",
            r"SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Run")
MAKER_KEYS = (r"SOFTWARE\QUENTARBIX", r"SOFTWARE\Wow6432Node\QUENTARBIX")
HIVE_NAMES = {"HKEY_LOCAL_MACHINE": "HKLM", "HKEY_CURRENT_USER": "HKCU"}
# Wine's schtasks makes tasks from XML files only, so the menu's
# "schtasks /Create ... /TR program" makes none under Wine.
TASKS_NOTE = " (Wine's schtasks makes none from a command line: --record shows the command)"
ELEMENT_SECTION = re.compile(r"^\[(Button|Picture|Checkbox)_(\d+)\]$", re.I)


@dataclass
class Element:
    """A menu element that writes a registry value."""
    section: str  # e.g. Button_1
    caption: str
    kind: str  # "installed mark", "checkbox value" or "Run entry"
    key: str  # the key (without hive) as the menu file spells it


@dataclass
class Snapshot:
    # (key, name) in upper case (the registry ignores letter case) -> (type, data)
    values: dict[tuple[str, str], tuple[str, str]] = field(default_factory=dict)
    # the same -> (key, name) as the registry spells them
    spelling: dict[tuple[str, str], tuple[str, str]] = field(default_factory=dict)
    tasks: dict[str, str] = field(default_factory=dict)  # name -> what it runs
    temp_files: dict[str, int] = field(default_factory=dict)  # relative path -> size


def _untagged(value: str) -> str:
    return re.sub(r"^\[[A-Z0-9.]+\]", "", value)


def registry_elements(cd: Path) -> dict[str, list[Element]]:
    """The registry keys (without hive, upper case) the CD's menu files name
    for installed marks, checkbox values and Run entries, with the elements
    that name them."""
    found: dict[str, list[Element]] = {}
    for ini in sorted(cd.glob("*.ini")):
        section, keys = None, {}
        lines = ini.read_bytes().decode("latin-1").replace("\r\n", "\n").replace("\r", "\n")
        for line in lines.split("\n") + ["[end]"]:
            line = line.split(";", 1)[0].strip()
            if line.startswith("["):
                if section is not None:
                    _add_section(found, section, keys)
                match = ELEMENT_SECTION.match(line)
                section, keys = (f"{match.group(1)}_{match.group(2)}" if match else None), {}
            elif section is not None and "=" in line:
                key, value = line.split("=", 1)
                keys.setdefault(key, _untagged(value))
    return found


def _add_section(found: dict[str, list[Element]], section: str, keys: dict[str, str]) -> None:
    caption = keys.get("Caption") or keys.get("ToolTip") or ""
    checkbox = section.lower().startswith("checkbox")
    if keys.get("State1_RegKey"):
        kind = "checkbox value" if checkbox else "installed mark"
        found.setdefault(keys["State1_RegKey"].upper(), []).append(
            Element(section, caption, kind, keys["State1_RegKey"]))
    if keys.get("Run_RegKey"):
        found.setdefault(keys["Run_RegKey"].upper(), []).append(
            Element(section, caption, "Run entry", keys["Run_RegKey"]))


def _registry_keys(elements: dict[str, list[Element]]) -> list[str]:
    """The keys to read, parents first (their listings spell the subkeys as
    the registry does)."""
    spelt = {key.upper(): key for key in RUN_KEYS + MAKER_KEYS}
    for upper, named in elements.items():
        spelt.setdefault(upper, named[0].key)
    wanted = [key for key in sorted(spelt)
              if not any(key.startswith(other + "\\") for other in spelt)]
    return [f"{hive}\\{spelt[key]}" for hive in HIVES for key in wanted]


def _read_registry(wine: WineSession, keys: list[str], snapshot: Snapshot) -> None:
    """Reads the values below keys (with their subkeys) into the snapshot,
    with one batch file."""
    batch = wine.tmp / "registry-snapshot.bat"
    lines = ["@echo off"] + [f'reg query "{key}" /s /reg:64 2>nul' for key in keys]
    batch.write_bytes("\r\n".join(lines).encode("latin-1") + b"\r\n")
    output = wine.run("cmd", "/c", "Z:" + str(batch).replace("/", "\\"), check=False).stdout
    key = ""
    for line in output.splitlines():
        line = line.rstrip("\r")
        if line.startswith("HKEY_"):
            hive, _, rest = line.partition("\\")
            key = f"{HIVE_NAMES.get(hive, hive)}\\{rest}"
            continue
        match = re.match(r"^    (.*?)    (REG_[A-Z_]+)(?:    (.*))?$", line)
        if match and key:
            name = "" if match.group(1) == "(Default)" else match.group(1)
            where = (key.upper(), name.upper())
            snapshot.values[where] = (match.group(2), match.group(3) or "")
            snapshot.spelling.setdefault(where, (key, name))


def _task_runs(path: Path) -> str:
    """What a scheduled task of Wine's store runs (its XML's command and
    arguments), or why that is not known."""
    try:
        text = path.read_bytes()
        if text.startswith(b"\xff\xfe"):
            text = text.decode("utf-16").encode("utf-8")
        root = ElementTree.fromstring(re.sub(rb"<\?xml[^>]*\?>", b"", text))
    except (OSError, ElementTree.ParseError, UnicodeError) as error:
        return f"(not read: {error})"
    words = []
    for element in root.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        if tag in ("Command", "Arguments") and element.text:
            words.append(element.text.strip())
    return " ".join(words) or "(no command)"


def _tasks(wine: WineSession) -> dict[str, str]:
    system = wine.prefix / "drive_c" / "windows" / "system32"
    folders = [p for p in system.iterdir() if p.name.lower() == "tasks" and p.is_dir()]
    if not folders:
        return {}
    folder = folders[0]
    return {p.relative_to(folder).as_posix(): _task_runs(p)
            for p in sorted(folder.rglob("*")) if p.is_file()}


def _temp_files(wine: WineSession) -> dict[str, int]:
    temp = wine.windows_temp_dir()
    return {p.relative_to(temp).as_posix(): p.stat().st_size
            for p in sorted(temp.rglob("*")) if p.is_file()}


def take_snapshot(wine: WineSession, elements: dict[str, list[Element]]) -> Snapshot:
    snapshot = Snapshot(tasks=_tasks(wine), temp_files=_temp_files(wine))
    _read_registry(wine, _registry_keys(elements), snapshot)
    return snapshot


def _shown(value: tuple[str, str] | None) -> str:
    if value is None:
        return "(none)"
    kind, data = value
    return f'"{data}"' if kind in ("REG_SZ", "REG_EXPAND_SZ") else f"{data} ({kind})"


def _owner(key: str, name: str, elements: dict[str, list[Element]]) -> Element | None:
    """The element whose value (key without hive, name) is; None for values
    no element names."""
    _, _, path = key.partition("\\")
    for element in elements.get(path.upper(), []):
        return element
    return None


def changes(before: Snapshot, after: Snapshot,
            elements: dict[str, list[Element]]) -> dict[str, list[str]]:
    """The summary's lines, by group."""
    groups: dict[str, list[str]] = {"installed marks": [], "checkbox values": [], "Run keys": [],
                                    "other registry values": [], "scheduled tasks": [],
                                    "files left in the temporary folder": []}
    for where in sorted(set(before.values) | set(after.values)):
        old, new = before.values.get(where), after.values.get(where)
        if old == new:
            continue
        key, name = after.spelling.get(where) or before.spelling[where]
        how = ("created" if old is None else "removed" if new is None
               else f"changed from {_shown(old)}")
        line = f'{key} "{name or "(Default)"}" = {_shown(new)} ({how})'
        owner = _owner(key, name, elements)
        run_key = any(key.upper().endswith(k.upper()) for k in RUN_KEYS)
        if owner is not None:
            line += f", {owner.section} {owner.caption!r}"
        if run_key or (owner is not None and owner.kind == "Run entry"):
            groups["Run keys"].append(line)
        elif owner is not None and owner.kind == "checkbox value":
            groups["checkbox values"].append(line)
        elif owner is not None:
            groups["installed marks"].append(line)
        else:
            groups["other registry values"].append(line)
    for name in sorted(set(before.tasks) | set(after.tasks)):
        if name not in after.tasks:
            groups["scheduled tasks"].append(f"{name} (removed)")
        elif name not in before.tasks:
            groups["scheduled tasks"].append(f"{name} (created): runs {after.tasks[name]}")
        elif before.tasks[name] != after.tasks[name]:
            groups["scheduled tasks"].append(f"{name} (changed): runs {after.tasks[name]}")
    for name in sorted(after.temp_files):
        if before.temp_files.get(name) != after.temp_files[name]:
            how = "new" if name not in before.temp_files else "changed"
            groups["files left in the temporary folder"].append(
                f"{name} ({after.temp_files[name]} bytes, {how})")
    return groups


def recorded_programs(record: Path) -> list[str]:
    """The programs the recording stand-in caught, from its record file: one
    line each, the command line and the folder it was started in."""
    if not record.exists():
        return []
    started, command, folder = [], "", ""
    for line in record.read_bytes().decode("latin-1").splitlines():
        if line.startswith("command line: "):
            command = line[len("command line: "):]
        elif line.startswith("folder: "):
            folder = line[len("folder: "):]
        elif line == "end":
            started.append(f"{command}   (in {folder})")
    return started


def print_summary(groups: dict[str, list[str]], programs: list[str], programs_note: str) -> None:
    print("What the run changed:")
    order = ["installed marks", "checkbox values", "Run keys", "scheduled tasks"]
    for name in order:
        _print_group(name if name != "scheduled tasks" else name + TASKS_NOTE, groups[name])
    _print_group(f"programs started{programs_note}", programs)
    _print_group("files left in the temporary folder", groups["files left in the temporary folder"])
    if groups["other registry values"]:
        _print_group("other registry values", groups["other registry values"])


def _print_group(name: str, lines: list[str]) -> None:
    if not lines:
        print(f"  {name}: none")
        return
    print(f"  {name}:")
    for line in lines:
        print(f"    {line}")
