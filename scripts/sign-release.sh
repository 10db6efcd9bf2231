#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode (osslsigncode, SHA-256).
# The build runs it on the released files, and makensis on the uninstaller
# and the installer it writes.
#
# usage: sign-release.sh FILE...
#
# Environment:
#   ORVANE_SIGN_PFX            the PKCS#12 file holding the certificate and its key
#   ORVANE_SIGN_PASSWORD_FILE  a file holding that file's password (osslsigncode
#                              reads it, so it never shows on a command line)
#   ORVANE_SIGN_TIMESTAMP_URL  optional: a time-stamping server (RFC 3161), which
#                              keeps the signature valid after the certificate expires
#   ORVANE_SIGN_URL            optional: the web site the signature names
set -euo pipefail

name=$(basename "$0")
fail() {
  echo "$name: $*" >&2
  exit 1
}

(($# > 0)) || fail "usage: $name FILE..."
pfx=${ORVANE_SIGN_PFX:-}
password_file=${ORVANE_SIGN_PASSWORD_FILE:-}
[[ -n $pfx ]] || fail "ORVANE_SIGN_PFX names no certificate (a PKCS#12 file)"
[[ -f $pfx && -r $pfx ]] || fail "the certificate ORVANE_SIGN_PFX=$pfx cannot be read"
[[ -n $password_file ]] || fail "ORVANE_SIGN_PASSWORD_FILE names no file holding the certificate's password"
[[ -f $password_file && -r $password_file ]] ||
  fail "the password file ORVANE_SIGN_PASSWORD_FILE=$password_file cannot be read"
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (Debian package osslsigncode, see scripts/setup.sh)"

options=(-pkcs12 "$pfx" -readpass "$password_file" -h sha256 -n Orvane)
if [[ -n ${ORVANE_SIGN_URL:-} ]]; then
  options+=(-i "$ORVANE_SIGN_URL")
fi
if [[ -n ${ORVANE_SIGN_TIMESTAMP_URL:-} ]]; then
  options+=(-ts "$ORVANE_SIGN_TIMESTAMP_URL")
fi

# osslsigncode writes only a new file: the signed copy is made beside the
# file, then takes its place.
sign() {
  local file=$1 folder output
  folder=$(mktemp -d "$file.signing.XXXXXX")
  if output=$(osslsigncode sign "${options[@]}" -in "$file" -out "$folder/signed" 2>&1); then
    mv -f "$folder/signed" "$file"
    rmdir "$folder"
    return
  fi
  rm -rf "$folder"
  printf '%s\n' "$output" >&2
  if grep -F 'Failed to parse PKCS#12' <<<"$output" >/dev/null; then
    fail "cannot sign $file: the password in $password_file does not open $pfx (a wrong password, or not a PKCS#12 file)"
  fi
  fail "osslsigncode could not sign $file with $pfx (its messages are above)"
}

for file in "$@"; do
  [[ -f $file ]] || fail "no file $file to sign"
  sign "$file"
done
