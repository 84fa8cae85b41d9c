# Sourced by the scripts that build libraries from Debian's own source
# packages into a cache outside the tree (windows-deps.sh, web-deps.sh):
#
#   . scripts/debian-source.sh
#   debian_source_setup CACHE     # once: the private apt configuration in CACHE/apt
#   dir=$(debian_source PACKAGE)  # unpacks the newest source once into CACHE/src
#
# Source packages come from Debian's archive through a private apt
# configuration in the cache: its own deb-src list, package lists and lock,
# so the machine's /etc/apt and /var/lib/apt stay as they are and no root is
# needed for this step. The archive is the one the machine already uses.
# shellcheck shell=bash

debian_source_setup() {
  debian_source_cache=$1
  local apt_dir=$debian_source_cache/apt mirror
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$debian_source_cache/src"
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed -n 's|^URIs:[[:space:]]*\(http[^[:space:]]*/debian\)/\?$|\1|p' | head -n1 || true)
  if [ -z "$mirror" ]; then
    mirror=$(sed -n 's|^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\(http[^[:space:]]*/debian\)/\?[[:space:]].*|\2|p' \
      /etc/apt/sources.list 2>/dev/null | head -n1 || true)
  fi
  mirror=${mirror:-http://deb.debian.org/debian}
  cat >"$apt_dir/sources.list.new" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-updates main
SRC
  if ! cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list" 2>/dev/null; then
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
    rm -f "$apt_dir/.updated"
  else
    rm -f "$apt_dir/sources.list.new"
  fi
  debian_source_apt=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
  )
}

# Only the first fetch needs the lists; once a source is unpacked they are
# not read again.
debian_source_lists() {
  local apt_dir=$debian_source_cache/apt
  [ ! -f "$apt_dir/.updated" ] || return 0
  apt-get "${debian_source_apt[@]}" update -q >&2
  touch "$apt_dir/.updated"
}

# debian_source PACKAGE: unpacks the newest Debian source once; prints its folder.
debian_source() {
  local pkg=$1 dir
  dir=$(find "$debian_source_cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)
  if [ -z "$dir" ]; then
    # Unpacked beside its place and moved there whole: a run stopped halfway
    # leaves no folder that a later run would take for a complete one.
    local partial=$debian_source_cache/src/.$pkg.partial
    rm -rf "$partial"
    mkdir -p "$partial"
    debian_source_lists
    (cd "$partial" && apt-get "${debian_source_apt[@]}" source -q "$pkg" >&2)
    rm -rf "$debian_source_cache/src/$pkg"
    mv "$partial" "$debian_source_cache/src/$pkg"
    dir=$(find "$debian_source_cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  echo "$dir"
}
