#!/usr/bin/env python3
"""real_archives_test.py CDUNZIP [TABLE]: unpacks every archive of the
real-world collection (CDMENU_REAL_ZIPS, default /work/shared/zip/real: the
zip test data of Go, yauzl, jszip, libzip and libarchive) with cdunzip and
holds each to its row in TABLE (real_archives.tsv beside this script):

    archive <TAB> tree digest <TAB> ZipError numbers <TAB> why

The digest is tree_digest.py's (paths, bytes and modification times, with
TZ=UTC); "-" for no ZipError. Besides its row, every archive must leave no
temporary file behind, and cdunzip's exit status must be 0 exactly when no
ZipError was raised, so that no archive succeeds silently. An archive
without a row fails the test. Exit status 77 (skipped) when the collection
is not there."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tree_digest import digest  # noqa: E402


def run(cdunzip, archive, work):
    target = os.path.join(work, "x")
    env = dict(os.environ, TZ="UTC")
    proc = subprocess.run([cdunzip, archive, target], stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, timeout=120)
    err = proc.stderr.decode("utf-8", "replace")
    numbers = sorted({int(n) for n in re.findall(r"^ZipError (\d+):", err, re.M)})
    leftovers = [f for _, _, files in os.walk(work) for f in files if f.startswith("~cdz")]
    return proc.returncode, ",".join(map(str, numbers)) or "-", digest(target), leftovers, err


def main():
    cdunzip = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    table_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "real_archives.tsv")
    collection = os.environ.get("CDMENU_REAL_ZIPS", "/work/shared/zip/real")
    if not os.path.isdir(collection):
        print("no real-world archives at %s: skipped" % collection)
        return 77
    table = {}
    for line in open(table_path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        name, tree, errors, why = line.rstrip("\n").split("\t")
        table[name] = (tree, errors, why)
    failed = 0
    checked = 0
    work = tempfile.mkdtemp(prefix="cdunzip-real.")
    try:
        for name in sorted(os.listdir(collection)):
            if not name.endswith((".zip", ".jar")):
                continue
            shutil.rmtree(work)
            os.makedirs(work)
            status, errors, tree, leftovers, err = run(cdunzip, os.path.join(collection, name), work)
            problems = []
            if name not in table:
                problems.append("no row in the table (got %s %s)" % (tree, errors))
            else:
                want_tree, want_errors, _ = table[name]
                if tree != want_tree:
                    problems.append("tree %s, expected %s" % (tree, want_tree))
                if errors != want_errors:
                    problems.append("ZipErrors %s, expected %s" % (errors, want_errors))
            if leftovers:
                problems.append("temporary files left: %s" % leftovers)
            if (status == 0) != (errors == "-"):
                problems.append("exit status %d with ZipErrors %s" % (status, errors))
            if problems:
                failed += 1
                print("FAIL %s: %s" % (name, "; ".join(problems)))
                if err:
                    print("     " + err.strip().replace("\n", "\n     "))
            checked += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d archives, %d failed" % (checked, failed))
    return 1 if failed or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
