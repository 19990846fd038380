#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printed pages of the made-up class, as pictures for the README: the class table, a pupil's
# page, a parents' page, the class per quantity, the first group and this week's page,
# printed with --pdf and rendered with pdftoppm (poppler-utils).
# Usage: bash tools/suivishots/paper.sh [OUT]   (default packaging/screenshots; BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-packaging/screenshots}"
build="${BUILD_DIR:-build}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/CP" "$scratch/shots"
"$build/tools/suivishots" "$scratch/shots" "$scratch/CP/Eleves"
suivi="$build/suivi/constellation-suivi"
"$suivi" --pdf "$scratch/classe.pdf" "$scratch/CP/Eleves"
"$suivi" --pdf "$scratch/eleve.pdf" --eleve Camille "$scratch/CP/Eleves"
"$suivi" --pdf "$scratch/parents.pdf" --parents "$scratch/CP/Eleves" 2> /dev/null
"$suivi" --pdf "$scratch/quantites.pdf" --quantites "$scratch/CP/Eleves"
"$suivi" --pdf "$scratch/groupes.pdf" --groupes "$scratch/CP/Eleves"
"$suivi" --pdf "$scratch/semaine.pdf" --semaine "$scratch/CP/Eleves"
for kind in classe eleve parents quantites groupes semaine; do
  pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$scratch/$kind.pdf" "$out/suivi-papier-$kind"
done
