# Included right after the top-level project() of a Windows cross build
# (CMAKE_PROJECT_INCLUDE): adds the Windows-only folder win/. Targets of the
# rest of the tree are named there before they exist, which CMake allows;
# what must wait for the whole tree is deferred to its end.
if(CMAKE_CROSSCOMPILING AND WIN32)
  # installer/ui/fltk looks for FLTK's header and library by themselves; the
  # cross build never builds those X11 dialogs, so the search is answered
  # with names that nothing uses.
  if(NOT FLTK_INCLUDE_DIR OR NOT FLTK_BASE_LIBRARY)
    set(FLTK_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/cmake-shims CACHE PATH "Not used" FORCE)
    set(FLTK_BASE_LIBRARY fltk CACHE FILEPATH "Not used" FORCE)
  endif()
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/win)
endif()
