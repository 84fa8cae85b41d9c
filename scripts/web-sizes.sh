#!/usr/bin/env bash
# What a player downloads before the game's first frame: every file of the
# browser build's folder (the page, felohop.js, felohop.wasm and the asset
# package felohop.data, all loaded before the program starts), raw and as a
# web server sends it compressed: gzip at level 6 (what scripts/web.sh
# serves), and at levels 1 and 9 for other servers.
#
#   scripts/web-sizes.sh [SITE_FOLDER [LIMIT_BYTES]]   (build-web/site, 4000000)
#
# Prints a table and fails when the transfer at level 6 is over the limit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build-web/site}
limit=${2:-4000000}

compressed() { gzip -"$1" -c "$2" | wc -c; }
printf '%-14s %10s %10s %10s %10s\n' file raw gzip-1 gzip-6 gzip-9
total_raw=0 total1=0 total6=0 total9=0
found=0
for file in "$site"/*; do
  [ -f "$file" ] || continue
  found=1
  raw=$(wc -c <"$file")
  g1=$(compressed 1 "$file")
  g6=$(compressed 6 "$file")
  g9=$(compressed 9 "$file")
  printf '%-14s %10d %10d %10d %10d\n' "$(basename "$file")" "$raw" "$g1" "$g6" "$g9"
  total_raw=$((total_raw + raw)) total1=$((total1 + g1)) total6=$((total6 + g6))
  total9=$((total9 + g9))
done
[ $found -eq 1 ] || { echo "web-sizes: no files in $site" >&2; exit 1; }
printf '%-14s %10d %10d %10d %10d\n' total "$total_raw" "$total1" "$total6" "$total9"
if [ "$total6" -gt "$limit" ]; then
  echo "web-sizes: $total6 bytes before the first frame, more than $limit" >&2
  exit 1
fi
echo "web-sizes: $total6 bytes before the first frame (limit $limit)"
