# Windows cross build only: see FindFLTK.cmake beside this file.
set(X11_FOUND TRUE)
if(NOT TARGET X11::X11)
  add_library(X11::X11 INTERFACE IMPORTED)
endif()
