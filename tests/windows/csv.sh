#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teachers' Windows program under Wine writes the class's CSVs byte for byte as the Linux
# build does, and a PDF of the class.
#   csv.sh LINUX_SUIVI WINDOWS_FOLDER
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
source "$(dirname "$0")/wine.sh"
mkdir -p "$work/Eleves/KAZOU" "$work/Eleves/Journal"

# Three pupils: series in the results files, answers in the journals, a name with an accent.
header='date;série;niveau;nombre;réponse;juste;temps_ms'
printf 'Niveau atteint :\n3\nTes résultats :\nNiveau 1 : 12 points.\nNiveau 3 : 25 points.' \
  >"$work/Eleves/KAZOU/Anna"
printf '%s\n2026-03-02 09:00:05;2026-03-02 09:00:00;3;47;47;1;900\n2026-03-02 09:00:09;2026-03-02 09:00:00;3;35;53;0;1500\n' \
  "$header" >"$work/Eleves/Journal/Anna.csv"
printf 'Niveau atteint\n1\nTes résultats :\n' >"$work/Eleves/KAZOU/Léo"
printf 'Niveau atteint :\n2\nTes résultats :\nNiveau 2 : 7 points.' >"$work/Eleves/KAZOU/Zoé"
printf '%s\n2026-03-03 10:00:04;2026-03-03 10:00:00;2;8;8;1;1100\n2026-03-03 10:00:08;2026-03-03 10:00:00;2;6;9;0;2100\n' \
  "$header" >"$work/Eleves/Journal/Zoé.csv"

cd "$work"
for options in "--csv" "--csv --quantites" "--csv --groupes"; do
  # shellcheck disable=SC2086
  "$linux" $options Eleves >linux.csv
  # shellcheck disable=SC2086
  wine "$windows/constellation-suivi.exe" $options Eleves >windows.csv
  [ -s linux.csv ] || fail "$options: no CSV from Linux"
  cmp linux.csv windows.csv || fail "$options: the CSVs differ: $(diff <(od -c linux.csv) <(od -c windows.csv) | head)"
done
wine "$windows/constellation-suivi.exe" --pdf classe.pdf Eleves
[ "$(head -c 5 classe.pdf)" = "%PDF-" ] || fail "no PDF of the class"
pdftoppm -r 50 -png classe.pdf "${PDF_PAGES:-$work/page}"
echo "PASS: csv"
