#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers, then fuzzes each for a third of SECONDS from its committed seeds; any finding
# (crash, sanitizer report, failed check, leak, timeout) fails. New inputs go to OUTDIR, not the
# seeds.
#   fuzz/run.sh OUTDIR [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: fuzz/run.sh OUTDIR [SECONDS]}"
seconds="${2:-60}"
bash "$root/fuzz/build.sh" "$out" > /dev/null
# Each input goes through a real file: in memory where there is room, it runs twice as fast.
# The scratch folder goes even when a finding ends the fuzzer before its own clean-up.
memory=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then memory=/dev/shm; fi
scratch="$(mktemp -d "$memory/fuzzers.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# Runs one fuzzer: its name, its dictionary and its seeds.
fuzz() {
    local name="$1" dict="$2" seeds="$3"
    mkdir -p "$out/$name-corpus" "$out/$name-findings"
    # libFuzzer's own code for a finding is 77, which CTest reads as "skipped" here: use 1.
    "$out/$name" -max_total_time="$((seconds / 3))" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -error_exitcode=1 -timeout_exitcode=1 \
        -dict="$dict" -artifact_prefix="$out/$name-findings/" -print_final_stats=1 \
        "$out/$name-corpus" "$seeds"
}
fuzz results_fuzzer "$root/fuzz/results.dict" "$root/fuzz/corpus"
fuzz journal_fuzzer "$root/fuzz/journal.dict" "$root/fuzz/journal-corpus"
fuzz pupilpage_fuzzer "$root/fuzz/journal.dict" "$root/fuzz/pupilpage-corpus"
