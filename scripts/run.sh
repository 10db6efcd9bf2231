#!/usr/bin/env bash
# Sets up the machine, builds Orvane and shows it at work under Wine: composes
# a wallpaper from a sample picture with the Windows build of the compose
# tool, in a throwaway Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh

work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw "circle 800,600 960,760" "$work/sample.jpg"
mkdir -p build/demo
wine build/windows/orvane-compose.exe "$work/sample.jpg" build/demo/OrvaneBg.bmp --screen 1024x768
echo "Wallpaper written to build/demo/OrvaneBg.bmp"
