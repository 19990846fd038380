#!/usr/bin/env bash
# Builds the libFuzzer targets of the results-file reader, of the journal's reader and writer,
# and of a pupil's page and class row into OUTDIR, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; the core gets the same flags. Prints each target's path.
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
       -fsanitize=address,undefined -fno-sanitize-recover=all)
# The whole core, compiled once with the fuzzers' instrumentation: each fuzzer links what it uses.
core="$out/libcore.a"
rm -f "$core"
for source in "$root"/core/*.cpp; do
    object="$out/core-$(basename "$source" .cpp).o"
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -I"$root" $(pkg-config --cflags Qt6Core) \
        -c "$source" -o "$object"
    ar rcs "$core" "$object"
done
build() {
    local name="$1"
    clang++ "${flags[@]}" -fsanitize=fuzzer -I"$root" $(pkg-config --cflags Qt6Core) \
        "$root/fuzz/$name.cpp" "$core" $(pkg-config --libs Qt6Core) -o "$out/$name"
    echo "$out/$name"
}
build results_fuzzer
build journal_fuzzer
build pupilpage_fuzzer
