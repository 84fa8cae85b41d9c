# Installing felohop as Linux distributions lay out their games: the program
# in games/, its pictures and sounds in share/games/felohop/.
#
# Included once, from the top-level CMakeLists.txt, after every target exists.

include(GNUInstallDirs)

set(FELOHOP_INSTALL_GAMESDIR games)
set(FELOHOP_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/felohop)

# The program finds its data relative to its own place (the help text and the
# manual page name this path too), so that an installed tree that is moved,
# such as a package unpacked into another root, still finds it.
file(RELATIVE_PATH felohop_data_from_program /prefix/${FELOHOP_INSTALL_GAMESDIR}
     /prefix/${FELOHOP_INSTALL_GAMEDATADIR})
if(TARGET felohop_posix)
  target_compile_definitions(felohop_posix
                             PRIVATE FELOHOP_DATA_FROM_PROGRAM="${felohop_data_from_program}")
endif()
