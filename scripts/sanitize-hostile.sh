#!/usr/bin/env bash
# scripts/sanitize-hostile.sh: the hostile cases under AddressSanitizer and
# UndefinedBehaviorSanitizer. Builds, into build/sanitize, the unit tests of
# the readers of hostile input only (pictures, PNG and deflate decoding, zip
# extraction, section counts, numbers out of range, the window model's sizes),
# cdcheck and its lint tests, with -fsanitize=address,undefined; runs their
# hostile cases, then cdcheck on two hostile CDs (tests/hostile/make_cd.py):
# show and lint on the one of odd values, show on the one past the section
# counts. Any report of a sanitizer fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD:-$root/build/sanitize}
flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The unit test files built (the fakes come with them) and the cases run.
unit_files='/(picture_check|png_decoder|deflate_decoder|zip_[a-z_]+|section_count_limit|window_model|dialog_section|menu_file|button_click|master_file)_test\.cpp$'
unit_cases='*PictureCheck*:*PngDecoder*:*DeflateDecoder*:*Zip*:*TheLimit*:*SectionLimit*:*WindowModel*:*DialogNumberKey*:*NumberOutOfRange*:*RefusedArchive*:*FileThatCannotBeRead*'
lint_cases='*LintRule*:LintLimits*:*LintImage*'
engine_cases='*PastThe*Count*'

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCDMENU_UNIT_ONLY=$unit_files" >/dev/null
cmake --build "$build" --target unit_tests cdcheck cdcheck_tests cdcheck_lint_tests \
  -j "${CDMENU_JOBS:-$(nproc)}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
"$build/unit_tests" --gtest_filter="$unit_cases" --gtest_brief=1
"$build/tools/cdcheck/cdcheck_lint_tests" --gtest_filter="$lint_cases" --gtest_brief=1
"$build/tools/cdcheck/cdcheck_tests" --gtest_filter="$engine_cases" --gtest_brief=1

work=$(mktemp -d /tmp/cdmenu-hostile.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$root/tests/hostile/make_cd.py" "$work/cd"
# cdcheck's own status (1 for lint's errors) is no failure here; a sanitizer's is.
for command in "show $work/cd/values --os WIN10 --model B001" "show $work/cd/values --os WIN7" \
  "lint $work/cd/values" "show $work/cd/counts --os WIN10 --model B001"; do
  status=0
  # shellcheck disable=SC2086
  "$build/cdcheck" $command >"$work/out.txt" 2>"$work/err.txt" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "cdcheck $command: status $status" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
done
echo "hostile cases: no sanitizer report"
