#!/usr/bin/env bash
# Installs what building and testing Orvane needs on a Debian or Ubuntu
# machine: the native and Windows toolchains, libjpeg, GoogleTest, Wine,
# a virtual X server and ImageMagick.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libjpeg62-turbo-dev libgtest-dev
  g++-mingw-w64-x86-64-posix nasm dpkg-dev
  wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick python3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
