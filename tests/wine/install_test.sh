#!/usr/bin/env bash
# The installer under Wine: a silent install, the installed program making a
# change and quitting, then a silent uninstall that keeps the user's
# settings; a second install from the installer's window, which starts the
# program at its end, and an uninstall from its window that ends the running
# program and removes the settings when asked to.
# harness: own
#
# usage: install_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

windows=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
installer=$windows/orvane-setup-$version.exe
if [[ -z $version || ! -f $installer ]]; then
  echo "no installer orvane-setup-$version.exe in $windows (makensis, Debian package nsis, builds it)"
  echo "0 passed, 1 failed"
  exit 1
fi
harness_setup
artifacts=$HARNESS_ARTIFACTS/install
rm -rf "$artifacts"
mkdir -p "$artifacts"

passed=0
failed=0

install_dir=$WINEPREFIX/drive_c/Program\ Files/Orvane
install_dir_win='C:\Program Files\Orvane'
shortcut=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Orvane.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
machine_run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
user_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings='HKCU\Software\Brenhault\Orvane'
desktop_key='HKCU\Control Panel\Desktop'
program_runs() { probe windows "Orvane $version" >/dev/null 2>&1; }

key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value_is() { [[ $(harness_reg_value "$1" "$2") == "$3" ]]; }
value_absent() { ! harness_reg_value "$1" "$2" >/dev/null; }

installed_as_built() {
  cmp -s "$windows/release/orvane.exe" "$install_dir/orvane.exe" || return 1
  if [[ -f $windows/OrvaneBg.chm ]]; then
    cmp -s "$windows/OrvaneBg.chm" "$install_dir/OrvaneBg.chm"
  else
    echo "(no OrvaneBg.chm in the build; the help is not checked)"
  fi
}

# The program handed out has no debug sections; the build keeps them in
# release/orvane.exe.debug, which the program names.
section_names() { x86_64-w64-mingw32-objdump -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }
released_without_debug() {
  ! section_names "$windows/release/orvane.exe" | grep -E '^\.debug' >/dev/null &&
    section_names "$windows/release/orvane.exe.debug" | grep -x '.debug_info' >/dev/null &&
    x86_64-w64-mingw32-objdump -s -j .gnu_debuglink "$windows/release/orvane.exe" | grep -F 'orvane.exe.debu' >/dev/null &&
    section_names "$windows/orvane.exe" | grep -x '.debug_info' >/dev/null
}
zip_holds_the_release() {
  rm -rf "$HARNESS_DIR/zip" && mkdir -p "$HARNESS_DIR/zip" &&
    (cd "$HARNESS_DIR/zip" && cmake -E tar xf "$windows/orvane-$version.zip") &&
    cmp -s "$HARNESS_DIR/zip/orvane.exe" "$windows/release/orvane.exe" &&
    [[ ! -e $HARNESS_DIR/zip/orvane.exe.debug ]]
}
check "the released program carries no debug sections; orvane.exe.debug beside it has them" released_without_debug
check "the zip holds the stripped program and no debug file" zip_holds_the_release

# Apps & features shows the size in kilobytes.
estimated_size_matches() {
  local bytes kilobytes
  bytes=$(cat "$install_dir"/* | wc -c)
  kilobytes=$(($(harness_reg_value "$uninstall_key" EstimatedSize)))
  echo "EstimatedSize $kilobytes KB for $bytes bytes"
  ((kilobytes >= bytes / 1024 - 1 && kilobytes <= bytes / 1024 + 1))
}

# A shortcut holds its target's path in 8-bit or UTF-16 characters. Here and
# below grep reads to the end (no -q): under pipefail, a writer cut off by an
# early exit would fail the check.
shortcut_targets_program() {
  { strings -a "$shortcut" && strings -a -el "$shortcut"; } | grep -xF "$install_dir_win\\orvane.exe" >/dev/null
}

# Every file, the shortcut and the registration are gone.
uninstalled_everything() {
  local what=$1
  check "$what: the uninstall entry is removed" harness_poll 30 eval '! key_exists "$uninstall_key"'
  check "$what: the program's folder is removed" eval '[[ ! -e $install_dir ]]'
  check "$what: the shortcut is removed" eval '[[ ! -e $shortcut ]]'
  check "$what: the machine's start-up entry is removed" value_absent "$machine_run" Orvane
  check "$what: the user's start-up entry is removed" value_absent "$user_run" Orvane
  check "$what: other start-up entries are kept" \
    eval 'value_is "$machine_run" Other other.exe && value_is "$user_run" Other other.exe'
}

# Another program's start-up entries, and the current user's entry Orvane
# writes when the machine's key is closed to it.
add_start_up_entries() {
  wine reg add "$machine_run" /v Other /d other.exe /f >/dev/null 2>&1
  wine reg add "$user_run" /v Other /d other.exe /f >/dev/null 2>&1
  wine reg add "$user_run" /v Orvane /d "\"$install_dir_win\\orvane.exe\"" /f >/dev/null 2>&1
}

# --- A silent install.
status=0
harness_run_console "$installer" /S >/dev/null 2>&1 || status=$?
check "the silent install exits with status 0" test "$status" = 0
check "the installed files are those built" installed_as_built
check "the uninstaller is installed" test -f "$install_dir/uninstall.exe"
check "the Start menu shortcut starts the installed program" shortcut_targets_program
while read -r name expected; do
  check "the uninstall entry's $name is $expected" value_is "$uninstall_key" "$name" "$expected"
done <<EXPECTED
DisplayName Orvane
DisplayVersion $version
Publisher Brenhault
DisplayIcon $install_dir_win\\orvane.exe,0
InstallLocation $install_dir_win
UninstallString "$install_dir_win\\uninstall.exe"
QuietUninstallString "$install_dir_win\\uninstall.exe" /S
NoModify 0x1
NoRepair 0x1
EXPECTED
check "the uninstall entry's EstimatedSize is the size in kilobytes" estimated_size_matches

# --- The installed program changes the wallpaper on F8 and, on quitting,
# writes its start-up entry.
convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw 'circle 800,600 960,760' \
  "$HARNESS_PICTURES/sample.jpg"
LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\orvane.exe" >/dev/null
check "the installed program starts" harness_poll 30 eval 'program_runs && harness_reg_value "$settings" CheckBoxChangeOnTimer >/dev/null'
# Keys go to the window under the pointer: the virtual desktop.
# (The first start shows the options window in the middle of the screen.)
xdotool mousemove 100 100 key F8
check "F8 writes OrvaneBg.bmp" harness_poll 30 test -s "$HARNESS_WALLPAPER"
check "WallPaper names OrvaneBg.bmp" harness_poll 10 value_is "$desktop_key" WallPaper "$HARNESS_WALLPAPER_WIN"
harness_screenshot "$artifacts/1-changed.png"
probe click "Orvane $version" Quit >/dev/null || true
check "Quit ends the installed program" harness_poll 20 eval '! program_runs'
check "the start-up entry starts the installed program" \
  value_is "$machine_run" Orvane "\"$install_dir_win\\orvane.exe\""
add_start_up_entries

# --- The quiet uninstall command of Apps & features (checked above). NSIS's
# uninstaller runs a copy of itself from the temporary folder and returns at
# once: the removal of the uninstall entry, its last step, is waited for.
harness_run_console "$install_dir/uninstall.exe" /S >/dev/null 2>&1 || true
uninstalled_everything "silent uninstall"
check "silent uninstall: the settings are kept" key_exists "$settings"
check "silent uninstall: OrvaneBg.bmp is kept" test -s "$HARNESS_WALLPAPER"

# --- A second install from its window over the kept settings: its last
# page starts the program, which is left running for the uninstaller.
shows_button() { probe texts "$1" 2>/dev/null | grep -xF "Button	$2" >/dev/null; }
LANG=en_US.UTF-8 harness_start_desktop orvane "$(harness_win_path "$installer")" >/dev/null
check "the installer's welcome page opens" harness_poll 30 shows_button "Orvane Setup" "&Next >"
probe click "Orvane Setup" "&Next >" >/dev/null || true
check "the installer asks for the folder" harness_poll 10 shows_button "Orvane Setup" "&Install"
probe click "Orvane Setup" "&Install" >/dev/null || true
check "the last page offers to run Orvane" harness_poll 30 shows_button "Orvane Setup" "&Run Orvane"
harness_screenshot "$artifacts/2-installed.png"
installer_process=$(probe process "$(basename "$installer")" || true)
probe click "Orvane Setup" "&Finish" >/dev/null || true
check "the installer closes" harness_poll 20 eval '! probe windows "Orvane Setup" >/dev/null 2>&1'
check "the second install puts the files back" installed_as_built
check "the last page starts the installed program" harness_poll 30 program_runs
# Started by the shell on the installer's behalf, not as the installer's
# own child, so that it does not inherit the installer's rights.
program_process=$(probe process orvane.exe || true)
echo "installer: $installer_process; program: $program_process"
check "the program's parent is not the installer" eval \
  '[[ -n $installer_process && -n $program_process && ${program_process#* } != "${installer_process%% *} "* ]]'
add_start_up_entries
LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\uninstall.exe" >/dev/null
check "the uninstaller's window opens" harness_poll 30 shows_button "Orvane Uninstall" "&Uninstall"
harness_screenshot "$artifacts/3-uninstaller.png"
probe click "Orvane Uninstall" "&Uninstall" >/dev/null || true
question() { probe texts "Orvane Uninstall" | grep 'remove your Orvane settings' >/dev/null; }
check "the uninstaller asks before removing the settings" harness_poll 30 question
harness_screenshot "$artifacts/4-question.png"
probe click "Orvane Uninstall" "&Yes" >/dev/null || true
uninstalled_everything "uninstall from its window"
check "the uninstaller ends the running program" harness_poll 5 eval '! program_runs'
check "answering Yes removes the settings" eval '! key_exists "$settings"'
check "answering Yes removes OrvaneBg.bmp and its folder" test ! -e "$(dirname "$HARNESS_WALLPAPER")"
harness_screenshot "$artifacts/5-uninstalled.png"
# Close is enabled a moment after the last step.
close_uninstaller() {
  probe click "Orvane Uninstall" "&Close" >/dev/null 2>&1 || true
  harness_poll 2 eval '! probe windows "Orvane Uninstall" >/dev/null 2>&1'
}
check "the uninstaller closes" harness_poll 20 close_uninstaller

echo "$passed passed, $failed failed"
((failed == 0))
