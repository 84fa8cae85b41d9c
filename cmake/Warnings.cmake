# felohop_warnings(target): the project's warning set, errors in CI.
function(felohop_warnings target)
  # -Wshadow=local is GCC's name; clang (the browser build's) has its own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow-uncaptured-local
                                             -Wnon-virtual-dtor)
  endif()
  if(FELOHOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
