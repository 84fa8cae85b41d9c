# The browser build (WebAssembly) with Debian's emscripten. The preset "web"
# (CMakePresets.json) names this file:
#
#   cmake --preset web [-DFELOHOP_WEB_DEPS=<prefix printed by scripts/web-deps.sh>]
#
# FELOHOP_WEB_DEPS is the folder that holds SDL2 and SDL2_mixer built for the
# browser. Programs built here run under node (scripts/node-run.sh), which
# CMake uses as the cross-compiling emulator for tests.
if(NOT FELOHOP_WEB_DEPS AND DEFINED ENV{FELOHOP_WEB_DEPS})
  set(FELOHOP_WEB_DEPS $ENV{FELOHOP_WEB_DEPS})
endif()
# try_compile projects read this file again; hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FELOHOP_WEB_DEPS)

# Debian's emscripten runs node with the modules it keeps in
# /usr/share/nodejs (acorn): for the checks of this configure step, and for
# every compile and link of the build.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Programs run under node the same way (scripts/node-run.sh); set before
# the platform file, which otherwise names node itself.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/node-run.sh)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(FELOHOP_WEB_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${FELOHOP_WEB_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${FELOHOP_WEB_DEPS})
endif()

# The game's errors are exceptions; emscripten leaves catching them out
# unless asked, at compile and at link alike. Programs take the memory they
# need (the game holds 20 MB of pictures; the tests make many forms).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH")
