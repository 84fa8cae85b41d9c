# Assembles the Windows disc folder: run with -P at build time.
#   DISC_DIR  the folder to fill
#   SETUP     setup.exe
#   GAME      felohop.exe
#   DLLS      the DLLs the game needs, ";"-separated
#   ASSETS    the game's asset folder, copied as "assets" beside the game
#   TEMPLATE  the disc's setup.ini in UTF-8 (the Linux disc's, beside this file),
#             with @SIZE_MB@ for the space the product needs
#   DXSETUP   the DirectX setup's stand-in, DIRECTX\DXSETUP.EXE on the disc,
#             where setup.exe looks for it
#
# AUTORUN.INF lets Windows offer setup.exe when the disc is inserted or its
# image opened.
#
# setup.ini is the shared one with the two differences of Windows: the game
# is felohop.exe, and its DLLs are copied beside it.
file(REMOVE_RECURSE ${DISC_DIR})
file(MAKE_DIRECTORY ${DISC_DIR})
file(COPY ${SETUP} DESTINATION ${DISC_DIR})

file(MAKE_DIRECTORY ${DISC_DIR}/DIRECTX)
file(COPY ${DXSETUP} DESTINATION ${DISC_DIR}/DIRECTX)
file(CONFIGURE OUTPUT ${DISC_DIR}/AUTORUN.INF
  CONTENT "[autorun]\nopen=setup.exe\nlabel=Felohop\n" NEWLINE_STYLE CRLF)

set(files ${GAME} ${DLLS})
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${DISC_DIR})
endforeach()
# The asset folders that the script copies ("assets\<folder>\..."), and only
# those: a build's asset folder also holds that build's own files.
file(READ ${TEMPLATE} script)
string(REGEX MATCHALL "\nCOPY[0-9]+=assets\\\\[^\\\\]+" asset_lines "${script}")
foreach(line IN LISTS asset_lines)
  string(REGEX REPLACE ".*assets\\\\" "" folder "${line}")
  if(NOT EXISTS ${ASSETS}/${folder})
    message(FATAL_ERROR "setup.ini names assets\\${folder}, which the build did not make")
  endif()
  file(COPY ${ASSETS}/${folder} DESTINATION ${DISC_DIR}/assets)
endforeach()

set(total 0)
file(GLOB_RECURSE product LIST_DIRECTORIES false ${DISC_DIR}/assets/*)
foreach(f IN LISTS files product)
  file(SIZE ${f} size)
  math(EXPR total "${total} + ${size}")
endforeach()
# Whole MiB, rounded up, and one more for the record and the configuration file.
math(EXPR SIZE_MB "(${total} + 1048575) / 1048576 + 1")

foreach(pair "COPY1=felohop,\\$|COPY1=felohop.exe,$" "START1=felohop,|START1=felohop.exe,")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REGEX MATCH "\n${from}" found "${script}")
  if(NOT found)
    message(FATAL_ERROR "setup.ini template: no line ${from} to make the Windows one of")
  endif()
  string(REGEX REPLACE "\n${from}" "\n${to}" script "${script}")
endforeach()
# The DLLs go beside the game as one more COPY entry after the last one.
set(last 0)
foreach(n RANGE 1 99)
  if(script MATCHES "\nCOPY${n}=")
    set(last ${n})
  endif()
endforeach()
math(EXPR next "${last} + 1")
string(REGEX REPLACE "(\nCOPY${last}=[^\n]*)" "\\1\nCOPY${next}=*.dll,$" script "${script}")

string(CONFIGURE "${script}" script @ONLY)
# CR LF line ends, then code page 932.
file(CONFIGURE OUTPUT ${DISC_DIR}/setup.ini.crlf CONTENT "${script}" NEWLINE_STYLE CRLF)
execute_process(
  COMMAND iconv -f UTF-8 -t CP932
  INPUT_FILE ${DISC_DIR}/setup.ini.crlf
  OUTPUT_FILE ${DISC_DIR}/setup.ini
  RESULT_VARIABLE iconv_result)
file(REMOVE ${DISC_DIR}/setup.ini.crlf)
if(NOT iconv_result EQUAL 0)
  message(FATAL_ERROR "setup.ini could not be converted to code page 932")
endif()
