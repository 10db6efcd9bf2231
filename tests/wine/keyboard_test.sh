#!/usr/bin/env bash
# The options window from the keyboard under Wine: Tab goes through it as
# it reads, top to bottom and left to right; F1 on the focused option shows
# its pop-up help (and on a control without help, nothing); the title bar
# asks Windows for its "?" button, whose command shows the same help for the
# control clicked next. Screenshots of the focus and of each pop-up are kept.
# harness: own
#
# usage: keyboard_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin keyboard "$@"

unset LC_ALL LC_MESSAGES LC_CTYPE
export LANG=en_US.UTF-8

harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1' || true

check "the window is shown from the tray" show_window_from_tray

# Keys go to the window with the X focus: a click on its title bar gives it.
window_id=$(harness_window_id '^Orvane 0' || true)
[[ -n $window_id ]] && xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || true
sleep 1

focused() { probe focus | cut -f2-; }
# focus_is TEXT: the focused control reads TEXT (without its access key).
focus_is() { [[ $(focused | tr -d '&') == "$1" ]]; }

# Tab from the first control: each one the layout reads next, then the
# first one again.
expected=(
  "Centered" "Auto" "Minimize" "Quit" "Help" "Shrink image to screen size" "Enlarge image to screen size"
  "High quality image resampling (slower)" "Avoid borders around the picture" "Disable thumbnail display"
  "Change the wallpaper every" "30" "Change the wallpaper at startup" "Not on battery" "Transparent"
  "More folders..." "Include subfolders"
  "Browse..." "FOLDER" "Pictures shaped like the screen" "Centered"
)
seen=()
check "the window opens with the focus on its first control" harness_poll 5 focus_is "Centered"
for step in "${expected[@]}"; do
  raw=$(focused)
  text=$(tr -d '&' <<<"$raw")
  # The folder box's edit part holds the folder's path.
  [[ $text == *:\\* ]] && text=FOLDER
  seen+=("$text")
  xdotool key Tab
  harness_poll 5 eval '[[ $(focused) != "$raw" ]]' || true
done
printf 'Tab went through: %s\n' "${seen[*]}"
check "Tab goes through the window as it reads" [ "${seen[*]}" == "${expected[*]}" ]

# focus_on TEXT: Tab until the control reading TEXT has the focus.
focus_on() {
  local i
  for ((i = 0; i < 20; i++)); do
    focus_is "$1" && return 0
    xdotool key Tab
    sleep 0.2
  done
  return 1
}

focus_on "Auto" || true
xdotool key F1
check "F1 on Auto shows the options' pop-up" harness_poll 10 options_popup_shown
sleep 1
harness_screenshot "$artifacts/1-f1-on-auto.png"
xdotool key Escape
check "Esc closes the pop-up" harness_poll 10 eval '! options_popup_shown'

[[ -n $window_id ]] && xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || true
focus_on "30" || true
xdotool key F1
check "F1 in the minutes field shows the pop-up" harness_poll 10 options_popup_shown
harness_screenshot "$artifacts/2-f1-on-minutes.png"
xdotool key Escape
harness_poll 10 eval '! options_popup_shown' || true

[[ -n $window_id ]] && xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || true
focus_on "Quit" || true
xdotool key F1
sleep 2
check "F1 on Quit, which has no help, shows nothing" eval '! options_popup_shown'
check "and Quit keeps the focus" focus_is "Quit"

# The minutes label's access key (Alt+I) takes the focus to its field on
# Windows, whose dialog manager gives a static text's key to the control
# after it; Wine's gives none, so what follows is told.
xdotool key alt+a
check "Alt+A, a check box's access key, takes the focus to Auto" harness_poll 5 focus_is "Auto"
xdotool key alt+i
if harness_poll 3 focus_is "30"; then echo "Alt+I took the focus to the minutes field"
else echo "Wine left the focus on $(focused) at Alt+I, the minutes label's key"; fi
harness_screenshot "$artifacts/3-alt-i.png"

check "the title bar asks for the system menu and the \"?\" button, without minimize or maximize" \
  [ "$(probe buttons "Orvane " | tr '\n' ' ')" == "menu help " ]

# Wine draws no "?" in the title bar; its command, as the button gives it on
# Windows, is tried and what follows told.
probe context-help "Orvane " >/dev/null || true
sleep 1
read -r left top right bottom < <(probe rects "Orvane " | awk -F'\t' '$2 == "&Auto" { print $4; exit }') || true
if [[ -n ${bottom:-} ]]; then
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
  if harness_poll 5 options_popup_shown; then echo "the \"?\" command then a click on Auto shows the pop-up"
  else echo "Wine did not answer the \"?\" command"; fi
  harness_screenshot "$artifacts/4-context-help.png"
fi

harness_end
