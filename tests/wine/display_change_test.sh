#!/usr/bin/env bash
# The wallpaper follows the screen, on the real program under Wine: a change
# by F8 on the 1024x768 virtual desktop, then the desktop made 800x600 as the
# display settings do; the program composes the same picture again for the
# new size, byte for byte what orvane-compose makes for it, and shows it.
# The size is put back at the end, and the wallpaper follows again. Then a
# resume from sleep and a restart of Explorer (the messages Windows sends
# for them) show the wallpaper file and the label colours again.
# harness: own
#
# usage: display_change_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user display-change "$@"

pictures=$HARNESS_PICTURES
wallpaper=$HARNESS_WALLPAPER

# is_compose_output SIZE: the wallpaper file is what orvane-compose makes of
# the picture for a screen of SIZE with the program's first-start options.
is_compose_output() {
  "$native/orvane-compose" "$pictures/sample.jpg" "$HARNESS_DIR/expected-$1.bmp" --screen "$1" >/dev/null &&
    cmp -s "$wallpaper" "$HARNESS_DIR/expected-$1.bmp"
}

# screen_shows WIDTH HEIGHT SCREENSHOT: the virtual desktop's top-left
# WIDTHx(HEIGHT-68), clear of the task bar, equals the wallpaper but for a
# few pixels; keeps the screenshot.
screen_shows() { harness_screen_shows "$wallpaper" "$3" "${1}x$(($2 - 68))+0+0"; }

# A picture of the screens' shape (4:3): its wallpaper is exactly the
# screen's size, which Windows and Wine both show the same way (a larger
# wallpaper is centred by Windows, drawn from the top-left corner by Wine).
convert -size 1600x1200 gradient:'#204080'-'#f0c060' -fill white -draw 'circle 900,500 1060,660' \
  -fill '#c03030' -draw 'rectangle 100,100 400,300' "$pictures/sample.jpg"

# --- A change on the 1024x768 screen --------------------------------------------

LANG=en_US.UTF-8 harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
check "the program starts" harness_poll 30 eval 'setting CheckBoxChangeOnTimer >/dev/null'
harness_poll 30 eval '[[ $(window_state) == visible ]]' || true
probe click "Orvane " "&Minimize" >/dev/null || true
check "its window goes to the tray" harness_poll 30 eval '[[ $(window_state) == hidden ]]'
check "the screen is 1024x768" eval '[[ $(probe screen) == 1024x768 ]]'

harness_focus_desktop || echo "no desktop window to give the focus to"
xdotool mousemove 100 100
xdotool key F8
check "F8 writes the wallpaper" harness_poll 30 wallpaper_replaced none
check "it is what orvane-compose makes for 1024x768" harness_poll 30 is_compose_output 1024x768
check "the screen it was made for is stored" harness_poll 30 eval '[[ $(setting WallpaperScreenWidth) == 0x400 ]]'

# --- The screen becomes 800x600 --------------------------------------------------

before=$(wallpaper_id)
check "the display settings make the screen 800x600" eval '[[ $(probe screen 800x600) == 800x600 ]]'
check "the wallpaper is composed again once the screen has settled" harness_poll 30 wallpaper_replaced "$before"
check "it is what orvane-compose makes for 800x600" harness_poll 30 is_compose_output 800x600
check "it is 800x600" eval '[[ $(wallpaper_size) == 800x600 ]]'
check "the new size is stored" harness_poll 30 eval '[[ $(setting WallpaperScreenHeight) == 0x258 ]]'
check "the picture stays the same" eval '[[ $(setting ImagePath) == "$HARNESS_PICTURES_WIN\\sample.jpg" ]]'
check "no error box" no_error_box
sleep 1
check "the desktop shows it" harness_poll 30 screen_shows 800 600 "$artifacts/1-800x600.png"

# --- Back to 1024x768 ------------------------------------------------------------

before=$(wallpaper_id)
check "the screen goes back to 1024x768" eval '[[ $(probe screen 1024x768) == 1024x768 ]]'
check "the wallpaper follows it" harness_poll 30 wallpaper_replaced "$before"
check "it is what orvane-compose makes for 1024x768 again" harness_poll 30 is_compose_output 1024x768
check "it is 1024x768" eval '[[ $(wallpaper_size) == 1024x768 ]]'
sleep 1
check "the desktop shows it" harness_poll 30 screen_shows 1024 768 "$artifacts/2-back-to-1024x768.png"

# --- The desktop comes back: a resume from sleep, a restart of Explorer ---------

# Labels over a desktop colour taken from the picture. Before each event the
# desktop gets another colour and the file another picture, as a desktop that
# comes back may differ from what the program gave it: the event shows the
# file again as it is, composing nothing, and puts the colour back.
probe click "Orvane " "Adaptive color" >/dev/null || true
own_colour=$(printf '%08X' "$(setting IconBackgroundColor)")
check "the desktop takes the picture's colour" harness_poll 30 eval '[[ $(probe desktop-colour) == "$own_colour" ]]'

# spoil_desktop COLOUR: another desktop colour, and a file of one COLOUR.
spoil_desktop() {
  probe desktop-colour 00FF00FF >/dev/null
  convert -size 1024x768 xc:"$1" -type TrueColor BMP3:"$HARNESS_DIR/plain.bmp"
  cp "$HARNESS_DIR/plain.bmp" "$wallpaper"
}
shows_again() {
  harness_poll 30 eval '[[ $(probe desktop-colour) == "$own_colour" ]]' &&
    harness_poll 30 screen_shows 1024 768 "$1" &&
    cmp -s "$wallpaper" "$HARNESS_DIR/plain.bmp"
}

spoil_desktop '#30a030'
check "before the resume the desktop still shows the composed picture" eval \
  '! screen_shows 1024 768 "$HARNESS_DIR/before-resume.png"'
check "the window answers the resume with TRUE" eval '[[ $(probe resume "Orvane ") == 1 ]]'
check "after a resume the file is shown as it is and the colour is back" shows_again "$artifacts/3-after-resume.png"

spoil_desktop '#8030a0'
check "the task bar's return is broadcast" probe taskbar-created
check "after Explorer restarts the file is shown as it is and the colour is back" \
  shows_again "$artifacts/4-after-taskbar-created.png"
check "the program still runs" eval 'probe windows "Orvane " >/dev/null'
check "no error box after either" no_error_box

probe click "Orvane " Quit >/dev/null || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null'

harness_end
