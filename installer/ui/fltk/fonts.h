// The installer's Japanese typeface, IPA P Gothic: a proportional gothic
// whose metrics are close to the dialogs' original face.
#pragma once

#include <FL/Enumerations.H>

namespace installer::fltk {

// Makes FLTK's Helvetica family IPA P Gothic (regular, bold, italic, bold
// italic), so that every widget, the file chooser included, draws Japanese,
// and sets the normal size to the dialogs' 15 pixels. Call before any window
// is made.
void UseJapaneseFont();

inline constexpr Fl_Font kDialogFont = FL_HELVETICA;
inline constexpr Fl_Font kTitleFont = FL_HELVETICA_BOLD_ITALIC;

}  // namespace installer::fltk
