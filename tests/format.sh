#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the tree is not as clang-format (.clang-format at the root) writes it.
#   format.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: format.sh SOURCE_DIR}"
command -v clang-format > /dev/null || { echo "clang-format is missing (scripts/setup.sh --tests)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
fi
