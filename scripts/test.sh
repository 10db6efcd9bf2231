#!/usr/bin/env bash
# Runs every test: the native unit tests, then the Windows programs under
# Wine in a throwaway prefix and a virtual desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh

ctest --test-dir build/native --output-on-failure -j "$(nproc)"
ORVANE_WINE_HQ=require tests/wine/run-all.sh build/native build/windows
