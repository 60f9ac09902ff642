#!/usr/bin/env bash
# Fails when one of the given PE files imports a DLL that Windows does not ship.
set -euo pipefail
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|advapi32|ole32|oleaut32|gdiplus|urlmon|wininet|msvcrt|ntdll|version|ws2_32|uxtheme)\.dll$'
status=0
for file in "$@"; do
  dlls=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$file: no imports found"; status=1; continue; }
  while read -r dll; do
    if ! [[ $dll =~ $allowed ]]; then echo "$file imports $dll, which is not a system DLL"; status=1; fi
  done <<< "$dlls"
  echo "$file imports: $(echo $dlls)"
done
exit $status
