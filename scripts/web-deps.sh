#!/usr/bin/env bash
# Installs what the browser build and its checks need (Debian's emscripten
# and node, chromium and chromedriver) and builds SDL2, SDL2_mixer and
# GoogleTest for WebAssembly from Debian's own sources into a cache folder
# outside the repository. Emscripten's "ports" would download SDL from
# elsewhere; everything here comes from Debian's archive.
#
#   scripts/web-deps.sh            # prints the cache prefix on its last line
#
# The cache is ${FELOHOP_WEB_CACHE:-${XDG_CACHE_HOME:-/var/cache}/felohop-web}
# (or ~/.cache/felohop-web for a user who cannot write /var/cache): the
# libraries below wasm32-emscripten/. A stamp per library keeps a second run
# to a few seconds. Safe to run again and again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -n "${FELOHOP_WEB_CACHE:-}" ]; then
  cache=$FELOHOP_WEB_CACHE
elif [ -n "${XDG_CACHE_HOME:-}" ]; then
  cache=$XDG_CACHE_HOME/felohop-web
elif [ -w /var/cache ]; then
  cache=/var/cache/felohop-web
else
  cache=$HOME/.cache/felohop-web
fi
prefix=$cache/wasm32-emscripten
mkdir -p "$cache/build" "$prefix"

# emscripten brings its own clang, lld, binaryen and a ready system library
# cache; it depends on nodejs. chromium runs the page's checks, driven by
# chromedriver (WebDriver over HTTP, which tests/web/chromium.js speaks with
# node's own modules).
packages=(emscripten cmake make dpkg-dev googletest chromium chromium-driver)
"$here/scripts/apt-install-missing.sh" web-deps "${packages[@]}"

# shellcheck source=scripts/debian-source.sh
. "$here/scripts/debian-source.sh"
debian_source_setup "$cache"

# Debian's emscripten runs node with its own modules (acorn).
export NODE_PATH=/usr/share/nodejs
jobs=${FELOHOP_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

# build <name> <source folder> <cmake options...>: configure, build, install once.
build() {
  local name=$1 src=$2
  shift 2
  local stamp
  stamp=$prefix/.stamp-$name-$(basename "$src")
  if [ -f "$stamp" ]; then return 0; fi
  echo "web-deps: building $name for WebAssembly from $src" >&2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >&2
  cmake --build "$cache/build/$name" -j "$jobs" >&2
  cmake --install "$cache/build/$name" >&2
  touch "$stamp"
}

sdl_src=$(debian_source libsdl2)
# SDL2's configure runs its checks through the compiler, each a compile and a
# link: their results for these versions are kept in the tree.
checks=()
if [ "$(basename "$sdl_src")" = libsdl2-2.26.5+dfsg ] &&
  emcc --version | head -n1 | grep -q ' 3\.1\.6 '; then
  checks=(-C "$here/cmake/sdl2-emscripten-checks.cmake")
fi
build sdl2 "$sdl_src" "${checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# Sounds are WAV; music is Ogg Vorbis, which SDL_mixer decodes with the
# stb_vorbis it carries in its own source.
mixer_src=$(debian_source libsdl2-mixer)
build sdl2_mixer "$mixer_src" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# The engine's and the game's own tests run under node too. Exceptions are
# on throughout the browser build (cmake/emscripten.cmake), here as well.
build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
  -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions

echo "$prefix"
