# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads).
# The preset "mingw" (CMakePresets.json) names this file:
#
#   cmake --preset mingw [-DFELOHOP_WIN_DEPS=<prefix printed by scripts/windows-deps.sh>]
#
# FELOHOP_WIN_DEPS is the folder that holds SDL2, SDL2_mixer, SDL2_image and
# GoogleTest built for Windows. Programs built here run through Wine
# (scripts/wine-run.sh), which CMake uses as the cross-compiling emulator for tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FELOHOP_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(FELOHOP_MINGW_CXX ${FELOHOP_MINGW_TRIPLE}-g++-posix)
if(NOT FELOHOP_MINGW_CXX)
  message(FATAL_ERROR "mingw-w64 is not installed: run scripts/windows-deps.sh, which installs "
                      "it and cross-builds the Windows libraries (or scripts/windows-build.sh)")
endif()
set(CMAKE_C_COMPILER ${FELOHOP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FELOHOP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FELOHOP_MINGW_TRIPLE}-windres)

if(NOT FELOHOP_WIN_DEPS AND DEFINED ENV{FELOHOP_WIN_DEPS})
  set(FELOHOP_WIN_DEPS $ENV{FELOHOP_WIN_DEPS})
endif()
# try_compile projects read this file again; hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FELOHOP_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${FELOHOP_MINGW_TRIPLE})
if(FELOHOP_WIN_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${FELOHOP_WIN_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${FELOHOP_WIN_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread are linked in, so that a program
# needs no DLL of the compiler: setup.exe must run alone once it is copied
# into the Windows folder as the uninstaller. Import libraries given by full
# path (SDL2.dll, SDL2_mixer.dll) still link against their DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and build-time tools run under Wine; DLLs are found in the deps' bin.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
if(FELOHOP_WIN_DEPS)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dlls ${FELOHOP_WIN_DEPS}/bin)
endif()
