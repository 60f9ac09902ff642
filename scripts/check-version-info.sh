#!/usr/bin/env bash
# check-version-info.sh VERSION FILE...: fails unless every file carries a
# version resource of the company QUENTARBIX whose file and product versions
# are VERSION (the build's one version).
set -euo pipefail
version=$1; shift
status=0
for file in "$@"; do
  # The resource's texts are UTF-16: each key is followed by its value.
  texts=$(strings -el "$file" | tr '\n' '|')
  for pair in "CompanyName|QUENTARBIX" "FileVersion|$version" "ProductVersion|$version" \
              "ProductName|" "FileDescription|" "OriginalFilename|$(basename "$file")"; do
    if [[ $texts != *"|$pair"* ]]; then
      echo "$file: no \"${pair%%|*}\" of \"${pair#*|}\" in its version resource"
      status=1
    fi
  done
  [ $status -ne 0 ] || echo "$file: version $version of QUENTARBIX"
done
exit $status
