/*
 * Loads a font through FreeType, wraps it as a Cairo font face and turns text into outlines, which
 * DrawCaption measures, fits and paints. AddText only extends the current path, so its callers
 * clear the path before measuring and fill or stroke it afterwards. The FreeType face depends on
 * the library handle, so teardown lets the face go first.
 */
#include "assets/art/src/lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>

namespace felohop::art {
namespace {

// Cairo keeps font faces in caches beyond their last reference; the face's
// FreeType handle is released through this key when Cairo lets go of it.
const cairo_user_data_key_t kFaceKey{};

// Capital height of the font in ems, measured once per call from "H".
double CapHeightEm(cairo_t* cr, const Lettering& font) {
  // Saving the state does not cover the path, so a path the caller had begun is lost here.
  cairo_save(cr);
  cairo_new_path(cr);
  font.AddText(cr, "H", 0, 0, 100.0);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  // The baseline is at 0 and y grows downwards, so the top of the H is negative: -70 at size 100
  // means 0.7 em.
  return -y0 / 100.0;
}

}  // namespace

struct Lettering::Library {
  FT_Library handle = nullptr;
};

Lettering::Lettering(const std::string& fontPath) : library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->handle) != 0) throw std::runtime_error("cannot start FreeType");
  FT_Face face = nullptr;
  // No destructor runs when a constructor throws, so each failure from here on releases by hand
  // what was acquired.
  if (FT_New_Face(library_->handle, fontPath.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library_->handle);
    throw std::runtime_error("cannot load font " + fontPath);
  }
  face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(face_, &kFaceKey, face, [](void* f) {
        FT_Done_Face(static_cast<FT_Face>(f));
      }) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face_);
    FT_Done_Face(face);
    FT_Done_FreeType(library_->handle);
    throw std::runtime_error("cannot bind font " + fontPath);
  }
}

Lettering::~Lettering() {
  cairo_font_face_destroy(face_);
  // Empties Cairo's font caches, which releases the FreeType face, so that the
  // library can go. Every Cairo object has been destroyed by now.
  cairo_debug_reset_static_data();
  FT_Done_FreeType(library_->handle);
}

void Lettering::AddText(cairo_t* cr, std::string_view text, double x, double y, double size,
                        double squeeze) const {
  cairo_save(cr);
  cairo_set_font_face(cr, face_);
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting the outlines scale in proportion, so a measurement at one size holds at
  // another.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, size * squeeze, size);
  cairo_set_font_matrix(cr, &matrix);
  cairo_move_to(cr, x, y);
  // Cairo wants a terminated string, which a string_view does not promise.
  const std::string copy(text);
  cairo_text_path(cr, copy.c_str());
  // Brings back the caller's font settings but leaves the new outlines in the path.
  cairo_restore(cr);
}

double DrawCaption(cairo_t* cr, const Lettering& font, std::string_view text, double cx, double cy,
                   double capHeight, double maxWidth, const TextStyle& style) {
  const double size = capHeight / CapHeightEm(cr, font);
  cairo_new_path(cr);
  font.AddText(cr, text, 0, 0, size);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  // Half the outline sticks out on each side. With maxWidth 100 and outline 2 the room is 98, so
  // ink 140 wide is squeezed by 0.7.
  const double room = maxWidth - style.outline;
  const double squeeze = (x1 - x0) > room ? room / (x1 - x0) : 1.0;
  const double width = (x1 - x0) * squeeze;
  // Centres the ink itself: subtracting x0 cancels the gap before the first glyph.
  const double left = cx - width / 2 - x0 * squeeze;
  const double baseline = cy + capHeight / 2;

  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.shadow > 0) {
    font.AddText(cr, text, left + style.shadow, baseline + style.shadow, size, squeeze);
    SetColor(cr, style.ink);
    cairo_set_line_width(cr, style.outline);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  font.AddText(cr, text, left, baseline, size, squeeze);
  if (style.outline > 0) {
    SetColor(cr, style.ink);
    cairo_set_line_width(cr, style.outline);
    cairo_stroke_preserve(cr);
  }
  // The gradient runs from capital height to baseline; descenders below it keep the bottom colour.
  // Filling after the outline stroke covers the stroke's inner half.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, baseline - capHeight, 0, baseline);
  cairo_pattern_add_color_stop_rgb(gradient, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
  cairo_fill(cr);
  cairo_restore(cr);
  return width;
}

}  // namespace felohop::art
