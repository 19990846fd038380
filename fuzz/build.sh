#!/usr/bin/env bash
# Builds the libFuzzer targets of the results-file reader, of the journal's reader and writer,
# and of a pupil's page and class row into OUTDIR, with clang, AddressSanitizer and UndefinedBehaviorSanitizer; the core's
# sources they use get the same flags. Prints each target's path.
#   fuzz/build.sh OUTDIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: fuzz/build.sh OUTDIR}"
if ! command -v clang++ > /dev/null || ! pkg-config --exists Qt6Core; then
    echo "fuzz/build.sh: clang++ or pkg-config's Qt6Core is missing (scripts/setup.sh installs them)" >&2
    exit 77
fi
mkdir -p "$out"
flags=(-std=c++20 -Wall -Wextra -g -O1 -fPIC -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
build() {
    local name="$1"
    shift
    clang++ "${flags[@]}" -I"$root" $(pkg-config --cflags Qt6Core) \
        "$root/fuzz/$name.cpp" "$@" "$root/core/ioerror.cpp" \
        $(pkg-config --libs Qt6Core) -o "$out/$name"
    echo "$out/$name"
}
build results_fuzzer "$root/core/resultsfile.cpp" "$root/core/regularfile.cpp"
build journal_fuzzer "$root/core/journal.cpp" "$root/core/journalline.cpp" \
    "$root/core/regularfile.cpp"
build pupilpage_fuzzer "$root/core/pupilpage.cpp" "$root/core/classtable.cpp" \
    "$root/core/datafolder.cpp" "$root/core/journal.cpp" "$root/core/journalline.cpp" \
    "$root/core/journalscan.cpp" "$root/core/levels.cpp" "$root/core/regularfile.cpp" \
    "$root/core/resultsfile.cpp" "$root/core/seriesscores.cpp"
