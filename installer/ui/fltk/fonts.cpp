#include "installer/ui/fltk/fonts.h"

#include <FL/Fl.H>

#include "installer/ui/fltk/layout.h"

namespace installer::fltk {

void UseJapaneseFont() {
  // With Xft, the first character of an FLTK font name is its style: ' '
  // regular, 'B' bold, 'I' italic, 'P' bold italic. The font has no bold or
  // italic faces; fontconfig makes them up from the regular one.
  Fl::set_font(FL_HELVETICA, " IPAPGothic");
  Fl::set_font(FL_HELVETICA_BOLD, "BIPAPGothic");
  Fl::set_font(FL_HELVETICA_ITALIC, "IIPAPGothic");
  Fl::set_font(FL_HELVETICA_BOLD_ITALIC, "PIPAPGothic");
  FL_NORMAL_SIZE = kFontSize;
}

}  // namespace installer::fltk
