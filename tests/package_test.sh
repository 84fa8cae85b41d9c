#!/usr/bin/env bash
# The Debian package as a player gets it: made by CPack, checked by lintian,
# its menu entry and AppStream metadata validated, unpacked into a scratch
# root with dpkg -x, and the unpacked game run headless for 300 ticks by a
# user who cannot write to its folder, then by one who can (root, as with
# sudo): both keep the best score in $XDG_DATA_HOME. Its dump must equal the
# built game's. Then `cmake --install` to a prefix: its game keeps the score
# in $XDG_DATA_HOME too, and the uninstall leaves nothing of its files.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION BUILT_GAME
set -euo pipefail
build=$1
source=$2
version=$3
built_game=$4

fail() {
  echo "package_test: $*" >&2
  exit 1
}

arch=$(dpkg --print-architecture)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/felohop-package.XXXXXX")
# The installs below write the build's install_manifest.txt; the player's
# own (from an install of theirs) is put back at the end.
manifest=$build/install_manifest.txt
saved_manifest=""
if [ -f "$manifest" ]; then
  saved_manifest=$(mktemp "${TMPDIR:-/tmp}/felohop-manifest.XXXXXX")
  cp -p "$manifest" "$saved_manifest"
fi
restore_manifest() {
  if [ -n "$saved_manifest" ]; then mv "$saved_manifest" "$manifest"; else rm -f "$manifest"; fi
}
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"; restore_manifest' EXIT
chmod 755 "$scratch"

# cpack first runs the build's preinstall target, which builds whatever is
# out of date: like every test, this one expects a finished build.
echo "== cpack"
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack failed"
fi
deb=$scratch/out/felohop_${version}_${arch}.deb
[ -f "$deb" ] || fail "expected $(basename "$deb"), cpack made: $(ls "$scratch/out")"

echo "== control"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
depends=$(dpkg-deb --field "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0; do
  grep -qxF -- "$lib" <<<"$depended" || fail "Depends lacks $lib: $depends"
done

echo "== lintian"
# Every tag is shown, information included; errors and warnings fail.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit $status)"
# The hardening tags are only information to lintian; the build passes
# Debian's hardening flags (cmake/Hardening.cmake), so none may show.
if grep -E '^[A-Z]: felohop[^:]*: hardening-' "$scratch/lintian.log"; then
  fail "the program lacks a hardening flag (see above)"
fi

echo "== unpacked"
root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/games/felohop usr/share/games/felohop/mainform/title.bmp \
  usr/share/applications/felohop.desktop usr/share/metainfo/felohop.metainfo.xml \
  usr/share/man/man6/felohop.6.gz usr/share/doc/felohop/copyright \
  usr/share/doc/felohop/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for size in 32 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/felohop.png
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "bad icon: $(file "$icon")"
done

desktop=$root/usr/share/applications/felohop.desktop
desktop-file-validate "$desktop"
grep -qx 'Exec=/usr/games/felohop' "$desktop" || fail "Exec does not name /usr/games/felohop"
metainfo=$root/usr/share/metainfo/felohop.metainfo.xml
appstreamcli validate --no-net "$metainfo"
# The screenshots are the README's own.
shots=$(grep -o 'docs/screenshots/[^<]*\.png' "$metainfo")
[ -n "$shots" ] || fail "the metadata has no screenshots"
for shot in $shots; do
  [ -f "$source/$shot" ] || fail "$shot is not in the tree"
  grep -q "($shot)" "$source/README.md" || fail "$shot is not shown in the README"
done

echo "== the unpacked game, 300 ticks"
# The player may not write to the program's folder, so the best score must go
# to $XDG_DATA_HOME. Root writes anywhere: then the game runs as nobody.
home=$scratch/home
mkdir -p "$home/data"
chmod a-w "$root/usr/games"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$home"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
args=(--headless --frames 300 --seed 13 --autoplay)
(cd "$home" && "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$home" \
  XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  "$root/usr/games/felohop" "${args[@]}" --dump "$home/installed.jsonl") ||
  fail "the unpacked game failed"
[ -f "$home/data/felohop/felohop.INI" ] || fail "no best score in \$XDG_DATA_HOME/felohop"
[ ! -e "$root/usr/games/felohop.INI" ] || fail "the best score went beside the program"
[ "$(wc -l <"$home/installed.jsonl")" -eq 300 ] || fail "the dump does not hold 300 ticks"

SDL_AUDIODRIVER=dummy "$built_game" "${args[@]}" --ini "$scratch/built.INI" \
  --dump "$scratch/built.jsonl"
cmp "$home/installed.jsonl" "$scratch/built.jsonl" ||
  fail "the unpacked game plays differently from the built one"

# Run by a user who can write to the program's folder (its owner here; root
# with the real package): an installed tree still keeps the score in the
# player's $XDG_DATA_HOME, never beside the program, where apt would leave it.
chmod u+w "$root/usr/games"
owner_home=$scratch/owner
mkdir -p "$owner_home"
(cd "$owner_home" && env -i PATH=/usr/bin:/bin HOME="$owner_home" SDL_AUDIODRIVER=dummy \
  "$root/usr/games/felohop" "${args[@]}") || fail "the unpacked game failed for its owner"
[ -f "$owner_home/.local/share/felohop/felohop.INI" ] ||
  fail "the owner's best score is not in ~/.local/share/felohop"
[ ! -e "$root/usr/games/felohop.INI" ] || fail "the owner's best score went beside the program"

echo "== cmake --install to a prefix with a space"
prefix="$scratch/my games"
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/felohop.desktop"
grep -qxF "Exec=\"$prefix/games/felohop\"" "$prefix/share/applications/felohop.desktop" ||
  fail "Exec does not name the program under the prefix: $(grep Exec= "$prefix/share/applications/felohop.desktop")"
"$prefix/games/felohop" --assets >/dev/null || fail "the game under the prefix finds no assets"
data=$scratch/prefix-data
(cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" XDG_DATA_HOME="$data" \
  SDL_AUDIODRIVER=dummy "$prefix/games/felohop" "${args[@]}") ||
  fail "the game under the prefix failed"
[ -f "$data/felohop/felohop.INI" ] || fail "the game under the prefix kept no score in \$XDG_DATA_HOME"
[ ! -e "$prefix/games/felohop.INI" ] || fail "the game under the prefix wrote its score beside itself"

echo "== uninstall of the prefix"
cmake -DMANIFEST="$manifest" -P "$source/cmake/Uninstall.cmake" >/dev/null
left=$(find "$prefix" -mindepth 1)
[ -z "$left" ] || fail "the uninstall left: $left"
[ -f "$data/felohop/felohop.INI" ] || fail "the uninstall took the player's best score"

echo "package_test: all checks passed"
