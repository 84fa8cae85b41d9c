/*
 * Renders a sheet in two stages: the painter draws each pattern into its own grid cell on one ARGB
 * surface, then FlattenArgb turns the finished surface into the RGB image that is returned.
 */
#include "assets/art/src/sheet.h"

#include <cairo.h>

#include <stdexcept>
#include <string>

namespace felohop::art {

RgbImage RenderSheet(const catalog::PictureSpec& spec, const Painter& painter,
                     const PaintKit& kit) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.sheetWidth, spec.sheetHeight);
  cairo_t* cr = cairo_create(surface);
  const int w = spec.ItemWidth();
  const int h = spec.ItemHeight();
  for (int i = 0; i < spec.PatternTotal(); ++i) {
    cairo_save(cr);
    // Patterns fill the grid row by row: with 4 columns, pattern 6 lands in column 2 of row 1.
    const int column = i % spec.Columns();
    const int row = i / spec.Columns();
    cairo_translate(cr, column * w, row * h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    painter(cr, i, spec, kit);
    // Undoes the cell's shift and clip; otherwise shifts would add up and the next clip would
    // intersect this one.
    cairo_restore(cr);
  }
  // A cairo error sticks to the context, so one check after the loop covers all the patterns.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error(std::string("drawing ") + spec.name +
                             " failed: " + cairo_status_to_string(status));
  }
  // Edge pixels blend toward the outline ink; opaque sheets have none.
  const uint32_t backdrop = 0x2a2030;
  RgbImage image =
      FlattenArgb(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                  spec.sheetWidth, spec.sheetHeight, spec.transparent, backdrop);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace felohop::art
