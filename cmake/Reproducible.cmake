# Two builds of the same commit make the same programs, wherever the tree lies
# and whenever it is built, so that the disc image (felohop.iso) comes out the
# same bytes too. The source and build folders are left out of the paths in
# the debug information (a debugger finds the sources from the top of the
# source tree), and the Windows linker writes no build time into a program.
# The build folder is named last: it lies inside the source folder, and of
# two matching maps the compiler takes the last.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
