// The copy dialog's animation clip, built into the program: a silent AVI of
// 260 x 40 pixels, 17 frames at 10 frames a second, BI_RLE8 with 16 colours.
#pragma once

#include <cstdint>
#include <span>

namespace felohop::installer::clip {

// The clip's AVI bytes; they live as long as the program.
std::span<const std::uint8_t> ResaviClip();

}  // namespace felohop::installer::clip
