#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet,
# with sudo when not run as root; nothing when all are there. apt's output
# goes to standard error, so that a caller's standard output stays its own
# (the deps scripts print their cache prefix there).
#
#   scripts/apt-install-missing.sh WHO PACKAGE...     # WHO prefixes the message
set -euo pipefail
who=$1
shift

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

echo "$who: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q >&2
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
