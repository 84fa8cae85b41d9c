/*
 * Steps through a decoded RLE8 clip and turns the current frame's palette indices into RGB bytes;
 * with an unreadable clip it has no frames and yields no bytes.
 */
#include "installer/ui/fltk/clip_animation.h"

namespace installer::fltk {

ClipAnimation::ClipAnimation(std::span<const std::uint8_t> avi)
    : clip_(felohop::installer::clip::ReadRle8Avi(avi)) {}

double ClipAnimation::period() const { return clip_ ? clip_->microseconds_per_frame / 1e6 : 0.0; }

void ClipAnimation::Advance() {
  if (!clip_) return;
  frame_ = (frame_ + 1) % frame_count();
}

std::vector<std::uint8_t> ClipAnimation::Rgb(felohop::installer::clip::Rgb behind) const {
  std::vector<std::uint8_t> out;
  if (!clip_) return out;
  const std::uint8_t key = clip_->frames.front().front();
  const auto& pixels = clip_->frames[frame_];
  out.reserve(pixels.size() * 3);
  for (std::uint8_t index : pixels) {
    // The index is compared, not the colour, so another index of equal colour keeps its palette
    // entry.
    const auto c = index == key ? behind : clip_->palette[index];
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }
  return out;
}

}  // namespace installer::fltk
