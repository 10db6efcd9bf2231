#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt, handed out beside orvane.exe, from the
# notices the cross-build scripts kept of the libraries linked into it
# (share/notices of each install: the Debian version and the licence files
# of the very source package it was built from), so that the file always
# matches what was linked.
#
# Usage: scripts/third-party-notices.sh OUTPUT JPEG_PREFIX THIRD_PARTY_DIR
#   JPEG_PREFIX      the libjpeg-turbo install (scripts/build-libjpeg-mingw.sh)
#   THIRD_PARTY_DIR  the folder of zlib-mingw, libpng-mingw and libwebp-mingw
#                    (scripts/build-png-webp-mingw.sh)
set -euo pipefail

output=$1
jpeg=$2/share/notices
zlib=$3/zlib-mingw/share/notices
png=$3/libpng-mingw/share/notices
webp=$3/libwebp-mingw/share/notices

for file in "$jpeg"/{VERSION,LICENSE.md,README.ijg,jsimdext.inc} "$zlib"/{VERSION,zlib.h} "$png"/{VERSION,LICENSE} \
  "$webp"/{VERSION,COPYING,PATENTS}; do
  [[ -f $file ]] || { echo "error: no $file: rebuild that library with its script (delete its install first)" >&2; exit 1; }
done

# "1:2.1.5-2" -> "2.1.5"; "1.2.13.dfsg-1" -> "1.2.13": the upstream version
# without Debian's epoch, repack suffix and revision.
upstream() {
  local version
  version=$(<"$1/VERSION")
  version=${version#*:}
  version=${version%-*}
  version=${version%[.+~]dfsg*}
  echo "$version"
}
debian() { cat "$1/VERSION"; }

# The comment block of a source file that holds the licence: from the line
# naming `first` to the line naming `last`, each line's comment mark (a
# regular expression) taken off.
licence_comment() {
  local file=$1 first=$2 last=$3 mark=$4
  awk -v first="$first" -v last="$last" -v mark="$mark" '
    index($0, first) { on = 1 }
    on { line = $0; sub("^" mark, "", line); print line }
    on && index($0, last) { exit }' "$file"
}

heading() {
  printf '\n\n%s\n%s\n\n' "$1" "$(printf '%*s' "${#1}" '' | tr ' ' '=')"
}

{
  cat <<TEXT
Third-party notices for Orvane
==============================

Orvane for Windows (orvane.exe) holds these libraries, linked into the
program itself (Orvane's own licence is in LICENSE):

  libjpeg-turbo $(upstream "$jpeg") (Debian source package $(debian "$jpeg")), which reads JPEG pictures
  libpng $(upstream "$png") (Debian source package $(debian "$png")), which reads PNG pictures
  zlib $(upstream "$zlib") (Debian source package $(debian "$zlib")), which libpng unpacks with
  libwebp $(upstream "$webp") (Debian source package $(debian "$webp")), which reads WebP pictures

Each notice below is the library's own text, taken when this copy of Orvane
was built from the source package it was built from. What each is for:

- libjpeg-turbo: its LICENSE.md says which of three licences covers which
  part. The IJG License (README.ijg) asks that a program handed out as
  executable code say in its documentation that "this software is based in
  part on the work of the Independent JPEG Group": it is said here. The
  Modified (3-clause) BSD License asks that a binary copy reproduce the
  copyright notice, the conditions and the disclaimer: they are in
  LICENSE.md below. The zlib License of the SIMD code asks nothing of a
  binary copy; its notice is given as it was written.
- libpng: the PNG Reference Library License (LICENSE) keeps its copyright
  notice with the library; it is given in full.
- zlib: the zlib licence (from zlib.h) asks nothing of a binary copy and
  would appreciate an acknowledgment in the documentation: this one.
- libwebp: its BSD licence (COPYING) asks that a binary copy reproduce the
  copyright notice, the conditions and the disclaimer; PATENTS is Google's
  grant of its patents that the code needs, which comes with it.

This software is based in part on the work of the Independent JPEG Group.

Nothing is handed out of the libraries that only the builds and the tests
use: the native build links the system's libjpeg-turbo, libpng, zlib and
libwebp for its tools and unit tests, the unit tests link GoogleTest, and
the test programs of the Windows build (orvane-probe, the desktop stand-in)
stay in the build; none of them is in the zip or the installer.
TEXT

  heading "libjpeg-turbo $(upstream "$jpeg"): LICENSE.md"
  cat "$jpeg/LICENSE.md"
  heading "libjpeg-turbo $(upstream "$jpeg"): README.ijg (the IJG License is its LEGAL ISSUES section)"
  cat "$jpeg/README.ijg"
  heading "libjpeg-turbo $(upstream "$jpeg"): the zlib License of the SIMD code (simd/nasm/jsimdext.inc)"
  licence_comment "$jpeg/jsimdext.inc" "Copyright" "source distribution" "; ?"
  heading "libpng $(upstream "$png"): LICENSE"
  cat "$png/LICENSE"
  heading "zlib $(upstream "$zlib"): the licence (zlib.h)"
  licence_comment "$zlib/zlib.h" "Copyright (C)" "madler@" "  "
  heading "libwebp $(upstream "$webp"): COPYING"
  cat "$webp/COPYING"
  heading "libwebp $(upstream "$webp"): PATENTS"
  cat "$webp/PATENTS"
} >"$output.tmp"
mv "$output.tmp" "$output"
