#!/usr/bin/env bash
# Pictures deep in folders and on a network share, under Wine as a standard
# user: a folder whose picture's path is about 300 characters is counted, F8
# makes its picture the wallpaper, and every file call the program makes on
# it gives the system the "\\?\" form of the path, which Windows needs past
# MAX_PATH (Wine takes the short form at any length, so the calls themselves
# are checked, in Wine's trace of its file functions). A folder given as
# \\localhost\pics (Wine's dosdevices/unc/localhost/pics) is counted and its
# picture made the wallpaper, and orvane-compose.exe reads a picture of a
# long path on that share and writes its wallpaper beside it through the
# "\\?\UNC\" form.
# harness: own
#
# usage: long_paths_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user long_paths "$@"

wallpaper=$HARNESS_WALLPAPER
as_wine_user() { ((${#HARNESS_RUN_AS[@]} == 0)) || chown -R "$HARNESS_WINE_USER:" "$@"; }

# Nine folders of 27 characters below the user's Pictures folder.
deep_parts=()
for i in 1 2 3 4 5 6 7 8 9; do deep_parts+=("a-folder-with-a-long-name-$i"); done
deep=$HARNESS_PICTURES/$(IFS=/; echo "${deep_parts[*]}")
deep_win=$HARNESS_PICTURES_WIN\\$(IFS='\'; echo "${deep_parts[*]}")
mkdir -p "$deep"
convert -size 900x600 gradient:'#3060a0'-'#e0b040' -fill white -draw 'circle 450,300 450,180' \
  -fill '#a02020' -draw 'rectangle 60,60 300,200' "$deep/deep picture.jpg"
as_wine_user "$HARNESS_PICTURES"
picture_win="$deep_win\\deep picture.jpg"
echo "the folder's Windows path has ${#deep_win} characters, the picture's ${#picture_win}"
check "the picture's path is longer than MAX_PATH" test "${#picture_win}" -gt 290

# A trace line of one of Wine's file functions (CreateFileW,
# GetFileAttributesExW, FindFirstFileExW, MoveFileWithProgressW...) that
# names a path of the deep folders as a plain drive, UNC or relative path,
# not in the "\\?\" form; Wine prints each backslash twice.
short_form_calls() {
  grep -aE 'trace:file:[A-Za-z]+W ' "$1" | grep -aF 'a-folder-with-a-long-name-' |
    grep -aE 'L"([A-Za-z]:|[\]{4}[^?]|a-folder)' || true
}
# The count of those that name it in the long form PREFIX.
long_form_calls() {
  grep -aE 'trace:file:[A-Za-z]+W ' "$1" | grep -aF 'a-folder-with-a-long-name-' | grep -acF "$2" || true
}
long_drive='L"\\\\?\\C:'
long_unc='L"\\\\?\\UNC\\localhost\\pics'

# --- A picture deep in folders ------------------------------------------------

wine reg add "$settings" /v ImagesDir /t REG_SZ /d "$deep_win" /f >/dev/null 2>&1
trace=$HARNESS_DIR/desktop-orvane.log
WINEDEBUG=trace+file LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program counts the picture of the deep folder" harness_poll 40 caption_counts 1
harness_focus_desktop || echo "no desktop window to give the focus to"
xdotool mousemove 100 100
harness_poll 40 eval 'xdotool key F8; harness_poll 5 wallpaper_replaced none' || true
check "F8 makes the deep picture the wallpaper" wallpaper_replaced none
check "ImagePath is the picture's long path" harness_poll 10 eval \
  '[[ $(setting ImagePath) == "$picture_win" ]]'
check "WallPaper names the wallpaper file" harness_poll 10 eval \
  '[[ $(harness_reg_value "$desktop_key" WallPaper) == "$HARNESS_WALLPAPER_WIN" ]]'
check "no error box" no_error_box
"$native/orvane-compose" "$deep/deep picture.jpg" "$HARNESS_DIR/expected-deep.bmp" --screen 1024x768 >/dev/null
check "the wallpaper is what orvane-compose makes of the deep picture" \
  cmp -s "$wallpaper" "$HARNESS_DIR/expected-deep.bmp"
sleep 1
check "the desktop shows it" harness_poll 10 harness_screen_shows "$wallpaper" "$artifacts/deep-picture.png"
probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
grep -aE 'trace:file:[A-Za-z]+W ' "$trace" | grep -aF 'a-folder-with-a-long-name-' >"$artifacts/deep-file-calls.txt" || true
echo "file calls on the deep folder: $(wc -l <"$artifacts/deep-file-calls.txt")"
short=$(short_form_calls "$trace")
[[ -z $short ]] || printf 'in the short form:\n%s\n' "$short" | cut -c1-200 | head -n 10
check "the program opens and lists the deep folder through the \\\\?\\ form" \
  eval '[[ -z $short && $(long_form_calls "$trace" "$long_drive") -gt 0 ]]'

# A relative path of 269 characters, from the Pictures folder: made whole,
# then given the long form.
relative=$(IFS='\'; echo "${deep_parts[*]}")
(cd "$HARNESS_PICTURES" && WINEDEBUG=trace+file harness_run_console "$windows/orvane-compose.exe" \
  "$relative\\deep picture.jpg" "$relative\\relative.bmp" --screen 1024x768) >"$HARNESS_DIR/compose-relative.log" 2>&1 || true
check "orvane-compose.exe composes a long relative path" cmp -s "$deep/relative.bmp" "$HARNESS_DIR/expected-deep.bmp"
short=$(short_form_calls "$HARNESS_DIR/compose-relative.log")
[[ -z $short ]] || printf 'in the short form:\n%s\n' "$short" | cut -c1-200 | head -n 10
check "through the \\\\?\\ form of its whole path" \
  eval '[[ -z $short && $(long_form_calls "$HARNESS_DIR/compose-relative.log" "$long_drive") -gt 0 ]]'

# --- A folder on a network share -----------------------------------------------

share=$HARNESS_DIR/share
mkdir -p "$share" "$WINEPREFIX/dosdevices/unc/localhost"
ln -sfn "$share" "$WINEPREFIX/dosdevices/unc/localhost/pics"
convert -size 800x600 xc:'#205030' -fill '#f0f0f0' -draw 'polygon 400,80 700,520 100,520' "$share/shared.jpg"
as_wine_user "$share" "$WINEPREFIX/dosdevices/unc"
before=$(wallpaper_id)
wine reg add "$settings" /v ImagesDir /t REG_SZ /d '\\localhost\pics' /f >/dev/null 2>&1
LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program counts the picture of \\\\localhost\\pics" harness_poll 40 caption_counts 1
harness_focus_desktop || true
xdotool mousemove 100 100
harness_poll 40 eval 'xdotool key F8; harness_poll 5 wallpaper_replaced "$before"' || true
check "F8 makes the shared picture the wallpaper" wallpaper_replaced "$before"
check "ImagePath is its UNC path" harness_poll 10 eval \
  '[[ $(setting ImagePath) == "\\\\localhost\\pics\\shared.jpg" ]]'
check "no error box after the shared picture" no_error_box
"$native/orvane-compose" "$share/shared.jpg" "$HARNESS_DIR/expected-shared.bmp" --screen 1024x768 >/dev/null
check "the wallpaper is what orvane-compose makes of the shared picture" \
  cmp -s "$wallpaper" "$HARNESS_DIR/expected-shared.bmp"
sleep 1
check "the desktop shows it" harness_poll 10 harness_screen_shows "$wallpaper" "$artifacts/shared-picture.png"
probe click "Orvane " Quit >/dev/null || true
harness_poll 20 eval '! probe windows "Orvane " >/dev/null' || true

# A long path on the share: the compose tool reads the picture and writes
# the wallpaper beside it.
shared_deep=$share/$(IFS=/; echo "${deep_parts[*]}")
shared_deep_win='\\localhost\pics\'$(IFS='\'; echo "${deep_parts[*]}")
mkdir -p "$shared_deep"
cp "$deep/deep picture.jpg" "$shared_deep/"
as_wine_user "$share"
WINEDEBUG=trace+file harness_run_console "$windows/orvane-compose.exe" "$shared_deep_win\\deep picture.jpg" \
  "$shared_deep_win\\wallpaper.bmp" --screen 1024x768 >"$HARNESS_DIR/compose-unc.log" 2>&1 || true
echo "the shared picture's path has $((${#shared_deep_win} + 17)) characters"
check "orvane-compose.exe writes the wallpaper of a long shared path" \
  cmp -s "$shared_deep/wallpaper.bmp" "$HARNESS_DIR/expected-deep.bmp"
check "no temporary file is left beside it" \
  eval '[[ $(find "$shared_deep" -name "wallpaper.bmp.tmp*" | wc -l) == 0 ]]'
short=$(short_form_calls "$HARNESS_DIR/compose-unc.log")
[[ -z $short ]] || printf 'in the short form:\n%s\n' "$short" | cut -c1-200 | head -n 10
check "it reads and writes it through the \\\\?\\UNC\\ form" \
  eval '[[ -z $short && $(long_form_calls "$HARNESS_DIR/compose-unc.log" "$long_unc") -gt 0 ]]'

harness_end
