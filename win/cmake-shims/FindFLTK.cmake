# Windows cross build only: FLTK's X11 dialogs are not built for Windows, but
# installer/ui/fltk asks for FLTK when it is configured. Report it found with
# nothing in it; no target of the cross build links it.
set(FLTK_FOUND TRUE)
set(FLTK_INCLUDE_DIR "")
set(FLTK_BASE_LIBRARY "")
set(FLTK_LIBRARIES "")
