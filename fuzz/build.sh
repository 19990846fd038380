#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of the results-file reader, of the journal's reader and writer,
# and of a pupil's page and class row into OUTDIR, with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; the libraries get the same flags. Prints each target's path.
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
# The widget-free libraries that the programs link, built by CMake with the fuzzers'
# compiler and instrumentation; each fuzzer links what it uses.
cmake -S "$root" -B "$out/core-build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="${flags[*]} -fsanitize=fuzzer-no-link" > /dev/null
cmake --build "$out/core-build" --target constellation_reports -j "$(nproc)" > /dev/null
libraries=("$out/core-build/reports/libconstellation_reports.a"
           "$out/core-build/records/libconstellation_records.a"
           "$out/core-build/rules/libconstellation_rules.a")
build() {
    local name="$1"
    clang++ "${flags[@]}" -fsanitize=fuzzer -I"$root" -I"$root/records" -I"$root/rules" \
        -I"$root/reports" \
        $(pkg-config --cflags Qt6Core) "$root/fuzz/$name.cpp" "${libraries[@]}" \
        $(pkg-config --libs Qt6Core) -o "$out/$name"
    echo "$out/$name"
}
build results_fuzzer
build journal_fuzzer
build pupilpage_fuzzer
