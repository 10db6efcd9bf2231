#!/usr/bin/env bash
# The help of the portable zip, extracted by a user who did not unblock the
# zip first: Explorer marks every file taken out of a downloaded zip as
# coming from the internet, and the help viewer then shows "Navigation to
# the webpage was canceled" in place of each page. The program sees the
# mark on OrvaneBg.chm and opens the same pages, copied out of it, in the
# browser instead; without the mark the viewer opens as usual. Run on the
# real program under Wine as a standard user (Wine keeps the mark's stream
# as a file named "OrvaneBg.chm:Zone.Identifier").
# harness: own
#
# usage: help_from_zip_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_begin --standard-user help-from-zip "$@"

zip=$(ls "$windows"/orvane-*.zip | head -n 1)
portable=$HARNESS_DIR/portable
mkdir -p "$portable"
"$HARNESS_PYTHON" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$portable"
chmod -R a+rX "$portable"
help_file=$portable/OrvaneBg.chm
printf '[ZoneTransfer]\r\nZoneId=3\r\nReferrerUrl=C:\\Users\\Ann\\Downloads\\orvane.zip\r\n' >"$help_file:Zone.Identifier"
chmod a+r "$help_file:Zone.Identifier"
pages=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/AppData/Local/Orvane/Help

# A fresh prefix opens .html files with nothing: Notepad stands in for the
# browser, its window naming the page it was given (in the machine's
# classes: the shell of Wine 8 does not read the user's).
wine reg add 'HKCR\.html' /ve /d orvane.test.page /f >/dev/null 2>&1
wine reg add 'HKCR\orvane.test.page\shell\open\command' /ve /d 'notepad.exe "%1"' /f \
  >/dev/null 2>&1

viewer_shown() { probe windows "Orvane Help" | grep -q "^visible"; }
page_opened() { probe windows "index.html" | grep -q "^visible"; }

check "the zip holds the help" test -s "$help_file"
LANG=en_US.UTF-8 harness_start_desktop orvane "$portable/orvane.exe" >/dev/null
check "the program starts from the extracted zip" harness_poll 30 eval 'probe windows "Orvane " >/dev/null 2>&1'
# A first start shows the options window, with its help button.
harness_poll 10 eval 'probe windows "Orvane " | grep -q "^visible"' || true
probe click "Orvane " Help >/dev/null || true
check "Help with the mark copies the pages out of the help file" harness_poll 20 test -s "$pages/index.html"
for page in index.html index-fr.html options.html help.css; do
  check "$page is the page as written" cmp -s "$pages/$page" "$here/../../docs/help/$page"
done
check "the copied index.html is opened with the program for web pages" harness_poll 20 page_opened
check "the help viewer, which would show no page, is not opened" eval '! viewer_shown'
harness_screenshot "$artifacts/1-marked.png" || true

rm -f "$help_file:Zone.Identifier" "$pages/index.html"
probe click "Orvane " Help >/dev/null || true
check "without the mark, Help opens the help viewer" harness_poll 20 viewer_shown
check "and copies nothing" eval '[[ ! -e $pages/index.html ]]'
sleep 1
harness_screenshot "$artifacts/2-unmarked.png" || true

probe click "Orvane " Quit >/dev/null 2>&1 || true
check "Quit ends the program" harness_poll 20 eval '! probe windows "Orvane " >/dev/null 2>&1'

harness_end
