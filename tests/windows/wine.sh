# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests of this folder: a fresh folder of the test's own ($work) with a home
# (Wine's Documents) and a Wine folder set up in it, both removed at the end, and fail().
work=$(mktemp -d)
cleanups=()
finish() {
  for step in "${cleanups[@]}"; do eval "$step" || true; done
  WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$work/home" WINEPREFIX="$work/wine" WINEDEBUG=-all
# No prompts to fetch Wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
wineboot -i >/dev/null 2>&1
wineserver -w
