#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Constellation for Windows, cross-built on Debian: installs what is missing, builds Qt for
# Windows once into a cache (again only when its recipe changes), builds both programs and the
# voice in Release, runs the libraries' tests under Wine and writes, in build-windows/,
#   constellation-VERSION-windows.zip   the portable folder
#   constellation-VERSION-setup.exe     the installer (NSIS)
# CONSTELLATION_QT_CACHE chooses the cache (default ~/.cache/constellation-qt-windows).
#   windows.sh --e2e   then also the Windows programs under Wine on Xvfb, driven from a Linux
#                      build in build/: the pupil robot, the installer, the CSVs, the voice,
#                      the mixed classroom
set -euo pipefail
e2e=false
case "${1:-}" in
  "") ;;
  --e2e) e2e=true ;;
  *) echo "usage: windows.sh [--e2e]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
windows="$root/packaging/windows"
build="$root/build-windows"
cache="${CONSTELLATION_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/constellation-qt-windows}"
qt="$cache/qt"

bash "$root/scripts/setup.sh" --windows

# The recipe: the build script, the toolchain and the host's Qt, whose source is built.
recipe=$(cat "$windows/build-qt.sh" "$windows/mingw-w64.cmake" | sha256sum | cut -d' ' -f1)
recipe="$recipe $(dpkg-query -W -f='${Version}' qt6-base-dev)"
if [ ! -x "$qt/bin/qt-cmake" ] || [ "$(cat "$cache/recipe" 2>/dev/null)" != "$recipe" ]; then
  echo "Building Qt for Windows into $qt (about 15 minutes)"
  mkdir -p "$cache"
  rm -f "$cache/recipe"
  bash "$windows/build-qt.sh" "$cache/work" "$qt" "${QT_JOBS:-8}"
  rm -rf "$cache/work/build"
  echo "$recipe" >"$cache/recipe"
fi

cmake -G Ninja -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$windows/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build "$build" --parallel 4
ctest --test-dir "$build" --output-on-failure -j4

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage="$build/stage/Constellation"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage"
zipfile="$build/constellation-$version-windows.zip"
rm -f "$zipfile"
(cd "$build/stage" && zip -qr -X "$zipfile" Constellation)
# The uninstaller removes what was installed, file by file, and nothing else.
files="$build/stage/files.nsh"
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') >"$files"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" \
  -DICON="$root/app/pictures/MAINICON.ico" \
  -DOUTFILE="$build/constellation-$version-setup.exe" "$windows/constellation.nsi"
echo "Written: $zipfile $build/constellation-$version-setup.exe"
$e2e || exit 0

bash "$root/scripts/setup.sh" --tests
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" --parallel 4 --target tst_e2e_pupil constellation-suivi mixedsaver
CONSTELLATION_WINDOWS_PROGRAMS="$stage" "$root/build/tests/e2e/tst_e2e_pupil"
bash "$root/tests/windows/installer.sh" "$build/constellation-$version-setup.exe"
bash "$root/tests/windows/csv.sh" "$root/build/suivi/constellation-suivi" "$stage"
bash "$root/tests/windows/voice.sh" "$stage"
bash "$root/tests/windows/mixed.sh" "$root/build/tests/mixedsaver" "$build/mixedsaver.exe" 20
