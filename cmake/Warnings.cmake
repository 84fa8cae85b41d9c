# felohop_warnings(target): the project's warning set, errors in CI.
function(felohop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
  if(FELOHOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
