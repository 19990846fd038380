#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pupils' program on a private Xvfb, for the README: in full screen on a 1920 x 1080 board,
# in a window with the on-screen keypad, and in full screen with the keypad, each on a question
# of a series (xdotool, ImageMagick's import).
# Usage: bash tools/pupilshots/shots.sh [OUT]   (default packaging/screenshots; BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(realpath "${1:-packaging/screenshots}")"
program="$(realpath "${BUILD_DIR:-build}/constellation")"
scratch="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server"; rm -rf "$scratch"' EXIT

# One shot: the screen's size, the options of this computer, the file to write, the client's
# width drawn; "band" last when the keypad fills the band right of the exercise in full screen.
shoot() {
  local size="$1" options="$2" file="$3" band="${5:-}"
  rm -rf "$scratch/run" && mkdir -p "$scratch/run/Eleves/KAZOU" "$scratch/run/config/Constellation"
  printf 'Niveau atteint\n1\nTes r\xc3\xa9sultats :\n' > "$scratch/run/Eleves/KAZOU/Camille"
  printf '[General]\n%s\n' "$options" > "$scratch/run/config/Constellation/constellation.conf"
  Xvfb :97 -screen 0 "${size}x24" -dpi 96 -noreset -nolisten tcp 2> /dev/null &
  server=$!
  sleep 1
  (cd "$scratch/run" && DISPLAY=:97 XDG_CONFIG_HOME="$scratch/run/config" "$program" > /dev/null 2>&1 &)
  sleep 2
  export DISPLAY=:97
  local window
  window="$(xdotool search --sync --onlyvisible --name '^Identifier une quantit' | head -1)"
  xdotool windowfocus --sync "$window"
  # Where the client's points stand on the screen: scaled alike, centred under the menu bar; with
  # the band, as tall as the screen allows, on the left (a screen wide enough for the band).
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The menu bar scales in full screen: its height is where the band's colour starts at the
  # screen's right edge; in a window, what the client leaves.
  local menu design="$4" scale
  import -window root "$scratch/first.png"
  convert "$scratch/first.png" -crop "1x200+$((WIDTH - 1))+0" +repage txt:- > "$scratch/column.txt"
  menu="$(awk -F'[,:]' '/#FBB1FC/ { print $2; exit }' "$scratch/column.txt")"
  if [ "$WIDTH" -lt 1900 ]; then menu=$((HEIGHT - 650)); fi
  scale="$(python3 -c "print(min($WIDTH/$design, ($HEIGHT-$menu)/650))")"
  if [ -n "$band" ]; then
    at() { python3 -c "s=$scale; print(int($X+$1*s), int($Y+$menu+$2*s))"; }
  else
    at() { python3 -c "s=$scale; print(int($X+($WIDTH-$design*s)/2+$1*s), int($Y+$menu+($HEIGHT-$menu-650*s)/2+$2*s))"; }
  fi
  xdotool mousemove $(at 143 382) click 1 key ctrl+a type Camille
  sleep 1
  xdotool mousemove $(at 171 500) click 1
  sleep 1
  xdotool key Return
  sleep 1.5
  import -window root "$scratch/shot.png"
  convert "$scratch/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$file"
  kill "$server"
  server=""
  sleep 0.5
}
mkdir -p "$out"
shoot 1920x1080 "pleinEcran=true" pupils-plein-ecran.png 900
shoot 1280x1024 "clavierEcran=true" pupils-clavier.png 1120
shoot 1920x1080 "$(printf 'pleinEcran=true\nclavierEcran=true')" pupils-clavier-plein-ecran.png 900 band
