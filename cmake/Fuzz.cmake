if(FELOHOP_FUZZ)
  # The whole tree is instrumented for coverage and checked, so that the
  # fuzz targets in fuzz/ see into the libraries they call. Only clang has
  # libFuzzer; scripts/fuzz.sh configures such a tree.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -Wno-unknown-warning-option)
  add_link_options(-fsanitize=address,undefined)
endif()
