# Cross builds only: the asset generators and the drawing of the installer's
# clip run at build time, so they must run on the build machine. Each comes
# from a native build of this same tree:
#   FELOHOP_PREBUILT_ASSETS  a native build's asset folder (build/assets)
#   FELOHOP_RESAVI_AVI       a native build's installer/clip/resavi.avi (Windows)
#   FELOHOP_WEB_MUSIC        a native build's music as Ogg Vorbis (build/web-music; browser)
#   FELOHOP_NATIVE_GAME      a native build's felohop, whose dumps the browser build's
#                            must equal (browser)
# Whatever is left empty is made here, by a native build of this tree in
# ${CMAKE_BINARY_DIR}/host (an external project, target felohop_host_tools).
set(FELOHOP_RESAVI_AVI "" CACHE FILEPATH "The installer's clip made by a native build")
set(FELOHOP_WEB_MUSIC "" CACHE PATH "The music as Ogg Vorbis, made by a native build")
set(FELOHOP_NATIVE_GAME "" CACHE FILEPATH "The game built by a native build")

set(FELOHOP_HOST_BUILD ${CMAKE_BINARY_DIR}/host)
set(host_targets)
if(NOT FELOHOP_PREBUILT_ASSETS)
  list(APPEND host_targets felohop_assets)
  set(FELOHOP_PREBUILT_ASSETS ${FELOHOP_HOST_BUILD}/assets)
endif()
set(host_byproducts)
if(EMSCRIPTEN)
  if(NOT FELOHOP_WEB_MUSIC)
    list(APPEND host_targets felohop_web_music)
    set(FELOHOP_WEB_MUSIC ${FELOHOP_HOST_BUILD}/web-music)
  endif()
  if(NOT FELOHOP_NATIVE_GAME)
    list(APPEND host_targets felohop)
    set(FELOHOP_NATIVE_GAME ${FELOHOP_HOST_BUILD}/felohop)
    list(APPEND host_byproducts ${FELOHOP_NATIVE_GAME})
  endif()
elseif(NOT FELOHOP_RESAVI_AVI)
  list(APPEND host_targets felohop_resavi)
  set(FELOHOP_RESAVI_AVI ${FELOHOP_HOST_BUILD}/installer/clip/resavi.avi)
  list(APPEND host_byproducts ${FELOHOP_RESAVI_AVI})
endif()

if(host_targets)
  include(ExternalProject)
  # "$(MAKE)" lets the nested build share the outer make's job server (-j).
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(host_build_command $(MAKE) ${host_targets})
  else()
    set(host_build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${host_targets})
  endif()
  # No toolchain file is handed on: the host build uses the machine's own compilers.
  ExternalProject_Add(felohop_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${FELOHOP_HOST_BUILD}
    CMAKE_ARGS -DFELOHOP_BENCHMARKS=OFF
    BUILD_COMMAND ${host_build_command}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_byproducts})
endif()
