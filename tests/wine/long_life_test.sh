#!/usr/bin/env bash
# A long life: 500 changes by F8 in a row on the real program under Wine as
# a standard user, over a folder of real wallpapers (Debian's MATE
# backgrounds, PNG and JPEG). Its private memory, its GDI and USER objects
# and handles, as Wine reports them to another process (Wine 8 reports no
# handles or objects: 0), the files the Wine process holds open and the
# files it keeps in %LOCALAPPDATA%\Orvane level off after the first 50
# changes: after 200, 300, 400 and 500 changes each is at most the larger of
# its values after 50 and 100 changes plus a small margin, which a leak of a
# handle, an object or an open file every 20 changes, or of 20 KiB a
# change, exceeds by 500.
# harness: own
#
# usage: long_life_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export HARNESS_CONSOLE_TIMEOUT=600 # a batch of 100 changes
source "$here/harness.sh"

harness_build_folders "$@"
backgrounds=/usr/share/backgrounds/mate
wallpapers=(
  abstract/Arc-Colors-Transparent-Wallpaper.png abstract/Flow.png abstract/Silk.png abstract/Spring.png
  desktop/Stripes.png desktop/Float-into-MATE.png abstract/Elephants.jpg desktop/GreenTraditional.jpg
  nature/Aqua.jpg nature/FreshFlower.jpg nature/Garden.jpg nature/GreenMeadow.jpg nature/Wood.jpg
)
if [[ ! -f $backgrounds/${wallpapers[0]} && $(id -u) == 0 ]]; then
  harness_log "installing mate-backgrounds"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mate-backgrounds >&2
fi
harness_begin --standard-user long-life "$@"

helper=$HARNESS_DIR/long-run-helper.exe
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0A00 \
  -I"$here/../../src" "$here/../../bench/long_run_helper.cpp" "$here/../../src/win32/base/utf.cpp" \
  -static -static-libgcc -static-libstdc++ -lpsapi -lshell32 -luser32 -o "$helper"
run_helper() { harness_run_console "$helper" orvane "$@" | tr -d '\r'; }

for wallpaper in "${wallpapers[@]}"; do cp "$backgrounds/$wallpaper" "$HARNESS_PICTURES/"; done
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$HARNESS_PICTURES_WIN" /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1
kept_files=$(dirname "$HARNESS_WALLPAPER")

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts" harness_poll 60 eval 'run_helper windows orvane.exe >/dev/null 2>&1'
program=$(harness_wine_pid orvane.exe) || harness_die "no process of orvane.exe"

declare -A after=()
# measure N: the figures after N changes, as "name=value ..." in after[N].
measure() {
  local files
  # A change is over once its file is in place; the cycle and the history
  # that follow it are written whole beside their files, then put in place.
  harness_poll 30 eval '! find "$kept_files" -name "*.tmp*" | grep -q .' || true
  # The wallpaper pictures' sizes follow the pictures chosen; the others'
  # (the cycle, the history) should not grow.
  files=$(find "$kept_files" -type f -printf '%f %s\n' |
    awk '{ n++ } $1 !~ /^OrvaneBg.*\.bmp$/ { bytes += $2 } END { print "files=" n + 0, "other_bytes=" bytes + 0 }')
  after[$1]="$(run_helper stats orvane.exe) $files open_files=$(ls "/proc/$program/fd" | wc -l)"
  after[$1]+=" rss_kib=$(awk '/^VmRSS/ { print $2 }' "/proc/$program/status") wallpaper_written=$(stat -c %.9Y "$HARNESS_WALLPAPER")"
  echo "after $1 changes: ${after[$1]}"
}
# figure N NAME: one figure after N changes.
figure() { tr ' ' '\n' <<<"${after[$1]}" | awk -F= -v name="$2" '$1 == name { print $2 }'; }

started=$SECONDS
done_changes=0
for changes in 50 100 200 300 400 500; do
  run_helper change "Orvane " $((changes - done_changes)) "$HARNESS_WALLPAPER_WIN" || break
  done_changes=$changes
  measure "$changes"
done
echo "$done_changes changes in $((SECONDS - started)) s"
check "500 changes in a row each come back" eval '((done_changes == 500))'
check "each batch of them wrote the wallpaper file again" eval \
  '[[ $(for n in 50 100 200 300 400 500; do figure "$n" wallpaper_written; done | sort -nu | wc -l) == 6 ]]'

# levels_off NAME MARGIN: the figure stays within MARGIN of its level after
# 50 and 100 changes from then on.
levels_off() {
  local level n value
  level=$(figure 50 "$1")
  (($(figure 100 "$1") > level)) && level=$(figure 100 "$1")
  for n in 200 300 400 500; do
    value=$(figure "$n" "$1")
    ((value <= level + $2)) || { echo "$1 after $n changes: $value, above $level + $2"; return 1; }
  done
}
if ((done_changes == 500)); then
  check "private memory levels off (within 4 MiB)" levels_off pagefile_kib 4096
  check "handles level off (within 10)" levels_off handles 10
  check "GDI objects level off (within 10)" levels_off gdi 10
  check "USER objects level off (within 10)" levels_off user 10
  check "the files the process holds open level off (within 10)" levels_off open_files 10
  check "the files kept in %LOCALAPPDATA%\\Orvane level off in number" levels_off files 0
  check "and the files other than the wallpaper pictures in size (within 4 KiB)" levels_off other_bytes 4096
fi
# Its own hidden windows (tray, tool tips, input method) aside, a window
# shown would be an error box.
check "no window of the program is shown" eval '! run_helper windows orvane.exe | grep -qE $'"'"'^visible\t|\t#32770\t'"'"''

probe click "Orvane " Quit >/dev/null 2>&1 || true
harness_end
