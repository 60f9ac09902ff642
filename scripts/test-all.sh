#!/usr/bin/env bash
# Builds all three presets and runs every test: the native unit tests, the
# release build's checks, the Win32 and end-to-end tests under wine64 (in
# fresh prefixes, headless under Xvfb), a short fuzzing run and the hostile
# cases under AddressSanitizer and UndefinedBehaviorSanitizer.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1

# Jobs for the builds and the tests: one per core, at most 8 (every
# end-to-end test boots Wine prefixes of its own; more at once only load the
# machine); CDMENU_JOBS=N asks for fewer.
jobs=${CDMENU_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
export CDMENU_JOBS=$jobs

failed_steps=()
passed_total=0
failed_total=0

step() {  # step NAME COMMAND...
  local name=$1
  shift
  echo "=== $name"
  "$@" || failed_steps+=("$name;")
}

run_ctest() {  # run_ctest PRESET
  local log
  log=$(mktemp)
  ctest --preset "$1" -j "$jobs" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed_total=$((failed_total + BASH_REMATCH[1]))
    passed_total=$((passed_total + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  rm -f "$log"
  return "$status"
}

for preset in native win32 win64; do
  step "configure $preset" cmake --preset "$preset"
  step "build $preset" cmake --build --preset "$preset" -j "$jobs"
done
step "tests native" run_ctest native
step "tests win32" run_ctest win32
step "tests win64" run_ctest win64
if [ -x fuzz/run.sh ]; then
  step "fuzz zip extraction" fuzz/run.sh "${CDMENU_FUZZ_SECONDS:-60}"
fi
step "hostile cases under the sanitizers" scripts/sanitize-hostile.sh

echo
if [ ${#failed_steps[@]} -gt 0 ]; then
  echo "Failed steps: ${failed_steps[*]}"
fi
echo "all suites: $passed_total passed, $failed_total failed"
[ ${#failed_steps[@]} -eq 0 ] && [ "$failed_total" -eq 0 ] && [ "$passed_total" -gt 0 ]
