#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A mixed classroom on one folder: a Linux computer and a Windows one (under Wine, whose Z:
# drive reaches the same folder) save one pupil's series at the same instant, TRIALS times. In
# each trial one takes the pupil's presence and the other sees it held, and the file keeps
# both series once each. A series saved alone is the same bytes from either system.
#   mixed.sh LINUX_SAVER WINDOWS_SAVER [TRIALS]   (the Windows saver of a build, whose wine.sh
#                                                 finds Qt's libraries)
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
wine="$(dirname "$windows")/wine.sh"
trials=${3:-20}
source "$(dirname "$0")/wine.sh"
# One server kept for the whole test, so that each Windows start takes a moment, not seconds.
wineserver -p
for _ in 1 2; do "$wine" "$windows" >/dev/null 2>&1 || true; done

registered='Niveau atteint :\n2\nTes résultats :\nNiveau 2 : 9 points.'
fresh() {
  rm -rf "$1" && mkdir -p "$1/Eleves/KAZOU"
  printf "$registered" >"$1/Eleves/KAZOU/Zoé"
}
now_ms() { date +%s%3N; }

# Alone, each system writes the same bytes for the same series.
for side in linux windows; do
  fresh "$work/$side"
  saver=("$linux")
  [ $side = windows ] && saver=("$wine" "$windows")
  (cd "$work/$side" && "${saver[@]}" Eleves/KAZOU/ Zoé "Niveau 2 : 14 points." $(($(now_ms) + 3000)) $side) \
    >"$work/$side.out" || fail "$side alone: $(cat "$work/$side.out")"
done
cmp "$work/linux/Eleves/KAZOU/Zoé" "$work/windows/Eleves/KAZOU/Zoé" ||
  fail "the two systems wrote different bytes"
printf "$registered\nNiveau 2 : 14 points." | cmp - "$work/linux/Eleves/KAZOU/Zoé" ||
  fail "the series was not saved as expected"

for trial in $(seq "$trials"); do
  fresh "$work/class"
  cd "$work/class"
  instant=$(($(now_ms) + 4000))
  "$linux" Eleves/KAZOU/ Zoé "Niveau 2 : 11 points." $instant linux >"$work/linux.out" &
  first=$!
  "$wine" "$windows" Eleves/KAZOU/ Zoé "Niveau 2 : 13 points." $instant windows \
    >"$work/windows.out" || true
  wait $first || true
  answers="$(tr -d '\r' <"$work/linux.out") / $(tr -d '\r' <"$work/windows.out")"
  case "$answers" in
    "taken / held by linux" | "held by windows / taken") ;;
    *) fail "trial $trial: presence said $answers" ;;
  esac
  file="$work/class/Eleves/KAZOU/Zoé"
  for line in "Niveau 2 : 9 points." "Niveau 2 : 11 points." "Niveau 2 : 13 points."; do
    [ "$(grep -cxF "$line" "$file")" -eq 1 ] || fail "trial $trial: not once: $line: $(cat "$file")"
  done
  [ "$(wc -l <"$file")" -eq 5 ] || fail "trial $trial: $(cat "$file")"
  echo "trial $trial: $answers"
done
echo "PASS: mixed classroom, $trials trials"
