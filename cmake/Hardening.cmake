# Debian's hardening flags, as dpkg-buildflags gives them with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all: fortified library calls, the stack
# protector, format-string checks, read-only relocations bound at start-up.
# The normal build (which makes the .deb) and the release build use them; the
# sanitizer and fuzz builds, and the Windows cross build, do not.
#
# Only the hardening flags are taken: the build type keeps choosing the
# optimisation and the debug information (-O2 -g of dpkg-buildflags are
# left out), and -ffile-prefix-map, which depends on the folder dpkg-buildflags
# runs in, too.
option(FELOHOP_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

if(FELOHOP_HARDENING AND NOT FELOHOP_SANITIZE AND NOT FELOHOP_FUZZ AND NOT CMAKE_CROSSCOMPILING)
  find_program(FELOHOP_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT FELOHOP_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) is missing: install it "
                        "(scripts/bootstrap.sh does) or configure with -DFELOHOP_HARDENING=OFF")
  endif()
  function(felohop_buildflags kind out)
    execute_process(
      COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${FELOHOP_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  felohop_buildflags(CPPFLAGS felohop_cppflags)
  felohop_buildflags(CXXFLAGS felohop_cxxflags)
  felohop_buildflags(LDFLAGS felohop_ldflags)
  add_compile_options(${felohop_cppflags} ${felohop_cxxflags})
  add_link_options(${felohop_ldflags})
  string(JOIN " " felohop_shown ${felohop_cppflags} ${felohop_cxxflags} ${felohop_ldflags})
  message(STATUS "Hardening (dpkg-buildflags): ${felohop_shown}")
endif()
