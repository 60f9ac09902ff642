#!/usr/bin/env bash
# check-imports.sh OBJDUMP [--only DLL,DLL,...] FILE...
# Fails when one of the given PE files imports a DLL that Windows does not
# ship, or, with --only, any DLL outside the list.
set -euo pipefail
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|advapi32|ole32|oleaut32|gdiplus|urlmon|wininet|msvcrt|ntdll|version|ws2_32|uxtheme)\.dll$'
reason="which is not a system DLL"
if [ "${1:-}" = --only ]; then
  allowed="^(${2//,/|})\.dll$"
  reason="which is not among $2"
  shift 2
fi
status=0
for file in "$@"; do
  dlls=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$file: no imports found"; status=1; continue; }
  while read -r dll; do
    if ! [[ $dll =~ $allowed ]]; then echo "$file imports $dll, $reason"; status=1; fi
  done <<< "$dlls"
  echo "$file imports: $(echo $dlls)"
done
exit $status
