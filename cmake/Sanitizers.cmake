if(FELOHOP_SANITIZE)
  # Applied to everything in the tree, so that every test binary and the
  # programs they start are checked. halt_on_error makes a report fail the run.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12 reports impossible overlapping copies inside std::string once the
  # sanitizers instrument it (-Wrestrict false positives); keep it quiet here.
  add_compile_options(-Wno-restrict)
endif()
