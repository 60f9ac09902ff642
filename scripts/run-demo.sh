#!/usr/bin/env bash
# Builds the x86_64 menu program, assembles the demo CD in build/win64/demo-cd
# and runs autorun.exe from it under wine64 (on Xvfb when there is no DISPLAY),
# saving a screenshot to build/win64/demo-screenshot.png. Without a display the
# program is ended after the screenshot; with one it runs until closed.
# Extra arguments go to tests/e2e/run_demo.py (e.g. --windows-version win10).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/build-for-wine.sh
export CDMENU_BUILD_DIR="$root/build/win64"
exec python3 tests/e2e/run_demo.py "$@"
