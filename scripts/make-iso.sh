#!/usr/bin/env bash
# Makes a CD image of a CD folder, as it would be burnt:
#
#   scripts/make-iso.sh CD_FOLDER OUT.iso [--label TEXT]
#
# The image is ISO 9660 with Joliet names (the names Windows shows), written by
# xorriso. The volume label is autorun.inf's label= unless --label gives one
# (at most 32 characters; Windows shows the first 16, the most Joliet holds).
# Names that Joliet, ISO 9660 or Windows cannot carry are refused before
# anything is written, each with its file named: more than 64 characters, the
# characters * / : ; ? \ " < > | or control characters, a trailing dot or
# blank, characters outside Unicode's basic plane, names that differ only in
# letter case, folders deeper than 8 levels, paths over 255 characters, links
# and special files. The image is then read back through its Joliet names
# (xorriso -indev ... -find) and its files extracted and compared with the
# folder: the same files with the same bytes, or the image is removed and the
# script fails. Exit codes: 0 done, 1 refused or failed, 2 usage.
set -euo pipefail

usage() {
  sed -n '2,18p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

folder="" out="" label=""
while [ $# -gt 0 ]; do
  case "$1" in
    --label)
      [ $# -ge 2 ] || usage
      label=$2 label_given=1
      shift 2
      ;;
    --label=*) label=${1#--label=} label_given=1; shift ;;
    -h|--help) usage ;;
    -*) echo "make-iso.sh: unknown option $1" >&2; usage ;;
    *)
      if [ -z "$folder" ]; then folder=$1
      elif [ -z "$out" ]; then out=$1
      else usage
      fi
      shift
      ;;
  esac
done
[ -n "$folder" ] && [ -n "$out" ] || usage
if [ ! -d "$folder" ]; then
  echo "make-iso.sh: no CD folder $folder" >&2
  exit 1
fi
case "$(realpath -m "$out")/" in
  "$(realpath "$folder")"/*)
    echo "make-iso.sh: $out lies inside the CD folder $folder: write the image elsewhere" >&2
    exit 1
    ;;
esac
if ! command -v xorriso >/dev/null; then
  echo "make-iso.sh: xorriso not found (apt-get install xorriso, or scripts/install-deps.sh)" >&2
  exit 1
fi

# Checks every name and prints the label to use (autorun.inf's label= when no
# --label was given); prints each refusal and ends with 1 when there is one.
label=$(python3 - "$folder" "${label_given:+$label}" "${label_given:-0}" <<'PY'
import os
import sys
from pathlib import Path

folder, given_label, given = Path(sys.argv[1]), sys.argv[2], sys.argv[3] == "1"
FORBIDDEN = set('*/:;?\\"<>|')
MAX_NAME, MAX_DEPTH, MAX_PATH = 64, 8, 255
problems = []


def refuse(path: str, why: str) -> None:
    problems.append(f"{path}: {why}")


def check_name(rel: str, name: str) -> None:
    try:
        text = os.fsdecode(name).encode("utf-8", "strict").decode("utf-8")
    except UnicodeError:
        refuse(rel, "the name is not UTF-8 text, so it has no Joliet form")
        return
    if len(text) > MAX_NAME:
        refuse(rel, f"the name has {len(text)} characters, Joliet holds {MAX_NAME}")
    bad = sorted({c for c in text if c in FORBIDDEN or ord(c) < 0x20})
    if bad:
        shown = " ".join(repr(c) for c in bad)
        refuse(rel, f"the name holds {shown}, which Joliet or Windows cannot carry")
    if any(ord(c) > 0xFFFF for c in text):
        refuse(rel, "the name holds a character outside Unicode's basic plane, which "
                    "Joliet cannot carry")
    if text.endswith((".", " ")):
        refuse(rel, "the name ends with a dot or a blank, which Windows drops")


for top, dirs, files in os.walk(folder, followlinks=False):
    here = Path(top)
    rel_dir = here.relative_to(folder)
    depth = len(rel_dir.parts) + 1  # the root is level 1
    seen: dict[str, str] = {}
    for name in sorted(dirs + files):
        path = here / name
        rel = (rel_dir / name).as_posix()
        check_name(rel, name)
        if path.is_symlink():
            refuse(rel, "a link: copy the file it points at into the folder instead")
        elif not (path.is_file() or path.is_dir()):
            refuse(rel, "neither a file nor a folder")
        if path.is_dir() and not path.is_symlink() and depth + 1 > MAX_DEPTH:
            refuse(rel, f"a folder at level {depth + 1}: ISO 9660 holds {MAX_DEPTH} levels")
        if len(rel) + 1 > MAX_PATH:
            refuse(rel, f"the path has {len(rel) + 1} characters, ISO 9660 holds {MAX_PATH}")
        key = name.lower()
        if key in seen:
            refuse(rel, f"differs from {(rel_dir / seen[key]).as_posix()} only in letter "
                        "case: Windows would see one of them")
        seen[key] = name
    dirs[:] = [d for d in dirs if not (here / d).is_symlink()]

if given:
    label = given_label
else:
    label = ""
    inf = [p for p in folder.iterdir() if p.name.lower() == "autorun.inf" and p.is_file()]
    if inf:
        section = ""
        for line in inf[0].read_bytes().decode("latin-1").splitlines():
            line = line.strip()
            if line.startswith("["):
                section = line.lower()
            elif section == "[autorun]" and "=" in line:
                key, value = line.split("=", 1)
                if key.strip().lower() == "label":
                    label = value.strip()
    if not label:
        label = folder.resolve().name
        print(f"make-iso.sh: no label= in autorun.inf: the label is the folder's name "
              f"{label!r} (--label sets one)", file=sys.stderr)
if not label:
    problems.append("the label is empty")
elif len(label) > 32:
    problems.append(f"the label {label!r} has {len(label)} characters, ISO 9660 holds 32")
elif len(label) > 16:
    print(f"make-iso.sh: the label {label!r} is longer than the 16 characters Joliet "
          f"holds: Windows shows {label[:16]!r}", file=sys.stderr)
for problem in problems:
    print(f"make-iso.sh: refused: {problem}", file=sys.stderr)
if problems:
    sys.exit(1)
print(label)
PY
) || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/make-iso.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "make-iso.sh: $*" >&2
  rm -f "$out"
  exit 1
}

rm -f "$out"
if ! xorriso -report_about WARNING -outdev "$out" -joliet on -volid "$label" \
    -map "$folder" / -commit >"$work/write.log" 2>&1; then
  cat "$work/write.log" >&2
  fail "xorriso could not write $out"
fi

# Read back what Windows reads: the Joliet tree (Rock Ridge left aside).
read_back=(xorriso -report_about WARNING -rockridge off -joliet on -indev "$out")
"${read_back[@]}" -find / -type f >"$work/listed" 2>"$work/read.log" \
  || { cat "$work/read.log" >&2; fail "xorriso could not read $out back"; }
sed -n "s/^'\/\(.*\)'$/\1/p" "$work/listed" | sed "s/'\"'\"'/'/g" | sort >"$work/image-files"
(cd "$folder" && find . -type f | sed 's|^\./||' | sort) >"$work/folder-files"
if ! diff "$work/folder-files" "$work/image-files" >"$work/files.diff"; then
  sed -n 's/^< /  missing from the image: /p; s/^> /  only in the image: /p' \
    "$work/files.diff" >&2
  fail "the image does not list the folder's files"
fi
"${read_back[@]}" -osirrox on -extract / "$work/extracted" >"$work/extract.log" 2>&1 \
  || { cat "$work/extract.log" >&2; fail "xorriso could not extract $out"; }
differ=0
while IFS= read -r file; do
  if ! cmp -s "$folder/$file" "$work/extracted/$file"; then
    echo "  differs: $file" >&2
    differ=1
  fi
done <"$work/folder-files"
[ "$differ" = 0 ] || fail "files of the image differ from the folder's"

count=$(wc -l <"$work/folder-files")
echo "$out: $count files, label '$label', $(stat -c %s "$out") bytes; read back: the same" \
  "files with the same bytes"
sed 's/^/  /' "$work/image-files"
