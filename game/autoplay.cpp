#include "game/autoplay.h"

#include "game/fhMain.h"

namespace felohop {

TAutoPlayer::TAction TAutoPlayer::Next(const TMainForm&, int, int) { return {}; }

}  // namespace felohop
