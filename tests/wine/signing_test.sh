#!/usr/bin/env bash
# Authenticode signatures: the build's files carry one exactly when it is
# configured with a certificate; scripts/sign-release.sh, with a throwaway
# certificate made here, signs copies of the released programs, and makensis
# the installer, the uninstaller it writes and the plug-ins they carry, all
# of which verify; the
# signed installer installs a signed uninstaller under Wine, and the signed
# program starts. A wrong password fails with a clear message and leaves
# the file as it was.
# harness: own
#
# usage: signing_test.sh BUILD_NATIVE BUILD_WINDOWS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harness.sh"

harness_build_folders "$@"
repo=$HARNESS_REPO_ROOT
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$windows/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
installer=$windows/orvane-setup-$version.exe
missing=()
for tool in osslsigncode openssl makensis; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]} > 0)) || [[ -z $version || ! -f $installer ]]; then
  echo "needs osslsigncode, openssl and makensis (scripts/setup.sh; missing: ${missing[*]:-none})" \
    "and the installer orvane-setup-$version.exe in $windows"
  echo "0 passed, 1 failed"
  exit 1
fi
harness_begin signing "$@"

has_signature() { osslsigncode extract-signature -in "$1" -out "$work/extracted-$RANDOM.der" >/dev/null 2>&1; }
has_no_signature() { test -s "$1" && ! has_signature "$1"; }

# A throwaway code-signing certificate, its key and a random password, which
# only this account may read.
work=$HARNESS_DIR/signing
mkdir -m 700 "$work"
(
  umask 077
  openssl rand -hex 24 >"$work/password"
  openssl rand -hex 24 >"$work/wrong-password"
  openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Orvane test signer" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
    -out "$work/certificate.pfx" -passout "file:$work/password"
)
verifies() { osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" >"$work/verify.log" 2>&1; }
signing_with() {
  env ORVANE_SIGN_PFX="$work/certificate.pfx" ORVANE_SIGN_PASSWORD_FILE="$work/$1" \
    ORVANE_SIGN_TIMESTAMP_URL= ORVANE_SIGN_URL= "${@:2}"
}

# --- The build's own files: signed only when it was given a certificate.
zip_program=$work/zip/orvane.exe
mkdir -p "$work/zip" && (cd "$work/zip" && cmake -E tar xf "$windows/orvane-$version.zip")
declare -A built_files=(
  [release/orvane.exe]=$windows/release/orvane.exe
  [orvane.exe in the zip]=$zip_program
  [the installer]=$installer
)
build_signs=0
[[ -n $(cache_value ORVANE_SIGN_PFX) ]] && build_signs=1
if ((build_signs == 0)); then
  for name in "${!built_files[@]}"; do
    check "without a certificate, $name carries no signature" has_no_signature "${built_files[$name]}"
  done
  check "without a certificate, no signed copy of orvane-compose.exe" test ! -e "$windows/release/orvane-compose.exe"
else
  echo "(the build signs with $(cache_value ORVANE_SIGN_PFX))"
  built_files[release/orvane-compose.exe]=$windows/release/orvane-compose.exe
  for name in "${!built_files[@]}"; do
    check "with a certificate, $name carries a signature" has_signature "${built_files[$name]}"
  done
  check "the build's cache holds no password" \
    eval '! grep -F -f "$(cache_value ORVANE_SIGN_PASSWORD_FILE)" "$windows/CMakeCache.txt" >/dev/null'
fi

# --- The released programs, signed as the build signs them.
mkdir -p "$work/release"
cp "$windows/release/orvane.exe" "$windows/orvane-compose.exe" "$work/release/"
if has_signature "$windows/release/orvane.exe"; then
  rm "$work/release/orvane.exe"
  osslsigncode remove-signature -in "$windows/release/orvane.exe" -out "$work/release/orvane.exe" >/dev/null
fi
cp "$work/release/orvane.exe" "$work/unsigned-orvane.exe"
status=0
signing_with password "$repo/scripts/sign-release.sh" "$work/release/orvane.exe" "$work/release/orvane-compose.exe" ||
  status=$?
check "sign-release.sh signs both programs" test "$status" = 0
for file in orvane.exe orvane-compose.exe; do
  check "signed $file verifies against the certificate" verifies "$work/release/$file"
done
signed_with_sha256() {
  verifies "$work/release/orvane.exe" && grep -x 'Message digest algorithm  : SHA256' "$work/verify.log" >/dev/null &&
    grep -F 'Text description: Orvane' "$work/verify.log" >/dev/null
}
check "the signature is SHA-256 and names Orvane" signed_with_sha256
# The check of another certificate's signature must fail, or the checks above prove nothing.
other_certificate_refused() {
  openssl req -x509 -newkey rsa:2048 -nodes -subj "/CN=Someone else" -keyout "$work/other-key.pem" \
    -out "$work/other.pem" 2>/dev/null &&
    ! osslsigncode verify -CAfile "$work/other.pem" -in "$work/release/orvane.exe" >/dev/null 2>&1
}
check "the signature does not verify against another certificate" other_certificate_refused
check "the signed program still has no debug sections" \
  eval '! section_names "$work/release/orvane.exe" | grep -E "^\.debug" >/dev/null'

# --- A wrong password.
cp "$work/unsigned-orvane.exe" "$work/wrong.exe"
status=0
signing_with wrong-password "$repo/scripts/sign-release.sh" "$work/wrong.exe" >"$work/wrong.log" 2>&1 || status=$?
cat "$work/wrong.log"
check "a wrong password fails" test "$status" != 0
check "the failure names the certificate and a wrong password" \
  grep -F "cannot sign $work/wrong.exe: the password in $work/wrong-password does not open $work/certificate.pfx" "$work/wrong.log"
check "the file that could not be signed is left as it was" cmp -s "$work/wrong.exe" "$work/unsigned-orvane.exe"
status=0
signing_with no-such-file "$repo/scripts/sign-release.sh" "$work/wrong.exe" >"$work/missing.log" 2>&1 || status=$?
check "a missing password file fails and says so" \
  eval '((status != 0)) && grep -F "password file ORVANE_SIGN_PASSWORD_FILE=$work/no-such-file cannot be read" "$work/missing.log"'

# --- The installer, built from the same script with the signing define.
makensis_signed() {
  local password=$1 out=$2 help_option=()
  [[ -f $windows/OrvaneBg.chm ]] && help_option=(-DHELP="$windows/OrvaneBg.chm")
  signing_with "$password" makensis -V4 -WX -INPUTCHARSET UTF8 -DSIGN="$repo/scripts/sign-release.sh" \
    -DVERSION="$version" -DPROGRAM="$work/release/orvane.exe" "${help_option[@]}" \
    -DLICENSE="$windows/release/LICENSE.txt" -DNOTICES="$windows/release/THIRD-PARTY-NOTICES.txt" \
    -DICON="$windows/resources/orvane.ico" -DOUTFILE="$out" "$repo/installer/orvane.nsi"
}
status=0
makensis_signed password "$work/orvane-setup.exe" >"$work/makensis.log" 2>&1 || status=$?
check "makensis builds the signed installer" test "$status" = 0
check "the installer verifies against the certificate" verifies "$work/orvane-setup.exe"
# System.dll is extracted only when first called, after the first page:
# makensis is seen to pack the signed copy (-V4 names each file packed and
# its size).
system_packed_signed() {
  local signed=$work/orvane-setup.exe.plugins/System.dll
  verifies "$signed" &&
    grep -F '"System.dll"->"$PLUGINSDIR\System.dll"' "$work/makensis.log" >"$work/packed.log" &&
    ! grep -v -E "[ /]$(stat -c %s "$signed") bytes\$" "$work/packed.log" >/dev/null
}
check "the installer carries System.dll signed" system_packed_signed
status=0
makensis_signed wrong-password "$work/wrong-setup.exe" >"$work/makensis-wrong.log" 2>&1 || status=$?
cat "$work/makensis-wrong.log"
check "makensis fails when the uninstaller cannot be signed" \
  eval '((status != 0)) && grep -F "does not open $work/certificate.pfx" "$work/makensis-wrong.log" >/dev/null'

# --- Under Wine: the signed installer writes a signed uninstaller, and the
# signed program starts.
# A silent install is for the user running it, in their own programs folder.
install_dir=$WINEPREFIX/drive_c/users/$HARNESS_WINE_USER/AppData/Local/Programs/Orvane
install_dir_win="C:\\users\\$HARNESS_WINE_USER\\AppData\\Local\\Programs\\Orvane"
harness_run_console "$installer" /S >/dev/null 2>&1 || true
if ((build_signs == 0)); then
  check "the build's installer writes an uninstaller without a signature" has_no_signature "$install_dir/uninstall.exe"
else
  check "the build's installer writes a signed uninstaller" has_signature "$install_dir/uninstall.exe"
fi
status=0
harness_run_console "$work/orvane-setup.exe" /S >/dev/null 2>&1 || status=$?
check "the signed installer installs silently, over the build's" test "$status" = 0
check "the installed uninstaller verifies against the certificate" verifies "$install_dir/uninstall.exe"
check "the installed program is the signed one" cmp -s "$install_dir/orvane.exe" "$work/release/orvane.exe"

# The plug-ins the signed installer extracts and loads for its first page
# are the signed copies. (The plug-in folders the earlier installs
# left in the temporary folder go first.)
find "$WINEPREFIX/drive_c" -type d -name 'ns*.tmp' -prune -exec rm -rf {} + 2>/dev/null || true
LANG=en_US.UTF-8 harness_start_desktop orvane "$(harness_win_path "$work/orvane-setup.exe")" >/dev/null
check "the signed installer's window opens" harness_poll 30 eval 'probe windows "Orvane Setup" | grep -q "^visible"'
plugin_extracted_signed() {
  local file
  file=$(find "$WINEPREFIX/drive_c" -path '*/ns*.tmp/*' -name "$1" 2>/dev/null | head -n 1)
  [[ -n $file ]] && verifies "$file"
}
for plugin in UserInfo.dll nsDialogs.dll; do
  check "the installer loads $plugin signed" harness_poll 10 plugin_extracted_signed "$plugin"
done
probe click "Orvane Setup" "Cancel" >/dev/null || true
harness_poll 10 eval 'probe windows "Orvane Setup" | grep -q "^visible" && probe click "Orvane Setup" "&Yes" >/dev/null' || true
check "the signed installer closes" harness_poll 20 eval '! probe windows "Orvane Setup" >/dev/null 2>&1'

window_state() { probe windows "Orvane " | awk -F'\t' -v title="Orvane $version" 'index($2, title) == 1 { print $1; exit }'; }
convert -size 800x600 gradient:'#204080'-'#f0c060' "$HARNESS_PICTURES/sample.jpg"
LANG=en_US.UTF-8 harness_start_desktop orvane "$install_dir_win\\orvane.exe" >/dev/null
check "the signed program starts and shows its window" harness_poll 30 eval '[[ $(window_state) == visible ]]'
harness_screenshot "$artifacts/signed-program.png"
probe click "Orvane $version" Quit >/dev/null || true
check "the signed program quits" harness_poll 20 eval '! program_runs'

harness_end
