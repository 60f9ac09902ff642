#!/usr/bin/env bash
# Fails unless VerBuild.dll exports exactly the four version functions under
# their plain names (no stdcall "@0" decoration, no leading underscore).
set -euo pipefail
objdump=$1
dll=$2
names=$("$objdump" -p "$dll" | awk '
  /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
  table && /^[[:space:]]*\[[[:space:]]*[0-9]+\]/ { print $NF; next }
  table && NF == 0 { table = 0 }' | sort | tr '\n' ' ')
expected="GetBuildNumber GetMajorVersion GetMinorVersion GetPlatformId "
echo "$dll exports: $names"
if [ "$names" != "$expected" ]; then
  echo "expected exactly: $expected" >&2
  exit 1
fi
