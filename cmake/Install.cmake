# Installing felohop as Linux distributions lay out their games, and the
# Debian package made from that install:
#
#   cmake --install build --prefix P
#   cpack --config build/CPackConfig.cmake      -> felohop_<version>_<arch>.deb
#
# P/games/felohop                                  the program; Debian keeps games
#                                                  in /usr/games (on every user's PATH)
# P/share/games/felohop/                           the pictures and sounds
# P/share/applications/felohop.desktop             the menu entry
# P/share/icons/hicolor/NxN/apps/felohop.png       the icon, 32 to 256 pixels
# P/share/metainfo/felohop.metainfo.xml            what software centres show
# P/share/man/man6/felohop.6.gz                    the manual page
# P/share/doc/felohop/{copyright,changelog.gz}     what Debian asks every package for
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
if(TARGET felohop_files)
  target_compile_definitions(felohop_files
                             PRIVATE FELOHOP_DATA_FROM_PROGRAM="${felohop_data_from_program}")
endif()

# Only the Linux game is installed this way; Windows has the disc, the
# browser a folder of static files (build-web/site).
if(WIN32 OR EMSCRIPTEN OR NOT TARGET felohop)
  return()
endif()

# Where the project lives; the AppStream metadata points its screenshots
# (the README's) there, and the package's Homepage field names it.
set(FELOHOP_HOMEPAGE https://github.com/felohop/felohop)
set(FELOHOP_SCREENSHOTS https://raw.githubusercontent.com/felohop/felohop/main/docs/screenshots)
set(FELOHOP_MAINTAINER "The felohop developers <felohop@users.noreply.github.com>")
# The day this version was released: the AppStream release entry and the
# package's changelog.
set(FELOHOP_RELEASE_DATE 2026-12-17)
execute_process(COMMAND env LC_ALL=C date -u -R -d "${FELOHOP_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE FELOHOP_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(felohop_packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(felohop_packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${felohop_packaging_src}/felohop.metainfo.xml.in
               ${felohop_packaging_out}/felohop.metainfo.xml @ONLY)
configure_file(${felohop_packaging_src}/copyright.in ${felohop_packaging_out}/copyright @ONLY)
configure_file(${felohop_packaging_src}/changelog.in ${felohop_packaging_out}/changelog @ONLY)

# Manual pages and changelogs are installed compressed; -n keeps the name and
# the time out of the file, so that the package is the same on every build.
find_program(FELOHOP_GZIP gzip REQUIRED)
set(felohop_gzipped)
foreach(pair "${felohop_packaging_src}/felohop.6|felohop.6.gz"
             "${felohop_packaging_out}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${felohop_packaging_out}/${name}
    COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" ${FELOHOP_GZIP} ${source}
            ${felohop_packaging_out}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND felohop_gzipped ${felohop_packaging_out}/${name})
endforeach()
add_custom_target(felohop_packaging_files ALL DEPENDS ${felohop_gzipped})

# The icons are drawn by the picture generator; a tree that takes ready-made
# assets (FELOHOP_PREBUILT_ASSETS) has no generator and installs no icons.
set(felohop_icon_dir ${PROJECT_BINARY_DIR}/icons)
if(TARGET felohop_artgen)
  set(icon_args)
  set(icons)
  foreach(size 32 64 128 256)
    set(png ${felohop_icon_dir}/hicolor/${size}x${size}/apps/felohop.png)
    list(APPEND icon_args --icon ${size}:${png})
    list(APPEND icons ${png})
  endforeach()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND felohop_artgen ${icon_args}
    DEPENDS felohop_artgen
    COMMENT "Drawing the program's icons"
    VERBATIM)
  add_custom_target(felohop_icons ALL DEPENDS ${icons})
endif()

# --- install rules ---
# Folders the install creates are 755 whatever the umask of the machine.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS felohop RUNTIME DESTINATION ${FELOHOP_INSTALL_GAMESDIR})
install(DIRECTORY ${FELOHOP_ASSET_DIR}/ DESTINATION ${FELOHOP_INSTALL_GAMEDATADIR}
        PATTERN .prebuilt EXCLUDE)
if(TARGET felohop_icons)
  install(DIRECTORY ${felohop_icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
endif()
install(FILES ${felohop_packaging_out}/felohop.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${felohop_packaging_out}/felohop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${felohop_packaging_out}/copyright ${felohop_packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu entry names the installed program by its full path, so that it
# starts from any prefix, also one that is not on the PATH (~/.local). The
# prefix is only known when installing (--prefix, or /usr for the package),
# hence the entry is written then.
install(CODE "
  set(felohop_desktop_template \"${felohop_packaging_src}/felohop.desktop.in\")
  set(felohop_desktop_file \"${felohop_packaging_out}/felohop.desktop\")
  set(felohop_program \"${FELOHOP_INSTALL_GAMESDIR}/felohop\")
  set(felohop_applications \"${CMAKE_INSTALL_DATAROOTDIR}/applications\")")
install(CODE [[
  set(FELOHOP_DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/${felohop_program}")
  # Exec takes a quoted argument for a path with spaces; characters that
  # would need escapes inside the quotes are refused rather than mangled.
  if(FELOHOP_DESKTOP_EXEC MATCHES "[\"`$\\%]")
    message(FATAL_ERROR "felohop: cannot name ${FELOHOP_DESKTOP_EXEC} in a desktop entry")
  elseif(NOT FELOHOP_DESKTOP_EXEC MATCHES "^[A-Za-z0-9/._+-]+$")
    set(FELOHOP_DESKTOP_EXEC "\"${FELOHOP_DESKTOP_EXEC}\"")
  endif()
  configure_file("${felohop_desktop_template}" "${felohop_desktop_file}" @ONLY)
  file(INSTALL "${felohop_desktop_file}"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/${felohop_applications}")
]])

# `cmake --build build --target uninstall` takes back the last
# `cmake --install` from this build: the files of its manifest, then the
# folders below the prefix that are left empty (cmake/Uninstall.cmake).
add_custom_target(
  uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt -P
          ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the files of the last install from this build"
  VERBATIM)

# --- the Debian package ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME felohop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FELOHOP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FELOHOP_HOMEPAGE})
# Depends comes from the libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[arcade game: bounce a cat to pop the balloons
Two carriers hold a trampoline along the bottom of the field and walk with
the mouse; a cat falls onto the trampoline or onto a carrier's head, is
thrown back up and pops the balloons that hang or travel in formations
across the sky. Some balloons drop items: a bubble, a helmet, a wide
trampoline, a second cat, or a 16-ton weight. Twenty stage layouts, three
lives, a time bonus and a best score kept between runs.

The program also runs headless as a replay runner that plays scripted input
and writes every tick as JSON.]])
include(CPack)

# --- tests (label "package") ---
# The manual page keeps up with `felohop --help`.
add_test(NAME felohop_man_page
         COMMAND ${PROJECT_SOURCE_DIR}/tests/man_page_test.sh $<TARGET_FILE:felohop>
                 ${felohop_packaging_src}/felohop.6)
set_tests_properties(felohop_man_page PROPERTIES LABELS package)
# The .deb made, checked by lintian and the validators, unpacked and played.
# Only where the tree is complete (icons drawn) and not built for sanitizers.
if(TARGET felohop_icons AND NOT FELOHOP_SANITIZE)
  add_test(NAME felohop_package
           COMMAND ${PROJECT_SOURCE_DIR}/tests/package_test.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} $<TARGET_FILE:felohop>)
  set_tests_properties(felohop_package PROPERTIES LABELS package TIMEOUT 300
                       ENVIRONMENT SDL_AUDIODRIVER=dummy)
endif()
