// The pictures of the copy dialog's clip: a sheet of paper flying in an arc
// from a yellow folder on the left to one on the right.
#pragma once

#include <cstdint>

#include "installer/clip/avi.h"

namespace felohop::installer::clip {

inline constexpr int kArtWidth = 260;
inline constexpr int kArtHeight = 40;
inline constexpr int kArtFrames = 17;
inline constexpr std::uint32_t kArtMicrosecondsPerFrame = 100000;  // 10 frames a second
// Palette index of the plain background, which the player leaves transparent.
inline constexpr std::uint8_t kArtBackground = 0;

// Draws every frame with Cairo (no antialiasing, so each pixel is one of the
// 16 palette colours exactly) and maps it to palette indices. The result is
// the same, byte for byte, on every run.
Clip DrawCopyClip();

}  // namespace felohop::installer::clip
