#!/usr/bin/env bash
# Builds the fuzzer, then fuzzes for SECONDS from the committed seeds; any finding (crash,
# sanitizer report, failed check, leak, timeout) fails. New inputs go to OUTDIR, not the seeds.
#   fuzz/run.sh OUTDIR [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: fuzz/run.sh OUTDIR [SECONDS]}"
seconds="${2:-60}"
fuzzer="$(bash "$root/fuzz/build.sh" "$out")"
mkdir -p "$out/corpus" "$out/findings"
# Each input goes through a real file: in memory where there is room, it runs twice as fast.
# The scratch folder goes even when a finding ends the fuzzer before its own clean-up.
memory=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then memory=/dev/shm; fi
scratch="$(mktemp -d "$memory/results_fuzzer.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# libFuzzer's own code for a finding is 77, which CTest reads as "skipped" here: use 1.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -error_exitcode=1 -timeout_exitcode=1 \
    -dict="$root/fuzz/results.dict" -artifact_prefix="$out/findings/" -print_final_stats=1 \
    "$out/corpus" "$root/fuzz/corpus"
