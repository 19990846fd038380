#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing and builds in Release into build/ (scripts/build.sh runs
# scripts/setup.sh first), then makes the Debian package in build/packages/, shows what lintian
# says of it on standard error, and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package
bash scripts/build.sh
cpack --config build/CPackConfig.cmake | tee build/cpack.log
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' build/cpack.log)
[ -n "$deb" ] || { echo "cpack made no .deb" >&2; exit 1; }
lintian "$deb" >&2 || { echo "lintian finds errors in $deb" >&2; exit 1; }
echo "$deb"
