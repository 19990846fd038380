#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the test programs again with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own, and runs them there; any failure or sanitizer report fails.
#   sanitizers.sh SOURCE_DIR BUILD_DIR PROGRAM...
# The programs (tests/robustness/CMakeLists.txt passes them): every tst_*.cpp of tests/rules, tests/records, tests/reports,
# tests/pupils and tests/suivi, and the fault, bad-input and cut-journal tests of this folder. Left out: end-to-end
# and package tests, the kill and long-use tests (the memory figure means nothing under ASan),
# and the sanitizer, valgrind and fuzzing tests themselves.
set -euo pipefail
usage="usage: sanitizers.sh SOURCE_DIR BUILD_DIR PROGRAM..."
src="$(cd "${1:?$usage}" && pwd)"
out="${2:?$usage}"
programs=("${@:3}")
[ ${#programs[@]} -gt 0 ] || { echo "$usage" >&2; exit 2; }

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
cmake --build "$out" --target robust_sanitized_suite -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$src/tests/robustness/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
regex="^($(IFS='|'; echo "${programs[*]}"))\$"
ctest --test-dir "$out" --output-on-failure --no-tests=error -R "$regex"
