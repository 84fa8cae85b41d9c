# Included right after the top-level project() of a Windows cross build
# (CMAKE_PROJECT_INCLUDE): adds the Windows-only folder win/. Targets of the
# rest of the tree are named there before they exist, which CMake allows;
# what must wait for the whole tree is deferred to its end.
if(CMAKE_CROSSCOMPILING AND WIN32)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/win)
endif()
