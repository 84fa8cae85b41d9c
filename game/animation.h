// The actors' one helper for their pictures.
#pragma once

#include "engine/sprite.h"

namespace felohop {

// Takes a picture for an animation: sheet, box size and pattern count. Where
// the animation stands and how fast it runs stay as they were.
inline void TakeAnimation(TImageSprite& sprite, const TPictureItem& picture) {
  sprite.SetSheet(picture);
  sprite.FrameCount = picture.PatternTotal();
}

}  // namespace felohop
