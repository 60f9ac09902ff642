#!/usr/bin/env bash
# write_archives.sh TREE OUTDIR: writes zip archives of TREE with four
# different writers, each as it usually writes and in the streaming form
# that puts sizes and CRCs in data descriptors after the data.
set -euo pipefail
tree=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
for tool in zip 7z bsdtar python3; do
  command -v "$tool" >/dev/null || { echo "missing writer: $tool" >&2; exit 1; }
done
cd "$tree"
zip -qrX "$out/infozip.zip" .
zip -qrX0 "$out/infozip-stored.zip" .
zip -qrX - . | cat >"$out/infozip-stream.zip"
7z a -tzip -bd -bso0 "$out/7z.zip" . >/dev/null
7z a -tzip -mx=0 -bd -bso0 "$out/7z-stored.zip" . >/dev/null
bsdtar --format zip -cf "$out/bsdtar.zip" .
bsdtar --format zip -cf - . | cat >"$out/bsdtar-stream.zip"
python3 - "$out" <<'PY'
import os, sys, zipfile
out = sys.argv[1]

class Unseekable:
    """A file that cannot seek, so zipfile writes data descriptors."""
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()

def write(target, compression):
    with zipfile.ZipFile(target, "w", compression) as z:
        for folder, dirs, files in sorted(os.walk(".")):
            dirs.sort()
            rel = os.path.relpath(folder, ".")
            if rel != "." and not files and not dirs:
                z.write(folder, rel + "/")
            for name in sorted(files):
                z.write(os.path.join(folder, name), os.path.normpath(os.path.join(rel, name)))

write(os.path.join(out, "python.zip"), zipfile.ZIP_DEFLATED)
write(os.path.join(out, "python-stored.zip"), zipfile.ZIP_STORED)
with open(os.path.join(out, "python-stream.zip"), "wb") as f:
    write(Unseekable(f), zipfile.ZIP_DEFLATED)
PY
