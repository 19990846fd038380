#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the teachers' readers and the pupils' share work again with clang's ThreadSanitizer in a
# build folder of their own, and runs there the tests that work on several threads; any failure
# or data race fails.
#   threads.sh SOURCE_DIR BUILD_DIR
# Skips (code 77) without clang and its ThreadSanitizer runtime (scripts/setup.sh --tests
# installs them).
set -euo pipefail
usage="usage: threads.sh SOURCE_DIR BUILD_DIR"
src="$(cd "${1:?$usage}" && pwd)"
out="${2:?$usage}"

sanitize="-fsanitize=thread -fno-omit-frame-pointer"
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ > /dev/null ||
    ! echo 'int main() {}' | clang++ $sanitize -x c++ - -o "$probe/a.out" 2> /dev/null ||
    ! "$probe/a.out"; then
    echo "threads.sh: clang++ with its ThreadSanitizer runtime is missing" \
        "(scripts/setup.sh --tests installs them)"
    exit 77
fi
# Suppressions match function names: without the symbolizer the frames are unnamed, and a
# suppressed race in a library fails the test.
if ! command -v llvm-symbolizer > /dev/null; then
    echo "threads.sh: llvm-symbolizer is missing (scripts/setup.sh --tests installs it)"
    exit 77
fi

# The class table, the class per quantity, the window that reads both again off its thread, its
# prints that wait for a reading, and the readings themselves.
# The pupils' recorder and window, whose file work on the share runs on a thread of its own.
programs=(tests/reports/tst_classreaders tests/reports/tst_classtable
    tests/reports/tst_classquantities tests/suivi/tst_suivi tests/suivi/tst_paper
    tests/suivi/tst_backgroundread tests/records/tst_sharework tests/records/tst_seriesrecorder
    tests/pupils/tst_share)
# The window's tests that read on a thread of their own: a large class's loading and its end,
# readings again (F5, and F5 with periods while files change), the quantities and the periods,
# the presence marks read again.
# The others read on the GUI thread alone, or run the program as a process, which
# ThreadSanitizer cannot follow through QProcess's clone().
window_tests=(largeClassLoadsBehindAProgressBar closingWhileLoadingEnds rereadKeepsTheView
    rereadsWhileReading quantitiesLeadToAPupilsPage periodChangesEveryView twoPeriodsSideBySide
    exportsAreTheSameBytes marksWhoPlaysNow)
# The exports asked for while the week, the groups or the quantities are read; the others read
# their PDFs with a program of poppler-utils.
paper_tests=(exportsAskedWhileReadingAllFollow)
# The pupils' window on a silent share, but for the one test that shows it: Qt paints a shown
# window through its own thread pool, whose hand-offs go through its futex locks, which
# ThreadSanitizer cannot see (a race reported inside Qt's allocations, none of ours).
share_tests=(changeOfPlayerKeepsTheSeries seriesEndKeepsTheSeries nextSeriesWhileOneIsOnItsWay
    choiceAnsweredLate refusalAnsweredLate refusedWhenItAnswers silentWithNothingKept
    registrationAnsweredLate)

cmake -S "$src" -B "$out" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" > /dev/null
jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8
cmake --build "$out" -j"$jobs" --target "${programs[@]##*/}"

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=$src/tests/robustness/tsan.supp"
export QT_QPA_PLATFORM=offscreen
for program in "${programs[@]}"; do
    echo "threads.sh: ${program##*/}"
    if [ "${program##*/}" = tst_suivi ]; then
        "$out/$program" "${window_tests[@]}"
    elif [ "${program##*/}" = tst_paper ]; then
        "$out/$program" "${paper_tests[@]}"
    elif [ "${program##*/}" = tst_share ]; then
        "$out/$program" "${share_tests[@]}"
    else
        "$out/$program"
    fi
done
