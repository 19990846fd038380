#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need,
# skipping apt-get entirely when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make qt6-base-dev libx11-dev
  fonts-liberation fonts-urw-base35 xfonts-scalable fonts-dejavu-core
  xvfb xauth xdotool imagemagick x11-apps
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev pkgconf valgrind strace
)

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
