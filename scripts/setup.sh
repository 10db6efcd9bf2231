#!/usr/bin/env bash
# Installs what building and testing Orvane needs on a Debian or Ubuntu
# machine: the native and Windows toolchains, clang with libFuzzer and the
# sanitizers, libjpeg, libpng, libwebp, GoogleTest, NSIS for the installer,
# Wine, a virtual X server, Xorg with its dummy driver (two monitors),
# ImageMagick and librsvg, which draw the program's pictures, FUSE, which
# gives the tests a picture folder that answers late, a package
# of PNG and JPEG wallpapers for the tests, and the English and French
# locales the tests run Wine in.
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang libclang-rt-14-dev
  libjpeg62-turbo-dev libpng-dev libwebp-dev libgtest-dev
  libjpeg-turbo-progs  # jpegtran: turned photos and progressive files of other scan scripts
  g++-mingw-w64-x86-64-posix nasm dpkg-dev nsis
  mingw-w64-x86-64-dev  # its copyright file: the notices of the runtime linked into orvane.exe
  wine wine64 fonts-wine xvfb x11-utils xdotool imagemagick python3
  inotify-tools  # inotifywait, which sees the Wine tests' program read its picture folder
  fuse3 libfuse3-dev  # slowfs, the Wine tests' picture folder that answers late (built with gcc and pkg-config)
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils  # Xorg with two monitors, and xrandr
  librsvg2-bin  # rsvg-convert, which renders the pictures' SVG drawings
  fp-utils  # chmcmd, which compiles the help
  mate-backgrounds  # real PNG and JPEG wallpapers the Wine tests change to
  osslsigncode openssl  # Authenticode signatures, and the throwaway certificate that tests them
  locales
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes its language and its file-name encoding from these: without
# them it runs in C and garbles every name outside ASCII.
locales=(en_US.UTF-8 fr_FR.UTF-8)
missing_locales=()
for name in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${name%.UTF-8}.utf8" || missing_locales+=("$name")
done
if ((${#missing_locales[@]} > 0)); then
  echo "Making locales: ${missing_locales[*]}"
  for name in "${missing_locales[@]}"; do
    if grep -q "^# *$name UTF-8" /etc/locale.gen; then
      "${as_root[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$name UTF-8" /etc/locale.gen; then
      echo "$name UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${as_root[@]}" locale-gen >/dev/null
fi
