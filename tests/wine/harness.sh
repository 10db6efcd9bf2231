# Library for the end-to-end tests that run the Windows builds under Wine on a
# private Xvfb display. Source it, then call harness_begin (or harness_setup)
# once; helpers.sh, sourced with it, knows the program itself.
#
# harness_setup creates a throwaway folder with a fresh Wine prefix and starts
# Xvfb; the process that created them removes them on exit. A test started
# from run-all.sh finds them in its environment and reuses them.
#
# A test of its own may call harness_standard_user before harness_setup:
# Wine then runs the programs as a standard user does on Windows, in a
# prefix whose C:\windows that user cannot write (see harness_standard_user).
#
# After harness_setup, the user's folders in the prefix are known:
#   HARNESS_WINE_USER        the Linux account Wine runs as
#   HARNESS_PICTURES         the user's Pictures folder (a plain, empty folder
#                            of the prefix), HARNESS_PICTURES_WIN its Windows path
#   HARNESS_WALLPAPER        where the program keeps its wallpaper file,
#                            HARNESS_WALLPAPER_WIN its Windows path
#
# Settings (environment):
#   HARNESS_ARTIFACTS        where tests keep outputs worth looking at
#                            (default: build/test-artifacts/wine in the repository)
#   HARNESS_CONSOLE_TIMEOUT  seconds a console program may run (default 120)

HARNESS_REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
: "${HARNESS_ARTIFACTS:=$HARNESS_REPO_ROOT/build/test-artifacts/wine}"
: "${HARNESS_CONSOLE_TIMEOUT:=120}"
# The system interpreter starts in a tenth of a second; version-manager shims
# in front of it can take more than a second per start.
if [[ -z ${HARNESS_PYTHON:-} ]]; then
  HARNESS_PYTHON=$(command -v /usr/bin/python3 || command -v python3 || echo python3)
fi
export HARNESS_ARTIFACTS HARNESS_CONSOLE_TIMEOUT HARNESS_PYTHON

# The command that runs a Wine tool as HARNESS_WINE_USER: empty when that is
# the account running the test.
HARNESS_RUN_AS=()
HARNESS_STANDARD_USER=${HARNESS_STANDARD_USER:-0}
# The account a root-run test creates to stand for a standard user.
HARNESS_TEST_ACCOUNT=orvane-tester

wine() { "${HARNESS_RUN_AS[@]}" "$(type -P wine)" "$@"; }
wineserver() { "${HARNESS_RUN_AS[@]}" "$(type -P wineserver)" "$@"; }
wineboot() { "${HARNESS_RUN_AS[@]}" "$(type -P wineboot)" "$@"; }
winepath() { "${HARNESS_RUN_AS[@]}" "$(type -P winepath)" "$@"; }

harness_log() {
  printf '[harness] %s\n' "$*" >&2
}

harness_die() {
  harness_log "error: $*"
  exit 1
}

# harness_build_folders "$@": a test's two arguments, the native and the
# Windows build folders, as absolute paths in `native` and `windows`.
harness_build_folders() {
  if (($# != 2)); then
    echo "usage: $0 BUILD_NATIVE BUILD_WINDOWS" >&2
    exit 2
  fi
  native=$(cd "$1" && pwd)
  windows=$(cd "$2" && pwd)
}

# harness_begin [OPTIONS] NAME BUILD_NATIVE BUILD_WINDOWS: opens a test
# script. Takes the build folders (harness_build_folders), sets up Wine
# (harness_setup), empties the folder `artifacts` ($HARNESS_ARTIFACTS/NAME)
# and sets the counters `passed` and `failed` of check to 0.
#   --standard-user   Wine runs as a standard user (harness_standard_user)
#   --two-monitors    on Xorg with two monitors (harness_setup_two_monitors)
#   --keep-artifacts  the artifacts folder keeps what is in it (a script
#                     that runs itself again adds to its first run's)
harness_begin() {
  local two_monitors=0 keep_artifacts=0
  while [[ ${1:-} == --* ]]; do
    case $1 in
      --standard-user) harness_standard_user ;;
      --two-monitors) two_monitors=1 ;;
      --keep-artifacts) keep_artifacts=1 ;;
      *) harness_die "harness_begin: unknown option $1" ;;
    esac
    shift
  done
  local name=$1
  shift
  harness_build_folders "$@"
  if ((two_monitors)); then
    harness_setup_two_monitors
  else
    harness_setup
  fi
  artifacts=$HARNESS_ARTIFACTS/$name
  ((keep_artifacts)) || rm -rf "$artifacts"
  mkdir -p "$artifacts"
  passed=0
  failed=0
}

# harness_end: the line run-all.sh reads, "N passed, M failed"; fails when
# a case failed, which as a script's last command makes its exit status.
harness_end() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
}

# probe ARGS...: the Windows probe program's answer (tests/wine/probe),
# without carriage returns.
probe() { harness_run_console "$windows/orvane-probe.exe" orvane "$@" | tr -d '\r'; }

# harness_poll SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds;
# fails once SECONDS have passed.
harness_poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Installs the packages whose programs are missing (Debian names).
harness_install_missing() {
  local -A probes=(
    [wine]="command -v wine"
    [wine64]="test -x /usr/lib/wine/wine64 -o -x /usr/bin/wine64"
    [xvfb]="command -v Xvfb"
    [x11-utils]="command -v xdpyinfo"
    [imagemagick]="command -v import && command -v convert && command -v compare && command -v identify"
    [xdotool]="command -v xdotool"
    [fonts-wine]="test -e /usr/share/wine/fonts/marlett.ttf"
    [python3]="command -v python3"
    [inotify-tools]="command -v inotifywait"
    [fuse3]="command -v fusermount3"
    [libfuse3-dev]="pkg-config --exists fuse3"
  )
  local package missing=()
  for package in "${!probes[@]}"; do
    bash -c "${probes[$package]}" >/dev/null 2>&1 || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  [[ $(id -u) == 0 ]] || harness_die "missing packages (install as root): ${missing[*]}"
  harness_log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Installs Xorg and its dummy driver, for a server of two monitors, when
# they are missing.
harness_install_xorg() {
  command -v Xorg >/dev/null && command -v xrandr >/dev/null &&
    [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] && return 0
  harness_log "installing xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  apt-get install -y -qq --no-install-recommends xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils >&2
}

# harness_start_two_monitor_server: Xorg's dummy driver with the two
# monitors of two-monitors.conf, on the first display number from 70 up
# that it accepts (a number in use makes it exit at once). Only root may
# start it without a console. Another test's server may answer on a number
# at the same time: the display is ours only when the number's lock file
# holds our server's process.
harness_start_two_monitor_server() {
  local number config
  config=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/two-monitors.conf
  for number in $(seq 70 99); do
    [[ -e /tmp/.X$number-lock ]] && continue
    Xorg ":$number" -config "$config" -logfile "$HARNESS_DIR/xorg-$number.log" \
      -nolisten tcp -noreset -novtswitch -sharevts </dev/null >"$HARNESS_DIR/xorg-$number.out" 2>&1 &
    # harness_cleanup ends the server the harness knows by this name.
    HARNESS_XVFB_PID=$!
    export DISPLAY=":$number"
    harness_poll 15 eval 'harness_display_is_ours "$number" || ! harness_process_running "$HARNESS_XVFB_PID"' ||
      harness_die "Xorg :$number neither answers nor ends"
    harness_display_is_ours "$number" && return 0
    wait "$HARNESS_XVFB_PID" 2>/dev/null || true
  done
  harness_die "Xorg did not start on any display from :70 to :99 (see $HARNESS_DIR/xorg-*.log)"
}

harness_display_answers() { xdpyinfo >/dev/null 2>&1; }

# harness_display_is_ours NUMBER: the display answers, and its lock file
# names the server this harness started.
harness_display_is_ours() {
  local lock=/tmp/.X$1-lock owner
  owner=$(tr -d ' \n' <"$lock" 2>/dev/null) || return 1
  [[ $owner == "$HARNESS_XVFB_PID" ]] && harness_display_answers
}

# harness_setup_two_monitors: harness_setup's throwaway folder, account and
# prefix, on an Xorg server of two monitors instead of Xvfb, for a test of
# its own (Wine's virtual desktop always shows one monitor, so the programs
# run on the X server's own desktop). Only as root.
harness_setup_two_monitors() {
  local started=$SECONDS
  harness_install_xorg
  harness_install_missing
  mkdir -p "$HARNESS_ARTIFACTS"
  HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-monitors.XXXXXX")
  export HARNESS_DIR
  trap harness_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  harness_choose_wine_user
  harness_start_two_monitor_server
  harness_boot_prefix
  harness_user_paths
  harness_log "Xorg on $DISPLAY with two monitors, prefix $WINEPREFIX ready in $((SECONDS - started)) s (Wine runs as $HARNESS_WINE_USER)"
}

harness_reuse_existing() {
  [[ -n ${HARNESS_DIR:-} && -d ${HARNESS_DIR}/prefix && -n ${DISPLAY:-} ]] &&
    xdpyinfo >/dev/null 2>&1
}

harness_start_xvfb() {
  # -displayfd makes the server pick a free display number and report it.
  local number_file=$HARNESS_DIR/display-number
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$number_file" >"$HARNESS_DIR/xvfb.log" 2>&1 &
  HARNESS_XVFB_PID=$!
  harness_poll 15 grep -q '^[0-9][0-9]*$' "$number_file" ||
    harness_die "Xvfb did not report a display (see $HARNESS_DIR/xvfb.log)"
  export DISPLAY=":$(<"$number_file")"
  harness_poll 15 eval 'xdpyinfo >/dev/null 2>&1' ||
    harness_die "display $DISPLAY does not answer"
}

harness_boot_prefix() {
  export WINEPREFIX=$HARNESS_DIR/prefix
  export WINEDEBUG=-all
  # No Mono or Gecko install prompts, and no menu entries written into $HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  ((${#HARNESS_RUN_AS[@]} == 0)) || chown "$HARNESS_WINE_USER:" "$WINEPREFIX"
  wineboot -i >"$HARNESS_DIR/wineboot.log" 2>&1 ||
    harness_die "wineboot failed (see $HARNESS_DIR/wineboot.log)"
  timeout 120 "${HARNESS_RUN_AS[@]}" "$(type -P wineserver)" -w || harness_die "wineboot did not finish"
  harness_link_wine_fonts
  harness_own_pictures_folder
  ((HARNESS_STANDARD_USER)) && harness_lock_windows_dir
  # One server for the whole run: each wine start then skips booting a server.
  wineserver -p
}

# Wine links the user's Pictures folder to the Linux home folder when it
# has no pictures folder of its own: the tests want a folder of their own.
harness_own_pictures_folder() {
  local user_dir=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER
  rm -f "$user_dir/Pictures"
  mkdir -p "$user_dir/Pictures"
  ((${#HARNESS_RUN_AS[@]} == 0)) || chown "$HARNESS_WINE_USER:" "$user_dir/Pictures"
}

# On Windows a standard user cannot create files in the Windows directory;
# Wine refuses what Linux refuses, so the folder tree becomes root's (or,
# without root, read-only), as it is for such a user.
harness_lock_windows_dir() {
  local windows_dir=$WINEPREFIX/drive_c/windows
  if ((${#HARNESS_RUN_AS[@]})); then
    chown -R root:root "$windows_dir"
    chmod -R go-w "$windows_dir"
  else
    chmod -R a-w "$windows_dir"
  fi
}

# harness_standard_user: Wine runs as an account that is not root, as most
# people use Windows. Run as root (as CI does), the test creates that
# account; otherwise the account running the test is one already.
harness_standard_user() {
  HARNESS_STANDARD_USER=1
}

harness_choose_wine_user() {
  if ((HARNESS_STANDARD_USER)) && [[ $(id -u) == 0 ]]; then
    id "$HARNESS_TEST_ACCOUNT" >/dev/null 2>&1 ||
      useradd --create-home --shell /bin/bash "$HARNESS_TEST_ACCOUNT" ||
      harness_die "cannot create the account $HARNESS_TEST_ACCOUNT"
    HARNESS_WINE_USER=$HARNESS_TEST_ACCOUNT
    HARNESS_RUN_AS=(runuser -u "$HARNESS_TEST_ACCOUNT" --)
    # The account reaches the prefix inside the throwaway folder.
    chmod 755 "$HARNESS_DIR"
  else
    HARNESS_WINE_USER=$(id -un)
  fi
  export HARNESS_WINE_USER
}

# The user's folders of the prefix, once it exists.
harness_user_paths() {
  HARNESS_WINE_USER=${HARNESS_WINE_USER:-$(id -un)}
  HARNESS_PICTURES=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/Pictures
  HARNESS_PICTURES_WIN="C:\\users\\$HARNESS_WINE_USER\\Pictures"
  HARNESS_WALLPAPER=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/AppData/Local/Orvane/OrvaneBg.bmp
  HARNESS_WALLPAPER_WIN="C:\\users\\$HARNESS_WINE_USER\\AppData\\Local\\Orvane\\OrvaneBg.bmp"
  export HARNESS_WINE_USER HARNESS_PICTURES HARNESS_PICTURES_WIN HARNESS_WALLPAPER HARNESS_WALLPAPER_WIN
}

# Debian's Wine does not find its own fonts (Marlett draws the caption
# buttons, Tahoma the dialogs) where fonts-wine puts them; linking them into
# the prefix makes screenshots show what Windows shows.
harness_link_wine_fonts() {
  local font
  for font in /usr/share/wine/fonts/*.ttf; do
    [[ -e $font ]] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  return 0
}

# The tests trust exit statuses, so make sure one crosses wine unchanged.
harness_check_exit_status() {
  local status=0
  wine cmd /c exit 3 </dev/null >/dev/null 2>&1 || status=$?
  ((status == 3)) || harness_die "wine returned $status for a program that exited with 3"
}

harness_cleanup() {
  local status=$?
  if [[ -n ${WINEPREFIX:-} && -d ${WINEPREFIX} ]]; then
    wineserver -k >/dev/null 2>&1 || true
    timeout 15 "${HARNESS_RUN_AS[@]}" "$(type -P wineserver)" -w >/dev/null 2>&1 || true
  fi
  # Before the throwaway folder goes: a mount point may be inside it.
  slowfs_unmount_all
  if [[ -n ${HARNESS_XVFB_PID:-} ]]; then
    kill "$HARNESS_XVFB_PID" 2>/dev/null || true
    wait "$HARNESS_XVFB_PID" 2>/dev/null || true
  fi
  if [[ -n ${HARNESS_DIR:-} ]]; then
    # A read-only Windows directory cannot be emptied without its write bits.
    [[ $(id -u) == 0 ]] || chmod -R u+w "$HARNESS_DIR" 2>/dev/null || true
    rm -rf "$HARNESS_DIR"
  fi
  exit "$status"
}

harness_setup() {
  if harness_reuse_existing; then
    harness_user_paths
    return 0
  fi
  local started=$SECONDS
  harness_install_missing
  mkdir -p "$HARNESS_ARTIFACTS"
  HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-wine.XXXXXX")
  export HARNESS_DIR
  trap harness_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  harness_choose_wine_user
  harness_start_xvfb
  harness_boot_prefix
  harness_check_exit_status
  harness_user_paths
  harness_log "display $DISPLAY, prefix $WINEPREFIX ready in $((SECONDS - started)) s (Wine runs as $HARNESS_WINE_USER)"
}

# harness_win_path UNIX_PATH: prints the Windows form of a path.
harness_win_path() {
  local converted
  converted=$(winepath -w "$1" 2>/dev/null) || return 1
  printf '%s\n' "${converted%$'\r'}"
}

# harness_run_console PROGRAM [ARGS...]: runs a console .exe; its stdout,
# stderr and exit status come back unchanged (CRLF line ends included).
# Standard input is /dev/null so wine never takes over the terminal.
harness_run_console() {
  timeout --kill-after=5 "$HARNESS_CONSOLE_TIMEOUT" "${HARNESS_RUN_AS[@]}" "$(type -P wine)" "$@" </dev/null
}

# harness_start_desktop NAME PROGRAM [ARGS...]: starts PROGRAM inside a
# 1024x768 Wine virtual desktop in the background and prints the pid.
harness_start_desktop() {
  local name=$1 program=$2
  shift 2
  [[ -e $program ]] && program=$(harness_win_path "$program")
  wine explorer "/desktop=$name,1024x768" "$program" "$@" \
    </dev/null >"$HARNESS_DIR/desktop-$name.log" 2>&1 &
  echo $!
}

# harness_window_id TITLE: prints the id of a window whose title matches
# TITLE (a regular expression); fails when there is none.
harness_window_id() {
  local id
  id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
  [[ -n $id ]] && echo "$id"
}

# harness_window_geometry TITLE: sets window_geometry (WxH+X+Y) to the
# place on the screen of a window whose title matches TITLE, frame
# included; fails when there is none.
harness_window_geometry() {
  local id
  id=$(harness_window_id "$1") || return 1
  window_geometry=$(xwininfo -id "$id" 2>/dev/null |
    awk -F: '/Absolute upper-left X/ { x = $2 + 0 } /Absolute upper-left Y/ { y = $2 + 0 }
             /Width/ { w = $2 + 0 } /Height/ { h = $2 + 0 } END { if (w > 0) print w "x" h "+" x "+" y }')
  [[ -n $window_geometry ]]
}

# harness_wait_for_window TITLE TIMEOUT: waits until a window whose title
# matches TITLE exists and prints its id.
harness_wait_for_window() {
  harness_poll "$2" harness_window_id "$1"
}

# Succeeds while PID runs. A process started inside $(...) is nobody's child
# here, so once it ends it may stay a zombie until init collects it.
harness_process_running() {
  local state
  state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) && [[ $state != Z* ]]
}

# harness_wine_pid NAME: the pid of the process of this prefix whose
# program's file name, without its folder, matches NAME (a pattern, case
# ignored: "orvane.exe", "notepad*"); fails when there is none.
harness_wine_pid() {
  local process program
  for process in /proc/[0-9]*; do
    grep -qzx "WINEPREFIX=$WINEPREFIX" "$process/environ" 2>/dev/null || continue
    program=$(tr '\0' '\n' <"$process/cmdline" 2>/dev/null | head -n 1) || continue
    program=${program##*[\\/]}
    [[ ${program,,} == ${1,,} ]] && echo "${process#/proc/}" && return 0
  done
  return 1
}

# harness_cpu_ms PID: the CPU time, user and system, that the process and
# all its threads, ended ones included, have taken so far, in milliseconds.
harness_cpu_ms() {
  sed 's/^.*) //' "/proc/$1/stat" | awk -v tick="$(getconf CLK_TCK)" '{ print int(($12 + $13) * 1000 / tick) }'
}

# harness_wait_for_exit PID TIMEOUT: waits until the process has ended.
harness_wait_for_exit() {
  local pid=$1
  harness_poll "$2" eval "! harness_process_running $pid"
}

# harness_alt_f4 ID: Alt+F4 sent to one window. Wine takes the key press
# sent to a window but not the release of Alt, and would then see every
# later key (F8 included) with Alt held: a real press and release of Alt
# clears it.
harness_alt_f4() {
  xdotool key --window "$1" alt+F4 >/dev/null 2>&1 || true
  xdotool keydown alt keyup alt >/dev/null 2>&1 || true
}

# harness_close_window ID TIMEOUT: closes a window as Alt+F4 does and waits
# until it is gone. xdotool may report an error as the window vanishes.
harness_close_window() {
  local id=$1
  harness_alt_f4 "$id"
  harness_poll "$2" eval "! xdotool getwindowname $id >/dev/null 2>&1"
}

# harness_reg_value KEY NAME: prints the data of one registry value as
# "wine reg" shows it; fails when the value does not exist.
harness_reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" 'tolower($1) == tolower(name) { $1 = ""; $2 = ""; sub(/^  */, ""); print; found = 1 } END { exit !found }'
}

# check WHAT COMMAND [ARGS...]: one case of a test script; runs COMMAND and
# counts it in the script's `passed` or `failed`.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

# harness_focus_desktop: gives the X focus to the virtual desktop's window.
# Keys go to the window with the focus; once a window of the program has
# had it and gone, X may leave it on no window at all, and a hot key then
# reaches nobody.
harness_focus_desktop() {
  local id
  id=$(xwininfo -root -children 2>/dev/null |
    awk '/"explorer.exe"/ && / 1024x768\+0\+0 / { print $1; exit }')
  [[ -n $id ]] && xdotool windowfocus --sync "$id"
}

# harness_screenshot FILE: saves the whole screen.
harness_screenshot() {
  import -window root "$1"
}

# harness_screen_shows REFERENCE SCREENSHOT [AREA]: saves the screen in
# SCREENSHOT and succeeds when its AREA (by default the top 1024x700, clear
# of the task bar) equals the reference's but for a few pixels.
harness_screen_shows() {
  local area=${3:-1024x700+0+0} differing
  harness_screenshot "$2"
  convert "$2" -crop "$area" +repage "$HARNESS_DIR/seen.png"
  convert "$1" -crop "$area" +repage "$HARNESS_DIR/reference.png"
  differing=$(compare -metric AE -fuzz 3% "$HARNESS_DIR/seen.png" "$HARNESS_DIR/reference.png" null: 2>&1 || true)
  echo "pixels differing from $(basename "$1"): $differing"
  [[ $differing =~ ^[0-9]+$ ]] && ((differing < 2000))
}

# --- The tray icon -----------------------------------------------------------

# The task bar of the virtual desktop: the explorer window as wide as the
# screen at its bottom. Prints "width height x y".
harness_taskbar_geometry() {
  xwininfo -root -tree 2>/dev/null |
    awk '/"explorer.exe"/ && match($0, /1024x[0-9]+\+0\+[0-9]+/) {
      split(substr($0, RSTART, RLENGTH), g, /[x+]/)
      if (g[2] >= 10 && g[2] <= 80 && g[4] > 384) { print g[1], g[2], g[3], g[4]; exit 0 }
    }' | grep .
}

# Finds the tray icon as what stands out from the plain task bar in its
# right half; sets icon_x, icon_y, icon_w, icon_h, and tray_x, tray_y (its
# centre) and tray_w. Only reliable before the first wallpaper, which Wine
# paints over the task bar's background.
harness_locate_tray_icon() {
  local bar_w bar_h bar_x bar_y w h x y
  read -r bar_w bar_h bar_x bar_y < <(harness_taskbar_geometry) || return 1
  harness_screenshot "$HARNESS_DIR/locate.png"
  read -r w h x y < <(convert "$HARNESS_DIR/locate.png" \
    -crop "$((bar_w / 2))x$bar_h+$((bar_x + bar_w / 2))+$bar_y" +repage \
    -fuzz 2% -trim -format '%w %h %X %Y\n' info: 2>/dev/null) || return 1
  ((w >= 12 && w <= 40 && h >= 12 && h <= 40)) || return 1
  icon_x=$((bar_x + bar_w / 2 + x))
  icon_y=$((bar_y + y))
  icon_w=$w
  icon_h=$h
  tray_x=$((icon_x + w / 2))
  tray_y=$((icon_y + h / 2))
  tray_w=$w
}

# --- A slow file system ----------------------------------------------------------
#
# A folder that answers late, as a busy network share does (slowfs/slowfs.c):
# a read-only view of a real folder whose open, read, readdir and getattr
# calls each wait for the delay a control file gives them.

HARNESS_SLOWFS_MOUNTS=()
HARNESS_SLOWFS_PIDS=()
HARNESS_SLOWFS_CONTROLS=()

# slowfs_build: compiles slowfs once into the throwaway folder and prints
# the program's path.
slowfs_build() {
  local program=$HARNESS_DIR/slowfs/slowfs source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/slowfs/slowfs.c
  if [[ ! -x $program ]]; then
    mkdir -p "$HARNESS_DIR/slowfs"
    # shellcheck disable=SC2046 # pkg-config's flags are several words
    gcc -std=c11 -O2 -Wall -Wextra -D_GNU_SOURCE -o "$program" "$source" $(pkg-config --cflags --libs fuse3) \
      >"$HARNESS_DIR/slowfs/build.log" 2>&1 ||
      harness_die "slowfs does not build (see $HARNESS_DIR/slowfs/build.log)"
  fi
  echo "$program"
}

slowfs_mounted() { findmnt -rn -M "$1" >/dev/null 2>&1; }

# slowfs_mount SOURCE MOUNTPOINT CONTROL: shows the folder SOURCE at
# MOUNTPOINT (created when missing) with the delays of the file CONTROL (see
# slowfs_delay; none at first) until slowfs_unmount or the end of the test.
# Mounted by root, the view is open to the account Wine runs as
# (allow_other, which needs no line in /etc/fuse.conf for root); mounted by
# that account itself, it needs no such option. The kernel still checks
# each file's permissions (default_permissions).
slowfs_mount() {
  local source=$1 mountpoint=$2 control=$3 program options=default_permissions,ro,fsname=slowfs,subtype=slowfs
  program=$(slowfs_build) || return 1
  command -v fusermount3 >/dev/null || harness_die "fusermount3 is missing (package fuse3)"
  [[ -e /dev/fuse ]] || harness_die "/dev/fuse is missing: this machine cannot mount FUSE file systems"
  [[ $(id -u) == 0 ]] && options+=,allow_other
  mkdir -p "$mountpoint"
  mountpoint=$(cd "$mountpoint" && pwd)
  control=$(cd "$(dirname "$control")" && pwd)/$(basename "$control")
  [[ -e $control ]] || : >"$control"
  # Whatever ends the test, the mount goes with it: the harness's own exit
  # trap unmounts it, and a test that reuses another's harness gets one.
  [[ -n $(trap -p EXIT) ]] || trap 'slowfs_unmount_all' EXIT
  "$program" "$source" "$control" "$mountpoint" -f -o "$options" \
    </dev/null >"$HARNESS_DIR/slowfs/$(basename "$mountpoint").log" 2>&1 &
  HARNESS_SLOWFS_PIDS+=($!)
  HARNESS_SLOWFS_MOUNTS+=("$mountpoint")
  HARNESS_SLOWFS_CONTROLS+=("$control")
  harness_poll 15 slowfs_mounted "$mountpoint" ||
    harness_die "slowfs did not mount $mountpoint (see $HARNESS_DIR/slowfs/$(basename "$mountpoint").log)"
}

# slowfs_delay CONTROL KIND MS: from now on each call of KIND (open, read,
# readdir, getattr) on the mounts of CONTROL waits MS milliseconds; 0 for
# none. The file is replaced whole: a call never reads it half written.
slowfs_delay() {
  local control=$1 kind=$2 milliseconds=$3
  case $kind in open | read | readdir | getattr) ;; *) harness_die "slowfs_delay: unknown kind $kind" ;; esac
  [[ $milliseconds =~ ^[0-9]+$ ]] || harness_die "slowfs_delay: $milliseconds is not a number of milliseconds"
  { grep -v "^$kind " "$control" 2>/dev/null || true; echo "$kind $milliseconds"; } >"$control.new"
  mv -f "$control.new" "$control"
}

# slowfs_unmount MOUNTPOINT: takes the delays off (a call still waiting
# would hold the unmount) and unmounts; when a process still has a file open
# there, the mount is detached and goes once it is closed.
slowfs_unmount() {
  local mountpoint i
  mountpoint=$(cd "$1" 2>/dev/null && pwd) || mountpoint=$1
  for i in "${!HARNESS_SLOWFS_MOUNTS[@]}"; do
    [[ ${HARNESS_SLOWFS_MOUNTS[i]} == "$mountpoint" ]] || continue
    : >"${HARNESS_SLOWFS_CONTROLS[i]}" 2>/dev/null || true
    # The file system ends once unmounted; a detached one serves its open
    # files until they close, unless it is ended (they then fail).
    if slowfs_mounted "$mountpoint" && ! fusermount3 -u "$mountpoint" 2>/dev/null; then
      fusermount3 -uz "$mountpoint" 2>/dev/null || true
      kill "${HARNESS_SLOWFS_PIDS[i]}" 2>/dev/null || true
    fi
    harness_poll 10 eval "! harness_process_running ${HARNESS_SLOWFS_PIDS[i]}" ||
      kill -KILL "${HARNESS_SLOWFS_PIDS[i]}" 2>/dev/null || true
    wait "${HARNESS_SLOWFS_PIDS[i]}" 2>/dev/null || true
    unset 'HARNESS_SLOWFS_MOUNTS[i]' 'HARNESS_SLOWFS_PIDS[i]' 'HARNESS_SLOWFS_CONTROLS[i]'
  done
}

slowfs_unmount_all() {
  local mountpoint
  for mountpoint in "${HARNESS_SLOWFS_MOUNTS[@]}"; do slowfs_unmount "$mountpoint"; done
}

# The helpers that know the program: its settings, its wallpaper file, its
# windows and its tray menu.
source "$(dirname "${BASH_SOURCE[0]}")/helpers.sh"
