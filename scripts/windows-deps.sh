#!/usr/bin/env bash
# Installs what the Windows cross build and its Wine checks need, and
# cross-builds SDL2, SDL2_mixer, SDL2_image and GoogleTest for x86_64-w64-mingw32 from
# Debian's own sources into a cache folder outside the repository.
#
#   scripts/windows-deps.sh            # prints the cache prefix on its last line
#
# The cache is ${FELOHOP_WIN_CACHE:-${XDG_CACHE_HOME:-/var/cache}/felohop-win}
# (or ~/.cache/felohop-win for a user who cannot write /var/cache). A stamp per
# library keeps a second run to a few seconds. Safe to run again and again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -n "${FELOHOP_WIN_CACHE:-}" ]; then
  cache=$FELOHOP_WIN_CACHE
elif [ -n "${XDG_CACHE_HOME:-}" ]; then
  cache=$XDG_CACHE_HOME/felohop-win
elif [ -w /var/cache ]; then
  cache=/var/cache/felohop-win
else
  cache=$HOME/.cache/felohop-win
fi
prefix=$cache/x86_64-w64-mingw32
mkdir -p "$cache/src" "$cache/build" "$prefix"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 dpkg-dev cmake make
  googletest locales xvfb xauth openbox xdotool x11-utils imagemagick fonts-ipafont-gothic
  xorriso fuseiso
)
"$here/scripts/apt-install-missing.sh" windows-deps "${packages[@]}"

# SDL's sources are Debian's own, fetched through a private apt configuration
# in the cache (scripts/debian-source.sh).
# shellcheck source=scripts/debian-source.sh
. "$here/scripts/debian-source.sh"
debian_source_setup "$cache"

# Earlier versions of this script added a system deb-src entry; take it back.
old_entry=/etc/apt/sources.list.d/felohop-deb-src.sources
if [ -f "$old_entry" ] && grep -q '^Types: deb-src' "$old_entry"; then
  $sudo rm -f "$old_entry"
fi

# Japanese dialogs under Wine take their code page and fonts from the locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf-\?8$'; then
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 >&2 || true
fi

toolchain=$here/cmake/mingw-w64.cmake
jobs=${FELOHOP_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

# build <name> <source folder> <cmake options...>: configure, build, install once.
build() {
  local name=$1 src=$2
  shift 2
  local stamp
  stamp=$prefix/.stamp-$name-$(basename "$src")
  if [ -f "$stamp" ]; then return 0; fi
  echo "windows-deps: cross-building $name from $src" >&2
  rm -rf "$cache/build/$name"
  cmake -S "$src" -B "$cache/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DFELOHOP_WIN_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    "$@" >&2
  cmake --build "$cache/build/$name" -j "$jobs" >&2
  cmake --install "$cache/build/$name" >&2
  touch "$stamp"
}

sdl_src=$(debian_source libsdl2)
build sdl2 "$sdl_src" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF

mixer_src=$(debian_source libsdl2-mixer)
build sdl2_mixer "$mixer_src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_OGG=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_INSTALL=ON -DBUILD_SHARED_LIBS=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

image_src=$(debian_source libsdl2-image)
build sdl2_image "$image_src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DBUILD_SHARED_LIBS=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# The installed package file asks for libpng whenever PNG is on, even for this
# DLL, which reads and writes PNG with its own stb_image and miniz.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(FALSE)/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

echo "$prefix"
