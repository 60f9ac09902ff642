#!/usr/bin/env bash
# check-sizes.sh LIMIT FILE [LIMIT FILE ...]: fails when a file we put on the
# CD is larger than its limit in bytes (what a CD author copies, so what a
# user's drive reads before the menu shows).
set -euo pipefail
status=0
while [ $# -ge 2 ]; do
  limit=$1 file=$2
  shift 2
  size=$(stat -c %s "$file")
  if [ "$size" -gt "$limit" ]; then
    echo "$file: $size bytes, more than the limit of $limit"
    status=1
  else
    echo "$file: $size bytes (limit $limit)"
  fi
done
[ $# -eq 0 ] || { echo "usage: $0 LIMIT FILE [LIMIT FILE ...]"; exit 2; }
exit $status
