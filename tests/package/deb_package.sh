#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build, checks it with lintian, installs it on this machine
# with apt, starts the installed program under Xvfb in a fresh folder and checks its window and
# its data folder, and the installed teachers' program's CSV of that folder; then starts both
# programs by their desktop entries' commands from / as an ordinary user with a home of its own,
# registers a pupil there and finds her in that home; then removes the package again, also when
# a step fails. Needs root: exits 77 (skipped) otherwise, and also when the package is already
# installed, which it would replace.
# Usage: deb_package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$(realpath "$1")
work=$2
package=constellation
program=/usr/bin/constellation
suivi=/usr/bin/constellation-suivi
title='^Identifier une quantité en constellation de type domino\.$'
suivi_title='^Constellation — suivi de la classe$'
applications=/usr/share/applications
docs=/usr/share/doc/$package
# The ordinary user that the menu's commands run as.
user=nobody
group=nogroup

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
die() {
  echo "FAIL: $*"
  exit 1
}
installed_state() {
  dpkg-query -W -f='${Status}' "$package" 2> /dev/null || true
}
# Removes the package; on failure shows apt's output and returns 1.
remove_package() {
  DEBIAN_FRONTEND=noninteractive timeout 240 apt-get remove -y -qq \
    -o DPkg::Lock::Timeout=120 "$package" > "$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; return 1; }
}

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package with apt needs root"
  exit 77
fi
for tool in cpack apt-get dpkg-deb dpkg-shlibdeps lintian man fc-list Xvfb xdotool flock setpriv; do
  command -v "$tool" > /dev/null || die "$tool is missing (bash scripts/setup.sh)"
done

# Two runs at once, from two build folders, would install and remove the package under each
# other.
exec 9> /tmp/constellation-deb-package-test.lock
flock -w 120 9 || die "another run of this test held the lock for 2 minutes"

if [ "$(installed_state)" = "install ok installed" ]; then
  echo "SKIP: the package $package is already installed here;" \
    "this test would replace it and then remove it"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"

installed=0
app=
xvfb=
home=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2> /dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; fi
  if [ -n "$home" ]; then rm -rf "$home"; fi
  if [ "$installed" = 1 ]; then
    echo "removing $package"
    remove_package || { echo "FAIL: could not remove $package"; exit 1; }
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The package; cpack first brings the whole build up to date, which takes minutes when it
# was not built yet.
timeout 600 cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; die "cpack failed"; }
debs=("$work"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  die "cpack made no single .deb: ${debs[*]}"
fi
deb=${debs[0]}
echo "package: $deb"

# The fonts listed by hand and the libraries found by shlibdeps, both.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in fonts-liberation fonts-urw-base35 fonts-dejavu-core qt6-translations-l10n \
  libqt6widgets6 libc6; do
  grep -qE "(^|, )$dep( |,|$)" <<< "$depends" || fail "Depends lacks $dep"
done
# Bitstream Charter, in an X font package: recommended, which apt installs along.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )xfonts-scalable( |,|$)" <<< "$recommends" ||
  fail "Recommends is '$recommends', without xfonts-scalable"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section is '$(dpkg-deb -f "$deb" Section)'"
dpkg-deb -f "$deb" Maintainer | grep -q '<constellation@example.org>$' ||
  fail "Maintainer is '$(dpkg-deb -f "$deb" Maintainer)'"

# What Debian's own checks say of the package: no error, and a manual page for every program.
timeout 300 lintian --fail-on none --display-info "$deb" > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; die "lintian could not check the package"; }
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors"; fi
if grep -q ' no-manual-page ' "$work/lintian.log"; then
  fail "lintian finds programs without a manual page"
fi

installed=1
(cd "$(dirname "$deb")" && DEBIAN_FRONTEND=noninteractive timeout 240 apt-get install -y -qq \
  -o DPkg::Lock::Timeout=120 "./$(basename "$deb")") > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; die "apt-get install failed"; }
state=$(installed_state)
[ "$state" = "install ok installed" ] || die "dpkg says '$state' after install"
[ -x "$program" ] || die "$program is not installed"

# The faces that the pupils' window asks for, brought by what the package depends on and
# recommends.
for face in "Liberation Serif" "Liberation Mono" "Bitstream Charter" "DejaVu Serif"; do
  [ -n "$(fc-list ":family=$face" file)" ] || fail "no font of the family $face once installed"
done

# The licence, the history and the manual pages, where an administrator looks for them; read
# from the package, since dpkg may be told to leave documentation off a machine.
# The text of a file of the package, unpacked when it ends in .gz; nothing when it is missing.
packed() {
  local text
  text=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ".$1" 2> /dev/null | base64 -w0) || true
  case "$1" in
    *.gz) base64 -d <<< "$text" | zcat 2> /dev/null || true ;;
    *) base64 -d <<< "$text" ;;
  esac
}
format='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
[ "$(packed "$docs/copyright" | head -n 1)" = "$format" ] ||
  fail "no machine-readable $docs/copyright in the package"
version=$(dpkg-deb -f "$deb" Version)
[[ $(packed "$docs/changelog.gz") == "$package ($version) "* ]] ||
  fail "$docs/changelog.gz does not begin with version $version"
for page in constellation constellation-suivi; do
  for folder in /usr/share/man/fr/man1 /usr/share/man/man1; do
    file=$folder/$page.1.gz
    [[ $'\n'$(packed "$file")$'\n' == *$'\n.SH NOM\n'* ]] || fail "no French page $file"
    # And man finds it, in French and in any other language.
    if [ -e "$file" ]; then
      language=en
      [ "$folder" = /usr/share/man/man1 ] || language=fr
      [ "$(man -L "$language" -w "$page" 2> /dev/null)" = "$file" ] ||
        fail "man -L $language finds '$(man -L "$language" -w "$page" 2> /dev/null)', not $file"
    fi
  done
done

# A display of our own; -noreset so that it stays up between clients.
timeout 300 Xvfb -noreset -nolisten tcp -displayfd 3 -screen 0 1024x768x24 \
  3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; die "Xvfb gave no display in 10 s"; }
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# As from a terminal: the installed program keeps the folder it is started in.
run=$(mktemp -d "$work/run.XXXXXX")
(cd "$run" && exec env -u QT_QPA_PLATFORM timeout 300 "$program" > "$work/program.log" 2>&1) &
app=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
if [ -z "$wid" ]; then
  cat "$work/program.log"
  die "no window titled like '$title' within 30 s"
fi
kill -0 "$app" 2> /dev/null || fail "the program ended after showing its window"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/ *Geometry: //p')
if ! [[ $geometry =~ ^([0-9]+)x([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -ne 900 ] ||
  [ "${BASH_REMATCH[2]}" -lt 650 ]; then
  fail "window is '$geometry', not 900 wide and at least 650 high"
fi
[ -d "$run/Eleves/KAZOU" ] || fail "no ./Eleves/KAZOU/ in the folder it started in"

kill "$app"
wait "$app" 2> /dev/null || true
app=

# The command of a desktop entry, one argument a line; its rules for quotes are the shell's
# double quotes, which xargs reads as well. An entry with field codes (%f, %u) is not for here.
menu_command() {
  local line
  line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$applications/$1.desktop")
  case "$line" in *%*) die "$1.desktop has field codes in '$line'" ;; esac
  xargs printf '%s\n' <<< "$line"
}
# Starts a desktop entry's command as a desktop does, from /, as the ordinary user with its own
# home and a bare environment; sets app.
start_from_menu() {
  local -a command
  mapfile -t command < <(menu_command "$1")
  (cd / && exec setpriv --reuid="$user" --regid="$group" --clear-groups \
    env -i HOME="$home" USER="$user" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    timeout 300 "${command[@]}" > "$work/$1.log" 2>&1) &
  app=$!
}
# The working folder of the program that shows a window titled like the pattern.
window_folder() {
  local wid pid
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  [ -n "$wid" ] || return 1
  pid=$(xdotool getwindowpid "$wid") || return 1
  readlink "/proc/$pid/cwd"
}

home=$(mktemp -d /tmp/constellation-home.XXXXXX)
chown "$user:$group" "$home"
root_eleves=0
[ -e /Eleves ] && root_eleves=1

# The pupils' program from its menu entry: a pupil registered there is kept in that home.
start_from_menu org.example.constellation
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
if [ -z "$wid" ]; then
  cat "$work/org.example.constellation.log"
  die "from the menu, no window titled like '$title' within 30 s"
fi
[ "$(window_folder "$title")" = "$home" ] || fail "from the menu, the program works in" \
  "'$(window_folder "$title")', not in the home '$home'"
# No window manager: the client area is the window's bottom 650 rows, under the menu bar.
# Edit2 and "Inscrire" (Button5) on the entry panel, as app/layout.cpp places them.
height=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')
client_top=$((height - 650))
pupil=Léo
xdotool windowfocus --sync "$wid"
xdotool mousemove --sync --window "$wid" $((8 + 27 + 144)) $((client_top + 6 + 146 + 17)) click 1
xdotool key ctrl+a type --delay 30 "$pupil"
xdotool mousemove --sync --window "$wid" $((8 + 120 + 46)) $((client_top + 6 + 195 + 25)) click 1
for _ in $(seq 50); do
  [ -f "$home/Eleves/KAZOU/$pupil" ] && break
  sleep 0.1
done
if [ ! -f "$home/Eleves/KAZOU/$pupil" ]; then
  cat "$work/org.example.constellation.log"
  fail "registered from the menu, $pupil is not in $home/Eleves/KAZOU/"
elif [ "$(stat -c %U "$home/Eleves/KAZOU/$pupil")" != "$user" ]; then
  fail "$home/Eleves/KAZOU/$pupil is not the user's own"
fi
if [ "$root_eleves" = 0 ] && [ -e /Eleves ]; then
  fail "started from the menu, the program made /Eleves"
fi
kill "$app"
wait "$app" 2> /dev/null || true
app=

# The teachers' program from its menu entry reads that same home's class.
start_from_menu org.example.constellation.suivi
folder=$(window_folder "$suivi_title") || true
if [ -z "$folder" ]; then
  cat "$work/org.example.constellation.suivi.log"
  fail "from the menu, no window titled like '$suivi_title' within 30 s"
elif [ "$folder" != "$home" ]; then
  fail "from the menu, the teachers' program works in '$folder', not in the home '$home'"
fi
kill "$app"
wait "$app" 2> /dev/null || true
app=

# The teachers' program, installed beside it: the class of that folder, still empty, as CSV,
# without a display.
header='élève;niveau;séries;dernière série;dernier score;meilleur score;moyenne des 5 dernières;remarque;séries cette semaine;minutes cette semaine;tendance'
[ -x "$suivi" ] || fail "$suivi is not installed"
csv=$(cd "$run" && env -u DISPLAY timeout 60 "$suivi" --csv) || fail "$suivi --csv failed"
[ "$csv" = "$header"$'\r' ] || fail "$suivi --csv wrote '$csv', not the header alone"
# Its PDF runs in the window program, installed out of PATH.
(cd "$run" && env -u DISPLAY timeout 60 "$suivi" --pdf "$work/classe.pdf") ||
  fail "$suivi --pdf failed"
[ "$(head -c 5 "$work/classe.pdf" 2> /dev/null)" = "%PDF-" ] || fail "$suivi --pdf wrote no PDF"

# Removed here rather than by the trap, to check that it goes cleanly.
remove_package || die "apt-get remove failed"
installed=0
case "$(installed_state)" in
  "" | "deinstall ok config-files" | "unknown ok not-installed") ;;
  *) fail "dpkg says '$(installed_state)' after remove" ;;
esac
[ ! -e "$program" ] || fail "$program is still there after remove"
[ ! -e "$suivi" ] || fail "$suivi is still there after remove"
[ ! -e /usr/libexec/constellation ] || fail "/usr/libexec/constellation is still there after remove"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; logs in $work"
  exit 1
fi
echo "package: built, installed, started and removed"
