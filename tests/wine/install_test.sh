#!/usr/bin/env bash
# The installer under Wine, in its two scopes.
#
# Just for me, as a standard user who cannot write C:\Program Files: a
# silent install of an older version, then a silent upgrade over the running
# program, which closes it, keeps its settings and starts it again, its
# orvane.exe held meanwhile as a copy in another session holds it; an
# install from the installer's window over it; a silent uninstall that
# removes the settings and the wallpaper it names. Then "Everyone" from the
# same user's installer window, through a stand-in for the UAC prompt that
# declines, then accepts, the elevated copy.
#
# For everyone (as root: Wine has no UAC), in a prefix of its own (the
# script runs itself again): a silent install, the installed program making
# a change and quitting, then a silent uninstall that keeps the user's
# settings; a second install from the installer's window, which starts the
# program at its end (through explorer.exe, Wine's desktop having no shell
# window), and an uninstall from its window that ends the running
# program and removes the settings when asked to, the desktop showing a
# picture on each monitor; then the elevated part of an install and an
# uninstall for everyone started by a standard user (/NOUSERSTEPS), which
# leave the account's own profile alone.
# harness: own
#
# usage: install_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_build_folders "$@"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
installer=$windows/orvane-setup-$version.exe
if [[ -z $version || ! -f $installer ]]; then
  echo "no installer orvane-setup-$version.exe in $windows (makensis, Debian package nsis, builds it)"
  echo "0 passed, 1 failed"
  exit 1
fi
part=${ORVANE_INSTALL_TEST_PART:-just-for-me}
if [[ $part == everyone ]]; then
  # Run by the part just for me, whose artifacts it adds to.
  harness_begin --keep-artifacts install "$@"
else
  harness_begin --standard-user install "$@"
fi

install_dir=$WINEPREFIX/drive_c/Program\ Files/Orvane
install_dir_win='C:\Program Files\Orvane'
shortcut=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Orvane.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
machine_run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
user_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value_is() { [[ $(harness_reg_value "$1" "$2") == "$3" ]]; }
value_absent() { ! harness_reg_value "$1" "$2" >/dev/null; }

# The licence and the notices go beside the program wherever it goes.
release_texts=(LICENSE.txt THIRD-PARTY-NOTICES.txt)
holds_release_texts() {
  local folder=$1 name
  for name in "${release_texts[@]}"; do
    cmp -s "$windows/release/$name" "$folder/$name" || { echo "$folder: no $name as built"; return 1; }
  done
}

installed_as_built() {
  cmp -s "$windows/release/orvane.exe" "$install_dir/orvane.exe" || return 1
  holds_release_texts "$install_dir" || return 1
  if [[ -f $windows/OrvaneBg.chm ]]; then
    cmp -s "$windows/OrvaneBg.chm" "$install_dir/OrvaneBg.chm"
  else
    echo "(no OrvaneBg.chm in the build; the help is not checked)"
  fi
}

# The program handed out has no debug sections; the build keeps them in
# release/orvane.exe.debug, which the program names.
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
# Each library linked into the program, named with its copyright lines.
notices_name_the_libraries() {
  local notices=$windows/release/THIRD-PARTY-NOTICES.txt line missing=0
  local -a lines=(
    '^  libjpeg-turbo [0-9]'
    'Copyright \(C\)[0-9-]+ D\. R\. Commander'
    'copyright \(C\) [0-9-]+, Thomas G\. Lane, Guido Vollbeding'
    '^  libpng [0-9]'
    'Copyright \(c\) [0-9-]+ The PNG Reference Library Authors'
    '^  zlib [0-9]'
    'Copyright \(C\) [0-9-]+ Jean-loup Gailly and Mark Adler'
    '^  libwebp [0-9]'
    'Copyright \(c\) [0-9]+, Google Inc\. All rights reserved\.'
    '^  the mingw-w64 runtime and its winpthreads'
    '^Copyright: [0-9-]+ the mingw-w64 project'
    '^Files: mingw-w64-libraries/winpthreads/\*'
    '^Copyright: [0-9-]+ mingw-w64 project'
    'The above copyright notice and this permission notice shall be'
    '^Copyright: [0-9-]+ Lucent Technologies'
    'GCC Runtime'
  )
  for line in "${lines[@]}"; do
    grep -Eq -- "$line" "$notices" || { echo "THIRD-PARTY-NOTICES.txt has no line matching: $line"; missing=1; }
  done
  ((missing == 0))
}
check "the released program carries no debug sections; orvane.exe.debug beside it has them" released_without_debug
check "the zip holds the stripped program and no debug file" zip_holds_the_release
check "the zip holds LICENSE.txt and THIRD-PARTY-NOTICES.txt as built" holds_release_texts "$HARNESS_DIR/zip"
check "THIRD-PARTY-NOTICES.txt names libjpeg-turbo, libpng, zlib, libwebp and the mingw-w64 runtime with their copyright lines" \
  notices_name_the_libraries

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

shows_button() { probe texts "$1" 2>/dev/null | grep -xF "Button	$2" >/dev/null; }

# --- Just for me, as a standard user.
just_for_me_part() {
  local user_home=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER
  local user_home_win="C:\\users\\$HARNESS_WINE_USER"
  local program_files=$WINEPREFIX/drive_c/Program\ Files
  local machine_shortcut=$shortcut machine_uninstall_key=$uninstall_key
  install_dir=$user_home/AppData/Local/Programs/Orvane
  install_dir_win="$user_home_win\\AppData\\Local\\Programs\\Orvane"
  shortcut=$user_home/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Orvane.lnk
  uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
  local data_dir=$user_home/AppData/Local/Orvane

  # C:\Program Files as Windows has it for a standard user: not theirs.
  if ((${#HARNESS_RUN_AS[@]})); then
    chown -R root:root "$program_files"
    chmod -R go-w "$program_files"
  else
    chmod -R a-w "$program_files"
  fi
  check "the standard user cannot write C:\\Program Files" \
    eval '! "${HARNESS_RUN_AS[@]}" mkdir "$program_files/probe" 2>/dev/null'

  # The older version, built as the build does, with the program of today.
  local old_installer=$HARNESS_DIR/orvane-setup-0.0.9.0.exe help_option=()
  [[ -f $windows/release/OrvaneBg.chm ]] && help_option=(-DHELP="$windows/release/OrvaneBg.chm")
  makensis -V1 -WX -INPUTCHARSET UTF8 -DVERSION=0.0.9.0 -DPROGRAM="$windows/release/orvane.exe" \
    -DLICENSE="$windows/release/LICENSE.txt" -DNOTICES="$windows/release/THIRD-PARTY-NOTICES.txt" \
    "${help_option[@]}" -DOUTFILE="$old_installer" "$HARNESS_REPO_ROOT/installer/orvane.nsi" >"$HARNESS_DIR/makensis.log" 2>&1
  chmod 644 "$old_installer"

  # /S alone installs just for the user.
  local status=0
  harness_run_console "$old_installer" /S >/dev/null 2>&1 || status=$?
  check "just for me: the silent install of the older version exits with status 0" test "$status" = 0
  check "just for me: the files go to %LOCALAPPDATA%\\Programs\\Orvane" test -f "$install_dir/orvane.exe"
  check "just for me: the user's uninstall entry names the older version" value_is "$uninstall_key" DisplayVersion 0.0.9.0

  # The older version runs and makes a wallpaper; the files of the
  # per-monitor pictures and the help copied out of a blocked file are
  # made up beside it.
  convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw 'circle 800,600 960,760' \
    "$HARNESS_PICTURES/sample.jpg"
  chown "$HARNESS_WINE_USER:" "$HARNESS_PICTURES/sample.jpg" 2>/dev/null || true
  LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\orvane.exe" >/dev/null
  check "just for me: the older version starts" \
    harness_poll 30 eval 'program_runs && harness_reg_value "$settings" CheckBoxChangeOnTimer >/dev/null'
  xdotool mousemove 100 100 key F8
  check "just for me: F8 writes OrvaneBg.bmp" harness_poll 30 test -s "$HARNESS_WALLPAPER"
  check "just for me: WallPaper names OrvaneBg.bmp" \
    harness_poll 10 value_is "$desktop_key" WallPaper "$HARNESS_WALLPAPER_WIN"
  "${HARNESS_RUN_AS[@]}" bash -c 'cd "$1" && touch OrvaneBg-1.bmp OrvaneBg-2.bmp WallpaperHistory.txt && mkdir -p Help && touch Help/index.html' \
    _ "$data_dir"
  local old_process new_process
  old_process=$(probe process orvane.exe || true)
  wine reg delete "$machine_run" /v Orvane /f >/dev/null 2>&1 || true
  wine reg delete "$user_run" /v Orvane /f >/dev/null 2>&1 || true

  # --- The upgrade, silent, over the running older version. It sees the
  # windows of its own desktop only, as on Windows those of its session: it
  # runs on the program's desktop, as the user would. Meanwhile another
  # process maps orvane.exe as a copy running in another session does: it
  # cannot be deleted, only renamed.
  local holder holder_log=$HARNESS_DIR/hold-image.log
  harness_run_console "$windows/orvane-probe.exe" - hold-image "$install_dir_win\\orvane.exe" 45 >"$holder_log" 2>&1 &
  holder=$!
  check "just for me: another process holds orvane.exe as a running copy's image" \
    harness_poll 30 grep -F held "$holder_log"
  LANG=en_US.UTF-8 harness_start_desktop orvane "$(harness_win_path "$installer")" /S /CurrentUser >/dev/null
  check "just for me: the silent upgrade completes" harness_poll 60 eval \
    'value_is "$uninstall_key" DisplayVersion "$version" && ! probe process "$(basename "$installer")" >/dev/null 2>&1'
  check "just for me: the upgrade puts the files built, orvane.exe held or not" installed_as_built
  check "just for me: the held orvane.exe is moved aside to orvane.exe.old" \
    eval 'cmp -s "$install_dir/orvane.exe.old" "$windows/release/orvane.exe"'
  wait "$holder" || true
  check "just for me: the uninstaller is installed" test -f "$install_dir/uninstall.exe"
  check "just for me: the user's Start menu shortcut starts the installed program" shortcut_targets_program
  while read -r name expected; do
    check "just for me: the user's uninstall entry's $name is $expected" value_is "$uninstall_key" "$name" "$expected"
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
  check "just for me: the uninstall entry's EstimatedSize is the size in kilobytes" estimated_size_matches
  check "just for me: no uninstall entry for the machine" eval '! key_exists "$machine_uninstall_key"'
  check "just for me: no shortcut in all users' Start menu" test ! -e "$machine_shortcut"
  check "just for me: nothing is written into C:\\Program Files" test ! -e "$program_files/Orvane"
  # The program asked to quit does what its Quit does: it writes its
  # start-up entry (in the machine's key, which Wine leaves open to all).
  check "just for me: the upgrade closes the running program as Quit does" eval \
    'harness_reg_value "$machine_run" Orvane >/dev/null || harness_reg_value "$user_run" Orvane >/dev/null'
  check "just for me: the upgrade starts the program again" harness_poll 30 program_runs
  new_process=$(probe process orvane.exe || true)
  echo "before the upgrade: $old_process; after: $new_process"
  check "just for me: the program running is a new one" \
    eval '[[ -n $old_process && -n $new_process && ${new_process%% *} != "${old_process%% *}" ]]'
  check "just for me: the program started runs as the standard user" program_runs_as_user
  check "just for me: the upgrade keeps the settings" key_exists "$settings"
  check "just for me: the upgrade keeps OrvaneBg.bmp" test -s "$HARNESS_WALLPAPER"

  # --- In French: the title elides "de" before Orvane, and Cancel, once
  # confirmed, leaves everything as it was.
  { LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 harness_start_desktop orvane "$(harness_win_path "$installer")"; } >/dev/null 2>&1
  check "in French: the installer's title reads Installation d'Orvane" \
    harness_poll 30 eval 'probe windows "Installation d'"'"'Orvane" | grep -q "^visible"'
  check "in French: its first page asks who Orvane is for" harness_poll 10 eval \
    'shows_button "Installation d'"'"'Orvane" "&Moi seulement"'
  sleep 1
  harness_screenshot "$artifacts/5-scope-fr.png"
  probe click "Installation d'Orvane" "Annuler" >/dev/null || true
  sleep 1
  harness_screenshot "$artifacts/5-cancel-fr.png"
  probe click "Installation d'Orvane" "&Oui" >/dev/null || true
  check "in French: Cancel then Yes closes the installer" harness_poll 20 eval \
    '! probe windows "Installation d'"'"'Orvane" >/dev/null 2>&1'
  check "in French: the program still runs" program_runs

  # --- From the installer's window, keys alone: Enter takes the default
  # button of each page.
  LANG=en_US.UTF-8 harness_start_desktop orvane "$(harness_win_path "$installer")" >/dev/null
  check "just for me: the first page offers the two scopes, just for me chosen" \
    harness_poll 30 eval 'shows_button "Orvane Setup" "&Just for me" && shows_button "Orvane Setup" "&Everyone who uses this computer"'
  sleep 1
  harness_screenshot "$artifacts/6-scope.png"
  convert "$artifacts/6-scope.png" -crop 1024x740+0+0 +repage "$artifacts/installer-scope.png"
  # A click on the page's empty part gives the installer the focus.
  xdotool mousemove 600 470 click 1
  xdotool key Return
  check "just for me: Enter leads to the folder page, the user's folder proposed" harness_poll 10 eval \
    'shows_button "Orvane Setup" "&Install" && probe texts "Orvane Setup" | grep -F "$install_dir_win" >/dev/null'
  xdotool key Return
  check "just for me: the last page offers to run Orvane" harness_poll 30 shows_button "Orvane Setup" "&Run Orvane"
  harness_screenshot "$artifacts/7-finish.png"
  xdotool key Return
  check "just for me: the installer closes" harness_poll 20 eval '! probe windows "Orvane Setup" >/dev/null 2>&1'
  check "just for me: the next install removes orvane.exe.old, no longer held" test ! -e "$install_dir/orvane.exe.old"
  check "just for me: the last page starts the installed program" harness_poll 30 program_runs
  check "just for me: it runs as the standard user" program_runs_as_user

  # --- The silent uninstall told to remove the settings.
  LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\uninstall.exe" /S /RemoveSettings >/dev/null
  check "just for me: the user's uninstall entry is removed" harness_poll 30 eval '! key_exists "$uninstall_key"'
  check "just for me: the uninstaller ends the running program" harness_poll 10 eval '! program_runs'
  check "just for me: the program's folder is removed" test ! -e "$install_dir"
  check "just for me: the shortcut is removed" test ! -e "$shortcut"
  check "just for me: the user's start-up entry is removed" value_absent "$user_run" Orvane
  check "just for me: /RemoveSettings removes the settings" eval '! key_exists "$settings"'
  check "just for me: /RemoveSettings removes %LOCALAPPDATA%\\Orvane, per-monitor pictures and help included" \
    test ! -e "$data_dir"
  check "just for me: WallPaper no longer names the removed picture" eval \
    '[[ $(harness_reg_value "$desktop_key" WallPaper || true) != *"\\Orvane\\"* ]]'
  harness_screenshot "$artifacts/8-uninstalled.png"
}

# --- For everyone, from the standard user's installer window: the route
# the UAC prompt takes on Windows, with orvane-elevation-standin in its place
# (Wine has none, and its "runas" is "open": see the stand-in). The installer
# starts with the token Explorer gives an administrator's programs under UAC,
# so it takes the unelevated route; the stand-in catches the installer started
# again, records what it was asked and the account's keys around it, and
# runs it with the full token (accept) or ends it with ERROR_CANCELLED
# (decline).
everyone_from_user_part() {
  local program_files=$WINEPREFIX/drive_c/Program\ Files
  local record=$HARNESS_DIR/elevation record_win installer_win old_entry='"C:\old\orvane.exe"'
  install_dir=$program_files/Orvane
  install_dir_win='C:\Program Files\Orvane'
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
  local installed_entry="\"$install_dir_win\\orvane.exe\""
  # Wine checks only the Linux rights, the same for both tokens: the folder
  # opens to the account as it opens to an administrator's token.
  if ((${#HARNESS_RUN_AS[@]})); then
    chown -R "$HARNESS_WINE_USER:" "$program_files"
  else
    chmod -R u+w "$program_files"
  fi
  installer_win=$(harness_win_path "$installer")

  # The stand-in starts the installer, which is driven from its window to
  # its Install button; the result is left to the caller.
  install_through_prompt() {
    rm -rf "$record" && mkdir -p "$record"
    ((${#HARNESS_RUN_AS[@]} == 0)) || chown "$HARNESS_WINE_USER:" "$record"
    record_win=$(harness_win_path "$record")
    LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane-elevation-standin.exe" \
      "$record_win" "$1" "$installer_win" >/dev/null
    harness_poll 30 eval 'shows_button "Orvane Setup" "&Everyone who uses this computer"' || return 1
    probe click "Orvane Setup" "&Everyone who uses this computer" >/dev/null || true
    probe click "Orvane Setup" "&Next >" >/dev/null || true
    harness_poll 10 shows_button "Orvane Setup" "&Install" || return 1
    probe click "Orvane Setup" "&Install" >/dev/null || true
  }
  asked_for() { tr -d '\r' <"$record/elevation-request.txt" 2>/dev/null; }
  installer_token() { grep -F "$installer_win\"" "$record/started.txt" | head -n 1 | cut -d: -f1; }

  # --- Declined: the installer says so, and puts the entry back as it was.
  wine reg add "$user_run" /v Orvane /d "$old_entry" /f >/dev/null 2>&1
  check "everyone from a standard user: the installer's window leads to its Install button" \
    install_through_prompt decline
  check "declined: the installer asks for the elevation" harness_poll 60 test -s "$record/elevation-request.txt"
  check "declined: the installer runs with the filtered token, taking the unelevated route" \
    eval '[[ $(installer_token) == filtered ]]'
  check "declined: the installer says Orvane was not installed for everyone" harness_poll 30 eval \
    'probe texts "Orvane Setup" | grep -F "was not installed for everyone" >/dev/null'
  harness_screenshot "$artifacts/9-declined.png"
  probe click "Orvane Setup" "&Close" >/dev/null 2>&1 || probe click "Orvane Setup" "Cancel" >/dev/null 2>&1 || true
  check "declined: the installer closes with a failure status" harness_poll 20 eval \
    '[[ -s $record/exit.txt && $(tr -d "\r" <"$record/exit.txt") != 0 ]]'
  check "declined: the start-up entry is as it was" value_is "$user_run" Orvane "$old_entry"
  check "declined: nothing is installed for everyone" \
    eval '! key_exists "$uninstall_key" && [[ ! -e $install_dir ]]'

  # --- Accepted.
  wine reg delete "$user_run" /v Orvane /f >/dev/null 2>&1 || true
  check "accepted: the installer's window leads to its Install button" install_through_prompt accept
  check "accepted: the last page offers to run Orvane" harness_poll 60 shows_button "Orvane Setup" "&Run Orvane"
  echo "the elevated copy was asked: $(asked_for)"
  check "accepted: the elevated copy is asked /S /AllUsers /NOUSERSTEPS and the folder" \
    eval '[[ $(asked_for) == "\"$installer_win\" /S /AllUsers /NOUSERSTEPS /D=$install_dir_win" ]]'
  check "accepted: the elevated copy ends with status 0" eval '[[ $(tr -d "\r" <"$record/elevated-exit.txt") == 0 ]]'
  check "accepted: the files built are installed for everyone" installed_as_built
  check "accepted: the machine's uninstall entry names this version" value_is "$uninstall_key" DisplayVersion "$version"
  # (reg export writes nothing for a key that does not exist.)
  same_key() { [[ ! -e $record/before-$1.reg && ! -e $record/after-$1.reg ]] || cmp -s "$record/before-$1.reg" "$record/after-$1.reg"; }
  local key
  for key in settings run uninstall; do
    check "accepted: the elevated copy leaves the account's $key key as it was" same_key "$key"
  done
  check "accepted: the unelevated copy wrote the start-up entry before the elevation" \
    eval 'iconv -f UTF-16LE -t UTF-8 "$record/before-run.reg" | grep -F "\"Orvane\"=" >/dev/null'
  check "accepted: the start-up entry starts the installed program" value_is "$user_run" Orvane "$installed_entry"
  check "accepted: the machine's Run key holds no entry for it" value_absent "$machine_run" Orvane
  harness_screenshot "$artifacts/10-accepted.png"
  probe click "Orvane Setup" "&Finish" >/dev/null || true
  check "accepted: the installer closes with status 0" harness_poll 20 eval \
    '[[ $(tr -d "\r" <"$record/exit.txt" 2>/dev/null) == 0 ]]'
  check "accepted: the last page starts the installed program" harness_poll 30 program_runs
  check "accepted: it runs as the standard user" program_runs_as_user
  check "accepted: the unelevated installer started it, with its filtered token" \
    eval 'grep -F "filtered: \"$install_dir_win\\orvane.exe\"" "$record/started.txt" >/dev/null'
  check "accepted: no process of the installer's tree ran with the full token" \
    eval '[[ -s $record/started.txt ]] && ! grep "^administrator" "$record/started.txt"'
  cat "$record/started.txt" | tr -d '\r' >"$artifacts/everyone-from-user-started.txt" 2>/dev/null || true
}

# Every process of orvane.exe in this prefix is the Wine user's.
program_runs_as_user() {
  local pid owners=
  # (The runuser in front of a Wine command is root's: its name is another.)
  for pid in $(pgrep -x 'orvane\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    owners+="$(stat -c %U "/proc/$pid") "
  done
  owners=$(tr ' ' '\n' <<<"$owners" | sed '/^$/d' | sort -u)
  echo "orvane.exe runs as: ${owners:-nobody}"
  [[ $owners == "$HARNESS_WINE_USER" ]]
}

# --- For everyone, as root.
everyone_part() {
# --- A silent install.
status=0
harness_run_console "$installer" /S /AllUsers >/dev/null 2>&1 || status=$?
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
check "the install writes the installing user's start-up entry, the quoted installed program" \
  value_is "$user_run" Orvane "\"$install_dir_win\\orvane.exe\""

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
# The user's own entry, though the program may write the machine's key.
check "the start-up entry starts the installed program" \
  value_is "$user_run" Orvane "\"$install_dir_win\\orvane.exe\""
check "the machine's Run key holds no entry for it" value_absent "$machine_run" Orvane
add_start_up_entries

# --- The quiet uninstall command of Apps & features (checked above). NSIS's
# uninstaller runs a copy of itself from the temporary folder and returns at
# once: the removal of the uninstall entry, its last step, is waited for.
harness_run_console "$install_dir/uninstall.exe" /S >/dev/null 2>&1 || true
uninstalled_everything "silent uninstall"
check "silent uninstall: the settings are kept" key_exists "$settings"
check "silent uninstall: OrvaneBg.bmp is kept" test -s "$HARNESS_WALLPAPER"

# --- A second install from its window over the kept settings: its last
# page starts the program, which is left running for the uninstaller. The
# stand-in records what the installer's processes start.
watched=$HARNESS_DIR/watched
mkdir -p "$watched"
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane-elevation-standin.exe" \
  "$(harness_win_path "$watched")" watch "$(harness_win_path "$installer")" >/dev/null
check "the installer's first page offers the two scopes" \
  harness_poll 30 eval 'shows_button "Orvane Setup" "&Just for me" && shows_button "Orvane Setup" "&Everyone who uses this computer"'
probe click "Orvane Setup" "&Everyone who uses this computer" >/dev/null || true
probe click "Orvane Setup" "&Next >" >/dev/null || true
check "the installer asks for the folder" harness_poll 10 shows_button "Orvane Setup" "&Install"
probe click "Orvane Setup" "&Install" >/dev/null || true
check "the last page offers to run Orvane" harness_poll 30 shows_button "Orvane Setup" "&Run Orvane"
check "the last page says Orvane starts without the installer's rights" \
  eval 'probe texts "Orvane Setup" | grep -F "starts as the signed-in user" >/dev/null'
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
tr -d '\r' <"$watched/started.txt" >"$artifacts/elevated-install-started.txt" 2>/dev/null || true
# Wine's desktop has no shell window (GetShellWindow): the installer does
# not take the Explorer that its IShellWindows answers from for the one of
# its desktop, and gives explorer.exe the program to open.
check "the installer started elevated, on a desktop without a shell window, has explorer.exe open the program" \
  eval 'grep -iF "explorer.exe\" \"$install_dir_win\\orvane.exe\"" "$watched/started.txt" >/dev/null'
add_start_up_entries
# A picture on each monitor: WallPaper names Windows' transcoded copy, and
# MonitorPictures the monitors' pictures.
transcoded_win='C:\users\root\AppData\Roaming\Microsoft\Windows\Themes\TranscodedWallpaper'
wine reg add "$desktop_key" /v WallPaper /d "$transcoded_win" /f >/dev/null 2>&1
wine reg add "$settings" /v MonitorPictures /d "\\\\?\\DISPLAY1	0	0	1024	768	C:\\sample.jpg" /f >/dev/null 2>&1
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
check "answering Yes, with a picture on each monitor, leaves the desktop showing none" \
  eval '[[ -z $(harness_reg_value "$desktop_key" WallPaper || true) ]]'
harness_screenshot "$artifacts/5-uninstalled.png"
# Close is enabled a moment after the last step.
close_uninstaller() {
  probe click "Orvane Uninstall" "&Close" >/dev/null 2>&1 || true
  harness_poll 2 eval '! probe windows "Orvane Uninstall" >/dev/null 2>&1'
}
check "the uninstaller closes" harness_poll 20 close_uninstaller

# --- The elevated part of an install for everyone that a standard user
# started: the account it runs as may be the administrator's who typed
# their password, so it leaves that profile alone. (Wine has no UAC and
# runs every account as an administrator: the unelevated part, which does
# those steps for the user, cannot run here.)
status=0
harness_run_console "$installer" /S /AllUsers /NOUSERSTEPS >/dev/null 2>&1 || status=$?
check "told /NOUSERSTEPS: the install exits with status 0 and puts the files built" \
  eval 'test "$status" = 0 && installed_as_built'
check "told /NOUSERSTEPS: no start-up entry in the account's own key" value_absent "$user_run" Orvane
LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\orvane.exe" >/dev/null
check "told /NOUSERSTEPS: the installed program starts" harness_poll 30 program_runs
LANG=en_US.UTF-8 harness_start_desktop orvane "$(harness_win_path "$installer")" /S /AllUsers /NOUSERSTEPS >/dev/null
check "told /NOUSERSTEPS: the upgrade over the running program closes it" harness_poll 60 eval \
  '! program_runs && ! probe process "$(basename "$installer")" >/dev/null 2>&1'
check "told /NOUSERSTEPS: the upgrade does not start the program again in the account's session" \
  eval '! harness_poll 10 program_runs'
# The program, closed as Quit does, wrote its own entry: the uninstaller
# told /NOUSERSTEPS keeps it, and the account's settings, asked or not.
wine reg add "$user_run" /v Orvane /d "\"$install_dir_win\\orvane.exe\"" /f >/dev/null 2>&1
harness_run_console "$install_dir/uninstall.exe" /S /RemoveSettings /NOUSERSTEPS >/dev/null 2>&1 || true
check "told /NOUSERSTEPS: the uninstall removes the program" harness_poll 30 eval \
  '! key_exists "$uninstall_key" && [[ ! -e $install_dir ]]'
check "told /NOUSERSTEPS: the uninstall keeps the account's start-up entry" \
  value_is "$user_run" Orvane "\"$install_dir_win\\orvane.exe\""
check "told /NOUSERSTEPS: the uninstall keeps the account's settings" key_exists "$settings"

}

if [[ $part == everyone ]]; then
  everyone_part
else
  just_for_me_part
  everyone_from_user_part
  # The other scope in a prefix of its own, its counts added to these.
  env -u HARNESS_DIR -u WINEPREFIX -u DISPLAY ORVANE_INSTALL_TEST_PART=everyone \
    "$here/install_test.sh" "$native" "$windows" >"$HARNESS_DIR/everyone.log" 2>&1 || true
  sed '$d' "$HARNESS_DIR/everyone.log"
  if read -r more_passed _ more_failed _ < <(tail -n 1 "$HARNESS_DIR/everyone.log") &&
    [[ $more_passed =~ ^[0-9]+$ && $more_failed =~ ^[0-9]+$ ]]; then
    passed=$((passed + more_passed))
    failed=$((failed + more_failed))
  else
    check "the everyone part ends with its counts" false
  fi
fi

harness_end
