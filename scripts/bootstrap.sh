#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need,
# and only those that are missing. Safe to run again and again.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake make pkg-config
  # the game
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  # the asset generator: drawing, music (and the browser build's Ogg Vorbis), glyph font
  libcairo2-dev libfluidsynth-dev libsndfile1-dev libvorbis-dev fluid-soundfont-gm fonts-dejavu-core
  # the installer: dialogs and their Japanese font, the record's digest (nettle)
  libfltk1.3-dev fonts-ipafont-gothic desktop-file-utils nettle-dev
  # the disc image: xorriso writes it; fuseiso mounts it read-only where the
  # kernel has no ISO 9660 driver
  xorriso fuseiso
  # tests and benchmarks; strace stops and starves the installer at each system call
  libgtest-dev libgmock-dev libbenchmark-dev strace
  # source checks (scripts/lint.sh)
  clang-format clang-tidy shellcheck
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # dialogs and full screen under a virtual display
  xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
  # the Debian package and its checks (dependencies, lintian, AppStream, manual page)
  dpkg-dev file lintian appstream man-db
)

"$(dirname "$0")/apt-install-missing.sh" bootstrap "${packages[@]}"
