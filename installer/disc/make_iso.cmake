# Writes the disc image felohop.iso from the disc folders with xorriso: run
# with -P at build time.
#   ISO           the image to write
#   XORRISO       the xorriso program
#   LABEL         the volume label
#   WINDOWS_DISC  the Windows disc folder (optional): its contents go to the
#                 top of the disc, since setup.exe must lie at the top of its
#                 drive
#   LINUX_DISC    the Linux disc folder (optional): it goes to /linux, with a
#                 link /setup to its setup
#   SOURCE_DIR    the source tree, whose last commit dates the disc
#
# The disc is what a CD writer of the time made with Rock Ridge and Joliet:
# Rock Ridge for Linux (long names, run bits, the link), Joliet for Windows
# (long and Japanese names). Every file is read-only and owned by root, as
# mkisofs -r writes them. The Linux folder is left out of Joliet, so a
# Windows user sees only Windows files; the link cannot be in Joliet at all.
#
# The same folders give the same bytes: every date on the disc is one time
# (SOURCE_DATE_EPOCH when it is set, else the time of the source tree's last
# commit, else a fixed day), and xorriso sorts names and numbers inodes itself.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(
    COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_result
    ERROR_QUIET)
  if(NOT git_result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 946684800)  # 2000-01-01: a tree outside git
  endif()
endif()

set(commands -no_rc -report_about WARNING -outdev ${ISO}.tmp -volid ${LABEL} -joliet on)
if(WINDOWS_DISC)
  list(APPEND commands -map ${WINDOWS_DISC} /)
endif()
if(LINUX_DISC)
  list(APPEND commands -map ${LINUX_DISC} /linux -lns linux/setup /setup -hide joliet /setup --)
  if(WINDOWS_DISC)
    list(APPEND commands -hide joliet /linux --)
    # xorriso writes a file's bytes once for each file on disk, so the Linux
    # disc's assets, when they are the same bytes as the Windows disc's, are
    # mapped from the Windows files: the second system then costs only its
    # programs on the disc.
    file(GLOB_RECURSE linux_assets RELATIVE ${LINUX_DISC}/assets ${LINUX_DISC}/assets/*)
    file(GLOB_RECURSE windows_assets RELATIVE ${WINDOWS_DISC}/assets ${WINDOWS_DISC}/assets/*)
    set(same FALSE)
    if(linux_assets AND "${linux_assets}" STREQUAL "${windows_assets}")
      set(same TRUE)
      foreach(f IN LISTS linux_assets)
        file(SHA256 ${LINUX_DISC}/assets/${f} a)
        file(SHA256 ${WINDOWS_DISC}/assets/${f} b)
        if(NOT a STREQUAL b)
          set(same FALSE)
          break()
        endif()
      endforeach()
    endif()
    if(same)
      list(APPEND commands -rm_r /linux/assets -- -map ${WINDOWS_DISC}/assets /linux/assets)
    endif()
  endif()
endif()
list(APPEND commands
  -chown_r 0 / -- -chgrp_r 0 / -- -chmod_r a-w,a+r / --
  -volume_date all_file_dates =${epoch}
  -commit)

file(REMOVE ${ISO}.tmp)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} ${XORRISO} ${commands}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE ${ISO}.tmp)
  message(FATAL_ERROR "xorriso could not write ${ISO}:\n${output}")
endif()
file(RENAME ${ISO}.tmp ${ISO})
