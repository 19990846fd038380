#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that a command needs, skipping apt-get entirely when everything
# is already there.
#   setup.sh            building and running the program
#   setup.sh --tests    also the test tools (X server, driving, sanitizers, valgrind, shares, packaging,
#                       Debian's package checks and manual pages)
#   setup.sh --package  also what the Debian package's tools and checks need
#   setup.sh --bench    also what the benchmarks need (an X server and Xlib)
#   setup.sh --windows  also the Windows cross-build: mingw-w64's posix compilers, Qt's host
#                       tools, Qt's source tools, Wine on an X server, NSIS and zip
set -euo pipefail

# The French voice: speech-dispatcher's client library (found through pkg-config), the server
# and its espeak-ng voices.
packages=(
  g++ cmake make qt6-base-dev
  fonts-liberation fonts-urw-base35 xfonts-scalable fonts-dejavu-core qt6-translations-l10n
  libspeechd-dev pkgconf speech-dispatcher speech-dispatcher-espeak-ng
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=(
      xvfb xauth xdotool imagemagick x11-apps x11-xkb-utils
      desktop-file-utils appstream dpkg-dev file lintian man-db
      clang clang-format libclang-rt-14-dev llvm pkgconf valgrind strace poppler-utils faketime
      sshfs openssh-server samba smbnetfs iproute2 util-linux fuse3
    ) ;;
  --package) packages+=(dpkg-dev file lintian) ;;
  --bench) packages+=(libx11-dev xvfb xauth) ;;
  --windows)
    packages+=(
      g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools dpkg-dev xz-utils
      wine wine64 xvfb xauth xdotool imagemagick x11-apps x11-xkb-utils nsis zip unzip
    ) ;;
  *) echo "usage: setup.sh [--tests|--package|--bench|--windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
