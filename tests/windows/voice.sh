#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows voice under Wine, which has no French voice: handed a text, it says
# in one line on standard error why there is no voice, and ends, so that the pupils' program
# goes on in silence.
#   voice.sh WINDOWS_FOLDER
set -euo pipefail
windows=$(realpath "$1")
source "$(dirname "$0")/wine.sh"

status=0
printf 'quarante-sept\n' | timeout 60 wine "$windows/constellation-voix.exe" >"$work/out" \
  2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status, not 1"
[ ! -s "$work/out" ] || fail "something on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
grep -q '^constellation : pas de voix : ' "$work/err" || fail "the line says: $(cat "$work/err")"
echo "PASS: voice"
