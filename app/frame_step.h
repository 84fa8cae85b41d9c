// One timer slot of the game, after the slot's input has been delivered: the
// automatic player acts (when one plays), the held keys, d-pad and stick
// steer, then the frame tick runs. The
// window's loop and the replay runner both step the game with it, so a
// replay runs exactly what a game runs.
#pragma once

namespace felohop {

class TMainForm;
class TAutoPlayer;
class TSteering;

// Does nothing while the frame timer is off (the display is not started).
// autoPlayer and steering may be null.
void StepFrame(TMainForm& form, TAutoPlayer* autoPlayer, TSteering* steering = nullptr);

}  // namespace felohop
