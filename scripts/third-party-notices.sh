#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt, handed out beside orvane.exe, from the
# notices the cross-build scripts kept of the libraries linked into it
# (share/notices of each install: the Debian version and the licence files
# of the very source package it was built from), so that the file always
# matches what was linked.
#
# The program is linked -static: the mingw-w64 runtime it is built against
# (its start-up code, the C99 extensions of libmingwex, winpthreads) is in
# it too, and so are libgcc and libstdc++. Their notices come from the
# Debian copyright file of the mingw-w64 package of this machine.
#
# Usage: scripts/third-party-notices.sh OUTPUT JPEG_PREFIX THIRD_PARTY_DIR MINGW_COPYRIGHT
#   JPEG_PREFIX      the libjpeg-turbo install (scripts/build-libjpeg-mingw.sh)
#   THIRD_PARTY_DIR  the folder of zlib-mingw, libpng-mingw and libwebp-mingw
#                    (scripts/build-png-webp-mingw.sh)
#   MINGW_COPYRIGHT  /usr/share/doc/mingw-w64-x86-64-dev/copyright (Debian
#                    package mingw-w64-x86-64-dev, which holds the runtime)
set -euo pipefail

output=$1
jpeg=$2/share/notices
zlib=$3/zlib-mingw/share/notices
png=$3/libpng-mingw/share/notices
webp=$3/libwebp-mingw/share/notices
mingw_copyright=$4
mingw_package=$(basename "$(dirname "$mingw_copyright")")

for file in "$jpeg"/{VERSION,LICENSE.md,README.ijg,jsimdext.inc} "$zlib"/{VERSION,zlib.h} "$png"/{VERSION,LICENSE} \
  "$webp"/{VERSION,COPYING,PATENTS}; do
  [[ -f $file ]] || { echo "error: no $file: rebuild that library with its script (delete its install first)" >&2; exit 1; }
done
[[ -f $mingw_copyright ]] || { echo "error: no $mingw_copyright: install $mingw_package (scripts/setup.sh)" >&2; exit 1; }
mingw_version=$(dpkg-query -W -f='${Version}' "$mingw_package")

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

# debian_copyright_part FILE FIRST: the paragraph of a Debian machine-readable
# copyright file whose Files field starts with FIRST, its licence text taken
# out of the field's indent; a licence the paragraph only names is written
# out from the paragraph of its own that holds its text.
debian_copyright_part() {
  awk -v first="Files: $2" '
    BEGIN { RS = ""; FS = "\n" }
    $1 == first { part = $0 }
    $1 ~ /^License: / { texts[$1] = $0 }
    function undent(line) {
      if (line == " .") return ""
      sub(/^ /, "", line)
      return line
    }
    END {
      if (part == "") { print "error: no paragraph " first > "/dev/stderr"; exit 1 }
      lines = split(part, line, "\n")
      for (i = 1; i <= lines; i++) print undent(line[i])
      if (line[lines] ~ /^License: / && (line[lines] in texts)) {
        lines = split(texts[line[lines]], line, "\n")
        for (i = 2; i <= lines; i++) print undent(line[i])
      }
    }' "$1"
}

heading() {
  printf '\n\n%s\n%s\n\n' "$1" "$(printf '%*s' "${#1}" '' | tr ' ' '=')"
}

{
  cat <<TEXT
Third-party notices for Orvane
==============================

Orvane for Windows (orvane.exe) holds these libraries, linked into the
program itself (Orvane's own licence is in LICENSE.txt):

  libjpeg-turbo $(upstream "$jpeg") (Debian source package $(debian "$jpeg")), which reads JPEG pictures
  libpng $(upstream "$png") (Debian source package $(debian "$png")), which reads PNG pictures
  zlib $(upstream "$zlib") (Debian source package $(debian "$zlib")), which libpng unpacks with
  libwebp $(upstream "$webp") (Debian source package $(debian "$webp")), which reads WebP pictures
  the mingw-w64 runtime and its winpthreads (Debian package $mingw_package $mingw_version),
    the C run-time start-up, formatting and threads the program is built on
  libgcc and libstdc++ of GCC, the compiler's own run-time support and the
    C++ standard library

libgcc and libstdc++ are under the GPL version 3 with the GCC Runtime
Library Exception, which lets a program compiled with GCC hold them under
terms of its own choosing and asks nothing of it: they need no notice here.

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
- the mingw-w64 runtime: most of it is under the Zope Public License 2.1,
  which asks that a binary copy reproduce its copyright notice, the
  conditions and the disclaimer; its number formatting (gdtoa) is under
  the permissive licences of Lucent Technologies and David M. Gay, which
  ask that the copyright notice and permission notice appear in the
  documentation; winpthreads is under the MIT (Expat) licence, which asks
  that its copyright and permission notice be included in all copies, and
  its pthread.h under a BSD licence that asks the same of a binary copy.
  They are given as the Debian package's copyright file states them.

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
  heading "The mingw-w64 runtime ($mingw_package $mingw_version)"
  debian_copyright_part "$mingw_copyright" '*'
  heading "The mingw-w64 runtime: its number formatting (gdtoa)"
  debian_copyright_part "$mingw_copyright" 'mingw-w64-crt/gdtoa/*'
  echo
  debian_copyright_part "$mingw_copyright" 'mingw-w64-crt/gdtoa/qnan.c'
  heading "winpthreads (mingw-w64)"
  debian_copyright_part "$mingw_copyright" 'mingw-w64-libraries/winpthreads/*'
  echo
  debian_copyright_part "$mingw_copyright" 'mingw-w64-libraries/winpthreads/include/pthread.h'
} >"$output.tmp"
mv "$output.tmp" "$output"
