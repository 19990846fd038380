#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program under valgrind's memcheck and fails on memory that the program's own code
# definitely lost: a loss record whose first frame past the allocator lies in the program
# itself (our code is linked into it statically) or in one of our source files. Qt, fontconfig
# and the rest keep their own caches until exit; what they lose is theirs to fix, and shown only.
#   valgrind.sh SOURCE_DIR PROGRAM [TEST FUNCTIONS...]
set -uo pipefail
src="$(cd "${1:?usage: valgrind.sh SOURCE_DIR PROGRAM [FUNCTIONS...]}" && pwd)"
program="$(readlink -f "${2:?usage: valgrind.sh SOURCE_DIR PROGRAM [FUNCTIONS...]}")"
shift 2
if ! command -v valgrind > /dev/null; then
    echo "valgrind.sh: valgrind is not installed (scripts/setup.sh installs it)"
    exit 77
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=40 \
    --log-file="$log" "$program" "$@"
status=$?
if [ "$status" -ne 0 ]; then
    echo "valgrind.sh: $(basename "$program") failed under valgrind (exit $status)"
    cat "$log"
    exit 1
fi

# Our source files, for frames that name a file rather than an object.
sources="$(cd "$src" && find app exercise players tests -name '*.cpp' -o -name '*.h' |
    xargs -n1 basename | sort -u | tr '\n' ' ')"
awk -v program="$program" -v sources=" $sources " '
    function flush() {
        if (record != "" && ours) { print record; lost++ }
        else if (record != "") others++
        record = ""; ours = 0; past = 0
    }
    { line = $0; sub(/^==[0-9]+== ?/, "", line) }
    line ~ /definitely lost in loss record/ { flush(); record = line "\n"; next }
    record != "" && line == "" { flush(); next }
    record != "" {
        record = record line "\n"
        if (past) next
        if (line ~ /vgpreload_memcheck|vg_replace_malloc/) next
        past = 1
        if (index(line, "(in " program ")")) ours = 1
        else if (match(line, /\(([^():]+):[0-9]+\)$/)) {
            file = substr(line, RSTART + 1)
            sub(/:[0-9]+\)$/, "", file)
            if (index(sources, " " file " ")) ours = 1
        }
    }
    END {
        flush()
        printf "valgrind.sh: %d loss records of our code, %d of libraries\n", lost + 0, others + 0
        exit lost > 0
    }
' "$log"
