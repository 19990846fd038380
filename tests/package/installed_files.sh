#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of its own, laid out as the package lays it out under /usr,
# and checks what a desktop and a software centre find there: for the pupils' program and the
# teachers' one, the program, a valid desktop entry in French, its icon at every size of the
# hicolor theme, and a valid AppStream file whose names and screenshots agree with the rest.
# Usage: installed_files.sh BUILD_DIR DEST_DIR SOURCE_DIR
set -euo pipefail
build=$1
dest=$2
source=$3
id=org.example.constellation
usr=$dest/usr

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAIL: $tool is missing (bash scripts/setup.sh)"
    exit 1
  fi
done

rm -rf "$dest"
DESTDIR=$dest cmake --install "$build" --prefix /usr > /dev/null

# The value of KEY in the [Desktop Entry] group of FILE: entry FILE KEY.
entry() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

# Width and height of a PNG, from its header; nothing for a file that is not a PNG.
png_size() {
  [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ w = (($1 * 256 + $2) * 256 + $3) * 256 + $4
           h = (($5 * 256 + $6) * 256 + $7) * 256 + $8
           print w "x" h }'
}

# Checks one component: its desktop entry with these categories, its icons and its AppStream
# file with its screenshots.
check_component() {
  local id=$1 categories=$2
  local desktop=$usr/share/applications/$id.desktop
  if [ ! -f "$desktop" ]; then
    fail "no desktop entry $id.desktop"
  else
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $id.desktop"
    [ -n "$(entry "$desktop" 'Name\[fr\]')" ] || fail "$id.desktop without a French name"
    [ -n "$(entry "$desktop" 'Comment\[fr\]')" ] || fail "$id.desktop without a French comment"
    [ "$(entry "$desktop" Categories)" = "$categories" ] ||
      fail "$id.desktop categories: '$(entry "$desktop" Categories)'"
    local program icon file size
    # The menu starts the program through a shell that first goes to the home folder.
    program=$(entry "$desktop" TryExec)
    [ -x "$usr/bin/$program" ] || fail "$id.desktop tries '$program', which is not installed"
    [[ $(entry "$desktop" Exec) == *" $program\"" ]] ||
      fail "$id.desktop's Exec '$(entry "$desktop" Exec)' does not end with $program"
    icon=$(entry "$desktop" Icon)
    for size in 16 22 24 32 48 64 128 256; do
      file=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
      if [ ! -f "$file" ]; then
        fail "no ${size}x${size} icon named '$icon'"
      elif [ "$(png_size "$file")" != "${size}x${size}" ]; then
        fail "${size}x${size}/apps/$icon.png is '$(png_size "$file")', not a ${size}x${size} PNG"
      fi
    done
  fi

  local metainfo=$usr/share/metainfo/$id.metainfo.xml
  if [ ! -f "$metainfo" ]; then
    fail "no AppStream file $id.metainfo.xml"
    return
  fi
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $id.metainfo.xml"
  grep -q "<id>$id</id>" "$metainfo" || fail "AppStream id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "AppStream launchable is not $id.desktop"
  grep -q '<summary xml:lang="fr">' "$metainfo" || fail "$id.metainfo.xml without a French summary"
  grep -q '<p xml:lang="fr">' "$metainfo" || fail "$id.metainfo.xml without a French description"
  # Every screenshot is one of ours, to be published on the project's site.
  local images url name
  images=$(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$metainfo")
  [ -n "$images" ] || fail "$id.metainfo.xml without a screenshot"
  for url in $images; do
    name=${url#https://constellation.example.org/screenshots/}
    if [ "$name" = "$url" ]; then
      fail "screenshot $url is not under https://constellation.example.org/screenshots/"
    elif [ -z "$(png_size "$source/packaging/screenshots/$name")" ]; then
      fail "screenshot $url has no PNG in packaging/screenshots/"
    fi
  done
}

for program in constellation constellation-suivi; do
  [ -x "$usr/bin/$program" ] || fail "no $program in bin/"
done
# Print Support is the teachers' program's alone: the pupils' one starts as light as before.
if ldd "$usr/bin/constellation" | grep -q libQt6PrintSupport; then
  fail "constellation links Qt Print Support"
fi
# The teachers' command line starts on Qt Core alone, and finds its window program installed.
if ldd "$usr/bin/constellation-suivi" | grep -q libQt6Widgets; then
  fail "constellation-suivi links Qt Widgets"
fi
class=$dest/classe/Eleves
mkdir -p "$class/KAZOU"
if ! "$usr/bin/constellation-suivi" --pdf "$dest/classe.pdf" "$class" ||
  [ "$(head -c 5 "$dest/classe.pdf" 2>/dev/null)" != "%PDF-" ]; then
  fail "the installed constellation-suivi writes no PDF"
fi
check_component $id "Education;Math;Qt;"
check_component $id.suivi "Education;Qt;"
# The tree check also looks for each launchable's desktop entry and icon.
appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli refuses the installed tree"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed in $dest"
  exit 1
fi
echo "installed files: all checks passed"
