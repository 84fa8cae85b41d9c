# The layers of the tree (HACKING.md) as include folders: a library sees only
# the parts of the tree that its layer may include, so that an #include that
# climbs a layer does not compile.
#
#   felohop_layer(TARGET PATH...)
#
# gives TARGET (and, as usual, whatever links it) an include folder
# build/layers/TARGET that holds a link to each PATH of the source tree (a
# folder, or a single header), at the same place as in the tree; the include
# lines stay "engine/sprite.h", "game/fhMain.h" and so on. A target links the
# libraries it builds on, and with them sees their parts too: those lie below
# it, which a layer may include.
#
#   felohop_sees_tree(TARGET)
#
# is for tests, benchmarks and fuzz targets, which may include anything.
function(felohop_layer target)
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  # Made afresh at every configure, so that a path taken off the list goes.
  file(REMOVE_RECURSE ${dir})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "felohop_layer(${target}): no ${path} in the tree")
    endif()
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${dir}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

function(felohop_sees_tree target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
