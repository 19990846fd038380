#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt Base for Windows from Debian's own source of qt6-base, the version of the host's Qt,
# and installs it into PREFIX. Host tools (moc, rcc, uic) come from the host's Qt.
#   build-qt.sh WORKDIR PREFIX JOBS
set -euo pipefail
work=$1 prefix=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# A private apt configuration that only adds Debian's source line: the system's stays untouched.
apt="$work/apt"
mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
cat >"$apt/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
aptopts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
source="$work/source"
if [ ! -f "$source/CMakeLists.txt" ]; then
  apt-get "${aptopts[@]}" update -qq
  rm -rf "$work/fetch" && mkdir -p "$work/fetch"
  (cd "$work/fetch" && apt-get "${aptopts[@]}" source -qq "qt6-base=$version")
  rm -rf "$source" && mv "$work"/fetch/qt6-base-*/ "$source"
fi

# Debian's source leaves out wintab.h, which tablet events need; OpenGL stays at its default,
# since Qt 6.4.2's Windows platform plugin does not build without it.
rm -rf "$work/build"
cmake -G Ninja -S "$source" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
cmake --build "$work/build" --parallel "$jobs"
rm -rf "$prefix"
cmake --install "$work/build"
