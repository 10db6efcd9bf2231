#!/usr/bin/env bash
# The interface texts and the help of the real program under Wine: started
# in French and in English, its window shows the texts of the string table
# compiled into orvane.exe letter for letter, accents included; its Help
# button opens OrvaneBg.chm in the help viewer, and help on an option shows
# the options' pop-up text at the control (help on a control without a
# help context shows none).
# harness: own
#
# usage: help_and_texts_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin help-and-texts "$@"

# Wine takes the user's language from the Unix locale, which must exist:
# fr_FR.UTF-8 is compiled into the test's folder (locale data of Debian's
# "locales"). Each start names its language with LANG alone.
unset LC_ALL LC_MESSAGES LC_CTYPE
locales=$HARNESS_DIR/locales
mkdir -p "$locales"
if [[ ! -e /usr/share/i18n/locales/fr_FR && $(id -u) == 0 ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends locales >&2
fi
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" >&2 || true
check "the French locale is there for Wine" test -d "$locales/fr_FR.UTF-8"

# The window's captions that come from the text table unchanged, by their
# names in src/app/texts/text_id.h; the folder group box (ImageFolderGroup) has the
# picture count after it.
caption_names="MinimizeButton QuitButton ImageDisplayGroup ImageSizeGroup AutomaticChangeGroup IconTextGroup
  Centered Tiled AutoMode ShrinkToScreen EnlargeToScreen HighQualityResampling ChangeEvery ChangeAtStartup Minutes
  Transparent AdaptiveColor IncludeSubfolders Browse Freeware Copyright Author Website AvoidBorders DisableThumbnail"

# captions_match BASE: every caption is some control's text, exactly as the
# string table holds it (the texts are set once the window exists).
captions_match() {
  probe texts "Orvane " >"$HARNESS_DIR/texts.txt" 2>/dev/null || return 1
  "$HARNESS_PYTHON" - "$windows/resources/string_table.rc" "$HARNESS_DIR/texts.txt" "$1" "$caption_names" \
    "$HARNESS_REPO_ROOT/src/app/texts/text_id.h" <<'EOF'
import re, sys
rc_path, texts_path, base, names, ids_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split(), sys.argv[5]
number_of = {m.group(1): int(m.group(2)) for m in re.finditer(r"(\w+) = (\d+),", open(ids_path, encoding="utf-8").read())}
numbers = [number_of[name] for name in names]
table = {}
for line in open(rc_path, encoding="utf-8"):
    match = re.match(r'\s*(\d+),\s*"(.*)"\s*$', line)
    if match:
        text = re.sub(r'""|\\(.)', lambda m: '"' if m.group(0) == '""' else {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), match.group(2))
        table[int(match.group(1))] = text
shown = [line.rstrip("\n").split("\t", 1)[-1] for line in open(texts_path, encoding="utf-8")]
missing = [n for n in numbers if table.get(base + n) not in shown]
folder_number = number_of["ImageFolderGroup"]
folder = table.get(base + folder_number)
if not folder or not any(text.startswith(folder + " (") for text in shown):
    missing.append(folder_number)
for n in missing:
    print("not shown: text %d %r" % (base + n, table.get(base + n)), file=sys.stderr)
sys.exit(1 if missing else 0)
EOF
}

# captions_shown BASE: captions_match within 15 seconds; the texts missing
# at the end are printed.
captions_shown() {
  harness_poll 15 captions_match "$1" 2>/dev/null || captions_match "$1"
}

start_program() {
  harness_start_desktop orvane "$windows/orvane.exe" >/dev/null
  harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1'
}

quit_program() {
  probe click "Orvane " "$1" >/dev/null
  harness_poll 20 eval '! probe windows "Orvane " >/dev/null'
}

LOCPATH=$locales LANG=fr_FR.UTF-8 start_program
check "French: the captions are the table's French texts" captions_shown 0
check "French: 'Rééchantillonnage de qualité (plus lent)' is shown" \
  grep -qxF $'Button\tRééc&hantillonnage de qualité (plus lent)' "$HARNESS_DIR/texts.txt"
show_window_from_tray || true
harness_screenshot "$artifacts/1-french.png"
check "French: Quitter ends the program" quit_program Quitter

LANG=en_US.UTF-8 start_program
check "English: the captions are the table's English texts" captions_shown 1000
check "English: the window is shown from the tray" show_window_from_tray

probe help "Orvane " Auto >/dev/null
check "help on Auto shows the options' pop-up" harness_poll 10 options_popup_shown
sleep 1
harness_screenshot "$artifacts/2-popup.png"
xdotool key Escape
check "Esc closes the pop-up" harness_poll 10 eval '! options_popup_shown'
probe help "Orvane " Quit >/dev/null
sleep 1
check "help on Quit, which has no help context, shows nothing" eval '! options_popup_shown'

# The web site's link asks first; Esc and closing the question answer No.
question_shown() { probe windows "Orvane" | grep -qx $'visible\tOrvane'; }
click_link() {
  local left top right bottom
  read -r left top right bottom < <(probe rects "Orvane " |
    awk -F'\t' '$1 == "Static" && $2 ~ /^[a-z0-9.-]+\.[a-z]+$/ { print $4; exit }')
  [[ -n $bottom ]] || return 1
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
  harness_poll 10 question_shown
}
browser_started() { probe process winebrowser.exe >/dev/null; }
check "a click on the web site's link asks first" click_link
harness_screenshot "$artifacts/3-web-site-question.png"
xdotool key Escape
check "Esc closes the question" harness_poll 10 eval '! question_shown'
check "and opens no browser" eval '! harness_poll 3 browser_started'
check "the link asks again" click_link
question_id=$(harness_window_id '^Orvane$' || true)
[[ -n $question_id ]] && harness_alt_f4 "$question_id"
check "Alt+F4 closes the question" harness_poll 10 eval '! question_shown'
check "and opens no browser either" eval '! harness_poll 3 browser_started'
click_link || true
xdotool key Return
check "Enter answers Yes, the default, and closes the question" harness_poll 10 eval '! question_shown'
# Wine's browser helper may come and go between two looks, so its start is
# told, not checked.
if harness_poll 5 browser_started; then echo "the browser helper started"; else echo "the browser helper was not seen"; fi

check "OrvaneBg.chm is beside orvane.exe" test -s "$windows/OrvaneBg.chm"
probe click "Orvane " Help >/dev/null
check "the Help button opens the help viewer" \
  harness_poll 20 eval 'probe windows "Orvane Help" | grep -q "^visible"'
sleep 1
harness_screenshot "$artifacts/4-help.png"

check "English: Quit ends the program" quit_program Quit

harness_end
