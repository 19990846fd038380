#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the manual pages as built for the package: man formats each without a warning, the
# teachers' program's page describes exactly the options that its --help lists and mentions no
# other, and its exit codes are those the program gives.
# Usage: manual_pages.sh SUIVI_PROGRAM PAGES_DIR
set -euo pipefail
suivi=$1
pages=$2

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

command -v man > /dev/null || { echo "FAIL: man is missing (bash scripts/setup.sh --tests)"; exit 1; }

# As lintian formats a page, with every warning of groff and of man.
for page in constellation.1 constellation-suivi.1; do
  if [ ! -f "$pages/$page" ]; then
    fail "no $page in $pages"
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$pages/$page" 2>&1 > /dev/null) || true
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done

# The long options in a text, one a line, sorted; troff's \- read as a hyphen.
long_options() {
  sed 's/\\-/-/g' | grep -oE -- '--[[:alnum:]][[:alnum:]-]*' | sort -u || true
}
# The lines of a section of a page, from its .SH heading to the next.
section() {
  awk -v name="$2" '/^\.SH / { inside = ($0 == ".SH " name || $0 == ".SH \"" name "\"") ; next }
                    inside' "$1"
}
# The tags of a section's tagged paragraphs: the line after each .TP.
tags() {
  section "$1" "$2" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }'
}

page=$pages/constellation-suivi.1
help=$("$suivi" --help) || fail "$suivi --help failed"
listed=$(long_options <<< "$help")
described=$(tags "$page" OPTIONS | long_options)
mentioned=$(long_options < "$page")
[ -n "$listed" ] || fail "--help lists no option"
if [ "$listed" != "$described" ]; then
  fail "the options of --help and of the page's OPTIONS differ:" \
    "$(diff <(echo "$listed") <(echo "$described") | grep '^[<>]' | tr '\n' ' ')" \
    "(<: only in --help, >: only in the page)"
fi
stale=$(comm -13 <(echo "$listed") <(echo "$mentioned"))
[ -z "$stale" ] || fail "the page mentions options that --help does not list: $stale"

# Each exit code that the program gives has its paragraph in the page.
codes=$(tags "$page" "CODE DE SORTIE" | sed -n 's/^\.B \([0-9]*\)$/\1/p' | sort -u)
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
for run in "0 --help" "1 --csv $empty/Eleves" "2 --csv --csv"; do
  read -r expected arguments <<< "$run"
  status=0
  # shellcheck disable=SC2086 # the words of the arguments
  "$suivi" $arguments > /dev/null 2>&1 || status=$?
  [ "$status" = "$expected" ] || fail "constellation-suivi $arguments ends with $status, not $expected"
  grep -qx "$status" <<< "$codes" || fail "the page's CODE DE SORTIE lacks $status ($arguments)"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "manual pages: all checks passed"
