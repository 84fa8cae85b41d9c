# Assembles the disc folder: run with -P at build time.
#   DISC_DIR  the folder to fill
#   SETUP     the installer program
#   TEMPLATE  setup.ini in UTF-8, with @SIZE_MB@ for the space the product needs
#   GAME      the game program (optional)
#   ASSETS    the game's asset folder (optional): its subfolders that the
#             template's COPY lines name ("assets\NAME\...") are copied
#             into "assets" beside the game; the rest of that folder is build files
file(MAKE_DIRECTORY ${DISC_DIR})
file(COPY ${SETUP} DESTINATION ${DISC_DIR})

set(total 0)
if(GAME)
  file(COPY ${GAME} DESTINATION ${DISC_DIR})
  file(SIZE ${GAME} size)
  math(EXPR total "${total} + ${size}")
endif()
if(ASSETS AND EXISTS ${ASSETS})
  file(STRINGS ${TEMPLATE} copy_lines REGEX "^COPY[0-9]+=assets\\\\")
  set(asset_files)
  foreach(line IN LISTS copy_lines)
    string(REGEX REPLACE "^COPY[0-9]+=assets\\\\([^\\,]+).*$" "\\1" folder "${line}")
    if(NOT EXISTS ${ASSETS}/${folder})
      message(FATAL_ERROR "setup.ini names assets\\${folder}, which the build did not make")
    endif()
    file(COPY ${ASSETS}/${folder} DESTINATION ${DISC_DIR}/assets)
    file(GLOB folder_files LIST_DIRECTORIES false ${DISC_DIR}/assets/${folder}/*)
    list(APPEND asset_files ${folder_files})
  endforeach()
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
