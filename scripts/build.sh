#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds the program in Release into build/; with --tests, the
# tests as well, after installing their tools.
#   build.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") testing=OFF ;;
  --tests) testing=ON ;;
  *) echo "usage: build.sh [--tests]" >&2; exit 2 ;;
esac
bash scripts/setup.sh ${1:-}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing > /dev/null
cmake --build build -j"$(nproc)"
