#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its benchmarks in Release, then runs them on a private Xvfb:
# start-up, memory and idle CPU against a bare Qt window (at full speed and on 15 % of one core),
# then what a pupil waits for once the window is up (a question, a right answer, a large class, a
# long history).
# Usage: bash scripts/bench.sh [runs [idle seconds]]   (30 runs, 20 s; BUILD_DIR, default build)
# Figures swing with other load: take them on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-30}"
idle="${2:-20}"
build="${BUILD_DIR:-build}"

bash scripts/setup.sh --bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONSTELLATION_BENCHMARKS=ON > /dev/null
cmake --build "$build" -j"$(nproc)" \
  --target constellation bench_barewindow bench_startup bench_handlers

scratch="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2> /dev/null || true
    wait "$xvfb" 2> /dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# -displayfd picks a free display and writes its number once the server is ready;
# -noreset keeps it up between the short-lived clients of the benchmark.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp \
  3> "$scratch/display" 2> "$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  grep -q . "$scratch/display" 2> /dev/null && break
  kill -0 "$xvfb" 2> /dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$scratch/display" || { echo "Xvfb gave no display number" >&2; exit 1; }
DISPLAY=":$(head -n1 "$scratch/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
# Qt wants a private runtime folder, and warns on every start without one.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "Qt $(qtpaths6 --qt-version 2> /dev/null || echo '?'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/tools/bench_startup" --runs "$runs" --idle "$idle" \
  "$build/tools/bench_barewindow" "$build/constellation"
# A slow school computer: 15 % of one core (needs root for its cgroup).
if [ "$(id -u)" -eq 0 ]; then
  "$build/tools/bench_startup" --runs "$runs" --idle 0 --quota 15 \
    "$build/tools/bench_barewindow" "$build/constellation"
fi
# Its data folders go on the build folder's disk, where the program would write them.
(cd "$build" && ./tools/bench_handlers)
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
