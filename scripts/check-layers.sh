#!/usr/bin/env bash
# The layers hold: the game's rules (game/), the sprite engine (engine/), the
# installer's core (installer/core/) and the game's portable back end and
# file core (platform/headless/, platform/files/, platform/platform.h) include
# no SDL, FLTK, X11, Win32, POSIX, Cairo, FluidSynth or emscripten header and
# choose no code by system (#if _WIN32 and the like). The thin layers that
# may are platform/{sdl,web,posix,win32}/, app/ (app/web/ too), assets/,
# installer/{linux,win32,ui,clip}/.
#
#   scripts/check-layers.sh        # prints each offending line; fails on any
set -euo pipefail
cd "$(dirname "$0")/.."

portable=(engine game installer/core platform/headless platform/files platform/platform.h)
system_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|FL/[^>"]*|X11/[^>"]*|windows\.h|win[a-z0-9]*\.h|shellapi\.h|shlobj\.h|shlwapi\.h|shobjidl\.h|commctrl\.h|commdlg\.h|objbase\.h|ole2\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|sys/[^>"]*|cairo[^>"]*|fluidsynth[^>"]*|emscripten[^>"]*)[>"]'
system_choice='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__MINGW|__linux|__unix|__APPLE__|__EMSCRIPTEN__)'

status=0
if grep -rnE "$system_header" "${portable[@]}"; then
  echo "check-layers: a system header in a portable layer (see above); move that code to a system layer" >&2
  status=1
fi
if grep -rnE "$system_choice" "${portable[@]}"; then
  echo "check-layers: code chosen by system in a portable layer (see above); CMake picks the system's folder" >&2
  status=1
fi
[ $status -ne 0 ] || echo "check-layers: ${portable[*]} include no system header"
exit $status
