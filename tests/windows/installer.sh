#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine on a private Xvfb: a silent install for every user, the Start menu's
# entries and what « Applications et fonctionnalités » shows; the pupils' program started from
# its entry works in the user's Documents; the silent uninstall removes the program and leaves
# the pupils' files.
#   installer.sh SETUP.EXE
set -euo pipefail
setup=$(realpath "$1")
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY="$display"
source "$(dirname "$0")/wine.sh"
cleanups+=("kill $server")

wine "$setup" /S
wineserver -w
program="$WINEPREFIX/drive_c/Program Files/Constellation"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
for file in constellation.exe constellation-suivi.exe constellation-suivi-fenetre.exe \
  constellation-voix.exe desinstaller.exe Qt6Core.dll platforms/qwindows.dll \
  fonts/LiberationSerif-Regular.ttf translations/qtbase_fr.qm NOTICE.txt; do
  [ -f "$program/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Constellation.lnk" ] || fail "no Start menu entry « Constellation »"
[ -f "$menu/Constellation — suivi des élèves.lnk" ] ||
  fail "no Start menu entry « Constellation — suivi des élèves »"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Constellation'
entry=$(wine reg query "$key" | tr -d '\r')
for value in "DisplayName    REG_SZ    Constellation" "DisplayVersion    REG_SZ    1.0" \
  "Publisher    REG_SZ    Constellation" 'QuietUninstallString    REG_SZ    "C:\Program Files\Constellation\desinstaller.exe" /S'; do
  grep -qF "$value" <<<"$entry" || fail "the uninstall entry lacks: $value"
done

# From the Start menu: the window, then a pupil registered as a pupil does it.
wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Constellation.lnk"
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Identifier une quantit' | head -1)
[ -n "$window" ] || fail "the pupils' window did not show"
xdotool windowfocus --sync "$window"
# The name field and « Inscrire », from the window's top-left corner (its layout table).
xdotool mousemove --window "$window" 178 189 click 1 key ctrl+a type --delay 30 "Zoé"
xdotool mousemove --window "$window" 174 245 click 1
pupil="$HOME/Eleves/KAZOU/Zoé"
for _ in $(seq 100); do [ -f "$pupil" ] && break; sleep 0.1; done
[ -f "$pupil" ] || fail "no results file in Documents\\Eleves\\KAZOU"
cmp -s "$pupil" <(printf 'Niveau atteint\n1\nTes résultats :\n') ||
  fail "the results file differs from Linux's: $(od -c "$pupil" | head -3)"
xdotool windowclose "$window" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

wine "C:\\Program Files\\Constellation\\desinstaller.exe" /S
wineserver -w
# NSIS's uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 100); do [ -e "$program" ] || break; sleep 0.1; done
[ ! -e "$program" ] || fail "left in Program Files: $(ls "$program")"
[ ! -e "$menu/Constellation.lnk" ] || fail "the Start menu entry stayed"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry stayed"
[ -f "$pupil" ] || fail "the uninstaller removed the pupils' files"
echo "PASS: installer"
