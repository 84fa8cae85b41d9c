# Assembles the disc folder: run with -P at build time.
#   DISC_DIR  the folder to fill
#   SETUP     the installer program
#   TEMPLATE  setup.ini in UTF-8, with @SIZE_MB@ for the space the product needs
#   GAME      the game program (optional)
#   ASSETS    the game's asset folder, copied as "assets" beside the game (optional)
file(MAKE_DIRECTORY ${DISC_DIR})
file(COPY ${SETUP} DESTINATION ${DISC_DIR})

set(total 0)
if(GAME)
  file(COPY ${GAME} DESTINATION ${DISC_DIR})
  file(SIZE ${GAME} size)
  math(EXPR total "${total} + ${size}")
endif()
if(ASSETS AND EXISTS ${ASSETS})
  file(COPY ${ASSETS}/ DESTINATION ${DISC_DIR}/assets)
  file(GLOB_RECURSE asset_files LIST_DIRECTORIES false ${DISC_DIR}/assets/*)
  foreach(f IN LISTS asset_files)
    file(SIZE ${f} size)
    math(EXPR total "${total} + ${size}")
  endforeach()
endif()
# Whole MiB, rounded up, and one more for the record and the configuration file.
math(EXPR SIZE_MB "(${total} + 1048575) / 1048576 + 1")

configure_file(${TEMPLATE} ${DISC_DIR}/setup.ini.utf8 @ONLY NEWLINE_STYLE CRLF)
execute_process(
  COMMAND iconv -f UTF-8 -t CP932
  INPUT_FILE ${DISC_DIR}/setup.ini.utf8
  OUTPUT_FILE ${DISC_DIR}/setup.ini
  RESULT_VARIABLE iconv_result)
file(REMOVE ${DISC_DIR}/setup.ini.utf8)
if(NOT iconv_result EQUAL 0)
  message(FATAL_ERROR "setup.ini could not be converted to code page 932")
endif()
