/*
 * Keeps display and sound state in plain members, and logs a play or stop only between the sound
 * device's Initialize and Finalize.
 */
#include "platform/headless/headless.h"

namespace felohop {

bool THeadlessDisplay::Initialize(bool fullScreen) {
  if (failNext_) {
    // One failure per request: the next call succeeds again.
    failNext_ = false;
    started_ = false;
    return false;
  }
  fullScreen_ = fullScreen;
  started_ = true;
  return true;
}

void THeadlessDisplay::SetPointerPos(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

void THeadlessSound::Play(const TWaveItem& item) {
  if (open_) log_.push_back("+" + item.Name);
}

void THeadlessSound::Stop(const TWaveItem& item) {
  if (open_) log_.push_back("-" + item.Name);
}

}  // namespace felohop
