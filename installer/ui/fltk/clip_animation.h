// The copy dialog's clip as the player needs it: the decoded frames, which
// one is showing, and each frame as RGB with the clip's background colour
// replaced by the colour behind the player (the transparent drawing of an
// animation control). No toolkit types: the FLTK widget only draws the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "installer/clip/avi.h"

namespace installer::fltk {

class ClipAnimation {
 public:
  // Decodes an RLE8 AVI; a clip that cannot be read leaves an empty
  // animation, which shows nothing.
  explicit ClipAnimation(std::span<const std::uint8_t> avi);

  bool empty() const { return !clip_; }
  int width() const { return clip_ ? clip_->width : 0; }
  int height() const { return clip_ ? clip_->height : 0; }
  int frame_count() const { return clip_ ? static_cast<int>(clip_->frames.size()) : 0; }
  int frame() const { return frame_; }
  // Seconds between frames.
  double period() const;

  // Steps to the next frame, from the last back to the first.
  void Advance();

  // The current frame as width x height x 3 bytes (red, green, blue),
  // top-down. The clip's background colour (the first frame's top-left
  // pixel) becomes `behind`.
  std::vector<std::uint8_t> Rgb(felohop::installer::clip::Rgb behind) const;

 private:
  std::optional<felohop::installer::clip::Clip> clip_;
  int frame_ = 0;
};

}  // namespace installer::fltk
