# Removes what `cmake --install` put down, as the manifest of the last
# install from this build lists it, then every folder between those files
# and the install prefix (the folder they all lie in) that this leaves
# empty. What the game wrote since (the best score in $XDG_DATA_HOME/felohop)
# is the player's and stays.
#
#   cmake --build build --target uninstall
#   cmake -DMANIFEST=build/install_manifest.txt -P cmake/Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "felohop: no ${MANIFEST}: nothing was installed from this build, "
                      "or it was removed already")
endif()
file(STRINGS "${MANIFEST}" installed)
if(NOT installed)
  message(FATAL_ERROR "felohop: ${MANIFEST} lists no files")
endif()

# The prefix: the longest folder that holds every file (games/ and share/ lie below it).
list(GET installed 0 prefix)
get_filename_component(prefix "${prefix}" DIRECTORY)
foreach(path IN LISTS installed)
  string(FIND "${path}" "${prefix}/" at)
  while(NOT at EQUAL 0 AND NOT prefix STREQUAL "/")
    get_filename_component(prefix "${prefix}" DIRECTORY)
    string(FIND "${path}" "${prefix}/" at)
  endwhile()
endforeach()

set(folders)
foreach(path IN LISTS installed)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed: ${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  while(NOT folder STREQUAL prefix AND NOT folder STREQUAL "/")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# Deepest first, so that a folder is looked at after the folders in it.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      file(REMOVE_RECURSE "${folder}")
      message(STATUS "Removed the empty folder: ${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
