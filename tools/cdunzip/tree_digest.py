#!/usr/bin/env python3
"""tree_digest.py FOLDER: one SHA-256 over a folder's tree as an extractor
left it: every folder and file by its path relative to FOLDER, each file's
bytes and its modification time in whole seconds. The same tree gives the
same digest whoever wrote it; an empty or missing folder gives "empty"."""
import hashlib
import os
import sys


def digest(root):
    if not os.path.isdir(root):
        return "empty"
    lines = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        for d in dirs:
            path = os.path.join(folder, d)
            kind = "link" if os.path.islink(path) else "dir"
            lines.append("%s %s" % (kind, os.path.normpath(os.path.join(rel, d))))
        for f in files:
            path = os.path.join(folder, f)
            name = os.path.normpath(os.path.join(rel, f))
            if os.path.islink(path):
                lines.append("link %s" % name)
                continue
            content = hashlib.sha256()
            with open(path, "rb") as handle:
                for block in iter(lambda: handle.read(1 << 20), b""):
                    content.update(block)
            content = content.hexdigest()
            lines.append("file %s %s %d" % (name, content, int(os.stat(path).st_mtime)))
    if not lines:
        return "empty"
    lines.sort()
    return hashlib.sha256("\n".join(lines).encode("utf-8", "surrogateescape")).hexdigest()[:16]


if __name__ == "__main__":
    print(digest(sys.argv[1]))
