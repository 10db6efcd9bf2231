#!/usr/bin/env bash
# Picture folders that come and go, with the real program under Wine as a
# standard user: a stored folder missing at start (a network drive not
# reconnected yet, a USB drive not plugged in) is kept and loaded once it
# appears; a file whose attributes alone change (as a cloud provider's
# download changes them) causes no rescan. Wine cannot give a file the
# cloud placeholder attributes, nor remove a drive: those are tested
# natively.
# harness: own
#
# usage: folders_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user folders "$@"

later=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/Later
later_win="C:\\users\\$HARNESS_WINE_USER\\Later"
control_text() { probe texts "Orvane " | awk -F'\t' -v class="$1" -v start="$2" '$1 == class && index($2, start) == 1 { print $2; exit }'; }
caption_is() { [[ $(control_text Button "Folder containing") == "Folder containing the wallpapers ($1)" ]]; }

# Not the first start: the stored folder does not exist yet.
rm -rf "$later"
wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$later_win" /f >/dev/null 2>&1
wine reg add "$settings" /v ComboBoxImageFolder0 /t REG_SZ /d "$later_win" /f >/dev/null 2>&1
wine reg add "$settings" /v CheckBoxChangeOnTimer /t REG_DWORD /d 0 /f >/dev/null 2>&1

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
probe_ready() { probe windows "Orvane " >/dev/null; }
check "the program starts" harness_poll 30 probe_ready
# The tray icon, at the right of the task bar, shows the window.
xdotool mousemove 1013 757 click 1 || true
check "the folder box shows the stored folder though it is missing" harness_poll 15 eval \
  '[[ $(control_text ComboBox "C:\\") == "$later_win" ]]'
check "the group box counts no picture" harness_poll 10 caption_is 0
check "the stored folder is kept" eval '[[ $(setting ImagesDir) == "$later_win" ]]'
harness_screenshot "$artifacts/1-missing.png"

# The drive comes: the folder appears with two pictures.
as_user mkdir -p "$later"
convert -size 320x200 xc:'#3060a0' "$HARNESS_DIR/a.jpg"
convert -size 320x200 xc:'#a06030' "$HARNESS_DIR/b.jpg"
cp "$HARNESS_DIR/a.jpg" "$HARNESS_DIR/b.jpg" "$later/"
((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$later"
check "within a minute and a bit, the folder is loaded" harness_poll 90 caption_is 2
harness_screenshot "$artifacts/2-appeared.png"

# From now on the folder is watched: a new picture is seen at once.
cp "$HARNESS_DIR/a.jpg" "$later/c.jpg"
check "a picture added is seen by the watch" harness_poll 20 caption_is 3

# Only an attribute changes: the picture becomes hidden. The collection,
# which leaves hidden files out, is not scanned again for that.
wine cmd /c attrib +h "$later_win\\c.jpg" >/dev/null 2>&1 || true
if wine cmd /c dir /a:h /b "$later_win" 2>/dev/null | tr -d '\r' | grep -qx c.jpg; then
  check "a change of attributes alone causes no rescan" eval '! harness_poll 6 caption_is 2'
  cp "$HARNESS_DIR/b.jpg" "$later/d.jpg"
  check "the next real change rescans, leaving the hidden one out" harness_poll 20 caption_is 3
else
  echo "Wine keeps no hidden attribute on this file system: the attribute check is skipped"
fi

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

harness_end
