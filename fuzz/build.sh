#!/usr/bin/env bash
# Builds the libFuzzer target of the results-file reader into OUTDIR, with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer; the reader's sources get the same flags.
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
clang++ "${flags[@]}" -I"$root" $(pkg-config --cflags Qt6Core) \
    "$root/fuzz/results_fuzzer.cpp" "$root/core/resultsfile.cpp" \
    $(pkg-config --libs Qt6Core) -o "$out/results_fuzzer"
echo "$out/results_fuzzer"
