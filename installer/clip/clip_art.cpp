#include "installer/clip/clip_art.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace felohop::installer::clip {
namespace {

// The 16 colours of the clip. The background (index 0) is a teal that no
// drawing uses, so that it can be keyed out.
constexpr std::array<Rgb, 16> kPalette{{
    {0, 128, 128},    // background
    {0, 0, 0},        // outlines
    {128, 0, 0},      //
    {0, 128, 0},      //
    {128, 128, 0},    // folder shade
    {0, 0, 128},      // text lines on the sheet
    {128, 0, 128},    //
    {192, 192, 192},  // sheet shade
    {128, 128, 128},  // sheet edge
    {255, 0, 0},      //
    {0, 255, 0},      //
    {255, 255, 0},    // folder
    {0, 0, 255},      //
    {255, 0, 255},    //
    {0, 255, 255},    //
    {255, 255, 255},  // sheet
}};

constexpr Rgb kOutline = kPalette[1];
constexpr Rgb kFolderShade = kPalette[4];
constexpr Rgb kTextLine = kPalette[5];
constexpr Rgb kSheetShade = kPalette[7];
constexpr Rgb kFolder = kPalette[11];
constexpr Rgb kSheet = kPalette[15];

constexpr double kLeftFolderX = 10;
constexpr double kRightFolderX = 202;
constexpr double kFolderWidth = 48;
constexpr double kFolderTop = 14;
constexpr double kFolderBottom = 38;
constexpr double kSheetWidth = 14;
constexpr double kSheetHeight = 18;
// The sheet's centre leaves from inside one folder and lands inside the
// other, rising this many pixels at the top of its arc.
constexpr double kFlightY = 24;
constexpr double kFlightRise = 15;

void SetColour(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void FillAndOutline(cairo_t* cr, Rgb fill) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_stroke(cr);
}

// The back panel of an open folder with its tab, seen from the front.
void FolderBack(cairo_t* cr, double x) {
  cairo_move_to(cr, x + 0.5, kFolderTop + 0.5);
  cairo_line_to(cr, x + 16.5, kFolderTop + 0.5);
  cairo_line_to(cr, x + 19.5, kFolderTop + 3.5);
  cairo_line_to(cr, x + kFolderWidth - 4.5, kFolderTop + 3.5);
  cairo_line_to(cr, x + kFolderWidth - 4.5, kFolderBottom - 0.5);
  cairo_line_to(cr, x + 0.5, kFolderBottom - 0.5);
  cairo_close_path(cr);
  FillAndOutline(cr, kFolderShade);
}

// The front panel, leaning forward so that the folder's mouth shows.
void FolderFront(cairo_t* cr, double x) {
  cairo_move_to(cr, x + 6.5, kFolderTop + 9.5);
  cairo_line_to(cr, x + kFolderWidth - 0.5, kFolderTop + 9.5);
  cairo_line_to(cr, x + kFolderWidth - 4.5, kFolderBottom - 0.5);
  cairo_line_to(cr, x + 0.5, kFolderBottom - 0.5);
  cairo_close_path(cr);
  FillAndOutline(cr, kFolder);
}

// The sheet centred on (cx, cy), turned by `angle` radians.
void Sheet(cairo_t* cr, double cx, double cy, double angle) {
  cairo_save(cr);
  cairo_translate(cr, std::round(cx), std::round(cy));
  cairo_rotate(cr, angle);
  const double left = -kSheetWidth / 2;
  const double top = -kSheetHeight / 2;
  // A folded corner at the top right.
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + kSheetWidth - 4, top);
  cairo_line_to(cr, left + kSheetWidth, top + 4);
  cairo_line_to(cr, left + kSheetWidth, top + kSheetHeight);
  cairo_line_to(cr, left, top + kSheetHeight);
  cairo_close_path(cr);
  FillAndOutline(cr, kSheet);
  cairo_move_to(cr, left + kSheetWidth - 4, top);
  cairo_line_to(cr, left + kSheetWidth - 4, top + 4);
  cairo_line_to(cr, left + kSheetWidth, top + 4);
  cairo_close_path(cr);
  FillAndOutline(cr, kSheetShade);
  SetColour(cr, kTextLine);
  for (int line = 0; line < 4; ++line) {
    cairo_rectangle(cr, left + 3, top + 6 + 3 * line, kSheetWidth - 6 - (line == 3 ? 4 : 0), 1);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawFrame(cairo_t* cr, int frame) {
  SetColour(cr, kPalette[kArtBackground]);
  cairo_paint(cr);
  FolderBack(cr, kLeftFolderX);
  FolderBack(cr, kRightFolderX);
  const double t = static_cast<double>(frame) / (kArtFrames - 1);
  const double start_x = kLeftFolderX + kFolderWidth / 2;
  const double end_x = kRightFolderX + kFolderWidth / 2;
  const double x = start_x + (end_x - start_x) * t;
  const double y = kFlightY - 4 * kFlightRise * t * (1 - t);
  // The sheet leans back on the way up and forward on the way down.
  Sheet(cr, x, y, (t - 0.5) * 1.4);
  FolderFront(cr, kLeftFolderX);
  FolderFront(cr, kRightFolderX);
}

std::uint8_t NearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
    const int dr = r - kPalette[i].r;
    const int dg = g - kPalette[i].g;
    const int db = b - kPalette[i].b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

Clip DrawCopyClip() {
  Clip clip;
  clip.width = kArtWidth;
  clip.height = kArtHeight;
  clip.microseconds_per_frame = kArtMicrosecondsPerFrame;
  clip.palette.assign(kPalette.begin(), kPalette.end());
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kArtWidth, kArtHeight));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr.get(), 1.0);
  for (int frame = 0; frame < kArtFrames; ++frame) {
    DrawFrame(cr.get(), frame);
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(kArtWidth) * kArtHeight);
    for (int y = 0; y < kArtHeight; ++y) {
      // RGB24 keeps each pixel as a native-endian 32-bit 0x00RRGGBB.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < kArtWidth; ++x) {
        const std::uint32_t p = row[x];
        indices[static_cast<std::size_t>(y) * kArtWidth + x] =
            NearestIndex((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      }
    }
    clip.frames.push_back(std::move(indices));
  }
  return clip;
}

}  // namespace felohop::installer::clip
