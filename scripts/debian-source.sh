# shellcheck shell=bash
# Fetches Debian source packages for the scripts that cross-build static
# libraries for Windows. Set debian_source_apt to a folder of the build
# tree, source this file, then call the functions below.
#
# The machine's apt sources have no deb-src entries and are left untouched:
# the source packages are fetched through a private apt setup in
# $debian_source_apt, made from the machine's own Debian entries.
: "${debian_source_apt:?set debian_source_apt to a folder before sourcing debian-source.sh}"

# debian_source_install_tools PACKAGE...: installs the packages that are
# missing.
debian_source_install_tools() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# debian_source_version BINARY_PACKAGE: the Debian version of a native
# package (installed, else the candidate), as a source version: a binNMU
# suffix like +b1 is dropped.
debian_source_version() {
  local version
  version=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true)
  if [[ -z $version ]]; then
    version=$(apt-cache policy "$1" | awk '/Candidate:/ { print $2 }')
    [[ $version == "(none)" ]] && version=
  fi
  echo "${version%+b[0-9]*}"
}

# Copies the machine's Debian entries for its release (bookworm,
# bookworm-updates, bookworm-security, ...) as deb-src entries. Other
# repositories use other suite names and drop out.
debian_source_write_sources() {
  local codename sources_dir=$debian_source_apt/sources.list.d
  # shellcheck source=/dev/null
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$sources_dir"

  shopt -s nullglob
  local deb822_files=(/etc/apt/sources.list.d/*.sources)
  local one_line_files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  shopt -u nullglob

  # deb822 stanzas: keep every field (URIs, Components, Signed-By, even an
  # inline key) and rewrite only Types and Suites.
  if ((${#deb822_files[@]})); then
    awk -v codename="$codename" '
      function release_suites(list,   n, i, s, out) {
        n = split(list, s, /[ \t]+/)
        for (i = 1; i <= n; i++)
          if (s[i] == codename || index(s[i], codename "-") == 1) out = out " " s[i]
        return out
      }
      BEGIN { RS = ""; FS = "\n" }
      {
        is_deb = 0; enabled = 1; suites = ""; body = ""
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) is_deb = 1; continue }
          if (line ~ /^Enabled:[ \t]*(no|false)/) enabled = 0
          if (line ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", line); suites = release_suites(line); continue }
          body = body line "\n"
        }
        if (is_deb && enabled && suites != "")
          printf "Types: deb-src\nSuites:%s\n%s\n", suites, body
      }' "${deb822_files[@]}" >"$sources_dir/debian-src.sources"
  fi

  # One-line entries: "deb [options] URI suite components..."
  : >"$debian_source_apt/sources.list"
  local file
  for file in "${one_line_files[@]}"; do
    [[ -f $file ]] || continue
    awk -v codename="$codename" '
      $1 != "deb" { next }
      {
        suite_field = ($2 ~ /^\[/) ? 0 : 3
        if (!suite_field) for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite_field = i + 2; break }
        s = $suite_field
        if (s == codename || index(s, codename "-") == 1) { $1 = "deb-src"; print }
      }' "$file" >>"$debian_source_apt/sources.list"
  done
}

# debian_source_private_apt TOOL ARGS...: apt-get or apt-cache on the
# private package lists.
debian_source_private_apt() {
  local tool=$1
  shift
  "$tool" \
    -o Dir::Etc::SourceList="$debian_source_apt/sources.list" \
    -o Dir::Etc::SourceParts="$debian_source_apt/sources.list.d" \
    -o Dir::State::Lists="$debian_source_apt/lists" \
    -o Dir::Cache="$debian_source_apt/cache" \
    "$@"
}

# debian_source_versions SOURCE_PACKAGE: the versions the archive lists,
# newest first.
debian_source_versions() {
  debian_source_private_apt apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u -r -V
}

debian_source_apt_get() {
  debian_source_private_apt apt-get "$@"
}

# Brings the private package lists up to date, once per script run.
debian_source_update() {
  [[ ${debian_source_updated:-0} == 1 ]] && return 0
  debian_source_write_sources
  mkdir -p "$debian_source_apt/lists/partial" "$debian_source_apt/cache/archives/partial"
  debian_source_apt_get update -qq
  debian_source_updated=1
}

# debian_source_fetch SOURCE_PACKAGE VERSION FOLDER: unpacks the source
# package (the given version, or the newest when VERSION is empty) into a
# new FOLDER and prints the path of the unpacked tree.
debian_source_fetch() {
  local package=$1 version=$2 folder=$3
  debian_source_update
  rm -rf "$folder"
  mkdir -p "$folder"
  # apt downloads as the unprivileged _apt user when it can write the folder.
  chown _apt "$folder" 2>/dev/null || true
  # A native package installed before a security update may be of a version
  # the archive no longer offers, and a mirror may list a source it cannot
  # serve yet: then the newest source it does serve stands in for it.
  local candidate
  for candidate in "$version" $(debian_source_versions "$package"); do
    (cd "$folder" && debian_source_apt_get source -qq "$package${candidate:+=$candidate}") >&2 && break
    echo "warning: cannot fetch $package ${candidate:-(newest)}; trying the next one the archive lists" >&2
    rm -rf "${folder:?}"/*
  done
  local tree
  tree=$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [[ -n $tree ]] || { echo "error: no unpacked $package source in $folder" >&2; return 1; }
  echo "$tree"
}

# debian_source_keep_notices TREE DEST FILE...: keeps what the unpacked
# source tree says of itself for scripts/third-party-notices.sh: the
# package's Debian version in DEST/VERSION and each FILE (a path in the
# tree) under its own name in DEST.
debian_source_keep_notices() {
  local tree=$1 dest=$2 file
  shift 2
  mkdir -p "$dest"
  dpkg-parsechangelog -l "$tree/debian/changelog" -S Version >"$dest/VERSION"
  for file in "$@"; do
    [[ -f $tree/$file ]] || { echo "error: $tree has no $file" >&2; return 1; }
    cp "$tree/$file" "$dest/"
  done
}
