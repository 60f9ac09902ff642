#!/usr/bin/env bash
# Rewrites the key tables of docs/cd-authoring.md from the configuration
# readers' own key tables (the native tool keydoc; the test guide_key_tables
# fails while the guide and the readers disagree).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
cmake --preset native >/dev/null
cmake --build --preset native --target keydoc
build/native/keydoc --update docs/cd-authoring.md
