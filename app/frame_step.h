// One timer slot of the game, after the slot's input has been delivered: the
// automatic player acts (when one plays), then the frame tick runs. The
// window's loop and the replay runner both step the game with it, so a
// replay runs exactly what a game runs.
#pragma once

namespace felohop {

class TMainForm;
class TAutoPlayer;

// Does nothing while the frame timer is off (the display is not started).
// autoPlayer may be null.
void StepFrame(TMainForm& form, TAutoPlayer* autoPlayer);

}  // namespace felohop
